// The command of tunnel's advice, pasted into bash as it stands in the
// folder where tunnel ran, rebuilds the step's match result file where the
// series list names it and runs nothing that a name holds; the series is
// then tracked. Versions of hostile names, a step file missing, cut short
// or damaged, or a folder in its place (moved first, as the message says);
// the example series as README.md sets it up, graphmat on no PATH; a name
// without its seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat::test {
namespace {

namespace fs = std::filesystem;

const std::string PARAMETERS = "__1__0.5__1__1__0__1.csv";

// The last line of a message: the command, on a line of its own after the
// words that say where it is run (and the change of the list it needs).
std::string commandLine(const std::string& err) {
    const std::size_t end = err.size() - (!err.empty() && err.back() == '\n' ? 1 : 0);
    const std::size_t start = err.rfind('\n', end - 1);
    EXPECT_NE(start, std::string::npos) << err;
    EXPECT_TRUE(err.compare(start - 2, 3, "):\n") == 0 || err.compare(start - 2, 3, "\":\n") == 0) << err;
    return err.substr(start + 1, end - start - 1);
}

// Pastes `line` into an interactive bash (history expansion on) in the
// current folder, with a PATH that holds no program of this project.
void paste(const std::string& line) {
    writeFile("paste.txt", line + "\n");
    ASSERT_EQ(std::system("env PATH=/usr/bin:/bin bash --norc --noprofile -i < paste.txt > paste.log 2>&1"), 0)
        << readFile("paste.log");
}

// No byte of `text` is a control byte but its line ends (and the tabs of
// tunnel's progress lines).
void expectNoControlBytes(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE((byte >= 0x20 && byte != 0x7F) || c == '\n' || c == '\t') << "byte " << int(byte) << " in " << text;
    }
}

enum class Fault { MISSING, CUT_SHORT, DAMAGED, FOLDER };

struct HostileCase {
    std::string what;
    std::string name;   // of the versions, NAME1.txt and NAME2.txt, and of the step file's folder mNAME
    std::string shown;  // the name as tunnel's messages and progress lines show it
    Fault fault;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.what; }

