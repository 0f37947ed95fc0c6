// The text, number, set and pair helpers of the shared header.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graph/stdafx.h"

// The helpers must win over the standard library's functions of the same
// name even where a unit pulls the whole std namespace in.
using namespace std;

namespace graphmat {
namespace {

using Pieces = std::vector<std::string>;

// ------------------------------------------------------------- splitString

struct SplitCase {
    std::string text;
    std::string delim;
    // The expected pieces in order; none of the cases expects an empty vector, because empty text
    // yields a null pointer instead, as the next test shows.
    Pieces pieces;
};

// The cases trace the cutting rule: the text is cut left to right at each non-overlapping
// delimiter match, so "x___y" at "__" matches at index 1 and leaves "_y". An empty leading or
// middle piece is kept but an empty last piece is dropped, which is why "," gives {""} and ",,"
// gives {"", ""}. Nothing is trimmed, so the carriage return of "7\r" stays in its piece.
TEST(SplitString, CutsAtEveryDelimiterAndDropsOnlyAnEmptyLastPiece) {
    const std::vector<SplitCase> cases = {
        {"a", ",", {"a"}},
        {"a,b,c", ",", {"a", "b", "c"}},
        {",", ",", {""}},
        {",,", ",", {"", ""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"a b  c ", " ", {"a", "b", "", "c"}},
        {"x__y__", "__", {"x", "y"}},
        {"x___y", "__", {"x", "_y"}},
        {"\"a\",\"b\"", "\",\"", {"\"a", "b\""}},
        {"7\r", ",", {"7\r"}},
        {"abc", "", {"abc"}},  // an empty delimiter never loops
    };
    for (const SplitCase& c : cases) {
        auto pieces = splitString(c.text, c.delim);
        // ASSERT rather than EXPECT, because a null result would make the dereference on the next
        // line undefined, so the test stops here.
        ASSERT_NE(pieces, nullptr) << "'" << c.text << "' at '" << c.delim << "'";
        EXPECT_EQ(*pieces, c.pieces) << "'" << c.text << "' at '" << c.delim << "'";
    }
}

// Empty text gives a null pointer whatever the delimiter, so every caller must test the result
// before dereferencing it, as the loop above does.
TEST(SplitString, EmptyTextIsNullNotAnEmptyVector) {
    EXPECT_EQ(splitString("", ","), nullptr);
    EXPECT_EQ(splitString("", ""), nullptr);
}

// ------------------------------------------------- replaceString, FindAndReplace

TEST(ReplaceString, JoinsThePiecesSoATrailingPatternIsDropped) {
    struct Case {
        std::string text, pattern, replacement, expected;
    };
    // replaceString joins splitString's pieces with the replacement, so it inherits the splitting
    // rules: a trailing pattern vanishes ("a,b," becomes "a;b") and a leading one becomes a
    // leading replacement. Empty text returns empty rather than failing on the null split, and an
    // empty pattern leaves the text as it was.
    const std::vector<Case> cases = {
        {"a,b,", ",", ";", "a;b"},
        {"a,,b", ",", ";", "a;;b"},
        {",a", ",", ";", ";a"},
        {"x$y$", "$", ".", "x.y"},
        {"Outer$Inner", "$", ".", "Outer.Inner"},
        {"no pattern", "$", ".", "no pattern"},
        {"", ",", ";", ""},
        {"a,b", "", ";", "a,b"},
        {"a--b--c", "--", "+", "a+b+c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceString(c.text, c.pattern, c.replacement), c.expected) << "'" << c.text << "'";
}

// FindAndReplace edits its argument in place and resumes searching after the text it just
// inserted, so a replacement that contains the pattern cannot loop: "aaa" with "a" replaced by
// "aa" grows to six characters and stops.
TEST(FindAndReplace, ResumesBehindTheInsertedText) {
    struct Case {
        std::string text, pattern, replacement, expected;
    };
    const std::vector<Case> cases = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"a,b,", ",", ";", "a;b;"},  // unlike replaceString, the last one too
        {"abcabc", "bc", "", "aa"},
        {"abc", "", "x", "abc"},  // an empty pattern changes nothing
        {"", "a", "b", ""},
        {"x.y.z", ".", "::", "x::y::z"},
    };
    for (const Case& c : cases) {
        // A copy, because the case is const and the function rewrites its argument.
        std::string text = c.text;
        FindAndReplace(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.expected) << "'" << c.text << "'";
    }
}

// ------------------------------------------------------------- from_string

TEST(FromString, IntTakesTheLongestLeadingNumberOrLeavesTheTarget) {
    struct Case {
        std::string text;
        bool ok;
        int value;  // the target after the call; it starts at 5
    };
    // The target starts at 5, so a failed parse shows as an unchanged value. Leading white space
    // and one sign are accepted, and parsing stops at the first non-digit ("4.9" gives 4). A value
    // outside int, such as 2147483648, fails and keeps 5. The minimum is written -2147483647 - 1
    // because the literal 2147483648 is not an int, so negating it would not give an int constant.
    const std::vector<Case> cases = {
        {"42", true, 42},
        {" 42", true, 42},
        {"\t-17", true, -17},
        {"+3", true, 3},
        {"12abc", true, 12},
        {"7\r", true, 7},
        {"4.9", true, 4},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"abc", false, 5},
        {"", false, 5},
        {"   ", false, 5},
        {"-", false, 5},
        {"x1", false, 5},
        {"99999999999", false, 5},
        {"2147483648", false, 5},
        {"-2147483649", false, 5},
    };
    for (const Case& c : cases) {
        int target = 5;
        EXPECT_EQ(from_string(c.text, target), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(target, c.value) << "'" << c.text << "'";
    }
}

// An int is read as a stream reads it, on texts built of the characters a
// field may begin with: white space, signs, digits, a point, letters.
TEST(FromString, IntReadsAsAStreamDoes) {
    // The characters a field may begin with, plus an exponent mark, a comma and a letter, so the
    // random texts combine signs, points, white space and separators in many orders.
    const std::string alphabet = " \t\n\v\f\r+-0123456789.ex,";
    // A fixed seed builds the same 20000 texts on every run, so a failure reproduces.
    std::uint32_t state = 7;
    std::vector<std::string> texts = {"+-1", "-+1", "++1", "+ 1", "- 1", "+", "0x1A", "\v\f+0009", "-0",
                                      "2147483647999", "-00002147483648", "214748364a7"};
    for (int i = 0; i < 20000; ++i) {
        // A linear congruential step. The high bits are taken with >> 16 because the low bits of
        // such a generator repeat with short periods. The length runs from 0 to 13, so both empty
        // texts and overflowing digit runs occur.
        state = state * 1103515245u + 12345u;
        const int length = static_cast<int>((state >> 16) % 14);
        std::string text;
        for (int k = 0; k < length; ++k) {
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // The stream is the reference. Since C++11 a failed extraction writes 0 (or the int limit
        // on overflow) into its target, so expected is put back to 5 to match from_string, which
        // leaves the target untouched on failure.
        int expected = 5, target = 5;
        std::istringstream stream(text);
        const bool read = static_cast<bool>(stream >> expected);
        if (!read) expected = 5;
        EXPECT_EQ(from_string(text, target), read) << "'" << text << "'";
        EXPECT_EQ(target, expected) << "'" << text << "'";
    }
}

TEST(FromString, DoubleTakesTheLongestLeadingNumberOrLeavesTheTarget) {
    struct Case {
        std::string text;
        bool ok;
        double value;  // the target after the call; it starts at 0.25
    };
    // The target starts at 0.25. Parsing takes the longest prefix that forms a number: a comma or
    // a second point ends it, and an exponent mark with no digits after it is left out, so "2e+"
    // reads 2. A text with no leading number fails, as does a value that overflows double, such as
    // 1e999.
    const std::vector<Case> cases = {
        {"2.5", true, 2.5},
        {" 0.5", true, 0.5},
        {"-1e3", true, -1000.0},
        {"3.5e2xyz", true, 350.0},
        {"7\r", true, 7.0},
        {".5", true, 0.5},
        {"1,5", true, 1.0},  // "," is no decimal point
        {"1.2.3", true, 1.2},
        {"-.5", true, -0.5},
        {"5.", true, 5.0},
        {"1e5x", true, 1e5},
        // An exponent mark without digits is not part of the number.
        {"1e", true, 1.0},
        {"1ex", true, 1.0},
        {"2e+", true, 2.0},
        {"1.5E-z", true, 1.5},
        {".", false, 0.25},
        {"-", false, 0.25},
        {"e5", false, 0.25},
        {"abc", false, 0.25},
        {"", false, 0.25},
        {"1e999", false, 0.25},
        {"-1e999", false, 0.25},
    };
    for (const Case& c : cases) {
        double target = 0.25;
        EXPECT_EQ(from_string(c.text, target), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(target, c.value) << "'" << c.text << "'";
    }
}

// --------------------------------------------------------------- to_string

TEST(ToString, DefaultStreamFormatting) {
    // to_string formats as a default ostream does: six significant digits with trailing zeros
    // dropped. It switches to scientific notation once the decimal exponent reaches 6 or falls
    // below -4, so 123456.0 stays fixed while 1234567.0 becomes 1.23457e+06 and 0.00001 becomes
    // 1e-05.
    EXPECT_EQ(to_string(2.0), "2");
    EXPECT_EQ(to_string(0.1), "0.1");
    EXPECT_EQ(to_string(0.5), "0.5");
    EXPECT_EQ(to_string(100.0), "100");
    EXPECT_EQ(to_string(1234567.0), "1.23457e+06");
    EXPECT_EQ(to_string(123456.0), "123456");
    EXPECT_EQ(to_string(0.00001), "1e-05");
    EXPECT_EQ(to_string(0.0001), "0.0001");
    EXPECT_EQ(to_string(1.0 / 3.0), "0.333333");
    EXPECT_EQ(to_string(-2.5), "-2.5");
    EXPECT_EQ(to_string(1e100), "1e+100");
    EXPECT_EQ(to_string(2.5f), "2.5");
    EXPECT_EQ(to_string(0.1f), "0.1");
    EXPECT_EQ(to_string(1234567.0f), "1.23457e+06");
    EXPECT_EQ(to_string(-3), "-3");
    EXPECT_EQ(to_string(0), "0");
    EXPECT_EQ(to_string(static_cast<short>(-12)), "-12");
    EXPECT_EQ(to_string(2147483647), "2147483647");
}

TEST(ToString, AnUnqualifiedCallNeverPicksTheStandardOne) {
    // std::to_string(2.0) would give "2.000000".
    std::string twoD = to_string(2.0);
    // Despite the using-directive at the top of the file, overload resolution lands on the
    // project's functions for double, float and int alike.
    std::string twoF = to_string(2.0f);
    std::string seven = to_string(7);
    EXPECT_EQ(twoD, "2");
    EXPECT_EQ(twoF, "2");
    EXPECT_EQ(seven, "7");
}

// --------------------------------------------------- set_inter, stringISet

TEST(SetInter, KeepsTheStringsOfTheFirstSetThatTheSecondHolds) {
    std::set<std::string> a = {"get", "item", "count"};
    std::set<std::string> b = {"count", "set", "item"};
    std::set<std::string> none;
    // set_inter returns a newly built set of the members of the first set that the second also
    // holds. The result is non-null even when the intersection is empty, as the next call shows.
    auto both = set_inter(&a, &b);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(*both, (std::set<std::string>{"count", "item"}));
    auto empty = set_inter(&a, &none);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
}

TEST(StringISet, AscendingValuesJoinedByCommas) {
    // The output follows std::set's ascending order, not the order of the initialiser, so {7, 1,
    // 4} prints 1,4,7. An empty set and a null pointer both give the empty string.
    std::set<int> values = {7, 1, 4};
    std::set<int> negative = {3, -1};
    std::set<int> one = {12};
    std::set<int> empty;
    EXPECT_EQ(stringISet(&values), "1,4,7");
    EXPECT_EQ(stringISet(&negative), "-1,3");
    EXPECT_EQ(stringISet(&one), "12");
    EXPECT_EQ(stringISet(&empty), "");
    EXPECT_EQ(stringISet(nullptr), "");
}

// ------------------------------------------------ sort_paires and compaire

TEST(SortPaires, LargestValueFirstAndTheCallersVectorUntouched) {
    // The sort goes by the third field, val, in descending order. Here val 2.0, 1.5, 0.5 and -1.0
    // belong to x1 1, 3, 0 and 2, which is the expected order.
    std::vector<paire> pairs = {{0, 0, 0.5}, {1, 1, 2.0}, {2, 2, -1.0}, {3, 3, 1.5}};
    std::vector<paire> sorted = sort_paires(pairs);
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].x1, 1u);
    EXPECT_EQ(sorted[1].x1, 3u);
    EXPECT_EQ(sorted[2].x1, 0u);
    EXPECT_EQ(sorted[3].x1, 2u);
    // The input keeps its order and values, so sort_paires sorts a vector of its own and not the
    // caller's.
    EXPECT_EQ(pairs[0].x1, 0u);
    EXPECT_EQ(pairs[1].val, 2.0);
    EXPECT_TRUE(sort_paires({}).empty());
}

TEST(SortPaires, TiesKeepTheirOrderAndNotANumberGoesLast) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Three pairs share val 1.0 (x1 0, 3 and 5) and two are not-a-number (x1 1 and 4). The result
    // puts 3.0 first, then the ties in input order, then the not-a-number pairs in input order.
    std::vector<paire> pairs = {{0, 9, 1.0}, {1, 8, nan}, {2, 7, 3.0}, {3, 6, 1.0}, {4, 5, nan}, {5, 4, 1.0}};
    std::vector<paire> sorted = sort_paires(pairs);
    std::vector<unsigned> order;
    for (const paire& p : sorted) order.push_back(p.x1);
    EXPECT_EQ(order, (std::vector<unsigned>{2, 0, 3, 5, 1, 4}));
}

TEST(Compaire, TrueOnlyWhenTheFirstScoresHigher) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // compaire is a strict greater-than on val: equal values, and any comparison that involves
    // not-a-number, return false.
    EXPECT_TRUE(compaire({0, 0, 2.0}, {0, 0, 1.0}));
    EXPECT_FALSE(compaire({0, 0, 1.0}, {0, 0, 2.0}));
    EXPECT_FALSE(compaire({0, 0, 1.0}, {0, 0, 1.0}));
    EXPECT_FALSE(compaire({0, 0, nan}, {0, 0, 1.0}));
    EXPECT_FALSE(compaire({0, 0, 1.0}, {0, 0, nan}));
}

// ------------------------------------------------------------------- round

TEST(Round, FloorOfXPlusOneHalf) {
    struct Case {
        double x, expected;
    };
    // round is floor(x + 0.5), so halves always go up toward positive infinity: -2.5 gives -2,
    // where std::round rounds away from zero and would give -3. 1e10 + 0.5 is exact in double, so
    // the floor sees the true half.
    const std::vector<Case> cases = {
        {2.5, 3.0}, {-2.5, -2.0}, {-2.6, -3.0}, {-0.5, 0.0}, {0.49, 0.0}, {0.5, 1.0},
        {-1.5, -1.0}, {3.0, 3.0}, {-3.0, -3.0}, {1e10 + 0.5, 1e10 + 1.0},
    };
    for (const Case& c : cases) EXPECT_EQ(round(c.x), c.expected) << c.x;
    // Unqualified, round is the project's even for a float argument.
    EXPECT_EQ(round(-2.5f), -2.0);
}

// ------------------------------------------------------- constants, records

TEST(SharedHeader, ConstantsAndZeroInitialisedRecords) {
    // The shared constants are fixed to these values, so a change to any of them fails here.
    // MAX_ITERATIONS can be compared exactly because both sides come from the same double literal.
    EXPECT_EQ(MAX_W, 5);
    EXPECT_EQ(MAX_LABELS, 10);
    EXPECT_EQ(MAX_DEGREE, 50);
    EXPECT_EQ(MAX_MULTI, 5);
    EXPECT_EQ(MAX_COST, 500000);
    EXPECT_EQ(MAX_ITERATIONS, 0.1);
    EXPECT_EQ(TABU_IN_MIN, 5);
    EXPECT_EQ(TABU_IN_MAX, 20);
    EXPECT_EQ(TABU_OUT_MIN, 5);
    EXPECT_EQ(TABU_OUT_MAX, 10);
    EXPECT_EQ(TABU_MAX, 100);
    EXPECT_EQ(TOP_FF, 100);
    EXPECT_EQ(BOTTOM_FF, 100);
    EXPECT_EQ(H_LAYERS, 1);
    EXPECT_EQ(L_LAYERS, 1);
    EXPECT_EQ(CONFIG, "config.txt");
    EXPECT_EQ(SEPARATOR, ",");

    // Brace-initialisation value-initialises the aggregate, so every field of cell and semarel
    // starts at zero, including each of the SEMAREL_SLOTS entries of count.
    cell c{};
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.delta, 0.0);
    EXPECT_EQ(c.delta_m, 0.0);
    EXPECT_EQ(c.delta2, 0.0);
    EXPECT_EQ(c.delta2_m, 0.0);
    EXPECT_EQ(c.layer, 0);
    EXPECT_EQ(c.tabu, 0);
    semarel s{};
    EXPECT_EQ(s.sum, 0);
    for (int k = 0; k < SEMAREL_SLOTS; ++k) EXPECT_EQ(s.count[k], 0);
    EXPECT_EQ(SEMAREL_SLOTS, 9);
}

TEST(AsciiHelpers, BytesAboveTheAsciiRangeAreNeitherCapitalsNorChanged) {
    // isUpperAscii accepts only 'A' through 'Z'. '@' and '[' are the ASCII neighbours just outside
    // that range, and a byte above 127 is rejected even where a single-byte code page would call
    // it a capital.
    EXPECT_TRUE(isUpperAscii('A'));
    EXPECT_TRUE(isUpperAscii('Z'));
    EXPECT_FALSE(isUpperAscii('a'));
    EXPECT_FALSE(isUpperAscii('@'));
    EXPECT_FALSE(isUpperAscii('['));
    EXPECT_FALSE(isUpperAscii(static_cast<char>(0xC9)));  // Latin-1 capital E acute
    // toLowerAscii lowers only ASCII capitals. Digits, underscores and every byte at or above 0x80
    // pass through unchanged, so multi-byte sequences are never altered.
    EXPECT_EQ(toLowerAscii(std::string("GetHTML_Zx")), "gethtml_zx");
    const std::string utf8 = "\xC3\x89TAT\xFF";
    EXPECT_EQ(toLowerAscii(utf8), "\xC3\x89tat\xFF");
}

}  // namespace
}  // namespace graphmat
