// The series list's own rules: its lines and fields, the order of its "g"
// lines as its "m" lines see it, and why a line of another kind is ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/InputFiles.h"
#include "support/TestSupport.h"
#include "tunnel/SeriesList.h"

namespace graphmat::test {
namespace {

// Writes `bytes` as series.txt in a fresh scratch folder and reads it back. The folder, and the
// working directory it sets, last only for this call, so no case sees another's file.
std::vector<ListLine> linesOf(const std::string& bytes) {
    ScratchDir dir;
    writeFile("series.txt", bytes);
    InputFile list;
    // EXPECT rather than ASSERT, because googletest's ASSERT macros only work in functions that
    // return void.
    EXPECT_TRUE(list.open("series.txt"));
    return readListLines(list, "series.txt");
}

TEST(SeriesListLines, EndAtEveryCarriageReturnBeforeTheLineFeedAndKeepTenFields) {
    const std::vector<ListLine> lines =
        linesOf("g,shop-4.txt\r\r\n"
                "m,matches/a__b__1__0.5__1__1__0__1.csv, \t\n"
                "\n"
                "m,1,2,3,4,5,6,7,8,9,10,11\n"
                "g,last\rline");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "g,shop-4.txt");
    EXPECT_EQ(lines[0].kind(), "g");
    EXPECT_EQ(lines[0].path(), "shop-4.txt");
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].where, "\"series.txt\" line 1");
    EXPECT_EQ(lines[0].ofList, "line 1 of \"series.txt\"");
    // Blanks and tabs stay in the last field.
    EXPECT_EQ(lines[1].fields[2], " \t");
    EXPECT_EQ(lines[1].itsMatchFile(),
              "\"series.txt\" line 2: the match result file \"matches/a__b__1__0.5__1__1__0__1.csv\"");
    // Every line has its ten fields: missing ones empty, further ones dropped.
    for (const ListLine& line : lines) EXPECT_EQ(line.fields.size(), 10u) << line.number;
    EXPECT_EQ(lines[2].kind(), "");
    // Fields 0 to 9 are "m", "1" to "9"; the values "10" and "11" fall past the tenth field.
    EXPECT_EQ(lines[3].fields[9], "9");
    // A carriage return inside a line is no line end; the last line needs no
    // line feed.
    EXPECT_EQ(lines[4].number, 5);
    EXPECT_EQ(lines[4].path(), "last\rline");
}

// Expected counts of "m" lines whose two versions are listed next to each other, newer first or
// older first. `newerFirstLine` is the line of the first newer-first one, 0 when there is none.
struct OrderCase {
    const char* what;
    std::string list;
    int newerFirst, olderFirst, newerFirstLine;
    bool oldestFirst;
};

// Makes googletest print a failing case by its `what` text instead of the struct's bytes.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.what; }

class ListOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ListOrderTest, CountsTheMatchLinesOfVersionsListedNextToEachOther) {
    const OrderCase& c = GetParam();
    const ListOrder order = listOrder(linesOf(c.list));
    EXPECT_EQ(order.newerFirst, c.newerFirst);
    EXPECT_EQ(order.olderFirst, c.olderFirst);
    EXPECT_EQ(order.newerFirstLine, c.newerFirstLine);
    EXPECT_EQ(order.oldestFirst(), c.oldestFirst);
    // Only newer-first steps are listed, so their count matches `newerFirst`.
    EXPECT_EQ(static_cast<int>(order.listedSteps.size()), c.newerFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListOrderTest,
    ::testing::Values(
        OrderCase{"newest first, as the tracker reads a list",
                  "g,s4.txt\ng,s3.txt\ng,s2.txt\nm,s3__s4__1.csv\nm,s2__s3__1.csv\n", 2, 0, 4, false},
        OrderCase{"every step listed oldest first",
                  "g,s2.txt\ng,s3.txt\ng,s4.txt\nm,s3__s4__1.csv\nm,s2__s3__1.csv\n", 0, 2, 0, true},
        // One line alone may as well be a step matched with its versions
        // swapped.
        OrderCase{"one step alone listed oldest first", "g,s3.txt\ng,s4.txt\nm,s3__s4__1.csv\n", 0, 1, 0, false},
        OrderCase{"a step newest first among two oldest first",
                  "g,s2.txt\ng,s3.txt\ng,s5.txt\ng,s4.txt\nm,s2__s3__1.csv\nm,s3__s5__1.csv\nm,s4__s5__1.csv\n", 1,
                  2, 7, false},
        OrderCase{"a step of versions not listed next to each other",
                  "g,s4.txt\ng,s3.txt\ng,s2.txt\nm,s2__s4__1.csv\n", 0, 0, 0, false},
        OrderCase{"versions named by their file names, without folder and extension",
                  "g,a/s4.txt\ng,b/s3.txt\nm,results/s3__s4__1__0.5.csv\n", 1, 0, 3, false},
        OrderCase{"a name that gives no newer version", "g,s4.txt\ng,s3.txt\nm,s3__s4.csv\n", 0, 0, 0, false},
        OrderCase{"\"g\" lines without a path are no versions", "g,s4.txt\ng,\ng,s3.txt\nm,s3__s4__1.csv\n", 1, 0,
                  4, false}));

// `reason` is what otherLineReason returns. An empty reason means the line is passed over without
// a message.
struct ReasonCase {
    const char* what;
    std::string line;
    std::string reason;
};

void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.what; }

class OtherLineReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(OtherLineReasonTest, SaysWhyTheLineIsIgnored) {
    const ReasonCase& c = GetParam();
    const std::vector<ListLine> lines = linesOf("g,s4.txt\n" + c.line + "\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(otherLineReason(lines[1]), c.reason);
}

// The shared tail of each reason for an unknown first field; the cases put the field's text, with
// odd bytes escaped, before it.
const std::string NEITHER = "\" is neither \"g\" (a version) nor \"m\" (a match result file)";

// No name generator is passed here, so googletest numbers these cases; `what` only shows when a
// case fails.
INSTANTIATE_TEST_SUITE_P(
    Lines, OtherLineReasonTest,
    ::testing::Values(
        ReasonCase{"an empty line", "", ""}, ReasonCase{"blanks and tabs", " \t ", ""},
        ReasonCase{"another kind", "x,s.txt", "line ignored: its first field \"x" + NEITHER},
        ReasonCase{"a kind in capitals", "G,s.txt", "line ignored: its first field \"G" + NEITHER},
        ReasonCase{"a byte-order mark that is not the first of the file", "\xEF\xBB\xBFm,s.csv",
                   "line ignored: its first field \"\\xEF\\xBB\\xBFm" + NEITHER +
                       "; without the other bytes it would be a \"m\" line (a UTF-8 byte-order mark, EF BB BF, is "
                       "skipped only once, at the very start of the file)"},
        ReasonCase{"a control byte before the kind", "\x01g,s.txt",
                   "line ignored: its first field \"\\x01g" + NEITHER +
                       "; without the other bytes it would be a \"g\" line"},
        ReasonCase{"a blank before the kind", " g,s.txt",
                   "line ignored: its first field \" g" + NEITHER + "; without the other bytes it would be a \"g\" line"},
        ReasonCase{"two letters", "gm,s.txt", "line ignored: its first field \"gm" + NEITHER}));

}  // namespace
}  // namespace graphmat::test
