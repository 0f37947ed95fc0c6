// The verdict on a reading in a text mode, the pieces of the judgement put
// together (graph/ReaderModeJudgement.cpp): a file with faulty lines of its
// own syntax is never refused, a file of another syntax is (or reads whole
// in that mode, and is listed here), through a pipe as by name; line-end
// blanks and lines lost or written twice flip no verdict; the advice of a
// refusal follows how the program chooses its mode.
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

// Every reader mode that reads a file (7 reads a text given in its place).
const std::vector<int> kFileModes = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};

// A line cut to its first fields, a reference to a vertex or class the file
// does not hold, a line replaced by stray text, stray text put between two
// lines (which, unlike a replaced vertex line, numbers no vertex anew), a
// line written twice.
enum class Fault { MissingFields, MissingVertex, StrayText, StrayLine, Twice };

// `sample` with `count` lines after its header given the fault, spread
// over the lines that can take it.
std::string withFaults(const Sample& sample, Fault fault, int count) {
    std::vector<std::string> rows = lines(sample.content);
    std::vector<std::size_t> eligible;
    // Line 1 is left whole: the header, or the first arc of a named edge
    // list, decides the syntax (a damaged one is refused: see the rules).
    const std::size_t first = 1;
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (rows[i].empty()) continue;
        const std::vector<std::string> fields = lineFields(rows[i]);
        if (fault == Fault::MissingVertex && sample.reference(fields) < 0) continue;
        if (fault == Fault::MissingFields && fields.size() < 2) continue;
        eligible.push_back(i);
    }
    count = std::min<int>(count, static_cast<int>(eligible.size()));
    for (int k = 0; k < count; ++k) {
        std::string& row = rows[eligible[k * eligible.size() / count]];
        std::vector<std::string> fields = lineFields(row);
        switch (fault) {
            case Fault::MissingFields: fields.resize(fields.size() > 2 ? 2 : 1); break;
            case Fault::MissingVertex: fields[sample.reference(fields)] = "999"; break;
            case Fault::StrayText: fields = {"stray text from an editor"}; break;
            case Fault::StrayLine: fields.insert(fields.begin(), "stray text from an editor\n" + fields[0]); break;
            case Fault::Twice: fields[0] = joined(fields) + "\n" + fields[0]; break;
        }
        row = joined(fields);
    }
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) text += rows[i] + (i + 1 < rows.size() ? "\n" : "");
    return text;
}

// A binary file whose arcs name `count` vertices the file does not hold.
std::string withMissingTargets(const std::string& words, bool labelled, int count) {
    std::string bytes = words;
    // Arc targets sit after the count (and attributes) and each arc count.
    std::size_t at = 2 + (labelled ? 24 : 0);
    for (int v = 0; v < 12 && count > 0; ++v, --count) {
        bytes[at + 2] = static_cast<char>(0xE7);  // 999 = 0x03E7
        bytes[at + 3] = 0x03;
        at += 2 + 2 * (labelled ? 4 : 2);
    }
    return bytes;
}

// A file of its own syntax with faulty lines (1, 2, a tenth, three tenths
// of its lines; missing fields, a vertex or class it does not hold, stray
// text, a line written twice) is never refused in a mode of its syntax, and
// names no other mode.
TEST(ReaderModeJudgement, FaultyFilesOfTheirOwnSyntaxAreNeverRefused) {
    ScratchDir dir;
    for (const Sample& sample : samples()) {
        const int total = static_cast<int>(lines(sample.content).size());
        const bool binary = sample.ownModes[0] == 1 || sample.ownModes[0] == 2;
        for (Fault fault :
             {Fault::MissingFields, Fault::MissingVertex, Fault::StrayText, Fault::StrayLine, Fault::Twice}) {
            if (binary && fault != Fault::MissingVertex) continue;  // a binary file has no lines
            for (int count : {1, 2, std::max(1, total / 10), std::max(1, 3 * total / 10)}) {
                const std::string content = binary ? withMissingTargets(sample.content, sample.ownModes[0] == 2, count)
                                                   : withFaults(sample, fault, count);
                writeFile("F", content);
                for (int mode : sample.ownModes) {
                    const std::string where = sample.name + ", fault " + std::to_string(static_cast<int>(fault)) +
                                              " on " + std::to_string(count) + " lines, mode " + std::to_string(mode);
                    const Outcome o = judge(mode, "F");
                    if (sample.name == "weighted plain graph" && fault == Fault::Twice) {
                        // Its vertex lines are arcs too: with one repeated, the
                        // edge list reader reads every line the plain graph
                        // reader reads, and one more (rule 3; see the rule's
                        // cases below).
                        EXPECT_FALSE(o.usable) << where << "\n" << o.err;
                        EXPECT_EQ(o.betterMode, 6) << where << "\n" << o.err;
                        continue;
                    }
                    EXPECT_TRUE(o.usable) << where << "\n" << o.err;
                    EXPECT_EQ(o.betterMode, -1) << where << "\n" << o.err;
                }
            }
        }
    }
}

