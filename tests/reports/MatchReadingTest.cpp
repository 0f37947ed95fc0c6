// The one reading of a match result file: which rows of the vertex part it
// uses, why it refuses the others, the counts of the "Cost:" line, and how
// the rows account for every vertex of graph 1.
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "reports/MatchReading.h"
#include "reports/MatchResultFile.h"
#include "reports/RunFiles.h"

namespace graphmat::test {
namespace {

// A file of two classes paired, a merged block of two (6, whose members
// are 2 and 3), a class and a vertex without a known label (5: a member
// numbered after the classes) deleted, a class inserted.
const std::vector<std::string> OLDER = {"a.A", "a.B", "a.C", "a.D", "a.F"};
const std::vector<std::string> NEWER = {"a.A", "a.B2", "a.E"};
const std::string ACCOUNTED =
    "\nCost:1 SameLabels:0(0)/3(0) |V1|=6 |E1|=0 |V2|=4 |E2|=0\n"
    "Penalties : cnd=50\n"
    "\n\n NODES, #class1, #class2, class1, class2, ,,, raw cost, overall cost1, overall cost2\n\n"
    "ns,0,0,a.A,a.A,,,,0,0,75,300\n"
    "ns,1,1,a.B,a.B2,,,,33.3333,50,25,-nan\n"
    "ns,6,3,_2_3__-c-d--,a.X,,,,0,0,0,0\n"
    "nd,a.F,,,,,,,50,50,\n"
    "nd,a.F.run(),,,,,,,50,50,\n"
    "ni,2,a.E,,,,,,0,,75,\n"
    "\n\n EDGES, src1, dest1, label1, src2, dest2, label2,, raw cost \n\n"
    "ed,a.A,a.B,1,,,,,1\n";
// Its lines 8 to 13.
const std::string ROW_A = "ns,0,0,a.A,a.A,,,,0,0,75,300";
const std::string ROW_B = "ns,1,1,a.B,a.B2,,,,33.3333,50,25,-nan";
const std::string BLOCK = "ns,6,3,_2_3__-c-d--,a.X,,,,0,0,0,0";
const std::string DELETED = "nd,a.F,,,,,,,50,50,";
const std::string DELETED_MEMBER = "nd,a.F.run(),,,,,,,50,50,";
const std::string INSERTED = "ni,2,a.E,,,,,,0,,75,";
const std::string EDGES = "\n\n EDGES, src1, dest1, label1, src2, dest2, label2,, raw cost \n\n";

MatchReading read(const std::string& text, const std::vector<std::string>& older = OLDER,
                  const std::vector<std::string>& newer = NEWER) {
    return readMatchResult(text, {KnownLabels::exactly(older), KnownLabels::exactly(newer)});
}

// The text with `line` (and its line end) replaced by `replacement`.
std::string changed(std::string text, const std::string& line, const std::string& replacement) {
    if (line.empty()) return text;
    const std::size_t at = text.find(line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at, line.size() + 1, replacement);
    return text;
}

struct AccountCase {
    const char* what;
    std::string line;         // the line of ACCOUNTED changed
    std::string replacement;  // what takes its place (its line end included)
    long unaccounted, firstVertex;
    int firstNamings, unusable, firstUnusableLine;
    bool nsRows = true;
    std::string reason = "";  // the reason of the first line that cannot be used, when it matters
};

void PrintTo(const AccountCase& c, std::ostream* out) { *out << c.what; }

class VertexAccountTest : public ::testing::TestWithParam<AccountCase> {};

TEST_P(VertexAccountTest, CountsTheVerticesNotAccountedForAndTheLinesThatCannotBeUsed) {
    const AccountCase& c = GetParam();
    const MatchReading reading = read(changed(ACCOUNTED, c.line, c.replacement));
    int unusable = 0, firstLine = 0;
    std::string firstReason;
    for (const RefusedLine& refused : reading.refused)
        if (refused.inVertexPart && unusable++ == 0) {
            firstLine = refused.line;
            firstReason = refused.reason;
        }
    EXPECT_EQ(reading.countFault, "");
    EXPECT_EQ(reading.count1, 6);
    EXPECT_EQ(reading.unaccounted, c.unaccounted);
    EXPECT_EQ(reading.firstVertex, c.firstVertex);
    EXPECT_EQ(reading.firstNamings, c.firstNamings);
    EXPECT_EQ(unusable, c.unusable);
    EXPECT_EQ(firstLine, c.firstUnusableLine);
    // Without a row cut short, the count of the rows that cannot be used
    // (the summary's) names the same lines.
    if (reading.shortRows.count == 0) {
        EXPECT_EQ(reading.unusable.count, unusable);
        EXPECT_EQ(reading.unusable.firstLine, c.firstUnusableLine);
    }
    EXPECT_EQ(reading.nsRows, c.nsRows);
    if (!c.reason.empty()) {
        EXPECT_EQ(firstReason, c.reason);
    }
    EXPECT_EQ(reading.whole(), c.unaccounted == 0 && c.unusable == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VertexAccountTest,
    ::testing::Values(
        AccountCase{"a whole file", "", "", 0, -1, 0, 0, 0},
        AccountCase{"a whole file without edge rows", "ed,a.A,a.B,1,,,,,1", "", 0, -1, 0, 0, 0},
        // An "ns" row lost or written twice.
        AccountCase{"an ns row lost", ROW_B, "", 1, 1, 0, 0, 0},
        AccountCase{"an ns row written twice", ROW_B, ROW_B + "\n" + ROW_B + "\n", 1, 1, 2, 0, 0},
        AccountCase{"the block row lost", BLOCK, "", 2, 2, 0, 0, 0},
        // Field 0 no longer "ns": no row, and its vertex is named by none.
        AccountCase{"nx", ROW_B, "nx" + ROW_B.substr(2) + "\n", 1, 1, 0, 1, 9, true,
                    "is no \"ns\", \"nd\" or \"ni\" row"},
        AccountCase{"NS", ROW_B, "NS" + ROW_B.substr(2) + "\n", 1, 1, 0, 1, 9},
        AccountCase{"a blank before ns", ROW_B, " " + ROW_B + "\n", 1, 1, 0, 1, 9},
        AccountCase{"a byte-order mark before ns", ROW_B, "\xEF\xBB\xBF" + ROW_B + "\n", 1, 1, 0, 1, 9},
        AccountCase{"a row cut to nothing", ROW_B, "\n", 1, 1, 0, 0, 0},
        AccountCase{"a row cut to n", ROW_B, "n\n", 1, 1, 0, 1, 9},
        // Cut after its field 8 and joined to the next row: neither row is
        // read, and both vertices are named by none.
        AccountCase{"a row joined to the next", ROW_A + "\n" + ROW_B, "ns,0,0,a.A,a.A,,,,0" + ROW_B + "\n", 2, 0, 0, 1,
                    8, true, "has 20 fields, where an \"ns\" row has 12: a row joined to the next one at its field 8, \"0ns\""},
        AccountCase{"an ns row with one field too many", ROW_B, ROW_B + ",\n", 1, 1, 0, 1, 9, true,
                    "has 13 fields, where an \"ns\" row has 12: 1 empty field after its last one"},
        // The labels of an "ns" row are held to the versions by the reader
        // that knows them (the tracker refuses the step); the reading
        // counts the row.
        AccountCase{"a row with other labels", ROW_B, "ns,1,1,a.B,a.E,,,,33.3333,50,25,0\n", 0, -1, 0, 0, 0},
        AccountCase{"a block row whose label names no members", BLOCK, "ns,6,3,a.X,a.X,,,,0,0,0,0\n", 2, 2, 0, 1, 10,
                    true, "its vertex 6 is none of graph 1 (|V1|=6) and its label \"a.X\" none of a merged block"},
        AccountCase{"a block member past |V1|", BLOCK, "ns,6,3,_2_9__-c-d--,a.X,,,,0,0,0,0\n", 2, 2, 0, 1, 10},
        // The numbers a row gives of graph 2: past |V2| only as a block.
        AccountCase{"an ns row's field 2 past |V2|, its label left", ROW_B, "ns,1,9,a.B,a.B2,,,,33.3333,50,25,0\n", 1,
                    1, 0, 1, 9, true,
                    "its vertex 9 is none of graph 2 (|V2|=4) and its label \"a.B2\" none of a merged block"},
        AccountCase{"an ns row's field 2 of eleven digits", ROW_B, "ns,1,12345678901,a.B,a.B2,,,,3,5,2,0\n", 1, 1, 0,
                    1, 9},
        AccountCase{"an ns row pairing a block of graph 2", ROW_B, "ns,1,5,a.B,_1_2__-b--,,,,33.3333,50,25,0\n", 0, -1,
                    0, 0, 0},
        AccountCase{"ns,+4", ROW_B, "ns,+1,1,a.B,a.B2,,,,33.3333,50,25,0\n", 1, 1, 0, 1, 9, true,
                    "its field 1, \"+1\", is no vertex number"},
        AccountCase{"an ns row's field 5 filled", ROW_B, "ns,1,1,a.B,a.B2,x,,,33.3333,50,25,0\n", 1, 1, 0, 1, 9, true,
                    "its field 5, \"x\", is not empty"},
        AccountCase{"an ns row's cost no number", ROW_B, "ns,1,1,a.B,a.B2,,,,33.3333,5o,25,0\n", 1, 1, 0, 1, 9, true,
                    "its field 9, \"5o\", is no number"},
        // The overall costs that the tracker adds up are finite; the raw
        // cost and the delta may be "nan".
        AccountCase{"an overall cost of nan", ROW_B, "ns,1,1,a.B,a.B2,,,,33.3333,nan,25,0\n", 1, 1, 0, 1, 9, true,
                    "its field 9, \"nan\", is no finite number"},
        AccountCase{"an overall cost of -inf", ROW_B, "ns,1,1,a.B,a.B2,,,,33.3333,50,-inf,0\n", 1, 1, 0, 1, 9, true,
                    "its field 10, \"-inf\", is no finite number"},
        AccountCase{"a raw cost of nan", ROW_B, "ns,1,1,a.B,a.B2,,,,nan,50,25,0\n", 0, -1, 0, 0, 0},
        // One " NODES," banner opens the vertex part; a second one among
        // the rows is a line that cannot be used, and the rows before it
        // still count.
        AccountCase{"a second NODES banner among the rows", ROW_B, ROW_B + "\n NODES, #class1, #class2\n", 0, -1, 0, 1,
                    10, true, "is no \"ns\", \"nd\" or \"ni\" row"},
        AccountCase{"an ns row moved after the EDGES banner", ROW_B + "\n" + BLOCK + "\n" + DELETED + "\n" +
                    DELETED_MEMBER + "\n" + INSERTED + "\n" + EDGES + "ed,a.A,a.B,1,,,,,1",
                    BLOCK + "\n" + DELETED + "\n" + DELETED_MEMBER + "\n" + INSERTED + "\n" + EDGES +
                        "ed,a.A,a.B,1,,,,,1\n" + ROW_B + "\n",
                    1, 1, 0, 0, 0},
        // The "ni" rows: a vertex of graph 2, the fields graphmat writes.
        AccountCase{"an ni row of eleven digits", INSERTED, "ni,12345678901,a.E,,,,,,0,,75,\n", 0, -1, 0, 1, 13, true,
                    "its vertex 12345678901 is none of graph 2 (|V2|=4)"},
        AccountCase{"an ni row not a number", INSERTED, "ni,x,a.E,,,,,,0,,75,\n", 0, -1, 0, 1, 13, true,
                    "its field 1, \"x\", is no vertex number"},
        AccountCase{"an ni row joined to the next", INSERTED, "ni,2,a.E,,,,,,0,,75ni,3,a.F,,,,,,0,,75,\n", 0, -1, 0, 1,
                    13, true, "has 22 fields, where an \"ni\" row has 12: a row joined to the next one at its field 10, \"75ni\""},
        AccountCase{"an ni row of vertex |V2|", INSERTED, "ni,4,a.E,,,,,,0,,75,\n", 0, -1, 0, 1, 13, true,
                    "its vertex 4 is none of graph 2 (|V2|=4)"},
        AccountCase{"an ni row's field 5 filled", INSERTED, "ni,2,a.E,,,x,,,0,,75,\n", 0, -1, 0, 1, 13, true,
                    "its field 5, \"x\", is not empty"},
        AccountCase{"an ni row's cost no number", INSERTED, "ni,2,a.E,,,,,,0,,x,\n", 0, -1, 0, 1, 13, true,
                    "its field 10, \"x\", is no number"},
        // The "nd" rows: one lost leaves its vertex; one written twice
        // finds no vertex left for the last "nd" row.
        AccountCase{"an nd row lost", DELETED, "", 1, 4, 0, 0, 0},
        AccountCase{"the nd row of a vertex without a label lost", DELETED_MEMBER, "", 1, 5, 0, 0, 0},
        AccountCase{"an nd row written twice", DELETED, DELETED + "\n" + DELETED + "\n", 0, -1, 0, 1, 13, true,
                    "names no vertex of graph 1 without a row"},
        // The first line that cannot be used is the first in the file: an
        // "nd" row found to name no vertex (once every row is read) before
        // an "ni" row refused for its own fields.
        AccountCase{"an nd row written twice before a damaged ni row", DELETED + "\n" + DELETED_MEMBER + "\n" + INSERTED,
                    DELETED + "\n" + DELETED + "\n" + DELETED_MEMBER + "\n" + "ni,x,a.E,,,,,,0,,75,\n", 0, -1, 0, 2, 13,
                    true, "names no vertex of graph 1 without a row"},
        AccountCase{"an nd row cut short", DELETED, "nd,a.F,,,,,,,50\n", 1, 4, 0, 1, 11, true,
                    "has 9 of the 11 fields of an \"nd\" row"},
        // graphmat writes the "nd" rows in vertex order: two swapped are
        // placed by order (their labels then disagree with the vertices
        // known, which the readers that know them name).
        AccountCase{"two nd rows swapped", DELETED + "\n" + DELETED_MEMBER,
                    DELETED_MEMBER + "\n" + DELETED + "\n", 0, -1, 0, 0, 0},
        AccountCase{"an nd row's field 2 filled", DELETED, "nd,a.F,x,,,,,,50,50,\n", 1, 4, 0, 1, 11, true,
                    "its field 2, \"x\", is not empty"},
        AccountCase{"an nd row's field 7 filled", DELETED, "nd,a.F,,,,,,x,50,50,\n", 1, 4, 0, 1, 11, true,
                    "its field 7, \"x\", is not empty"},
        AccountCase{"an nd row's last field filled", DELETED, "nd,a.F,,,,,,,50,50,x\n", 1, 4, 0, 1, 11, true,
                    "its field 10, \"x\", is not empty"},
        // The "nd" row of a deleted merged block names its members.
        AccountCase{"a deleted merged block", BLOCK, "nd,_2_3__-c-d--,,,,,,,50,50,\n", 0, -1, 0, 0, 0},
        AccountCase{"a deleted merged block with a member past |V1|", BLOCK, "nd,_2_7__-c-d--,,,,,,,50,50,\n", 2, 2, 0,
                    1, 10},
        // Every "ns" row damaged: no match row is left.
        AccountCase{"every ns row damaged", ROW_A + "\n" + ROW_B + "\n" + BLOCK,
                    "nx" + ROW_A.substr(2) + "\nnx" + ROW_B.substr(2) + "\nnx" + BLOCK.substr(2) + "\n", 4, 0, 0, 3, 8,
                    false}),
    CaseName());

// The count of the "Cost:" line is a claim of the file: a count far past
// its rows (a damaged digit, a file edited by hand) is told as vertices that
// no row names, without a table of that many vertices. Block 6 then reads
// as vertex 6, so its members 2 and 3 are named by no row either.
TEST(VertexAccount, ACountFarPastTheRowsIsToldWithoutATableOfItsSize) {
    std::string text = ACCOUNTED;
    text.replace(text.find("|V1|=6"), 6, "|V1|=999999999");
    const MatchReading reading = read(text);
    EXPECT_EQ(reading.count1, 999999999);
    EXPECT_EQ(reading.unaccounted, 999999999 - 5);
    EXPECT_EQ(reading.firstVertex, 2);
    EXPECT_EQ(reading.firstNamings, 0);
    EXPECT_EQ(reading.unusable.count, 0);
}

// A count of the "Cost:" line that cannot be read, or that two rows or
// more contradict, is named as what it is; the reading then holds the rows
// to the count of the labels it knows, or past them to the highest vertex
// a row names without a block's label (vertex 3 of graph 2 here).
struct CountCase {
    const char* what;
    std::string from, to;  // the text of the "Cost:" line changed
    std::string fault;
    long count1, count2;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.what; }

class CostCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CostCountTest, NamesACountThatCannotBeUsed) {
    const CountCase& c = GetParam();
    std::string text = ACCOUNTED;
    text.replace(text.find(c.from), c.from.size(), c.to);
    const MatchReading reading = read(text);
    EXPECT_EQ(reading.countFault, c.fault);
    EXPECT_EQ(reading.count1, c.count1);
    EXPECT_EQ(reading.count2, c.count2);
    EXPECT_FALSE(reading.whole());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CostCountTest,
    ::testing::Values(
        CountCase{"|V1| removed", " |V1|=6", "", "its \"Cost:\" line gives no count |V1|=", 5, 4},
        CountCase{"|V1| not a number", "|V1|=6", "|V1|=six", "its \"Cost:\" line's count |V1|=six is no number", 5,
                  4},
        CountCase{"|V1| empty", "|V1|=6", "|V1|=", "its \"Cost:\" line's count |V1|= is no number", 5, 4},
        CountCase{"|V1| of ten digits", "|V1|=6", "|V1|=1000000006",
                  "its \"Cost:\" line's count |V1|=1000000006 is past every count of vertices it can give", 5, 4},
        CountCase{"|V2|=0", "|V2|=4", "|V2|=0",
                  "its \"Cost:\" line counts |V2|=0, but 4 rows name vertices at or past that count (the first: line "
                  "8)",
                  6, 4},
        CountCase{"|V1|=0", "|V1|=6", "|V1|=0",
                  "its \"Cost:\" line counts |V1|=0, but 3 rows name vertices at or past that count (the first: line "
                  "8)",
                  5, 4}),
    CaseName());

// One row past the count is that row's fault, not the count's, unless the
// labels known reach past the count too.
TEST(CostCount, OneRowPastTheCountIsThatRowsFault) {
    std::string text = ACCOUNTED;
    text.replace(text.find("|V2|=4"), 6, "|V2|=3");
    const MatchReading reading = read(text);
    EXPECT_EQ(reading.countFault, "");
    EXPECT_EQ(reading.unusable.count, 1);
    EXPECT_EQ(reading.unusable.firstLine, 10);
    const MatchReading below = read(text, OLDER, {"a.A", "a.B2", "a.E", "a.X"});
    EXPECT_EQ(below.countFault,
              "its \"Cost:\" line counts |V2|=3, but 1 row names vertices at or past that count (the first: line 10)");
    EXPECT_EQ(below.count2, 4);
    EXPECT_EQ(below.unusable.count, 0);
}

// A label of a merged block's shape is a block's only where no vertex of
// graph 1 carries it, and where read so the rows account for each vertex
// (else it is the label of the vertex its row deletes by order); two
// classes of one label, one matched and one deleted, are each named once.
struct LabelCase {
    const char* what;
    std::vector<std::string> older;
    std::string rows;
    long unaccounted, firstVertex;
    bool ndBlock = false;  // the "nd" row is read as a merged block's
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.what; }

class LabelShapeTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelShapeTest, AccountsForEveryVertexOnce) {
    const LabelCase& c = GetParam();
    const std::string text = "\nCost:1 SameLabels:0(0)/3(0) |V1|=" + std::to_string(c.older.size()) +
                             " |E1|=0 |V2|=3 |E2|=0\nPenalties : cnd=50\n\n\n NODES, x\n\n" + c.rows +
                             "\n\n EDGES, x\n\n";
    const MatchReading reading = read(text, c.older, {"p.Alpha", "p.Beta", "p.Gamma"});
    EXPECT_EQ(reading.unaccounted, c.unaccounted);
    EXPECT_EQ(reading.firstVertex, c.firstVertex);
    for (const MatchRow& row : reading.rows)
        if (row.kind == MatchRow::ND) {
            EXPECT_EQ(row.block1, c.ndBlock);
        }
}

const std::string THREE_PAIRS = "ns,1,0,p.Alpha,p.Alpha,,,,0,0,0,0\nns,2,1,p.Beta,p.Beta,,,,0,0,0,0\n"
                                "ns,3,2,p.Gamma,p.Gamma,,,,0,0,0,0\n";

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelShapeTest,
    ::testing::Values(
        LabelCase{"a deleted class named like a block", {"_0_1__Foo", "p.Alpha", "p.Beta", "p.Gamma"},
                  THREE_PAIRS + "nd,_0_1__Foo,,,,,,,50,50,\n", 0, -1},
        LabelCase{"the same label where no class carries it, its members without other rows: a block",
                  {"x.M", "x.N", "p.Alpha", "p.Beta", "p.Gamma"},
                  "ns,2,0,p.Alpha,p.Alpha,,,,0,0,0,0\nns,3,1,p.Beta,p.Beta,,,,0,0,0,0\n"
                  "ns,4,2,p.Gamma,p.Gamma,,,,0,0,0,0\nnd,_0_1__Foo,,,,,,,50,50,\n",
                  0, -1, true},
        // Read as a block, vertex 1 would be named twice and vertex 0 by
        // its row: the row deletes vertex 0, whose label it does not give
        // (for the reader that knows it to name).
        LabelCase{"the same label where no class carries it, a member matched: the vertex without a row",
                  {"x.Foo", "p.Alpha", "p.Beta", "p.Gamma"}, THREE_PAIRS + "nd,_0_1__Foo,,,,,,,50,50,\n", 0, -1},
        // Where neither reading accounts for each vertex, the label stays a
        // block's.
        LabelCase{"a block's label whose members are matched, a row lost: a block",
                  {"x.Foo", "p.Alpha", "p.Beta", "p.Gamma"},
                  "ns,1,0,p.Alpha,p.Alpha,,,,0,0,0,0\nns,3,2,p.Gamma,p.Gamma,,,,0,0,0,0\nnd,_0_1__Foo,,,,,,,50,50,\n",
                  2, 1, true},
        LabelCase{"two classes of one label, one matched, one deleted", {"p.Alpha", "p.Alpha", "p.Beta", "p.Gamma"},
                  "ns,1,0,p.Alpha,p.Alpha,,,,0,0,0,0\nns,2,1,p.Beta,p.Beta,,,,0,0,0,0\n"
                  "ns,3,2,p.Gamma,p.Gamma,,,,0,0,0,0\nnd,p.Alpha,,,,,,,50,50,\n",
                  0, -1},
        // Where a row gives a vertex another label than the one known, the
        // "nd" rows are read by order; the labels known still tell that a
        // label of a block's shape is a class's.
        LabelCase{"a deleted class named like a block, another row's label changed",
                  {"_0_1__Foo", "p.Alpha", "p.Beta", "p.Gamma"},
                  "ns,1,0,p.Alphx,p.Alpha,,,,0,0,0,0\nns,2,1,p.Beta,p.Beta,,,,0,0,0,0\n"
                  "ns,3,2,p.Gamma,p.Gamma,,,,0,0,0,0\nnd,_0_1__Foo,,,,,,,50,50,\n",
                  0, -1},
        LabelCase{"two classes of one label, the first matched, the second deleted",
                  {"p.Alpha", "p.Alpha", "p.Beta", "p.Gamma"},
                  "ns,0,0,p.Alpha,p.Alpha,,,,0,0,0,0\nns,2,1,p.Beta,p.Beta,,,,0,0,0,0\n"
                  "ns,3,2,p.Gamma,p.Gamma,,,,0,0,0,0\nnd,p.Alpha,,,,,,,50,50,\n",
                  0, -1}),
    CaseName());

