// One reading of a run's files by the tracker and the summary: on a real
// run whose match result file is damaged in one way, both name it or
// neither does, with the same count of vertices not accounted for and the
// same first vertex; a raw entity list that does not agree with the match
// result file is named, not the match result file; the newest graphmat
// run of a folder whatever else it holds; a class whose own name has the
// shape of a merged block's label is that class.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

namespace fs = std::filesystem;
using test::contains;
using test::readFile;
using test::replacedOnce;
using test::RunResult;
using test::runProgram;
using test::ScratchDir;
using test::writeFile;

const std::vector<std::string> WEIGHTS = {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1"};
const std::string SHOP_RUN = "shop-1__shop-2__1__0.5__1__1__0__1";
const std::string LETTERS_RUN = "old__new__1__0.5__1__1__0__1";
// Runs in reader modes 9 and 8 of one pair with members: their packages
// and members are vertices numbered after the classes.
const std::string MEMBERS_RUN = "members-old__members-new__1__0.5__1__1__0__1";
const std::string PACKAGES_RUN = "packages-old__packages-new__1__0.5__1__1__0__1";
// The junit pair of the data (converted to class diagram files) matched in
// reader mode 4 with weights that merge blocks on both sides.
const std::string BLOCKS_RUN = "junit-3.8.2__junit-4.13.2__5__1__1__1__0__7";

// Matches `older` against `newer` (class diagram files, read in reader mode
// `mode`) into results/ and writes the series list of the two.
void match(const std::string& older, const std::string& newer, const std::string& run, const char* mode = "4") {
    std::vector<std::string> args = {"-h", mode};
    args.insert(args.end(), WEIGHTS.begin(), WEIGHTS.end());
    args.insert(args.end(), {"-o", older, "-n", newer});
    const RunResult matched = runProgram(GRAPHMAT_BIN, args);
    ASSERT_EQ(matched.status, 0) << matched.err;
    writeFile("series-" + run + ".txt", "g," + newer + "\ng," + older + "\nm,results/" + run + ".csv\n");
}

// Two runs: the shop pair of the examples (five pairs, one class
// inserted), and classes p.A to p.F against p.A, p.C and p.E (three pairs,
// three classes deleted).
void matchBoth() {
    fs::copy_file(test::exampleFile("series/shop-1.txt"), "shop-1.txt");
    fs::copy_file(test::exampleFile("series/shop-2.txt"), "shop-2.txt");
    match("shop-1.txt", "shop-2.txt", SHOP_RUN);
    writeFile("old.txt", "6,0\nc,0,p.A\nc,1,p.B\nc,2,p.C\nc,3,p.D\nc,4,p.E\nc,5,p.F\n");
    writeFile("new.txt", "3,0\nc,0,p.A\nc,1,p.C\nc,2,p.E\n");
    match("old.txt", "new.txt", LETTERS_RUN);
}

// Two classes with members; the newer version loses an attribute and a
// method of p.Item and gains a method of p.Cart. In reader mode 9 the
// vertices are the classes 0 and 1, the packages "." and "p" (2 and 3),
// then the methods and the attributes: graphmat pairs p.Cart.add (4 with
// 4), p.Item.price (5 with 6) and p.Cart.total (7 with 7), deletes
// p.Item.weight and p.Item.code and inserts p.Cart.clear (5).
const std::string MEMBERS_OLD =
    "2,1\nc,0,p.Cart\nc,1,p.Item\na,0,private@double@total\na,1,private@String@code\n"
    "m,0,public@void@add@(p.Item)\nm,1,public@double@price@()\nm,1,public@double@weight@()\nr,0,1,1\n";
const std::string MEMBERS_NEW =
    "2,1\nc,0,p.Cart\nc,1,p.Item\na,0,private@double@total\nm,0,public@void@add@(p.Item)\n"
    "m,0,public@void@clear@()\nm,1,public@double@price@()\nr,0,1,1\n";

// The junit pair with merged blocks, and its series list.
void matchBlocks() {
    for (const std::string version : {"3.8.2", "4.13.2"}) {
        const std::string command = "awk -f " + test::exampleFile("../tools/model-to-class-diagram.awk") + " " +
                                    test::dataFile("junit-" + version + ".txt") + " > junit-" + version + ".txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    const RunResult matched = runProgram(GRAPHMAT_BIN, {"-h", "4", "-d", "5", "-g", "1", "-e", "1", "-y", "1", "-s",
                                                        "7", "-o", "junit-3.8.2.txt", "-n", "junit-4.13.2.txt"});
    ASSERT_EQ(matched.status, 0) << matched.err;
    writeFile("series-" + BLOCKS_RUN + ".txt",
              "g,junit-4.13.2.txt\ng,junit-3.8.2.txt\nm,results/" + BLOCKS_RUN + ".csv\n");
}

// The run a case damages, alone in its folder.
void makeRun(const std::string& run) {
    if (run == BLOCKS_RUN) {
        matchBlocks();
        return;
    }
    if (run == MEMBERS_RUN || run == PACKAGES_RUN) {
        const std::string name = run == MEMBERS_RUN ? "members" : "packages";
        writeFile(name + "-old.txt", MEMBERS_OLD);
        writeFile(name + "-new.txt", MEMBERS_NEW);
        match(name + "-old.txt", name + "-new.txt", run, run == MEMBERS_RUN ? "9" : "8");
        return;
    }
    matchBoth();
}

std::string resultPath(const std::string& run) { return "results/" + run + ".csv"; }

// Makes `run` in the current folder, damages its match result file and
// tracks the two versions.
RunResult trackDamaged(const std::string& run, const std::function<std::string(const std::string&)>& damage) {
    makeRun(run);
    writeFile(resultPath(run), damage(readFile(resultPath(run))));
    return runProgram(TUNNEL_BIN, {"series-" + run + ".txt"});
}

// The damage that replaces the first `from` of a file with `to`.
std::function<std::string(const std::string&)> replacing(const std::string& from, const std::string& to) {
    return [from, to](const std::string& t) { return replacedOnce(t, from, to); };
}

