// An argument or a path that holds control bytes (an escape sequence, a
// carriage return, DEL, a C1 control in UTF-8 or as a lone byte) is named by
// every program's messages with those bytes shown as \xHH, quoted or not:
// nothing a message prints can colour the terminal, move its cursor or hide
// what precedes it. Printable UTF-8 is named as it is, and so is a path
// without control bytes (the other tests hold those lines).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::RunResult;
using test::ScratchDir;

// Bytes that every path or argument of a case holds in the place of "@",
// and how a message shows them there.
struct OddBytes {
    std::string what;
    std::string raw;
    std::string shown;
};

const std::vector<OddBytes> kOddBytes = {
    {"escape_and_carriage_return", "\x1B[31m\r", "\\x1B[31m\\x0D"},
    {"DEL", "\x7F", "\\x7F"},
    {"C1_control_in_UTF8", "\xC2\x9B" "31m", "\\xC2\\x9B31m"},
    {"lone_byte_9B", "\x9B" "31m", "\\x9B31m"},
    {"printable_UTF8", "\xC3\xA9\xE4\xB8\xAD", "\xC3\xA9\xE4\xB8\xAD"},
};

// `text` with each "@" replaced by `bytes`.
std::string with(const std::string& text, const std::string& bytes) {
    std::string result;
    for (const char c : text) result += c == '@' ? bytes : std::string(1, c);
    return result;
}

// A class diagram file under a plain name and under a name with the odd
// bytes, a plain graph file, a link with them to /dev/zero, an edit-path log
// with a line that does not read, and the folders graphstats writes into.
void layFiles(const std::string& odd) {
    const std::string library = test::readFile(test::exampleFile("library-v1.txt"));
    test::writeFile("lib1.txt", library);
    test::writeFile("lib" + odd + "1.txt", library);
    test::writeFile("p.csv", "3,2\n0,a\n1,b\n2,c\n0,1,1\n1,2,1\n");
    test::writeFile("log" + odd + ".txt", "n,x\n");
    ASSERT_EQ(symlink("/dev/zero", ("dev" + odd + "z").c_str()), 0);
    std::filesystem::create_directories("results");
    std::filesystem::create_directories("graphs");
    std::filesystem::create_directories("logs");
}

// A run whose arguments hold "@", and the line of standard error that
// echoes it ("@" there standing for the bytes as shown).
struct PathCase {
    std::string what;
    std::string program;
    std::vector<std::string> args;
    int status;
    std::string line;  // the line of standard error that names the path
    std::string folder = "";  // made before the run (a folder in a result file's place)
};