// Files of one syntax that read whole in a mode of another, and run there:
// the vertex lines of a plain graph file whose labels are digits and whose
// weights are whole numbers are arcs too, and an edge list graph file has
// no other lines.
const std::set<std::pair<std::string, int>> kReadWholeElsewhere = {{"weighted plain graph", 6}};

// Read in every mode of another syntax, each clean file is refused (or
// listed above), names its own syntax where the reading leaves lines, and
// through a pipe is judged exactly as by name.
TEST(ReaderModeJudgement, FilesInModesOfAnotherSyntaxAreRefusedByNameAndThroughAPipe) {
    ScratchDir dir;
    for (const Sample& sample : samples()) {
        writeFile("F", sample.content);
        for (int mode : kFileModes) {
            if (std::count(sample.ownModes.begin(), sample.ownModes.end(), mode)) continue;
            const std::string where = sample.name + " in mode " + std::to_string(mode);
            const Outcome byName = judge(mode, "F");
            EXPECT_EQ(byName.usable, kReadWholeElsewhere.count({sample.name, mode}) == 1) << where << "\n"
                                                                                          << byName.err;
            if (byName.betterMode >= 0) {
                EXPECT_EQ(syntaxOf(byName.betterMode), syntaxOf(sample.ownModes[0])) << where << "\n" << byName.err;
            }

            ASSERT_EQ(mkfifo("P", 0600), 0);
            std::thread writer([&] { writeFile("P", sample.content); });
            const Outcome piped = judge(mode, "P");
            writer.join();
            std::filesystem::remove("P");
            EXPECT_EQ(piped.usable, byName.usable) << where;
            EXPECT_EQ(piped.betterMode, byName.betterMode) << where;
            std::string err = piped.err;
            for (std::size_t at = err.find("Graph file P"); at != std::string::npos; at = err.find("Graph file P"))
                err.replace(at, 12, "Graph file F");
            EXPECT_EQ(err, byName.err) << where;
        }
    }
}

// The same files with one or two faulty lines of each kind, read in every
// mode of another syntax: a line that no mode reads is evidence of nothing,
// so they are refused all the same (those listed above may run). (A vertex line
// replaced by stray text numbers every later vertex anew, in its own syntax
// too: such a file is no file of one fault.)
TEST(ReaderModeJudgement, FaultyFilesInModesOfAnotherSyntaxAreRefusedToo) {
    ScratchDir dir;
    for (const Sample& sample : samples()) {
        if (sample.ownModes[0] == 1 || sample.ownModes[0] == 2) continue;  // no lines
        for (Fault fault : {Fault::MissingFields, Fault::MissingVertex, Fault::StrayLine}) {
            for (int count : {1, 2}) {
                writeFile("F", withFaults(sample, fault, count));
                for (int mode : kFileModes) {
                    if (std::count(sample.ownModes.begin(), sample.ownModes.end(), mode)) continue;
                    const std::string where = sample.name + ", fault " + std::to_string(static_cast<int>(fault)) +
                                              " on " + std::to_string(count) + " lines, mode " + std::to_string(mode);
                    const Outcome o = judge(mode, "F");
                    // A file listed above that reads whole elsewhere may lose that
                    // reading to its faults: then it is refused like the others.
                    if (!kReadWholeElsewhere.count({sample.name, mode})) {
                        EXPECT_FALSE(o.usable) << where << "\n" << o.err;
                    }
                    if (o.betterMode >= 0) {
                        EXPECT_EQ(syntaxOf(o.betterMode), syntaxOf(sample.ownModes[0])) << where << "\n" << o.err;
                    }
                }
            }
        }
    }
}

