// The rules a reading is judged by (graph/ReaderModeRules.cpp), each on
// both sides of its boundary: the first line that decides, most lines not
// read, another syntax that reads the file whole, another syntax that
// explains it, and the files that run with a warning; the numbering of the
// vertex lines, and each condition of the rules on a small file of its own.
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

// A dense edge list graph file of 20 vertices: every arc from i to j with
// i + j odd, grouped by the vertex they start at (the first 20 start at
// vertices 0 and 1).
std::string denseEdgeList() {
    std::string arcs;
    int count = 0;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            if ((i + j) % 2 == 1) {
                arcs += std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(1 + (i * j) % 3) + "\n";
                ++count;
            }
    return "20," + std::to_string(count) + "\n" + arcs;
}

// `text` with its line `number` (from 1) replaced by `line`, or left out
// when `line` is empty.
std::string withLine(const std::string& text, std::size_t number, const std::string& line) {
    std::vector<std::string> rows = lines(text);
    if (line.empty())
        rows.erase(rows.begin() + (number - 1));
    else
        rows[number - 1] = line;
    std::string out;
    for (const std::string& row : rows) out += row + "\n";
    return out;
}

// A plain graph file of ten vertices (labels of digits, the weights
// `weights` on every vertex line) whose header announces `announced` arcs
// and which holds the first `kept` of them.
std::string plainCutShort(int announced, int kept, const std::string& weights) {
    std::string text = "10," + std::to_string(announced) + "\n";
    for (int v = 0; v < 10; ++v) text += std::to_string(v) + "," + std::to_string(1 + v % 3) + weights + "\n";
    for (int a = 0; a < kept; ++a)
        text += std::to_string(a % 10) + "," + std::to_string((a * 3 + 1 + a / 10) % 10) + "," +
                std::to_string(1 + a % 2) + "\n";
    return text;
}

// A sequence diagram of `entities` entities, lifelines of the first two,
// and one message between them.
std::string entitiesAndOneMessage(int entities) {
    std::string text = std::to_string(entities + 3) + ",2\n";
    for (int e = 0; e < entities; ++e) text += "c," + std::to_string(e) + ",shop.E" + std::to_string(e) + "\n";
    text += "l," + std::to_string(entities) + ",0,o1\nl," + std::to_string(entities + 1) + ",1,o2\n";
    return text + "m," + std::to_string(entities) + "," + std::to_string(entities + 1) + ",pay,x@5\n";
}

// `count` bytes drawn by a linear congruential rule of its own.
std::string randomBytes(int count) {
    std::string bytes;
    std::uint32_t state = 5;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 23);
    }
    return bytes;
}

// A class diagram of `classes` classes, then a package line, which the
// model graph reader reads cleanly and the class diagram reader not at all,
// then `members` attribute lines of class 0, which the model graph reader
// reads only out of order (the last, where the numbering breaks with no
// line after it, as a fault of the file).
std::string classesPackageMembers(int classes, int members) {
    std::string text = std::to_string(classes) + ",0\n";
    for (int c = 0; c < classes; ++c) text += "c," + std::to_string(c) + ",app.C" + std::to_string(c) + "\n";
    text += "p," + std::to_string(classes) + ",app\n";
    for (int m = 0; m < members; ++m) text += "a,0,private@int@n" + std::to_string(m) + "\n";
    return text;
}

// The lines of a plain graph file after `first`, which takes the place of
// its header line.
std::string plainAfter(const std::string& first) { return first + "\n" + plainGraph(); }

