// What a start holds at its peak in tables over the vertex pairs, checked
// before the first of them: a start that cannot fit in what a run may take
// (the test hook stands in for the machine) ends before any table is made,
// naming the graphs' own vertex pairs; one that fits to the byte goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "graph/CapacityChecks.h"
#include "mces/MCES.h"

namespace graphmat {
namespace {

using test::CaptureStderr;
using test::CaptureStdout;
using test::contains;
using test::MatchRig;

// The physical memory of which a run may take `share` (below 3 GiB: a
// quarter is kept for the system).
double physicalGiving(double share) { return share * 4 / 3; }

struct StartCase {
    std::string name;
    double mode;  // -1: the single assignment
    int alg, discrim;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartMemory : public ::testing::TestWithParam<StartCase> {
protected:
    void TearDown() override { setPhysicalMemoryOverride(0); }
};

// Graph texts (reader mode 7) of 300 and 200 vertices without arcs.
test::MatchOptions graphTexts() {
    test::MatchOptions options;
    options.readerMode = 7;
    return options;
}

double tablesOf(const Match& m, const StartCase& c) {
    return c.mode < 0 ? m.assignmentTableBytes() : m.startTableBytes(c.mode, c.alg, c.discrim);
}

TEST_P(StartMemory, AStartThatCannotFitEndsBeforeItsFirstTable) {
    const StartCase& c = GetParam();
    MatchRig rig("300,0", "200,0", graphTexts());
    Match& m = rig.m();
    const double tables = tablesOf(m, c);
    ASSERT_GT(tables, 300.0 * 200);  // a table over the pairs at least
    // What the run holds besides: the graphs at this program's price and
    // the program itself.
    const double beside = heldVertices() * vertex_bytes::reading + heldTableBytes() + kProgramBytes;

    // To the byte: the start fits.
    setPhysicalMemoryOverride(physicalGiving(beside + tables));
    EXPECT_NO_THROW(c.mode < 0 ? checkPairTablesFit(300, 200, m.assignmentTableBytes())
                               : m.checkStartFits(c.mode, c.alg, c.discrim));

    // A byte less: refused before anything of the start is made.
    setPhysicalMemoryOverride(physicalGiving(beside + tables - 1));
    const double heldBefore = heldTableBytes();
    CaptureStdout out;
    CaptureStderr err;
    try {
        if (c.mode < 0)
            m.hungarian("similarities.txt", 1);
        else
            m.Tabu(c.mode, c.alg, c.discrim);
        FAIL() << "not refused";
    } catch (const MemoryLimitError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("needs ", 0), 0u) << text;
        EXPECT_TRUE(contains(text, " GB for 300 x 200 vertex pairs; this machine has ")) << text;
    }
    // No matcher, no similarity, no solver: nothing printed, stored or held.
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(m._M.count(), 0);
    EXPECT_EQ(heldTableBytes(), heldBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartMemory,
    ::testing::Values(StartCase{"SimilarityExperiment", 0, 7, 80}, StartCase{"KnownShare", 0.5, 7, 80},
                      StartCase{"Greedy", 2, 7, 80}, StartCase{"GreedyWithConnections", 2, 1, 0},
                      StartCase{"GreedySmoothed", 2, 7, 803}, StartCase{"Structural", 3, 7, 80},
                      StartCase{"SimilarityAssignment", 5, 7, 80}, StartCase{"SingleAssignment", -1, 7, 80}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// The starts without tables over the pairs count none: the pre-matching
// (1), the search after reading the known matching (4) and the values that
// run as 4.
TEST(StartMemoryOfTheSearch, StartsWithoutPairTablesCountNone) {
    MatchRig rig("300,0", "200,0", graphTexts());
    for (double mode : {1.0, 4.0, 6.0, -1.0, 1.5}) EXPECT_EQ(rig.m().startTableBytes(mode, 7, 80), 0) << mode;
}

// What each start counts, in the order of its tables: the matcher's tables
// (more with the connection counts of algorithms 0, 1 and 8, or with an
// alpha, none of which a start uses), the structural square of side
// |V1| + |V2| at 4 bytes a cost beside the similarities (whole numbers and
// halves, on which the potentials stay exact), the similarity assignment's
// and the single assignment's costs at 12 bytes a cost, or the square of
// side max(|V1|, |V2|) that replaces them, beside their similarities.
TEST(StartMemoryOfTheSearch, EachStartCountsItsOwnTables) {
    MatchRig rig("300,0", "200,0", graphTexts());
    const Match& m = rig.m();
    const double pairs = 300.0 * 200, totals = 301.0 * 201;
    const double matcher = pairs * 4.125 + totals * 4;  // code 80: the discrimination, then the gains
    const double stored = pairs * 4.125 + 300 * 4;      // a similarity of every pair in the matcher's store
    // The solver's costs, or the explicit square of doubles (and a bit a
    // cell) that replaces them where the potentials cannot stay exact,
    // with its tables of rows and columns.
    auto solver = [](double rows, double cols, double cell, bool square) {
        const double side = std::max(rows, cols);
        return std::max(rows * cols * cell, square ? side * side * 8.125 : 0) + 100 * side + 640 * cols;
    };
    EXPECT_DOUBLE_EQ(m.startTableBytes(2, 7, 80), matcher);
    EXPECT_DOUBLE_EQ(m.startTableBytes(0.5, 7, 80), matcher);
    EXPECT_DOUBLE_EQ(m.startTableBytes(2, 1, 0), pairs * 4.125 + totals * 8);
    EXPECT_DOUBLE_EQ(m.startTableBytes(0, 7, 80), std::max(matcher, stored));
    EXPECT_DOUBLE_EQ(m.startTableBytes(3, 7, 80), stored + std::max(matcher, solver(500, 500, 4, false)));
    EXPECT_DOUBLE_EQ(m.startTableBytes(5, 7, 80), std::max(matcher, pairs * 4 + solver(300, 200, 12, true)));
    EXPECT_DOUBLE_EQ(m.assignmentTableBytes(), stored + solver(300, 200, 12, true));
    EXPECT_DOUBLE_EQ(MCES::tableBytes(300, 200, 7, 80, 0.5f), pairs * 4.125 + totals * 4 + pairs * 8);
}

}  // namespace
}  // namespace graphmat
