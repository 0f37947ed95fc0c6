// The tunnel program end to end: the shipped example series and series
// lists that cannot be tracked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "TunnelFixture.h"

namespace graphmat::test {
namespace {

namespace fs = std::filesystem;

const char* const PARAMETERS = "__1__0.5__1__1__0__1.csv";
const std::string M34 = std::string("m,matches/shop-3__shop-4") + PARAMETERS + "\n";
// The example's list, as shipped.
const std::string SERIES = "g,shop-4.txt\ng,shop-3.txt\ng,shop-2.txt\ng,shop-1.txt\n" + M34 +
                           std::string("m,matches/shop-2__shop-3") + PARAMETERS + "\nm,matches/shop-1__shop-2" +
                           PARAMETERS + "\n";
// graphmat as the advice of tunnel's messages names it: beside tunnel,
// quoted for the shell.
const std::string GRAPHMAT = "'" + std::string(GRAPHMAT_BIN) + "'";
const std::string WEIGHTS = " -h 4 -d 1 -g 0.5 -e 1 -y 1 -c 0 -s 1 -o '";

// The command that matches the step from `older` to `newer` (class diagram
// files OLDER.txt and NEWER.txt) with the weights of PARAMETERS and puts
// the file at `listed`, under the folder `folder` (both plain names, quoted
// as the command quotes them); `listed` empty: graphmat's results/ file.
std::string stepCommand(const std::string& older, const std::string& newer, const std::string& folder,
                        const std::string& listed) {
    const std::string run = "results/" + older + "__" + newer + PARAMETERS;
    return "mkdir -p results" + (folder.empty() ? "" : " '" + folder + "'") + " && " + GRAPHMAT + WEIGHTS + older +
           ".txt' -n '" + newer + ".txt'" + (listed.empty() ? "" : " && cp '" + run + "' '" + listed + "'");
}

// The advice that asks for a step to be matched again, its match result
// file listed at `listed`: what the command does, then the command on a
// line of its own.
std::string matchAgain(const std::string& older, const std::string& newer, const std::string& listed) {
    const std::size_t slash = listed.rfind('/');
    return "this command matches the step again and puts its match result file where the list names it (run in the "
           "folder tunnel was run in):\n" +
           stepCommand(older, newer, slash == std::string::npos ? "" : listed.substr(0, slash), listed);
}

// The change that lists the "g" lines of a list newest first.
std::string reverseTheVersions(int newestLine, const std::string& newest, int oldestLine, const std::string& oldest) {
    return "reverse the order of the \"g\" lines, so that line " + std::to_string(newestLine) + " (\"" + newest +
           ".txt\") comes first and line " + std::to_string(oldestLine) + " (\"" + oldest + ".txt\") last";
}

// A step matched with `older` as -n: the command that matches it with
// `older` as -o and puts its file beside the listed one, then the change of
// the list's line `line` to name it.
std::string matchSwappedStep(const std::string& older, const std::string& newer, int line) {
    const std::string file = "matches/" + older + "__" + newer + PARAMETERS;
    return "the step was matched with its versions swapped: this command matches it again with \"" + older +
           "\" as -o and puts its match result file at \"" + file + "\" (run in the folder tunnel was run in); then "
           "change the path on line " + std::to_string(line) + " of \"list.txt\" to \"" + file + "\":\n" +
           stepCommand(older, newer, "matches", file);
}

// A scratch directory holding a copy of the example series.
struct ExampleSeries : ::testing::Test {
    ScratchDir dir;
    void SetUp() override {
        copyExampleFiles("series", exampleSeriesFiles());
    }
    static std::vector<std::string> results() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("results")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ExampleSeries, MatchFilesAreThoseOfTheMatcher) {
    for (auto [older, newer] : {std::pair{"1", "2"}, {"2", "3"}, {"3", "4"}}) {
        const std::string o = std::string("shop-") + older, n = std::string("shop-") + newer;
        RunResult run = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                  o + ".txt", "-n", n + ".txt"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string name = o + "__" + n + PARAMETERS;
        EXPECT_EQ(readFile("results/" + name), readFile("matches/" + name)) << name;
    }
}

TEST_F(ExampleSeries, FiveReports) {
    RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(results(), (std::vector<std::string>{"_tunnel_shop-4.csv", "ctunnel_shop-4.csv", "raw_tunnel_shop-4.csv",
                                                   "rtunnel_shop-4.csv", "tunnel_shop-4.csv"}));

    // Step costs: the two overall costs of each class's row in the three
    // match result files (Invoice: Order's 183.333 + 100, 0 + 0, 0 + 75);
    // creation: class insertion 50 plus 25 per outgoing arc in the oldest
    // version of the thread (Payment: created in shop-2 with one arc).
    EXPECT_EQ(readFile("results/_tunnel_shop-4.csv"),
              "p,0,shop.Cart,195,198,214,265,\n"
              "c,0,shop.Cart,100,0,0,100,\n"
              "p,1,shop.Item,192,157,169,224,\n"
              "c,1,shop.Item,50,0,0,50,\n"
              "p,2,shop.Client,136,107,115,143,\n"
              "c,2,shop.Client,0,0,85,75,\n"
              "p,3,shop.util.Logger,192,192,207,255,\n"
              "c,3,shop.util.Logger,0,0,0,50,\n"
              "p,4,shop.Payment,79,107,115,\n"
              "c,4,shop.Payment,50,0,0,75,\n"
              "p,5,shop.Invoice,202,164,176,111,\n"
              "c,5,shop.Invoice,283,0,75,125,\n");

    // Client was Customer in shop-1; Logger moved from util; the matcher
    // took Order for Invoice's former self; Payment appeared in shop-2.
    EXPECT_EQ(readFile("results/ctunnel_shop-4.csv"),
              "0,shop.Cart,3,1,shop-4__shop.Cart\n"
              "1,shop.Item,3,1,shop-4__shop.Item\n"
              "2,shop.Client,3,2,shop-4__shop.Client,shop-1__shop.Customer\n"
              "3,shop.util.Logger,3,2,shop-4__shop.util.Logger,shop-2__util.Logger\n"
              "4,shop.Payment,2,1,shop-4__shop.Payment\n"
              "5,shop.Invoice,3,2,shop-4__shop.Invoice,shop-3__shop.Order\n");

    EXPECT_EQ(readFile("results/rtunnel_shop-4.csv"),
              "0,shop.Cart,1,shop.Item,3,1,shop-4__100000\n"
              "2,shop.Client,0,shop.Cart,3,1,shop-4__010000\n"
              "0,shop.Cart,3,shop.util.Logger,3,1,shop-4__001000\n"
              "4,shop.Payment,5,shop.Invoice,2,1,shop-4__001000\n"
              "5,shop.Invoice,2,shop.Client,3,1,shop-4__100000\n"
              "5,shop.Invoice,3,shop.util.Logger,3,1,shop-4__001000\n"
              "0,shop.Cart,5,shop.Invoice,0,1,shop-4__010000\n"
              "5,shop.Invoice,1,shop.Item,0,1,shop-4__001000\n");

    // Five pairs keep one signature in all four versions; Cart->Invoice and
    // Invoice->Item are new in shop-4, Order->Cart is gone from it.
    EXPECT_EQ(readFile("results/raw_tunnel_shop-4.csv"),
              "\nshop.Cart,shop.Cart,shop.Cart,shop.Cart"
              "\nshop.Item,shop.Item,shop.Item,shop.Item"
              "\nshop.Client,shop.Client,shop.Client,shop.Customer"
              "\nshop.util.Logger,shop.util.Logger,util.Logger,util.Logger"
              "\nshop.Payment,shop.Payment,shop.Payment"
              "\nshop.Invoice,shop.Order,shop.Order,shop.Order"
              "\n\n tunnelSize,5"
              "\nshop.Cart,shop.Invoice,10000\\1,,,,,,1,1"
              "\nshop.Invoice,shop.Cart,1000\\3,,,,,,3,3"
              "\nshop.Invoice,shop.Item,1000\\1,,,,,,1,1"
              "\n labelStats,1,2\n labelStats,3,1"
              "\n\n Original Edges in the tunnel : 7\n\n"
              "\n\n Perfect Edge Matching : 5\n\n"
              "\n\n Threads \n\n0,4\n1,4\n2,4\n3,4\n4,3\n5,4\n"
              "\n\n Costs in tunnel \n\n0,100\n1,50\n2,85\n3,0\n5,358\n");

    auto rows = csvRows(readFile("results/tunnel_shop-4.csv"));
    ASSERT_EQ(rows.size(), 7u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 101u);
    std::map<std::string, std::string> cart, payment;
    for (std::size_t k = 0; k < rows[0].size(); ++k) {
        cart[rows[0][k]] = rows[1][k];
        payment[rows[0][k]] = rows[5][k];
    }
    // Cart: step costs 100, 0, 0 and creation 100 over four versions.
    EXPECT_EQ(cart["EC"], "200");
    EXPECT_EQ(cart["MeanEC"], "50");
    EXPECT_EQ(cart["StdEC"], "50");
    EXPECT_EQ(cart["LastEC"], "100");
    // Cart gained checkout() in shop-4 and clear() in shop-2; getTotal()
    // became computeTotal() in shop-3.
    EXPECT_EQ(cart["nbAddMet"], "2");
    EXPECT_EQ(cart["lastNbAddMet"], "1");
    EXPECT_EQ(cart["nbRenMet"], "1");
    EXPECT_EQ(cart["nbMet"], "5");
    EXPECT_EQ(cart["lastNbMet"], "4");
    EXPECT_EQ(cart["newClass"], "0");
    // Payment: thread of three versions, step costs 50, 0, 0, creation 75.
    EXPECT_EQ(payment["EC"], "125");
    EXPECT_EQ(payment["MeanEC"], "31.25");
    EXPECT_EQ(payment["CR"], "79");
}

TEST_F(ExampleSeries, ExtraFieldsAndOtherLinesChangeNothing) {
    ASSERT_EQ(runProgram(TUNNEL_BIN, {"series.txt"}).status, 0);
    std::map<std::string, std::string> first;
    for (const std::string& name : results()) first[name] = readFile("results/" + name);
    fs::remove_all("results");
    fs::create_directory("results");

    std::string list = "# a comment\nG,shop-9.txt\n\n";
    for (const std::string& line : lines(readFile("series.txt")))
        if (!line.empty()) list += line + ",x,x,x,x,x,x,x,x,x,x,x,x\r\n";
    writeFile("list.txt", list);
    RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& [name, text] : first) EXPECT_EQ(readFile("results/" + name), text) << name;
    // The ignored lines are named, the blank one is not.
    EXPECT_EQ(run.err,
              "\"list.txt\" line 1: line ignored: its first field \"# a comment\" is neither \"g\" (a version) nor "
              "\"m\" (a match result file)\n"
              "\"list.txt\" line 2: line ignored: its first field \"G\" is neither \"g\" (a version) nor \"m\" (a "
              "match result file)\n");
}

// A list whose lines end in carriage returns, in any number before the
// line feed (a list converted to CRLF twice) or at the end of the file,
// runs as the list itself: the same reports, output and messages.
TEST_F(ExampleSeries, CarriageReturnsThatEndTheListsLinesAreNoPartOfThem) {
    const RunResult plain = runProgram(TUNNEL_BIN, {"series.txt"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    std::map<std::string, std::string> first;
    for (const std::string& name : results()) first[name] = readFile("results/" + name);
    ASSERT_EQ(first.size(), 5u);
    // The line end of every line, and of the last one.
    const std::vector<std::pair<std::string, std::string>> ends = {
        {"\r\n", "\r\n"}, {"\r\r\n", "\r\r\n"}, {"\r\r\r\n", "\r\r\r\n"}, {"\r\r\n", "\r\r"}, {"\n", "\r"}};
    for (const auto& [end, last] : ends) {
        SCOPED_TRACE(::testing::PrintToString(end + " " + last));
        std::string list;
        for (const std::string& line : lines(readFile("series.txt")))
            if (!line.empty()) list += line + end;
        list.replace(list.size() - end.size(), end.size(), last);
        writeFile("list.txt", list);
        fs::remove_all("results");
        fs::create_directory("results");
        const RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, plain.err);
        EXPECT_EQ(run.out, plain.out);
        EXPECT_EQ(results().size(), first.size());
        for (const auto& [name, text] : first) EXPECT_EQ(readFile("results/" + name), text) << name;
    }
}

// A first line that carries two byte-order marks, or part of one (only one
// whole mark at the very start of the file is skipped), is another kind of
// line: the newest version is lost, as specified, and no longer silently -
// the line is named with its bytes, and so is the match result file that
// no longer has its step. The run goes on with the versions it has.
TEST_F(ExampleSeries, AnIgnoredLineIsNamedWithTheBytesThatHideItsKind) {
    const std::string list = readFile("series.txt");
    ASSERT_EQ(list.compare(0, 13, "g,shop-4.txt\n"), 0) << list;
    const std::string lostStep = std::string("the match result file \"matches/shop-3__shop-4") + PARAMETERS +
                                 "\" is not read: no two consecutive versions listed above this line are \"shop-3\" "
                                 "(older) and \"shop-4\" (newer)\n";
    const std::string hint = "; without the other bytes it would be a \"g\" line (a UTF-8 byte-order mark, EF BB BF, "
                             "is skipped only once, at the very start of the file)\n";
    const std::vector<std::pair<std::string, std::string>> starts = {
        {"\xEF\xBB\xBF\xEF\xBB\xBF", "\\xEF\\xBB\\xBFg"},
        {"\xEF\xBB", "\\xEF\\xBBg"},
    };
    for (const auto& [start, shown] : starts) {
        SCOPED_TRACE(shown);
        writeFile("list.txt", start + list);
        fs::remove_all("results");
        fs::create_directory("results");
        const RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "\"list.txt\" line 1: line ignored: its first field \"" + shown +
                               "\" is neither \"g\" (a version) nor \"m\" (a match result file)" + hint +
                               "\"list.txt\" line 5: " + lostStep);
        EXPECT_TRUE(fileExists("results/_tunnel_shop-3.csv"));
    }
}

// An "m" line that is not read is named once, with the true reason, and the
// run goes on with the reports of the plain list: a second line for a step
// (whatever its file holds, here a file that does not exist: it is not
// opened), a name without cost parameters before the last "m" line.
TEST_F(ExampleSeries, AMatchLineThatIsNotReadIsNamedOnce) {
    ASSERT_EQ(runProgram(TUNNEL_BIN, {"series.txt"}).status, 0);
    std::map<std::string, std::string> plain;
    for (const std::string& name : results()) plain[name] = readFile("results/" + name);
    ASSERT_EQ(readFile("series.txt"), SERIES);
    const std::string versions = "g,shop-4.txt\ng,shop-3.txt\ng,shop-2.txt\ng,shop-1.txt\n";
    const std::string steps = SERIES.substr(versions.size());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {SERIES + "m,elsewhere/shop-3__shop-4" + PARAMETERS + "\n",
         "\"list.txt\" line 8: the match result file \"elsewhere/shop-3__shop-4" + std::string(PARAMETERS) +
             "\" is not read: the step from \"shop-4\" to \"shop-3\" reads the match result file "
             "\"matches/shop-3__shop-4" + PARAMETERS + "\" (line 5); an \"m\" line after the first for a step is ignored\n"},
        {versions + "m,shop-3__shop-4.csv\n" + steps,
         "\"list.txt\" line 5: the match result file \"shop-3__shop-4.csv\" is not read: its name holds no cost "
         "parameters after the names of its two versions (OLDER__NEWER__dwn__dwe__ew__asy__lw__seed.csv, as graphmat names "
         "it)\n"},
        {versions + "m,shop-4.csv\n" + steps,
         "\"list.txt\" line 5: the match result file \"shop-4.csv\" is not read: its name does not name two versions "
         "(OLDER__NEWER__...csv)\n"},
        // A line of a step matched with its versions swapped, beside the
        // line of the step's file: the run goes on.
        {SERIES + "m,results/shop-4__shop-3" + PARAMETERS + "\n",
         "\"list.txt\" line 8: the match result file \"results/shop-4__shop-3" + std::string(PARAMETERS) +
             "\" is not read: no two consecutive versions listed above this line are \"shop-4\" (older) and "
             "\"shop-3\" (newer)\n"},
    };
    for (const auto& [list, message] : cases) {
        SCOPED_TRACE(list);
        fs::remove_all("results");
        fs::create_directory("results");
        writeFile("list.txt", list);
        const RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, message);
        for (const auto& [name, text] : plain) EXPECT_EQ(readFile("results/" + name), text) << name;
    }
}

