// The names the summary prints: a name only where it agrees with what the
// files say of that vertex. On the junit pair with merged blocks on both
// sides, each member of a block is held to the name the raw merge list
// gives it, each deleted class to its "nd" row; a row that disagrees is
// named (with the line it disagrees with), its vertex shown by number, and
// the counts stay. What no file can tell (two overloaded methods' rows
// swapped, where the labels carry no parameters) is a whole run's summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::contains;
using test::readFile;
using test::replacedOnce;
using test::RunResult;
using test::runProgram;
using test::ScratchDir;
using test::writeFile;

const std::string RUN = "junit-3.8.2__junit-4.13.2__5__1__1__1__0__7";
const std::string OLD_LIST = "raw_junit-3.8.2.csv", NEW_LIST = "raw_junit-4.13.2.csv";
const std::string MERGES = "raw_" + RUN + ".csv_MERGES.csv";

// The junit versions as class diagrams, matched with merged blocks on both
// sides, into results/.
void matchJunit() {
    for (const std::string version : {"3.8.2", "4.13.2"}) {
        const std::string command = "awk -f " + test::exampleFile("../tools/model-to-class-diagram.awk") + " " +
                                    test::dataFile("junit-" + version + ".txt") + " > junit-" + version + ".txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    const RunResult matched = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "5", "-g", "1", "-e", "1", "-y", "1", "-s", "7",
                                                        "-o", "junit-3.8.2.txt", "-n", "junit-4.13.2.txt"},
                                         test::RunOptions{"/dev/null", 120});
    ASSERT_EQ(matched.status, 0) << matched.err;
}

using Damage = std::function<std::string(const std::string&)>;

Damage replacing(const std::string& from, const std::string& to) {
    return [from, to](const std::string& t) { return replacedOnce(t, from, to); };
}

// Two whole lines of a file swapped.
Damage swapping(const std::string& a, const std::string& b) {
    return [a, b](const std::string& t) { return replacedOnce(replacedOnce(replacedOnce(t, a, "\x01"), b, a), "\x01", b); };
}

struct NameCase {
    const char* what;
    std::string file;  // in results/
    Damage damage;
    int status;
    std::string said;                     // standard error, whole
    std::vector<std::string> shown;      // lines of the summary
    std::vector<std::string> notShown;   // lines it does not print
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }

class JunitNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(JunitNames, ANameOnlyWhereTheFilesAgree) {
    const NameCase& c = GetParam();
    ScratchDir dir;
    matchJunit();
    const std::string whole = runProgram(SUMMARY_BIN, {"results", RUN}).out;
    const std::string path = "results/" + c.file;
    writeFile(path, c.damage(readFile(path)));
    const RunResult r = runProgram(SUMMARY_BIN, {"results", RUN});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.said);
    const std::vector<std::string> lines = test::lines(r.out);
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    for (const std::string& line : c.shown) EXPECT_TRUE(has(line)) << line << "\n" << r.out;
    for (const std::string& line : c.notShown) EXPECT_FALSE(has(line)) << line << "\n" << r.out;
    // The counts stay those of the whole run.
    const std::vector<std::string> wholeLines = test::lines(whole);
    ASSERT_GE(wholeLines.size(), 3u);
    EXPECT_TRUE(has(wholeLines[2])) << wholeLines[2] << "\n" << r.out;
}

const std::string COUNTER_BLOCK = "  junit.swingui.CounterPanel + junit.textui.ResultPrinter -> junit.textui.ResultPrinter";
const std::string RUNNER_BLOCK = "  junit.swingui.TestRunner.15 + junit.textui.TestRunner -> junit.textui.TestRunner";
const std::string SETUP_BLOCK =
    "  junit.extensions.TestSetup.1 -> junit.extensions.TestSetup.1 + org.junit.runners.model.TestClass.1";
const std::string COUNTER_LINE =
    "\"53_junit.swingui.CounterPanel____100_junit.textui.ResultPrinter____\",\"26_junit.textui.ResultPrinter____\","
    "Class,0.576177";
const std::string SETUP_LINE =
    "\"22_junit.extensions.TestSetup$1____\",\"5_junit.extensions.TestSetup$1____316_org.junit.runners.model.TestClass$"
    "1____\",Class,0.795918";

