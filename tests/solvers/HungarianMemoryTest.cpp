// The memory of a solve: a large problem's costs are checked before the
// store is made, their turn from floats into doubles when it comes (beside
// the floats), and the square that replaces the store where the potentials
// cannot stay exact when it is made (the store given back first), each with
// what the run holds; the test hook stands in for the machine.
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

using Choice = HungarianTestAccess::Choice;

struct SolveCase {
    std::string what;
    Matrix costs;
    Choice engine;        // the engine the solve starts on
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
        HungarianTestAccess::choose(solver, c.engine);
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
    std::uniform_int_distribution<int> number(0, 40);
    const Matrix whole = filled(300, [&](int, int) { return number(gen); });
    return {
        // Floats: the store of 4 bytes a cost, with the tables of the rows
        // and columns, counted before it is made.
        {"whole costs", whole, Choice::ByCosts, 300.0 * 300 * 4 + 100 * 300 + 640 * 300,
         "the assignment solver's 300 x 300 costs"},
        // The explicit square, a double and a bit a cell, made once the
        // store is given back (a store still held would be counted with
        // it).
        {"whole costs on the explicit square", whole, Choice::Square, 300.0 * 300 * 8.125,
         "the assignment solver's square of side 300 for its 300 x 300 costs"},
        // Doubles, 8 bytes a cost, made beside the floats read so far.
        {"costs with a fine fraction", filled(300, [&](int, int) { return number(gen) + std::ldexp(1.0, -30); }),
         Choice::ByCosts, 300.0 * 300 * (4 + 8), "the assignment solver's 300 x 300 costs as doubles"},
    };
}

INSTANTIATE_TEST_SUITE_P(Solves, HungarianMemory, ::testing::ValuesIn(solveCases()),
                         [](const ::testing::TestParamInfo<SolveCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// What a solve counts at its peak: its costs at the bytes each takes, or
// the explicit square that may replace them (the larger; none where the
// costs keep the potentials exact), with the tables of its rows and
// columns; up to side 256 the square the rows are read into first and the
// store beside it.
TEST(HungarianMemoryCount, APeakCountsTheCostsOrTheSquareAndTheTablesOfTheSides) {
    const double sides300 = 100 * 300 + 640 * 300;
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(300, 300, 4, true), 300.0 * 300 * 8.125 + sides300);
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(300, 300, 4, false), 300.0 * 300 * 4 + sides300);
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(300, 300, 12, true), 300.0 * 300 * 12 + sides300);
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(1000, 2000, 12, true), 2000.0 * 2000 * 8.125 + 100 * 2000 + 640 * 2000);
    EXPECT_DOUBLE_EQ(Hungarian::peakBytes(200, 256, 4, true),
                     256.0 * 256 * 8.125 + 200.0 * 256 * 4 + 100 * 256 + 640 * 256);
}

}  // namespace
}  // namespace graphmat
