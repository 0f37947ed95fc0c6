// The trial readings (graph/TrialReadings.cpp): every other text syntax's
// reading of the same bytes is silent, draws nothing, leaves the graph as
// its own mode read it, is sized by the lines of the file and not by its
// header, and one that fails reads nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "GraphDump.h"
#include "graph/CapacityChecks.h"
#include "graph/CommandLine.h"
#include "graph/GraphFileFields.h"
#include "graph/GraphReading.h"
#include "graph/Random.h"
#include "graph/ReaderModeJudgement.h"

#include "ReaderModeJudgementFixtures.h"

namespace graphmat::test {
namespace {

// A trial reading that fails (here: the plain and edge list readers, whose
// vertex tables do not fit a machine of 4 KB) reads nothing: it neither
// refuses the file nor is named. A model graph file with three stray lines
// runs with the warning.
TEST(ReaderModeJudgement, ATrialThatFailsReadsNothing) {
    ScratchDir dir;
    std::vector<std::string> rows = lines(readFile(exampleFile("shop-v1.txt")));
    for (int at : {150, 100, 50}) rows.insert(rows.begin() + at, "stray text from an editor");
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    writeFile("F", text);
    setPhysicalMemoryOverride(4096);
    const Outcome o = judge(12, "F");
    setPhysicalMemoryOverride(0);
    EXPECT_TRUE(o.usable) << o.err;
    EXPECT_EQ(o.betterMode, -1);
    EXPECT_EQ(o.err, "Graph file F: 3 lines not read in reader mode 12 (the first: line 51)\n");
}

// The trial readings print nothing (the readers of modes 0 and 6 frame the
// arc label 12 of this plain graph file), draw no random number, keep the
// state of standard output and leave the graph as its own reader made it.
TEST(ReaderModeJudgement, TrialReadingsAreSilentAndChangeNothing) {
    ScratchDir dir;
    const std::string content = "3,2\n0,a\n1,b\n2,c\n0,1,1\n1,2,12\n";
    writeFile("F", content);
    srand15(5);
    rand15();
    const std::uint32_t state = randomState();
    const long draws = randomDraws();

    CaptureStderr err;
    ReadGraph judged = readGraph(12, "F");
    EXPECT_EQ(judged.graph->reading.verdict.otherMode, 0) << err.text();
    EXPECT_EQ(randomState(), state);
    EXPECT_EQ(randomDraws(), draws);
    EXPECT_TRUE(judged.graph->reading.verdict.nothingRead());
    EXPECT_EQ(judged.out.rfind(fileHeader("F", 12) + "\n Acquisition Input Done", 0), 0u) << judged.out;
    EXPECT_FALSE(contains(judged.out, "***12***")) << judged.out;

    // The reader alone, on the same lines.
    Graph alone;
    std::istringstream lines(content);
    {
        CaptureStdout quiet;
        alone.initMode12(lines);
    }
    EXPECT_EQ(vertexTable(*judged.graph), vertexTable(alone));
    EXPECT_EQ(edgeTable(*judged.graph), edgeTable(alone));
    EXPECT_EQ(judged.graph->reading.account.read(), alone.reading.account.read());
    EXPECT_EQ(judged.graph->reading.account.notRead(), alone.reading.account.notRead());

    // A console that failed stays failed: no trial touches it.
    std::cout.setstate(std::ios::badbit);
    {
        CaptureStderr quiet;
        Graph again(12, "F");
        EXPECT_EQ(again.reading.verdict.otherMode, 0);
    }
    EXPECT_TRUE(std::cout.bad());
    std::cout.clear();
}

// A trial graph is sized by the file's lines, not by its header: an edge
// list whose header announces two million vertices, read in mode 12, is
// judged on a machine of 64 MB, where a graph of that many vertices would
// not fit (its trial would read nothing and name no mode).
TEST(ReaderModeJudgement, ATrialIsSizedByTheLinesOfTheFile) {
    ScratchDir dir;
    writeFile("F", "2000000,12\n0,1,1\n1,2,1\n2,3,1\n3,4,1\n4,5,1\n5,6,1\n6,7,1\n7,8,1\n8,9,1\n9,0,1\n0,5,2\n3,7,2\n");
    setPhysicalMemoryOverride(64.0 * 1024 * 1024);
    const Outcome o = judge(12, "F");
    setPhysicalMemoryOverride(0);
    EXPECT_EQ(o.betterMode, 6) << o.err;
    EXPECT_FALSE(o.usable);

    // Arcs between vertices the trial graph does not keep, but the header
    // announces, read all the same.
    writeFile("F", "100,4\n90,91,1\n91,92,1\n92,99,1\n99,90,2\n");
    const Outcome sparse = judge(12, "F");
    EXPECT_EQ(sparse.betterMode, 6) << sparse.err;
    EXPECT_EQ(sparse.err, "Graph file F: no line reads in reader mode 12; it looks like an edge list graph file "
                          "(reader mode 6)\nGraph file F is not used: read it with -h 6\n");
}

// A header of two billion vertices (informative in mode 12) costs the
// trials nothing, and no other syntax reads the file: its own reading
// stands, with the line it does not read.
TEST(ReaderModeJudgement, AHugeHeaderCostsTheTrialsNothing) {
    ScratchDir dir;
    writeFile("F", "2000000000,2\np,0,.\nc,1,A\nq,2\nr,0,1,9\n");
    CaptureStderr err;
    ReadGraph r = readGraph(12, "F");
    EXPECT_EQ(r.graph->reading.account.read(), 3);
    EXPECT_EQ(r.graph->reading.verdict.otherMode, -1);
    EXPECT_EQ(err.text(), "Graph file F: 1 line not read in reader mode 12 (the first: line 4)\n");
    EXPECT_TRUE(contains(r.out, "\n Acquisition Input Done")) << r.out;
}


// The blank lines of a plain graph file whose header announces a million
// vertex lines and more make no table of that size: the file is refused at
// once, in a few MB (the vertex table alone would take hundreds).
TEST(ReaderModeJudgement, BlankLinesUnderAHugeHeaderMakeNoTable) {
    ScratchDir dir;
    writeFile("F", "2000000,0\n" + std::string(1000000, '\n'));
    setPhysicalMemoryOverride(64.0 * 1024 * 1024);
    CaptureStderr err;
    ReadGraph r = readGraph(0, "F");
    setPhysicalMemoryOverride(0);
    EXPECT_EQ(r.graph->vertices, 0);
    EXPECT_FALSE(r.graph->reading.verdict.usable());
    EXPECT_EQ(err.text(), "Graph file F is not used: most of it does not read in reader mode 0: 2000000 of the "
                          "2000000 vertex lines its header announces are missing\n");
    EXPECT_FALSE(contains(r.out, "Missing Vertex")) << r.out.substr(0, 200);
}

// A header may announce up to twice as many vertex lines as the file has
// lines with content after it (blank lines aside): such a graph keeps its
// vertices, the missing ones unlabelled; one more, and no table is made.
TEST(ReaderModeJudgement, AHeaderMakesItsTableUpToTwiceTheLinesWithContent) {
    ScratchDir dir;
    const std::vector<std::tuple<std::string, int, bool>> cases = {
        {"4,0\n0,a\n1,b\n", 4, true},
        {"4,0\n0,a\n1,b\n\n\n\n\n", 4, true},
        {"5,0\n0,a\n1,b\n", 0, false},
        {"5,0\n0,a\n1,b\n\n\n\n\n\n\n", 0, false},
    };
    for (const auto& [content, vertices, usable] : cases) {
        writeFile("F", content);
        CaptureStderr quiet;
        ReadGraph r = readGraph(0, "F");
        EXPECT_EQ(r.graph->vertices, vertices) << content;
        EXPECT_EQ(r.graph->reading.verdict.usable(), usable) << content;
        if (vertices > 0 && r.graph->V.size() > 1) {
            EXPECT_EQ(r.graph->V[1]->label, "b") << content;
        }
    }
}

}  // namespace
}  // namespace graphmat::test