// The rules, each on both sides of its boundary, with the files that showed
// where an earlier judgement went wrong.
INSTANTIATE_TEST_SUITE_P(
    Rules, WrongModeTest,
    ::testing::Values(
        // 1. The first line decides: the header of a plain or edge list graph
        // file, the first arc of a named edge list.
        // A blank line is no line of the file: the header is the first line
        // with content, named by its own number.
        RefusalCase{"plain graph after a blank line", 0, plainAfter(""), -1, false, ""},
        RefusalCase{"plain graph after a blank line and a junk line", 0, plainAfter(" \t\njunk"), -1, true, "Graph file F is not used: line 2, read as the header, is not VERTICES,ARCS (reader mode 0)\n"},
        RefusalCase{"plain graph after a junk line", 0, plainAfter("junk"), -1, true, "Graph file F is not used: line 1, read as the header, is not VERTICES,ARCS (reader mode 0)\n"},
        RefusalCase{"plain graph after a long line", 0, plainAfter(std::string(100000, 'x')), -1, true, "Graph file F is not used: line 1, read as the header, is not VERTICES,ARCS (reader mode 0)\n"},
        RefusalCase{"plain graph after a second byte-order mark", 0, "\xEF\xBB\xBF\xEF\xBB\xBF" + plainGraph(), -1,
                    true, "Graph file F is not used: line 1, read as the header, is not VERTICES,ARCS (reader mode 0)\n"},
        RefusalCase{"plain graph with a byte not ASCII in its header", 0, "3\xC3" + plainGraph().substr(1), -1, true, "Graph file F is not used: line 1, read as the header, is not VERTICES,ARCS (reader mode 0)\n"},
        RefusalCase{"edge list after a blank line", 6, "\n" + edgeList(), -1, false, ""},
        RefusalCase{"edge list announcing no vertices", 6, "0,3\n0,1,1\n1,2,1\n2,0,1\n", -1, true, "Graph file F is not used: line 1, read as the header, announces no vertices (reader mode 6)\n"},
        RefusalCase{"plain graph announcing no vertices", 0, "0,0\n", -1, false, ""},
        RefusalCase{"plain graph as a named edge list", 3, plainAfter("junk"), -1, true, "Graph file F is not used: line 1, the first with content, is no named arc NAME,NAME,LABEL, and a "
                    "named edge list has no header (reader mode 3)\n"},
        RefusalCase{"edge list fixture as a named edge list", 3, readFile(fixture("graph/edgelist.csv")), -1, true, "Graph file F is not used: line 1, the first with content, is no named arc NAME,NAME,LABEL, and a "
                    "named edge list has no header (reader mode 3)\n"},
        RefusalCase{"sequence diagram without its header as a named edge list", 3,
                    [] {
                        // Its first entity line, read as the header, leaves the
                        // numbering broken once: a fault of the file.
                        std::vector<std::string> rows = lines(readFile(exampleFile("order-sequence-v1.txt")));
                        rows.erase(rows.begin() + 5);
                        rows.erase(rows.begin());
                        std::string text;
                        for (const std::string& row : rows) text += row + "\n";
                        return text;
                    }(),
                    10, true,
                    "Graph file F: 6 lines not read in reader mode 3 (the first: line 1); it looks like a sequence "
                    "diagram file (reader mode 10)\nGraph file F is not used: read it with -h 10\n"},
        RefusalCase{"named edge list with a header-like second line", 3, "a,b,1\n4,3\nb,c,2\nc,a,1\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 3 (the first: line 2)\n"},
        // 2. Most lines not read: half of them runs, more is refused.
        RefusalCase{"half of the lines not read", 12, "4,0\nc,0,A\nc,1,B\nx\ny\n", -1, false, "Graph file F: 2 lines not read in reader mode 12 (the first: line 4)\n"},
        RefusalCase{"most lines not read", 12, "5,0\nc,0,A\nc,1,B\nx\ny\nz\n", -1, true, "Graph file F is not used: most of it does not read in reader mode 12: 3 of its 5 lines not read "
                    "(the first: line 4)\n"},
        RefusalCase{"random bytes as a model graph", 12, randomBytes(200000), -1, true, "Graph file F: no line reads in reader mode 12\n"},
        RefusalCase{"random bytes as a named edge list", 3, randomBytes(200000), -1, true, "Graph file F is not used: line 1, the first with content, is no named arc NAME,NAME,LABEL, and a "
                    "named edge list has no header (reader mode 3)\n"},
        RefusalCase{"random bytes after a class line", 12, "1,0\nc,0,A\n" + randomBytes(200000), -1, true, "Graph file F is not used: most of it does not read in reader mode 12: 1610 of its 1611 lines not read "
                    "(the first: line 3)\n"},
        RefusalCase{"random bytes after a named arc", 3, "a,b,1\n" + randomBytes(200000), -1, true, "Graph file F is not used: most of it does not read in reader mode 3: 1441 of its 1611 lines not read "
                    "(the first: line 2)\n"},
        // 3. Another syntax reads the file no worse, line for line, and
        // better: refused; one line it reads worse, and it runs.
        RefusalCase{"thirty entities and one message, mode 12", 12, entitiesAndOneMessage(30), 10, true, "Graph file F: 2 lines not read in reader mode 12 (the first: line 32); it looks like a sequence "
                    "diagram file (reader mode 10)\nGraph file F is not used: read it with -h 10\n"},
        RefusalCase{"thirty entities and one message, mode 4", 4, entitiesAndOneMessage(30), 10, true, "Graph file F: 3 lines not read in reader mode 4 (the first: line 32); it looks like a sequence "
                    "diagram file (reader mode 10)\nGraph file F is not used: read it with -h 10\n"},
        RefusalCase{"weighted plain graph with a repeated vertex line", 0,
                    "4,4\n0,1,2\n1,2,1\n1,3,1\n3,0,2\n0,1,1\n1,2,1\n2,3,1\n3,0,1\n", 6, true,
                    "Graph file F: 1 line not read in reader mode 0 (the first: line 4); it looks like an edge list "
                    "graph file (reader mode 6)\nGraph file F is not used: read it with -h 6\n"},
        RefusalCase{"the same with a vertex line without its weight", 0,
                    "4,4\n0,1,2\n1,2,1\n1,3,1\n3,0\n0,1,1\n1,2,1\n2,3,1\n3,0,1\n", -1, false, ""},
        RefusalCase{"a dense edge list as a plain graph", 0, denseEdgeList(), 6, true, "Graph file F: 18 lines not read in reader mode 0 (the first: line 3); it looks like an edge list "
                    "graph file (reader mode 6)\nGraph file F is not used: read it with -h 6\n"},
        RefusalCase{"a plain graph file with an arc cut short as an edge list", 6,
                    withLine(plainGraph(), 40, "9,6"), 0, true, "Graph file F: 31 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph "
                    "file (reader mode 0)\nGraph file F is not used: read it with -h 0\n"},
        // (In mode 9, the model graph's relations name classes beyond the
        // file's class lines: faults of the file, most of it.)
        RefusalCase{"a model graph file with a vertex line deleted, mode 9", 9,
                    withLine(readFile(exampleFile("shop-v1.txt")), 5, ""), 12, true, "Graph file F: 174 lines not read in reader mode 9 (the first: line 2); it looks like a model graph "
                    "file (reader mode 12)\nGraph file F is not used: read it with -h 12\n"},
        // 4. Another syntax explains the lines not read cleanly, losing one
        // line in ten of them or fewer (the package line, which the class
        // diagram reader does not read) ...
        // (It runs, and its warning names the syntax that reads the lines
        // it takes only leniently: rule 5.)
        RefusalCase{"a package and nine members, mode 12", 12, classesPackageMembers(20, 9), 4, false,
                    "Graph file F: 9 lines not read in reader mode 12 (the first: line 23); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\n"},
        RefusalCase{"a package and ten members, mode 12", 12, classesPackageMembers(20, 10), 4, true,
                    "Graph file F: 10 lines not read in reader mode 12 (the first: line 23); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\nGraph file F is not used: read it with -h 4, 5, 8 "
                    "or 9\n"},
        // ... and at least one line in ten of the file.
        RefusalCase{"ten members of 101 lines, mode 12", 12, classesPackageMembers(90, 10), 4, false,
                    "Graph file F: 10 lines not read in reader mode 12 (the first: line 93); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\n"},
        RefusalCase{"ten members of 100 lines, mode 12", 12, classesPackageMembers(89, 10), 4, true,
                    "Graph file F: 10 lines not read in reader mode 12 (the first: line 92); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\nGraph file F is not used: read it with -h 4, 5, 8 "
                    "or 9\n"},
        // 5. Faults of the file run with the warning, no other mode named: a
        // plain graph file cut short (its vertex lines have the shape of
        // arcs; the header's arc count tells nothing of the syntax) ...
        RefusalCase{"plain graph cut short", 0, plainCutShort(40, 25, ",0,0"), -1, false, "Graph file F: 15 of the 40 arcs its header announces are missing (reader mode 0)\n"},
        // ... a relation of mode 9 to a class the file does not hold, a
        // binary arc to a vertex the file does not hold ...
        RefusalCase{"relation to a missing class, mode 9", 9, "3,2\nc,0,a.A\nc,1,a.B\nc,2,b.C\nr,0,1,1\nr,0,7,3\n", -1,
                    false, "Graph file F: 1 line not read in reader mode 9 (the first: line 6)\n"},
        RefusalCase{"binary arc to a missing vertex", 1, std::string("\x03\x00\x01\x00\x60\xEA\x01\x00\x02\x00\x00\x00", 12),
                    -1, false, "Graph file F: 1 arc names a vertex the file does not hold (reader mode 1)\n"},
        // ... a header whose numbers are written otherwise ...
        RefusalCase{"header +30,90", 0, withLine(plainGraph(), 1, "+30,90"), -1, false, ""},
        RefusalCase{"header 30.0,90.0", 0, withLine(plainGraph(), 1, "30.0,90.0"), -1, false, ""},
        RefusalCase{"header 30,,90", 0, withLine(plainGraph(), 1, "30,,90"), -1, false, ""},
        RefusalCase{"header 30", 0, withLine(plainGraph(), 1, "30"), -1, false, ""},
        // ... a vertex line missing (an unlabelled vertex stands in for it).
        RefusalCase{"a vertex line missing", 0, "4,0\n0,a\n1,b\n2,c\n", -1, false,
                    "Graph file F: 1 of the 4 vertex lines its header announces is missing (reader mode 0)\n"},
        RefusalCase{"plain graph of a header twelve arcs too many", 0, plainCutShort(32, 20, ",0"), -1, false, "Graph file F: 12 of the 32 arcs its header announces are missing (reader mode 0)\n"},
        // ... a transition or message to a vertex the file does not hold.
        RefusalCase{"transition to no state", 11, "2,2\ns,0,idle\ns,1,busy\nt,0,1,Start\nt,1,7,Stop\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 11 (the first: line 5)\n"},
        RefusalCase{"message from no vertex", 10,
                    "4,4\nc,0,shop.Order\nc,1,shop.Payment\nl,2,0,o1\nm,2,2,ping,x@1\nm,7,2,pay,y@2\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 10 (the first: line 6)\n"},
        // Binary files: the other binary mode that reads every word is named.
        RefusalCase{"unlabelled binary file in mode 2", 2, binaryGraph(false), 1, true, "Graph file F: its 16-bit words end at byte 74, inside the arcs of vertex 3 of the 12 it announces "
                    "(reader mode 2); it looks like a binary graph file (reader mode 1)\nGraph file F is not used: read "
                    "it with -h 1\n"},
        RefusalCase{"labelled binary file in mode 1", 1, binaryGraph(true), 2, true, "Graph file F: 96 bytes after the arcs of its last vertex not read (reader mode 1); it looks like a "
                    "binary graph file with arc labels (reader mode 2)\nGraph file F is not used: read it with -h 2\n"}),
    CaseName());