// The number a pattern's first group finds in a text; -1 without one.
long found(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? std::stol(match[1]) : -1;
}

struct DamageCase {
    const char* what;
    const std::string* run;
    std::function<std::string(const std::string&)> damage;
    bool named;
    // Nothing but the versions tells this change from the same change of
    // the raw entity list of graph 1 (two "nd" rows swapped, or the rows of
    // their vertices; an "nd" row's label, or its vertex's row): the
    // summary, which reads no version, names the list with the line of the
    // match result file it disagrees with, so both; the tracker names that
    // line with the vertex of the version. Both read the "nd" rows in vertex
    // order, and so count the same vertices.
    bool listToo = false;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

class OneVerdict : public ::testing::TestWithParam<DamageCase> {};

TEST_P(OneVerdict, TheTrackerAndTheSummaryNameTheSameFaults) {
    const DamageCase& c = GetParam();
    ScratchDir dir;
    const RunResult tracked = trackDamaged(*c.run, c.damage);
    const std::string path = resultPath(*c.run);
    const RunResult summed = runProgram(SUMMARY_BIN, {"results", *c.run});
    const bool trackerNames = tracked.status != 0 || contains(tracked.err, "damaged");
    const bool summaryNames = summed.status == 2 && contains(summed.err, path);
    EXPECT_EQ(trackerNames, c.named) << tracked.err;
    EXPECT_EQ(summaryNames, c.named) << summed.err;
    if (c.listToo) {
        EXPECT_TRUE(contains(summed.err, "summary: the raw entity list results/raw_")) << summed.err;
        EXPECT_FALSE(contains(summed.err, "summary: the match result file")) << summed.err;
    }
    // The same vertices not accounted for, and the same first one.
    EXPECT_EQ(found(tracked.err, "account for (\\d+) of"), found(summed.err, "account for (\\d+) of"))
        << tracked.err << summed.err;
    EXPECT_EQ(found(tracked.err, "account for \\d+ of .*?the first, (\\d+)"), found(summed.err, "the first: vertex (\\d+)"))
        << tracked.err << summed.err;
    // The same rows cut short inside the file, and the same count of the
    // "Cost:" line found wrong.
    EXPECT_EQ(found(tracked.err, "(\\d+) of its rows (?:is|are) cut short"), found(summed.err, "but (\\d+) of its rows"))
        << tracked.err << summed.err;
    EXPECT_EQ(contains(tracked.err, "its \"Cost:\" line"), contains(summed.err, "its \"Cost:\" line"))
        << tracked.err << summed.err;
    // No message calls a row unused that the reading used: the lines
    // neither reader can use are the same count.
    EXPECT_EQ(found(tracked.err, "(\\d+) lines? among its vertex rows cannot be used"),
              found(summed.err, "holds (\\d+) rows? that cannot be used"))
        << tracked.err << summed.err;
}

const std::string CART = "ns,0,0,shop.Cart,shop.Cart,,,,0,0,0,400\n";
const std::string ITEM = "ns,1,1,shop.Item,shop.Item,,,,0,0,0,175\n";
const std::string PAYMENT = "ni,5,shop.Payment,,,,,,0,,75,\n";
const std::string NODES_BANNER =
    " NODES, #class1, #class2, class1, class2, ,,, raw cost, overall cost1, overall cost2\n";
const std::string EDGES = "\n\n EDGES,";

INSTANTIATE_TEST_SUITE_P(
    Damages, OneVerdict,
    ::testing::Values(
        DamageCase{"a whole run", &SHOP_RUN, [](const std::string& t) { return t; }, false},
        DamageCase{"an ns row lost", &SHOP_RUN, [](const std::string& t) { return replacedOnce(t, ITEM, ""); }, true},
        DamageCase{"field 1 of two ns rows swapped, the labels left", &SHOP_RUN,
                   [](const std::string& t) {
                       return replacedOnce(replacedOnce(t, CART, "ns,1,0,shop.Cart,shop.Cart,,,,0,0,0,400\n"), ITEM,
                                           "ns,0,1,shop.Item,shop.Item,,,,0,0,0,175\n");
                   },
                   true},
        DamageCase{"an ns row's label changed", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "0,shop.Cart,shop.Cart", "0,shop.Cart,shop.Kart"); },
                   true},
        DamageCase{"an ns row's field 2 past |V2|, its label left", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "ns,1,1,", "ns,1,338,"); }, true},
        DamageCase{"|V1|= removed", &SHOP_RUN, [](const std::string& t) { return replacedOnce(t, " |V1|=5", ""); },
                   true},
        DamageCase{"|V1|= not a number", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "|V1|=5", "|V1|=x"); }, true},
        DamageCase{"|V1|= of ten digits", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "|V1|=5", "|V1|=5000000000"); }, true},
        DamageCase{"|V1|= one below the classes", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "|V1|=5", "|V1|=4"); }, true},
        DamageCase{"|V1|= one above the classes", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "|V1|=5", "|V1|=6"); }, true},
        DamageCase{"|V2|= one above the classes", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "|V2|=6", "|V2|=7"); }, true},
        DamageCase{"|V2|=0", &SHOP_RUN, [](const std::string& t) { return replacedOnce(t, "|V2|=6", "|V2|=0"); },
                   true},
        DamageCase{"an ni row not a number", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "ni,5,", "ni,x,"); }, true},
        DamageCase{"an ni row of eleven digits", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "ni,5,", "ni,50000000000,"); }, true},
        DamageCase{"the last ns row joined to the ni row", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "0,0,0,250\nni,", "0,0,0,250ni,"); }, true},
        DamageCase{"an overall cost of nan", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "shop.Item,,,,0,0,0,175", "shop.Item,,,,0,nan,0,175"); },
                   true},
        DamageCase{"ns,+1", &SHOP_RUN, [](const std::string& t) { return replacedOnce(t, "ns,1,1,", "ns,+1,1,"); },
                   true},
        DamageCase{"an ns row moved after the EDGES banner", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, ITEM, "") + ITEM; }, true},
        DamageCase{"an ns row with eight empty fields more", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(t, "0,0,0,175\n", "0,0,0,175,,,,,,,,\n"); }, true},
        DamageCase{"the ns rows in another order", &SHOP_RUN,
                   [](const std::string& t) { return replacedOnce(replacedOnce(t, CART, ""), ITEM, ITEM + CART); },
                   true},
        DamageCase{"two nd rows swapped", &LETTERS_RUN,
                   [](const std::string& t) {
                       return replacedOnce(t, "nd,p.B,,,,,,,50,50,\nnd,p.D,", "nd,p.D,,,,,,,50,50,\nnd,p.B,");
                   },
                   true, true},
        DamageCase{"an nd row's label changed", &LETTERS_RUN, replacing("nd,p.D,", "nd,p.Q,"), true, true},
        DamageCase{"an nd row lost", &LETTERS_RUN,
                   [](const std::string& t) { return replacedOnce(t, "nd,p.D,,,,,,,50,50,\n", ""); }, true},
        DamageCase{"an nd row's field 2 filled", &LETTERS_RUN,
                   [](const std::string& t) { return replacedOnce(t, "nd,p.D,,", "nd,p.D,x,"); }, true},
        DamageCase{"an nd row's last field filled", &LETTERS_RUN,
                   [](const std::string& t) { return replacedOnce(t, "nd,p.D,,,,,,,50,50,", "nd,p.D,,,,,,,50,50,x"); },
                   true},
        // Both programs read the same bytes: a byte-order mark is the bytes of
        // the first line, a line of the vertex part once its banner is lost.
        DamageCase{"a byte-order mark and no NODES banner", &SHOP_RUN,
                   [](const std::string& t) { return "\xEF\xBB\xBF" + replacedOnce(t, NODES_BANNER, ""); }, true},
        DamageCase{"a byte-order mark before the NODES banner", &SHOP_RUN,
                   [](const std::string& t) { return "\xEF\xBB\xBF" + t; }, false},
        // The reading alone decides every row's fields and numbers.
        DamageCase{"an overall cost past every finite number", &SHOP_RUN,
                   replacing("shop.Item,,,,0,0,0,175", "shop.Item,,,,0,1e999,0,175"), true},
        DamageCase{"another label and an overall cost of nan", &SHOP_RUN,
                   replacing("ns,1,1,shop.Item,shop.Item,,,,0,0,", "ns,1,1,shop.Itex,shop.Item,,,,0,nan,"), true},
        DamageCase{"an empty field 2", &SHOP_RUN, replacing("ns,1,1,", "ns,1,,"), true},
        DamageCase{"an ei row cut short inside a whole file", &SHOP_RUN,
                   replacing("ei,,,,shop.Order,shop.Payment,2,,0\n", "ei,,,,shop.Order,shop.Pay\n"), true},
        DamageCase{"an es1 row cut short inside a whole file", &SHOP_RUN,
                   replacing("es1,shop.Cart,shop.Item,1,shop.Cart,shop.Item,1,,0\n", "es1,shop.Cart,shop.Item,1,shop.Ca\n"),
                   true},
        DamageCase{"an ni row's label changed", &SHOP_RUN, replacing("ni,5,shop.Payment,", "ni,5,shop.Paymant,"), true},
        // A count raised past the vertices is the count's fault.
        DamageCase{"|V1|= raised with leading zeros", &SHOP_RUN, replacing("|V1|=5", "|V1|=0013"), true},
        DamageCase{"a whole run with merged blocks", &BLOCKS_RUN, [](const std::string& t) { return t; }, false},
        DamageCase{"a block row's field 1 changed to a class", &BLOCKS_RUN, replacing("ns,164,18,", "ns,5,18,"), true},
        DamageCase{"a block row of graph 2 with its field 1 changed to a class", &BLOCKS_RUN,
                   replacing("ns,376,397,", "ns,5,397,"), true},
        DamageCase{"field 1 of two block rows swapped", &BLOCKS_RUN,
                   [](const std::string& t) {
                       return replacedOnce(replacedOnce(t, "ns,164,18,", "ns,174,18,"), "ns,174,26,", "ns,164,26,");
                   },
                   true},
        DamageCase{"a whole run of members", &MEMBERS_RUN, [](const std::string& t) { return t; }, false},
        DamageCase{"a member row's older label changed", &MEMBERS_RUN,
                   replacing("ns,4,4,p.Cart.add,", "ns,4,4,p.Cart.addX,"), true},
        DamageCase{"a member row's newer label changed", &MEMBERS_RUN,
                   replacing("p.Cart.total,p.Cart.total,", "p.Cart.total,p.Cart.totalX,"), true},
        DamageCase{"a member row's field 2 moved by one", &MEMBERS_RUN, replacing("ns,5,6,", "ns,5,5,"), true},
        DamageCase{"a member row lost", &MEMBERS_RUN,
                   replacing("ns,5,6,p.Item.price,p.Item.price,,,,0,0,0,175\n", ""), true},
        DamageCase{"the nd rows of two members swapped", &MEMBERS_RUN,
                   replacing("nd,p.Item.weight,,,,,,,50,87.5,\nnd,p.Item.code,",
                             "nd,p.Item.code,,,,,,,50,87.5,\nnd,p.Item.weight,"),
                   true, true},
        DamageCase{"|V1|= removed on a run of members", &MEMBERS_RUN, replacing(" |V1|=9", ""), true},
        DamageCase{"|V2|= one above the members", &MEMBERS_RUN, replacing("|V2|=8", "|V2|=9"), true},
        DamageCase{"|V2|= one below the members", &MEMBERS_RUN, replacing("|V2|=8", "|V2|=7"), true},
        DamageCase{"a member's ni row label changed", &MEMBERS_RUN, replacing("ni,5,p.Cart.clear,", "ni,5,p.Cart.clean,"),
                   true},
        DamageCase{"|V1|= one above the members", &MEMBERS_RUN, replacing("|V1|=9", "|V1|=10"), true},
        DamageCase{"a whole run of packages", &PACKAGES_RUN, [](const std::string& t) { return t; }, false},
        DamageCase{"a package row's label changed", &PACKAGES_RUN, replacing("ns,3,3,p,p,", "ns,3,3,p,q,"), true},
        DamageCase{"|V2|= one above the packages", &PACKAGES_RUN, replacing("|V2|=4", "|V2|=5"), true}),
    test::CaseName());

