// The summary (the program summary, and tools/summary.sh that runs it):
// what a run found, read from its result files: on
// hand-written result files with a merged block and two runs of different
// ages (the whole text), and on a live run of the shipped shop example (its
// figures against the run's own files). A file cut short (the match result
// file, by a file-size cap among others, a raw entity list, the raw merge
// list) is named on standard error and ends with status 2; the summary says
// it is partial and counts only whole rows, without a name it lacks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

namespace fs = std::filesystem;
using test::RunResult;
using test::ScratchDir;
using test::writeFile;

RunResult summary(const std::vector<std::string>& args) { return test::runProgram(SUMMARY_BIN, args); }

// tools/summary.sh, running the program of this build.
RunResult wrapper(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"GRAPHMAT_BUILD=" + fs::path(SUMMARY_BIN).parent_path().string(),
                                        test::exampleFile("../tools/summary.sh")};
    command.insert(command.end(), args.begin(), args.end());
    return test::runProgram("/usr/bin/env", command);
}

// The comma-separated fields of a result row (no field of the rows read
// here holds a comma).
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The entity list of a graph (raw_GRAPH.csv): name and category of each
// vertex, in vertex order.
std::vector<std::pair<std::string, std::string>> entities(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::vector<std::string> rows = test::lines(test::readFile(path));
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const std::string& line = rows[k];
        if (line.empty()) continue;
        const std::size_t cut = line.rfind(",\"");
        std::string name = line.substr(0, cut);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        out.emplace_back(name, line.substr(cut + 2, line.size() - cut - 3));
    }
    return out;
}

int groupOf(const std::string& category) {
    if (category == "Class") return 0;
    if (category == "Method" || category == "Field") return 1;
    if (category == "Package") return 2;
    return 3;
}

// How many entries the section `title` of a summary lists ("(none)": 0).
int listed(const std::vector<std::string>& out, const std::string& title) {
    std::size_t k = 0;
    while (k < out.size() && out[k] != title + ":") ++k;
    EXPECT_LT(k, out.size()) << "no section " << title;
    int count = 0;
    for (++k; k < out.size() && out[k].rfind("  ", 0) == 0; ++k)
        if (out[k] != "  (none)") ++count;
    return count;
}