// The members a merged block's label names: "_" and digits, once or more,
// then "__"; any other label names none, however close its shape.
struct BlockLabelCase {
    const char* what;
    std::string label;
    std::vector<long> members;
};

void PrintTo(const BlockLabelCase& c, std::ostream* out) { *out << c.what; }

class BlockLabelTest : public ::testing::TestWithParam<BlockLabelCase> {};

TEST_P(BlockLabelTest, NamesTheMembersOfAMergedBlocksLabelOnly) {
    EXPECT_EQ(blockMembers(GetParam().label), GetParam().members);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, BlockLabelTest,
    ::testing::Values(BlockLabelCase{"two members and their terms", "_2_3__-c-d--", {2, 3}},
                      BlockLabelCase{"a class name after the members", "_0_1__Foo", {0, 1}},
                      BlockLabelCase{"one member", "_7__", {7}},
                      BlockLabelCase{"a letter after a member's digits", "_1a__x", {}},
                      BlockLabelCase{"a letter after the second member", "_1_2a__x", {}},
                      BlockLabelCase{"no digits", "__x", {}},
                      BlockLabelCase{"no closing double underscore", "_1_2", {}},
                      BlockLabelCase{"no leading underscore", "1_2__", {}},
                      BlockLabelCase{"a member of ten digits stands past every count", "_1234567890__",
                                     {2147483647L}},
                      BlockLabelCase{"an empty label", "", {}}),
    CaseName());

