// What a match result file is as a whole, as the one reading tells every
// program: a file of other content holds no line of a match result file; a
// file cut short shows it by its signs; a review list has its own banner; a
// whole file, with line feeds or carriage returns and line feeds, with
// damaged rows or none, is none of them.
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "reports/MatchReading.h"
#include "reports/MatchResultFile.h"

namespace graphmat::test {
namespace {

// A whole match result file as graphmat writes it: both header lines, the
// banners, a row of every kind.
const std::string WHOLE =
    "\nCost:210.714 SameLabels:0(0)/5(0) |V1|=2 |E1|=1 |V2|=2 |E2|=1\n"
    "Penalties : cnd=50 cni=50 cns=100 ced=50 cei=50 cess=100 lw=0 aw=0.333333 mw=0.666667\n"
    "\n\n NODES, #class1, #class2, class1, class2, ,,, raw cost, overall cost1, overall cost2\n\n"
    "ns,0,0,a.A,a.A,,,,0,0,75,300\n"
    "nd,a.B,,,,,,,50,75,\n"
    "ni,1,a.C,,,,,,0,,75,\n"
    "\n\n EDGES, src1, dest1, label1, src2, dest2, label2,, raw cost \n\n"
    "ed,a.A,a.B,1,,,,,1\n"
    "es1,a.A,a.A,3,a.A,a.A,3,,0\n"
    "ei,,,,a.A,a.C,2,,0\n";

// The text with a carriage return before each line feed.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The text up to `end` (included) at its first place.
std::string upTo(const std::string& text, const std::string& end) {
    const std::size_t at = text.find(end);
    EXPECT_NE(at, std::string::npos) << end;
    return text.substr(0, at == std::string::npos ? 0 : at + end.size());
}

struct FileCase {
    const char* what;
    std::string text;
    bool holdsMatchLines;
    std::string cutShort;  // empty: whole
    bool reviewList = false;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.what; }

class WholeFileTest : public ::testing::TestWithParam<FileCase> {};

// The reading tells it from the bytes alone, whatever the caller knows.
TEST_P(WholeFileTest, TellsOtherContentCutFilesReviewListsAndWholeOnes) {
    const FileCase& c = GetParam();
    const MatchReading reading = readMatchResult(c.text, {KnownLabels::exactly({}), KnownLabels::exactly({})});
    EXPECT_EQ(reading.holdsMatchLines, c.holdsMatchLines);
    EXPECT_EQ(reading.cutShort, c.cutShort);
    EXPECT_EQ(reading.reviewList, c.reviewList);
}

const std::string NO_COST_LINE = "it holds no \"Cost:\" line";
// 100 bytes 0 as a message shows them.
std::string zeros() {
    std::string shown;
    for (int k = 0; k < 100; ++k) shown += "\\x00";
    return shown;
}
const std::string ZEROS = zeros();
const std::string CLASS_DIAGRAM = "2,1\nc,0,a.A\nc,1,a.B\na,0,private@int@count\nm,1,public@void@run@()\nr,0,1,1\n";

// A review report of a run: its header lines, the banner of its first
// section, no " NODES," banner.
const std::string REVIEW = "\nCost:210.714 SameLabels:0(0)/5(0) |V1|=2 |E1|=1 |V2|=2 |E2|=1\nPenalties : cnd=50\n"
                           ",,*Matched classes with different names*\n1_a.B,1_a.C,0.5,10,20,30,0\n";

INSTANTIATE_TEST_SUITE_P(
    Files, WholeFileTest,
    ::testing::Values(
        // Whole files, read by the step as they are.
        FileCase{"a whole file", WHOLE, true, ""},
        FileCase{"a whole file with carriage returns", withCrLf(WHOLE), true, ""},
        FileCase{"a whole file without rows (a matching that paired nothing)", upTo(WHOLE, "overall cost2\n\n") +
                 upTo(WHOLE.substr(WHOLE.find("\n\n EDGES,")), "raw cost \n\n"), true, ""},
        FileCase{"a whole frame whose rows are all damaged",
                 upTo(WHOLE, "overall cost2\n\n") + "n#,0,0,a.A\n\x01\x02\n" +
                     upTo(WHOLE.substr(WHOLE.find("\n\n EDGES,")), "raw cost \n\n") + "zz,1\n",
                 true, ""},
        // Files of other content: no line of a match result file, and the
        // signs of a cut all the same (what a reader that does not refuse
        // such a file names).
        FileCase{"100 bytes 0", std::string(100, '\0'), false, "its last line, line 1, \"" + ZEROS + "\", has no line end"},
        FileCase{"zeros and a line end", std::string(99, '\0') + "\n", false, NO_COST_LINE},
        FileCase{"a class diagram", CLASS_DIAGRAM, false, NO_COST_LINE},
        FileCase{"a class diagram without its last line end", CLASS_DIAGRAM.substr(0, CLASS_DIAGRAM.size() - 1),
                 false, "its last line, line 6, \"r,0,1,1\", has no line end"},
        FileCase{"a class diagram after one empty line", "\n" + CLASS_DIAGRAM, false, NO_COST_LINE},
        FileCase{"a class diagram after one empty line with carriage returns", withCrLf("\n" + CLASS_DIAGRAM), false,
                 NO_COST_LINE},
        FileCase{"a raw pair list", "\"class1\",\"class2\",\"category\"\n\"a.B\",\"a.C\",Class\n", false, NO_COST_LINE},
        FileCase{"a list of similar pairs after an empty line",
                 "\n0,0,a.A,a.A,5_102000200,5_102000200,4_102000100\n1,1,a.B,a.C,2_100000100,2_100000100,1\n", false,
                 NO_COST_LINE},
        FileCase{"two empty lines", "\n\n", false, NO_COST_LINE},
        FileCase{"an empty line and a line that is no start of the Cost: line", "\nCox", false,
                 "its last line, line 2, \"Cox\", has no line end"},
        // What a cut before the "Cost:" line leaves is cut short.
        FileCase{"an empty file", "", true, NO_COST_LINE},
        FileCase{"the empty first line", "\n", true, NO_COST_LINE},
        FileCase{"the empty first line with its carriage return", "\r\n", true, NO_COST_LINE},
        FileCase{"the start of the Cost: line", "\nCos", true, "its last line, line 2, \"Cos\", has no line end"},
        FileCase{"the start of the Cost: line after a carriage return", "\r\nCos", true,
                 "its last line, line 2, \"Cos\", has no line end"},
        FileCase{"a carriage return alone", "\r", true, "its last line, line 1, \"\", has no line end"},
        // Cut later: named by its first short row, else by the sign.
        FileCase{"cut inside the ns row", upTo(WHOLE, "ns,0,0,a.A,a."), true,
                 "line 8, \"ns,0,0,a.A,a.\", has 5 of the 12 fields of an \"ns\" row"},
        FileCase{"cut inside the ns row of a file with carriage returns", upTo(withCrLf(WHOLE), "ns,0,0,a.A,a."), true,
                 "line 8, \"ns,0,0,a.A,a.\", has 5 of the 12 fields of an \"ns\" row"},
        FileCase{"cut inside the second overall cost of the ns row", upTo(WHOLE, "ns,0,0,a.A,a.A,,,,0,0,7"), true,
                 "line 8, \"ns,0,0,a.A,a.A,,,,0,0,7\", has 11 of the 12 fields of an \"ns\" row"},
        FileCase{"cut inside the nd row", upTo(WHOLE, "nd,a.B,,,,,,,50,75"), true,
                 "line 9, \"nd,a.B,,,,,,,50,75\", has 10 of the 11 fields of an \"nd\" row"},
        FileCase{"cut inside the ni row", upTo(WHOLE, "ni,1,a.C,,,,,,0,,75"), true,
                 "line 10, \"ni,1,a.C,,,,,,0,,75\", has 11 of the 12 fields of an \"ni\" row"},
        FileCase{"cut inside the es1 row", upTo(WHOLE, "es1,a.A,a.A,3,a.A,a.A,3,"), true,
                 "line 16, \"es1,a.A,a.A,3,a.A,a.A,3,\", has 8 of the 9 fields of an \"es1\" row"},
        FileCase{"cut after the carriage return of the ns row", upTo(withCrLf(WHOLE), "0,0,75,300\r"), true,
                 "its last line, line 8, \"ns,0,0,a.A,a.A,,,,0,0,75,300\", has no line end"},
        FileCase{"cut inside the last edge row", WHOLE.substr(0, WHOLE.size() - 1), true,
                 "its last line, line 17, \"ei,,,,a.A,a.C,2,,0\", has no line end"},
        FileCase{"cut at the line end of the ni row", upTo(WHOLE, "0,,75,\n"), true,
                 "it ends after line 10, before its edge rows (no \" EDGES,\" line)"},
        FileCase{"the Penalties line alone", "Penalties : cnd=50\n", true, NO_COST_LINE},
        FileCase{"an ns row alone", "ns\n", true, "line 1, \"ns\", has 1 of the 12 fields of an \"ns\" row"},
        // A control byte of a quoted line is shown, never written as it is.
        FileCase{"cut inside the Cost: line after an escape", "\nCost:1\x1b[2K", true,
                 "its last line, line 2, \"Cost:1\\x1B[2K\", has no line end"},
        FileCase{"cut inside a row that holds a tab", "\nCost:1\nns,0,0,a\tA", true,
                 "line 3, \"ns,0,0,a\\x09A\", has 4 of the 12 fields of an \"ns\" row"},
        // Named by its first short row, not by a later one: a short "ns"
        // row, and the cut inside an edge row.
        FileCase{"a short ns row, then cut inside an edge row",
                 upTo(WHOLE.substr(0, WHOLE.find("ns,0,0")) + "ns,0,0,a.A\n" + WHOLE.substr(WHOLE.find("nd,a.B")),
                      "\ned,a"),
                 true, "line 8, \"ns,0,0,a.A\", has 4 of the 12 fields of an \"ns\" row"},
        // A "Cost:" line begins its line: one that does not is no sign of a
        // whole file.
        FileCase{"a Cost: line that does not begin its line", "\n Cost:1\n\n EDGES, x\n", true, NO_COST_LINE},
        // A review list in a match result file's place.
        FileCase{"a review report", REVIEW, true,
                 "it ends after line 5, before its edge rows (no \" EDGES,\" line)", true},
        FileCase{"a review report with a NODES banner", " NODES,\n" + REVIEW, true,
                 "it ends after line 6, before its edge rows (no \" EDGES,\" line)"},
        // The bytes as they stand: graphmat writes no byte-order mark, whose
        // bytes are then those of the first line, an empty one after it.
        FileCase{"a whole file after a byte-order mark", "\xEF\xBB\xBF" + WHOLE, true, ""},
        FileCase{"a byte-order mark and the empty first line", "\xEF\xBB\xBF\n", false, NO_COST_LINE},
        FileCase{"a class diagram after a byte-order mark", "\xEF\xBB\xBF" + CLASS_DIAGRAM, false, NO_COST_LINE}),
    CaseName());

// One table of field counts per row kind serves the reading of the rows and
// of the file as a whole: the counts that graphmat writes.
TEST(RowKinds, FieldsOfEachKind) {
    const std::vector<std::pair<std::string, std::size_t>> counts = {
        {"ns", 12}, {"nd", 11}, {"ni", 12}, {"ed", 9}, {"es1", 9}, {"ei", 9},
        {"", 0},    {"n", 0},   {"ns ", 0}, {"NS", 0}, {"es", 0},  {"es2", 0}};
    for (const auto& [kind, fields] : counts) EXPECT_EQ(rowKindFields(kind), fields) << kind;
}

}  // namespace
}  // namespace graphmat::test
