// tunnel over the junit series that docs/USAGE.md builds, whose match result
// file is cut short as a run killed while writing it, a file-size cap or a
// full disk leaves it: the file is named with its first cut row, by the
// signs the summary reads and in its words, the run ends with status 1
// and the reports of an earlier run stay as they were. A row cut short
// inside an otherwise whole file is skipped and counted, as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "reports/MatchResultFile.h"

namespace graphmat::test {
namespace {

namespace fs = std::filesystem;

const std::string RUN = "junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1";
const std::string MATCH = "results/" + RUN + ".csv";
// The 20th "ns" row of the junit step, line 27 of its match result file.
const std::string ROW20 = "ns,31,18,junit.framework.TestListener,junit.framework.TestListener,,,,0,37.5,37.5,300";
// The advice of a message that asks for the step to be matched again: the
// command that does it, on a line of its own.
const std::string MATCH_AGAIN =
    "this command matches the step again and puts its match result file where the list names it (run in the folder "
    "tunnel was run in):\nmkdir -p results && '" + std::string(GRAPHMAT_BIN) +
    "' -h 4 -d 1 -g 0.5 -e 1 -y 1 -c 0 -s 1 -o 'junit-3.8.2.txt' -n 'junit-4.13.2.txt'";

RunResult summary() { return runProgram(SUMMARY_BIN, {"results", RUN}); }

// The text of `whole` up to `end` (included) at its first place from
// `from` on: the file cut there.
std::string cutAt(const std::string& whole, const std::string& end, std::size_t from = 0) {
    const std::size_t at = whole.find(end, from);
    EXPECT_NE(at, std::string::npos) << end;
    return whole.substr(0, at == std::string::npos ? 0 : at + end.size());
}

// The series as docs/USAGE.md builds it (the versions converted from the
// junit model graph files, the step matched with -h 4), tracked once whole.
struct JunitSeries : ::testing::Test {
    ScratchDir dir;
    std::string whole;                         // the match result file
    std::map<std::string, std::string> before;  // every file after the whole run, the match file aside

    void SetUp() override {
        for (const std::string version : {"3.8.2", "4.13.2"}) {
            const std::string command = "awk -f " + exampleFile("../tools/model-to-class-diagram.awk") + " " +
                                        dataFile("junit-" + version + ".txt") + " > junit-" + version + ".txt";
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
        const RunResult match = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1",
                                                          "-o", "junit-3.8.2.txt", "-n", "junit-4.13.2.txt"},
                                           RunOptions{"/dev/null", 120});
        ASSERT_EQ(match.status, 0) << match.err;
        writeFile("series.txt", "g,junit-4.13.2.txt\ng,junit-3.8.2.txt\nm," + MATCH + "\n");
        const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.err, "");
        whole = readFile(MATCH);
        ASSERT_EQ(lines(whole).at(26), ROW20);
        before = treeHere({MATCH});
        ASSERT_EQ(before.count("results/ctunnel_junit-4.13.2.csv"), 1u);
    }

    // Tracks the series with `file` as the step's match result file: it is
    // named cut short, with `cut`, status 1, and every file of the earlier
    // run stays.
    void expectCutShort(const std::string& file, const std::string& cut) {
        writeFile(MATCH, file);
        const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "\"series.txt\" line 3: the match result file \"" + MATCH + "\" is cut short: " + cut +
                               "; nothing is written: " + MATCH_AGAIN + "\n");
        EXPECT_EQ(treeHere({MATCH}), before);
    }
};

// The rows that graphmat writes have the fields of the tracker's one table
// of row kinds, which the cut check and the step's reading count a row by:
// ns 12, nd 11, ni 12, ed, es1 and ei 9 (no class label of junit holds a
// ","). The step's file holds every kind.
TEST_F(JunitSeries, RowsHaveTheFieldsOfTheirKind) {
    std::map<std::string, std::size_t> fieldsOf;
    for (const RowKind& row : ROW_KINDS) fieldsOf[row.kind] = row.fields;
    EXPECT_EQ(fieldsOf, (std::map<std::string, std::size_t>{{"ns", 12}, {"nd", 11}, {"ni", 12},
                                                             {"ed", 9},  {"es1", 9}, {"ei", 9}}));
    std::map<std::string, int> rows;
    for (const std::string& line : lines(whole)) {
        const std::string kind = line.substr(0, line.find(','));
        if (!fieldsOf.count(kind)) continue;
        ++rows[kind];
        EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1, fieldsOf.at(kind)) << line;
    }
    EXPECT_EQ(rows.size(), fieldsOf.size());
    EXPECT_EQ(rows["ns"], 37);
}