// Every shipped example and real model in its documented modes: nothing is
// said, nothing is judged.
TEST(ReaderModeJudgement, NoShippedFileIsJudgedInItsOwnMode) {
    std::vector<std::pair<std::string, std::vector<int>>> files;
    for (const char* name : {"shop-v1.txt", "shop-v2.txt"}) files.push_back({exampleFile(name), {12}});
    for (const char* name : {"junit-3.8.2.txt", "junit-4.13.2.txt", "junit-framework-3.8.2.txt",
                             "junit-framework-4.13.2.txt", "junit-extensions-3.8.2.txt", "junit-extensions-4.13.2.txt",
                             "commons-lang-2.6.txt", "commons-lang3-3.12.txt"})
        files.push_back({dataFile(name), {12}});
    for (const char* name :
         {"library-v1.txt", "library-v2.txt", "series/shop-1.txt", "series/shop-2.txt", "series/shop-3.txt",
          "series/shop-4.txt", "datasets/cdiagrams/eclipse/shop-cd-1.txt", "datasets/cdiagrams/eclipse/shop-cd-2.txt",
          "datasets/cdiagrams/mylyn/shop-cd-1.txt", "datasets/cdiagrams/mylyn/shop-cd-2.txt",
          "evaluation/datasets/shop/v1.txt", "evaluation/datasets/shop/v2.txt"})
        files.push_back({exampleFile(name), {4, 5, 8, 9}});
    for (const char* name : {"order-sequence-v1.txt", "order-sequence-v2.txt"}) files.push_back({exampleFile(name), {10}});
    for (const char* name : {"door-states-v1.txt", "door-states-v2.txt"}) files.push_back({exampleFile(name), {11}});
    for (const auto& [path, modes] : files)
        for (int mode : modes) {
            CaptureStderr err;
            ReadGraph r = readGraph(mode, path);
            EXPECT_EQ(r.graph->reading.account.uncredited(), 0) << path << " in mode " << mode;
            EXPECT_EQ(err.text(), "") << path << " in mode " << mode;
        }
}

TEST_P(WrongModeTest, RefusesOnlyFilesThatAnotherModeReadsAsTheirKind) {
    const RefusalCase& c = GetParam();
    ScratchDir dir;
    writeFile("F", c.content);
    const Outcome o = judge(c.mode, "F");
    EXPECT_EQ(o.betterMode, c.betterMode) << o.err;
    EXPECT_EQ(o.usable, !c.refused) << o.err;
    EXPECT_EQ(o.err, c.err);
}

// An edge list graph file as such files are written: arcs grouped by the
// vertex they start at (vertices 0 and 3 have two).
const std::string kEdgeList = "10,12\n0,1,1\n0,5,2\n1,2,1\n2,3,1\n3,4,1\n3,7,2\n4,5,1\n5,6,1\n6,7,1\n7,8,1\n8,9,1\n"
                              "9,0,1\n";

// Ten arcs over four vertices, with vertex lines before them.
const std::string kPlainTen = "4,10\n0,a\n1,b\n2,c\n3,d\n0,1,1\n1,2,1\n2,3,1\n3,0,1\n0,2,2\n1,3,2\n2,0,2\n3,1,2\n"
                              "0,3,3\n1,0,3\n";

// A class diagram of 20 classes, one member and 40 relations, ten of which
// name class 20, which it does not hold (the model graph reader, which
// makes the member a vertex, would find a vertex 20).
std::string relationsToAMissingClass() {
    std::string text = "20,40\n";
    for (int c = 0; c < 20; ++c) text += "c," + std::to_string(c) + ",app.C" + std::to_string(c) + "\n";
    text += "a,0,private@int@count\n";
    for (int k = 0; k < 40; ++k) {
        const int from = (k * 7) % 20;
        int to = (k * 3 + 1) % 20;
        if (to == from) to = (to + 1) % 20;
        if (k % 4 == 0) to = 20;
        text += "r," + std::to_string(from) + "," + std::to_string(to) + "," + std::to_string(1 + k % 3) + "\n";
    }
    return text;
}

// A sequence diagram of entities and messages, three of whose twenty
// messages have no label in their spec.
std::string messagesWithoutLabels() {
    std::string text = "5,20\n";
    for (int e = 0; e < 5; ++e) text += "c," + std::to_string(e) + ",shop.E" + std::to_string(e) + "\n";
    for (int m = 0; m < 20; ++m)
        text += "m," + std::to_string(m % 5) + "," + std::to_string((m + 1) % 5) + ",msg" + std::to_string(m) + ",x" +
                (m % 7 == 3 ? "" : "@" + std::to_string(1 + m % 9)) + "\n";
    return text;
}