// On a live run the summary's figures are those of the run's files: the
// cost of the match result file, its "ns", "nd" and "ni" rows, and the
// entity lists, whatever pairs the matcher found.
TEST(SummaryScript, TheShopExampleRun) {
    ScratchDir dir;
    RunResult run = test::runProgram(GRAPHMAT_BIN, {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                    test::exampleFile("shop-v1.txt"), "-n",
                                                    test::exampleFile("shop-v2.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string name = "shop-v1__shop-v2__1__0.5__1__1__0__1";
    const auto v1 = entities("results/raw_shop-v1.csv");
    const auto v2 = entities("results/raw_shop-v2.csv");
    ASSERT_FALSE(v1.empty());
    ASSERT_FALSE(v2.empty());

    std::string cost;
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> inserted;
    int deletedRows = 0;
    for (const std::string& line : test::lines(test::readFile("results/" + name + ".csv"))) {
        if (line.rfind("Cost:", 0) == 0) cost = line.substr(5, line.find(' ') - 5);
        const std::vector<std::string> f = splitFields(line);
        if (f[0] == "ns") pairs.emplace_back(std::stoi(f[1]), std::stoi(f[2]));
        if (f[0] == "ni") inserted.push_back(std::stoi(f[1]));
        if (f[0] == "nd") ++deletedRows;
    }
    ASSERT_FALSE(cost.empty());
    ASSERT_FALSE(pairs.empty());
    // The shop's versions merge no blocks.
    EXPECT_EQ(test::readFile("results/raw_" + name + ".csv_MERGES.csv"), "");

    struct Counts {
        int matched = 0, renamed = 0, deleted = 0, inserted = 0;
    };
    Counts groups[4];
    int renamed = 0;
    std::vector<bool> matched1(v1.size(), false);
    for (const auto& p : pairs) {
        ASSERT_LT(static_cast<std::size_t>(p.first), v1.size());
        ASSERT_LT(static_cast<std::size_t>(p.second), v2.size());
        matched1[p.first] = true;
        Counts& c = groups[groupOf(v1[p.first].second)];
        ++c.matched;
        if (v1[p.first].first != v2[p.second].first) {
            ++c.renamed;
            ++renamed;
        }
    }
    int deleted = 0;
    for (std::size_t x = 0; x < v1.size(); ++x)
        if (!matched1[x]) {
            ++groups[groupOf(v1[x].second)].deleted;
            ++deleted;
        }
    EXPECT_EQ(deleted, deletedRows) << "every unmatched graph-1 vertex has its nd row";
    for (int y : inserted) ++groups[groupOf(v2[static_cast<std::size_t>(y)].second)].inserted;

    RunResult newest = summary({"results"});
    EXPECT_EQ(newest.status, 0) << newest.err;
    EXPECT_EQ(newest.err, "");
    const std::vector<std::string> out = test::lines(newest.out);
    ASSERT_GE(out.size(), 7u) << newest.out;
    EXPECT_EQ(out[0], "Run " + name + " (in results)");
    EXPECT_EQ(out[1], "Total cost: " + cost);
    EXPECT_EQ(out[2], "Matched pairs: " + std::to_string(pairs.size()) + " (" + std::to_string(renamed) +
                          " with a new name, 0 with a merged block); deleted: " + std::to_string(deleted) +
                          "; inserted: " + std::to_string(inserted.size()));
    const char* titles[] = {"Classes", "Members (methods and fields)", "Packages", "Other vertices"};
    for (int g = 0; g < 4; ++g) {
        const Counts& c = groups[g];
        EXPECT_EQ(out[3 + g], std::string(titles[g]) + ": " + std::to_string(c.matched) + " matched (" +
                                  std::to_string(c.renamed) + " with a new name), " + std::to_string(c.deleted) +
                                  " deleted, " + std::to_string(c.inserted) + " inserted");
    }
    // Classes and members are listed one per line.
    for (int g = 0; g < 2; ++g) {
        const std::string title = titles[g];
        EXPECT_EQ(listed(out, title + " matched with a new name (old name -> new name)"), groups[g].renamed);
        EXPECT_EQ(listed(out, title + " deleted (only in the old version)"), groups[g].deleted);
        EXPECT_EQ(listed(out, title + " inserted (only in the new version)"), groups[g].inserted);
    }
    // Named, with or without ".csv": the same.
    for (const std::string& named : {name, name + ".csv"}) {
        RunResult r = summary({"results/", named});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, newest.out) << named;
    }
}

// The banner between the vertex rows and the edge rows of a match result
// file.
const std::string EDGES_BANNER = "\n\n EDGES, src1, dest1, label1, src2, dest2, label2,, raw cost \n\n";

// The match result file of the run g1 against g2 below: a row of every kind,
// each with as many fields as graphmat writes (ns 12, nd 11, ni 12, the edge
// rows 9). Lines: 5 to 7 "ns", 8 "nd", 9 "ni", 12 the EDGES banner, 14
// "ed", 15 and 16 "es1" (old side), 17 "ei", 18 "es1" (new side).
const std::string G1_G2_RESULT =
    "\nCost:12.5 SameLabels:0(0)/3(0) |V1|=5 |E1|=3 |V2|=4 |E2|=3\nPenalties : cnd=50\n\n"
    "ns,0,0,p,p,,,,0,0,0,1\nns,5,1,_1_2__-a-b--,p.AB,,,,1,1,1,1\nns,3,3,p.A.run,p.AB.run,,,,0,0,0,1\n"
    "nd,5,,,,,,,50,50,\nni,2,p.C,,,,,,0,,0,\n" +
    EDGES_BANNER +
    "ed,p,5,3,,,,,1\nes1,p,p.A,3,p,p.AB,3,,0\nes1,p.A,p.A.run,1,,,,,1\n"
    "ei,,,,p,p.C,3,,0\nes1,,,,p.AB,p.AB.run,1,,0\n";

// Two runs: g1 against g2, where the classes p.A and p.B of g1 were merged
// into one block (number 5, its label naming its members 1 and 2) matched
// with p.AB, and an older run x against y with the entity lists of graphmat
// -w 1 (names without quotes), whose merge list is empty.
void writeRuns() {
    writeFile("results/raw_x.csv", "\"class\",\"category\"\nq.A,\"Class\"\nq.A.run(int,A),\"Method\"\n");
    writeFile("results/raw_y.csv", "\"class\",\"category\"\nq.B,\"Class\"\nq.B.run(int,B),\"Method\"\n");
    writeFile("results/raw_x__y__0__0__0__0__0__1.csv", "\"class1\",\"class2\",\"category\"\n");
    writeFile("results/raw_x__y__0__0__0__0__0__1.csv_MERGES.csv", "");
    writeFile("results/x__y__0__0__0__0__0__1.csv",
              "\nCost:0 SameLabels:2(0)/2(0) |V1|=2 |E1|=0 |V2|=2 |E2|=0\n\nns,0,0,q.A,q.B,,,,0,0,0,0\nns,1,1,q.A.run,q.B.run,,,,0,0,0,0\n" + EDGES_BANNER);

    writeFile("results/raw_g1.csv",
              "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.A\",\"Class\"\n\"p.B\",\"Class\"\n"
              "\"p.A.run(int,p.B)\",\"Method\"\n\"5\",\"Class\"\n");
    writeFile("results/raw_g2.csv",
              "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.AB\",\"Class\"\n\"p.C\",\"Class\"\n"
              "\"p.AB.run(int,p.AB)\",\"Method\"\n");
    const std::string run = "g1__g2__1__0.5__1__1__0__1";
    // Vertex texts: number, label, signature text, "___" each; vertex 4 of
    // g1 is labelled "5", so that a label is no member number.
    writeFile("results/raw_" + run + ".csv_MERGES.csv", "\"1_p.A____2_p.B____\",\"1_p.AB____\",Class,0.5\n");
    writeFile("results/raw_" + run + ".csv",
              "\"class1\",\"class2\",\"category\"\n\"p.A\",\"p.AB\",Class\n\"p.B\",\"p.AB\",Class\n");
    writeFile("results/" + run + ".csv", G1_G2_RESULT);
    const auto now = fs::last_write_time("results/" + run + ".csv");
    fs::last_write_time("results/x__y__0__0__0__0__0__1.csv", now - std::chrono::hours(1));
    fs::last_write_time("results/raw_x__y__0__0__0__0__0__1.csv", now - std::chrono::hours(1));
}

TEST(SummaryScript, MergedBlocksAndTheNewestRun) {
    ScratchDir dir;
    writeRuns();
    RunResult r = summary({"results"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Run g1__g2__1__0.5__1__1__0__1 (in results)\n"
              "Total cost: 12.5\n"
              "Matched pairs: 3 (1 with a new name, 1 with a merged block); deleted: 1; inserted: 1\n"
              "Classes: 0 matched (0 with a new name), 1 deleted, 1 inserted\n"
              "Members (methods and fields): 1 matched (1 with a new name), 0 deleted, 0 inserted\n"
              "Packages: 1 matched (0 with a new name), 0 deleted, 0 inserted\n"
              "Other vertices: 0 matched (0 with a new name), 0 deleted, 0 inserted\n"
              "\n"
              "Merged blocks (old members -> new members):\n"
              "  p.A + p.B -> p.AB\n"
              "\n"
              "Classes matched with a new name (old name -> new name):\n"
              "  (none)\n"
              "Classes deleted (only in the old version):\n"
              "  5\n"
              "Classes inserted (only in the new version):\n"
              "  p.C\n"
              "\n"
              "Members (methods and fields) matched with a new name (old name -> new name):\n"
              "  Method  p.A.run(int,p.B) -> p.AB.run(int,p.AB)\n"
              "Members (methods and fields) deleted (only in the old version):\n"
              "  (none)\n"
              "Members (methods and fields) inserted (only in the new version):\n"
              "  (none)\n");

    // The older run by its name.
    r = summary({"results", "x__y__0__0__0__0__0__1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(test::contains(r.out, "Run x__y__0__0__0__0__0__1 (in results)\nTotal cost: 0\n"
                                      "Matched pairs: 2 (2 with a new name, 0 with a merged block); deleted: 0; "
                                      "inserted: 0\nClasses: 1 matched (1 with a new name)"))
        << r.out;
    EXPECT_TRUE(test::contains(r.out, "\n  q.A -> q.B\n")) << r.out;
    EXPECT_TRUE(test::contains(r.out, "\n  Method  q.A.run(int,A) -> q.B.run(int,B)\n")) << r.out;
}

// What the summary of the run g1 against g2 (writeRuns) prints when only
// some of its rows count. `counted` names them: "p" the pair p -> p, "b" the
// pair of the merged block with its merge line (listed as `block`), "r" the
// pair p.A.run -> p.AB.run (a new name), "d" the deleted class 5, "i" the
// inserted class p.C. A capital letter counts the same row in the totals
// only: its vertex has no name ("B": the block's pair without its merge
// line). `partial`: the summary says it is partial; `cost`: its "Cost:"
// line is whole.
std::string g1g2Summary(const std::string& counted, bool partial, bool cost = true,
                        const std::string& block = "p.A + p.B -> p.AB") {
    auto has = [&counted](char c) { return counted.find(c) != std::string::npos ? 1 : 0; };
    auto n = [](int count) { return std::to_string(count); };
    auto entry = [](int seen, const std::string& text) { return "  " + (seen ? text : "(none)") + "\n"; };
    const int unnamedPairs = has('P') + has('R');
    std::string out = "Run g1__g2__1__0.5__1__1__0__1 (in results)\n";
    if (partial) {
        out += "Partial summary: only whole rows count (standard error names what is cut)";
        if (unnamedPairs + has('D') + has('I') > 0)
            out += "; " + n(unnamedPairs) + " matched pair" + (unnamedPairs == 1 ? "" : "s") + ", " + n(has('D')) +
                   " deleted and " + n(has('I')) +
                   " inserted vertices without a name in a raw entity list are in no group below";
        out += "\n";
    }
    out += cost ? "Total cost: 12.5\n" : "Total cost: unknown (no whole \"Cost:\" line)\n";
    out += "Matched pairs: " + n(has('p') + has('P') + has('b') + has('B') + has('r') + has('R')) + " (" + n(has('r')) +
           " with a new name, " + n(has('b')) + " with a merged block); deleted: " + n(has('d') + has('D')) +
           "; inserted: " + n(has('i') + has('I')) + "\n";
    out += "Classes: 0 matched (0 with a new name), " + n(has('d')) + " deleted, " + n(has('i')) + " inserted\n";
    out += "Members (methods and fields): " + n(has('r')) + " matched (" + n(has('r')) +
           " with a new name), 0 deleted, 0 inserted\n";
    out += "Packages: " + n(has('p')) + " matched (0 with a new name), 0 deleted, 0 inserted\n";
    out += "Other vertices: 0 matched (0 with a new name), 0 deleted, 0 inserted\n";
    if (has('b')) out += "\nMerged blocks (old members -> new members):\n  " + block + "\n";
    out += "\nClasses matched with a new name (old name -> new name):\n  (none)\n";
    out += "Classes deleted (only in the old version):\n" + entry(has('d'), "5");
    out += "Classes inserted (only in the new version):\n" + entry(has('i'), "p.C");
    out += "\nMembers (methods and fields) matched with a new name (old name -> new name):\n" +
           entry(has('r'), "Method  p.A.run(int,p.B) -> p.AB.run(int,p.AB)");
    out += "Members (methods and fields) deleted (only in the old version):\n  (none)\n";
    out += "Members (methods and fields) inserted (only in the new version):\n  (none)\n";
    return out;
}

// The text of `whole` up to the end of the first `end` in it: the file cut
// there.
std::string cutAfter(const std::string& whole, const std::string& end) {
    const std::size_t at = whole.find(end);
    EXPECT_NE(at, std::string::npos) << end;
    return whole.substr(0, at == std::string::npos ? 0 : at + end.size());
}

// `text` with the first `from` in it replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// What the summary says of a row with fewer fields than its kind has.
std::string shortRow(int line, const std::string& row, int fields, int kindFields) {
    return "line " + std::to_string(line) + ", \"" + row + "\", has " + std::to_string(fields) + " of the " +
           std::to_string(kindFields) + " fields of an \"" + row.substr(0, row.find(',')) + "\" row";
}

// A match result file cut short (a last line without a line end, no "Cost:"
// line, no EDGES banner) is named on standard error with its first row with
// fewer fields than its kind has, else with the sign; the summary, partial,
// counts its whole rows only (a last line without its line end is none, the
// deleted classes are those of whole "nd" rows, a merge line counts with
// the whole row of its block) and the status is 2. Rows cut short inside a
// file without those signs are counted and the first is named, status 2 as
// well; tunnel skips them alike (tests/e2e/TunnelCutMatchFileTest.cpp). A
// whole file, also one whose labels hold a "," (more fields), keeps its
// summary and status 0.
TEST(SummaryScript, ACutMatchResultFileIsNamedWithItsFirstCutRow) {
    ScratchDir dir;
    writeRuns();
    const std::string run = "g1__g2__1__0.5__1__1__0__1";
    const std::string path = "results/" + run + ".csv";
    const RunResult whole = summary({"results", run});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(whole.err, "");
    ASSERT_EQ(whole.out, g1g2Summary("pbrdi", false));

    struct Case {
        std::string what;
        std::string file;
        std::string said;     // what the message says of the file after its path; empty: a whole file
        std::string counted;  // the rows the summary counts (g1g2Summary)
        bool cost = true;     // the "Cost:" line is whole
        std::string also = "";  // the lines on standard error after the first
    };
    const std::string G = G1_G2_RESULT;
    auto crlf = [](std::string text) {
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
            text.insert(at, 1, '\r');
        return text;
    };
    // The file cut in `row` (its line `line`), which keeps `fields` of its
    // kind's `kindFields`.
    auto cutRow = [&G](int line, const std::string& row, int fields, int kindFields, const std::string& counted) {
        return Case{row, cutAfter(G, row), "is cut short: " + shortRow(line, row, fields, kindFields), counted};
    };
    const std::vector<Case> cases = {
        // The merge line counts with its block's whole row; the deleted
        // class with its whole "nd" row.
        cutRow(7, "ns,3,3,p.A.run,p.AB.run,,,,0,0", 10, 12, "pb"),
        cutRow(8, "nd,5,,,,,,,50,50", 10, 11, "pbr"),
        // As the file-size cap cut the junit pair's file.
        cutRow(9, "ni,2,p.C", 3, 12, "pbrd"),
        cutRow(14, "ed,p,5,3,,,", 7, 9, "pbrdi"),
        cutRow(15, "es1,p,p.A,3,p,p.AB,3,", 8, 9, "pbrdi"),  // old side
        cutRow(17, "ei,,,,p,p.C", 6, 9, "pbrdi"),
        cutRow(18, "es1,,,,p.AB", 5, 9, "pbrdi"),  // new side
        {"two rows cut short inside a whole file: counted, the first is named, the whole rows after it count",
         replaced(replaced(G, "ni,2,p.C,,,,,,0,,0,", "ni,2"), "ns,5,1,_1_2__-a-b--,p.AB,,,,1,1,1,1", "ns,5,1,_1_2"),
         "is whole, but 2 of its rows are cut short (the first: " + shortRow(6, "ns,5,1,_1_2", 4, 12) + ")", "prd",
         true,
         // The members of the block of the short row have no row.
         "summary: the match result file results/g1__g2__1__0.5__1__1__0__1.csv does not account for 2 of the 5 "
         "vertices of graph 1 (|V1|=5; the first: vertex 1, \"p.A\", named by no row): a row lost, damaged or written "
         "twice; the summary above counts only the rows of the others\n"},
        // A last line without its line end counts for nothing, even with
        // every field.
        {"a row cut in its last field", cutAfter(G, "ns,0,0,p,p,,,,0,0,0,"),
         "is cut short: its last line, line 5, \"ns,0,0,p,p,,,,0,0,0,\", has no line end", ""},
        {"a row cut in its kind", cutAfter(G, "\nn"),
         "is cut short: its last line, line 5, \"n\", has no line end", ""},
        {"the header lines alone, each whole", cutAfter(G, "Penalties : cnd=50\n\n"),
         "is cut short: it ends after line 4, before its edge rows (no \" EDGES,\" line)", ""},
        {"the header", G.substr(0, 9), "is cut short: its last line, line 2, \"Cost:12.\", has no line end", "",
         false},
        {"an empty file", "", "is cut short: it holds no \"Cost:\" line", "", false},
        {"at a line end among the vertex rows", cutAfter(G, "ni,2,p.C,,,,,,0,,0,\n"),
         "is cut short: it ends after line 9, before its edge rows (no \" EDGES,\" line)", "pbrdi"},
        {"whole", G, "", "pbrdi"},
        {"whole, labels holding a \",\"",
         replaced(G, "ns,3,3,p.A.run,p.AB.run,", "ns,3,3,p.A.run(int,p.B),p.AB.run(int,p.AB),"), "", "pbrdi"},
        // The edge rows are not read: a cut at a line end among them leaves
        // every figure whole and cannot be told from a whole file.
        {"at a line end among the edge rows", cutAfter(G, "ed,p,5,3,,,,,1\n"), "", "pbrdi"},
        // A control byte of a quoted line is shown, not sent to the terminal.
        {"a control byte in the cut row", cutAfter(replaced(G, "ni,2,p.C", "ni,2,p\x1b" "C"), "ni,2,p\x1b" "C"),
         "is cut short: " + shortRow(9, "ni,2,p\\x1BC", 3, 12), "pbrd"},
        // A carriage return before a line feed is no part of the line: a row
        // "ns" of a CRLF file is a row of one field, as tunnel reads it.
        {"a row of one field in a whole CRLF file", crlf(replaced(G, "ni,2,p.C,,,,,,0,,0,", "ns")),
         "is whole, but 1 of its rows is cut short (the first: " + shortRow(9, "ns", 1, 12) + ")", "pbrd"},
        {"whole, with CRLF line ends", crlf(G), "", "pbrdi"},
    };
    for (const Case& c : cases) {
        writeFile(path, c.file);
        const RunResult r = summary({"results", run});
        if (c.said.empty()) {
            EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
            EXPECT_EQ(r.err, "") << c.what;
            EXPECT_EQ(r.out, whole.out) << c.what;
        } else {
            EXPECT_EQ(r.status, 2) << c.what;
            EXPECT_EQ(r.out, g1g2Summary(c.counted, true, c.cost)) << c.what;
            EXPECT_EQ(r.err, "summary: the match result file " + path + " " + c.said +
                                 "; the summary above counts only its whole rows\n" + c.also)
                << c.what;
        }
    }
}

// A match result file whole by the signs of a cut is held to its count of
// graph 1's vertices (|V1|=): every vertex is named by one row, an "ns" row
// (a merged block by its label "_1_2__...": its members), or an "nd" row
// (the next vertex without a row whose name its label gives). A vertex
// named by no row or by two, and a row that cannot be used (another number
// of fields than its kind has, commas in parentheses aside; no vertex
// number or no cost where one belongs; a number beyond graph 1 without the
// label of a merged block; an "nd" row that names no vertex left) are
// named, status 2; the summary counts only the rows of the other vertices.
TEST(SummaryScript, ADamagedMatchResultFileIsHeldToItsVertexCount) {
    ScratchDir dir;
    writeRuns();
    const std::string run = "g1__g2__1__0.5__1__1__0__1";
    const std::string path = "results/" + run + ".csv";
    auto unusable = [&path](const std::string& row) {
        return "summary: the match result file " + path + " holds 1 row that cannot be used (the first: " + row +
               "); the summary above counts only the rows it can use\n";
    };
    auto unaccounted = [&path](int count, const std::string& first) {
        return "summary: the match result file " + path + " does not account for " + std::to_string(count) +
               " of the 5 vertices of graph 1 (|V1|=5; the first: " + first +
               "): a row lost, damaged or written twice; the summary above counts only the rows of the others\n";
    };
    const std::string G = G1_G2_RESULT;
    const std::string PAIR = "ns,3,3,p.A.run,p.AB.run,,,,0,0,0,1\n", DELETION = "nd,5,,,,,,,50,50,\n";
    const std::string BLOCK = "ns,5,1,_1_2__-a-b--,p.AB,,,,1,1,1,1\n";
    struct Case {
        std::string what;
        std::string file;
        std::string err;
        std::string counted;  // g1g2Summary
    };
    const std::vector<Case> cases = {
        {"an \"ns\" row lost", replaced(G, PAIR, ""), unaccounted(1, "vertex 3, \"p.A.run(int,p.B)\", named by no row"),
         "pbdi"},
        {"an \"ns\" row written twice", replaced(G, PAIR, PAIR + PAIR),
         unaccounted(1, "vertex 3, \"p.A.run(int,p.B)\", named by 2 rows"), "pbdi"},
        {"field 0 changed", replaced(G, PAIR, "nx" + PAIR.substr(2)),
         unusable("line 7, \"nx,3,3,p.A.run,p.AB.run,,,,0,0,0,1\", is no \"ns\", \"nd\" or \"ni\" row") +
             unaccounted(1, "vertex 3, \"p.A.run(int,p.B)\", named by no row"),
         "pbdi"},
        {"a field that graphmat writes empty", replaced(G, PAIR, "ns,3,3,p.A.run,p.AB.run,,x,,0,0,0,1\n"),
         unusable("line 7, \"ns,3,3,p.A.run,p.AB.run,,x,,0,0,0,1\", its field 6, \"x\", is not empty") +
             unaccounted(1, "vertex 3, \"p.A.run(int,p.B)\", named by no row"),
         "pbdi"},
        {"field 1 no number", replaced(G, PAIR, "ns,x" + PAIR.substr(4)),
         unusable("line 7, \"ns,x,3,p.A.run,p.AB.run,,,,0,0,0,1\", its field 1, \"x\", is no vertex number") +
             unaccounted(1, "vertex 3, \"p.A.run(int,p.B)\", named by no row"),
         "pbdi"},
        {"field 9 no number", replaced(G, PAIR, "ns,3,3,p.A.run,p.AB.run,,,,0,x,0,1\n"),
         unusable("line 7, \"ns,3,3,p.A.run,p.AB.run,,,,0,x,0,1\", its field 9, \"x\", is no number") +
             unaccounted(1, "vertex 3, \"p.A.run(int,p.B)\", named by no row"),
         "pbdi"},
        {"a number beyond graph 1 without a merged block's label", replaced(G, BLOCK, "ns,5,1,p.A,p.AB,,,,1,1,1,1\n"),
         unusable("line 6, \"ns,5,1,p.A,p.AB,,,,1,1,1,1\", its vertex 5 is none of graph 1 (|V1|=5) and its label "
                  "\"p.A\" none of a merged block") +
             unaccounted(2, "vertex 1, \"p.A\", named by no row"),
         "prdi"},
        {"a merged block's label naming a vertex beyond graph 1", replaced(G, BLOCK, "ns,5,1,_1_7__-a-b--,p.AB,,,,1,1,1,1\n"),
         unusable("line 6, \"ns,5,1,_1_7__-a-b--,p.AB,,,,1,1,1,1\", its vertex 5 is none of graph 1 (|V1|=5) and its "
                  "label \"_1_7__-a-b--\" none of a merged block") +
             unaccounted(2, "vertex 1, \"p.A\", named by no row"),
         "prdi"},
        // Cut after its field 8 and joined to the next row: 20 fields.
        {"an \"ns\" row joined to the next", replaced(G, "ns,0,0,p,p,,,,0,0,0,1\n", "ns,0,0,p,p,,,,0"),
         unusable("line 5, \"ns,0,0,p,p,,,,0ns,5,1,_1_2__-a-b--,p.AB,,,,1,1,1,1\", has 20 fields, where an \"ns\" row "
                  "has 12: a row joined to the next one at its field 8, \"0ns\"") +
             unaccounted(3, "vertex 0, \"p\", named by no row"),
         "rdi"},
        {"an \"nd\" row written twice", replaced(G, DELETION, DELETION + DELETION),
         unusable("line 9, \"nd,5,,,,,,,50,50,\", names no vertex of graph 1 without a row"), "pbrdi"},
        {"an \"nd\" row lost", replaced(G, DELETION, ""), unaccounted(1, "vertex 4, \"5\", named by no row"), "pbri"},
        {"a comma outside parentheses in a label", replaced(G, DELETION, "nd,5,x,,,,,,,50,50,\n"),
         unusable("line 8, \"nd,5,x,,,,,,,50,50,\", has 12 fields, where an \"nd\" row has 11") +
             unaccounted(1, "vertex 4, \"5\", named by no row"),
         "pbri"},
        // No count tells an "ni" row lost: the rows of graph 2 are not
        // held to |V2| (after start modes other than 1 an "ni" row may name
        // a vertex an "ns" row names).
        {"an \"ni\" row lost (no count tells)", replaced(G, "ni,2,p.C,,,,,,0,,0,\n", ""), "", "pbrd"},
        // A vertex of graph 2 changed for another: the raw entity list
        // does not give the label the row gives that vertex, and no name
        // is taken from its row.
        {"field 2 changed", replaced(G, PAIR, "ns,3,0,p.A.run,p.AB.run,,,,0,0,0,1\n"),
         "summary: the raw entity list results/raw_g2.csv does not agree with the match result file: 1 vertex row of "
         "it does not give the label of the match result file (the first: its row of vertex 0, \"p\", is not the "
         "vertex that line 7 of the match result file results/g1__g2__1__0.5__1__1__0__1.csv, \"ns,3,0,p.A.run,p.AB.run,,,,0,0,0,1\", labels "
         "\"p.AB.run\"); the summary above takes no name from that row\n",
         ""},
    };
    for (const Case& c : cases) {
        if (c.counted.empty()) continue;  // checked below, by the rename it lists
        writeFile(path, c.file);
        const RunResult r = summary({"results", run});
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, g1g2Summary(c.counted, !c.err.empty())) << c.what;
    }
    writeFile(path, cases.back().file);
    RunResult r = summary({"results", run});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, cases.back().err);
    // No rename that no row says: both pairs of vertex 0 of graph 2 are
    // without a name.
    EXPECT_FALSE(test::contains(r.out, "p.A.run(int,p.B) -> p\n")) << r.out;
    EXPECT_TRUE(test::contains(r.out, "Partial summary: only whole rows count (standard error names what is cut); 2 "
                                      "matched pairs, 0 deleted and 0 inserted vertices without a name in a raw entity "
                                      "list are in no group below\n"))
        << r.out;

    // A deleted method of the name of one whose row is lost: the "nd" row
    // would name either, so it counts without a name.
    writeFile("results/raw_g1.csv", "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.A\",\"Class\"\n\"p.B\",\"Class\"\n"
                                    "\"p.A.run(int,p.B)\",\"Method\"\n\"p.A.run(int)\",\"Method\"\n");
    writeFile(path, replaced(replaced(G, PAIR, ""), DELETION, "nd,p.A.run,,,,,,,50,50,\n"));
    r = summary({"results", run});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, unaccounted(1, "vertex 4, \"p.A.run(int)\", named by no row"));
    EXPECT_EQ(r.out, g1g2Summary("pbDi", true));

    // A count far past the rows (a damaged digit) is told at once: the
    // vertices past the last one a row names are counted, not walked. The
    // block's number 5 then reads as a vertex of graph 1, and its members
    // are named by no row.
    writeFile(path, replaced(G, "|V1|=5", "|V1|=999999999"));
    r = summary({"results", run});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(test::contains(r.err, "summary: the match result file " + path +
                                          " does not account for 999999995 of the 999999999 vertices of graph 1 "
                                          "(|V1|=999999999; the first: vertex 2, named by no row)"))
        << r.err;
}