// An "m" line that names a version's raw entity list, raw_NAME.csv: named as
// what it is, with the match result files of the version's steps that lie
// beside it (status 1, nothing written); the list of a graph the series does
// not hold is an "m" line not read.
TEST_F(ExampleSeries, ARawEntityListIsNamedAsWhatItIs) {
    const std::string versions = "g,shop-4.txt\ng,shop-3.txt\ng,shop-2.txt\ng,shop-1.txt\n";
    const std::string steps = SERIES.substr(versions.size());
    fs::create_directories("results");
    struct Case {
        std::string what, listed;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"beside the files of both steps of the version", "matches/raw_shop-3.csv", 1,
         "\"list.txt\" line 5: the match result file \"matches/raw_shop-3.csv\" is the raw entity list of the version "
         "\"shop-3\" (the names and categories of its vertices), not a match result file; nothing is written: list "
         "the match result file of its step instead, one of \"matches/shop-2__shop-3" + std::string(PARAMETERS) +
             "\" or \"matches/shop-3__shop-4" + PARAMETERS + "\"\n"},
        {"beside no file of a step", "results/raw_shop-3.csv", 1,
         "\"list.txt\" line 5: the match result file \"results/raw_shop-3.csv\" is the raw entity list of the version "
         "\"shop-3\" (the names and categories of its vertices), not a match result file; nothing is written: list "
         "the match result file of its step instead (\"shop-2__shop-3__...csv\" or \"shop-3__shop-4__...csv\"; none "
         "lies in \"results/\")\n"},
        {"of a graph the series does not hold", "raw_shop-9.csv", 0,
         "\"list.txt\" line 5: the match result file \"raw_shop-9.csv\" is not read: it is the raw entity list of the "
         "graph \"shop-9\", not a match result file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("list.txt", versions + "m," + c.listed + "\n" + steps);
        const RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
}

// A step that cannot be read is not tracked as one in which no class has a
// partner (every thread would end there): a match result file that does
// not open, or that holds no line of a match result file whatever its
// first line, refuses the series, as a file cut short does. One line names
// the file, why, and the command that matches the step; nothing is written.
// A folder in the file's place is named as the thing to move first: the
// command's cp would put the file into it.
struct UnreadStep {
    const char* what;
    std::function<void(const std::string& path)> make;  // puts it in the step file's place
    std::string fault;  // what is said after the quoted path, before "; nothing is written: " and the advice
    std::string listed = "";  // the path of the "m" line, when another than the file's
    std::string first = "";   // what the advice asks for before the command
};

void PrintTo(const UnreadStep& c, std::ostream* out) { *out << c.what; }

class UnreadStepTest : public ExampleSeries, public ::testing::WithParamInterface<UnreadStep> {};

const std::string STEP_FILE = std::string("matches/shop-1__shop-2") + PARAMETERS;
const std::string MATCH_THE_STEP = matchAgain("shop-1", "shop-2", STEP_FILE);
const std::string NO_MATCH_LINES =
    " holds no line of a match result file (no \"Cost:\" line, no \" NODES,\" or \" EDGES,\" banner, no \"ns\", "
    "\"nd\", \"ni\", \"ed\", \"es1\" or \"ei\" row): it is no match result file";

// Writes the example series list to `listPath` with the step's "m" line
// naming `listed` in place of the step's match result file.
void listTheStepAs(const std::string& listed, const std::string& listPath = "series.txt") {
    std::string list = readFile("series.txt");
    list.replace(list.find(STEP_FILE), STEP_FILE.size(), listed);
    writeFile(listPath, list);
}

// The other lists of a matching run of the step, in the run's own results/.
std::string listOfTheRun(const std::string& name) {
    fs::create_directories("run/results");
    const fs::path back = fs::current_path();
    fs::current_path("run");
    const RunResult run = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                    "../shop-1.txt", "-n", "../shop-2.txt"});
    fs::current_path(back);
    EXPECT_EQ(run.status, 0) << run.err;
    return readFile("run/results/" + name);
}