class HostileNames : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileNames, ThePastedCommandRebuildsTheStepAndRunsNothingOfTheNames) {
    const HostileCase& c = GetParam();
    ScratchDir dir;
    const std::string older = c.name + "1", newer = c.name + "2";
    writeFile(older + ".txt", readFile(exampleFile("series/shop-1.txt")));
    writeFile(newer + ".txt", readFile(exampleFile("series/shop-2.txt")));
    const RunResult match = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o",
                                                      older + ".txt", "-n", newer + ".txt"});
    ASSERT_EQ(match.status, 0) << match.err;
    const std::string run = "results/" + older + "__" + newer + PARAMETERS;
    const std::string whole = readFile(run);
    fs::remove(run);  // the file can come from the pasted command only
    const std::string listed = "m" + c.name + "/" + older + "__" + newer + PARAMETERS;
    writeFile("list.txt", "g," + newer + ".txt\ng," + older + ".txt\nm," + listed + "\n");
    const std::size_t row = whole.find("\nns,") + 1;
    ASSERT_NE(row, 0u);
    if (c.fault == Fault::FOLDER) fs::create_directories(listed + "/kept");
    if (c.fault == Fault::CUT_SHORT || c.fault == Fault::DAMAGED) {
        fs::create_directory("m" + c.name);
        const std::size_t rowEnd = whole.find('\n', row) + 1;
        writeFile(listed, c.fault == Fault::CUT_SHORT ? whole.substr(0, row + 10)
                                                      : whole.substr(0, row) + whole.substr(rowEnd));
    }
    const RunResult first = runProgram(TUNNEL_BIN, {"list.txt"});
    EXPECT_EQ(first.status, c.fault == Fault::DAMAGED ? 0 : 1);
    expectNoControlBytes(first.err);
    expectNoControlBytes(first.out);
    EXPECT_TRUE(contains(first.err, "\"m" + c.shown + "/" + c.shown + "1__" + c.shown + "2" + PARAMETERS + "\""))
        << first.err;
    if (c.fault == Fault::DAMAGED) {
        EXPECT_TRUE(contains(first.err, "\": damaged: ")) << first.err;
    }
    if (c.fault == Fault::FOLDER) {
        // The folder in the way is named as the thing to move first.
        const std::string folder = "\"m" + c.shown + "/" + c.shown + "1__" + c.shown + "2" + PARAMETERS + "\"";
        EXPECT_TRUE(contains(first.err, "\" is a folder, not a file; nothing is written: move the folder " + folder +
                                            " out of the way first (cp would put the file into it), then this command "
                                            "matches the step again"))
            << first.err;
        fs::rename(listed, "moved");
    }
    paste(commandLine(first.err));
    EXPECT_FALSE(fileExists("PWNED"));
    EXPECT_FALSE(fileExists("PWNED2"));
    EXPECT_EQ(readFile(listed), whole);
    const RunResult again = runProgram(TUNNEL_BIN, {"list.txt"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
}

std::vector<HostileCase> hostileCases() {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"a$(touch PWNED)`touch PWNED2`$HOME b", "a$(touch PWNED)`touch PWNED2`$HOME b"},
        {"b\"q", "b\"q"},
        {"it's!!", "it's!!"},  // !! repeats the last command where history expansion sees it
        {"e\x1B[31m", "e\\x1B[31m"},
        {"d\x7F", "d\\x7F"},
        {"h!st'!$x\x1B", "h!st'!$x\\x1B"},
    };
    const std::vector<std::pair<Fault, std::string>> faults = {
        {Fault::MISSING, "missing"}, {Fault::CUT_SHORT, "cut short"}, {Fault::DAMAGED, "damaged"},
        {Fault::FOLDER, "a folder in its place"}};
    std::vector<HostileCase> cases;
    for (const auto& [name, shown] : names)
        for (const auto& [fault, kind] : faults) cases.push_back({kind + " " + shown, name, shown, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, HostileNames, ::testing::ValuesIn(hostileCases()), CaseName());

// The paths and names tunnel's progress lines print on standard output
// (every version before and after it is read, the names it compares and
// the step's) show their control bytes, an escape and the byte 0x7F among
// them, as \xHH.
TEST(TunnelProgress, ShowsTheControlBytesOfThePaths) {
    ScratchDir dir;
    const std::string name = "v\x1B[31m\x7F";
    writeFile(name + "1.txt", readFile(exampleFile("series/shop-1.txt")));
    writeFile(name + "2.txt", readFile(exampleFile("series/shop-2.txt")));
    ASSERT_EQ(runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o", name + "1.txt",
                                        "-n", name + "2.txt"})
                  .status,
              0);
    writeFile("list.txt", "g," + name + "2.txt\ng," + name + "1.txt\nm,results/" + name + "1__" + name + "2" +
                              PARAMETERS + "\n");
    const RunResult run = runProgram(TUNNEL_BIN, {"list.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    expectNoControlBytes(run.out);
    const std::string shown = "v\\x1B[31m\\x7F";
    EXPECT_TRUE(contains(run.out, "\n" + shown + "1.txtFile ")) << run.out;  // before the version is read
    EXPECT_TRUE(contains(run.out, "\n" + shown + "1.txt0\t")) << run.out;    // after, with its step's number
    EXPECT_TRUE(contains(run.out, "g1 : " + shown + "2 nameg1 : " + shown + "2\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "G1 : " + shown + "2 G2 : " + shown + "1 seed : ")) << run.out;
}

// The example series run as README.md sets it up: tunnel and graphmat in
// build/, two folders up, on no PATH. The step's file lost, the command
// names graphmat by its path and puts the file into matches/.
TEST(ExampleSeriesAdvice, RunsAsReadmeSetsItUp) {
    ScratchDir dir(false);
    fs::create_directories("build");
    fs::create_symlink(TUNNEL_BIN, "build/tunnel");
    fs::create_symlink(GRAPHMAT_BIN, "build/graphmat");
    fs::create_directories("examples/series/results");
    copyExampleFiles("series", exampleSeriesFiles(), "examples/series");
    fs::current_path("examples/series");
    const std::string step = "matches/shop-1__shop-2" + PARAMETERS;
    const std::string shipped = readFile(step);
    fs::remove(step);
    const RunResult run = runProgram("../../build/tunnel", {"series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(commandLine(run.err),
              "mkdir -p results 'matches' && '../../build/graphmat' -h 4 -d 1 -g 0.5 -e 1 -y 1 -c 0 -s 1 -o "
              "'shop-1.txt' -n 'shop-2.txt' && cp 'results/shop-1__shop-2" + PARAMETERS + "' '" + step + "'");
    paste(commandLine(run.err));
    EXPECT_EQ(readFile(step), shipped);
    EXPECT_EQ(runProgram("../../build/tunnel", {"series.txt"}).status, 0);
}

// What a message about the order of a list asks for, done as a new user
// would: the "g" lines reversed, or the command pasted and the path of the
// "m" line it names changed.
enum class Follow { REVERSE_THE_VERSIONS, PASTE_AND_CHANGE_THE_LINE };

struct OrderCase {
    std::string what;
    std::vector<std::string> listed;  // the lines of series.txt
    std::string said;                 // a part of the message
    Follow follow;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.what; }

class ListOrderAdvice : public ::testing::TestWithParam<OrderCase> {};

// The lines of `text` joined back with their line ends.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The "g" lines of the list in the reverse order, in their places.
std::vector<std::string> versionsReversed(std::vector<std::string> lines) {
    std::vector<std::size_t> places;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].rfind("g,", 0) == 0) places.push_back(k);
    for (std::size_t a = 0, b = places.size(); a + 1 < b; ++a, --b) std::swap(lines[places[a]], lines[places[b - 1]]);
    return lines;
}

// The list with the change the message names: "then change the path on
// line N of "series.txt" to "PATH"".
std::vector<std::string> lineChanged(std::vector<std::string> lines, const std::string& err) {
    const std::string change = "; then change the path on line ";
    const std::size_t at = err.find(change);
    EXPECT_NE(at, std::string::npos) << err;
    if (at == std::string::npos) return lines;
    const std::size_t number = at + change.size();
    const std::size_t line = std::stoul(err.substr(number));
    const std::string to = " of \"series.txt\" to \"";
    const std::size_t path = err.find(to, number) + to.size();
    lines.at(line - 1) = "m," + err.substr(path, err.find('"', path) - path);
    return lines;
}

TEST_P(ListOrderAdvice, DoingWhatItSaysTracksTheSeries) {
    const OrderCase& c = GetParam();
    ScratchDir dir;
    copyExampleFiles("series", exampleSeriesFiles());
    fs::create_directories("results");
    // A step matched with its versions swapped, the newer version as -o.
    ASSERT_EQ(runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o", "shop-3.txt",
                                        "-n", "shop-2.txt"})
                  .status,
              0);
    writeFile("series.txt", joined(c.listed));
    const RunResult first = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(first.status, 1);
    EXPECT_TRUE(contains(first.err, c.said)) << first.err;
    std::vector<std::string> list = c.listed;
    if (c.follow == Follow::REVERSE_THE_VERSIONS) {
        list = versionsReversed(list);
    } else {
        paste(commandLine(first.err));
        list = lineChanged(list, first.err);
    }
    writeFile("series.txt", joined(list));
    const RunResult again = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(again.status, 0) << joined(list);
    EXPECT_EQ(again.err, "");
}