// Cut at several places, the file is named by tunnel and by the summary
// alike; tunnel writes nothing and every file of the earlier run stays.
TEST_F(JunitSeries, ACutMatchFileIsNamedAndNoReportIsWritten) {
    const std::size_t edges = whole.find(" EDGES,");
    ASSERT_NE(edges, std::string::npos);
    struct Case {
        const char* what;
        std::string file;
        std::string cut;  // what both say after "is cut short: "
    };
    const std::vector<Case> cases = {
        {"in the middle of the 20th ns row", cutAt(whole, "ns,31,18,junit.framework.TestL"),
         "line 27, \"ns,31,18,junit.framework.TestL\", has 4 of the 12 fields of an \"ns\" row"},
        {"inside the costs of the 20th ns row", cutAt(whole, "ns,31,18,junit.framework.TestListener,"
                                                             "junit.framework.TestListener,,,,0,37.5,37."),
         "line 27, \"ns,31,18,junit.framework.TestListener,junit.framework.TestListener,,,,0,37.5,37.\", has 11 of "
         "the 12 fields of an \"ns\" row"},
        {"the 20th ns row without its line end", cutAt(whole, ROW20),
         "its last line, line 27, \"" + ROW20 + "\", has no line end"},
        {"at the line end of the 20th ns row", cutAt(whole, ROW20 + "\n"),
         "it ends after line 27, before its edge rows (no \" EDGES,\" line)"},
        {"right before the EDGES banner", whole.substr(0, edges),
         "it ends after line 412, before its edge rows (no \" EDGES,\" line)"},
        {"in the middle of the first edge row after the banner", cutAt(whole, "\ned,", edges),
         "line 415, \"ed,\", has 2 of the 9 fields of an \"ed\" row"},
        {"inside the Cost: line", whole.substr(0, 9), "its last line, line 2, \"Cost:399\", has no line end"},
        {"before the Cost: line", "\n", "it holds no \"Cost:\" line"},
        {"an empty file", "", "it holds no \"Cost:\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectCutShort(c.file, c.cut);
        const RunResult read = summary();
        EXPECT_EQ(read.status, 2);
        EXPECT_EQ(read.err, "summary: the match result file " + MATCH + " is cut short: " + c.cut +
                                "; the summary above counts only its whole rows\n");
    }
}

// A live run stopped by a file-size cap among the vertex rows: tunnel names
// the file's last line, the cut row, as the summary does.
TEST_F(JunitSeries, AMatchFileStoppedByAFileSizeCapIsNamed) {
    RunOptions capped{"/dev/null", 120};
    capped.fileSizeLimit = 2048;
    const RunResult match = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                      "junit-3.8.2.txt", "-n", "junit-4.13.2.txt"},
                                       capped);
    ASSERT_EQ(match.status, 2) << match.err;
    const std::string text = readFile(MATCH);
    ASSERT_EQ(text.size(), 2048u);
    const std::vector<std::string> rows = lines(text);
    ASSERT_EQ(rows.back().rfind("ns,", 0), 0u) << "the cap falls among the matched pairs: " << rows.back();
    const std::string said = "is cut short: line " + std::to_string(rows.size()) + ", \"" + rows.back() + "\", has ";

    const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "\"series.txt\" line 3: the match result file \"" + MATCH + "\" " + said)) << run.err;
    EXPECT_TRUE(contains(run.err, " of the 12 fields of an \"ns\" row; nothing is written")) << run.err;
    const RunResult read = summary();
    EXPECT_EQ(read.status, 2);
    EXPECT_TRUE(contains(read.err, "summary: the match result file " + MATCH + " " + said)) << read.err;
    for (const char* report : {"_tunnel_", "tunnel_", "raw_tunnel_", "ctunnel_", "rtunnel_"}) {
        const std::string path = std::string("results/") + report + "junit-4.13.2.csv";
        EXPECT_EQ(readFile(path), before.at(path)) << path;
    }
}