// A row of a raw entity list that does not give the name the merge list
// gives a member.
std::string notTheMember(const std::string& list, long count, const std::string& first) {
    return "summary: the raw entity list results/" + list + " does not agree with the raw merge list results/" + MERGES +
           ": " + std::to_string(count) + " vertex row" + (count == 1 ? " of it does" : "s of it do") +
           " not give the name of a member of a merged block there (the first: " + first +
           "); the summary above takes no name from " + (count == 1 ? "that row" : "those rows") + "\n";
}

std::string counterPanelRow(const std::string& quoted) {
    return "its row of vertex 53, \"" + quoted + "\", is not the member that line 5 of the raw merge list, \"" +
           COUNTER_LINE + "\", names \"53_junit.swingui.CounterPanel_\"";
}

// A row of the raw entity list of graph 1 that does not give the label of
// an "nd" row.
std::string notTheDeleted(long count, const std::string& first) {
    return "summary: the raw entity list results/" + OLD_LIST + " does not agree with the match result file: " +
           std::to_string(count) + " vertex row" + (count == 1 ? " of it does" : "s of it do") +
           " not give the label of the match result file (the first: " + first + "); the summary above takes no name " +
           (count == 1 ? "from that row" : "from those rows") + "\n";
}

const std::string PARTIAL = "Partial summary: only whole rows count (standard error names what is cut)";

INSTANTIATE_TEST_SUITE_P(
    Damages, JunitNames,
    ::testing::Values(
        NameCase{"a whole run", OLD_LIST, [](const std::string& t) { return t; }, 0, "",
                 {COUNTER_BLOCK, RUNNER_BLOCK, SETUP_BLOCK, "  junit.awtui.Logo"},
                 {PARTIAL}},
        NameCase{"the rows of two members of blocks swapped", OLD_LIST,
                 swapping("\"junit.textui.ResultPrinter\",\"Class\"\n", "\"junit.textui.TestRunner\",\"Class\"\n"), 2,
                 notTheMember(OLD_LIST, 2,
                              "its row of vertex 100, \"junit.textui.TestRunner\", is not the member that line 5 of the "
                              "raw merge list, \"" + COUNTER_LINE + "\", names \"100_junit.textui.ResultPrinter_\""),
                 {PARTIAL, "  junit.swingui.CounterPanel + vertex 100 -> junit.textui.ResultPrinter",
                  "  junit.swingui.TestRunner.15 + vertex 101 -> junit.textui.TestRunner"},
                 {"  junit.swingui.CounterPanel + junit.textui.TestRunner -> junit.textui.ResultPrinter", COUNTER_BLOCK}},
        NameCase{"a member's row renamed, graph 2", NEW_LIST,
                 replacing("\"org.junit.runners.model.TestClass.1\",", "\"org.junit.runners.model.TestClassX.1\","), 2,
                 notTheMember(NEW_LIST, 1,
                              "its row of vertex 316, \"org.junit.runners.model.TestClassX.1\", is not the member that "
                              "line 1 of the raw merge list, \"" + SETUP_LINE +
                                  "\", names \"316_org.junit.runners.model.TestClass$1_\""),
                 {PARTIAL, "  junit.extensions.TestSetup.1 -> junit.extensions.TestSetup.1 + vertex 316"},
                 {SETUP_BLOCK}},
        NameCase{"a member's row cut", OLD_LIST,
                 replacing("\"junit.swingui.CounterPanel\",\"Class\"\n", "\"junit.swingui.Coun\n"), 2,
                 notTheMember(OLD_LIST, 1, counterPanelRow("\"junit.swingui.Coun")),
                 {PARTIAL, "  vertex 53 + junit.textui.ResultPrinter -> junit.textui.ResultPrinter"},
                 {COUNTER_BLOCK}},
        NameCase{"a member's row emptied", OLD_LIST,
                 replacing("\"junit.swingui.CounterPanel\",\"Class\"\n", "\n"), 2,
                 notTheMember(OLD_LIST, 1, counterPanelRow("")),
                 {PARTIAL, "  vertex 53 + junit.textui.ResultPrinter -> junit.textui.ResultPrinter"},
                 {COUNTER_BLOCK}},
        // A row is quoted as it stands.
        NameCase{"a member's row with blanks after it", OLD_LIST,
                 replacing("\"junit.swingui.CounterPanel\",\"Class\"\n", "\"junit.swingui.CounterPanel\",\"Class\"  \n"), 2,
                 notTheMember(OLD_LIST, 1, counterPanelRow("\"junit.swingui.CounterPanel\",\"Class\"  ")),
                 {PARTIAL, "  vertex 53 + junit.textui.ResultPrinter -> junit.textui.ResultPrinter"},
                 {COUNTER_BLOCK}},
        // The "nd" rows, read in vertex order as graphmat writes them,
        // account for every vertex: the list is named, the deleted count
        // stays.
        NameCase{"a deleted class's row renamed", OLD_LIST,
                 replacing("\"junit.awtui.Logo\",", "\"junit.awtui.Logos\","), 2,
                 notTheDeleted(1, "its row of vertex 3, \"junit.awtui.Logos\", is not the vertex that line 60 of the "
                                  "match result file results/" + RUN + ".csv, \"nd,junit.awtui.Logo,,,,,,,250,400,\", "
                                  "labels \"junit.awtui.Logo\""),
                 {PARTIAL + "; 0 matched pairs, 1 deleted and 0 inserted vertices without a name in a raw entity list "
                            "are in no group below",
                  "Classes: 23 matched (16 with a new name), 29 deleted, 281 inserted", "  junit.awtui.AboutDialog"},
                 {"  junit.awtui.Logo", "  junit.awtui.Logos"}},
        NameCase{"the rows of two deleted classes swapped", OLD_LIST,
                 swapping("\"junit.awtui.AboutDialog\",\"Class\"\n", "\"junit.awtui.Logo\",\"Class\"\n"), 2,
                 notTheDeleted(2, "its row of vertex 0, \"junit.awtui.Logo\", is not the vertex that line 57 of the "
                                  "match result file results/" + RUN + ".csv, \"nd,junit.awtui.AboutDialog,,,,,,,250,500,\", "
                                  "labels \"junit.awtui.AboutDialog\""),
                 {"Classes: 23 matched (16 with a new name), 28 deleted, 281 inserted", "  junit.awtui.AboutDialog.1"},
                 {"  junit.awtui.Logo", "  junit.awtui.AboutDialog"}},
        // One line written twice costs that line alone.
        NameCase{"the merge list's first line written twice", MERGES,
                 [](const std::string& t) { return t.substr(0, t.find('\n') + 1) + t; }, 2,
                 "summary: the raw merge list results/" + MERGES + " does not agree with the match result file: its line "
                 "2, \"" + SETUP_LINE + "\", names the merged block of its line 1 again; the summary above counts only "
                 "the lines that agree\n",
                 {PARTIAL, COUNTER_BLOCK, RUNNER_BLOCK, SETUP_BLOCK}, {}}),
    test::CaseName());

