// What the start solutions and the single assignment hold at their peak in
// dense tables over the vertex pairs, counted before the first of them is
// made, so that a run that cannot fit ends at once with its own figure.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "graph/CapacityChecks.h"
#include "matching/Cost.h"
#include "matching/Match.h"
#include "mces/MCES.h"
#include "solvers/Hungarian.h"

namespace graphmat {

namespace {

// Bytes a cost takes in the solver's store: 4 where every cost is a float
// exactly; 12 where they may be doubles (8, and 4 for the float each
// replaces while the store turns from floats into doubles).
constexpr double kFloatCost = sizeof(float);
constexpr double kDoubleCost = sizeof(float) + sizeof(double);

bool isFloat(double v) { return std::fabs(v) <= FLT_MAX && static_cast<double>(static_cast<float>(v)) == v; }

}  // namespace

double Match::startTableBytes(double startMode, int alg, int discrim) const {
    const double order1 = static_cast<double>(g1->V.size());
    const double order2 = static_cast<double>(g2->V.size());
    const double pairs = order1 * order2;
    // _M with a similarity for every pair.
    const double similarities = DensePairMap<float>::fullBytes(order1, order2);
    if (startMode == 2 || (startMode > 0 && startMode < 1))  // the greedy matcher, then the search
        return MCES::tableBytes(order1, order2, alg, discrim, 0.0f);
    if (startMode == 0)  // the matcher's statistics, then its similarities in _M
        return std::max(MCES::tableBytes(order1, order2, alg, discrim, 0.0f), similarities);
    if (startMode == 3) {
        // The structural similarities in _M (with the matcher of the best
        // neighbour correspondence while they are made, when the error
        // product is 0), then the square of side |V1| + |V2| beside them.
        // Its costs are whole numbers and halves up to 2^24 (differences of
        // arc counts, halves of arc counts, 32767: floats, on which the
        // potentials stay exact) unless the label penalty is not one, or the
        // error product 1 adds deletion costs.
        const double product = costs->node_error * costs->lab_error * costs->str_error;
        const double penalty = costs->node_error;
        const double made = product == 0 ? MCES::tableBytes(order1, order2, 5, 1, 0.0f) : 0.0;
        const bool halves =
            product == 0 && (penalty < 1000 || (std::fmod(2 * penalty, 1) == 0 && penalty <= 16777216));
        const double cost = halves || (product != 1 && isFloat(penalty)) ? kFloatCost : kDoubleCost;
        const double side = order1 + order2;
        return similarities + std::max(made, Hungarian::peakBytes(side, side, cost, !halves));
    }
    if (startMode == 5) {
        // The matcher's statistics, then its similarities (a float a pair)
        // beside the square of side max(|V1|, |V2|) of 1 - similarity.
        const double solve =
            order1 > 0 ? pairs * sizeof(float) + Hungarian::peakBytes(order1, order2, kDoubleCost, true) : 0;
        return std::max(MCES::tableBytes(order1, order2, alg, discrim, 0.0f), solve);
    }
    return 0;  // 1, 4 and the modes that run as 4
}

double Match::assignmentTableBytes() const {
    const double order1 = static_cast<double>(g1->V.size());
    const double order2 = static_cast<double>(g2->V.size());
    // A structural similarity for every pair, and the solver's costs of
    // 1 - similarity beside them.
    return DensePairMap<float>::fullBytes(order1, order2) + Hungarian::peakBytes(order1, order2, kDoubleCost, true);
}

void Match::checkStartFits(double startMode, int alg, int discrim) const {
    checkPairTablesFit(static_cast<double>(g1->V.size()), static_cast<double>(g2->V.size()),
                       startTableBytes(startMode, alg, discrim));
}

}  // namespace graphmat