// A raw entity list or the raw merge list cut short (a last line without
// its line end, an empty entity list, fewer rows than the match result file
// counts) is named on standard error, status 2; the summary says it is
// partial and counts only whole rows. A vertex without a row in a cut entity
// list has no name: its pair, deletion or insertion counts in the totals and
// in no group, and a member of a merged block shows its number. Of a cut
// merge list only its whole lines count; the deleted ones are then those of
// the "nd" rows, not the members of a block without its line.
TEST(SummaryScript, ACutRawListIsNamedAndNoNameIsMadeUp) {
    ScratchDir dir;
    const std::string run = "g1__g2__1__0.5__1__1__0__1";
    const std::string g1 = "results/raw_g1.csv", g2 = "results/raw_g2.csv";
    const std::string mergeList = "results/raw_" + run + ".csv_MERGES.csv";
    writeRuns();
    auto cutShort = [](const std::string& what, const std::string& sign) {
        return "summary: the " + what + " is cut short: " + sign + "; the summary above counts only its whole rows\n";
    };
    auto apart = [](const std::string& list, const std::string& sign) {
        return "summary: the raw entity list " + list + " does not agree with the match result file: " + sign +
               "; the summary above takes no name from it\n";
    };
    const std::string G1 = test::readFile("results/raw_g1.csv");
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> files;  // written over the whole run's
        std::string err;
        std::string counted;  // g1g2Summary
        std::string block = "p.A + p.B -> p.AB";
    };
    const std::vector<Case> cases = {
        // Vertices 3 (the old p.A.run) and 4 (the deleted class "5") lose
        // their rows.
        {"graph 1's entity list cut inside a name",
         {{g1, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.A\",\"Class\"\n\"p.B\",\"Class\"\n\"p.A.run(int"}},
         cutShort("raw entity list " + g1, "its last line, line 5, \"\"p.A.run(int\", has no line end"), "pbRDi"},
        // Fewer rows than counted, each with its line end: a row lost (or the
        // list cut at a line end); no name is taken from the list, not even
        // of the rows it holds.
        {"graph 2's entity list cut at a line end",
         {{g2, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.AB\",\"Class\"\n"}},
         apart(g2, "it holds 2 vertex rows, where the header line of the match result file counts 4 (|V2|=4)"), "PbRdI",
         "p.A + p.B -> vertex 1"},
        // More rows than counted: one written twice; and one lost.
        {"graph 1's entity list with a row written twice",
         {{g1, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.A\",\"Class\"\n\"p.A\",\"Class\"\n\"p.B\",\"Class\"\n"
               "\"p.A.run(int,p.B)\",\"Method\"\n\"5\",\"Class\"\n"}},
         apart(g1, "it holds 6 vertex rows, where the header line of the match result file counts 5 (|V1|=5)"), "PbRDi",
         "vertex 1 + vertex 2 -> p.AB"},
        {"graph 1's entity list with a row lost",
         {{g1, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.B\",\"Class\"\n\"p.A.run(int,p.B)\",\"Method\"\n"
               "\"5\",\"Class\"\n"}},
         apart(g1, "it holds 4 vertex rows, where the header line of the match result file counts 5 (|V1|=5)"), "PbRDi",
         "vertex 1 + vertex 2 -> p.AB"},
        // Cut short after every row it should hold: the cut line is a row
        // too many.
        {"graph 2's entity list with a cut line after its rows",
         {{g2, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.AB\",\"Class\"\n\"p.C\",\"Class\"\n"
               "\"p.AB.run(int,p.AB)\",\"Method\"\n\"p.C\",\"Cl"}},
         apart(g2, "it holds 5 vertex rows, where the header line of the match result file counts 4 (|V2|=4)"), "PbRdI",
         "p.A + p.B -> vertex 1"},
        // Its header line without a line end is a cut line, not an empty
        // list.
        {"graph 2's entity list: its header line without a line end", {{g2, "\"class\",\"category\""}},
         cutShort("raw entity list " + g2, "its last line, line 1, \"\"class\",\"category\"\", has no line end"), "PbRdI",
         "p.A + p.B -> vertex 1"},
        {"graph 1's entity list empty", {{g1, ""}},
         cutShort("raw entity list " + g1, "it is empty, without its header line"), "PbRDi",
         "vertex 1 + vertex 2 -> p.AB"},
        {"the merge list cut inside its line", {{mergeList, "\"1_p.A____2_p.B____\",\"1_p.A"}},
         cutShort("raw merge list " + mergeList, "its last line, line 1, \"\"1_p.A____2_p.B____\",\"1_p.A\", has no line end"),
         "pBrdi"},
        {"the merge list empty", {{mergeList, ""}},
         cutShort("raw merge list " + mergeList,
                  "it holds 0 lines, where the whole \"ns\" rows of the match result file pair 1 merged block (one line "
                  "each)"),
         "pBrdi"},
        // A merge line that names other vertices than its block's row, and
        // a line written twice: only the lines that agree count.
        {"the merge list naming other vertices", {{mergeList, "\"1_p.A____4_5____\",\"1_p.AB____\",Class,0.5\n"}},
         "summary: the raw merge list " + mergeList +
             " does not agree with the match result file: its line 1, \"\"1_p.A____4_5____\",\"1_p.AB____\",Class,0.5\", "
             "names other vertices than the \"ns\" row of its merged block, line 6, "
             "\"ns,5,1,_1_2__-a-b--,p.AB,,,,1,1,1,1\"; the summary above counts only the lines that agree\n",
         "pBrdi"},
        {"the merge list with a line written twice",
         {{mergeList, "\"1_p.A____2_p.B____\",\"1_p.AB____\",Class,0.5\n\"1_p.A____2_p.B____\",\"1_p.AB____\",Class,0.5\n"}},
         "summary: the raw merge list " + mergeList +
             " does not agree with the match result file: its line 2, \"\"1_p.A____2_p.B____\",\"1_p.AB____\",Class,"
             "0.5\", names the merged block of its line 1 again; the summary above counts only the lines that agree\n",
         "pbrdi"},
        // Each cut file is named: an entity list and the merge list.
        {"graph 1's entity list and the merge list, both cut",
         {{g1, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.A\",\"Class\"\n\"p.B\",\"Class\"\n\"p.A.run(int"},
          {mergeList, "\"1_p.A____2_p.B____\",\"1_p.A"}},
         cutShort("raw entity list " + g1, "its last line, line 5, \"\"p.A.run(int\", has no line end") +
             cutShort("raw merge list " + mergeList,
                      "its last line, line 1, \"\"1_p.A____2_p.B____\",\"1_p.A\", has no line end"),
         "pBRDi"},
        {"graph 2's entity list cut and the merge list empty",
         {{g2, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.AB\",\"Class\"\n\"p.C\",\"Cl"}, {mergeList, ""}},
         cutShort("raw entity list " + g2, "its last line, line 4, \"\"p.C\",\"Cl\", has no line end") +
             cutShort("raw merge list " + mergeList,
                      "it holds 0 lines, where the whole \"ns\" rows of the match result file pair 1 merged block (one "
                      "line each)"),
         "pBRdI"},
        // Each cut file is named, the match result file first.
        {"graph 2's entity list and the match result file, both cut",
         {{g2, "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.AB\",\"Class\"\n\"p.C\",\"Cl"},
          {"results/" + run + ".csv", cutAfter(G1_G2_RESULT, "ni,2,p.C")}},
         cutShort("match result file results/" + run + ".csv", shortRow(9, "ni,2,p.C", 3, 12)) +
             cutShort("raw entity list " + g2, "its last line, line 4, \"\"p.C\",\"Cl\", has no line end"),
         "pbRd"},
    };
    for (const Case& c : cases) {
        writeRuns();
        for (const auto& [path, text] : c.files) writeFile(path, text);
        const RunResult r = summary({"results", run});
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, g1g2Summary(c.counted, true, true, c.block)) << c.what;
    }
}