// The library example with its lines 9 and 15 cut to their first two fields.
std::string libraryCut() {
    std::vector<std::string> rows = lines(readFile(exampleFile("library-v1.txt")));
    rows[8] = "a,1";
    rows[14] = "m,4";
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text.substr(0, text.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WrongModeTest,
    ::testing::Values(
        RefusalCase{"plain graph as an edge list", 6, kPlainTen, 0, true,
                    "Graph file F: 4 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph "
                    "file (reader mode 0)\nGraph file F is not used: read it with -h 0\n"},
        // A faulty line is a fault of the file, not a sign of another syntax.
        RefusalCase{"one unread line", 6, "4,2\n0,1,1\n1,2\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 6 (the first: line 3)\n"},
        RefusalCase{"edge list with arcs to no vertex", 6, kEdgeListTo99, -1, false,
                    "Graph file F: 2 lines not read in reader mode 6 (the first: line 5)\n"},
        // Its first arcs taken for vertex lines: two of them repeat a vertex
        // (read only leniently), which the edge list reader reads cleanly.
        RefusalCase{"edge list as a plain graph", 0, kEdgeList, 6, true,
                    "Graph file F: 2 lines not read in reader mode 0 (the first: line 3); it looks like an edge list "
                    "graph file (reader mode 6)\nGraph file F is not used: read it with -h 6\n"},
        // A plain graph file whose vertex lines carry weights reads cleanly.
        RefusalCase{"plain graph with weighted numeric vertices", 0, "3,2\n0,5,0.5\n1,6,1\n2,7,2\n0,1,1\n1,2,1\n",
                    -1, false, ""},
        RefusalCase{"two lines of twenty-one", 0, kPlainTen + "0,7,1\n1,9,1\n2,0,1\n3,2,1\n1,1,1\n2,2,1\n3,3,1\n",
                    -1, false, "Graph file F: 2 lines not read in reader mode 0 (the first: line 16)\n"},
        RefusalCase{"class diagram in mode 12", 12, readFile(exampleFile("library-v1.txt")), 4, true,
                    "Graph file F: 9 lines not read in reader mode 12 (the first: line 7); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\nGraph file F is not used: read it with -h 4, 5, 8 "
                    "or 9\n"},
        RefusalCase{"class diagram with two cut lines", 4, libraryCut(), -1, false,
                    "Graph file F: 2 lines not read in reader mode 4 (the first: line 9)\n"},
        RefusalCase{"class diagram with two cut lines, mode 9", 9, libraryCut(), -1, false,
                    "Graph file F: 2 lines not read in reader mode 9 (the first: line 9)\n"},
        // The two cut lines read in neither mode: the member lines that mode
        // 12 reads only out of order still tell the class diagram.
        RefusalCase{"class diagram with two cut lines, mode 12", 12, libraryCut(), 4, true,
                    "Graph file F: 9 lines not read in reader mode 12 (the first: line 7); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\nGraph file F is not used: read it with -h 4, 5, 8 "
                    "or 9\n"},
        RefusalCase{"model graph as a named edge list", 3, readFile(exampleFile("shop-v1.txt")), 12, true,
                    "Graph file F: 198 lines not read in reader mode 3 (the first: line 1); it looks like a model "
                    "graph file (reader mode 12)\nGraph file F is not used: read it with -h 12\n"},
        RefusalCase{"state machine as a named edge list", 3, readFile(exampleFile("door-states-v1.txt")), 11, true,
                    "Graph file F: 8 lines not read in reader mode 3 (the first: line 1); it looks like a state "
                    "machine file (reader mode 11)\nGraph file F is not used: read it with -h 11\n"},
        // Its header reads as no named arc, and a named edge list has none.
        RefusalCase{"edge list as a named edge list", 3, kEdgeList, 6, true,
                    "Graph file F: 1 line not read in reader mode 3 (the first: line 1); it looks like an edge list "
                    "graph file (reader mode 6)\nGraph file F is not used: read it with -h 6\n"},
        // A member line names class 7, which the file does not hold; mode 12
        // takes it (the seventh vertex) cleanly by chance: no evidence
        // against the class diagram all the same.
        RefusalCase{"class diagram with a member of a missing class, mode 12", 12,
                    [] {
                        std::vector<std::string> rows = lines(readFile(exampleFile("library-v1.txt")));
                        rows[8] = "a,7,private@String@name";
                        std::string text;
                        for (const std::string& row : rows) text += row + "\n";
                        return text.substr(0, text.size() - 1);
                    }(),
                    4, true,
                    "Graph file F: 8 lines not read in reader mode 12 (the first: line 7); it looks like a class "
                    "diagram file (reader modes 4, 5, 8 and 9)\nGraph file F is not used: read it with -h 4, 5, 8 "
                    "or 9\n"},
        // An arc to a vertex the file does not hold is a fault of the file:
        // no reading of its first lines as vertex lines is named; but four of
        // its seven lines do not read.
        RefusalCase{"edge list fixture with faults", 6, readFile(fixture("graph/edgelist.csv")), -1, true,
                    "Graph file F is not used: most of it does not read in reader mode 6: 4 of its 7 lines not read "
                    "(the first: line 5)\n"},
        RefusalCase{"named edge list", 12, "alice,bob,1\nbob,carol,2\ncarol,alice,1\ndave,alice,3\n", 3, true,
                    "Graph file F: no line reads in reader mode 12; it looks like a named edge list file (reader mode "
                    "3)\nGraph file F is not used: read it with -h 3\n"},
        // Faults of the file in their own mode that another syntax happens
        // to read are no sign of it.
        RefusalCase{"relations to a missing class", 4, relationsToAMissingClass(), -1, false,
                    "Graph file F: 10 lines not read in reader mode 4 (the first: line 23)\n"},
        RefusalCase{"messages without labels", 10, messagesWithoutLabels(), -1, false,
                    "Graph file F: 3 lines not read in reader mode 10 (the first: line 10)\n"},
        // Its vertex lines read as arcs labelled 2: an edge list of 30 arcs,
        // which it cannot be told from.
        RefusalCase{"weighted plain graph as an edge list", 6, weightedPlain(0, "2"), -1, false, ""},
        // Its vertex lines read as arcs labelled "0.5", which is no label of
        // digits: only leniently.
        RefusalCase{"plain graph weighted 0.5 as an edge list", 6, weightedPlain(0, "0.5"), 0, true,
                    "Graph file F: 10 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph "
                    "file (reader mode 0)\nGraph file F is not used: read it with -h 0\n"},
        // Lines that end with a carriage return alone (an old Mac file's)
        // are lines: the file reads as the one with line feeds.
        RefusalCase{"carriage returns alone", 0, "3,2\r0,a\r1,b\r2,c\r0,1,1\r1,2,1\r", -1, false, ""},
        RefusalCase{"carriage returns alone in a wrong mode", 6, "3,2\r0,a\r1,b\r2,c\r0,1,1\r1,2,1\r", 0, true,
                    "Graph file F: 3 lines not read in reader mode 6 (the first: line 2); it looks like a plain graph "
                    "file (reader mode 0)\nGraph file F is not used: read it with -h 0\n"},
        // Carriage returns alone in a file of byte 0 that no binary mode
        // reads: text of carriage returns all the same, read as lines (the
        // byte 0 is the label of its last arc).
        RefusalCase{"carriage returns alone with a byte 0", 0, std::string("3,2\r0,a\r1,b\r2,c\r0,1,1\r1,2,\0\r", 28),
                    -1, false, ""}),
    CaseName());

// A sequence diagram of one lifeline read as a class diagram: its message
// reads as a member of the entity, its lifeline line not at all, and the
// sequence diagram reader reads every line.
TEST(ReaderModeJudgement, ASequenceDiagramIsRefusedInEveryClassDiagramMode) {
    ScratchDir dir;
    writeFile("F", readFile(fixture("graph/sequence.txt")));
    for (int mode : {4, 5, 8, 9}) {
        const Outcome o = judge(mode, "F");
        EXPECT_FALSE(o.usable) << mode;
        EXPECT_EQ(o.betterMode, 10) << mode;
        EXPECT_EQ(o.err, "Graph file F: 1 line not read in reader mode " + std::to_string(mode) +
                             " (the first: line 3); it looks like a sequence diagram file (reader mode 10)\nGraph "
                             "file F is not used: read it with -h 10\n");
    }
}

// A class diagram with three member lines cut short: the lines are named,
// no other mode is (the model graph reader takes such lines only out of
// order).
TEST(ReaderModeJudgement, CutMemberLinesNameNoOtherMode) {
    ScratchDir dir;
    std::vector<std::string> rows = lines(readFile(exampleFile("series/shop-2.txt")));
    int cut = 0;
    for (std::string& row : rows)
        if (cut < 3 && (row.rfind("a,", 0) == 0 || row.rfind("m,", 0) == 0)) {
            row = lineFields(row)[0] + "," + lineFields(row)[1];
            ++cut;
        }
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    writeFile("F", text);
    const Outcome o = judge(4, "F");
    EXPECT_TRUE(o.usable);
    EXPECT_EQ(o.err, "Graph file F: 3 lines not read in reader mode 4 (the first: line 8)\n");
}

// The advice of a refusal in the words of the program: the switch, the
// argument, or what a program of one fixed mode reads and how to convert.
TEST(ReaderModeJudgement, TheAdviceFollowsHowTheProgramChoosesItsMode) {
    ScratchDir dir;
    writeFile("F", readFile(exampleFile("shop-v1.txt")));
    CaptureStderr quiet;
    ReadGraph r = readGraph(4, "F");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"switch", "Graph file F is not used: read it with -h 12\n"},
        {"argument", "Graph file F is not used: read it in reader mode 12\n"},
        {"fixed", "Graph file F is not used: tunnel reads class diagram files (reader mode 4); convert a model graph "
                  "file with awk -f tools/model-to-class-diagram.awk F > CLASS_DIAGRAM.txt\n"},
    };
    for (const auto& [choice, advice] : cases) {
        CaptureStderr err;
        const ModeChoice how = choice == "switch"     ? ModeChoice::Switch
                               : choice == "argument" ? ModeChoice::Argument
                                                      : ModeChoice::Fixed;
        EXPECT_FALSE(graphUsable(*r.graph, 4, "F", how, "tunnel"));
        EXPECT_EQ(err.text(), advice);
    }
}

