// The memory guard of the tables over the vertex pairs: every start mode of
// graphmat, its single assignment and the mces program count, before their
// first table, what the run holds at its peak - the matcher's pair tables,
// the similarities kept for the solver, the solver's costs, the graphs -
// and a run that cannot fit in what a run may take ends at once with its
// own figure for the files' own vertex pairs. A run the guard accepts stays
// within its count. Every large run here goes under an address-space limit
// of about 3 GB, so that a guard that let one pass fails its test instead
// of taking the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "graph/CapacityChecks.h"
#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::contains;
using test::RunResult;
using test::ScratchDir;

constexpr double kMiB = 1048576.0;
constexpr double kGiB = 1073741824.0;

// The arithmetic of docs/USAGE.md ("The memory guard of the vertex pairs")
// for two graphs of n vertices each.
double pairsOf(double n) { return n * n; }
double withTotals(double n) { return (n + 1) * (n + 1); }
// The common-edge-subgraph matcher: a similarity and an overlap bit a pair;
// the connection counts of algorithms 0, 1 and 8 and the gains over the
// pairs with a row and a column of totals.
double matcherTables(double n, bool connections) {
    return pairsOf(n) * 4.125 + (connections ? 4 * withTotals(n) : 0) + 4 * withTotals(n);
}
// graphmat's stored similarity of every pair, with a count a row.
double storedSimilarities(double n) { return pairsOf(n) * 4.125 + 4 * n; }
// The assignment solver's costs at `cell` bytes each (or, where `square`,
// the explicit square of doubles and their zero bits that may replace
// them, when that is more), with its tables per row and column.
double solverCosts(double rows, double cols, double cell, bool square) {
    const double side = std::max(rows, cols);
    return std::max(rows * cols * cell, square ? side * side * 8.125 : 0) + 100 * side + 640 * cols;
}

struct GuardCase {
    std::string name;
    std::string program;
    std::vector<std::string> switches;  // before -o and -n
    std::function<double(double)> tables;
    double vertexBytes;  // the program's price of a vertex
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

// The whole need of a run on two graphs of n vertices.
double needOf(const GuardCase& c, double n) { return c.tables(n) + 2 * n * c.vertexBytes + 8 * kMiB; }

const std::vector<std::string> kWeights = {"-h", "6", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1"};

std::vector<std::string> graphmatSwitches(std::vector<std::string> start) {
    std::vector<std::string> switches = kWeights;
    switches.insert(switches.end(), start.begin(), start.end());
    return switches;
}

const std::vector<GuardCase>& guardCases() {
    static const std::vector<GuardCase> all = {
        {"Mces", MCES_BIN, {}, [](double n) { return matcherTables(n, true); }, vertex_bytes::commonEdges},
        {"StartMode2", GRAPHMAT_BIN, graphmatSwitches({"-i", "2"}),
         [](double n) { return matcherTables(n, false); }, vertex_bytes::matching},
        {"StartShare", GRAPHMAT_BIN, graphmatSwitches({"-i", "0.5"}),
         [](double n) { return matcherTables(n, false); }, vertex_bytes::matching},
        {"StartMode0", GRAPHMAT_BIN, graphmatSwitches({"-i", "0"}),
         [](double n) { return std::max(matcherTables(n, false), storedSimilarities(n)); }, vertex_bytes::matching},
        {"StartMode3", GRAPHMAT_BIN, graphmatSwitches({"-i", "3"}),
         [](double n) {
             const double neighbourCorrespondence = pairsOf(n) * 4.125 + 4 * withTotals(n);
             return storedSimilarities(n) + std::max(neighbourCorrespondence, solverCosts(2 * n, 2 * n, 4, false));
         },
         vertex_bytes::matching},
        {"StartMode5", GRAPHMAT_BIN, graphmatSwitches({"-i", "5"}),
         [](double n) { return std::max(matcherTables(n, false), 4 * pairsOf(n) + solverCosts(n, n, 12, true)); },
         vertex_bytes::matching},
        {"SingleAssignment", GRAPHMAT_BIN, graphmatSwitches({"-m", "sim.txt"}),
         [](double n) { return storedSimilarities(n) + solverCosts(n, n, 12, true); }, vertex_bytes::matching},
    };
    return all;
}

std::string nameOf(const ::testing::TestParamInfo<GuardCase>& info) { return info.param.name; }

// A figure of the guard's messages between 1 and 100 GB: one decimal.
std::string oneDecimal(double bytes) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << bytes / kGiB;
    return text.str();
}

// The run in the current folder on two edge list files `file` (a header
// alone: its vertices, no arcs), held to about 3 GB: by an address-space
// limit, or, where the address sanitizer maps its shadow memory beyond any
// such limit, by the sanitizer's own limit of the resident memory.
RunResult runWithin3GB(const GuardCase& c, const std::string& file) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=3000\"";
#else
    const std::string limit = "ulimit -v 3000000";
#endif
    std::vector<std::string> args = {"-c", limit + " && exec \"$0\" \"$@\"", c.program};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    for (const std::string& s : {std::string("-o"), file, std::string("-n"), file}) args.push_back(s);
    return test::runProgram("/bin/bash", args, {"", 120});
}