TEST_P(UnreadStepTest, RefusesTheSeriesAndWritesNothing) {
    const UnreadStep& c = GetParam();
    const std::string listed = c.listed.empty() ? STEP_FILE : c.listed;
    listTheStepAs(listed);
    fs::remove(STEP_FILE);
    c.make(STEP_FILE);
    const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\"series.txt\" line 7: the match result file \"" + listed + "\"" + c.fault +
                           "; nothing is written: " + c.first + matchAgain("shop-1", "shop-2", listed) + "\n");
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(run.out.find("Creating Tunnel"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UnreadStepTest,
    ::testing::Values(
        UnreadStep{"a matching that crashed before it wrote the file", [](const std::string&) {},
                   " does not open: No such file or directory"},
        UnreadStep{"a typo in the m line", [](const std::string&) {},
                   " does not open: No such file or directory",
                   std::string("matches/shop-1__shop-2") + "__1__0.5__1__1__0__1.cvs"},
        UnreadStep{"a directory", [](const std::string& path) { fs::create_directory(path); },
                   " is a folder, not a file", "",
                   "move the folder \"" + STEP_FILE + "\" out of the way first (cp would put the file into it), then "},
        UnreadStep{"a path through a file", [](const std::string&) {},
                   " does not open: Not a directory",
                   "shop-1.txt/shop-1__shop-2" + std::string(PARAMETERS)},
        // A device in the file's place is named as every other step file
        // that cannot be used, before any of it is read.
        UnreadStep{"the null device", [](const std::string& path) { fs::create_symlink("/dev/null", path); },
                   " is a device, not a file"},
        UnreadStep{"a device that never ends", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
                   " is a device, not a file"},
        UnreadStep{"a file whose read fails",
                   [](const std::string& path) { fs::create_symlink("/proc/self/mem", path); },
                   " cannot be read: a read failed before the end of the file (Input/output error)"},
        UnreadStep{"100 bytes 0", [](const std::string& path) { writeFile(path, std::string(100, '\0')); },
                   NO_MATCH_LINES},
        UnreadStep{"the step's class diagram",
                   [](const std::string& path) { writeFile(path, readFile("shop-2.txt")); }, NO_MATCH_LINES},
        UnreadStep{"the class diagram without its last line end",
                   [](const std::string& path) {
                       const std::string diagram = readFile("shop-1.txt");
                       writeFile(path, diagram.substr(0, diagram.size() - 1));
                   },
                   NO_MATCH_LINES},
        UnreadStep{"the class diagram after one empty line",
                   [](const std::string& path) { writeFile(path, "\n" + readFile("shop-1.txt")); }, NO_MATCH_LINES},
        UnreadStep{"the raw pair list of the run",
                   [](const std::string& path) {
                       writeFile(path, listOfTheRun("raw_shop-1__shop-2" + std::string(PARAMETERS)));
                   },
                   NO_MATCH_LINES},
        // The review lists copied under the name of the match result file:
        // told by their content, whole but no match result file.
        UnreadStep{"the review report of the run",
                   [](const std::string& path) {
                       writeFile(path, listOfTheRun("shop-1__shop-2" + std::string(PARAMETERS) + ".csv.csv"));
                   },
                   " is a match review report or summary (its header lines and the banner \"*Matched classes with "
                   "different names*\"), not a match result file"},
        UnreadStep{"the review summary of the run",
                   [](const std::string& path) {
                       writeFile(path, listOfTheRun("shop-1__shop-2" + std::string(PARAMETERS) + ".csv.csv.csv"));
                   },
                   " is a match review report or summary (its header lines and the banner \"*Matched classes with "
                   "different names*\"), not a match result file"},
        UnreadStep{"the similar pairs of the run",
                   [](const std::string& path) { writeFile(path, listOfTheRun("sem_shop-1__shop-2_PAIRS.csv")); },
                   NO_MATCH_LINES},
        // A 0-byte file (cut before its first byte) stays cut short.
        UnreadStep{"an empty file", [](const std::string& path) { writeFile(path, ""); },
                   " is cut short: it holds no \"Cost:\" line"}),
    CaseName());

// Versions whose names begin with "raw_" keep their match result file
// "raw_1__raw_2__...csv"; the raw pair list of that run, "raw_raw_1__...",
// is refused as what it is.
TEST_F(ExampleSeries, VersionsNamedLikeARawListKeepTheirMatchResultFile) {
    fs::copy_file("shop-1.txt", "raw_1.txt");
    fs::copy_file("shop-2.txt", "raw_2.txt");
    fs::create_directories("results");
    const RunResult match = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                      "raw_1.txt", "-n", "raw_2.txt"});
    ASSERT_EQ(match.status, 0) << match.err;
    writeFile("raw.txt", "g,raw_2.txt\ng,raw_1.txt\nm,results/raw_1__raw_2__1__0.5__1__1__0__1.csv\n");
    RunResult run = runProgram(TUNNEL_BIN, {"raw.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    writeFile("raw.txt", "g,raw_2.txt\ng,raw_1.txt\nm,results/raw_raw_1__raw_2__1__0.5__1__1__0__1.csv\n");
    run = runProgram(TUNNEL_BIN, {"raw.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\"raw.txt\" line 3: the match result file \"results/raw_raw_1__raw_2__1__0.5__1__1__0__1.csv\" "
                       "is the raw pair list of a run, not its match result file; nothing is written: list the run's "
                       "match result file \"results/raw_1__raw_2__1__0.5__1__1__0__1.csv\" instead\n");
}

// A step whose read fails, under a folder whose name holds an escape: the
// message names the path with the escape shown, and the system's reason
// once, after the words of the tracker; the command writes the escape in a
// form that bash turns back into it.
TEST_F(ExampleSeries, AStepWhoseReadFailsIsNamedOnceWithItsControlBytesShown) {
    fs::create_directory("m\x1B");
    fs::create_symlink("/proc/self/mem", "m\x1B/shop-1__shop-2" + std::string(PARAMETERS));
    listTheStepAs("m\x1B/shop-1__shop-2" + std::string(PARAMETERS));
    const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\"series.txt\" line 7: the match result file \"m\\x1B/shop-1__shop-2" + std::string(PARAMETERS) +
                           "\" cannot be read: a read failed before the end of the file (Input/output error); nothing "
                           "is written: this command matches the step again and puts its match result file where the "
                           "list names it (run in the folder tunnel was run in):\nmkdir -p results $'m\\x1B' && " +
                           GRAPHMAT + WEIGHTS + "shop-1.txt' -n 'shop-2.txt' && cp 'results/shop-1__shop-2" +
                           PARAMETERS + "' $'m\\x1B/shop-1__shop-2" + PARAMETERS + "'\n");
    EXPECT_TRUE(results().empty());
}

// A step's file that does not open from the current folder but exists
// beside the list gets the hint of a version in that case.
TEST_F(ExampleSeries, AStepFileBesideTheListIsNamed) {
    fs::create_directory("list");
    fs::copy_file(STEP_FILE, "list/shop-1__shop-2" + std::string(PARAMETERS));
    listTheStepAs("shop-1__shop-2" + std::string(PARAMETERS), "list/series.txt");
    const RunResult run = runProgram(TUNNEL_BIN, {"list/series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\"list/series.txt\" line 7: the match result file \"shop-1__shop-2" + std::string(PARAMETERS) +
                           "\" does not open: No such file or directory (paths in a series list are read from the "
                           "current folder, and \"list/shop-1__shop-2" + PARAMETERS +
                           "\" exists: run tunnel from the list's folder); nothing is written: " +
                           matchAgain("shop-1", "shop-2", "shop-1__shop-2" + std::string(PARAMETERS)) + "\n");
    EXPECT_TRUE(results().empty());
}

// A whole match result file is read, whatever its rows: without any row of
// a matched pair (a matching that paired nothing, or rows that are all
// damaged) the step pairs nothing, and says so; with carriage returns
// before its line ends it reads as with line feeds alone.
TEST_F(ExampleSeries, AWholeMatchFileIsReadWhateverItsRows) {
    ASSERT_EQ(runProgram(TUNNEL_BIN, {"series.txt"}).status, 0);
    std::map<std::string, std::string> plain;
    for (const std::string& name : results()) plain[name] = readFile("results/" + name);
    const std::string whole = readFile(STEP_FILE);
    const std::size_t rows = whole.find("\nns,") + 1, edges = whole.find("\n\n EDGES,");
    ASSERT_LT(rows, edges);
    std::string crlf, crlfTwice;
    for (const char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const char c : whole) crlfTwice += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
    std::string damaged = whole;
    for (std::size_t at = rows; at < edges; at = damaged.find('\n', at) + 1) damaged[at] = 'x';
    // A matching that paired nothing deletes every class of the older
    // version: one "nd" row each, in vertex order.
    std::string deleted;
    for (const char* label : {"shop.Cart", "shop.Item", "shop.Customer", "shop.Order", "util.Logger"})
        deleted += "nd," + std::string(label) + ",,,,,,,50,50,\n";
    const std::string noRows = "\"" + STEP_FILE + "\": no match rows (\"ns\" lines); no class of this step has a "
                               "partner\n";
    struct Case {
        const char* what;
        std::string file;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"a matching that paired nothing", whole.substr(0, rows) + deleted + whole.substr(edges), noRows},
        // Every graph-1 class unaccounted for: the count tells it.
        {"every vertex row damaged", damaged,
         "\"" + STEP_FILE + "\": damaged: its rows do not account for 5 of the 5 vertices of \"shop-1\" (graph 1; the "
         "first, 0 \"shop.Cart\", is named by no row); 6 lines among its vertex rows cannot be used (the first: line "
         "8, \"xs,0,0,shop.Cart,shop.Cart,,,,0,0,0,400\", is no \"ns\", \"nd\" or \"ni\" row); the step is read from "
         "its other rows; " + MATCH_THE_STEP +
             "\n" + noRows},
        {"no vertex row at all", whole.substr(0, rows) + whole.substr(edges),
         "\"" + STEP_FILE + "\": damaged: its rows do not account for 5 of the 5 vertices of \"shop-1\" (graph 1; the "
         "first, 0 \"shop.Cart\", is named by no row); the step is read from its other rows; " + MATCH_THE_STEP + "\n" +
             noRows},
        {"carriage returns before the line ends", crlf, ""},
        {"two carriage returns before each line end", crlfTwice, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(STEP_FILE, c.file);
        fs::remove_all("results");
        fs::create_directory("results");
        const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(results().size(), 5u);
        if (c.err.empty()) {
            for (const auto& [name, text] : plain) EXPECT_EQ(readFile("results/" + name), text) << name;
        } else {
            // No class of shop-2 has an image in shop-1: every thread stops there.
            EXPECT_NE(readFile("results/raw_tunnel_shop-4.csv").find("\n\n tunnelSize,0"), std::string::npos);
        }
    }
}

// A match row cut short, as a full disk or a cut copy leaves the last row,
// is skipped and counted, whatever is left of its labels; the series is
// tracked. A complete row with a label other than its class's refuses the
// step, quoting only what differs.
TEST_F(ExampleSeries, ARowCutShortIsSkippedAndAForeignLabelRefusesTheStep) {
    const std::string path = std::string("matches/shop-1__shop-2") + PARAMETERS;
    const std::string whole = readFile(path);
    const std::string last = "ns,4,4,util.Logger,util.Logger,,,,0,0,0,250\n";
    ASSERT_NE(whole.find(last), std::string::npos);
    const std::string skipped = "\n Skipped rows : 1";
    const std::string order = "ns,3,3,shop.Order,shop.Order,,,,0,0,75,300\n";
    ASSERT_NE(whole.find(order), std::string::npos);
    struct Case {
        const char* what;
        std::string row;  // in place of the last "ns" row
        int status;
        std::string err;
        std::string replaced = "";  // the row replaced, when not the last one
    };
    // The lines of a row cut short, skipped for `reason` at `line`, and of
    // the damage it leaves (the vertex named by no row: `vertex`), with the
    // command that matches the step again on a line of its own.
    auto skippedAndDamaged = [&](int line, const std::string& reason, const std::string& vertex,
                                 const std::string& row) {
        const std::string at = " (the first at line " + std::to_string(line);
        return "\"" + path + "\": 1 match row skipped" + at + ": " + reason + ")\n\"" + path +
               "\": damaged: its rows do not account for 1 of the 5 vertices of \"shop-1\" (graph 1; the first, " +
               vertex + ", is named by no row); 1 of its rows is cut short (the first: line " + std::to_string(line) +
               ", \"" + row + "\", " + reason + "); the step is read from its other rows; " +
               matchAgain("shop-1", "shop-2", path) + "\n";
    };
    auto cutBeforeCosts = [&](int fields) {
        return "has " + std::to_string(fields) + " of the 12 fields of an \"ns\" row";
    };
    const std::string noField11 = cutBeforeCosts(11);
    const std::string logger = "4 \"util.Logger\"";
    // A row whose labels are not those of its classes: the refusal, with
    // the command that matches the class diagram files again.
    auto foreign = [&](const std::string& pairs, const std::string& classes) {
        return "\"series.txt\" line 7: the match result file \"" + path + "\" does not pair the classes of \"shop-1\" "
               "and \"shop-2\": its line 12 pairs " + pairs + ", but " + classes + "; it was made from another reading "
               "of the versions (a reader mode other than 4, 5, 8 and 9) or from other files: this command matches the "
               "step's class diagram files again in reader mode 4 (-h 5, 8 or 9 would do too) and puts its match result "
               "file where the list names it (run in the folder tunnel was run in):\n" +
               stepCommand("shop-1", "shop-2", "matches", path) + "\n";
    };
    const std::vector<Case> cases = {
        {"cut after the older label", "ns,4,4,util.Logger\n", 0,
         skippedAndDamaged(12, cutBeforeCosts(4), logger, "ns,4,4,util.Logger")},
        {"cut inside the newer label", "ns,4,4,util.Logger,util.Lo\n", 0,
         skippedAndDamaged(12, cutBeforeCosts(5), logger, "ns,4,4,util.Logger,util.Lo")},
        {"cut inside the costs", "ns,4,4,util.Logger,util.Logger,,,,0,0\n", 0,
         skippedAndDamaged(12, cutBeforeCosts(10), logger, "ns,4,4,util.Logger,util.Logger,,,,0,0")},
        // Short of the 12 fields of an "ns" row: the overall cost 75 of
        // shop.Order cut to 7 is not used.
        {"cut inside the second overall cost", "ns,3,3,shop.Order,shop.Order,,,,0,0,7\n", 0,
         skippedAndDamaged(11, noField11, "3 \"shop.Order\"", "ns,3,3,shop.Order,shop.Order,,,,0,0,7"), order},
        {"cut before its last field", "ns,4,4,util.Logger,util.Logger,,,,0,0,0\n", 0,
         skippedAndDamaged(12, noField11, logger, "ns,4,4,util.Logger,util.Logger,,,,0,0,0")},
        {"its kind alone", "ns\n", 0, skippedAndDamaged(12, cutBeforeCosts(1), logger, "ns")},
        {"cut after the older class", "ns,4\n", 0, skippedAndDamaged(12, cutBeforeCosts(2), logger, "ns,4")},
        {"another newer label", "ns,4,4,util.Logger,util.Log,,,,0,0,0,250\n", 1,
         foreign("\"util.Logger\" with \"util.Log\"", "class 4 of \"shop-2\" is \"util.Logger\"")},
        // A label's control byte is shown as \xHH, not sent to the terminal.
        {"a newer label holding an escape", "ns,4,4,util.Logger,util.\x1BLogger,,,,0,0,0,250\n", 1,
         foreign("\"util.Logger\" with \"util.\\x1BLogger\"", "class 4 of \"shop-2\" is \"util.Logger\"")},
        {"another older label", "ns,4,4,util.Log,util.Logger,,,,0,0,0,250\n", 1,
         foreign("\"util.Log\" with \"util.Logger\"", "class 4 of \"shop-1\" is \"util.Logger\"")},
    };
    for (const Case& c : cases) {
        std::string damaged = whole;
        const std::string& replaced = c.replaced.empty() ? last : c.replaced;
        damaged.replace(damaged.find(replaced), replaced.size(), c.row);
        writeFile(path, damaged);
        fs::remove_all("results");
        fs::create_directory("results");
        RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_EQ(results().size(), c.status == 0 ? 5u : 0u) << c.what;
        if (c.status == 0) {
            EXPECT_NE(run.out.find(skipped), std::string::npos) << c.what;
        }
    }
    // Two rows skipped are counted in the plural.
    std::string damaged = whole;
    damaged.replace(damaged.find(last), last.size(), "ns,4,4\nns,3,3,shop.Order\n");
    writeFile(path, damaged);
    RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "\"" + path + "\": 2 match rows skipped (the first at line 12: has 3 of the 12 fields of an "
                       "\"ns\" row)\n"
                       "\"" + path + "\": damaged: its rows do not account for 1 of the 5 vertices of \"shop-1\" "
                       "(graph 1; the first, 4 \"util.Logger\", is named by no row); 2 of its rows are cut short (the "
                       "first: line 12, \"ns,4,4\", has 3 of the 12 fields of an \"ns\" row); the step is read from its "
                       "other rows; " +
                           matchAgain("shop-1", "shop-2", path) + "\n");
}

struct BadSeries {
    const char* what;
    std::string list;
    std::string message;
};

void PrintTo(const BadSeries& c, std::ostream* out) { *out << c.what; }

class BadSeriesTest : public ExampleSeries, public ::testing::WithParamInterface<BadSeries> {};

TEST_P(BadSeriesTest, EndsWithAMessageAndWritesNothing) {
    const BadSeries& c = GetParam();
    writeFile("list.txt", c.list);
    RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, c.message + "\n") << c.what;
    EXPECT_TRUE(results().empty()) << c.what;
}