// Which vertex each "nd" row deletes is decided once, for every reader:
// by the labels known where they can tell, else by order alone (the next
// vertex without a row after the vertex of the "nd" row before it, as
// graphmat writes them): where a usable row gives a vertex another label,
// where labels are lost or the caller says they cannot tell, and where the
// rows placed by the labels leave vertices that the rows placed by order
// account for. Where neither accounts for each vertex, the labels place
// them.
struct DeletionCase {
    const char* what;
    std::string text;
    bool complete = true, callerSaysByOrder = false;
    bool byOrder;
    long unaccounted, firstVertex;
    int unusable;
};

void PrintTo(const DeletionCase& c, std::ostream* out) { *out << c.what; }

class DeletionOrderTest : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(DeletionOrderTest, PlacesTheNdRowsOnce) {
    const DeletionCase& c = GetParam();
    KnownLabels older = KnownLabels::exactly(OLDER);
    older.complete = c.complete;
    older.deletionsByOrder = c.callerSaysByOrder;
    const MatchReading reading = readMatchResult(c.text, {older, KnownLabels::exactly(NEWER)});
    EXPECT_EQ(reading.deletionsByOrder, c.byOrder);
    EXPECT_EQ(reading.unaccounted, c.unaccounted);
    EXPECT_EQ(reading.firstVertex, c.firstVertex);
    EXPECT_EQ(reading.unusable.count, c.unusable);
    // Each "nd" row counts where it is placed: vertices 4 and 5 are deleted
    // whenever the rows account for each vertex.
    if (c.unaccounted == 0) {
        EXPECT_EQ(reading.namings(4), 1);
        EXPECT_EQ(reading.namings(5), 1);
    }
}