const std::string M12 = "m,matches/shop-1__shop-2" + PARAMETERS, M23 = "m,matches/shop-2__shop-3" + PARAMETERS,
                  M34 = "m,matches/shop-3__shop-4" + PARAMETERS;
const std::string ONLY_LINE = "either the \"g\" lines list the versions oldest first (reverse the order of the \"g\" "
                              "lines, so that line 2 (\"shop-4.txt\") comes first and line 1 (\"shop-3.txt\") last), or "
                              "the step was matched with its versions swapped: this command matches it again with "
                              "\"shop-4\" as -o";

INSTANTIATE_TEST_SUITE_P(
    Lists, ListOrderAdvice,
    ::testing::Values(
        // The series of README.md, its "g" lines written oldest first.
        OrderCase{"the example series listed oldest first",
                  {"g,shop-1.txt", "g,shop-2.txt", "g,shop-3.txt", "g,shop-4.txt", M34, M23, M12},
                  "the \"g\" lines list the versions oldest first, but the tracker reads them newest first; reverse "
                  "the order of the \"g\" lines, so that line 4 (\"shop-4.txt\") comes first and line 1 "
                  "(\"shop-1.txt\") last",
                  Follow::REVERSE_THE_VERSIONS},
        OrderCase{"one step matched with its versions swapped",
                  {"g,shop-4.txt", "g,shop-3.txt", "g,shop-2.txt", "g,shop-1.txt", M34,
                   "m,results/shop-3__shop-2" + PARAMETERS, M12},
                  "and line 5 pairs its versions as the list orders them, newer first: the step was matched with its "
                  "versions swapped: this command matches it again with \"shop-2\" as -o and puts its match result "
                  "file at \"results/shop-2__shop-3" + PARAMETERS + "\" (run in the folder tunnel was run in); then "
                  "change the path on line 6 of \"series.txt\" to \"results/shop-2__shop-3" + PARAMETERS + "\"",
                  Follow::PASTE_AND_CHANGE_THE_LINE},
        // One "m" line alone cannot tell the two causes: either change
        // tracks the series.
        OrderCase{"one step listed oldest first, the versions reversed", {"g,shop-3.txt", "g,shop-4.txt", M34},
                  ONLY_LINE, Follow::REVERSE_THE_VERSIONS},
        OrderCase{"one step listed oldest first, matched again", {"g,shop-3.txt", "g,shop-4.txt", M34}, ONLY_LINE,
                  Follow::PASTE_AND_CHANGE_THE_LINE}),
    CaseName());

