// Per-step change counts: the usable rows of the match result file of one
// pair of consecutive versions (read by tunnel/TunnelStepReading.cpp) give
// every class of the newer version its image in the older one; members and
// relations are compared with the image's.
#include <algorithm>
#include <iostream>
#include <set>

#include "tunnel/Tunnel.h"
#include "tunnel/TunnelNumbers.h"

namespace graphmat {

using List = Tunnel::matching::List;

const Tunnel::ChangeKind Tunnel::changeKinds[Tunnel::CHANGE_KINDS] = {
    {"DelAtt", &matching::nbDelAttList, &matching::p_DelAttList},
    {"AddAtt", &matching::nbAddAttList, &matching::p_AddAttList},
    {"DelMet", &matching::nbDelMetList, &matching::p_DelMetList},
    {"AddMet", &matching::nbAddMetList, &matching::p_AddMetList},
    {"RenMet", &matching::nbRenMetList, &matching::p_RenMetList},
    {"ModMet", &matching::nbModMetList, &matching::p_ModMetList},
    {"DelRel", &matching::nbDelRelList, &matching::p_DelRelList},
    {"AddRel", &matching::nbAddRelList, &matching::p_AddRelList},
    {"ModRel", &matching::nbModRelList, &matching::p_ModRelList},
    {"DelRelIn", &matching::nbDelRelInList, &matching::p_DelRelInList},
    {"AddRelIn", &matching::nbAddRelInList, &matching::p_AddRelInList},
    {"ModRelIn", &matching::nbModRelInList, &matching::p_ModRelInList},
    {"DelRelOut", &matching::nbDelRelOutList, &matching::p_DelRelOutList},
    {"AddRelOut", &matching::nbAddRelOutList, &matching::p_AddRelOutList},
    {"ModRelOut", &matching::nbModRelOutList, &matching::p_ModRelOutList},
};

namespace {

// Positions of the change kinds in Tunnel::changeKinds.
enum Kind {
    DelAtt, AddAtt, DelMet, AddMet, RenMet, ModMet,
    DelRel, AddRel, ModRel, DelRelIn, AddRelIn, ModRelIn, DelRelOut, AddRelOut, ModRelOut
};

// Which size of the image a percentage is taken of, and what it is when
// that size is 0: 0, or 100 x the count.
enum Base { ATTRIBUTES, METHODS, RELATIONS, RELATIONS_IN, RELATIONS_OUT };
struct PercentRule {
    Base base;
    bool hundredfoldWhenNoBase;
};
const PercentRule percentRules[Tunnel::CHANGE_KINDS] = {
    {ATTRIBUTES, false},   {ATTRIBUTES, true},    {METHODS, false},      {METHODS, true},
    {METHODS, false},      {METHODS, false},      {RELATIONS, false},    {RELATIONS, true},
    {RELATIONS, true},     {RELATIONS_IN, false}, {RELATIONS_IN, true},  {RELATIONS_IN, true},
    {RELATIONS_OUT, false}, {RELATIONS_OUT, true}, {RELATIONS_OUT, true},
};

// 100 x count / base in integer arithmetic, truncated toward zero.
int percentage(int count, int base, bool hundredfoldWhenNoBase) {
    if (base == 0) return hundredfoldWhenNoBase ? truncToInt(100.0 * count) : 0;
    return static_cast<int>(100LL * count / base);
}

}  // namespace

int arcCount(const Edge* e) { return e ? static_cast<int>(e->label.size()) : 0; }

int arcCount(const std::vector<Edge*>& list) {
    int arcs = 0;
    for (const Edge* e : list) arcs += arcCount(e);
    return arcs;
}

std::map<std::string, int> classDiff(const Vertex* older, const Vertex* newer) {
    int sameAtt = 0, sameMet = 0, renMet = 0, modMet = 0;

    // Each member of the newer class stands for one member of the older
    // class at most, so no change count goes negative.
    std::set<const ClassAttribute*> takenAtt;
    for (const auto& [key, a] : older->attributes) {
        auto range = newer->attributes.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            const ClassAttribute* candidate = it->second.get();
            if (takenAtt.count(candidate) || candidate->compare(*a) != 1) continue;
            takenAtt.insert(candidate);
            ++sameAtt;
            break;
        }
    }