// Every mode whose vertex lines carry their numbers takes the numbering of
// the class lines (entity lines in mode 10) alike: a line lost or written
// twice is read at fault, a number that numbers nothing leniently, and the
// numbering then goes on from the line before it; a number that does not
// read is a fault and settles no break before it.
TEST(ReaderModeJudgement, EveryNumberedModeTakesTheNumberingAlike) {
    ScratchDir dir;
    struct Case {
        std::string numbers;        // of the class lines, "x" for one that does not read
        std::vector<long> counts;   // lines read cleanly, leniently, at fault
    };
    const std::vector<Case> cases = {
        {"0 1 3 4", {3, 0, 1}},     // a line lost
        {"0 1 1 2", {3, 0, 1}},     // a line written twice
        {"0 1 1", {2, 0, 1}},       // the last line written twice: none follows
        {"0 1 5 3 4", {4, 1, 0}},   // 5 numbers nothing: 3 goes on from its line
        {"0 1 5 7 4", {3, 2, 0}},   // neither 5 nor 7 numbers anything
        {"0 1 5 6 7", {4, 0, 1}},   // a break that the lines after go on from
        {"0 1 0 3", {3, 1, 0}},     // a number far back numbers nothing
        {"0 1 5 x 7", {3, 0, 2}},   // x settles no break: 7 goes on from 5
        {"0 1 5 x 4", {3, 1, 1}},   // nor refuses it: 4 goes on from the lines of 5 and x
        {"0 x 2 3", {3, 0, 1}},
    };
    for (const Case& c : cases)
        for (int mode : {4, 5, 8, 9, 12, 10}) {
            std::istringstream numbers(c.numbers);
            std::string text = "5,0\n";
            int k = 0;
            for (std::string number; numbers >> number; ++k)
                text += "c," + (number == "x" ? std::string("n") : number) + ",app.C" + std::to_string(k) + "\n";
            writeFile("F", text);
            CaptureStderr quiet;
            const ReadGraph r = readGraph(mode, "F");
            const LineAccount& a = r.graph->reading.account;
            const std::string where = c.numbers + ", mode " + std::to_string(mode);
            EXPECT_EQ(a.count(LineRead::Cleanly), c.counts[0]) << where;
            EXPECT_EQ(a.count(LineRead::Leniently), c.counts[1]) << where;
            EXPECT_EQ(a.count(LineRead::ReadAtFault), c.counts[2]) << where;
        }
    // A member line between the class lines of a class diagram.
    writeFile("F", "4,0\nc,0,A\nc,1,B\nc,0,C\nc,3,D\na,2,int@x\n");
    for (int mode : {4, 5, 8, 9}) {
        CaptureStderr quiet;
        const ReadGraph r = readGraph(mode, "F");
        const LineAccount& a = r.graph->reading.account;
        EXPECT_EQ(a.count(LineRead::Cleanly), 4) << mode;
        EXPECT_EQ(a.count(LineRead::Leniently), 1) << mode;
        EXPECT_EQ(a.count(LineRead::ReadAtFault), 0) << mode;
    }
}

// A vertex number that does not read (missing, blank, no whole number,
// past what an int holds) is one fault of the file that reads, in every mode
// whose vertex lines carry their numbers, whatever the lines around it
// hold: the file runs, counting it and naming no other syntax, and the
// graph is the one of the file numbered in order.
TEST(ReaderModeJudgement, ANumberThatDoesNotReadIsOneFaultWhateverFollows) {
    ScratchDir dir;
    struct Layout {
        std::vector<std::string> numbers;  // "X" stands for the number that does not read
        int faultLine;
    };
    const std::vector<Layout> layouts = {
        {{"0", "X", "2", "3"}, 3}, {{"0", "X", "7", "3"}, 3}, {{"X", "1", "2", "3"}, 2},
        {{"0", "1", "2", "X"}, 5}, {{"0", "2", "X", "3"}, 4},
    };
    // Vertex lines of each numbered syntax: class lines, entity lines,
    // state lines.
    const std::vector<std::pair<std::string, std::vector<int>>> kinds = {
        {"c", {4, 5, 8, 9, 12, 10}}, {"s", {11}}};
    auto file = [](const std::string& kind, const std::vector<std::string>& numbers) {
        std::string text = "4,0\n";
        for (std::size_t v = 0; v < numbers.size(); ++v) text += kind + "," + numbers[v] + ",app.C" + std::to_string(v) + "\n";
        return text;
    };
    for (const auto& [kind, modes] : kinds)
        for (int mode : modes) {
            writeFile("F", file(kind, {"0", "1", "2", "3"}));
            const FullReading inOrder = readFully(mode, "F");
            ASSERT_EQ(inOrder.kind, ReadingVerdict::Kind::Used) << inOrder.err;
            for (const Layout& layout : layouts)
                for (const std::string bad : {"", " ", "+", "x1", "2147483648", "-2147483649", "99999999999999999999"}) {
                    std::vector<std::string> numbers = layout.numbers;
                    std::replace(numbers.begin(), numbers.end(), std::string("X"), bad);
                    writeFile("F", file(kind, numbers));
                    const FullReading o = readFully(mode, "F");
                    const std::string where = "'" + bad + "' in " + joined(layout.numbers) + ", mode " + std::to_string(mode);
                    EXPECT_EQ(o.kind, ReadingVerdict::Kind::Warned) << where << "\n" << o.err;
                    EXPECT_EQ(o.otherMode, -1) << where;
                    EXPECT_EQ(o.err, "Graph file F: 1 line not read in reader mode " + std::to_string(mode) +
                                         " (the first: line " + std::to_string(layout.faultLine) + ")\n")
                        << where;
                    EXPECT_EQ(o.graph, inOrder.graph) << where;
                }
        }
}