// A run made in reader mode 8 or 9: the tracker holds the rows of packages
// and members to the labels of that reading of the versions, and names
// the vertex a message is about by its label there.
struct MemberCase {
    const char* what;
    const std::string* run;
    std::string from, to;  // the damage: the first `from` of the match result file becomes `to`
    int status;
    std::string said;  // on the tracker's standard error
};

void PrintTo(const MemberCase& c, std::ostream* out) { *out << c.what; }

class RunOfMembers : public ::testing::TestWithParam<MemberCase> {};

TEST_P(RunOfMembers, TheTrackerNamesTheVertexByItsLabelInTheRunsReaderMode) {
    const MemberCase& c = GetParam();
    ScratchDir dir;
    const RunResult tracked = trackDamaged(*c.run, replacing(c.from, c.to));
    EXPECT_EQ(tracked.status, c.status) << tracked.err;
    EXPECT_TRUE(contains(tracked.err, c.said)) << tracked.err;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RunOfMembers,
    ::testing::Values(
        MemberCase{"a member row's field 2 moved by one", &MEMBERS_RUN, "ns,5,6,", "ns,5,5,", 1,
                   "does not pair the vertices of \"members-old\" and \"members-new\": its line 13 pairs "
                   "\"p.Item.price\" with \"p.Item.price\", but vertex 5 of \"members-new\" (read in reader mode 9) "
                   "is \"p.Cart.clear\"; it was made from another reading"},
        MemberCase{"a member's nd row lost", &MEMBERS_RUN, "nd,p.Item.weight,,,,,,,50,87.5,\n", "", 0,
                   "damaged: its rows do not account for 1 of the 9 vertices of \"members-old\" (graph 1; the first, 6 "
                   "\"p.Item.weight\", is named by no row); the step is read from its other rows"},
        MemberCase{"a package row's older label changed", &PACKAGES_RUN, "ns,3,3,p,p,", "ns,3,3,q,p,", 1,
                   "its line 11 pairs \"q\" with \"p\", but vertex 3 of \"packages-old\" (read in reader mode 8) is "
                   "\"p\""},
        MemberCase{"a count of graph 2 past the packages", &PACKAGES_RUN, "|V2|=4", "|V2|=5", 0,
                   "damaged: its \"Cost:\" line counts |V2|=5, more than the 4 vertices of \"packages-new\" in reader "
                   "mode 8 (no row names a vertex past them)"}),
    test::CaseName());

