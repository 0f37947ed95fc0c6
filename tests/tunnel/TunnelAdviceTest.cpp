// The advice of the tracker's messages: a name as one bash word, graphmat
// named by a path that runs, and the command that matches a step again and
// puts its match result file where the series list names it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "TunnelFixture.h"
#include "graph/InputFiles.h"
#include "tunnel/TunnelAdvice.h"

namespace graphmat::test {
namespace {

namespace fs = std::filesystem;

struct WordCase {
    const char* what;
    std::string text, word;
};

void PrintTo(const WordCase& c, std::ostream* out) { *out << c.what; }

class ShellWordTest : public ::testing::TestWithParam<WordCase> {};

// The word is the one written, and bash reads it back as the text, byte for
// byte, running nothing the text holds.
TEST_P(ShellWordTest, BashReadsTheTextBackAndRunsNothing) {
    const WordCase& c = GetParam();
    EXPECT_EQ(shellWord(c.text), c.word);
    // One rule for both: every byte that a message shows as \xHH, the word
    // spells out too.
    const std::string shown = withControlsShown(c.text);
    for (std::size_t at = shown.find("\\x"); at != std::string::npos; at = shown.find("\\x", at + 4))
        EXPECT_TRUE(contains(c.word, shown.substr(at, 4))) << shown;
    ScratchDir dir;
    writeFile("read.sh", "printf %s " + shellWord(c.text) + " > text\n");
    ASSERT_EQ(std::system("bash read.sh"), 0);
    EXPECT_EQ(readFile("text"), c.text);
    EXPECT_FALSE(fileExists("PWNED"));
    EXPECT_FALSE(fileExists("PWNED2"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShellWordTest,
    ::testing::Values(
        WordCase{"a plain name", "shop-1.txt", "'shop-1.txt'"},
        WordCase{"an empty name", "", "''"},
        WordCase{"commands and a variable", "a$(touch PWNED)`touch PWNED2`$HOME b.txt",
                 "'a$(touch PWNED)`touch PWNED2`$HOME b.txt'"},
        WordCase{"a double quote", "b\"q.txt", "'b\"q.txt'"},
        WordCase{"a quote", "it's.txt", "'it'\\''s.txt'"},
        WordCase{"a backslash and a history mark", "a\\b!c", "'a\\b!c'"},
        WordCase{"printable UTF-8", "caf\xC3\xA9-\xE4\xB8\xAD.txt", "'caf\xC3\xA9-\xE4\xB8\xAD.txt'"},
        // Bytes a terminal does not show as they are: each as \xHH in $'...'.
        WordCase{"an escape", "a\x1B[31mred.txt", "$'a\\x1B[31mred.txt'"},
        WordCase{"a carriage return and a tab", "a\r\tb", "$'a\\x0D\\x09b'"},
        WordCase{"the byte 0x7F", "d\x7F" "el.txt", "$'d\\x7Fel.txt'"},
        WordCase{"a C1 control in UTF-8", "c\xC2\x9B" "1.txt", "$'c\\xC2\\x9B1.txt'"},
        WordCase{"a lone byte 0x9B", "c\x9B" "1.txt", "$'c\\x9B1.txt'"},
        WordCase{"a character cut short", "cut\xE4\xB8", "$'cut\\xE4\\xB8'"},
        WordCase{"an overlong form", "\xC0\xAF", "$'\\xC0\\xAF'"},
        // A message shows a Latin-1 letter as it is; a terminal shows a
        // replacement mark for it, which would not paste back.
        WordCase{"a lone byte 0xE9 of no character", "caf\xE9.txt", "$'caf\\xE9.txt'"},
        // Inside $'...', a quote and a backslash are escaped as well; the
        // quote as \x27, so that the word's quotes are its two ends alone.
        WordCase{"a quote, a backslash and an escape", "it's\\\x1B!", "$'it\\x27s\\\\\\x1B!'"},
        WordCase{"commands and an escape", "$(touch PWNED)\x1B`touch PWNED2`",
                 "$'$(touch PWNED)\\x1B`touch PWNED2`'"}),
    CaseName());

// graphmat beside tunnel when tunnel was started by a path and graphmat is
// an executable file there; else graphmat from the PATH.
TEST(GraphmatBeside, IsNamedByAPathThatRuns) {
    ScratchDir dir;
    fs::create_directories("with/graphmat");  // a folder of that name
    fs::create_directories("plain");
    writeFile("plain/graphmat", "#!/bin/sh\n");
    ASSERT_EQ(chmod("plain/graphmat", 0644), 0);
    fs::create_directories("it's");
    writeFile("it's/graphmat", "#!/bin/sh\n");
    ASSERT_EQ(chmod("it's/graphmat", 0755), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tunnel", "graphmat"},
        {"", "graphmat"},
        {TUNNEL_BIN, "'" + std::string(GRAPHMAT_BIN) + "'"},  // the programs as built, side by side
        {"it's/tunnel", "'it'\\''s/graphmat'"},
        {"./it's/tunnel", "'./it'\\''s/graphmat'"},
        {"plain/tunnel", "graphmat"},       // not executable
        {"with/graphmat/tunnel", "graphmat"},  // no graphmat in with/graphmat/
        {"with/tunnel", "graphmat"},        // a folder named graphmat
        {"/no/such/folder/tunnel", "graphmat"},
    };
    for (const auto& [tunnel, graphmat] : cases) EXPECT_EQ(graphmatBeside(tunnel), graphmat) << tunnel;
}

struct CommandCase {
    const char* what;
    std::string parameters, target;
    std::string line;            // after "mkdir -p results"
    std::string defaults = "";   // the switches left at graphmat's defaults
    std::string finalTarget = "";  // where the file goes, when not at `target`
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.what; }

class MatchCommandTest : public ::testing::TestWithParam<CommandCase> {};

const std::string RUN = "old__new__1__0.5__1__1__0__1.csv";
const std::string FILES = " -o 'old.txt' -n 'new.txt'";
const std::string SIX = " -d 1 -g 0.5 -e 1 -y 1 -c 0 -s 1";

TEST_P(MatchCommandTest, RebuildsTheFileWhereTheListLooks) {
    const CommandCase& c = GetParam();
    ScratchDir dir;
    const auto older = makeVersion("old", {{"a.A"}}, {});
    const auto newer = makeVersion("new", {{"a.A"}}, {});
    const MatchCommand command = matchCommand("graphmat", c.parameters, {older.get(), "old.txt"},
                                              {newer.get(), "new.txt"}, c.target);
    EXPECT_EQ(command.line, "mkdir -p results" + c.line);
    EXPECT_EQ(command.defaults, c.defaults);
    const std::string target = c.finalTarget.empty() ? c.target : c.finalTarget;
    EXPECT_EQ(command.target, target);
    EXPECT_EQ(command.renamed, target != c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MatchCommandTest,
    ::testing::Values(
        CommandCase{"listed under another folder", "1__0.5__1__1__0__1.csv", "matches/" + RUN,
                    " 'matches' && graphmat -h 4" + SIX + FILES + " && cp 'results/" + RUN + "' 'matches/" + RUN + "'"},
        CommandCase{"listed where graphmat writes it", "1__0.5__1__1__0__1.csv", "results/" + RUN,
                    " && graphmat -h 4" + SIX + FILES},
        CommandCase{"listed where graphmat writes it, from ./", "1__0.5__1__1__0__1.csv", "./results/" + RUN,
                    " && graphmat -h 4" + SIX + FILES},
        CommandCase{"listed in the current folder", "1__0.5__1__1__0__1.csv", RUN,
                    " && graphmat -h 4" + SIX + FILES + " && cp 'results/" + RUN + "' '" + RUN + "'"},
        CommandCase{"listed under a folder that begins with -", "1__0.5__1__1__0__1.csv", "-m/" + RUN,
                    " './-m' && graphmat -h 4" + SIX + FILES + " && cp 'results/" + RUN + "' './-m/" + RUN + "'"},
        CommandCase{"listed under an absolute folder", "1__0.5__1__1__0__1.csv", "/tmp/m/" + RUN,
                    " '/tmp/m' && graphmat -h 4" + SIX + FILES + " && cp 'results/" + RUN + "' '/tmp/m/" + RUN + "'"},
        // graphmat names its file with the values in default stream
        // formatting, six significant digits: the file is copied to the
        // listed name.
        CommandCase{"a weight of more than six digits", "1.23456789__0.5__1__1__0__1.csv",
                    "results/old__new__1.23456789__0.5__1__1__0__1.csv",
                    " && graphmat -h 4 -d 1.23456789 -g 0.5 -e 1 -y 1 -c 0 -s 1" + FILES +
                        " && cp 'results/old__new__1.23457__0.5__1__1__0__1.csv' "
                        "'results/old__new__1.23456789__0.5__1__1__0__1.csv'"},
        CommandCase{"values written otherwise than graphmat writes them", "1.0__.5__1e0__+1__0__01.csv",
                    "results/old__new__1.0__.5__1e0__+1__0__01.csv",
                    " && graphmat -h 4 -d 1.0 -g .5 -e 1e0 -y +1 -c 0 -s 01" + FILES + " && cp 'results/" + RUN +
                        "' 'results/old__new__1.0__.5__1e0__+1__0__01.csv'"},
        CommandCase{"an extension mistyped", "1__0.5__1__1__0__1.cvs", "matches/old__new__1__0.5__1__1__0__1.cvs",
                    " 'matches' && graphmat -h 4" + SIX + FILES + " && cp 'results/" + RUN +
                        "' 'matches/old__new__1__0.5__1__1__0__1.cvs'"},
        // A name that does not give every value: graphmat's defaults (0,
        // seed 1), named; the file keeps graphmat's name beside the listed
        // one, for the list to name.
        CommandCase{"a name without its seed", "1__0.5__1__1__0.5.csv", "matches/old__new__1__0.5__1__1__0.5.csv",
                    " 'matches' && graphmat -h 4 -d 1 -g 0.5 -e 1 -y 1 -c 0.5" + FILES +
                        " && cp 'results/old__new__1__0.5__1__1__0.5__1.csv' 'matches/old__new__1__0.5__1__1__0.5__1.csv'",
                    "-s", "matches/old__new__1__0.5__1__1__0.5__1.csv"},
        CommandCase{"a seed that is no whole number", "1__0.5__1__1__0__1.5.csv", "results/old__new__1__0.5__1__1__0__1.5.csv",
                    " && graphmat -h 4 -d 1 -g 0.5 -e 1 -y 1 -c 0" + FILES, "-s", "results/" + RUN},
        CommandCase{"a weight that is no number", "1__x__1__1__0__1.csv", "m/old__new__1__x__1__1__0__1.csv",
                    " 'm' && graphmat -h 4 -d 1 -e 1 -y 1 -c 0 -s 1" + FILES +
                        " && cp 'results/old__new__1__0__1__1__0__1.csv' 'm/old__new__1__0__1__1__0__1.csv'",
                    "-g", "m/old__new__1__0__1__1__0__1.csv"},
        CommandCase{"an asymmetry of -1", "1__0.5__1__-1__0__1.csv", "old__new__1__0.5__1__-1__0__1.csv",
                    " && graphmat -h 4 -d 1 -g 0.5 -e 1 -c 0 -s 1" + FILES +
                        " && cp 'results/old__new__1__0.5__1__0__0__1.csv' './old__new__1__0.5__1__0__0__1.csv'",
                    "-y", "./old__new__1__0.5__1__0__0__1.csv"},
        CommandCase{"one value only", "2.csv", "m/old__new__2.csv",
                    " 'm' && graphmat -h 4 -d 2" + FILES +
                        " && cp 'results/old__new__2__0__0__0__0__1.csv' 'm/old__new__2__0__0__0__0__1.csv'",
                    "-g, -e, -y, -c and -s", "m/old__new__2__0__0__0__0__1.csv"},
        CommandCase{"blanks around a value", "1__ 0.5__1__1__0__1.csv", "results/x.csv",
                    " && graphmat -h 4 -d 1 -e 1 -y 1 -c 0 -s 1" + FILES, "-g",
                    "results/old__new__1__0__1__1__0__1.csv"},
        // A target that ends in "/" is a folder: the file keeps graphmat's
        // name in it.
        CommandCase{"a folder", "1__0.5__1__1__0__1.csv", "matches/",
                    " 'matches' && graphmat -h 4" + SIX + FILES + " && cp 'results/" + RUN + "' 'matches/" + RUN + "'",
                    "", "matches/" + RUN},
        CommandCase{"the current folder", "1__0.5__1__1__0__1.csv", "./",
                    " && graphmat -h 4" + SIX + FILES + " && cp 'results/" + RUN + "' './" + RUN + "'", "",
                    "./" + RUN}),
    CaseName());

// The versions' paths as the list gives them, a path that begins with "-"
// made no switch; graphmat as given.
TEST(MatchCommand, NamesTheVersionsAsTheListDoes) {
    const auto older = makeVersion("-old", {{"a.A"}}, {});
    const auto newer = makeVersion("new", {{"a.A"}}, {});
    const MatchCommand command = matchCommand("'../build/graphmat'", "1__0.5__1__1__0__1.csv",
                                              {older.get(), "-old.txt"}, {newer.get(), "v/it's new.txt"}, "m/x.csv");
    EXPECT_EQ(command.line, "mkdir -p results 'm' && '../build/graphmat' -h 4" + SIX +
                                " -o './-old.txt' -n 'v/it'\\''s new.txt' && cp 'results/-old__new__1__0.5__1__1__0__1.csv' "
                                "'m/x.csv'");
    EXPECT_EQ(command.written, "results/-old__new__1__0.5__1__1__0__1.csv");
}

// The advice: what the command does, where it puts the file, where it is
// run and what it leaves at graphmat's defaults, the change of the list's
// line when the file goes elsewhere, then the command alone on the last
// line.
TEST(Pasteable, SaysWhatTheCommandDoesThenGivesItALineOfItsOwn) {
    const auto older = makeVersion("old", {{"a.A"}}, {});
    const auto newer = makeVersion("new", {{"a.A"}}, {});
    auto command = [&](const std::string& parameters) {
        return matchCommand("graphmat", parameters, {older.get(), "old.txt"}, {newer.get(), "new.txt"}, "results/x.csv");
    };
    const std::string listLine = "line 7 of \"series.txt\"";
    const MatchCommand whole = command("1__0.5__1__1__0__1.csv");
    EXPECT_EQ(pasteable("it does", whole, listLine),
              "it does and puts its match result file where the list names it (run in the folder tunnel was run "
              "in):\n" + whole.line);
    const MatchCommand seedless = command("1__0.5__1__1__0.csv");
    EXPECT_EQ(pasteable("it does", seedless, listLine),
              "it does and puts its match result file at \"results/" + RUN + "\" (run in the folder tunnel was run in; "
              "the file's name gives no value of -s, which the command leaves at graphmat's default); then change the "
              "path on line 7 of \"series.txt\" to \"results/" + RUN + "\":\n" + seedless.line);
    const MatchCommand two = command("x__0.5__1__1__0.csv");
    EXPECT_EQ(pasteable("it does", two, listLine),
              "it does and puts its match result file at \"results/old__new__0__0.5__1__1__0__1.csv\" (run in the "
              "folder tunnel was run in; the file's name gives no value of -d and -s, which the command leaves at "
              "graphmat's defaults); then change the path on line 7 of \"series.txt\" to "
              "\"results/old__new__0__0.5__1__1__0__1.csv\":\n" + two.line);
}

}  // namespace
}  // namespace graphmat::test