// The vertex lines whose numbers do not read, in the samples of the
// syntaxes that number them, one at a time or all at once: each is counted
// as one line not read, the lines around it read as before, the graph is
// the sample's own, and no such file is refused or sent to another syntax.
TEST(ReaderModeJudgement, NumbersThatDoNotReadAreCountedAndTurnNoFileAway) {
    ScratchDir dir;
    struct Numbered {
        std::string sample;
        std::string kinds;  // the first fields of its numbered vertex lines
        std::vector<int> modes;
    };
    const std::vector<Numbered> numbered = {
        {"model graph", "pcma", {12}},
        {"class diagram", "c", {4, 5, 8, 9}},
        {"class diagram with relations", "c", {4, 5, 8, 9}},
        {"class lines only", "c", {4, 5, 8, 9}},
        {"five class lines", "c", {4, 5, 8, 9}},
        {"sequence diagram", "cl", {10}},
        {"state machine", "s", {11}},
    };
    auto notRead = [](int mode) {
        CaptureStderr quiet;
        return readGraph(mode, "F").graph->reading.account.notRead();
    };
    for (const LineSample& sample : lineSamples())
        for (const Numbered& n : numbered) {
            if (n.sample != sample.name) continue;
            const std::vector<std::string> rows = lines(sample.content);
            std::vector<std::size_t> vertexLines;
            for (std::size_t at = 1; at < rows.size(); ++at)
                if (rows[at].size() > 1 && rows[at][1] == ',' && n.kinds.find(rows[at][0]) != std::string::npos)
                    vertexLines.push_back(at);
            ASSERT_FALSE(vertexLines.empty()) << sample.name;
            auto unnumbered = [&rows](const std::vector<std::size_t>& which) {
                std::vector<std::string> changed = rows;
                for (std::size_t at : which) {
                    std::vector<std::string> fields = lineFields(changed[at]);
                    fields[1] = "n" + fields[1];
                    changed[at] = joined(fields);
                }
                return joinedLines(changed);
            };
            for (int mode : n.modes) {
                writeFile("F", sample.content);
                const FullReading clean = readFully(mode, "F");
                const long cleanNotRead = notRead(mode);
                const std::string in = sample.name + ", mode " + std::to_string(mode);
                for (std::size_t at : vertexLines) {
                    writeFile("F", unnumbered({at}));
                    const FullReading o = readFully(mode, "F");
                    const std::string where = in + ", line " + std::to_string(at + 1) + " unnumbered";
                    EXPECT_EQ(o.kind, ReadingVerdict::Kind::Warned) << where << "\n" << o.err;
                    EXPECT_EQ(o.otherMode, -1) << where << "\n" << o.err;
                    EXPECT_EQ(notRead(mode), cleanNotRead + 1) << where;
                    EXPECT_EQ(o.graph, clean.graph) << where;
                }
                writeFile("F", unnumbered(vertexLines));
                const FullReading all = readFully(mode, "F");
                EXPECT_EQ(all.kind, ReadingVerdict::Kind::Warned) << in << ", every vertex line unnumbered\n" << all.err;
                EXPECT_EQ(all.otherMode, -1) << in << ", every vertex line unnumbered\n" << all.err;
                EXPECT_EQ(notRead(mode), cleanNotRead + static_cast<long>(vertexLines.size())) << in;
                EXPECT_EQ(all.graph, clean.graph) << in;
            }
        }
}

// The verdict of every text mode on the file "F" that says something or
// is not used, one line a mode: the mode, the verdict (used, warned,
// nothing read, refused), the syntax it names, and what it says.
std::string verdictsInEveryTextMode() {
    static const char* const kinds[] = {"used", "warned", "nothing read", "refused"};
    std::string listing;
    for (int mode : kTextModes) {
        const FullReading o = readFully(mode, "F");
        expectAdviceLands(o, "mode " + std::to_string(mode));
        if (o.kind == ReadingVerdict::Kind::Used && o.err.empty()) continue;
        std::string said = o.err;
        if (!said.empty() && said.back() == '\n') said.pop_back();
        for (std::size_t at = said.find('\n'); at != std::string::npos; at = said.find('\n', at))
            said.replace(at, 1, " / ");
        listing += std::to_string(mode) + " " + kinds[static_cast<int>(o.kind)] +
                   (o.otherMode >= 0 ? " " + std::to_string(o.otherMode) : "") + (said.empty() ? "" : ": " + said) + "\n";
    }
    return listing;
}