const std::string SWAPPED = changed(ACCOUNTED, DELETED + "\n" + DELETED_MEMBER, DELETED_MEMBER + "\n" + DELETED + "\n");

INSTANTIATE_TEST_SUITE_P(
    Deletions, DeletionOrderTest,
    ::testing::Values(
        DeletionCase{"a whole file, by its labels", ACCOUNTED, true, false, false, 0, -1, 0},
        DeletionCase{"two nd rows swapped, by order", SWAPPED, true, false, true, 0, -1, 0},
        DeletionCase{"an nd row's label changed, by order", changed(ACCOUNTED, DELETED, "nd,a.G,,,,,,,50,50,\n"),
                     true, false, true, 0, -1, 0},
        DeletionCase{"an ns row's label of graph 1 changed, by order",
                     changed(SWAPPED, ROW_B, "ns,1,1,a.Q,a.B2,,,,33.3333,50,25,0\n"), true, false, true, 0, -1, 0},
        DeletionCase{"labels lost, by order", SWAPPED, false, false, true, 0, -1, 0},
        DeletionCase{"the caller's word, by order", SWAPPED, true, true, true, 0, -1, 0},
        // Neither reading accounts for each vertex: the labels place the
        // "nd" rows, and the vertex the lost row named is the first.
        DeletionCase{"two nd rows swapped and an ns row lost, by its labels", changed(SWAPPED, ROW_A, ""), true,
                     false, false, 2, 0, 1},
        DeletionCase{"an nd row written twice, by its labels", changed(ACCOUNTED, DELETED, DELETED + "\n" + DELETED + "\n"),
                     true, false, false, 0, -1, 1}),
    CaseName());