    std::set<const ClassMethod*> met12, met21;  // older and newer methods kept as they were
    for (const auto& [key, x] : older->methods) {
        auto range = newer->methods.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            const ClassMethod* y = it->second.get();
            if (met21.count(y) || x->compare(*y) != 1) continue;
            met12.insert(x.get());
            met21.insert(y);
            ++sameMet;
            break;
        }
    }

    std::vector<const ClassMethod*> methods1, methods2;
    for (const auto& entry : older->methods)
        if (!met12.count(entry.second.get())) methods1.push_back(entry.second.get());
    for (const auto& entry : newer->methods)
        if (!met21.count(entry.second.get())) methods2.push_back(entry.second.get());

    if (!methods1.empty() && !methods2.empty()) {
        const std::size_t rows = methods1.size(), cols = methods2.size();
        std::vector<double> simMet(rows * cols);
        std::vector<double> best1(rows, -1), best2(cols, -1);
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < cols; ++j) {
                double s = 0;
                if (methods1[i]->name == methods2[j]->name) s += 0.5;
                if (methods1[i]->output == methods2[j]->output) s += 0.2;
                if (methods1[i]->inputs == methods2[j]->inputs) s += 0.3;
                if (s < 0.5) s = -1;
                simMet[i * cols + j] = s;
                best1[i] = std::max(best1[i], s);
                best2[j] = std::max(best2[j], s);
            }
        for (std::size_t i = 0; i < rows; ++i) {
            for (std::size_t j = 0; j < cols; ++j) {
                const double s = simMet[i * cols + j];
                if (s < 0.5 || s < best1[i] || s < best2[j]) continue;
                for (std::size_t k = 0; k < cols; ++k) simMet[i * cols + k] = -1;
                for (std::size_t k = 0; k < rows; ++k) simMet[k * cols + j] = -1;
                if (methods1[i]->name != methods2[j]->name)
                    ++renMet;
                else
                    ++modMet;
                break;
            }
        }
    }
    return {{"sameAtt", sameAtt}, {"sameMet", sameMet}, {"renMet", renMet}, {"modMet", modMet}};
}

std::map<std::string, int> relDiff(const Edge* e, const Edge* _e) {
    int labels1[4] = {0, 0, 0, 0}, labels2[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        if (e) labels1[k] = e->labels[k];
        if (_e) labels2[k] = _e->labels[k];
    }
    for (int k = 1; k <= 3; ++k) {
        const int common = std::min({10000, labels1[k], labels2[k]});
        labels1[k] -= common;
        labels2[k] -= common;
    }
    return {{"addRel", labels2[1] + labels2[2] + labels2[3]}, {"delRel", labels1[1] + labels1[2] + labels1[3]}};
}

namespace {

// The change counts of one step, one entry per class of the newer version.
struct StepCounts {
    std::vector<int> image, cost, bCost;  // image in the older version (-1: none), step costs
    std::vector<int> nbAtt, nbMet, nbRel, nbRelIn, nbRelOut;
    std::vector<std::vector<int>> count, percent;  // per change kind