// Small files on each of which one condition of the rules decides a
// verdict: without the condition, a line of the listing changes. In every
// mode, a verdict that names a syntax is one that syntax's reader agrees
// with.
TEST(ReaderModeJudgement, EachConditionOfTheRulesDecidesAFileOfItsOwn) {
    ScratchDir dir;
    const std::vector<std::pair<std::string, std::string>> cases = {
        // A sequence diagram with an entity line twice and a line of another class diagram: mode 12 names no class
        // diagram, whose own reading names the sequence diagram (advice lands in one step)
        {"10,10\nc,0,shop.Customer\nc,0,shop.Customer\nc,1,shop.Order\nc,2,shop.Payment\nl,3,0,alice\nc,3,lib.service.LoanService\nl,5,2,payment1\nm,4,3,confirm,void@2\nm,3,5,pay,boolean@3\n",
         "0 nothing read 10: Graph file F: 9 lines not read in reader mode 0 (the first: line 2); 1 of the 10 vertex lines its header announces is missing; it looks like a sequence diagram file (reader mode 10)\n"
         "3 refused 10: Graph file F: 10 lines not read in reader mode 3 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "4 warned 10: Graph file F: 3 lines not read in reader mode 4 (the first: line 3); it looks like a sequence diagram file (reader mode 10)\n"
         "5 warned 10: Graph file F: 3 lines not read in reader mode 5 (the first: line 3); it looks like a sequence diagram file (reader mode 10)\n"
         "6 nothing read 10: Graph file F: no line reads in reader mode 6; it looks like a sequence diagram file (reader mode 10)\n"
         "8 warned 10: Graph file F: 3 lines not read in reader mode 8 (the first: line 3); it looks like a sequence diagram file (reader mode 10)\n"
         "9 warned 10: Graph file F: 3 lines not read in reader mode 9 (the first: line 3); it looks like a sequence diagram file (reader mode 10)\n"
         "10 warned: Graph file F: 1 line not read in reader mode 10 (the first: line 3)\n"
         "11 nothing read 10: Graph file F: no line reads in reader mode 11; it looks like a sequence diagram file (reader mode 10)\n"
         "12 warned 10: Graph file F: 4 lines not read in reader mode 12 (the first: line 3); it looks like a sequence diagram file (reader mode 10)\n"},
        // A header alone: as a named edge list, the header another syntax reads cleanly is a sign of it
        {"3,4\n",
         "0 refused: Graph file F is not used: most of it does not read in reader mode 0: 3 of the 3 vertex lines its header announces are missing\n"
         "3 nothing read 4: Graph file F: no line reads in reader mode 3; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"},
        // Class and lifeline lines without a header, the first class numbered 1: a class line at fault in mode 9 is
        // no evidence, so mode 9 refuses (as the other class diagram modes do)
        {"c,1,shop.Order\nc,2,shop.Payment\nl,3,0,alice\nl,4,1,order1\n",
         "0 nothing read 10: Graph file F: no line reads in reader mode 0; it looks like a sequence diagram file (reader mode 10)\n"
         "3 refused 10: Graph file F: 4 lines not read in reader mode 3 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "4 refused 10: Graph file F: 4 lines not read in reader mode 4 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "5 refused 10: Graph file F: 4 lines not read in reader mode 5 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "6 nothing read 10: Graph file F: no line reads in reader mode 6; it looks like a sequence diagram file (reader mode 10)\n"
         "8 refused 10: Graph file F: 4 lines not read in reader mode 8 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "9 refused 10: Graph file F: 3 lines not read in reader mode 9 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "10 warned: Graph file F: 2 lines not read in reader mode 10 (the first: line 1)\n"
         "11 nothing read 10: Graph file F: no line reads in reader mode 11; it looks like a sequence diagram file (reader mode 10)\n"
         "12 refused 10: Graph file F: 4 lines not read in reader mode 12 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"},
        // A sequence diagram with a member line, a relation and junk: in mode 12, the lines that the sequence diagram
        // reader takes as faults are no doubtful lines
        {"10,10\nc,1,shop.Order\nc,2,shop.Payment\nl,3,0,alice\nl,4,1,order1\nm,4,public static@void@log@(String)\nr,0,1,1\nm,4,3,confirm,void@2\njunk 81\n",
         "0 nothing read 10: Graph file F: 8 lines not read in reader mode 0 (the first: line 2); 2 of the 10 vertex lines its header announces are missing; it looks like a sequence diagram file (reader mode 10)\n"
         "3 refused 10: Graph file F: 9 lines not read in reader mode 3 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "4 refused: Graph file F is not used: most of it does not read in reader mode 4: 5 of its 8 lines not read (the first: line 4)\n"
         "5 refused: Graph file F is not used: most of it does not read in reader mode 5: 5 of its 8 lines not read (the first: line 4)\n"
         "6 nothing read 10: Graph file F: no line reads in reader mode 6; it looks like a sequence diagram file (reader mode 10)\n"
         "8 refused: Graph file F is not used: most of it does not read in reader mode 8: 5 of its 8 lines not read (the first: line 4)\n"
         "9 refused: Graph file F is not used: most of it does not read in reader mode 9: 5 of its 8 lines not read (the first: line 4)\n"
         "10 warned: Graph file F: 5 lines not read in reader mode 10 (the first: line 2)\n"
         "11 nothing read 10: Graph file F: no line reads in reader mode 11; it looks like a sequence diagram file (reader mode 10)\n"
         "12 warned 10: Graph file F: 5 lines not read in reader mode 12 (the first: line 2); it looks like a sequence diagram file (reader mode 10)\n"},
        // Relations before the classes of a sequence diagram: in mode 9, a syntax that loses as many lines as it
        // names is not named
        {"r,3,2,1\nr,3,2,1\nc,0,shop.Customer\nc,1,shop.Order\nc,1,shop.Order\nc,2,shop.Payment\nl,3,0,alice\nl,4,1,order1\n",
         "0 nothing read 10: Graph file F: no line reads in reader mode 0; it looks like a sequence diagram file (reader mode 10)\n"
         "3 refused 10: Graph file F: 8 lines not read in reader mode 3 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "4 refused 10: Graph file F: 5 lines not read in reader mode 4 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "5 refused 10: Graph file F: 5 lines not read in reader mode 5 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "6 nothing read 10: Graph file F: no line reads in reader mode 6; it looks like a sequence diagram file (reader mode 10)\n"
         "8 refused 10: Graph file F: 5 lines not read in reader mode 8 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "9 warned: Graph file F: 3 lines not read in reader mode 9 (the first: line 5)\n"
         "10 warned: Graph file F: 3 lines not read in reader mode 10 (the first: line 1)\n"
         "11 nothing read 10: Graph file F: no line reads in reader mode 11; it looks like a sequence diagram file (reader mode 10)\n"
         "12 refused 10: Graph file F: 5 lines not read in reader mode 12 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"},
        // A header that announces no vertices, alone: a reading whose first line refuses it is no candidate for a
        // refusal
        {"0,5\n",
         "0 warned: Graph file F: 5 of the 5 arcs its header announces are missing (reader mode 0)\n"
         "3 nothing read 4: Graph file F: no line reads in reader mode 3; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"},
        // Members of classes the file does not hold, numbered as a model graph numbers them: where no line reads, the
        // syntax that reads the file whole is named
        {"2,0\na,0,private@int@x\nm,1,public@void@run@()\n",
         "0 nothing read 12: Graph file F: no line reads in reader mode 0; it looks like a model graph file (reader mode 12)\n"
         "3 refused 12: Graph file F: 3 lines not read in reader mode 3 (the first: line 1); it looks like a model graph file (reader mode 12)\n"
         "4 nothing read 12: Graph file F: no line reads in reader mode 4; it looks like a model graph file (reader mode 12)\n"
         "5 nothing read 12: Graph file F: no line reads in reader mode 5; it looks like a model graph file (reader mode 12)\n"
         "6 nothing read 12: Graph file F: no line reads in reader mode 6; it looks like a model graph file (reader mode 12)\n"
         "8 nothing read 12: Graph file F: no line reads in reader mode 8; it looks like a model graph file (reader mode 12)\n"
         "9 nothing read 12: Graph file F: no line reads in reader mode 9; it looks like a model graph file (reader mode 12)\n"
         "10 nothing read 12: Graph file F: no line reads in reader mode 10; it looks like a model graph file (reader mode 12)\n"
         "11 nothing read 12: Graph file F: no line reads in reader mode 11; it looks like a model graph file (reader mode 12)\n"},
        // A member line among class lines: in mode 12, a syntax that reads every line no worse and one line better
        // refuses the file
        {"2,0\nc,0,A\nc,1,B\na,0,private@int@x\njunk\n",
         "0 nothing read 4: Graph file F: no line reads in reader mode 0; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "3 refused 4: Graph file F: 5 lines not read in reader mode 3 (the first: line 1); it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "4 warned: Graph file F: 1 line not read in reader mode 4 (the first: line 5)\n"
         "5 warned: Graph file F: 1 line not read in reader mode 5 (the first: line 5)\n"
         "6 nothing read 4: Graph file F: no line reads in reader mode 6; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "8 warned: Graph file F: 1 line not read in reader mode 8 (the first: line 5)\n"
         "9 warned: Graph file F: 1 line not read in reader mode 9 (the first: line 5)\n"
         "10 refused 4: Graph file F: 2 lines not read in reader mode 10 (the first: line 4); it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "11 nothing read 4: Graph file F: no line reads in reader mode 11; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "12 refused 4: Graph file F: 2 lines not read in reader mode 12 (the first: line 4); it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"},
        // Class lines numbered out of order: of two syntaxes that name themselves equally, the lower mode is named
        {"c,3,app.C4\nc,4,app.C1\nc,1,app.C4\nc,2,app.C3\n",
         "0 nothing read 4: Graph file F: no line reads in reader mode 0; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "3 refused 4: Graph file F: 4 lines not read in reader mode 3 (the first: line 1); it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "4 warned: Graph file F: 1 line not read in reader mode 4 (the first: line 1)\n"
         "5 warned: Graph file F: 1 line not read in reader mode 5 (the first: line 1)\n"
         "6 nothing read 4: Graph file F: no line reads in reader mode 6; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "8 warned: Graph file F: 1 line not read in reader mode 8 (the first: line 1)\n"
         "9 warned 10: Graph file F: 3 lines not read in reader mode 9 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "10 warned: Graph file F: 1 line not read in reader mode 10 (the first: line 1)\n"
         "11 nothing read 4: Graph file F: no line reads in reader mode 11; it looks like a class diagram file (reader modes 4, 5, 8 and 9)\n"
         "12 warned: Graph file F: 1 line not read in reader mode 12 (the first: line 1)\n"},
        // Arcs of a plain graph file short of vertex lines: the syntax that reads the file whole is named before one
        // whose header announces vertex lines it lacks
        {"4,5,2\n3,2,3\n1,0,3\n",
         "0 warned: Graph file F: 2 of the 4 vertex lines its header announces are missing; 5 of the 5 arcs its header announces are missing (reader mode 0)\n"
         "4 nothing read 3: Graph file F: no line reads in reader mode 4; it looks like a named edge list file (reader mode 3)\n"
         "5 nothing read 3: Graph file F: no line reads in reader mode 5; it looks like a named edge list file (reader mode 3)\n"
         "8 nothing read 3: Graph file F: no line reads in reader mode 8; it looks like a named edge list file (reader mode 3)\n"
         "9 nothing read 3: Graph file F: no line reads in reader mode 9; it looks like a named edge list file (reader mode 3)\n"
         "10 nothing read 3: Graph file F: no line reads in reader mode 10; it looks like a named edge list file (reader mode 3)\n"
         "11 nothing read 3: Graph file F: no line reads in reader mode 11; it looks like a named edge list file (reader mode 3)\n"
         "12 nothing read 3: Graph file F: no line reads in reader mode 12; it looks like a named edge list file (reader mode 3)\n"},
        // A plain graph file without most of its vertex lines: a reading that lacks vertex lines its header announces
        // does not read the file whole
        {"2,5\n1,3\n",
         "0 warned: Graph file F: 1 of the 2 vertex lines its header announces is missing; 5 of the 5 arcs its header announces are missing (reader mode 0)\n"
         "3 nothing read 0: Graph file F: no line reads in reader mode 3; it looks like a plain graph file (reader mode 0)\n"
         "4 nothing read: Graph file F: no line reads in reader mode 4\n"
         "5 nothing read: Graph file F: no line reads in reader mode 5\n"
         "6 nothing read: Graph file F: no line reads in reader mode 6\n"
         "8 nothing read: Graph file F: no line reads in reader mode 8\n"
         "9 nothing read: Graph file F: no line reads in reader mode 9\n"
         "10 nothing read: Graph file F: no line reads in reader mode 10\n"
         "11 nothing read: Graph file F: no line reads in reader mode 11\n"
         "12 nothing read: Graph file F: no line reads in reader mode 12\n"},
        // Classes, a package and messages: in mode 12, of two syntaxes that name themselves, the one that reads the
        // most of the lines it does not read, less those it loses, is named, though a lower mode names itself too
        {"14,17\nc,0,app.C3\np,1,.\nm,0,0,call0,void@3\nc,2,app.C0\nm,1,0,call3,void@1\nm,2,2,call3,void@3\n",
         "0 nothing read 10: Graph file F: 6 lines not read in reader mode 0 (the first: line 2); 8 of the 14 vertex lines its header announces are missing; it looks like a sequence diagram file (reader mode 10)\n"
         "3 refused 10: Graph file F: 7 lines not read in reader mode 3 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "4 warned: Graph file F: 3 lines not read in reader mode 4 (the first: line 3)\n"
         "5 warned: Graph file F: 3 lines not read in reader mode 5 (the first: line 3)\n"
         "6 nothing read 10: Graph file F: no line reads in reader mode 6; it looks like a sequence diagram file (reader mode 10)\n"
         "8 warned: Graph file F: 3 lines not read in reader mode 8 (the first: line 3)\n"
         "9 warned: Graph file F: 3 lines not read in reader mode 9 (the first: line 3)\n"
         "10 warned: Graph file F: 2 lines not read in reader mode 10 (the first: line 3)\n"
         "11 nothing read 10: Graph file F: no line reads in reader mode 11; it looks like a sequence diagram file (reader mode 10)\n"
         "12 warned 10: Graph file F: 4 lines not read in reader mode 12 (the first: line 4); it looks like a sequence diagram file (reader mode 10)\n"},
        // An entity line without its label and a lifeline: a numbered vertex line without its label reads only
        // leniently, so a refusal that names another syntax counts it
        {"2,0\nc,0\nl,1,0,x\n",
         "0 nothing read 10: Graph file F: no line reads in reader mode 0; it looks like a sequence diagram file (reader mode 10)\n"
         "3 refused 10: Graph file F: 3 lines not read in reader mode 3 (the first: line 1); it looks like a sequence diagram file (reader mode 10)\n"
         "4 refused 10: Graph file F: 2 lines not read in reader mode 4 (the first: line 2); it looks like a sequence diagram file (reader mode 10)\n"
         "5 refused 10: Graph file F: 2 lines not read in reader mode 5 (the first: line 2); it looks like a sequence diagram file (reader mode 10)\n"
         "6 nothing read 10: Graph file F: no line reads in reader mode 6; it looks like a sequence diagram file (reader mode 10)\n"
         "8 refused 10: Graph file F: 2 lines not read in reader mode 8 (the first: line 2); it looks like a sequence diagram file (reader mode 10)\n"
         "9 refused 10: Graph file F: 2 lines not read in reader mode 9 (the first: line 2); it looks like a sequence diagram file (reader mode 10)\n"
         "11 nothing read 10: Graph file F: no line reads in reader mode 11; it looks like a sequence diagram file (reader mode 10)\n"
         "12 refused 10: Graph file F: 2 lines not read in reader mode 12 (the first: line 2); it looks like a sequence diagram file (reader mode 10)\n"},
    };
    for (const auto& [content, verdicts] : cases) {
        writeFile("F", content);
        EXPECT_EQ(verdictsInEveryTextMode(), verdicts) << content;
    }
}