// Blanks, tabs and carriage returns that end a line, in any number and
// order, and lines of nothing but blanks and tabs, are no part of a graph
// file: with a blank line at any position, or " ", "\t", " \t ", "\r\r",
// "\r ", "\t\r\r" or " \r\t\r" after every line (before its own carriage
// return and line feed), every sample gives in every text mode the clean
// file's verdict, trace and graph (the line numbers its words name are the
// file's own: with no line added, its very words).
TEST(ReaderModeJudgement, BlanksAtLineEndsAndBlankLinesAreNoPartOfTheFile) {
    ScratchDir dir;
    for (const LineSample& sample : lineSamples()) {
        const std::vector<std::string> rows = lines(sample.content);
        for (int mode : kTextModes) {
            writeFile("F", sample.content);
            const FullReading clean = readFully(mode, "F");
            expectAdviceLands(clean, sample.name + " in mode " + std::to_string(mode));
            auto expectSame = [&](const std::string& where, bool sameWords) {
                const FullReading o = readFully(mode, "F");
                EXPECT_EQ(o.kind, clean.kind) << where << "\n" << o.err << "clean:\n" << clean.err;
                EXPECT_EQ(o.otherMode, clean.otherMode) << where << "\n" << o.err;
                EXPECT_EQ(o.out, clean.out) << where;
                EXPECT_EQ(o.graph, clean.graph) << where;
                if (sameWords) {
                    EXPECT_EQ(o.err, clean.err) << where;
                }
            };
            const std::string in = sample.name + " in mode " + std::to_string(mode);
            for (const std::string tail : {" ", "\t", " \t ", "\r\r", "\r ", "\t\r\r", " \r\t\r"}) {
                writeFile("F", withTrailing(sample.content, tail, false));
                expectSame(in + ", '" + tail + "' after every line", true);
            }
            for (std::size_t at = 0; at <= rows.size(); ++at) {
                std::vector<std::string> spaced = rows;
                spaced.insert(spaced.begin() + static_cast<std::ptrdiff_t>(at), at % 2 ? " \t" : "");
                writeFile("F", joinedLines(spaced));
                expectSame(in + ", a blank line before line " + std::to_string(at + 1), false);
            }
        }
    }
}

