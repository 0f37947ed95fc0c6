// Blanks, tabs and carriage returns at the ends of a graph file's lines, and
// lines of nothing but blanks, are no part of the file: a run on such a file writes what the
// same run on the clean file writes, byte for byte. A carriage return that
// more of the line follows ends a line, as a line feed does: no line is
// taken into the one before it, in any text mode. One class line lost or
// written twice is one fault in every mode that numbers vertex lines, and
// never sends the file to another syntax; a verdict that names a syntax is
// one that syntax's reader agrees with; an arc end that its syntax does not
// allow is counted in the warning. Faults of the file that read (a number
// that breaks the numbering, or that does not read) never turn a file away.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::contains;
using test::exampleFile;
using test::RunOptions;
using test::RunResult;
using test::ScratchDir;

const RunOptions kGuarded{"", 120};

// `text` changed line by line: blanks or carriage returns after every line
// (before its line feed), a blank line after every line, or one blank line
// after line 3.
enum class Change {
    Blank,
    Tab,
    BlankTabBlank,
    TwoCarriageReturns,
    CarriageReturnBlank,
    TabTwoCarriageReturns,
    BlankLineAfterEvery,
    BlankLineAfterThird,
    LoneCarriageReturns
};

std::string changed(const std::string& text, Change change) {
    switch (change) {
        case Change::Blank: return test::withTrailing(text, " ", false);
        case Change::Tab: return test::withTrailing(text, "\t", false);
        case Change::BlankTabBlank: return test::withTrailing(text, " \t ", false);
        case Change::TwoCarriageReturns: return test::withTrailing(text, "\r\r", false);
        case Change::CarriageReturnBlank: return test::withTrailing(text, "\r ", false);
        case Change::TabTwoCarriageReturns: return test::withTrailing(text, "\t\r\r", false);
        case Change::LoneCarriageReturns: return test::withLoneCarriageReturns(text);
        default: break;
    }
    std::string out;
    int number = 0;
    for (const std::string& row : test::lines(text)) {
        if (row.empty()) continue;
        out += row + "\n";
        ++number;
        if (change == Change::BlankLineAfterEvery || number == 3) out += change == Change::BlankLineAfterEvery ? "\n" : " \t\n";
    }
    return out;
}

std::string changeName(Change change) {
    const char* names[] = {"a blank after every line",       "a tab after every line",
                           "\" \\t \" after every line",      "\"\\r\\r\" after every line",
                           "\"\\r \" after every line",         "\"\\t\\r\\r\" after every line",
                           "a blank line after every line", "a blank line after line 3",
                           "a lone carriage return in place of every other line feed"};
    return names[static_cast<int>(change)];
}

// A run of graphmat in a folder of its own on two graph files written
// there as "a.txt" and "b.txt": its status, output (times aside) and
// every file it leaves.
struct GraphmatRun {
    int status;
    std::string out;
    std::string err;
    std::map<std::string, std::string> files;
};