// A plain graph file (of 30 vertices) with vertex lines deleted and the
// same arcs as an edge list (90 arcs), damaged alike: a warning names the
// syntax that reads most of what the chosen mode does not read well, or
// the file is refused naming it; the same damage in a file of the mode's
// own syntax names no other mode.
std::string withoutLines(const std::string& text, const std::set<std::size_t>& numbers) {
    std::string out;
    std::size_t number = 0;
    for (const std::string& row : lines(text))
        if (!numbers.count(++number)) out += row + "\n";
    return out;
}

// Every seventh line after the first with tabs for its commas.
std::string tabsForCommas(const std::string& text) {
    std::string out;
    std::size_t number = 0;
    for (std::string row : lines(text)) {
        if (++number > 1 && number % 7 == 0) std::replace(row.begin(), row.end(), ',', '\t');
        out += row + "\n";
    }
    return out;
}

// Every other arc to vertex 100 + its line.
std::string halfTheArcsToNoVertex(const std::string& text) {
    std::string out;
    std::size_t number = 0;
    for (const std::string& row : lines(text)) {
        std::vector<std::string> fields = lineFields(row);
        if (++number > 1 && number % 2 == 0 && fields.size() >= 3) fields[1] = std::to_string(100 + number);
        out += joined(fields) + "\n";
    }
    return out;
}