// A count of the "Cost:" line raised past the vertices of its graph, where
// no row names a vertex past them: both programs name the count, as what it
// is, and no list; the summary keeps every name; the tracker counts no
// vertex that the version does not have.
struct RaisedCountCase {
    const char* what;
    const std::string* run;
    std::string from, to;  // the "Cost:" line's count changed
    std::string fault;     // what both say of the count, up to the words that name the known vertices
    std::string known;     // the vertices known, as the tracker names them
    std::string shown;     // a line of the summary that names a vertex
};

void PrintTo(const RaisedCountCase& c, std::ostream* out) { *out << c.what; }

class RaisedCount : public ::testing::TestWithParam<RaisedCountCase> {};

TEST_P(RaisedCount, IsTheCountsFaultInBothPrograms) {
    const RaisedCountCase& c = GetParam();
    ScratchDir dir;
    const RunResult tracked = trackDamaged(*c.run, replacing(c.from, c.to));
    const RunResult summed = runProgram(SUMMARY_BIN, {"results", *c.run});
    EXPECT_EQ(tracked.status, 0);
    EXPECT_TRUE(contains(tracked.err, "\": damaged: " + c.fault + c.known + " (no row names a vertex past them); the "
                                      "step is read from its other rows"))
        << tracked.err;
    EXPECT_FALSE(contains(tracked.err, "account for")) << tracked.err;
    EXPECT_EQ(summed.status, 2);
    EXPECT_EQ(summed.err, "summary: the match result file " + resultPath(*c.run) + " cannot be held to its counts: " +
                              c.fault + "raw entity list rows (no row names a vertex past them); the summary above "
                              "counts the vertex rows of the raw entity lists in their place\n");
    EXPECT_TRUE(contains(summed.out, c.shown)) << summed.out;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RaisedCount,
    ::testing::Values(
        RaisedCountCase{"|V1| of five classes written 0013", &SHOP_RUN, "|V1|=5", "|V1|=0013",
                        "its \"Cost:\" line counts |V1|=0013, more than the 5 ", "classes of \"shop-1\"",
                        "  shop.Customer -> shop.Client\n"},
        RaisedCountCase{"|V2| one above the classes", &SHOP_RUN, "|V2|=6", "|V2|=7",
                        "its \"Cost:\" line counts |V2|=7, more than the 6 ", "classes of \"shop-2\"",
                        "  shop.Customer -> shop.Client\n"},
        RaisedCountCase{"|V1| one above the vertices of a run in reader mode 9", &MEMBERS_RUN, "|V1|=9", "|V1|=10",
                        "its \"Cost:\" line counts |V1|=10, more than the 9 ",
                        "vertices of \"members-old\" in reader mode 9", "  p.Item.code\n"}),
    test::CaseName());

// A raw entity list changed in place: the list is named, not the match
// result file (which is graphmat's, byte for byte); no name is taken from
// the row that disagrees; an empty last line is no row.
struct ListCase {
    const char* what;
    std::string list;  // the raw entity list changed
    std::function<std::string(const std::string&)> change;
    int status;
    std::vector<std::string> said;  // what standard error says
    std::vector<std::string> shown;  // what the summary lists
    std::vector<std::string> notShown = {};
    const std::string* run = &SHOP_RUN;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.what; }