// A live run under a file-size cap that stops the match result file among
// its vertex rows (the entity lists, smaller, stay whole): graphmat ends
// with status 2, and the summary names the file's last line, the cut row.
TEST(SummaryScript, TheShopExampleRunCutByAFileSizeCap) {
    ScratchDir dir;
    test::RunOptions options{"/dev/null", 120};
    options.fileSizeLimit = 4096;
    RunResult run = test::runProgram(GRAPHMAT_BIN, {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                    test::exampleFile("shop-v1.txt"), "-n",
                                                    test::exampleFile("shop-v2.txt")},
                                     options);
    const std::string path = "results/shop-v1__shop-v2__1__0.5__1__1__0__1.csv";
    ASSERT_EQ(run.status, 2) << run.err;
    ASSERT_TRUE(test::contains(run.err, "Cannot write ./" + path + ": File too large")) << run.err;
    const std::string text = test::readFile(path);
    ASSERT_EQ(text.size(), 4096u);
    const std::vector<std::string> rows = test::lines(text);
    const std::string last = rows.back();
    ASSERT_EQ(last.rfind("ns,", 0), 0u) << "the cap falls among the matched pairs: " << last;

    RunResult r = summary({"results"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(test::contains(r.out, "Run shop-v1__shop-v2__1__0.5__1__1__0__1 (in results)\nPartial summary: only "
                                      "whole rows count (standard error names what is cut)\nTotal cost: "))
        << r.out;
    EXPECT_EQ(r.err.rfind("summary: the match result file " + path + " is cut short: line " +
                              std::to_string(rows.size()) + ", \"" + last + "\", has ",
                          0),
              0u)
        << r.err;
    EXPECT_TRUE(
        test::contains(r.err, " of the 12 fields of an \"ns\" row; the summary above counts only its whole rows\n"))
        << r.err;
}

// The junit pair as docs/USAGE.md matches it (the versions converted from
// the model graph files, -h 4): its new entity list cut by a file-size cap
// inside a quoted name, the match result file whole; and the match result
// file cut to its first five lines, which hold no row.
TEST(SummaryScript, TheJunitPairWithACutEntityListOrAMatchResultFileOfFiveLines) {
    ScratchDir dir;
    for (const std::string version : {"3.8.2", "4.13.2"}) {
        const std::string command = "awk -f " + test::exampleFile("../tools/model-to-class-diagram.awk") + " " +
                                    test::dataFile("junit-" + version + ".txt") + " > junit-" + version + ".txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    const RunResult match = test::runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1",
                                                            "-o", "junit-3.8.2.txt", "-n", "junit-4.13.2.txt"},
                                             test::RunOptions{"/dev/null", 120});
    ASSERT_EQ(match.status, 0) << match.err;
    const std::string run = "junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1";
    const RunResult whole = summary({"results"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::vector<std::string> wholeLines = test::lines(whole.out);
    ASSERT_GE(wholeLines.size(), 4u);
    EXPECT_EQ(wholeLines[2], "Matched pairs: 37 (13 with a new name, 0 with a merged block); deleted: 65; inserted: 301");
    EXPECT_EQ(wholeLines[3], "Classes: 37 matched (13 with a new name), 65 deleted, 301 inserted");

    // The entity list of junit-4.13.2 cut at 2000 bytes, in a copy of the
    // run's files.
    fs::create_directory("cut");
    for (const auto& entry : fs::directory_iterator("results")) fs::copy_file(entry.path(), "cut" / entry.path().filename());
    const std::string list = test::readFile("results/raw_junit-4.13.2.csv").substr(0, 2000);
    writeFile("cut/raw_junit-4.13.2.csv", list);
    const std::vector<std::string> listLines = test::lines(list);
    ASSERT_EQ(listLines.back(), "\"org.junit.experimental.categ");
    RunResult r = summary({"cut", run});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "summary: the raw entity list cut/raw_junit-4.13.2.csv is cut short: its last line, line " +
                         std::to_string(listLines.size()) +
                         ", \"\"org.junit.experimental.categ\", has no line end; the summary above counts only "
                         "its whole rows\n");
    std::vector<std::string> out = test::lines(r.out);
    ASSERT_GE(out.size(), 5u) << r.out;
    // The totals are the match result file's; of the 37 pairs 11, and of
    // the 301 insertions 278, name a class past the cut: no group holds them.
    EXPECT_EQ(out[1], "Partial summary: only whole rows count (standard error names what is cut); 11 matched pairs, "
                      "0 deleted and 278 inserted vertices without a name in a raw entity list are in no group below");
    EXPECT_EQ(out[3], "Matched pairs: 37 (2 with a new name, 0 with a merged block); deleted: 65; inserted: 301");
    EXPECT_EQ(out[4], "Classes: 26 matched (2 with a new name), 65 deleted, 23 inserted");
    // No entry shows an empty name.
    for (const std::string& line : out) {
        EXPECT_NE(line, "  ");
        EXPECT_FALSE(test::contains(line + "\n", " -> \n") || line.rfind("   -> ", 0) == 0) << line;
    }

    // The match result file cut to its first five lines: no row, so no
    // class is matched, deleted or inserted.
    writeFile("cut/raw_junit-4.13.2.csv", test::readFile("results/raw_junit-4.13.2.csv"));
    std::string five;
    const std::vector<std::string> matchLines = test::lines(test::readFile("results/" + run + ".csv"));
    for (std::size_t k = 0; k < 5; ++k) five += matchLines[k] + "\n";
    writeFile("cut/" + run + ".csv", five);
    r = summary({"cut", run});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "summary: the match result file cut/" + run +
                         ".csv is cut short: it ends after line 5, before its edge rows (no \" EDGES,\" line); the "
                         "summary above counts only its whole rows\n");
    EXPECT_EQ(r.out, "Run " + run + " (in cut)\n"
                     "Partial summary: only whole rows count (standard error names what is cut)\n" +
                         wholeLines[1] + "\n"
                         "Matched pairs: 0 (0 with a new name, 0 with a merged block); deleted: 0; inserted: 0\n"
                         "Classes: 0 matched (0 with a new name), 0 deleted, 0 inserted\n"
                         "Members (methods and fields): 0 matched (0 with a new name), 0 deleted, 0 inserted\n"
                         "Packages: 0 matched (0 with a new name), 0 deleted, 0 inserted\n"
                         "Other vertices: 0 matched (0 with a new name), 0 deleted, 0 inserted\n"
                         "\n"
                         "Classes matched with a new name (old name -> new name):\n  (none)\n"
                         "Classes deleted (only in the old version):\n  (none)\n"
                         "Classes inserted (only in the new version):\n  (none)\n"
                         "\n"
                         "Members (methods and fields) matched with a new name (old name -> new name):\n  (none)\n"
                         "Members (methods and fields) deleted (only in the old version):\n  (none)\n"
                         "Members (methods and fields) inserted (only in the new version):\n  (none)\n");
}

// The junit pair's model graph files matched with -d 1 -g 0.5 -e 1 -y 1,
// its files copied into "copy" and changed there. Converted to other line
// ends (carriage returns before each line end), the run keeps its summary.
// A raw entity list with a row lost or written twice is named, and no name
// is taken from it; a match result file with an "ns" row lost, written
// twice, joined to the next or no longer a row (its field 0 changed) is
// named with the vertex it leaves without one row, and the summary counts
// only the rows of the others: no rename or deletion is listed that no row
// says.
TEST(SummaryScript, TheJunitRunWithOtherLineEndsOrARowLostOrWrittenTwice) {
    ScratchDir dir;
    const RunResult match = test::runProgram(GRAPHMAT_BIN, {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                            test::dataFile("junit-3.8.2.txt"), "-n",
                                                            test::dataFile("junit-4.13.2.txt")},
                                             test::RunOptions{"/dev/null", 120});
    ASSERT_EQ(match.status, 0) << match.err;
    const std::string run = "junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1";
    const std::string path = "copy/" + run + ".csv";
    auto copyRun = [] {
        fs::remove_all("copy");
        fs::create_directory("copy");
        for (const auto& entry : fs::directory_iterator("results"))
            fs::copy_file(entry.path(), "copy" / entry.path().filename());
    };
    copyRun();
    const RunResult whole = summary({"copy", run});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(whole.err, "");
    const std::vector<std::string> wholeLines = test::lines(whole.out);
    ASSERT_GE(wholeLines.size(), 7u);
    EXPECT_EQ(wholeLines[2], "Matched pairs: 313 (20 with a new name, 2 with a merged block); deleted: 514; inserted: 2119");
    const std::string ROW = "ns,128,40,junit.extensions.ActiveTestSuite.ActiveTestSuite,"
                            "junit.extensions.ActiveTestSuite.ActiveTestSuite,,,,0,0,0,250\n";
    const std::string NEXT = "ns,129,41,junit.extensions.ActiveTestSuite.run,junit.extensions.ActiveTestSuite.run,,,,0,"
                             "0,0,475\n";

    // Each line end of every file read: "\r\n" or "\r\r\n".
    for (const std::string ends : {"\r\n", "\r\r\n"}) {
        copyRun();
        for (const auto& entry : fs::directory_iterator("copy")) {
            std::string text = test::readFile(entry.path().string()), converted;
            for (char c : text) converted += c == '\n' ? ends : std::string(1, c);
            writeFile(entry.path().string(), converted);
        }
        const RunResult r = summary({"copy", run});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, whole.out);
    }

    const std::string M = test::readFile("results/" + run + ".csv");
    const std::string E1 = test::readFile("results/raw_junit-3.8.2.csv");
    const std::string E2 = test::readFile("results/raw_junit-4.13.2.csv");
    const std::string FAIL = "\"junit.awtui.ProgressBar.ProgressBar()\",\"Method\"\n";
    const std::string WINDOW = "\"junit.framework.TestFailure\",\"Class\"\n";
    const std::string partial = "Partial summary: only whole rows count (standard error names what is cut)";
    // Vertex 128 of graph 1 left without its row: 312 pairs, none of them
    // lost to a deletion.
    const std::string vertex128 =
        "\nTotal cost: 330606\n"
        "Matched pairs: 312 (20 with a new name, 2 with a merged block); deleted: 514; inserted: 2119\n"
        "Classes: 26 matched (2 with a new name), 76 deleted, 312 inserted\n"
        "Members (methods and fields): 278 matched (18 with a new name), 436 deleted, 1778 inserted\n";
    auto unaccounted = [&path](int count, const std::string& named) {
        return "summary: the match result file " + path + " does not account for " + std::to_string(count) +
               " of the 827 vertices of graph 1 (|V1|=827; the first: vertex 128, "
               "\"junit.extensions.ActiveTestSuite.ActiveTestSuite(java.lang.Class,java.lang.String)\", named by " +
               named + "): a row lost, damaged or written twice; the summary above counts only the rows of the others\n";
    };
    auto noRow = [&path](const std::string& line) {
        return "summary: the match result file " + path + " holds 1 row that cannot be used (the first: line 27, \"" +
               line + "\", is no \"ns\", \"nd\" or \"ni\" row); the summary above counts only the rows it can use\n";
    };
    struct Case {
        std::string what;
        std::string file;  // written over the whole run's
        std::string text;
        std::string err;
        std::string out;  // the summary's lines 2 to 6
    };
    const std::vector<Case> cases = {
        {"an \"ns\" row lost", path, replaced(M, ROW, ""), unaccounted(1, "no row"), partial + vertex128},
        {"an \"ns\" row written twice", path, replaced(M, ROW, ROW + ROW), unaccounted(1, "2 rows"),
         partial + vertex128},
        {"an \"ns\" row joined to the next", path, replaced(M, ROW + NEXT, ROW.substr(0, ROW.find(",,,,") + 5) + NEXT),
         "summary: the match result file " + path + " holds 1 row that cannot be used (the first: line 27, \"" +
             ROW.substr(0, ROW.find(",,,,") + 5) + NEXT.substr(0, NEXT.size() - 1) +
             "\", has 20 fields, where an \"ns\" row has 12: a row joined to the next one at its field 8, \"0ns\"); the "
             "summary above counts only the rows it can use\n" +
             unaccounted(2, "no row"),
         partial + replaced(replaced(vertex128, "278 matched", "277 matched"), "312 (20", "311 (20")},
        {"field 0 \"nx\"", path, replaced(M, ROW, "nx" + ROW.substr(2)),
         noRow("nx" + ROW.substr(2, ROW.size() - 3)) + unaccounted(1, "no row"), partial + vertex128},
        {"field 0 \"NS\"", path, replaced(M, ROW, "NS" + ROW.substr(2)),
         noRow("NS" + ROW.substr(2, ROW.size() - 3)) + unaccounted(1, "no row"), partial + vertex128},
        {"field 0 \" ns\"", path, replaced(M, ROW, " " + ROW), noRow(" " + ROW.substr(0, ROW.size() - 1)) +
         unaccounted(1, "no row"), partial + vertex128},
        // (Its bytes are no control bytes: shown as they are.)
        {"a byte-order mark before field 0", path, replaced(M, ROW, "\xEF\xBB\xBF" + ROW),
         // The row quoted with the bytes of the mark shown.
         noRow("\\xEF\\xBB\\xBF" + ROW.substr(0, ROW.size() - 1)) + unaccounted(1, "no row"), partial + vertex128},
        // An empty line is no row: the count tells.
        {"the row cut to nothing", path, replaced(M, ROW, "\n"), unaccounted(1, "no row"), partial + vertex128},
        {"the row cut to \"n\"", path, replaced(M, ROW, "n\n"), noRow("n") + unaccounted(1, "no row"),
         partial + vertex128},
        // No name from a list that lost a row or holds one twice: every
        // pair of the other graph is in no group.
        {"graph 1's entity list with a row lost", "copy/raw_junit-3.8.2.csv", replaced(E1, FAIL, ""),
         "summary: the raw entity list copy/raw_junit-3.8.2.csv does not agree with the match result file: it holds "
         "826 vertex rows, where the header line of the match result file counts 827 (|V1|=827); the summary above "
         "takes no name from it\n",
         partial + "; 311 matched pairs, 514 deleted and 0 inserted vertices without a name in a raw entity list are "
                   "in no group below\nTotal cost: 330606\n"
                   "Matched pairs: 313 (0 with a new name, 2 with a merged block); deleted: 514; inserted: 2119\n"
                   "Classes: 0 matched (0 with a new name), 0 deleted, 312 inserted\n"
                   "Members (methods and fields): 0 matched (0 with a new name), 0 deleted, 1778 inserted\n"},
        {"graph 2's entity list with a row written twice", "copy/raw_junit-4.13.2.csv", replaced(E2, WINDOW, WINDOW + WINDOW),
         "summary: the raw entity list copy/raw_junit-4.13.2.csv does not agree with the match result file: it holds "
         "2435 vertex rows, where the header line of the match result file counts 2434 (|V2|=2434); the summary "
         "above takes no name from it\n",
         partial + "; 311 matched pairs, 0 deleted and 2119 inserted vertices without a name in a raw entity list "
                   "are in no group below\nTotal cost: 330606\n"
                   "Matched pairs: 313 (0 with a new name, 2 with a merged block); deleted: 514; inserted: 2119\n"
                   "Classes: 0 matched (0 with a new name), 76 deleted, 0 inserted\n"
                   "Members (methods and fields): 0 matched (0 with a new name), 436 deleted, 0 inserted\n"},
    };
    for (const Case& c : cases) {
        copyRun();
        writeFile(c.file, c.text);
        const RunResult r = summary({"copy", run});
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        const std::vector<std::string> out = test::lines(r.out);
        ASSERT_GE(out.size(), 6u) << c.what;
        EXPECT_EQ(out[1] + "\n" + out[2] + "\n" + out[3] + "\n" + out[4] + "\n" + out[5] + "\n", c.out) << c.what;
        // Every entry listed by name is one of the whole run's (a merged
        // block without names shows its members' numbers).
        for (const std::string& line : out) {
            if (line.rfind("  ", 0) != 0 || line == "  (none)" || test::contains(line, "vertex ")) continue;
            EXPECT_TRUE(test::contains(whole.out, "\n" + line + "\n")) << c.what << ": " << line;
        }
    }
}