// A class diagram of 13 classes and 166 member and relation lines, its
// members after its classes, its relations last.
std::string thirteenClasses() {
    std::string text = "13,17\n";
    for (int c = 0; c < 13; ++c) text += "c," + std::to_string(c) + ",junit.framework.C" + std::to_string(c) + "\n";
    for (int c = 0; c < 13; ++c) {
        for (int a = 0; a < 1 + (c * 5) % 3; ++a)
            text += "a," + std::to_string(c) + ",private@int@field" + std::to_string(a) + "\n";
        for (int m = 0; m < 5 + (c * 7) % 8; ++m)
            text += "m," + std::to_string(c) + ",public@void@run" + std::to_string(m) + "@(int)\n";
    }
    for (int r = 0; r < 17; ++r)
        text += "r," + std::to_string(r % 13) + "," + std::to_string((r * 5 + 1) % 13) + "," + std::to_string(1 + r % 3) +
                "\n";
    return text;
}

// About 45 % of the lines after the first, drawn by a rule of its own.
std::string withoutNearlyHalf(const std::string& text, std::uint32_t seed) {
    std::set<std::size_t> gone;
    std::uint32_t state = seed;
    for (std::size_t number = 2; number <= lines(text).size(); ++number) {
        state = state * 1103515245u + 12345u;
        if ((state >> 16) % 100 < 45) gone.insert(number);
    }
    return withoutLines(text, gone);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, WrongModeTest,
    ::testing::Values(
        RefusalCase{"a plain graph without six vertex lines, as an edge list", 6,
                    withoutLines(plainGraph(), {3, 8, 13, 18, 23, 28}), 0, false, "Graph file F: 24 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph file (reader mode 0)\n"},
        RefusalCase{"a plain graph without six vertex lines", 0, withoutLines(plainGraph(), {3, 8, 13, 18, 23, 28}), -1,
                    false, "Graph file F: 6 of the 90 arcs its header announces are missing (reader mode 0)\n"},
        RefusalCase{"an edge list with tabs for commas, as a plain graph", 0, tabsForCommas(edgeList()), 6, true,
                    "Graph file F: 29 lines not read in reader mode 0 (the first: line 3); it looks like an edge list graph file (reader mode 6)\nGraph file F is not used: read it with -h 6\n"},
        RefusalCase{"an edge list with tabs for commas", 6, tabsForCommas(edgeList()), -1, false, "Graph file F: 13 lines not read in reader mode 6 (the first: line 7)\n"},
        RefusalCase{"an edge list with trailing garbage, as a plain graph", 0,
                    edgeList() + "#garbage\nxx yy zz\n%%%%\nend\n", 6, true, "Graph file F: 24 lines not read in reader mode 0 (the first: line 3); it looks like an edge list graph file (reader mode 6)\nGraph file F is not used: read it with -h 6\n"},
        RefusalCase{"an edge list with trailing garbage", 6, edgeList() + "#garbage\nxx yy zz\n%%%%\nend\n", -1, false,
                    "Graph file F: 4 lines not read in reader mode 6 (the first: line 92)\n"},
        RefusalCase{"an edge list with half its arcs to no vertex, as a plain graph", 0,
                    halfTheArcsToNoVertex(edgeList()), 6, true, "Graph file F: 50 lines not read in reader mode 0 (the first: line 3); it looks like an edge list graph file (reader mode 6)\nGraph file F is not used: read it with -h 6\n"},
        RefusalCase{"an edge list with half its arcs to no vertex", 6, halfTheArcsToNoVertex(edgeList()), -1, false,
                    "Graph file F: 45 lines not read in reader mode 6 (the first: line 2)\n"},
        // (Mode 12 reads its member lines only out of order; the class
        // diagram reader takes the members and relations of the classes
        // lost as faults of the file. Where those are most of its lines, the
        // class diagram reader refuses the file itself, so that no verdict
        // of mode 12 names it.)
        RefusalCase{"a class diagram without nearly half its lines, mode 12", 12, withoutNearlyHalf(thirteenClasses(), 4), 4,
                    true, "Graph file F: 79 lines not read in reader mode 12 (the first: line 2); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\nGraph file F is not used: read it with -h 4, 5, 8 or 9\n"},
        RefusalCase{"a class diagram without nearly half its lines", 4, withoutNearlyHalf(thirteenClasses(), 4), -1, false,
                    "Graph file F: 38 lines not read in reader mode 4 (the first: line 2)\n"},
        RefusalCase{"another class diagram without nearly half its lines, mode 12", 12,
                    withoutNearlyHalf(thirteenClasses(), 5), -1, false, "Graph file F: 2 lines not read in reader mode 12 (the first: line 3)\n"},
        RefusalCase{"another class diagram without nearly half its lines", 4, withoutNearlyHalf(thirteenClasses(), 5), -1,
                    true, "Graph file F is not used: most of it does not read in reader mode 4: 51 of its 86 lines not read (the first: line 35)\n"}),
    CaseName());