class ListsApart : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListsApart, TheListIsNamedAndGivesNoNameWhereItDisagrees) {
    const ListCase& c = GetParam();
    ScratchDir dir;
    matchBoth();
    const std::string path = "results/" + c.list;
    writeFile(path, c.change(readFile(path)));
    const RunResult r = runProgram(SUMMARY_BIN, {"results", *c.run});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_FALSE(contains(r.err, "summary: the match result file")) << r.err;
    for (const std::string& text : c.said) EXPECT_TRUE(contains(r.err, text)) << r.err;
    for (const std::string& text : c.shown) EXPECT_TRUE(contains(r.out, text)) << r.out;
    for (const std::string& text : c.notShown) EXPECT_FALSE(contains(r.out, text)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListsApart,
    ::testing::Values(
        ListCase{"one empty line at the end of a raw entity list", "raw_shop-1.csv",
                 [](const std::string& t) { return t + "\n"; }, 0, {}, {"  shop.Customer -> shop.Client\n"}},
        ListCase{"one empty line at the end of the merge list", "raw_" + SHOP_RUN + ".csv_MERGES.csv",
                 [](const std::string& t) { return t + "\n"; }, 0, {}, {"  shop.Customer -> shop.Client\n"}},
        ListCase{"a row of graph 1 emptied", "raw_shop-1.csv",
                 [](const std::string& t) { return replacedOnce(t, "\"shop.Customer\",\"Class\"", ""); }, 2,
                 {"summary: the raw entity list results/raw_shop-1.csv does not agree with the match result file: 1 "
                  "vertex row of it does not give the label of the match result file (the first: its row of vertex 2, "
                  "\"\", is not the vertex that line 10 of the match result file results/" + SHOP_RUN + ".csv"},
                 {"Partial summary"},
                 {"shop.Customer -> shop.Client"}},
        ListCase{"a row of graph 1 cut", "raw_shop-1.csv",
                 [](const std::string& t) { return replacedOnce(t, "\"shop.Customer\",\"Class\"", "\"shop.Cust"); }, 2,
                 {"1 vertex row of it does not give the label of the match result file (the first: its row of vertex 2, "
                  "\"\"shop.Cust\", is not the vertex that line 10"},
                 {"Partial summary"},
                 {"shop.Customer -> shop.Client"}},
        // A row is quoted as it stands where it has no form.
        ListCase{"a row of graph 1 with blanks after it", "raw_shop-1.csv",
                 [](const std::string& t) {
                     return replacedOnce(t, "\"shop.Customer\",\"Class\"\n", "\"shop.Customer\",\"Class\"  \n");
                 },
                 2,
                 {"1 vertex row of it does not give the label of the match result file (the first: its row of vertex 2, "
                  "\"\"shop.Customer\",\"Class\"  \", is not the vertex that line 10"},
                 {"Partial summary"},
                 {"shop.Customer -> shop.Client"}},
        ListCase{"two rows of graph 1 swapped", "raw_shop-1.csv",
                 [](const std::string& t) {
                     return replacedOnce(t, "\"shop.Item\",\"Class\"\n\"shop.Customer\",\"Class\"",
                                         "\"shop.Customer\",\"Class\"\n\"shop.Item\",\"Class\"");
                 },
                 2, {"2 vertex rows of it do not give the label"}, {"Partial summary"},
                 {"shop.Item -> shop.Client", "shop.Customer -> shop.Item"}},
        ListCase{"a row of graph 2 moved to the end", "raw_shop-2.csv",
                 [](const std::string& t) {
                     return replacedOnce(t, "\"shop.Item\",\"Class\"\n", "") + "\"shop.Item\",\"Class\"\n";
                 },
                 2, {"summary: the raw entity list results/raw_shop-2.csv does not agree"}, {"Partial summary"},
                 {"shop.Item -> "}},
        // The row of a deleted class: its "nd" row finds the vertex by the
        // place graphmat writes it in, not by a name the list lost.
        ListCase{"the row of a deleted class of graph 1 emptied", "raw_old.csv",
                 [](const std::string& t) { return replacedOnce(t, "\"p.D\",\"Class\"", ""); }, 2,
                 {"summary: the raw entity list results/raw_old.csv does not agree with the match result file: 1 vertex "
                  "row of it does not give the label of the match result file (the first: its row of vertex 3, \"\", is "
                  "not the vertex that line ",
                  "\"nd,p.D,,,,,,,50,50,\", labels \"p.D\"); the summary above takes no name from that row"},
                 {"Partial summary: only whole rows count (standard error names what is cut); 0 matched pairs, 1 deleted "
                  "and 0 inserted vertices without a name in a raw entity list are in no group below\n",
                  "Matched pairs: 3 (0 with a new name, 0 with a merged block); deleted: 3; inserted: 0\n",
                  "  p.B\n  p.F\n"},
                 {"  p.D\n"},
                 &LETTERS_RUN},
        // The "nd" rows read in vertex order account for every vertex:
        // the list disagrees with them, and the deleted count stays.
        ListCase{"the row of a deleted class of graph 1 renamed", "raw_old.csv",
                 [](const std::string& t) { return replacedOnce(t, "\"p.D\",\"Class\"", "\"p.X\",\"Class\""); }, 2,
                 {"summary: the raw entity list results/raw_old.csv does not agree with the match result file: 1 vertex "
                  "row of it does not give the label of the match result file (the first: its row of vertex 3, \"p.X\", "
                  "is not the vertex that line ",
                  "\"nd,p.D,,,,,,,50,50,\", labels \"p.D\"); the summary above takes no name from that row\n"},
                 {"Matched pairs: 3 (0 with a new name, 0 with a merged block); deleted: 3; inserted: 0\n",
                  "Classes deleted (only in the old version):\n  p.B\n  p.F\n"},
                 {"  p.D\n", "  p.X\n"},
                 &LETTERS_RUN},
        ListCase{"the rows of two deleted classes of graph 1 swapped", "raw_old.csv",
                 [](const std::string& t) {
                     return replacedOnce(t, "\"p.B\",\"Class\"\n\"p.C\",\"Class\"\n\"p.D\",\"Class\"",
                                         "\"p.D\",\"Class\"\n\"p.C\",\"Class\"\n\"p.B\",\"Class\"");
                 },
                 2,
                 {"2 vertex rows of it do not give the label of the match result file (the first: its row of vertex 1, "
                  "\"p.D\", is not the vertex that line ",
                  "\"nd,p.B,,,,,,,50,50,\", labels \"p.B\"); the summary above takes no name from those rows\n"},
                 {"Partial summary: only whole rows count (standard error names what is cut); 0 matched pairs, 2 deleted "
                  "and 0 inserted vertices without a name in a raw entity list are in no group below\n",
                  "Matched pairs: 3 (0 with a new name, 0 with a merged block); deleted: 3; inserted: 0\n",
                  "Classes deleted (only in the old version):\n  p.F\n"},
                 {"  p.B\n", "  p.D\n"},
                 &LETTERS_RUN},
        ListCase{"the rows of a matched and a deleted class of graph 1 swapped", "raw_old.csv",
                 [](const std::string& t) {
                     return replacedOnce(t, "\"p.C\",\"Class\"\n\"p.D\",\"Class\"", "\"p.D\",\"Class\"\n\"p.C\",\"Class\"");
                 },
                 2, {"2 vertex rows of it do not give the label of the match result file (the first: its row of vertex 2, "
                     "\"p.D\", is not the vertex that line "},
                 {"Matched pairs: 3 (0 with a new name, 0 with a merged block); deleted: 3; inserted: 0\n"},
                 {"  p.C\n", "  p.D\n"},
                 &LETTERS_RUN}),
    test::CaseName());

// Three merged blocks: graphmat writes their "ns" rows by their field 1
// and the merge lines in the same order. A line pairs the block whose
// members it names: a line lost, written twice or changed costs that line
// alone; rows in another order are the match result file's fault, not the
// merge list's; merge lines in another order are the merge list's, and
// count where they stand.
const std::string MERGED_RUN = "g1__g2__1__1__1__1__0__1";
const std::string ROW_AB = "ns,6,0,_0_1__-a-b--,q.AB,,,,0,0,0,0\n";
const std::string ROW_CD = "ns,7,1,_2_3__-c-d--,q.CD,,,,0,0,0,0\n";
const std::string ROW_EF = "ns,8,2,_4_5__-e-f--,q.EF,,,,0,0,0,0\n";
const std::string LINE_AB = "\"0_p.A____1_p.B____\",\"0_q.AB____\",Class,0.5\n";
const std::string LINE_CD = "\"2_p.C____3_p.D____\",\"1_q.CD____\",Class,0.5\n";
const std::string LINE_EF = "\"4_p.E____5_p.F____\",\"2_q.EF____\",Class,0.5\n";
const std::string MERGED_AB = "  p.A + p.B -> q.AB\n", MERGED_CD = "  p.C + p.D -> q.CD\n", MERGED_EF = "  p.E + p.F -> q.EF\n";

struct MergeCase {
    const char* what;
    std::string rows, merges;
    int status;
    std::string said;    // standard error, whole
    std::string merged;  // the merged blocks listed, in their order
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.what; }

class MergeLines : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeLines, ALineCostsItselfAloneAndCountsWhereItStands) {
    const MergeCase& c = GetParam();
    ScratchDir dir;
    writeFile("results/raw_g1.csv", "\"class\",\"category\"\n\"p.A\",\"Class\"\n\"p.B\",\"Class\"\n\"p.C\",\"Class\"\n"
                                    "\"p.D\",\"Class\"\n\"p.E\",\"Class\"\n\"p.F\",\"Class\"\n");
    writeFile("results/raw_g2.csv", "\"class\",\"category\"\n\"q.AB\",\"Class\"\n\"q.CD\",\"Class\"\n\"q.EF\",\"Class\"\n");
    writeFile("results/raw_" + MERGED_RUN + ".csv", "\"class1\",\"class2\",\"category\"\n");
    writeFile("results/" + MERGED_RUN + ".csv",
              "\nCost:10 SameLabels:0(0)/3(0) |V1|=6 |E1|=0 |V2|=3 |E2|=0\nPenalties : cnd=50\n\n\n NODES, x\n\n" + c.rows +
                  "\n\n EDGES, x\n\n");
    writeFile("results/raw_" + MERGED_RUN + ".csv_MERGES.csv", c.merges);
    const RunResult r = runProgram(SUMMARY_BIN, {"results", MERGED_RUN});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.said);
    EXPECT_TRUE(contains(r.out, "\nMerged blocks (old members -> new members):\n" + c.merged + "\n")) << r.out;
}