// graphmat writes the "ns" rows by their field 1, rising, the rows of
// vertices and those of merged blocks each: rows in another order are
// named by the first that follows a higher number; a row written twice is
// the accounting's to name.
TEST(MatchReading, NamesNsRowsOutOfTheirOrder) {
    const std::vector<std::pair<std::string, std::pair<int, int>>> cases = {
        {ACCOUNTED, {0, 0}},
        {changed(ACCOUNTED, ROW_A + "\n" + ROW_B, ROW_B + "\n" + ROW_A + "\n"), {1, 9}},
        {changed(ACCOUNTED, ROW_B, ROW_B + "\n" + ROW_B + "\n"), {0, 0}},
        // A block after the vertices, or before them: each part rises.
        {changed(ACCOUNTED, ROW_A + "\n" + ROW_B + "\n" + BLOCK, BLOCK + "\n" + ROW_A + "\n" + ROW_B + "\n"), {0, 0}},
        {changed(ACCOUNTED, BLOCK, "ns,7,2,_4_5__-x--,a.E,,,,0,0,0,0\n" + BLOCK + "\n"), {1, 11}}};
    for (const auto& [text, want] : cases) {
        const MatchReading reading = read(text);
        EXPECT_EQ(reading.outOfOrder.count, want.first) << text;
        EXPECT_EQ(reading.outOfOrder.firstLine, want.second) << text;
    }
}