// One line lost, or written twice, anywhere after the header of a sample of
// twenty lines or more: every mode that reads the clean file without a word
// runs it and names no other syntax, and every verdict in any mode that
// names a syntax is one that syntax's reader agrees with.
TEST(ReaderModeJudgement, OneLineLostOrWrittenTwiceFlipsNoVerdict) {
    ScratchDir dir;
    for (const LineSample& sample : lineSamples()) {
        const std::vector<std::string> rows = lines(sample.content);
        if (rows.size() < 20) continue;
        std::vector<int> silent;
        for (int mode : kTextModes) {
            writeFile("F", sample.content);
            const FullReading clean = readFully(mode, "F");
            if (clean.kind == ReadingVerdict::Kind::Used && clean.err.empty()) silent.push_back(mode);
        }
        ASSERT_FALSE(silent.empty()) << sample.name;
        // A named edge list has no header: its first line is one of its arcs.
        const std::size_t first = sample.name == "named edge list" ? 0 : 1;
        for (std::size_t at = first; at < rows.size(); ++at)
            for (bool twice : {false, true}) {
                std::vector<std::string> damaged = rows;
                if (twice)
                    damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), rows[at]);
                else
                    damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at));
                writeFile("F", joinedLines(damaged));
                const std::string where =
                    sample.name + ", line " + std::to_string(at + 1) + (twice ? " written twice" : " lost");
                for (int mode : kTextModes) {
                    const FullReading o = readFully(mode, "F");
                    const std::string in = where + ", mode " + std::to_string(mode);
                    if (std::count(silent.begin(), silent.end(), mode)) {
                        EXPECT_TRUE(o.kind == ReadingVerdict::Kind::Used || o.kind == ReadingVerdict::Kind::Warned)
                            << in << "\n" << o.err;
                        EXPECT_EQ(o.otherMode, -1) << in << "\n" << o.err;
                    }
                    expectAdviceLands(o, in);
                }
            }
    }
}