INSTANTIATE_TEST_SUITE_P(
    Lists, BadSeriesTest,
    ::testing::Values(
        BadSeries{"no version", "m,x\n",
                  "\"list.txt\" line 1: the match result file \"x\" is not read: its name does not name two versions "
                  "(OLDER__NEWER__...csv)\n"
                  "\"list.txt\": a series needs at least two versions (\"g\" lines); it lists 0"},
        BadSeries{"one version", "g,shop-4.txt\n",
                  "\"list.txt\": a series needs at least two versions (\"g\" lines); it lists 1"},
        BadSeries{"a class diagram that does not open", "g,shop-4.txt\ng,none.txt\n",
                  "\"list.txt\" line 2: the class diagram file \"none.txt\" does not open: No such file or directory"},
        // Paths are quoted, so that a blank at a path's end shows.
        BadSeries{"a path with a blank at its end", "g,shop-4.txt \ng,shop-3.txt\n",
                  "\"list.txt\" line 1: the class diagram file \"shop-4.txt \" does not open: No such file or directory"},
        // A control byte that a path still holds is shown as \xHH: a
        // carriage return inside a line (only those that end a line are
        // line ends), a tab, carriage returns before a blank at a line's end.
        BadSeries{"a carriage return inside a line", "g,shop-4.txt\rg,shop-3.txt\n",
                  "\"list.txt\" line 1: the class diagram file \"shop-4.txt\\x0Dg\" does not open: No such file or "
                  "directory"},
        BadSeries{"a path with a tab at its end", "g,shop-4.txt\t\r\ng,shop-3.txt\n",
                  "\"list.txt\" line 1: the class diagram file \"shop-4.txt\\x09\" does not open: No such file or "
                  "directory"},
        BadSeries{"carriage returns before a blank at a line's end", "g,shop-4.txt\r\r \r\r\ng,shop-3.txt\n",
                  "\"list.txt\" line 1: the class diagram file \"shop-4.txt\\x0D\\x0D \" does not open: No such file "
                  "or directory"},
        BadSeries{"a match file name holding an escape",
                  "g,shop-4.txt\r\r\ng,shop-3.txt\r\r\nm,matches/shop-3\x1B__shop-4" + std::string(PARAMETERS) + "\r\r\n",
                  std::string("\"list.txt\" line 3: the match result file \"matches/shop-3\\x1B__shop-4") + PARAMETERS +
                      "\" is not read: no two consecutive versions listed above this line are \"shop-3\\x1B\" (older) and "
                      "\"shop-4\" (newer)\n"
                      "\"list.txt\": no match result file for the step from \"shop-4\" to \"shop-3\" (an \"m\" line naming "
                      "\"./results/shop-3__shop-4__...csv\")"},
        BadSeries{"a class diagram that is a folder", "g,shop-4.txt\ng,matches\n",
                  "\"list.txt\" line 2: the class diagram file \"matches\" does not open: Is a directory"},
        BadSeries{"a match file naming the last version loaded as the newer one", "g,shop-4.txt\n" + M34,
                  std::string("\"list.txt\" line 2: the match result file \"matches/shop-3__shop-4") + PARAMETERS +
                      "\" names \"shop-4\" as the newer version, but no older version is listed after it"},
        // Two "m" lines or more, every one with its older version listed
        // first: the "g" lines list the versions oldest first.
        BadSeries{"versions listed oldest first",
                  "g,shop-1.txt\ng,shop-2.txt\ng,shop-3.txt\ng,shop-4.txt\nm,matches/shop-1__shop-2" +
                      std::string(PARAMETERS) + "\n" + M34,
                  std::string("\"list.txt\" line 5: the match result file \"matches/shop-1__shop-2") + PARAMETERS +
                      "\" pairs \"shop-1\" (older, -o) with \"shop-2\" (newer, -n), and the series lists \"shop-1\" "
                      "right before \"shop-2\", the older version first, as in each of the 2 \"m\" lines that pair "
                      "versions listed next to each other: the \"g\" lines list the versions oldest first, but the "
                      "tracker reads them newest first; " + reverseTheVersions(4, "shop-4", 1, "shop-1")},
        // One line alone may be either.
        BadSeries{"versions listed oldest first, one step", "g,shop-3.txt\ng,shop-4.txt\n" + M34,
                  std::string("\"list.txt\" line 3: the match result file \"matches/shop-3__shop-4") + PARAMETERS +
                      "\" pairs \"shop-3\" (older, -o) with \"shop-4\" (newer, -n), but the series lists \"shop-3\" "
                      "before \"shop-4\", as the newer version: either the \"g\" lines list the versions oldest first (" +
                      reverseTheVersions(2, "shop-4", 1, "shop-3") + "), or " + matchSwappedStep("shop-4", "shop-3", 3)},
        BadSeries{"a step matched with its versions swapped, the only step",
                  "g,shop-4.txt\ng,shop-3.txt\nm,matches/shop-4__shop-3" + std::string(PARAMETERS) + "\n",
                  std::string("\"list.txt\" line 3: the match result file \"matches/shop-4__shop-3") + PARAMETERS +
                      "\" pairs \"shop-4\" (older, -o) with \"shop-3\" (newer, -n), but the series lists \"shop-4\" "
                      "before \"shop-3\", as the newer version: either the \"g\" lines list the versions oldest first (" +
                      reverseTheVersions(2, "shop-3", 1, "shop-4") + "), or " + matchSwappedStep("shop-3", "shop-4", 3)},
        // Another step listed newest first: this one was matched swapped.
        BadSeries{"a step matched with its versions swapped beside one listed newest first",
                  "g,shop-4.txt\ng,shop-3.txt\ng,shop-2.txt\n" + M34 + "m,matches/shop-3__shop-2" +
                      std::string(PARAMETERS) + "\n",
                  std::string("\"list.txt\" line 5: the match result file \"matches/shop-3__shop-2") + PARAMETERS +
                      "\" pairs \"shop-3\" (older, -o) with \"shop-2\" (newer, -n), but the series lists \"shop-3\" "
                      "before \"shop-2\", as the newer version, and line 4 pairs its versions as the list orders them, "
                      "newer first: " + matchSwappedStep("shop-2", "shop-3", 5)},
        // A last "m" line whose name holds no cost parameters is said once,
        // by the failure it causes; when the run fails on another fault
        // first, the line is named on its own.
        BadSeries{"the last match file name without cost parameters", SERIES + "m,shop-3__shop-4.csv\n",
                  "\"list.txt\": no usable cost parameters in the name of the last match result file "
                  "\"shop-3__shop-4.csv\" (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)"},
        BadSeries{"the last match file name without cost parameters, a line ignored after it",
                  SERIES + "m,shop-3__shop-4.csv\n# end\n",
                  "\"list.txt\" line 9: line ignored: its first field \"# end\" is neither \"g\" (a version) nor \"m\" (a "
                  "match result file)\n"
                  "\"list.txt\": no usable cost parameters in the name of the last match result file "
                  "\"shop-3__shop-4.csv\" (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)"},
        BadSeries{"the only match file of a step without cost parameters", "g,shop-4.txt\ng,shop-3.txt\n"
                  "m,shop-3__shop-4.csv\n",
                  "\"list.txt\": no usable cost parameters in the name of the last match result file "
                  "\"shop-3__shop-4.csv\" (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)"},
        // The control bytes of a path are shown where a message quotes it
        // or a part of it.
        BadSeries{"a match file name with an escape in its newer name",
                  "g,shop-4.txt\ng,shop-3.txt\nm,matches/shop-3__shop-4\x1b[2K" + std::string(PARAMETERS) + "\n",
                  "\"list.txt\" line 3: the match result file \"matches/shop-3__shop-4\\x1B[2K" +
                      std::string(PARAMETERS) +
                      "\" is not read: no two consecutive versions listed above this line are \"shop-3\" (older) and "
                      "\"shop-4\\x1B[2K\" (newer)\n"
                      "\"list.txt\": no match result file for the step from \"shop-4\" to \"shop-3\" (an \"m\" line "
                      "naming \"./results/shop-3__shop-4__...csv\")"},
        BadSeries{"an empty path of a version", "g,shop-4.txt\ng,\n",
                  "\"list.txt\" line 2: a \"g\" line without the path of a class diagram file"},
        BadSeries{"an empty path of a match file", "g,shop-4.txt\ng,shop-3.txt\nm\n",
                  "\"list.txt\" line 3: an \"m\" line without the path of a match result file"},
        BadSeries{"a step without a match file", "g,shop-4.txt\ng,shop-3.txt\ng,shop-2.txt\n" + M34,
                  "\"list.txt\": no match result file for the step from \"shop-3\" to \"shop-2\" (an \"m\" line naming "
                  "\"./results/shop-2__shop-3__...csv\")"},
        BadSeries{"too few cost parameters in the last match file name",
                  "g,shop-4.txt\ng,shop-3.txt\n" + M34 + "m,other/a__b__1__2.csv\n",
                  "\"list.txt\" line 4: the match result file \"other/a__b__1__2.csv\" is not read: no two consecutive versions "
                  "listed above this line are \"a\" (older) and \"b\" (newer)\n"
                  "\"list.txt\": no usable cost parameters in the name of the last match result file "
                  "\"other/a__b__1__2.csv\" (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)"},
        BadSeries{"a cost parameter that is not a number",
                  "g,shop-4.txt\ng,shop-3.txt\n" + M34 + "m,other/a__b__1__x__1__1__0__1.csv\n",
                  "\"list.txt\" line 4: the match result file \"other/a__b__1__x__1__1__0__1.csv\" is not read: no two consecutive versions "
                  "listed above this line are \"a\" (older) and \"b\" (newer)\n"
                  "\"list.txt\": no usable cost parameters in the name of the last match result file "
                  "\"other/a__b__1__x__1__1__0__1.csv\" (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)"},
        BadSeries{"an asymmetry of -1", "g,shop-4.txt\ng,shop-3.txt\n" + M34 + "m,other/a__b__1__1__1__-1__0__1.csv\n",
                  "\"list.txt\" line 4: the match result file \"other/a__b__1__1__1__-1__0__1.csv\" is not read: no two consecutive versions "
                  "listed above this line are \"a\" (older) and \"b\" (newer)\n"
                  "\"list.txt\": no usable cost parameters in the name of the last match result file "
                  "\"other/a__b__1__1__1__-1__0__1.csv\" (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)"}),
    CaseName());