std::vector<std::string> weighted(std::vector<std::string> args) {
    args.insert(args.begin(), {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1"});
    return args;
}

const std::vector<PathCase> kCases = {
    {"graphmat: a graph file that does not open", GRAPHMAT_BIN,
     weighted({"-h", "4", "-o", "no@file.txt", "-n", "lib1.txt"}), 1,
     "Cannot read no@file.txt: No such file or directory"},
    {"graphmat: a graph file in a wrong reader mode, its verdict", GRAPHMAT_BIN,
     weighted({"-h", "0", "-o", "lib@1.txt", "-n", "p.csv"}), 1,
     "Graph file lib@1.txt: no line reads in reader mode 0; it looks like a class diagram file (reader modes 4, 5, 8 and 9)"},
    {"graphmat: a graph file in a wrong reader mode, its advice", GRAPHMAT_BIN,
     weighted({"-h", "0", "-o", "lib@1.txt", "-n", "p.csv"}), 1,
     "Graph file lib@1.txt is not used: read it with -h 4, 5, 8 or 9"},
    {"graphmat: a device", GRAPHMAT_BIN, weighted({"-h", "4", "-o", "dev@z", "-n", "lib1.txt"}), 1,
     "Cannot read dev@z: it is a device, not a file; name a file or a pipe"},
    {"graphmat: the known matching of a start mode other than 1", GRAPHMAT_BIN,
     weighted({"-h", "4", "-i", "2", "-o", "lib@1.txt", "-n", "lib1.txt"}), 1,
     "Cannot read ./datasets/random/lib@.csv: No such file or directory; start modes other than 1 report the known matching read from this file "
         "(-i 1 matches without one)"},
    {"graphmat: a result file that cannot be written", GRAPHMAT_BIN,
     weighted({"-h", "4", "-o", "lib@1.txt", "-n", "lib1.txt"}), 2,
     "Cannot write ./results/raw_lib@1.csv", "results/raw_lib@1.csv"},
    {"graphmat: the earlier run's list that -u 1 reads", GRAPHMAT_BIN,
     weighted({"-h", "4", "-u", "1", "-o", "lib@1.txt", "-n", "lib1.txt"}), 1,
     "Cannot read ./results/uml_lib@1__lib1.csv: No such file or directory"},
    {"graphmat: the first argument that is no switch", GRAPHMAT_BIN,
     weighted({"-h", "4", "lib@1.txt", "lib1.txt"}), 1,
     "Switches -o and -n are needed: the switches end at \"lib@1.txt\", the first argument that does not begin with \"-\"; graphmat --help lists every switch"},
    {"mces: a graph file that does not open", MCES_BIN, {"-o", "no@file.csv", "-n", "p.csv"}, 1,
     "Cannot read no@file.csv: No such file or directory"},
    {"mces: the command that makes an edge list graph file", MCES_BIN,
     {"-o", "p.csv", "-n", "lib@1.txt"}, 1,
     "Graph file lib@1.txt is not used: mces reads edge list graph files (reader mode 6)"},
    {"graphstats: a graph file that does not open", GRAPHSTATS_BIN, {"-h", "4", "no@file.txt"}, 1,
     "Cannot read no@file.txt: No such file or directory"},
    {"reduce: a graph file that does not open", REDUCE_BIN, {"no@file.txt", "lib1.txt"}, 1,
     "Cannot read no@file.txt: No such file or directory"},
    {"logcost: an edit-path log that does not open", LOGCOST_BIN,
     {"-h", "4", "-o", "lib1.txt", "-n", "lib1.txt", "-p", "no@log.txt"}, 1,
     "Cannot read no@log.txt: No such file or directory"},
    {"logcost: a line of the edit-path log skipped", LOGCOST_BIN,
     {"-h", "4", "-o", "lib1.txt", "-n", "lib1.txt", "-p", "log@.txt"}, 0,
     "log@.txt, line 1: an \"n\" line needs the old and the new number; line skipped"},
    {"graphgen shuffle: a graph file that does not open", GRAPHGEN_BIN,
     {"shuffle", "4", "no@file.txt", "1", "out.txt"}, 1,
     "Cannot read no@file.txt: No such file or directory"},
    {"graphgen shuffle: the folder of the output missing", GRAPHGEN_BIN,
     {"shuffle", "4", "lib1.txt", "1", "out@/copy.txt"}, 2,
     "Folder out@/ is missing: make it with mkdir -p 'out@'"},
    {"graphgen shuffle: the output is the graph", GRAPHGEN_BIN,
     {"shuffle", "4", "lib@1.txt", "1", "lib@1.txt"}, 1,
     "graphgen shuffle: graph lib@1.txt and output lib@1.txt are the same file"},
    {"graphgen pair: the folder of the pair missing", GRAPHGEN_BIN,
     {"pair", "10", "3", "0.9", "3", "0.5", "2", "1", "0", "0", "pairs@/g", "3", "0"}, 2,
     "Folder pairs@/ is missing: make it with mkdir -p 'pairs@'"},
    {"evaluate: the class diagrams of a dataset", EVALUATE_BIN, {"a__b__1__0.5__1__1__0__1.csv", "d@s"},
     1, "Cannot read ./datasets/d@s/a.txt: No such file or directory"},
    {"evaluate: a first argument that names no match result file", EVALUATE_BIN, {"r@.txt", "ds"}, 1,
     "\"r@.txt\", the first argument, is not a match result file name (graph 1__graph 2__five cost "
     "weights__seed.csv): the arguments are RESULT_FILE DATASET, in this order; evaluate --help describes both "
     "arguments"},
    {"tunnel: a series list that does not open", TUNNEL_BIN, {"s@.txt"}, 1,
     "Cannot read the series list file \"s@.txt\": No such file or directory"},
    // Arguments that are no path: a switch, a value, a generator's word.
    {"graphmat: an unknown switch", GRAPHMAT_BIN, weighted({"-h", "4", "-x@", "-o", "lib1.txt", "-n", "lib1.txt"}), 0,
     "Unknown switch -x@ (ignored; an unknown switch takes no value); graphmat --help lists every switch"},
    {"graphmat: a weight that is no number", GRAPHMAT_BIN, {"-d", "@", "-o", "lib1.txt", "-n", "lib1.txt"}, 1,
     "Switch -d: \"@\" is not a number this switch takes"},
    {"graphmat: a reader mode that is no number", GRAPHMAT_BIN, {"-h", "@", "-o", "lib1.txt", "-n", "lib1.txt"}, 1,
     "Switch -h: \"@\" is not a number this switch takes"},
    {"mces: an unknown switch", MCES_BIN, {"-x@", "1", "-o", "p.csv", "-n", "p.csv"}, 1,
     "Unknown switch -x@; mces --help lists every switch"},
    {"mces: an algorithm number that is no number", MCES_BIN, {"-o", "p.csv", "-n", "p.csv", "-t", "@"}, 1,
     "Switch -t: \"@\" is not a number this switch takes"},
    {"graphstats: an unknown kind", GRAPHSTATS_BIN, {"-k", "@", "lib1.txt"}, 1,
     "Not a kind (-k): @; graphstats --help lists every switch"},
    {"reduce: an unknown switch", REDUCE_BIN, {"-x@", "lib1.txt", "lib1.txt"}, 1,
     "Unknown switch -x@; reduce --help lists every switch"},
    {"logcost: an argument that is no switch", LOGCOST_BIN, {"x@red.txt"}, 1,
     "Unknown switch x@red.txt; logcost --help lists every switch"},
    {"logcost: a seed that is no number", LOGCOST_BIN,
     {"-h", "4", "-s", "@", "-o", "lib1.txt", "-n", "lib1.txt", "-p", "log.txt"}, 1,
     "Switch -s: \"@\" is not a number this switch takes"},
    {"graphgen: an unknown generator", GRAPHGEN_BIN, {"o@ut"}, 1, "graphgen: unknown generator 'o@ut'"},
    {"graphgen pair: a probability that is no number", GRAPHGEN_BIN,
     {"pair", "10", "3", "@", "3", "0.5", "2", "1", "0", "0", "g", "3", "0"}, 1,
     "graphgen pair: q must be a finite number, not '@'"},
    {"graphgen pair: a seed that is no number", GRAPHGEN_BIN,
     {"pair", "10", "3", "0.9", "3", "0.5", "2", "1", "0", "0", "g", "@", "0"}, 1,
     "graphgen pair: seed must be a whole number, not '@'"},
    {"graphgen pair: undirected neither 0 nor 1", GRAPHGEN_BIN,
     {"pair", "10", "3", "0.9", "3", "0.5", "2", "1", "0", "0", "g", "3", "@"}, 1,
     "graphgen pair: undirected must be 0 or 1, not '@'"},
    {"graphgen mutate: a probability that is no number", GRAPHGEN_BIN,
     {"mutate", "4", "lib1.txt", "0.1", "@", "0.1", "1", "1", "m.txt", "l.txt"}, 1,
     "graphgen mutate: addNodes must be a finite number, not '@'"},
    {"graphgen mutate: a node mode neither 0 nor 1", GRAPHGEN_BIN,
     {"mutate", "4", "lib1.txt", "0.1", "0.1", "0.1", "@", "1", "m.txt", "l.txt"}, 1,
     "graphgen mutate: nodeMode must be 0 or 1, not '@'"},
    {"graphgen shuffle: a reader mode that is no number", GRAPHGEN_BIN, {"shuffle", "@", "lib1.txt", "1", "o.txt"},
     1, "graphgen shuffle: mode must be a reader mode 0 to 12, not '@'"},
};

void PrintTo(const OddBytes& odd, std::ostream* out) { *out << odd.what; }
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

class ControlBytesInPathsTest : public ::testing::TestWithParam<std::tuple<PathCase, OddBytes>> {};

// No message of the run holds a control byte but its line feeds, nor the
// odd bytes as they were given (bar printable text).
void expectNoControlBytes(const std::string& text, const OddBytes& odd) {
    for (const char byte : text)
        EXPECT_TRUE((static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) || byte == '\n' || byte == '\t')
            << "byte " << static_cast<int>(static_cast<unsigned char>(byte)) << " in " << text;
    if (odd.raw != odd.shown) {
        EXPECT_FALSE(test::contains(text, odd.raw)) << text;
    }
}

TEST_P(ControlBytesInPathsTest, AreShownAsHexInTheMessageThatNamesThem) {
    const auto& [c, odd] = GetParam();
    ScratchDir dir;
    layFiles(odd.raw);
    if (!c.folder.empty()) std::filesystem::create_directories(with(c.folder, odd.raw));
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(with(arg, odd.raw));
    const RunResult r = test::runProgram(c.program, args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(test::contains("\n" + r.err, "\n" + with(c.line, odd.shown) + "\n")) << r.err;
    expectNoControlBytes(r.err, odd);
}

INSTANTIATE_TEST_SUITE_P(Programs, ControlBytesInPathsTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kOddBytes)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).what + "_" + std::get<1>(info.param).what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The console lines that echo a path (the switches of graphmat and mces, a
// graph file as it is read) show its control bytes alike.
TEST(ControlBytesInPaths, AreShownAsHexWhereTheConsoleEchoesThePath) {
    struct Echo {
        std::string program;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> parts;  // what standard output holds
    };
    const std::vector<Echo> echoes = {
        {GRAPHMAT_BIN, weighted({"-h", "4", "-o", "no@file.txt", "-n", "lib1.txt"}), 1,
         {" -o no@file.txt -n lib1.txt", "File no@file.txt ...Not Found \n"}},
        {GRAPHMAT_BIN, weighted({"-h", "4", "-o", "lib@1.txt", "-n", "lib1.txt"}), 0,
         {" -o lib@1.txt -n lib1.txt", "File lib@1.txt ...Found \n"}},
        {MCES_BIN, {"-o", "no@file.csv", "-n", "p.csv"}, 1,
         {"-o no@file.csv -n p.csv -s 1 -t 1 -a 0 -m 0\n", "File no@file.csv ...Not Found \n"}},
    };
    for (const OddBytes& odd : kOddBytes) {
        ScratchDir dir;
        layFiles(odd.raw);
        for (const Echo& e : echoes) {
            std::vector<std::string> args;
            for (const std::string& arg : e.args) args.push_back(with(arg, odd.raw));
            const RunResult r = test::runProgram(e.program, args);
            EXPECT_EQ(r.status, e.status) << odd.what << r.err;
            for (const std::string& part : e.parts)
                EXPECT_TRUE(test::contains(r.out, with(part, odd.shown))) << odd.what << ": " << part << "\n" << r.out;
            if (odd.raw != odd.shown) {
                EXPECT_FALSE(test::contains(r.out, odd.raw)) << odd.what << r.out;
            }
        }
    }
}

}  // namespace
}  // namespace graphmat