// Damage that renumbers: a vertex line written twice or lost in a file
// whose arcs name their ends by position (sequence diagrams, state
// machines) is a fault of the file where the numbering breaks, counted in
// the warning; the file is refused in the class diagram modes as the clean
// file is.
std::string exampleWithLine(const std::string& example, int number, bool twice) {
    std::vector<std::string> rows = lines(readFile(exampleFile(example)));
    if (twice)
        rows.insert(rows.begin() + (number - 1), rows[number - 1]);
    else
        rows.erase(rows.begin() + (number - 1));
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Renumbering, WrongModeTest,
    ::testing::Values(
        RefusalCase{"a sequence diagram with an entity line twice", 10, exampleWithLine("order-sequence-v2.txt", 2, true),
                    -1, false, "Graph file F: 1 line not read in reader mode 10 (the first: line 3)\n"},
        // (Without an entity line, the messages that named the last lifeline
        // reach a message: faults of the file too.)
        RefusalCase{"a sequence diagram without an entity line", 10, exampleWithLine("order-sequence-v2.txt", 3, false),
                    -1, false, "Graph file F: 3 lines not read in reader mode 10 (the first: line 3)\n"},
        RefusalCase{"a state machine without its first state line", 11, exampleWithLine("door-states-v1.txt", 2, false),
                    -1, false, "Graph file F: 3 lines not read in reader mode 11 (the first: line 2)\n"},
        RefusalCase{"a state machine with its first state line twice", 11, exampleWithLine("door-states-v1.txt", 2, true),
                    -1, false, "Graph file F: 1 line not read in reader mode 11 (the first: line 3)\n"},
        RefusalCase{"numbers from 1", 11, "2,1\ns,1,idle\ns,2,busy\nt,0,1,Go\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 11 (the first: line 2)\n"},
        // A number that the next line does not go on from numbers nothing:
        // its line reads leniently, and the next goes on from the one before.
        // A lifeline of an entity the file does not hold stays a fault of
        // the file, whatever its number turns out to number.
        RefusalCase{"a lifeline of no entity, its number numbering nothing", 10, "3,0\nc,0,E\nl,5,9,life\nc,3,X\n",
                    -1, false, "Graph file F: 2 lines not read in reader mode 10 (the first: line 3)\n"},
        RefusalCase{"the largest number", 11, "3,1\ns,0,idle\ns,2147483647,busy\ns,2,done\nt,0,1,Go\n", -1, false,
                    ""},
        RefusalCase{"a sequence diagram with an entity line twice, mode 4", 4,
                    exampleWithLine("order-sequence-v2.txt", 2, true), 10, true, "Graph file F: 6 lines not read in reader mode 4 (the first: line 3); it looks like a sequence diagram file (reader mode 10)\nGraph file F is not used: read it with -h 10\n"},
        RefusalCase{"a sequence diagram without an entity line, mode 9", 9,
                    exampleWithLine("order-sequence-v2.txt", 3, false), 10, true, "Graph file F: 8 lines not read in reader mode 9 (the first: line 3); it looks like a sequence diagram file (reader mode 10)\nGraph file F is not used: read it with -h 10\n"},
        RefusalCase{"a state machine without its first state line, mode 5", 5,
                    exampleWithLine("door-states-v1.txt", 2, false), 11, true, "Graph file F: no line reads in reader mode 5; it looks like a state machine file (reader mode 11)\nGraph file F is not used: read it with -h 11\n"},
        RefusalCase{"a state machine with its first state line twice, mode 8", 8,
                    exampleWithLine("door-states-v1.txt", 2, true), 11, true, "Graph file F: no line reads in reader mode 8; it looks like a state machine file (reader mode 11)\nGraph file F is not used: read it with -h 11\n"}),
    CaseName());