// The junit-framework pair of model graph files matched with seed 5 merges
// two blocks; graphmat writes the raw merge list on every run, so a missing
// one is named as every file the summary reads.
TEST(SummaryScript, TheMergeListOfARunWithMergedBlocksIsMissing) {
    ScratchDir dir;
    const RunResult match = test::runProgram(
        GRAPHMAT_BIN, {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-s", "5", "-o",
                       test::dataFile("junit-framework-3.8.2.txt"), "-n", test::dataFile("junit-framework-4.13.2.txt")},
        test::RunOptions{"/dev/null", 120});
    ASSERT_EQ(match.status, 0) << match.err;
    const std::string run = "junit-framework-3.8.2__junit-framework-4.13.2__1__0.5__1__1__0__5";
    RunResult r = summary({"results"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(test::contains(r.out, "\nMatched pairs: 164 (1 with a new name, 2 with a merged block); deleted: 1; "
                                      "inserted: 77\n"))
        << r.out;
    fs::remove("results/raw_" + run + ".csv_MERGES.csv");
    r = summary({"results"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "summary: cannot read results/raw_" + run + ".csv_MERGES.csv\n");
    EXPECT_EQ(r.out, "");
}

// Every message that names a path shows its control bytes as \xHH, so that
// an escape sequence in a folder or run name cannot colour the terminal.
TEST(SummaryScript, APathInAMessageShowsItsControlBytes) {
    ScratchDir dir;
    const std::string folder = "run\x1b[31m\tx", shownFolder = "run\\x1B[31m\\x09x";
    const std::string run = "g1__g2__1__0.5__1__1__0__1";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> before = {
        {{folder}, 1, "summary: no folder " + shownFolder + "\n"},
        {{"results", "g\x1b" "1__g2__1__0.5__1__1__0__1"}, 1,
         "summary: cannot read results/g\\x1B1__g2__1__0.5__1__1__0__1.csv\n"},
    };
    writeRuns();
    for (const Case& c : before) {
        const RunResult r = summary(c.args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    fs::create_directory(folder);
    RunResult r = summary({folder});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "summary: no match result file in " + shownFolder + "\n");
    for (const auto& entry : fs::directory_iterator("results"))
        fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
    writeFile(folder + "/raw_g1.csv", "\"class\",\"category\"\n\"p\",\"Package\"\n\"p.A\",\"Class\"\n\"p.B\",\"Class\"\n\"p.A.run(int");
    r = summary({folder, run});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "summary: the raw entity list " + shownFolder +
                         "/raw_g1.csv is cut short: its last line, line 5, \"\"p.A.run(int\", has no line end; the "
                         "summary above counts only its whole rows\n");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Run " + run + " (in " + shownFolder + ")");

    // A backslash is no escape: the folder a\tb is read as it is named.
    const RunResult whole = summary({"results", run});
    fs::create_directory("a\\tb");
    for (const auto& entry : fs::directory_iterator("results"))
        fs::copy_file(entry.path(), fs::path("a\\tb") / entry.path().filename());
    r = summary({"a\\tb", run});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, replaced(whole.out, "(in results)", "(in a\\tb)"));
}

// Named in the place of the run, another list of it (a slip of tab
// completion) is named as what it is, with the match result file to name
// instead: status 1, nothing on standard output.
TEST(SummaryScript, AnotherListOfTheRunIsNamedAsWhatItIs) {
    ScratchDir dir;
    writeRuns();
    const std::string run = "g1__g2__1__0.5__1__1__0__1";
    auto other = [&run](const std::string& name, const std::string& what) {
        return "summary: results/" + name + " is the " + what + " of the run " + run +
               ", not its match result file: name the run, whose match result file is results/" + run + ".csv\n";
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {run + ".csv.csv", other(run + ".csv.csv", "match cost extract")},
        {run + ".csv.csv.csv", other(run + ".csv.csv.csv", "match review report")},
        {run + ".csv.csv.csv.csv", other(run + ".csv.csv.csv.csv", "match review summary")},
        {"raw_" + run + ".csv", other("raw_" + run + ".csv", "raw pair list")},
        {"raw_" + run + ".csv_MERGES.csv", other("raw_" + run + ".csv_MERGES.csv", "raw merge list")},
        // Not the raw entity list of a graph "RUN.csv_diff".
        {"raw_" + run + ".csv_diff.csv", other("raw_" + run + ".csv_diff.csv", "diagram difference report")},
        {"raw_" + run + ".csv_umldiff.csv", other("raw_" + run + ".csv_umldiff.csv", "UML difference report")},
        {"raw_g1.csv", "summary: results/raw_g1.csv is the raw entity list of the graph g1, not a match result file: "
                       "name a run\n"},
        // A name past the review summary still names the run's match
        // result file, not another of its lists.
        {run + ".csv.csv.csv.csv.csv", "summary: results/" + run + ".csv.csv.csv.csv.csv is a file named after the match "
                                       "review summary of the run " + run + ", not its match result file: name the run, "
                                       "whose match result file is results/" + run + ".csv\n"},
    };
    for (const auto& [name, err] : cases) {
        const RunResult r = summary({"results", name});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.err, err) << name;
        EXPECT_EQ(r.out, "") << name;
    }
}

// A standard output that cannot be written (a full disk, closed at start, a
// pipe whose reader has gone) is named as every program names it, after
// the summary's own messages, and ends with status 2, which also tells a
// partial summary; 1 stays "cannot read", which prints nothing to lose.
TEST(SummaryScript, AStandardOutputThatCannotBeWrittenIsNamedWithStatus2) {
    ScratchDir dir;
    writeRuns();
    const std::string run = "x__y__0__0__0__0__0__1";
    const std::string whole = test::readFile("results/" + run + ".csv");
    writeFile("results/cut__y__0__0__0__0__0__1.csv", whole.substr(0, whole.find("\nns,1,") + 6));
    fs::copy_file("results/raw_" + run + ".csv", "results/raw_cut__y__0__0__0__0__0__1.csv");
    fs::copy_file("results/raw_" + run + ".csv_MERGES.csv", "results/raw_cut__y__0__0__0__0__0__1.csv_MERGES.csv");
    fs::copy_file("results/raw_x.csv", "results/raw_cut.csv");
    fs::last_write_time("results/cut__y__0__0__0__0__0__1.csv",
                        fs::last_write_time("results/x__y__0__0__0__0__0__1.csv"));  // not the newest run
    const RunResult partial = summary({"results", "cut__y__0__0__0__0__0__1"});
    ASSERT_EQ(partial.status, 2) << partial.err;
    ASSERT_NE(partial.err, "");
    const std::string failed = "Cannot write the standard output; no result file was written\n";
    struct Case {
        std::string what;
        std::vector<std::string> args;
        std::string redirection;  // of standard output, for the shell
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"the newest run, to a full disk", {"results"}, ">/dev/full", 2, failed},
        {"the newest run, standard output closed", {"results"}, ">&-", 2, failed},
        {"the newest run, into a pipe whose reader has gone", {"results"}, "", 2, failed},
        {"the help, to a full disk", {"--help"}, ">/dev/full", 2, failed},
        {"a partial summary, to a full disk", {"results", "cut__y__0__0__0__0__0__1"}, ">/dev/full", 2,
         partial.err + failed},
        {"a run that cannot be read, to a full disk", {"results", "no__y__0__0__0__0__0__1"}, ">/dev/full", 1,
         "summary: cannot read results/no__y__0__0__0__0__0__1.csv\n"},
    };
    for (const Case& c : cases) {
        RunResult r;
        if (c.redirection.empty()) {
            test::RunOptions options;
            options.stdoutPipeClosed = true;
            r = test::runProgram(SUMMARY_BIN, c.args, options);
        } else {
            std::string command = std::string("exec '") + SUMMARY_BIN + "'";
            for (const std::string& arg : c.args) command += " " + arg;
            const int status = std::system((command + " " + c.redirection + " 2>console.err").c_str());
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            r.err = test::readFile("console.err");
        }
        EXPECT_EQ(r.status, c.status) << c.what << ": 141 is SIGPIPE";
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST(SummaryScript, WhatCannotBeRead) {
    ScratchDir dir;
    fs::create_directory("empty");
    writeFile("results/raw_g1.csv", "\"class\",\"category\"\n");
    writeFile("results/g1__g2__0__0__0__0__0__1.csv", "\nCost:0\n");
    writeFile("results/raw_g1__g2__0__0__0__0__0__1.csv", "\"class1\",\"class2\",\"category\"\n");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"missing"}, "summary: no folder missing\n"},
        {{"empty"}, "summary: no match result file in empty\n"},
        {{"results", "other__g2__0__0__0__0__0__1"}, "summary: cannot read results/other__g2__0__0__0__0__0__1.csv\n"},
        // The entity list of graph 2 is missing.
        {{"results"}, "summary: cannot read results/raw_g2.csv\n"},
        // A folder in the place of a file.
        {{"results", "dir__g2__0__0__0__0__0__1"}, "summary: cannot read results/dir__g2__0__0__0__0__0__1.csv\n"},
        {{"results", "g1__dir__0__0__0__0__0__1"}, "summary: cannot read results/raw_dir.csv\n"},
        {{"results", "g1__g1__0__0__0__0__0__1"},
         "summary: cannot read results/raw_g1__g1__0__0__0__0__0__1.csv_MERGES.csv\n"},
        // graphmat writes the merge list on every run: a missing one is named.
        {{"results", "g1__g1__1__0__0__0__0__1"},
         "summary: cannot read results/raw_g1__g1__1__0__0__0__0__1.csv_MERGES.csv\n"},
    };
    fs::create_directory("results/dir__g2__0__0__0__0__0__1.csv");
    writeFile("results/g1__dir__0__0__0__0__0__1.csv", "\nCost:0\n");
    fs::create_directory("results/raw_dir.csv");
    writeFile("results/g1__g1__0__0__0__0__0__1.csv", "\nCost:0\n");
    writeFile("results/g1__g1__1__0__0__0__0__1.csv", "\nCost:0\n");
    fs::create_directory("results/raw_g1__g1__0__0__0__0__0__1.csv_MERGES.csv");
    for (const Case& c : cases) {
        RunResult r = summary(c.args);
        EXPECT_EQ(r.status, 1) << ::testing::PrintToString(c.args);
        EXPECT_TRUE(test::contains(r.err, c.err)) << r.err;
        EXPECT_EQ(r.out, "") << ::testing::PrintToString(c.args);
    }
    // The wrapper: the same texts and statuses as the program it runs.
    for (const Case& c : cases) {
        const RunResult r = wrapper(c.args), direct = summary(c.args);
        EXPECT_EQ(r.status, direct.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.err, direct.err);
        EXPECT_EQ(r.out, direct.out);
    }
    // Its usage lines for a wrong command line, status 1.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{}, {"a", "b", "c"}}) {
        const RunResult r = wrapper(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(test::contains(r.err, "Usage: tools/summary.sh RESULTS_DIR [RUN_NAME]\n")) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // --help: the usage lines, status 0.
    const RunResult help = wrapper({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err.rfind("Usage: tools/summary.sh RESULTS_DIR [RUN_NAME]\n", 0), 0u) << help.err;
    EXPECT_TRUE(test::contains(help.err, "damaged")) << help.err;
    EXPECT_EQ(help.out, "");
    // The program's own help on standard output, its usage line on standard
    // error.
    const RunResult programHelp = summary({"--help"});
    EXPECT_EQ(programHelp.status, 0);
    EXPECT_EQ(programHelp.out.rfind("summary: prints what one matching run found", 0), 0u) << programHelp.out;
    EXPECT_TRUE(test::contains(programHelp.out, "\nUsage: summary RESULTS_DIR [RUN_NAME]\n")) << programHelp.out;
    EXPECT_TRUE(test::contains(programHelp.out, "damaged")) << programHelp.out;
    EXPECT_EQ(programHelp.err, "");
    const RunResult noArguments = summary({});
    EXPECT_EQ(noArguments.status, 1);
    EXPECT_EQ(noArguments.err, "Usage: summary RESULTS_DIR [RUN_NAME] (summary --help says more)\n");
    // Without a built program the wrapper says so, status 1.
    const RunResult unbuilt = test::runProgram(
        "/usr/bin/env", {"GRAPHMAT_BUILD=" + fs::current_path().string() + "/none", test::exampleFile("../tools/summary.sh"),
                         "results"});
    EXPECT_EQ(unbuilt.status, 1);
    EXPECT_EQ(unbuilt.err, "summary: no program " + fs::current_path().string() +
                               "/none/summary: build it first (make build, or make demo)\n");
}

}  // namespace
}  // namespace graphmat
