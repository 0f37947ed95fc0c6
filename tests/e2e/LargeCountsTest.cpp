// Figures of a matching run on graphs whose vertex pairs outnumber 2^31:
// products of vertex counts are taken in 64 bits, so the trace prints the
// true figures, and the memory line the true counts of the pair stores,
// which hold the one valid pair (the memory line's figures past 2^31, of
// similarities left unstored, are held in tests/matching/TabuSearchTest.cpp).
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::contains;
using test::RunResult;
using test::ScratchDir;

// A plain graph file of `count` vertices and no arc, vertex 0 labelled 0 and
// vertex i labelled i + `offset` (distinct labels: no name is carried by
// many vertices, so the result files stay linear in the vertices).
std::string plainGraph(int count, int offset) {
    std::string text = std::to_string(count) + ",0\n0,0\n";
    for (int i = 1; i < count; ++i) text += std::to_string(i) + "," + std::to_string(i + offset) + "\n";
    return text;
}

// 50,000 vertices a side, one pair valid (the two vertices labelled 0): one
// move, after which 50,000 x 50,000 pairs are open, past 2^31 - 1; the
// stores keep that one pair, and no similarity of the pairs.
TEST(LargeCounts, TheSearchTracePrintsTheTrueOpenPairsFigure) {
    ScratchDir dir;
    test::writeFile("a.csv", plainGraph(50000, 0));
    test::writeFile("b.csv", plainGraph(50000, 50000));
    RunResult r = test::runProgram(GRAPHMAT_BIN, {"-h", "0", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                  "a.csv", "-n", "b.csv"},
                                   {"", 120});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "\n NbValidPairs = 1\n")) << r.out.substr(0, 2000);
    EXPECT_TRUE(contains(r.out, "\n0\t\t\t FF Content : 0 / 2500000000 -----  bestLayer : 3(0) secondBest : 3(0) "
                                "Seuil : -500000 \n"))
        << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    EXPECT_TRUE(contains(r.out, "\n Memory stats: \t M --> [1,1] \t _M --> [0,0] \t _N --> [1,1]\n"))
        << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    EXPECT_TRUE(contains(r.out, "\n\nIterations : 1"));
}

}  // namespace
}  // namespace graphmat