// Two overloaded methods of one class whose rows of the raw entity list
// are swapped: in reader mode 9 the labels of the match result file carry
// no parameters, so no file tells the change, and the summary lists the
// two renames the rows now say.
TEST(SummaryNames, TwoOverloadsSwappedAreWhatNoFileCanTell) {
    ScratchDir dir;
    writeFile("old.txt", "1,0\nc,0,p.A\nm,0,public@void@m@(int)\nm,0,public@void@m@(String)\nm,0,public@void@gone@()\n");
    writeFile("new.txt", "1,0\nc,0,p.A\nm,0,public@void@m@(int)\nm,0,public@void@m@(String)\n");
    const RunResult matched =
        runProgram(GRAPHMAT_BIN, {"-h", "9", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o", "old.txt", "-n", "new.txt"});
    ASSERT_EQ(matched.status, 0) << matched.err;
    const std::string run = "old__new__1__0.5__1__1__0__1";
    ASSERT_TRUE(contains(readFile("results/" + run + ".csv"), "\nns,3,3,p.A.m,p.A.m,"));
    writeFile("results/raw_old.csv", swapping("\"p.A.m(int)\",\"Method\"\n", "\"p.A.m(String)\",\"Method\"\n")(
                                         readFile("results/raw_old.csv")));
    const RunResult r = runProgram(SUMMARY_BIN, {"results", run});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(contains(r.out, "Members (methods and fields) matched with a new name (old name -> new name):\n"
                                "  Method  p.A.m(String) -> p.A.m(int)\n"
                                "  Method  p.A.m(int) -> p.A.m(String)\n"))
        << r.out;
}

}  // namespace
}  // namespace graphmat
