// A path that holds control bytes (an escape sequence, a carriage return)
// is named by every program's messages with those bytes shown as \xHH,
// quoted or not: nothing a message prints can colour the terminal, move its
// cursor or hide what precedes it. A path without control bytes is named
// as it is (the other tests hold those lines).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::RunResult;
using test::ScratchDir;

// The bytes every path below holds: an escape sequence that turns the
// terminal red, then a carriage return; and how a message shows them.
const std::string kOdd = "\x1B[31m\r";
const std::string kShown = "\\x1B[31m\\x0D";

// A class diagram file under a plain name and under a name with kOdd, a
// plain graph file, a link with kOdd to /dev/zero, an edit-path log with a
// line that does not read, and the folders graphstats writes into.
void layFiles() {
    const std::string library = test::readFile(test::exampleFile("library-v1.txt"));
    test::writeFile("lib1.txt", library);
    test::writeFile("lib" + kOdd + "1.txt", library);
    test::writeFile("p.csv", "3,2\n0,a\n1,b\n2,c\n0,1,1\n1,2,1\n");
    test::writeFile("log" + kOdd + ".txt", "n,x\n");
    ASSERT_EQ(symlink("/dev/zero", ("dev" + kOdd + "z").c_str()), 0);
    std::filesystem::create_directories("results");
    std::filesystem::create_directories("graphs");
    std::filesystem::create_directories("logs");
}