// What is not a cut: a row cut short inside a file that has its "Cost:"
// line, its EDGES banner and its last line end is skipped and counted as
// before (the summary counts it alike), and a file cut at a line end among
// its edge rows, which tunnel does not read, cannot be told from a whole one.
TEST_F(JunitSeries, ARowCutShortInsideAWholeFileIsSkipped) {
    std::string damaged = whole;
    damaged.replace(damaged.find(ROW20), ROW20.size(), "ns,31,18,junit.framework.TestL");
    writeFile(MATCH, damaged);
    RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "\"" + MATCH + "\": 1 match row skipped (the first at line 27: has 4 of the 12 fields of an "
                       "\"ns\" row)\n"
                       "\"" + MATCH + "\": damaged: its rows do not account for 1 of the 102 vertices of "
                       "\"junit-3.8.2\" (graph 1; the first, 31 \"junit.framework.TestListener\", is named by no row); "
                       "1 of its rows is cut short (the first: line 27, \"ns,31,18,junit.framework.TestL\", has 4 of the "
                       "12 fields of an \"ns\" row); the step is read from its other rows; " + MATCH_AGAIN + "\n");
    EXPECT_TRUE(contains(run.out, "\n Skipped rows : 1")) << run.out;
    // The class of the skipped row has no partner in the older version.
    EXPECT_NE(readFile("results/ctunnel_junit-4.13.2.csv"), before.at("results/ctunnel_junit-4.13.2.csv"));
    RunResult read = summary();
    EXPECT_EQ(read.status, 2);
    EXPECT_EQ(read.err, "summary: the match result file " + MATCH + " is whole, but 1 of its rows is cut short (the "
                        "first: line 27, \"ns,31,18,junit.framework.TestL\", has 4 of the 12 fields of an \"ns\" "
                        "row); the summary above counts only its whole rows\n"
                        "summary: the match result file " + MATCH + " does not account for 1 of the 102 vertices of "
                        "graph 1 (|V1|=102; the first: vertex 31, \"junit.framework.TestListener\", named by no row): a "
                        "row lost, damaged or written twice; the summary above counts only the rows of the others\n");

    writeFile(MATCH, cutAt(whole, "\n", whole.find("\ned,") + 1));
    run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(treeHere({MATCH}), before);
    read = summary();
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.err, "");
}

// An "ns" row short of the 12 fields graphmat writes, inside a whole file,
// is skipped and counted, never used, by the field counts of the cut check
// and of the summary: a row cut inside its field 10 (its overall cost 75
// read as 7 would give the class a wrong step cost), a row of its kind
// alone, a row of two fields.
TEST_F(JunitSeries, AnNsRowShortOfItsFieldsIsSkippedAndCounted) {
    const std::size_t end = whole.find(",108.333,75,16.6667\n");
    ASSERT_NE(end, std::string::npos);
    const std::size_t start = whole.rfind('\n', end) + 1;
    const std::string row = whole.substr(start, end + 19 - start);
    const std::size_t line = lines(whole.substr(0, start)).size();
    ASSERT_EQ(row.rfind("ns,", 0), 0u) << row;
    struct Case {
        const char* what;
        std::string cut;
        std::string reason;
        int fields;
        std::string quoted;  // the row as the damage line quotes it
    };
    const std::vector<Case> cases = {
        {"cut inside its field 10", row.substr(0, row.size() - 9), "has 11 of the 12 fields of an \"ns\" row", 11,
         "\"ns,6,291,junit.awtui.TestRunner$1,org.junit.runners.ParentRunner$1,,,,33.3333,108.333,7\""},
        {"its kind alone", "ns", "has 1 of the 12 fields of an \"ns\" row", 1, "\"ns\""},
        {"two fields", "ns,6", "has 2 of the 12 fields of an \"ns\" row", 2, "\"ns,6\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = whole;
        damaged.replace(start, row.size(), c.cut);
        writeFile(MATCH, damaged);
        const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "\"" + MATCH + "\": 1 match row skipped (the first at line " + std::to_string(line) + ": " +
                               c.reason + ")\n\"" + MATCH +
                               "\": damaged: its rows do not account for 1 of the 102 vertices of \"junit-3.8.2\" "
                               "(graph 1; the first, 6 \"junit.awtui.TestRunner$1\", is named by no row); 1 of its rows "
                               "is cut short (the first: line 8, " + c.quoted + ", " + c.reason +
                               "); the step is read from its other rows; " + MATCH_AGAIN + "\n");
        EXPECT_TRUE(contains(run.out, "\n Skipped rows : 1")) << run.out;
        // The class of the skipped row has no partner in the older version.
        EXPECT_NE(readFile("results/ctunnel_junit-4.13.2.csv"), before.at("results/ctunnel_junit-4.13.2.csv"));
        const RunResult read = summary();
        EXPECT_EQ(read.status, 2);
        EXPECT_TRUE(contains(read.err, "line " + std::to_string(line) + ", \"" + c.cut + "\", has " +
                                           std::to_string(c.fields) + " of the 12 fields of an \"ns\" row"))
            << read.err;
    }
}