// Faults of the file that read (a vertex line where the numbering breaks,
// an arc end of a kind the syntax does not allow) never turn a file away:
// a file of nothing else runs, counting them, and "no line reads" only
// where no line made a vertex or an arc.
INSTANTIATE_TEST_SUITE_P(
    FaultsThatRead, WrongModeTest,
    ::testing::Values(
        RefusalCase{"a model graph of one class numbered 1", 12, "1,0\nc,1,A\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 12 (the first: line 2)\n"},
        RefusalCase{"a class diagram of one class numbered 3", 4, "1,0\nc,3,A\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 4 (the first: line 2)\n"},
        RefusalCase{"a class diagram of two classes numbered 0 and 5", 8, "2,0\nc,0,A\nc,5,B\n", -1, false,
                    "Graph file F: 1 line not read in reader mode 8 (the first: line 3)\n"},
        RefusalCase{"a state machine cut to one state numbered 1 and three transitions", 11,
                    "4,6\ns,1,open\nt,1,0,Close\nt,2,3,Force\nt,3,2,Reset\n", -1, false,
                    "Graph file F: 4 lines not read in reader mode 11 (the first: line 2)\n"},
        RefusalCase{"a sequence diagram of an entity numbered 2 and a message sent by a message", 10,
                    "3,2\nc,2,shop.E\nm,1,0,call,void@1\nm,1,0,call,void@1\n", -1, false,
                    "Graph file F: 3 lines not read in reader mode 10 (the first: line 2)\n"},
        RefusalCase{"a model graph whose lines are numbered by nothing", 12, "2,0\nc,x,A\nc,,B\n", -1, false,
                    "Graph file F: 2 lines not read in reader mode 12 (the first: line 2)\n"},
        // A line that reads nothing beside them: the file still runs.
        RefusalCase{"a class line numbered 1 and a member of no class", 4, "1,0\nc,1,A\na,7,private@int@x\n", -1,
                    false, "Graph file F: 2 lines not read in reader mode 4 (the first: line 2)\n"},
        // No line makes anything: no line reads.
        RefusalCase{"members of no class only", 4, "1,0\na,7,private@int@x\nm,7,public@void@run@()\n", -1, true,
                    "Graph file F: no line reads in reader mode 4\n"}),
    CaseName());

// The graph of a renumbered file stays as its reader makes it: each line
// whose number is not its position is told on the trace, and the arcs
// reach the vertices at the positions they name.
TEST(ReaderModeJudgement, ARenumberedFileReadsAsItsReaderMakesIt) {
    ScratchDir dir;
    writeFile("F", exampleWithLine("order-sequence-v2.txt", 2, true));
    CaptureStderr quiet;
    ReadGraph r = readGraph(10, "F");
    EXPECT_TRUE(r.graph->reading.verdict.usable());
    EXPECT_EQ(r.graph->vertices, 11);
    EXPECT_TRUE(contains(r.out, "\n Order Problem: 0,shop.Customer[1]")) << r.out;
    EXPECT_TRUE(contains(r.out, "\n Order Problem: 5,payment1[6]")) << r.out;
    ASSERT_NE(r.graph->getEdge(3, 7), nullptr);  // "m,3,4,create": from position 3, now shop.Payment
    EXPECT_EQ(r.graph->V[3]->label, "shop.Payment");
}

}  // namespace
}  // namespace graphmat::test