// Two rows past a count contradict it whatever the labels known; past the
// labels known, the highest vertex a row names counts in its place.
TEST(CostCount, TwoRowsPastTheCountAndTheCountInItsPlace) {
    std::string text = ACCOUNTED;
    text.replace(text.find("|V2|=4"), 6, "|V2|=2");
    const MatchReading two = read(text, OLDER, {"a.A", "a.B2"});
    EXPECT_EQ(two.countFault,
              "its \"Cost:\" line counts |V2|=2, but 2 rows name vertices at or past that count (the first: line 10)");
    EXPECT_EQ(two.count2, 4);
    std::string past = changed(ACCOUNTED, DELETED_MEMBER, "ns,5,2,a.F.run(),a.E,,,,0,0,0,0\n");
    past.replace(past.find("|V1|=6"), 6, "|V1|=x");
    const MatchReading placed = read(past);
    EXPECT_EQ(placed.countFault, "its \"Cost:\" line's count |V1|=x is no number");
    EXPECT_EQ(placed.count1, 6);
    EXPECT_EQ(placed.unusable.count, 0);
}

// A count of graph 2 past the vertices the reader knows, where no row names
// a vertex past them in either graph: a run of classes only, whose count is
// wrong. Where a row names one (a member of graph 1 here), the count stands.
TEST(CostCount, ACountOfGraph2PastEveryVertexARowNames) {
    const std::vector<std::string> older = {"a.A", "a.B", "a.C", "a.D", "a.F", "a.G"};
    std::string text = changed(ACCOUNTED, BLOCK, "");
    text.replace(text.find("|V2|=4"), 6, "|V2|=5");
    const MatchReading classesOnly = read(text, older, {"a.A", "a.B2", "a.E", "a.X"});
    EXPECT_EQ(classesOnly.countFault,
              "its \"Cost:\" line counts |V2|=5, more than the 4 known labels (no row names a vertex past them)");
    EXPECT_EQ(classesOnly.counted2, -1);
    const MatchReading members = read(text, OLDER, {"a.A", "a.B2", "a.E", "a.X"});
    EXPECT_EQ(members.countFault, "");
}