struct PathCase {
    std::string what;
    std::string program;
    std::vector<std::string> args;
    int status;
    std::string line;  // the line of standard error that names the path
    std::string folder = "";  // made before the run (a folder in a result file's place)
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

std::vector<std::string> weighted(std::vector<std::string> args) {
    args.insert(args.begin(), {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1"});
    return args;
}

const std::vector<PathCase> kCases = {
    {"graphmat: a graph file that does not open", GRAPHMAT_BIN,
     weighted({"-h", "4", "-o", "no" + kOdd + "file.txt", "-n", "lib1.txt"}), 1,
     "Cannot read no" + kShown + "file.txt: No such file or directory"},
    {"graphmat: a graph file in a wrong reader mode, its verdict", GRAPHMAT_BIN,
     weighted({"-h", "0", "-o", "lib" + kOdd + "1.txt", "-n", "p.csv"}), 1,
     "Graph file lib" + kShown +
         "1.txt: no line reads in reader mode 0; it looks like a class diagram file (reader modes 4, 5, 8 and 9)"},
    {"graphmat: a graph file in a wrong reader mode, its advice", GRAPHMAT_BIN,
     weighted({"-h", "0", "-o", "lib" + kOdd + "1.txt", "-n", "p.csv"}), 1,
     "Graph file lib" + kShown + "1.txt is not used: read it with -h 4, 5, 8 or 9"},
    {"graphmat: a device", GRAPHMAT_BIN, weighted({"-h", "4", "-o", "dev" + kOdd + "z", "-n", "lib1.txt"}), 1,
     "Cannot read dev" + kShown + "z: it is a device, not a file; name a file or a pipe"},
    {"graphmat: the known matching of a start mode other than 1", GRAPHMAT_BIN,
     weighted({"-h", "4", "-i", "2", "-o", "lib" + kOdd + "1.txt", "-n", "lib1.txt"}), 1,
     "Cannot read ./datasets/random/lib" + kShown +
         ".csv: No such file or directory; start modes other than 1 report the known matching read from this file "
         "(-i 1 matches without one)"},
    {"graphmat: a result file that cannot be written", GRAPHMAT_BIN,
     weighted({"-h", "4", "-o", "lib" + kOdd + "1.txt", "-n", "lib1.txt"}), 2,
     "Cannot write ./results/raw_lib" + kShown + "1.csv", "results/raw_lib" + kOdd + "1.csv"},
    {"graphmat: the earlier run's list that -u 1 reads", GRAPHMAT_BIN,
     weighted({"-h", "4", "-u", "1", "-o", "lib" + kOdd + "1.txt", "-n", "lib1.txt"}), 1,
     "Cannot read ./results/uml_lib" + kShown + "1__lib1.csv: No such file or directory"},
    {"graphmat: the first argument that is no switch", GRAPHMAT_BIN,
     weighted({"-h", "4", "lib" + kOdd + "1.txt", "lib1.txt"}), 1,
     "Switches -o and -n are needed: the switches end at \"lib" + kShown +
         "1.txt\", the first argument that does not begin with \"-\"; graphmat --help lists every switch"},
    {"mces: a graph file that does not open", MCES_BIN, {"-o", "no" + kOdd + "file.csv", "-n", "p.csv"}, 1,
     "Cannot read no" + kShown + "file.csv: No such file or directory"},
    {"mces: the command that makes an edge list graph file", MCES_BIN,
     {"-o", "p.csv", "-n", "lib" + kOdd + "1.txt"}, 1,
     "Graph file lib" + kShown + "1.txt is not used: mces reads edge list graph files (reader mode 6)"},
    {"graphstats: a graph file that does not open", GRAPHSTATS_BIN, {"-h", "4", "no" + kOdd + "file.txt"}, 1,
     "Cannot read no" + kShown + "file.txt: No such file or directory"},
    {"reduce: a graph file that does not open", REDUCE_BIN, {"no" + kOdd + "file.txt", "lib1.txt"}, 1,
     "Cannot read no" + kShown + "file.txt: No such file or directory"},
    {"logcost: an edit-path log that does not open", LOGCOST_BIN,
     {"-h", "4", "-o", "lib1.txt", "-n", "lib1.txt", "-p", "no" + kOdd + "log.txt"}, 1,
     "Cannot read no" + kShown + "log.txt: No such file or directory"},
    {"logcost: a line of the edit-path log skipped", LOGCOST_BIN,
     {"-h", "4", "-o", "lib1.txt", "-n", "lib1.txt", "-p", "log" + kOdd + ".txt"}, 0,
     "log" + kShown + ".txt, line 1: an \"n\" line needs the old and the new number; line skipped"},
    {"graphgen shuffle: a graph file that does not open", GRAPHGEN_BIN,
     {"shuffle", "4", "no" + kOdd + "file.txt", "1", "out.txt"}, 1,
     "Cannot read no" + kShown + "file.txt: No such file or directory"},
    {"graphgen shuffle: the folder of the output missing", GRAPHGEN_BIN,
     {"shuffle", "4", "lib1.txt", "1", "out" + kOdd + "/copy.txt"}, 2,
     "Folder out" + kShown + "/ is missing: make it with mkdir -p 'out" + kShown + "'"},
    {"graphgen shuffle: the output is the graph", GRAPHGEN_BIN,
     {"shuffle", "4", "lib" + kOdd + "1.txt", "1", "lib" + kOdd + "1.txt"}, 1,
     "graphgen shuffle: graph lib" + kShown + "1.txt and output lib" + kShown + "1.txt are the same file"},
    {"graphgen pair: the folder of the pair missing", GRAPHGEN_BIN,
     {"pair", "10", "3", "0.9", "3", "0.5", "2", "1", "0", "0", "pairs" + kOdd + "/g", "3", "0"}, 2,
     "Folder pairs" + kShown + "/ is missing: make it with mkdir -p 'pairs" + kShown + "'"},
    {"evaluate: the class diagrams of a dataset", EVALUATE_BIN, {"a__b__1__0.5__1__1__0__1.csv", "d" + kOdd + "s"},
     1, "Cannot read ./datasets/d" + kShown + "s/a.txt: No such file or directory"},
};

class ControlBytesInPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ControlBytesInPathsTest, AreShownAsHexInTheMessageThatNamesThePath) {
    const PathCase& c = GetParam();
    ScratchDir dir;
    layFiles();
    if (!c.folder.empty()) std::filesystem::create_directories(c.folder);
    const RunResult r = test::runProgram(c.program, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(("\n" + r.err).find("\n" + c.line + "\n"), std::string::npos) << r.err;
    // No message of the run holds a control byte but its line feeds.
    for (const char byte : r.err)
        EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n')
            << "byte " << static_cast<int>(static_cast<unsigned char>(byte)) << " in " << r.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, ControlBytesInPathsTest, ::testing::ValuesIn(kCases), test::CaseName());

// The console lines that echo a path (the switches of graphmat and mces, a
// graph file as it is read) show its control bytes alike.
TEST(ControlBytesInPaths, AreShownAsHexWhereTheConsoleEchoesThePath) {
    ScratchDir dir;
    layFiles();
    struct Echo {
        std::string program;
        std::vector<std::string> args;
        std::vector<std::string> parts;  // what standard output holds
    };
    const std::vector<Echo> echoes = {
        {GRAPHMAT_BIN, weighted({"-h", "4", "-o", "no" + kOdd + "file.txt", "-n", "lib1.txt"}),
         {" -o no" + kShown + "file.txt -n lib1.txt", "File no" + kShown + "file.txt ...Not Found \n"}},
        {MCES_BIN, {"-o", "no" + kOdd + "file.csv", "-n", "p.csv"},
         {"-o no" + kShown + "file.csv -n p.csv -s 1 -t 1 -a 0 -m 0\n", "File no" + kShown + "file.csv ...Not Found \n"}},
    };
    for (const Echo& e : echoes) {
        const RunResult r = test::runProgram(e.program, e.args);
        EXPECT_EQ(r.status, 1) << r.err;
        for (const std::string& part : e.parts) EXPECT_TRUE(test::contains(r.out, part)) << part << "\n" << r.out;
        EXPECT_FALSE(test::contains(r.out, kOdd)) << r.out;
    }
}

}  // namespace
}  // namespace graphmat
