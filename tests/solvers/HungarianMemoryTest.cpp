// The memory of a solve: a large problem's costs are checked before the
// store is made, their turn from floats into doubles when it comes, and the
// square that replaces the store where the potentials cannot stay exact
// when it is made, each with what the run holds (the store among it); the
// test hook stands in for the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "HungarianTestAccess.h"
#include "graph/CapacityChecks.h"
#include "solvers/Hungarian.h"
#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::CaptureStdout;
using Matrix = std::vector<std::vector<double>>;

// The physical memory of which a run may take `share` (below 3 GiB: a
// quarter is kept for the system).
double physicalGiving(double share) { return share * 4 / 3; }

Matrix filled(int side, const std::function<double(int, int)>& cell) {
    Matrix a(side, std::vector<double>(side));
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) a[i][j] = cell(i, j);
    return a;
}

struct SolveCase {
    std::string what;
    Matrix costs;
    double tables;        // what the solve must hold at the step refused
    std::string refusal;  // what the refusal names
};

void PrintTo(const SolveCase& c, std::ostream* out) { *out << c.what; }

class HungarianMemory : public ::testing::TestWithParam<SolveCase> {
protected:
    void TearDown() override { setPhysicalMemoryOverride(0); }
};

// Refused a byte short of the step's need, with nothing held afterwards;
// solved as without a limit with that byte.
TEST_P(HungarianMemory, EachTableOfASolveIsCheckedWhenItIsMade) {
    const SolveCase& c = GetParam();
    const int side = static_cast<int>(c.costs.size());
    auto solve = [&](Hungarian& solver) {
        solver.solve(side, side, [&](int i, double* out) { std::copy(c.costs[i].begin(), c.costs[i].end(), out); });
    };
    std::vector<int> expected;
    {
        Hungarian unlimited;
        solve(unlimited);
        expected = unlimited.results;
    }
    const double beside = heldVertices() * vertex_bytes::reading + heldTableBytes() + kProgramBytes;
    const double heldBefore = heldTableBytes();
    setPhysicalMemoryOverride(physicalGiving(beside + c.tables - 1));
    {
        Hungarian solver;
        try {
            solve(solver);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const MemoryLimitError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("needs ", 0), 0u) << e.what();
            EXPECT_TRUE(test::contains(e.what(), " GB for " + c.refusal + "; this machine has ")) << e.what();
        }
    }
    EXPECT_EQ(heldTableBytes(), heldBefore) << c.what;
    setPhysicalMemoryOverride(physicalGiving(beside + c.tables));
    {
        Hungarian solver;
        solve(solver);
        EXPECT_EQ(solver.results, expected) << c.what;
    }
    EXPECT_EQ(heldTableBytes(), heldBefore) << c.what << ": the store is given back with its solver";
}

std::vector<SolveCase> solveCases() {
    std::mt19937 gen(7207);
    std::uniform_int_distribution<int> whole(0, 40);
    std::uniform_real_distribution<float> similarity(0.0f, 1.0f);
    std::uniform_int_distribution<int> tiny(0, 9);
    const double perSide300 = 100 * 300 + 640 * 300;  // the tables of the rows and columns
    return {
        // Floats: the store of 4 bytes a cost, counted before it is made.
        {"whole costs", filled(300, [&](int, int) { return whole(gen); }), 300.0 * 300 * 4 + perSide300,
         "the assignment solver's 300 x 300 costs"},
        // Doubles: 8 bytes a cost, made beside the floats read so far.
        {"costs with a fine fraction", filled(300, [&](int, int) { return whole(gen) + std::ldexp(1.0, -30); }),
         300.0 * 300 * (4 + 8), "the assignment solver's 300 x 300 costs as doubles"},
        // 1 - similarity, some of them tiny: the potentials cannot stay
        // exact, and the square of doubles (with a bit a cell for its
        // zeros) is made beside the store of doubles.
        {"similarities",
         filled(270,
                [&](int, int) {
                    float s = similarity(gen);
                    if (tiny(gen) == 0) s = s * 1e-6f;
                    return 1.0 - s;
                }),
         270.0 * 270 * 8 + 270.0 * 270 * 8.125, "the assignment solver's square of side 270 beside its 270 x 270 costs"},
    };
}

INSTANTIATE_TEST_SUITE_P(Solves, HungarianMemory, ::testing::ValuesIn(solveCases()),
                         [](const ::testing::TestParamInfo<SolveCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// What a solve counts at its peak: its costs at the bytes each takes, with
// the tables of its rows and columns; up to side 256 the explicit square
// they are read into first.
TEST(HungarianMemoryCount, APeakCountsTheCostsAndTheTablesOfTheSides) {
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(300, 200, 4), 300.0 * 200 * 4 + 100 * 300 + 640 * 200);
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(1000, 2000, 12), 1000.0 * 2000 * 12 + 100 * 2000 + 640 * 2000);
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(200, 256, 4), 200.0 * 256 * 4 + 100 * 256 + 640 * 256 + 256.0 * 256 * 8);
}

}  // namespace
}  // namespace graphmat