// Writes an edge list file of n vertices, and the known matching without
// pairs that the start modes other than 1 read for it.
void writeGraphs(const std::string& file, int n) {
    test::writeFile(file, std::to_string(n) + ",0\n");
    std::filesystem::create_directories("datasets/random");
    const std::string name = file.substr(0, file.find('.'));
    test::writeFile("datasets/random/" + name.substr(0, name.size() - 1) + ".csv", "");
}

class PairTablesBeyondMemory : public ::testing::TestWithParam<GuardCase> {};

// Two graphs of 60,000 vertices fit as vertices, but none of these runs
// fits their 3.6 billion vertex pairs: each is refused at once, before its
// first table (within seconds, its peak that of reading the graphs), with
// its own need for the files' own 60000 x 60000 pairs, and status 1.
TEST_P(PairTablesBeyondMemory, EndTheRunBeforeItsFirstTableWithItsOwnNeed) {
    const GuardCase& c = GetParam();
    const double need = needOf(c, 60000);
    if (!(need > runMemoryBytes())) GTEST_SKIP() << "this machine has room for " << oneDecimal(need) << " GB";
    ScratchDir dir;
    writeGraphs("wide.txt", 60000);
    const RunResult r = runWithin3GB(c, "wide.txt");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::vector<std::string> errors = test::lines(r.err);
    ASSERT_GE(errors.size(), 2u) << r.err;
    EXPECT_EQ(errors[errors.size() - 2],  // the text ends with a line feed
              "needs " + oneDecimal(need) + " GB for 60000 x 60000 vertex pairs; this machine has " +
                  oneDecimal(physicalMemoryBytes()) + " GB, of which a run may take " + oneDecimal(runMemoryBytes()) +
                  " GB")
        << r.err;
    EXPECT_LT(r.seconds, 20) << "refused late";
    EXPECT_LT(r.peakKilobytes, 400 * 1024) << "refused after a table was made";
    EXPECT_FALSE(contains(r.out, "\n\n\nMatching Cost : "));
    EXPECT_FALSE(test::fileExists("results.csv"));
    EXPECT_FALSE(test::fileExists("sim_results.csv"));
}

INSTANTIATE_TEST_SUITE_P(Runs, PairTablesBeyondMemory, ::testing::ValuesIn(guardCases()), nameOf);

class PairTablesWithinTheirCount : public ::testing::TestWithParam<GuardCase> {};

// A run the guard accepts holds at its peak no more than it counted (the
// tables, the graphs at the program's price, the program itself), and not
// more than half of it: two graphs of 2,000 vertices without arcs.
TEST_P(PairTablesWithinTheirCount, AnAcceptedRunStaysWithinItsNeed) {
    const GuardCase& c = GetParam();
    ScratchDir dir;
    writeGraphs("g2000.csv", 2000);
    const RunResult r = runWithin3GB(c, "g2000.csv");
    const int expected = c.name == "StartMode0" ? 1 : 0;  // the similarity experiment ends with 1
    EXPECT_EQ(r.status, expected) << r.err;
    EXPECT_FALSE(contains(r.err, "needs ")) << r.err;
    const double peak = static_cast<double>(r.peakKilobytes) * 1024;
    const double need = needOf(c, 2000);
    RecordProperty("peak MiB", std::to_string(peak / kMiB));
    RecordProperty("need MiB", std::to_string(need / kMiB));
#if !defined(__SANITIZE_ADDRESS__)
    // (The sanitizers' own tables are not the program's.)
    EXPECT_LE(peak, need) << peak / kMiB << " MiB held, " << need / kMiB << " MiB counted";
    EXPECT_LE(need, 2 * peak) << peak / kMiB << " MiB held, " << need / kMiB << " MiB counted";
#endif
}

INSTANTIATE_TEST_SUITE_P(Runs, PairTablesWithinTheirCount, ::testing::ValuesIn(guardCases()), nameOf);

// What the system keeps is no run's: a need between what a run may take and
// the physical memory is refused as any other, with both figures. The mces
// program on two graphs of 45,000 vertices (about 23 GB, where a machine of
// 23.5 GB holds about 22.5 GB before the system ends a process).
TEST(RoomForTheSystem, ANeedBetweenTheRunsShareAndThePhysicalMemoryIsRefused) {
    const GuardCase& mces = guardCases().front();
    const double need = needOf(mces, 45000);
    if (!(need > runMemoryBytes() && need <= physicalMemoryBytes()))
        GTEST_SKIP() << "on this machine " << oneDecimal(need) << " GB is not between what a run may take and "
                     << "the physical memory";
    ScratchDir dir;
    writeGraphs("e45k.csv", 45000);
    const RunResult r = runWithin3GB(mces, "e45k.csv");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "needs " + oneDecimal(need) + " GB for 45000 x 45000 vertex pairs; this machine has " +
                         oneDecimal(physicalMemoryBytes()) + " GB, of which a run may take " +
                         oneDecimal(runMemoryBytes()) + " GB\n");
    EXPECT_FALSE(test::fileExists("results.csv"));
}

}  // namespace
}  // namespace graphmat