// Versions in different folders under one file name: the match result file
// of a step is named after the versions' names, so two steps between
// "model" and "model" share one name.
TEST_F(ExampleSeries, VersionsOfTheSameFileNameInDifferentFolders) {
    for (const char* version : {"a", "b", "c"}) fs::create_directory(version);
    fs::copy_file("shop-3.txt", "a/model.txt");
    fs::copy_file("shop-2.txt", "b/model.txt");
    fs::copy_file("shop-1.txt", "c/model.txt");
    const std::string match = std::string("model__model") + PARAMETERS;
    fs::copy_file(std::string("matches/shop-2__shop-3") + PARAMETERS, match);
    writeFile("list.txt", "g,a/model.txt\ng,b/model.txt\ng,c/model.txt\nm," + match + "\n");
    RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "\"list.txt\": the step from \"b/model.txt\" (line 2) to \"c/model.txt\" (line 3) and the step from "
              "\"a/model.txt\" (line 1) to \"b/model.txt\" (line 2) join versions of the same names, \"model\" and "
              "\"model\": a match result file is named after the file names of its versions without folder and "
              "extension, so one name stands for both steps; give the versions files of different names\n");
    EXPECT_TRUE(results().empty());
}

// Paths in a list are read from the current folder; one that exists beside
// the list is pointed out.
TEST_F(ExampleSeries, PathsAreReadFromTheCurrentFolder) {
    fs::create_directory("elsewhere");
    fs::create_directory("elsewhere/results");
    fs::current_path("elsewhere");
    RunResult run = runProgram(TUNNEL_BIN, {"../series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "\"../series.txt\" line 1: the class diagram file \"shop-4.txt\" does not open: No such file or "
              "directory (paths in a series list are read from the current folder, and \"../shop-4.txt\" exists: run "
              "tunnel from the list's folder)\n");
    fs::current_path("..");
}

TEST_F(ExampleSeries, MissingListAndBadCommandLine) {
    RunResult run = runProgram(TUNNEL_BIN, {"none.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Cannot read the series list file \"none.txt\": No such file or directory\n");
    // The usage lines, then one line that names the fault and points to
    // --help.
    const std::string usage = usageLines("tunnel");
    for (const auto& [args, given] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, "0"}, {{"a", "b"}, "2"}, {{"series.txt", "series.txt", "x"}, "3"}}) {
        run = runProgram(TUNNEL_BIN, args);
        EXPECT_EQ(run.status, 1) << given;
        EXPECT_EQ(run.out, "") << given;
        EXPECT_EQ(run.err, usage + "One argument is needed, the series list file: " + given +
                               " given; tunnel --help describes the series list\n");
    }
    EXPECT_TRUE(results().empty());
}