// A count of graph 1 past the vertices the reader knows, where no row names
// a vertex past them (a label of a merged block's shape may read as a
// vertex under such a count), is the count's fault only where the rows then
// name each vertex known once and every row still names one: where an "nd"
// row then finds no vertex left, the labels known lost one (a raw entity
// list that lost a row), and the count stands.
TEST(CostCount, ACountOfGraph1PastTheKnownIsItsFaultOnlyWhereTheRowsFitThem) {
    const std::string text =
        "\nCost:1 SameLabels:0(0)/2(0) |V1|=4 |E1|=0 |V2|=2 |E2|=0\nPenalties : cnd=50\n\n\n NODES, x\n\n"
        "ns,0,0,p.A,q.A,,,,0,0,0,0\nns,1,1,p.B,q.B,,,,0,0,0,0\nnd,_0_1__Foo,,,,,,,50,50,\n\n\n EDGES, x\n\n";
    const MatchReading raised = read(text, {"p.A", "p.B", "_0_1__Foo"}, {"q.A", "q.B"});
    EXPECT_EQ(raised.countFault,
              "its \"Cost:\" line counts |V1|=4, more than the 3 known labels (no row names a vertex past them)");
    EXPECT_EQ(raised.count1, 3);
    EXPECT_EQ(raised.unaccounted, 0);
    std::string whole = text;
    whole.replace(whole.find("|V1|=4"), 6, "|V1|=3");
    const MatchReading labelLost = read(whole, {"p.A", "_0_1__Foo"}, {"q.A", "q.B"});
    EXPECT_EQ(labelLost.countFault, "");
    EXPECT_EQ(labelLost.counted1, 3);
    EXPECT_EQ(labelLost.unaccounted, 0);
    EXPECT_EQ(labelLost.unusable.count, 0);
}

// What the reading reads of a whole file: the vertices, labels and costs of
// each row, and which rows count.
TEST(MatchReading, GivesEachRowItsVerticesLabelsAndCosts) {
    const MatchReading reading = read(ACCOUNTED);
    ASSERT_EQ(reading.rows.size(), 6u);
    EXPECT_EQ(reading.cost, "1");
    EXPECT_EQ(reading.counted1, 6);
    EXPECT_EQ(reading.counted2, 4);
    const MatchRow& b = reading.rows[1];
    EXPECT_EQ(b.kind, MatchRow::NS);
    EXPECT_EQ(b.line, 9);
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, 1);
    EXPECT_EQ(b.label1, "a.B");
    EXPECT_EQ(b.label2, "a.B2");
    EXPECT_EQ(b.costs, (std::vector<std::string>{"33.3333", "50", "25", "-nan"}));
    const MatchRow& block = reading.rows[2];
    EXPECT_TRUE(block.block1);
    EXPECT_EQ(block.names1, (std::vector<long>{2, 3}));
    EXPECT_EQ(block.names2, (std::vector<long>{3}));
    EXPECT_EQ(reading.rows[3].kind, MatchRow::ND);
    EXPECT_EQ(reading.rows[3].x, 4);
    EXPECT_EQ(reading.rows[4].x, 5);
    EXPECT_EQ(reading.rows[5].kind, MatchRow::NI);
    EXPECT_EQ(reading.rows[5].y, 2);
    for (const MatchRow& row : reading.rows) EXPECT_TRUE(row.counts) << row.text;
    // A row written twice: neither copy counts.
    const MatchReading twice = read(changed(ACCOUNTED, ROW_B, ROW_B + "\n" + ROW_B + "\n"));
    EXPECT_FALSE(twice.rows[1].counts);
    EXPECT_FALSE(twice.rows[2].counts);
    EXPECT_TRUE(twice.rows[0].counts);
}

// A carriage return before a line end is no part of the line; a last line
// without its line end is no row.
TEST(MatchReading, ReadsACrlfFileAsTheLfFileAndNoCutLastLine) {
    std::string crlf;
    for (const char c : ACCOUNTED) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const MatchReading lf = read(ACCOUNTED), cr = read(crlf);
    ASSERT_EQ(lf.rows.size(), cr.rows.size());
    for (std::size_t k = 0; k < lf.rows.size(); ++k) EXPECT_EQ(lf.rows[k].text, cr.rows[k].text);
    EXPECT_TRUE(cr.whole());
    const MatchReading cut = read(ACCOUNTED.substr(0, ACCOUNTED.find(INSERTED) + INSERTED.size()));
    EXPECT_TRUE(cut.openEnd);
    EXPECT_FALSE(cut.edgesLine);
    EXPECT_EQ(cut.rows.size(), 5u);
}

// Why a row of the vertex part cannot be used says what the row shows: a
// row joined to the next one, empty fields after its last one, a field
// filled after it, a field that should be empty or a number, an overall
// cost past every finite number. The first refused line of ACCOUNTED with
// row A changed; a row cut short is refused for its fields alone.
struct RowReasonCase {
    const char* what;
    std::string row;     // in place of row A
    std::string reason;  // "": the row is used
};