const std::string MERGE_LIST = "summary: the raw merge list results/raw_" + MERGED_RUN + ".csv_MERGES.csv ";

std::string shownLine(const std::string& line) { return line.substr(0, line.size() - 1); }

INSTANTIATE_TEST_SUITE_P(
    Lines, MergeLines,
    ::testing::Values(
        MergeCase{"as graphmat writes them", ROW_AB + ROW_CD + ROW_EF, LINE_AB + LINE_CD + LINE_EF, 0, "",
                  MERGED_AB + MERGED_CD + MERGED_EF},
        MergeCase{"the ns rows in another order", ROW_CD + ROW_AB + ROW_EF, LINE_AB + LINE_CD + LINE_EF, 2,
                  "summary: the match result file results/" + MERGED_RUN + ".csv holds 1 \"ns\" row out of the order of "
                  "their field 1, as graphmat writes them (the first: line 9, \"" + shownLine(ROW_AB) +
                      "\", after a row of vertex 7); the summary above counts them where they stand\n",
                  MERGED_AB + MERGED_CD + MERGED_EF},
        MergeCase{"two merge lines swapped", ROW_AB + ROW_CD + ROW_EF, LINE_CD + LINE_AB + LINE_EF, 2,
                  MERGE_LIST + "does not agree with the match result file: 1 line of it is out of the order of the "
                               "\"ns\" rows of their merged blocks, by their field 1, as graphmat writes them (the "
                               "first: its line 2, \"" + shownLine(LINE_AB) + "\", pairs the merged block of the \"ns\" "
                               "row at line 8, which comes before the block of a line above it); the summary above "
                               "counts them where they stand\n",
                  MERGED_CD + MERGED_AB + MERGED_EF},
        MergeCase{"the first merge line written twice", ROW_AB + ROW_CD + ROW_EF, LINE_AB + LINE_AB + LINE_CD + LINE_EF, 2,
                  MERGE_LIST + "does not agree with the match result file: its line 2, \"" + shownLine(LINE_AB) +
                      "\", names the merged block of its line 1 again; the summary above counts only the lines that "
                      "agree\n",
                  MERGED_AB + MERGED_CD + MERGED_EF},
        MergeCase{"a merge line lost among the others", ROW_AB + ROW_CD + ROW_EF, LINE_AB + LINE_EF, 2,
                  MERGE_LIST + "does not agree with the match result file: it holds no line for the merged block of "
                               "the \"ns\" row at line 9, \"" + shownLine(ROW_CD) + "\", among the lines of the "
                               "others; the summary above counts only the lines that agree\n",
                  MERGED_AB + MERGED_EF},
        MergeCase{"the last merge line lost", ROW_AB + ROW_CD + ROW_EF, LINE_AB + LINE_CD, 2,
                  MERGE_LIST + "is cut short: it holds 2 lines, where the whole \"ns\" rows of the match result file "
                               "pair 3 merged blocks (one line each); the summary above counts only its whole rows\n",
                  MERGED_AB + MERGED_CD},
        MergeCase{"a merge line naming other vertices", ROW_AB + ROW_CD + ROW_EF,
                  LINE_AB + "\"2_p.C____5_p.F____\",\"1_q.CD____\",Class,0.5\n" + LINE_EF, 2,
                  MERGE_LIST + "does not agree with the match result file: its line 2, "
                               "\"\"2_p.C____5_p.F____\",\"1_q.CD____\",Class,0.5\", names other vertices than the "
                               "\"ns\" row of its merged block, line 9, \"" + shownLine(ROW_CD) + "\"; the summary "
                               "above counts only the lines that agree\n",
                  MERGED_AB + MERGED_EF},
        // The row of a block lost from the match result file: its line
        // names no block that counts, and the merge list is not blamed.
        MergeCase{"the ns row of a block lost", ROW_AB + ROW_EF, LINE_AB + LINE_CD + LINE_EF, 2,
                  "summary: the match result file results/" + MERGED_RUN + ".csv does not account for 2 of the 6 "
                  "vertices of graph 1 (|V1|=6; the first: vertex 2, \"p.C\", named by no row): a row lost, damaged or "
                  "written twice; the summary above counts only the rows of the others\n",
                  MERGED_AB + MERGED_EF},
        MergeCase{"two merge lines naming no block, two written twice", ROW_AB + ROW_CD + ROW_EF,
                  LINE_AB + LINE_AB + LINE_CD + "\"9_p.X____\",\"0_q.AB____\",Class,0.5\n" + LINE_CD + LINE_EF +
                      "\"9_p.X____\",\"2_q.EF____\",Class,0.5\n",
                  2,
                  MERGE_LIST + "does not agree with the match result file: 4 lines of it pair no merged block (the "
                               "first: its line 2, \"" + shownLine(LINE_AB) + "\", names the merged block of its line 1 "
                               "again); the summary above counts only the lines that agree\n",
                  MERGED_AB + MERGED_CD + MERGED_EF}),
    test::CaseName());