// tunnel takes no switches: an argument that begins with "-" is refused as
// a usage error (tests/e2e/UsageErrorsTest.cpp); a list of such a name is
// tracked when named with its folder.
TEST_F(ExampleSeries, AListWhoseNameBeginsWithADashIsTrackedUnderItsFolder) {
    fs::copy_file("series.txt", "-series.txt");
    RunResult run = runProgram(TUNNEL_BIN, {"./-series.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(results().size(), 5u);
}

TEST_F(ExampleSeries, AReportThatCannotBeWrittenGivesStatus2) {
    fs::create_directory("results/tunnel_shop-4.csv");  // a folder in the report's place
    RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Cannot write ./results/tunnel_shop-4.csv\n"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace graphmat::test

namespace graphmat::test {
namespace {

// tools/model-to-class-diagram.awk: the classes of a model graph file, in
// their order, with their members and their relations of kinds 1 to 3, as a
// class diagram file that the tracker reads.
TEST(ModelToClassDiagram, KeepsClassesMembersAndClassRelations) {
    ScratchDir dir;
    for (const std::string version : {"shop-v1", "shop-v2"}) {
        const std::string command = "awk -f " + exampleFile("../tools/model-to-class-diagram.awk") + " " +
                                    exampleFile(version + ".txt") + " > " + version + ".txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
        Graph model(12, exampleFile(version + ".txt"));
        Graph diagram(4, version + ".txt");
        ASSERT_TRUE(diagram.reading.opened);
        std::vector<std::string> classes;
        std::map<int, int> classOf;  // model vertex -> class position
        std::size_t members = 0, relations = 0;
        for (const auto& v : model.V)
            if (v->type == 1) {
                classOf[v->number] = static_cast<int>(classes.size());
                classes.push_back(v->label);
            }
        for (const auto& e : model.E)
            for (char kind : e->label) {
                if (kind == '9' && classOf.count(e->from) && !classOf.count(e->to) && model.V[e->to]->type >= 2)
                    ++members;
                if (kind >= '1' && kind <= '3' && classOf.count(e->from) && classOf.count(e->to)) ++relations;
            }
        ASSERT_EQ(static_cast<std::size_t>(diagram.vertices), classes.size()) << version;
        std::size_t diagramMembers = 0, diagramRelations = 0;
        for (int c = 0; c < diagram.vertices; ++c) {
            EXPECT_EQ(diagram.V[c]->label, classes[c]) << version;
            diagramMembers += diagram.V[c]->attributes.size() + diagram.V[c]->methods.size();
        }
        for (const auto& e : diagram.E) diagramRelations += e->label.size();
        EXPECT_EQ(diagramMembers, members) << version;
        EXPECT_EQ(diagramRelations, relations) << version;
        EXPECT_GT(relations, 0u);
    }
    // The converted pair is matched with -h 4 and tracked.
    RunResult run = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                              "shop-v1.txt", "-n", "shop-v2.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    writeFile("series.txt", std::string("g,shop-v2.txt\ng,shop-v1.txt\nm,results/shop-v1__shop-v2") + PARAMETERS + "\n");
    run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fileExists("results/ctunnel_shop-v2.csv"));
}

// The converted shop models tracked over one step matched in each reader
// mode of class diagram files, then over the step matched from the model
// graph files themselves in reader mode 12 (the default, -h 4 forgotten),
// under the same names: its rows number packages, classes and members, and
// those whose numbers fall inside the versions pair other vertices than
// their classes. That step is refused before any report is written; the
// reports of the run before stay as they were.
TEST(StepsOfAnotherReading, AreRefusedWhereClassDiagramModesAreTracked) {
    ScratchDir dir;
    fs::create_directory("models");
    for (const std::string version : {"shop-v1", "shop-v2"}) {
        fs::copy_file(exampleFile(version + ".txt"), "models/" + version + ".txt");
        const std::string command = "awk -f " + exampleFile("../tools/model-to-class-diagram.awk") + " models/" +
                                    version + ".txt > " + version + ".txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    const std::string match = std::string("results/shop-v1__shop-v2") + PARAMETERS;
    writeFile("series.txt", "g,shop-v2.txt\ng,shop-v1.txt\nm," + match + "\n");
    const std::vector<std::string> weights = {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1"};
    auto matchStep = [&](const std::vector<std::string>& how) {
        std::vector<std::string> args = weights;
        args.insert(args.end(), how.begin(), how.end());
        const RunResult run = runProgram(GRAPHMAT_BIN, args);
        ASSERT_EQ(run.status, 0) << run.err;
    };

    // Modes 8 and 9 add package (and member) vertices after the classes:
    // their rows are left aside, and said to be what they are, no fault.
    const std::vector<std::pair<std::string, std::string>> modes = {
        {"4", ""},
        {"5", ""},
        {"8", "\"" + match + "\": a run in reader mode 8; its 5 rows of packages are left aside, as the tracker follows "
                      "the classes\n"},
        {"9", "\"" + match + "\": a run in reader mode 9; its 52 rows of packages and members are left aside, as the "
                      "tracker follows the classes\n"},
    };
    std::string threads;  // of the first mode: every mode pairs the classes alike here
    for (const auto& [mode, skipped] : modes) {
        SCOPED_TRACE("-h " + mode);
        matchStep({"-h", mode, "-o", "shop-v1.txt", "-n", "shop-v2.txt"});
        const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, skipped);
        if (threads.empty()) threads = readFile("results/ctunnel_shop-v2.csv");
        EXPECT_EQ(readFile("results/ctunnel_shop-v2.csv"), threads);
    }
    EXPECT_EQ(lines(threads).at(12), "12,shop.util.EmailSender,1,2,shop-v2__shop.util.EmailSender,"
                                     "shop-v1__shop.util.Mailer");

    std::map<std::string, std::string> earlier;
    for (const char* report : {"_tunnel_", "tunnel_", "raw_tunnel_", "ctunnel_", "rtunnel_"})
        earlier[report] = readFile(std::string("results/") + report + "shop-v2.csv");
    matchStep({"-o", "models/shop-v1.txt", "-n", "models/shop-v2.txt"});
    const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\"series.txt\" line 3: the match result file \"" + match + "\" does not pair the classes of "
                       "\"shop-v1\" and \"shop-v2\": its line 8 pairs \".\" with \".\", but class 0 of \"shop-v1\" is "
                       "\"shop.model.Product\" and class 0 of \"shop-v2\" is \"shop.model.Product\"; it was made from "
                       "another reading of the versions (a reader mode other than 4, 5, 8 and 9) or from other files: "
                       "this command matches the step's class diagram files again in reader mode 4 (-h 5, 8 or 9 "
                       "would do too) and puts its match result file where the list names it (run in the folder "
                       "tunnel was run in):\n" + stepCommand("shop-v1", "shop-v2", "", "") + "\n");
    for (const auto& [report, text] : earlier)
        EXPECT_EQ(readFile("results/" + report + "shop-v2.csv"), text) << report;
}

}  // namespace
}  // namespace graphmat::test