GraphmatRun runIn(const std::string& folder, const std::string& mode, const std::string& a, const std::string& b) {
    std::filesystem::create_directories(folder + "/results");
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    test::writeFile("a.txt", a);
    test::writeFile("b.txt", b);
    const RunResult r = test::runProgram(
        GRAPHMAT_BIN, {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-h", mode, "-o", "a.txt", "-n", "b.txt"}, kGuarded);
    GraphmatRun run{r.status, test::withoutTimes(r.out), r.err, test::treeHere({"a.txt", "b.txt"})};
    std::filesystem::current_path(back);
    return run;
}

// The plain graph file of graphgen's noise command.
std::string generatedPlainGraph() {
    std::filesystem::create_directories("benchmark");
    const RunResult r = test::runProgram(GRAPHGEN_BIN, {"noise", "1", "50", "5", "9913"}, kGuarded);
    EXPECT_EQ(r.status, 0) << r.err;
    return test::readFile("benchmark/original_1.txt");
}

// The plain graph file `plain` as an edge list: its header and its arc
// lines, without its vertex lines.
std::string edgeListOf(const std::string& plain) {
    std::string edges;
    const std::vector<std::string> rows = test::lines(plain);
    const int vertices = std::stoi(rows[0]);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || (i > static_cast<std::size_t>(vertices) && !rows[i].empty())) edges += rows[i] + "\n";
    return edges;
}

// Every text mode, on a pair of its syntax, with graph 2 or both changed:
// the status, output and files of the run on the clean pair.
TEST(LineEnds, BlanksAndBlankLinesChangeNoRun) {
    ScratchDir dir;
    const std::string plain = generatedPlainGraph();
    const std::string edges = edgeListOf(plain);
    struct Pair {
        std::string mode, a, b;
    };
    const std::vector<Pair> pairs = {
        {"12", test::readFile(exampleFile("shop-v1.txt")), test::readFile(exampleFile("shop-v2.txt"))},
        {"4", test::readFile(exampleFile("library-v1.txt")), test::readFile(exampleFile("library-v2.txt"))},
        {"9", test::readFile(exampleFile("library-v1.txt")), test::readFile(exampleFile("library-v2.txt"))},
        {"10", test::readFile(exampleFile("order-sequence-v1.txt")), test::readFile(exampleFile("order-sequence-v2.txt"))},
        {"11", test::readFile(exampleFile("door-states-v1.txt")), test::readFile(exampleFile("door-states-v2.txt"))},
        {"0", plain, plain},
        {"6", edges, edges},
        {"3", test::readFile(test::fixture("graph/named.csv")), test::readFile(test::fixture("graph/named.csv"))},
        // A plain graph file read as an edge list is refused as the clean one is.
        {"6", plain, plain},
    };
    int index = 0;
    for (const Pair& pair : pairs) {
        const std::string name = "mode " + pair.mode + " pair " + std::to_string(index);
        const GraphmatRun clean = runIn("clean" + std::to_string(index), pair.mode, pair.a, pair.b);
        EXPECT_FALSE(clean.files.empty()) << name;
        for (Change change : {Change::Blank, Change::Tab, Change::BlankTabBlank, Change::TwoCarriageReturns,
                              Change::CarriageReturnBlank, Change::TabTwoCarriageReturns,
                              Change::BlankLineAfterEvery, Change::BlankLineAfterThird,
                              Change::LoneCarriageReturns})
            for (bool both : {false, true}) {
                const std::string where = name + ", " + changeName(change) + (both ? " of both graphs" : " of graph 2");
                const std::string folder = "changed" + std::to_string(index);
                std::filesystem::remove_all(folder);
                const GraphmatRun run = runIn(folder, pair.mode, both ? changed(pair.a, change) : pair.a, changed(pair.b, change));
                EXPECT_EQ(run.status, clean.status) << where << "\n" << run.err;
                EXPECT_EQ(run.out, clean.out) << where;
                EXPECT_EQ(run.files, clean.files) << where;
                // Blanks that end lines leave even the line numbers alone.
                const bool blankLines = change == Change::BlankLineAfterEvery || change == Change::BlankLineAfterThird;
                if (!blankLines) {
                    EXPECT_EQ(run.err, clean.err) << where;
                }
            }
        ++index;
    }
    EXPECT_TRUE(test::contains(runIn("shop", "12", test::readFile(exampleFile("shop-v1.txt")),
                                     changed(test::readFile(exampleFile("shop-v2.txt")), Change::Blank))
                                   .out,
                               "Matching Cost : 1363.45"));
}

// A real model graph file converted to CRLF line ends twice ("\r\r\n"):
// the run gives the clean file's status, output and files, every arc read.
TEST(LineEnds, AFileConvertedToCarriageReturnsTwiceRunsAsTheCleanOne) {
    ScratchDir dir;
    const std::string junit = test::readFile(test::dataFile("junit-framework-3.8.2.txt"));
    const GraphmatRun clean = runIn("clean", "12", junit, junit);
    const GraphmatRun twice = runIn("twice", "12", junit, changed(junit, Change::TwoCarriageReturns));
    EXPECT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(twice.err, clean.err);
    EXPECT_EQ(twice.out, clean.out);
    EXPECT_EQ(twice.files, clean.files);
    EXPECT_TRUE(contains(twice.out, "Matching Cost : 0")) << twice.out;
}

RunResult graphstats(const std::string& mode, const std::string& path) {
    std::filesystem::create_directories("graphs");
    std::filesystem::create_directories("logs");
    return test::runProgram(GRAPHSTATS_BIN, {"-h", mode, path}, kGuarded);
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Every file of every text syntax (with faults, and the example of issue
// reports), its line feeds turned in part into lone carriage returns: read
// in each text mode it gives the status, output and messages (line numbers
// too) of the clean file, so that a file of one syntax is read, refused or
// advised in a wrong mode as the clean one is, and advice lands in one
// step. Before, each line after a lone carriage return was taken into the
// label of the line before it.
TEST(LineEnds, ALoneCarriageReturnEndsALineInEveryTextMode) {
    ScratchDir dir;
    const std::string plain = generatedPlainGraph();
    const std::string edges = edgeListOf(plain);
    const std::string arcs = "a,b,1\nb,c,2\nc,a,1\nd,a,3\nd,b,1\ne,c,2\n";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"shop-v1.txt", test::readFile(exampleFile("shop-v1.txt"))},
        {"library-v1.txt", test::readFile(exampleFile("library-v1.txt"))},
        {"order-sequence-v1.txt", test::readFile(exampleFile("order-sequence-v1.txt"))},
        {"door-states-v1.txt", test::readFile(exampleFile("door-states-v1.txt"))},
        {"plain graph", plain},
        {"edge list", edges},
        {"named edge list", arcs},
        {"model-faults.txt", test::readFile(test::fixture("graph/model-faults.txt"))},
        {"class-diagram-faults.txt", test::readFile(test::fixture("graph/class-diagram-faults.txt"))},
        {"edgelist.csv", test::readFile(test::fixture("graph/edgelist.csv"))},
    };
    std::filesystem::create_directories("graphs");
    std::filesystem::create_directories("logs");
    auto print = [](const std::string& mode) {
        return test::runProgram(GRAPHSTATS_BIN, {"-h", mode, "-k", "print", "g.txt"}, kGuarded);
    };
    for (const auto& [name, text] : files) {
        const std::string damaged = test::withLoneCarriageReturns(text);
        ASSERT_NE(damaged.find('\r'), std::string::npos) << name;
        for (const std::string mode : {"0", "3", "4", "5", "6", "8", "9", "10", "11", "12"}) {
            const std::string where = name + ", reader mode " + mode;
            test::writeFile("g.txt", text);
            const RunResult clean = print(mode);
            test::writeFile("g.txt", damaged);
            const RunResult run = print(mode);
            EXPECT_EQ(run.status, clean.status) << where << "\n" << run.err;
            EXPECT_EQ(run.err, clean.err) << where;
            EXPECT_EQ(run.out, clean.out) << where;
            // Advice names a mode whose own reading runs naming none.
            const std::size_t advice = run.err.find("read it with -h ");
            if (advice == std::string::npos) continue;
            const std::string named = run.err.substr(advice + 16, run.err.find_first_of(" ,\n", advice + 16) - advice - 16);
            const RunResult advised = print(named);
            EXPECT_EQ(advised.status, 0) << where << ": -h " << named << "\n" << advised.err;
            EXPECT_FALSE(contains(advised.err, "looks like")) << where << ": -h " << named << "\n" << advised.err;
        }
    }
    // The example of the issue: six arcs, two of them after a lone carriage
    // return, one at the end of the file; |E| counts both directions.
    test::writeFile("g.txt", "a,b,1\nb,c,2\rc,a,1\nd,a,3\rd,b,1\ne,c,2\r");
    const RunResult m3 = print("3");
    EXPECT_EQ(m3.status, 0) << m3.err;
    EXPECT_EQ(m3.err, "");
    EXPECT_TRUE(contains(m3.out, "|E|=12")) << m3.out;
}

// Only carriage returns, blanks and tabs end a line: any other byte at its
// end (a non-breaking space, a form feed, a vertical tab) stays in its last
// field, where it makes the class label another one, which no longer
// matches its class in the other version.
TEST(LineEnds, OtherBytesAtALineEndStayInTheLastField) {
    ScratchDir dir;
    const std::string v1 = test::readFile(exampleFile("shop-v1.txt"));
    const std::string line = "c,5,shop.model.Product\n";
    ASSERT_NE(v1.find(line), std::string::npos);
    const GraphmatRun same = runIn("same", "12", v1, v1);
    ASSERT_TRUE(contains(same.out, "Matching Cost : 0\n")) << same.out;
    struct Case {
        std::string tail;
        bool lineEnd;
    };
    const std::vector<Case> cases = {{" ", true},          {"\t", true},  {"\r", true},  {" \r\t", true},
                                     {"\xC2\xA0", false}, {"\f", false}, {"\v", false}, {"\xC2\xA0 \r", false}};
    int index = 0;
    for (const Case& c : cases) {
        const std::string where = ::testing::PrintToString(c.tail);
        std::string changed = v1;
        changed.replace(changed.find(line), line.size(), "c,5,shop.model.Product" + c.tail + "\n");
        const GraphmatRun run = runIn("tail" + std::to_string(index++), "12", v1, changed);
        EXPECT_EQ(run.status, 0) << where << "\n" << run.err;
        EXPECT_EQ(run.err, "") << where;
        if (c.lineEnd) {
            EXPECT_EQ(run.out, same.out) << where;
            EXPECT_EQ(run.files, same.files) << where;
        } else {
            EXPECT_FALSE(contains(run.out, "Matching Cost : 0\n")) << where << "\n" << run.out;
        }
    }
}

// A class diagram of five class lines, numbered 0 to 4, with the class line
// of class 2 (line 4) lost or written twice: in every mode whose vertex
// lines carry their numbers, a warning that counts one fault and names no
// other syntax; the clean file runs without a word.
TEST(LostLines, OneClassLineLostOrWrittenTwiceIsOneFaultInEveryMode) {
    ScratchDir dir;
    const std::vector<std::string> clean = {"5,0", "c,0,A", "c,1,B", "c,2,C", "c,3,D", "c,4,E"};
    std::vector<std::string> lost = clean, twice = clean;
    lost.erase(lost.begin() + 3);
    twice.insert(twice.begin() + 3, clean[3]);
    test::writeFile("clean.txt", joined(clean));
    test::writeFile("lost.txt", joined(lost));
    test::writeFile("twice.txt", joined(twice));
    for (const std::string mode : {"4", "5", "8", "9", "12", "10"}) {
        RunResult r = graphstats(mode, "clean.txt");
        EXPECT_EQ(r.status, 0) << mode;
        EXPECT_EQ(r.err, "") << mode;
        r = graphstats(mode, "lost.txt");
        EXPECT_EQ(r.status, 0) << mode << "\n" << r.err;
        EXPECT_EQ(r.err, "Graph file lost.txt: 1 line not read in reader mode " + mode + " (the first: line 4)\n");
        r = graphstats(mode, "twice.txt");
        EXPECT_EQ(r.status, 0) << mode << "\n" << r.err;
        EXPECT_EQ(r.err, "Graph file twice.txt: 1 line not read in reader mode " + mode + " (the first: line 5)\n");
    }
}

// Faults of the file that read never turn it away: a file whose only vertex
// line breaks the numbering, a state machine whose transitions reach
// transitions, and a vertex number that does not read (counted wherever it
// stands, whatever the line after it holds) in every mode whose vertex
// lines carry their numbers. Each runs, counting its faults.
TEST(LostLines, FaultsThatReadNeverTurnAFileAway) {
    ScratchDir dir;
    struct Case {
        std::string content, mode, err;
    };
    std::vector<Case> cases = {
        {"1,0\nc,1,A\n", "12", "1 line not read in reader mode 12 (the first: line 2)"},
        {"1,0\nc,3,A\n", "4", "1 line not read in reader mode 4 (the first: line 2)"},
        {"4,6\ns,1,open\nt,1,0,Close\nt,2,3,Force\nt,3,2,Reset\n", "11",
         "4 lines not read in reader mode 11 (the first: line 2)"},
    };
    for (const std::string bad : {"", " ", "+", "x1", "2147483648", "-2147483649", "99999999999999999999"})
        for (const std::vector<std::string>& numbers :
             {std::vector<std::string>{"0", bad, "2", "3"}, std::vector<std::string>{"0", bad, "7", "3"}})
            for (const std::string mode : {"4", "5", "8", "9", "12", "10", "11"}) {
                std::string text = "4,0\n";
                for (const std::string& number : numbers) text += (mode == "11" ? "s," : "c,") + number + ",app.C\n";
                cases.push_back({text, mode, "1 line not read in reader mode " + mode + " (the first: line 3)"});
            }
    for (const Case& c : cases) {
        test::writeFile("F", c.content);
        const RunResult r = graphstats(c.mode, "F");
        EXPECT_EQ(r.status, 0) << c.content << "mode " << c.mode << "\n" << r.err;
        EXPECT_EQ(r.err, "Graph file F: " + c.err + "\n") << c.content << "mode " << c.mode;
    }
}

// The example model graph file with its class lines renumbered from 0 (as
// an awk one-liner does): read as a model graph file it runs and names no
// other syntax; read as a class diagram it is refused, naming the model
// graph file, whose reader then runs it.
TEST(LostLines, AdviceLandsInOneStep) {
    ScratchDir dir;
    std::string renumbered;
    int classes = 0;
    for (const std::string& row : test::lines(test::readFile(exampleFile("shop-v1.txt")))) {
        if (row.empty()) continue;
        if (row.compare(0, 2, "c,") == 0) {
            const std::size_t comma = row.find(',', 2);
            renumbered += "c," + std::to_string(classes++) + row.substr(comma) + "\n";
        } else {
            renumbered += row + "\n";
        }
    }
    test::writeFile("renumbered.txt", renumbered);
    RunResult r = graphstats("12", "renumbered.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "looks like")) << r.err;
    for (const std::string mode : {"4", "5", "8", "9"}) {
        r = graphstats(mode, "renumbered.txt");
        EXPECT_EQ(r.status, 1) << mode << "\n" << r.err;
        EXPECT_TRUE(contains(r.err, "it looks like a model graph file (reader mode 12)\n")) << mode << "\n" << r.err;
        EXPECT_TRUE(contains(r.err, "read it with -h 12")) << r.err;
    }
}

// A sequence diagram without its last lifeline line, a state machine
// without its last state line: the arcs that named the lost vertex reach a
// message or a transition, each a fault of the file, counted; the graph
// stays as read.
TEST(LostLines, AnArcEndItsSyntaxDoesNotAllowIsAFault) {
    ScratchDir dir;
    struct Case {
        std::string example, lost, mode, err;
    };
    const std::vector<Case> cases = {
        {"order-sequence-v2.txt", "l,5,2,payment1", "10",
         "Graph file F: 2 lines not read in reader mode 10 (the first: line 9)\n"},
        {"door-states-v2.txt", "s,3,alarm", "11", "Graph file F: 2 lines not read in reader mode 11 (the first: line 9)\n"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& row : test::lines(test::readFile(exampleFile(c.example))))
            if (!row.empty() && row != c.lost) text += row + "\n";
        test::writeFile("F", text);
        const RunResult r = graphstats(c.mode, "F");
        EXPECT_EQ(r.status, 0) << c.example << "\n" << r.err;
        EXPECT_EQ(r.err, c.err) << c.example;
    }
}

}  // namespace
}  // namespace graphmat