// A whole run whose deleted class carries the label "_0_1__Foo", the shape
// of a merged block's label: it is that class, for the summary and the
// tracker alike, and in every reading of the summary (an unrelated row of
// the raw entity list changed, written twice or lost, its header line lost,
// the class's own row renamed: the summary names the list alone, and the
// deleted count stays).
TEST(RunReading, AClassNamedLikeAMergedBlockIsThatClass) {
    ScratchDir dir;
    writeFile("old.txt", "4,0\nc,0,_0_1__Foo\nc,1,p.Alpha\nc,2,p.Beta\nc,3,p.Gamma\n");
    writeFile("new.txt", "3,0\nc,0,p.Alpha\nc,1,p.Beta\nc,2,p.Gamma\n");
    match("old.txt", "new.txt", LETTERS_RUN);
    ASSERT_TRUE(contains(readFile("results/" + LETTERS_RUN + ".csv"), "\nnd,_0_1__Foo,,,,,,,50,50,\n"));
    const RunResult tracked = runProgram(TUNNEL_BIN, {"series-" + LETTERS_RUN + ".txt"});
    EXPECT_EQ(tracked.status, 0) << tracked.err;
    EXPECT_EQ(tracked.err, "");
    const std::string list = readFile("results/raw_old.csv");
    struct Case {
        const char* what;
        std::string list;
        int status;
        std::string said;  // the start of standard error
        bool named = true;  // the deleted class listed by its name (not where the list gives no name)
    };
    const std::vector<Case> cases = {
        {"a whole run", list, 0, ""},
        {"an unrelated row renamed", replacedOnce(list, "\"p.Beta\"", "\"p.Betx\""), 2,
         "summary: the raw entity list results/raw_old.csv does not agree with the match result file: 1 vertex row of "
         "it does not give the label of the match result file (the first: its row of vertex 2, \"p.Betx\""},
        {"an unrelated row written twice", replacedOnce(list, "\"p.Beta\",\"Class\"\n", "\"p.Beta\",\"Class\"\n\"p.Beta\",\"Class\"\n"),
         2,
         "summary: the raw entity list results/raw_old.csv does not agree with the match result file: it holds 5 "
         "vertex rows, where the header line of the match result file counts 4 (|V1|=4)",
         false},
        // The list gives no vertex the label "_0_1__Foo": read as a block,
        // the row would name the matched p.Alpha again; read as the vertex
        // without a row, it accounts for each, and the list is named.
        {"the deleted class's own row renamed", replacedOnce(list, "\"_0_1__Foo\"", "\"_0_1__FooX\""), 2,
         "summary: the raw entity list results/raw_old.csv does not agree with the match result file: 1 vertex row of "
         "it does not give the label of the match result file (the first: its row of vertex 0, \"_0_1__FooX\", is "
         "not the vertex that line 11 of the match result file results/" +
             LETTERS_RUN + ".csv, \"nd,_0_1__Foo,,,,,,,50,50,\"",
         false},
        {"the header line lost", list.substr(list.find('\n') + 1), 2,
         "summary: the raw entity list results/raw_old.csv does not agree with the match result file: it holds 3 "
         "vertex rows, where the header line of the match result file counts 4 (|V1|=4)",
         false},
        {"an unrelated row lost", replacedOnce(list, "\"p.Beta\",\"Class\"\n", ""), 2,
         "summary: the raw entity list results/raw_old.csv does not agree with the match result file: it holds 3 "
         "vertex rows, where the header line of the match result file counts 4 (|V1|=4)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("results/raw_old.csv", c.list);
        const RunResult r = runProgram(SUMMARY_BIN, {"results"});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.substr(0, c.said.size()), c.said);
        EXPECT_FALSE(contains(r.err, "the match result file results/" + LETTERS_RUN + ".csv does")) << r.err;
        EXPECT_TRUE(contains(r.out, "Matched pairs: 3 (0 with a new name, 0 with a merged block); deleted: 1; inserted: 0\n"))
            << r.out;
        EXPECT_EQ(contains(r.out, "Classes deleted (only in the old version):\n  _0_1__Foo\n"), c.named) << r.out;
    }
}

