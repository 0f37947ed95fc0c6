// What a user sees of the algorithm numbers of the greedy common-edge-
// subgraph matcher (graphmat -l, mces -t), as graphmat --help says it:
// algorithm 9 scores each pair once by its gain before any pair is matched,
// which is 0 for every pair, so it draws the pairs at random as any number
// outside 0 to 9 does, and the two give the same run; numbers whose scores
// rank the pairs alike give the same start, as 0, 1, 8 and 9 do on graphs
// without arcs.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::RunResult;
using test::ScratchDir;

struct NumbersCase {
    std::string what;
    std::string graph1, graph2;  // empty: an edge list file of 300 vertices without arcs
    std::vector<std::string> switches;  // with the start mode, before -l
    std::vector<std::string> numbers;   // the algorithm numbers that give one run
};

void PrintTo(const NumbersCase& c, std::ostream* out) { *out << c.what; }

// A run of graphmat in a folder of its own: its console output (times and
// the echo of -l aside), its standard error, its status and every file it
// leaves.
struct GraphmatRun {
    std::string out, err;
    int status;
    std::map<std::string, std::string> files;
    bool operator==(const GraphmatRun& o) const {
        return out == o.out && err == o.err && status == o.status && files == o.files;
    }
};

GraphmatRun runWith(const NumbersCase& c, const std::string& number, const std::string& seed) {
    ScratchDir dir;
    test::writeFile("none300.csv", "300,0\n");
    const std::string graph1 = c.graph1.empty() ? "none300.csv" : c.graph1;
    const std::string graph2 = c.graph2.empty() ? "none300.csv" : c.graph2;
    std::filesystem::create_directories("datasets/random");
    const std::string name = std::filesystem::path(graph1).stem().string();
    test::writeFile("datasets/random/" + name.substr(0, name.size() - 1) + ".csv", "");  // no known pair
    std::vector<std::string> args = c.switches;
    for (const std::string& s : {std::string("-l"), number, std::string("-s"), seed, std::string("-o"), graph1,
                                 std::string("-n"), graph2})
        args.push_back(s);
    const RunResult r = test::runProgram(GRAPHMAT_BIN, args, {"", 120});
    const std::string out = std::regex_replace(test::withoutTimes(r.out), std::regex(" -l -?[0-9]+"), " -l N");
    return {out, r.err, r.status, test::treeHere()};
}

class AlgorithmNumbers : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(AlgorithmNumbers, NumbersThatRankThePairsAlikeGiveTheSameRun) {
    const NumbersCase& c = GetParam();
    for (const std::string seed : {"1", "2", "3"}) {
        const GraphmatRun first = runWith(c, c.numbers.front(), seed);
        EXPECT_EQ(first.status, 0) << first.err;
        for (std::size_t k = 1; k < c.numbers.size(); ++k)
            EXPECT_TRUE(runWith(c, c.numbers[k], seed) == first)
                << c.what << ": -l " << c.numbers[k] << " against -l " << c.numbers.front() << ", seed " << seed;
    }
}

const std::vector<std::string> kWeights = {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1"};

std::vector<std::string> withWeights(std::vector<std::string> more) {
    std::vector<std::string> switches = kWeights;
    switches.insert(switches.end(), more.begin(), more.end());
    return switches;
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, AlgorithmNumbers,
    ::testing::Values(
        NumbersCase{"junit-framework models, greedy start", test::dataFile("junit-framework-3.8.2.txt"),
                    test::dataFile("junit-framework-4.13.2.txt"), withWeights({"-i", "2"}), {"9", "42", "-5"}},
        NumbersCase{"junit-framework models, similarity assignment", test::dataFile("junit-framework-3.8.2.txt"),
                    test::dataFile("junit-framework-4.13.2.txt"), withWeights({"-i", "5"}), {"9", "10"}},
        NumbersCase{"edge list files without arcs, greedy start", "", "", withWeights({"-h", "6", "-i", "2"}),
                    {"0", "1", "8", "9", "42"}}),
    [](const ::testing::TestParamInfo<NumbersCase>& info) {
        std::string name;
        for (char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The mces program alike: algorithm 9 and a number outside 0 to 9 gain
// the same on graphs with arcs, with every seed and alpha; the line differs
// in the algorithm number (and its seconds) only.
TEST(AlgorithmNumbersOfMces, NineAndANumberOutsideZeroToNineGainTheSame) {
    ScratchDir dir;
    std::string arcs = "200,600\n";
    for (int i = 0; i < 200; ++i)
        for (int j = 1; j <= 3; ++j) arcs += std::to_string(i) + "," + std::to_string((i * j * 37 + j * 11) % 200) + "," + std::to_string(j) + "\n";
    test::writeFile("arcs.csv", arcs);
    // The gain of a line of results.csv: 0,MCES,alpha,seed,gain,...
    auto gainOf = [](const std::string& line) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        return fields.size() > 4 ? fields[4] : std::string("(no gain)");
    };
    for (const std::string alpha : {"0", "0.3"})
        for (const std::string seed : {"1", "2", "3"}) {
            std::vector<std::string> gains;
            for (const std::string number : {"9", "42"}) {
                std::filesystem::remove("results.csv");
                const RunResult r = test::runProgram(
                    MCES_BIN, {"-o", "arcs.csv", "-n", "arcs.csv", "-t", number, "-a", alpha, "-s", seed, "-m", "80"});
                EXPECT_EQ(r.status, 0) << r.err;
                const std::vector<std::string> lines = test::lines(test::readFile("results.csv"));
                ASSERT_FALSE(lines.empty());
                EXPECT_TRUE(test::contains(lines.front(), ",arcs," + number + ",80")) << lines.front();
                gains.push_back(gainOf(lines.front()));
            }
            EXPECT_EQ(gains[0], gains[1]) << "alpha " << alpha << ", seed " << seed;
        }
}

}  // namespace
}  // namespace graphmat