void PrintTo(const RowReasonCase& c, std::ostream* out) { *out << c.what; }

class RowReasonTest : public ::testing::TestWithParam<RowReasonCase> {};

TEST_P(RowReasonTest, SaysWhatTheRowShows) {
    const RowReasonCase& c = GetParam();
    const MatchReading reading = read(changed(ACCOUNTED, ROW_A, c.row + "\n"));
    const std::string reason = reading.refused.empty() ? "" : reading.refused.front().reason;
    EXPECT_EQ(reason, c.reason);
    if (!c.reason.empty()) {
        EXPECT_EQ(reading.refused.front().line, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowReasonTest,
    ::testing::Values(
        RowReasonCase{"a whole row", ROW_A, ""},
        RowReasonCase{"eight empty fields after its last one", ROW_A + ",,,,,,,,",
                      "has 20 fields, where an \"ns\" row has 12: 8 empty fields after its last one"},
        RowReasonCase{"a row cut and joined to the next one", "ns,0,0,a.A,a.A,,,,0ns,1,1,a.B,a.B2,,,,33.3333,50,25,0",
                      "has 20 fields, where an \"ns\" row has 12: a row joined to the next one at its field 8, \"0ns\""},
        RowReasonCase{"its field 12 filled", ROW_A + ",x",
                      "has 13 fields, where an \"ns\" row has 12: its field 12, \"x\", follows its last one"},
        RowReasonCase{"a label ending in ns and a field filled after the last one", "ns,0,0,a.Patterns,a.A,,,,0,0,75,300,x",
                      "has 13 fields, where an \"ns\" row has 12: its field 12, \"x\", follows its last one"},
        RowReasonCase{"its last field lost", "ns,0,0,a.A,a.A,,,,0,0,75", "has 11 of the 12 fields of an \"ns\" row"},
        RowReasonCase{"its field 6 filled", "ns,0,0,a.A,a.A,,x,,0,0,75,300", "its field 6, \"x\", is not empty"},
        RowReasonCase{"its field 10 no number", "ns,0,0,a.A,a.A,,,,0,0,x,300", "its field 10, \"x\", is no number"},
        RowReasonCase{"an overall cost past every finite number", "ns,0,0,a.A,a.A,,,,0,1e999,75,300",
                      "its field 9, \"1e999\", is no finite number"},
        RowReasonCase{"a second overall cost past every finite number", "ns,0,0,a.A,a.A,,,,0,0,-1e999,300",
                      "its field 10, \"-1e999\", is no finite number"},
        RowReasonCase{"an overall cost below every finite number but 0", "ns,0,0,a.A,a.A,,,,0,1e-999,75,300", ""},
        RowReasonCase{"an empty field 2", "ns,0,,a.A,a.A,,,,0,0,75,300", "its field 2, \"\", is no vertex number"},
        RowReasonCase{"a wrong label and a cost of nan", "ns,0,0,a.X,a.A,,,,0,nan,75,300",
                      "its field 9, \"nan\", is no finite number"}),
    CaseName());

// The overall costs of an "ns" row, read once by the reading: the numbers
// the tracker adds up.
TEST(MatchReading, ReadsTheOverallCostsOfAnNsRow) {
    const MatchReading reading = read(changed(ACCOUNTED, ROW_A, "ns,0,0,a.A,a.A,,,,0,1.5e+06,0.75,300\n"));
    ASSERT_FALSE(reading.rows.empty());
    EXPECT_EQ(reading.rows[0].overall1, 1.5e6);
    EXPECT_EQ(reading.rows[0].overall2, 0.75);
}

// Another list of a run names the run's match result file, however many
// ".csv" its name repeats.
TEST(OtherLists, NameTheRunsMatchResultFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"results/RUN.csv.csv", "results/RUN.csv"},
        {"results/RUN.csv.csv.csv", "results/RUN.csv"},
        {"results/RUN.csv.csv.csv.csv", "results/RUN.csv"},
        {"results/RUN.csv.csv.csv.csv.csv", "results/RUN.csv"},
        {"results/RUN.csv.csv.csv.csv.csv.csv.csv", "results/RUN.csv"},
        {"results/raw_RUN.csv_MERGES.csv", "results/RUN.csv"},
        {"results/raw_RUN.csv_diff.csv", "results/RUN.csv"},
        {"results/raw_RUN.csv_umldiff.csv", "results/RUN.csv"},
        {"results/raw_a__b__1.csv", "results/a__b__1.csv"}};
    for (const auto& [path, run] : cases) {
        const OtherList other = otherListOfARun(path);
        EXPECT_FALSE(other.what.empty()) << path;
        EXPECT_EQ(other.runFile, run) << path;
    }
    EXPECT_EQ(otherListOfARun("results/RUN.csv.csv.csv.csv.csv").what, "a file named after the match review summary");
    EXPECT_EQ(otherListOfARun("results/RUN.csv").what, "");
    // A raw entity list names its graph, not a run: a run name holds two
    // versions.
    for (const auto& [path, graph] : std::vector<std::pair<std::string, std::string>>{
             {"results/raw_shop-3.csv", "shop-3"}, {"raw_a__b.csv", "a__b"}}) {
        const OtherList list = otherListOfARun(path);
        EXPECT_EQ(list.kind, "the raw entity list") << path;
        EXPECT_EQ(list.graph, graph) << path;
        EXPECT_EQ(list.runFile, "") << path;
    }
}

}  // namespace
}  // namespace graphmat::test