// The newest graphmat run of a folder, whatever else it holds: the
// tracker's reports (raw_tunnel_NAME.csv beside tunnel_NAME.csv) are no run;
// a folder whose name begins with "-" is a folder.
TEST(RunReading, TheNewestGraphmatRunWhateverElseTheFolderHolds) {
    ScratchDir dir;
    matchBoth();
    const RunResult tracked = runProgram(TUNNEL_BIN, {"series-" + SHOP_RUN + ".txt"});
    ASSERT_EQ(tracked.status, 0) << tracked.err;
    // The letters run is older than the shop run, the tracker's reports newer.
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator("results"))
        if (contains(entry.path().string(), "old__new")) fs::last_write_time(entry.path(), now - std::chrono::hours(2));
    for (const fs::directory_entry& entry : fs::directory_iterator("results"))
        if (contains(entry.path().string(), "shop-1__")) fs::last_write_time(entry.path(), now - std::chrono::hours(1));
    ASSERT_TRUE(fs::exists("results/raw_tunnel_shop-2.csv"));
    const RunResult r = runProgram(SUMMARY_BIN, {"results"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Run " + SHOP_RUN + " (in results)");
    for (const std::string name : {"-v", "-n"}) {
        fs::rename("results", name);
        const RunResult dashed = runProgram(SUMMARY_BIN, {name});
        EXPECT_EQ(dashed.status, 0) << name << dashed.err;
        EXPECT_EQ(dashed.out.substr(0, dashed.out.find('\n')), "Run " + SHOP_RUN + " (in " + name + ")") << name;
        fs::rename(name, "results");
    }
}

// The newest of runs written in one second is told by the fraction of its
// second; of runs of one time, the first by name.
struct TimeCase {
    const char* what;
    int shopMilliseconds, lettersMilliseconds;  // into one second
    const std::string* newest;
};

void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.what; }

class NewestRun : public ::testing::TestWithParam<TimeCase> {};

TEST_P(NewestRun, TheNewestOfRunsWrittenInOneSecond) {
    const TimeCase& c = GetParam();
    ScratchDir dir;
    matchBoth();
    using namespace std::chrono;
    const auto now = fs::file_time_type::clock::now() - hours(1);
    const fs::file_time_type second{floor<seconds>(now.time_since_epoch())};
    fs::last_write_time(resultPath(SHOP_RUN), second + milliseconds(c.shopMilliseconds));
    fs::last_write_time(resultPath(LETTERS_RUN), second + milliseconds(c.lettersMilliseconds));
    struct stat shop, letters;
    ASSERT_EQ(stat(resultPath(SHOP_RUN).c_str(), &shop), 0);
    ASSERT_EQ(stat(resultPath(LETTERS_RUN).c_str(), &letters), 0);
    ASSERT_EQ(shop.st_mtim.tv_sec, letters.st_mtim.tv_sec);
    const RunResult r = runProgram(SUMMARY_BIN, {"results"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Run " + *c.newest + " (in results)");
}

// The letters run's name comes first: only the fraction of the second
// makes the shop run the newer.
INSTANTIATE_TEST_SUITE_P(
    Times, NewestRun,
    ::testing::Values(TimeCase{"the later in its second, last by name", 700, 200, &SHOP_RUN},
                      TimeCase{"the later in its second, first by name", 200, 700, &LETTERS_RUN},
                      TimeCase{"of one time, the first by name", 500, 500, &LETTERS_RUN}),
    test::CaseName());

// A match result file whose name ends in six parameters joined by single
// "_" (not "__") is no graphmat run, however new, with a raw pair list
// beside it too.
TEST(RunReading, ANameWithParametersAfterSingleUnderscoresIsNoRun) {
    ScratchDir dir;
    matchBoth();
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(resultPath(LETTERS_RUN), now - std::chrono::hours(2));
    fs::last_write_time(resultPath(SHOP_RUN), now - std::chrono::hours(1));
    for (const std::string name : {"shop-1__shop-2_1_0.5_1_1_0_1", "shop-1__shop-2__1_0.5_1_1_0_1"}) {
        writeFile("results/" + name + ".csv", readFile(resultPath(SHOP_RUN)));
        writeFile("results/raw_" + name + ".csv", readFile("results/raw_" + SHOP_RUN + ".csv"));
    }
    const RunResult r = runProgram(SUMMARY_BIN, {"results"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Run " + SHOP_RUN + " (in results)");
}

}  // namespace
}  // namespace graphmat