    explicit StepCounts(int classes)
        : image(classes, -1), cost(classes, 0), bCost(classes, 0), nbAtt(classes), nbMet(classes), nbRel(classes),
          nbRelIn(classes), nbRelOut(classes), count(Tunnel::CHANGE_KINDS, std::vector<int>(classes, 0)),
          percent(Tunnel::CHANGE_KINDS, std::vector<int>(classes, 0)) {}
    void add(Kind kind, int c, int arcs) { count[kind][c] += arcs; }
};

// The sizes of every class of the newer version.
void countSizes(const Graph& newer, StepCounts& step) {
    for (int c = 0; c < newer.vertices; ++c) {
        const Vertex& v = *newer.V[c];
        step.nbAtt[c] = static_cast<int>(v.attributes.size());
        step.nbMet[c] = static_cast<int>(v.methods.size());
        step.nbRel[c] = arcCount(v.edges);
        step.nbRelIn[c] = arcCount(v.in);
        step.nbRelOut[c] = arcCount(v.out);
    }
}

// Each pair of two classes: the newer class's image, its step
// cost (the two overall costs, each cut to a whole number) and the changes
// of its members. A later row of the same class replaces everything an
// earlier one set.
void pairClasses(const std::vector<const MatchRow*>& pairs, const Graph& older, const Graph& newer, StepCounts& step) {
    for (const MatchRow* pair : pairs) {
        const MatchRow& row = *pair;
        const int p = static_cast<int>(row.x), c = static_cast<int>(row.y);
        step.image[c] = p;
        step.cost[c] = saturatingAdd(truncToInt(row.overall1), truncToInt(row.overall2));
        const Vertex& was = *older.V[p];
        std::map<std::string, int> res = classDiff(&was, newer.V[c].get());
        const int A1 = static_cast<int>(was.attributes.size()), A2 = step.nbAtt[c];
        const int M1 = static_cast<int>(was.methods.size()), M2 = step.nbMet[c];
        const int paired = res["sameMet"] + res["modMet"] + res["renMet"];
        std::vector<std::vector<int>>& count = step.count;
        count[DelAtt][c] = A1 - res["sameAtt"];
        count[AddAtt][c] = A2 - res["sameAtt"];
        count[ModMet][c] = res["modMet"];
        count[RenMet][c] = res["renMet"];
        count[DelMet][c] = M1 - paired;
        count[AddMet][c] = M2 - paired;
        step.bCost[c] = count[DelAtt][c] + count[AddAtt][c] + count[ModMet][c] + count[RenMet][c] +
                        count[DelMet][c] + count[AddMet][c];
    }
}

// Relation arcs at both ends of an edge: changed (deleted + added), deleted,
// added; an edge of the newer version against the edge between the images
// of its ends, then an edge of the older version that no newer edge stands
// for.
void countRelationChanges(const Graph& older, const Graph& newer, StepCounts& step) {
    const std::vector<int>& image = step.image;
    for (const auto& e : newer.E) {
        const int a = e->from, b = e->to;
        const int pa = image[a], pb = image[b];
        if (pa != -1 && pb != -1) {
            std::map<std::string, int> r = relDiff(older.getEdge(pa, pb), e.get());
            const int del = r["delRel"], add = r["addRel"];
            for (auto [kind, arcs] : {std::pair{ModRel, del + add}, {DelRel, del}, {AddRel, add}}) {
                step.add(kind, a, arcs);
                step.add(kind, b, arcs);
                step.add(static_cast<Kind>(kind + 6), a, arcs);  // ...Out at the source
                step.add(static_cast<Kind>(kind + 3), b, arcs);  // ...In at the target
            }
        } else if (pa != -1) {
            step.add(AddRel, a, arcCount(e.get()));
            step.add(AddRelOut, a, arcCount(e.get()));
        } else if (pb != -1) {
            step.add(AddRel, b, arcCount(e.get()));
            step.add(AddRelIn, b, arcCount(e.get()));
        }
    }
    std::vector<int> _image(older.vertices, -1);
    for (int c = 0; c < newer.vertices; ++c)
        if (image[c] != -1) _image[image[c]] = c;
    for (const auto& e : older.E) {
        const int a = _image[e->from], b = _image[e->to];
        const int k = arcCount(e.get());
        if (a != -1 && b != -1) {
            if (newer.getEdge(a, b) != nullptr) continue;  // counted from the newer edge
            for (Kind kind : {ModRel, DelRel}) {
                step.add(kind, a, k);
                step.add(kind, b, k);
                step.add(static_cast<Kind>(kind + 6), a, k);
                step.add(static_cast<Kind>(kind + 3), b, k);
            }
        } else if (a != -1) {
            step.add(DelRel, a, k);
            step.add(DelRelOut, a, k);
        } else if (b != -1) {
            step.add(DelRel, b, k);
            step.add(DelRelIn, b, k);
        }
    }
}

// Every change as a percentage of the size of the image, and the relation
// part of the basic step cost.
void countPercentages(const Graph& older, StepCounts& step) {
    for (std::size_t c = 0; c < step.image.size(); ++c) {
        const int p = step.image[c];
        if (p == -1) continue;
        const Vertex& was = *older.V[p];
        const int bases[] = {static_cast<int>(was.attributes.size()), static_cast<int>(was.methods.size()),
                             arcCount(was.edges), arcCount(was.in), arcCount(was.out)};
        step.bCost[c] += step.count[DelRelOut][c] + step.count[AddRelOut][c];
        for (int kind = 0; kind < Tunnel::CHANGE_KINDS; ++kind)
            step.percent[kind][c] = percentage(step.count[kind][c], bases[percentRules[kind].base],
                                               percentRules[kind].hundredfoldWhenNoBase);
    }
}

}  // namespace

void countChanges(Tunnel::matching& record, const std::vector<const MatchRow*>& pairs) {
    const Graph& newer = *record.g1;
    const Graph& older = *record.g2;
    StepCounts step(newer.vertices);
    countSizes(newer, step);
    pairClasses(pairs, older, newer, step);
    std::cout << "\n\n\n\n ENTER THE RELATION CHANGES";
    countRelationChanges(older, newer, step);
    countPercentages(older, step);

    record.matchList.push_back(std::move(step.image));
    record.costList.push_back(std::move(step.cost));
    record.bCostList.push_back(std::move(step.bCost));
    record.nbAttList.push_back(std::move(step.nbAtt));
    record.nbMetList.push_back(std::move(step.nbMet));
    record.nbRelInList.push_back(std::move(step.nbRelIn));
    record.nbRelOutList.push_back(std::move(step.nbRelOut));
    record.nbRelList.push_back(std::move(step.nbRel));
    for (int kind = 0; kind < Tunnel::CHANGE_KINDS; ++kind)
        (record.*Tunnel::changeKinds[kind].counts).push_back(std::move(step.count[kind]));
    for (int kind = 0; kind < Tunnel::CHANGE_KINDS; ++kind)
        (record.*Tunnel::changeKinds[kind].percentages).push_back(std::move(step.percent[kind]));
}

}  // namespace graphmat