// Five classes, `members` attribute lines of class 0 (read in mode 12 out
// of order, in mode 4 cleanly), an attribute line whose number is its
// position (in mode 4 a member of a class the file does not hold) and a
// relation from class 0 to vertex 5: the first member in mode 12, a class
// the file does not hold in mode 4.
std::string fiveClassesAndMembers(int members) {
    std::string text = "5,1\n";
    for (int c = 0; c < 5; ++c) text += "c," + std::to_string(c) + ",app.C" + std::to_string(c) + "\n";
    for (int m = 0; m < members; ++m) text += "a,0,private@int@x" + std::to_string(m) + "\n";
    text += "a," + std::to_string(5 + members) + ",private@int@y\n";
    return text + "r,0,5,1\n";
}

// A plain graph file of `announced` vertices with the vertex lines of
// vertices 0 to `vertexLines` - 1, then 30 arcs among the announced
// vertices, starting at 0, 1, 2, ... in turn, then `junk` lines of no
// syntax: read
// in mode 0, the arcs that take the place of the missing vertex lines read
// only leniently (their vertices have lines).
std::string plainShortOfVertexLines(int announced, int vertexLines, int junk) {
    std::string text = std::to_string(announced) + ",30\n";
    for (int v = 0; v < vertexLines; ++v) text += std::to_string(v) + "," + std::string(1, static_cast<char>('a' + v)) + "\n";
    for (int a = 0; a < 30; ++a)
        text += std::to_string(a % announced) + "," + std::to_string((a + 1) % announced) + "," +
                std::to_string(1 + a % 2) + "\n";
    for (int j = 0; j < junk; ++j) text += "junk line " + std::to_string(j) + "\n";
    return text;
}

// Each threshold of the rules, on both sides.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, WrongModeTest,
    ::testing::Values(
        // A header may announce twice as many vertex lines as the file has
        // lines with content after it; more makes no table (the file is
        // refused, most of its vertex lines missing).
        RefusalCase{"four vertices announced over two vertex lines", 0, "4,0\n0,a\n1,b\n", -1, false,
                    "Graph file F: 2 of the 4 vertex lines its header announces are missing (reader mode 0)\n"},
        RefusalCase{"five vertices announced over two vertex lines", 0, "5,0\n0,a\n1,b\n", -1, true,
                    "Graph file F is not used: most of it does not read in reader mode 0: 3 of the 5 vertex lines its "
                    "header announces are missing\n"},
        RefusalCase{"four vertices announced over two vertex lines and blanks", 0, "4,0\n0,a\n1,b\n\n\n\n\n", -1, false,
                    "Graph file F: 2 of the 4 vertex lines its header announces are missing (reader mode 0)\n"},
        RefusalCase{"three vertices announced over blank lines", 0, "3,0\n\n\n\n", -1, true,
                    "Graph file F is not used: most of it does not read in reader mode 0: 3 of the 3 vertex lines its "
                    "header announces are missing\n"},
        // A blank line among the vertex lines is no line: the arc after them
        // takes the place of the third.
        RefusalCase{"a header alone over blank lines", 0, "3,0\n\n \n\t\n", -1, true, "Graph file F is not used: most of it does not read in reader mode 0: 3 of the 3 vertex lines its header announces are missing\n"},
        RefusalCase{"a blank line among the vertex lines", 0, "3,1\n0,a\n\n2,c\n0,2,1\n", -1, false, "Graph file F: 1 of the 1 arcs its header announces is missing (reader mode 0)\n"},
        // Rule 4 takes two lines that another syntax reads cleanly, where
        // the chosen mode reads them not at all or only leniently.
        RefusalCase{"one sign of another syntax", 12, fiveClassesAndMembers(1), -1, false, ""},
        RefusalCase{"two signs of another syntax", 12, fiveClassesAndMembers(2), 4, true, "Graph file F: 2 lines not read in reader mode 12 (the first: line 7); it looks like a class diagram file (reader modes 4, 5, 8 and 9)\nGraph file F is not used: read it with -h 4, 5, 8 or 9\n"},
        // The warning names another syntax where it reads cleanly at least
        // two of the lines the chosen mode does not read well ...
        RefusalCase{"one line another syntax reads", 6, plainShortOfVertexLines(3, 1, 0), -1, false, "Graph file F: 1 line not read in reader mode 6 (the first: line 2)\n"},
        RefusalCase{"two lines another syntax reads", 6, plainShortOfVertexLines(3, 2, 0), 0, false, "Graph file F: 2 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph file (reader mode 0)\n"},
        // ... most of them ...
        RefusalCase{"half of them", 6, plainShortOfVertexLines(3, 2, 2), -1, false, "Graph file F: 4 lines not read in reader mode 6 (the first: line 2)\n"},
        RefusalCase{"most of them", 6, plainShortOfVertexLines(3, 2, 1), 0, false, "Graph file F: 3 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph file (reader mode 0)\n"},
        // ... and more of them than it loses of those the chosen mode reads.
        RefusalCase{"as many lost as read", 6, plainShortOfVertexLines(4, 2, 0), -1, false, "Graph file F: 2 lines not read in reader mode 6 (the first: line 2)\n"},
        RefusalCase{"one fewer lost", 6, plainShortOfVertexLines(3, 2, 0), 0, false, "Graph file F: 2 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph file (reader mode 0)\n"},
        // A file whose lines end with a carriage return alone, with and
        // without one at its end, reads as the file with line feeds.
        RefusalCase{"one carriage return", 12, "1,0\rc,0,A", -1, false, ""},
        RefusalCase{"two carriage returns", 12, "1,0\rc,0,A\r", -1, false, ""}),
    CaseName());

}  // namespace
}  // namespace graphmat::test