// A match result file with carriage returns before its line ends (copied
// through a system that writes them) is tracked as the one with line feeds
// alone: the same reports, nothing on standard error. Cut short, it is
// named as the file with line feeds is, a carriage return being no part of
// a line: cut after the carriage return of a row, or after its empty first
// line alone.
TEST_F(JunitSeries, CarriageReturnsBeforeTheLineEnds) {
    std::string crlf;
    for (const char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeFile(MATCH, crlf);
    const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(contains(run.out, "\n Skipped rows : 0")) << run.out;
    EXPECT_EQ(treeHere({MATCH}), before);

    struct Case {
        const char* what;
        std::string file;
        std::string cut;
    };
    const std::vector<Case> cases = {
        {"after the carriage return of the 20th ns row", cutAt(crlf, ROW20 + "\r"),
         "its last line, line 27, \"" + ROW20 + "\", has no line end"},
        {"inside the 20th ns row", cutAt(crlf, "ns,31,18,junit.framework.TestL"),
         "line 27, \"ns,31,18,junit.framework.TestL\", has 4 of the 12 fields of an \"ns\" row"},
        {"after its empty first line", "\r\n", "it holds no \"Cost:\" line"},
        {"inside the Cost: line", "\r\nCost", "its last line, line 2, \"Cost\", has no line end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectCutShort(c.file, c.cut);
    }
}

// A step's match result file damaged inside (a disk, a copy or a hand edit),
// its "Cost:" line, EDGES banner and last line end intact: every class of
// the older version that its rows do not account for is counted, the first
// named, with the lines that cannot be used; the run goes on, status 0. The
// "ns" row of line 8 (class 6 paired with class 291), then line 9.
TEST_F(JunitSeries, ARowLostDoubledOrDamagedIsCountedAndNamed) {
    const std::string row8 = "ns,6,291,junit.awtui.TestRunner$1,org.junit.runners.ParentRunner$1,,,,33.3333,108.333,75,"
                             "16.6667\n";
    const std::string row9 = "ns,8,160,junit.awtui.TestRunner$2,org.junit.internal.runners.JUnit4ClassRunner$2,,,,"
                             "44.8276,82.3276,37.5,30.1724\n";
    ASSERT_NE(whole.find("\n" + row8 + row9), std::string::npos);
    const std::string named = "\"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv\": damaged: its rows do "
                              "not account for 1 of the 102 vertices of \"junit-3.8.2\" (graph 1; the first, 6 "
                              "\"junit.awtui.TestRunner$1\", is named by no row)";
    const std::string readOn = "; the step is read from its other rows; " + MATCH_AGAIN + "\n";
    const std::string noRow = ", is no \"ns\", \"nd\" or \"ni\" row)";
    struct Case {
        const char* what;
        std::string row;  // in place of row 8
        std::string err;
        std::string skipped = "\n Skipped rows : 0";
    };
    const std::vector<Case> cases = {
        {"lost", "", named + readOn},
        {"written twice", row8 + row8,
         "\"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv\": damaged: its rows do not account for 1 of "
         "the 102 vertices of \"junit-3.8.2\" (graph 1; the first, 6 \"junit.awtui.TestRunner$1\", is named by 2 "
         "rows); the step is read from its other rows; " + MATCH_AGAIN + "\n"},
        {"nx", "nx" + row8.substr(2),
         named + "; 1 line among its vertex rows cannot be used (the first: line 8, \"nx,6,291,junit.awtui.TestRunner"
                 "$1,org.junit.runners.ParentRunner$1,,,,33.3333,108.333,75,16.6667\"" + noRow + readOn},
        {"NS", "NS" + row8.substr(2),
         named + "; 1 line among its vertex rows cannot be used (the first: line 8, \"NS,6,291,junit.awtui.TestRunner"
                 "$1,org.junit.runners.ParentRunner$1,,,,33.3333,108.333,75,16.6667\"" + noRow + readOn},
        {"a blank before ns", " " + row8,
         named + "; 1 line among its vertex rows cannot be used (the first: line 8, \" ns,6,291,junit.awtui.TestRunner"
                 "$1,org.junit.runners.ParentRunner$1,,,,33.3333,108.333,75,16.6667\"" + noRow + readOn},
        {"a byte-order mark before ns", "\xEF\xBB\xBF" + row8,
         named + "; 1 line among its vertex rows cannot be used (the first: line 8, \"\\xEF\\xBB\\xBFns,6,291,junit."
                 "awtui.TestRunner$1,org.junit.runners.ParentRunner$1,,,,33.3333,108.333,75,16.6667\"" + noRow + readOn},
        {"cut to nothing", "\n", named + readOn},
        {"cut to n", "n\n",
         named + "; 1 line among its vertex rows cannot be used (the first: line 8, \"n\"" + noRow + readOn},
        // Cut after its field 8 and joined to row 9 (20 fields): not read as
        // one row, or class 6 would take the costs of row 9.
        {"cut after field 8 and joined to the next row", "ns,6,291,junit.awtui.TestRunner$1,org.junit.runners."
                                                          "ParentRunner$1,,,,33.3333",
         "\"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv\": 1 match row skipped (the first at line 8: has "
         "20 fields, where an \"ns\" row has 12: a row joined to the next one at its field 8, \"33.3333ns\")\n"
         "\"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv\": damaged: its rows do not account for 2 of "
         "the 102 vertices of \"junit-3.8.2\" (graph 1; the first, 6 \"junit.awtui.TestRunner$1\", is named by no "
         "row); 1 line among its vertex rows cannot be used (the first: line 8, \"ns,6,291,junit.awtui.TestRunner$1,"
         "org.junit.runners.ParentRunner$1,,,,33.3333ns,8,160,junit.awtui.TestRunner$2,org.junit.internal.runners."
         "JUnit4ClassRunner$2,,,,44.8276,82.3276,37.5,30.1724\", has 20 fields, where an \"ns\" row has 12: a row "
         "joined to the next one at its field 8, \"33.3333ns\"); the step is read from its other rows; " +
             MATCH_AGAIN + "\n",
         "\n Skipped rows : 1"},
        // Eight empty fields after its last one (20 fields): what the row
        // shows, no row joined to another.
        {"eight empty fields after its last one", row8.substr(0, row8.size() - 1) + ",,,,,,,,\n",
         "\"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv\": 1 match row skipped (the first at line 8: has "
         "20 fields, where an \"ns\" row has 12: 8 empty fields after its last one)\n" +
             named + "; 1 line among its vertex rows cannot be used (the first: line 8, \"ns,6,291,junit.awtui."
                     "TestRunner$1,org.junit.runners.ParentRunner$1,,,,33.3333,108.333,75,16.6667,,,,,,,,\", has 20 "
                     "fields, where an \"ns\" row has 12: 8 empty fields after its last one)" + readOn,
         "\n Skipped rows : 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = whole;
        damaged.replace(damaged.find(row8), row8.size(), c.row);
        writeFile(MATCH, damaged);
        const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(contains(run.out, c.skipped)) << run.out;
    }
}

// Another list of the run in the match result file's place (a slip of tab
// completion) is refused as what it is, status 1, and nothing is written;
// the step is tracked from the run's match result file only. The file the
// message says to list instead is the run's match result file: listed, the
// series is tracked.
TEST_F(JunitSeries, AnotherListOfTheRunIsRefusedAsWhatItIs) {
    const std::string listInstead = "; nothing is written: list the run's match result file \"results/junit-3.8.2__"
                                    "junit-4.13.2__1__0.5__1__1__0__1.csv\" instead\n";
    struct Case {
        std::string listed;
        std::string err;
    };
    std::vector<Case> cases = {
        {"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv.csv",
         "\"series.txt\" line 3: the match result file \"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv."
         "csv\" is the match cost extract (the rows that cost something only) of a run, not its match result file" +
             listInstead},
        {"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv.csv.csv",
         "\"series.txt\" line 3: the match result file \"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv."
         "csv.csv\" is the match review report of a run, not its match result file" + listInstead},
        {"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv.csv.csv.csv",
         "\"series.txt\" line 3: the match result file \"results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv."
         "csv.csv.csv\" is the match review summary of a run, not its match result file" + listInstead},
        {"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv_MERGES.csv",
         "\"series.txt\" line 3: the match result file \"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1."
         "csv_MERGES.csv\" is the raw merge list of a run, not its match result file" + listInstead},
        {"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv",
         "\"series.txt\" line 3: the match result file \"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1."
         "csv\" is the raw pair list of a run, not its match result file" + listInstead},
        {"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv_diff.csv",
         "\"series.txt\" line 3: the match result file \"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1."
         "csv_diff.csv\" is the diagram difference report of a run, not its match result file" + listInstead},
        {"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv_umldiff.csv",
         "\"series.txt\" line 3: the match result file \"results/raw_junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1."
         "csv_umldiff.csv\" is the UML difference report of a run, not its match result file" + listInstead},
        // A raw entity list belongs to a version; the message names the
        // match result file of its step that lies beside it.
        {"results/raw_junit-3.8.2.csv",
         "\"series.txt\" line 3: the match result file \"results/raw_junit-3.8.2.csv\" is the raw entity list of the "
         "version \"junit-3.8.2\" (the names and categories of its vertices), not a match result file; nothing is "
         "written: list the match result file of its step instead, \"" + MATCH + "\"\n"},
        {"results/raw_junit-4.13.2.csv",
         "\"series.txt\" line 3: the match result file \"results/raw_junit-4.13.2.csv\" is the raw entity list of the "
         "version \"junit-4.13.2\" (the names and categories of its vertices), not a match result file; nothing is "
         "written: list the match result file of its step instead, \"" + MATCH + "\"\n"},
        {"results/sem_junit-3.8.2__junit-4.13.2_PAIRS.csv",
         "\"series.txt\" line 3: the match result file \"results/sem_junit-3.8.2__junit-4.13.2_PAIRS.csv\" is the "
         "list of the vertex pairs allowed to match of a run, not its match result file; nothing is written: list the "
         "run's match result file \"results/junit-3.8.2__junit-4.13.2__...csv\" instead\n"},
    };
    // The difference reports of -u 1 and -w 1, refused by their names
    // before they are opened.
    for (const std::string report : {"_diff.csv", "_umldiff.csv"}) {
        writeFile("results/raw_" + RUN + ".csv" + report, "a report\n");
        before["results/raw_" + RUN + ".csv" + report] = "a report\n";
    }
    std::map<std::string, std::string> unchanged = before;
    unchanged.erase("series.txt");
    // A name with more ".csv" than the summary's names the run's match
    // result file, not another list.
    const std::string fiveTimes = "results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv.csv.csv.csv.csv";
    writeFile(fiveTimes, readFile("results/junit-3.8.2__junit-4.13.2__1__0.5__1__1__0__1.csv.csv.csv.csv"));
    unchanged[fiveTimes] = readFile(fiveTimes);
    cases.push_back({fiveTimes, "\"series.txt\" line 3: the match result file \"" + fiveTimes +
                                    "\" is a file named after the match review summary of a run, not its match "
                                    "result file" + listInstead});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        ASSERT_TRUE(fs::is_regular_file(c.listed));
        writeFile("series.txt", "g,junit-4.13.2.txt\ng,junit-3.8.2.txt\nm," + c.listed + "\n");
        const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(treeHere({MATCH, "series.txt"}), unchanged);
        // The last path the message quotes, listed instead.
        const std::size_t end = run.err.rfind('"'), start = run.err.rfind('"', end - 1) + 1;
        const std::string named = run.err.substr(start, end - start);
        if (named.find("...") != std::string::npos) continue;  // a file of any parameters
        EXPECT_EQ(named, MATCH);
        writeFile("series.txt", "g,junit-4.13.2.txt\ng,junit-3.8.2.txt\nm," + named + "\n");
        const RunResult listed = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(listed.status, 0);
        EXPECT_EQ(listed.err, "");
    }
}

}  // namespace
}  // namespace graphmat::test