// A step file named without its seed: the command leaves the seed at
// graphmat's default and says so, and puts the file under graphmat's name
// beside the listed one; the list names it, and the series is tracked.
TEST(ExampleSeriesAdvice, ANameWithoutItsSeed) {
    ScratchDir dir;
    copyExampleFiles("series", exampleSeriesFiles());
    const std::string step = "matches/shop-1__shop-2" + PARAMETERS;
    const std::string shipped = readFile(step);
    fs::remove(step);
    const std::string seedless = "matches/shop-1__shop-2__1__0.5__1__1__0.csv";
    std::string list = readFile("series.txt");
    list.replace(list.find(step), step.size(), seedless);
    writeFile("series.txt", list);
    const RunResult run = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\"series.txt\" line 7: the match result file \"" + seedless + "\" does not open: No such "
                       "file or directory; nothing is written: this command matches the step again and puts its match "
                       "result file at \"" + step + "\" (run in the folder tunnel was run in; the file's name gives "
                       "no value of -s, which the command leaves at graphmat's default); then change the path on line 7 "
                       "of \"series.txt\" to \"" + step + "\":\n"
                       "mkdir -p results 'matches' && '" + std::string(GRAPHMAT_BIN) + "' -h 4 -d 1 -g 0.5 -e 1 -y 1 "
                       "-c 0 -o 'shop-1.txt' -n 'shop-2.txt' && cp 'results/shop-1__shop-2" + PARAMETERS + "' '" +
                       step + "'\n");
    paste(commandLine(run.err));
    EXPECT_EQ(readFile(step), shipped);
    list.replace(list.find(seedless), seedless.size(), step);
    writeFile("series.txt", list);
    const RunResult again = runProgram(TUNNEL_BIN, {"series.txt"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
}

}  // namespace
}  // namespace graphmat::test
