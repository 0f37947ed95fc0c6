// The first part of docs/USAGE.md, "What did it find?", as a researcher
// runs it: its command blocks in order, in a scratch copy of what they read,
// each printing exactly the output the page shows below it; the figures and
// lines its text quotes from the summary, the result files, the reports and
// tunnel's trace; and its line that tells a package move from a rename, over
// the commons-lang pair, where every package changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reports/MatchResultFile.h"
#include "support/TestSupport.h"

namespace graphmat::test {
namespace {

namespace fs = std::filesystem;

const std::string RUN = "shop-v1__shop-v2__1__0.5__1__1__0__1";

// A fenced block of the page: a ```sh block (run by CI) or a plain ```
// block (what the page shows), with the lines of its two fences.
struct Block {
    bool shell = false;
    std::size_t open = 0;
    std::size_t close = 0;
    std::string text;
};

// The text of the page's part under `heading` (a level-2 heading), up to the
// next level-2 heading.
std::string part(const std::string& heading) {
    const std::string page = readFile(exampleFile("../docs/USAGE.md"));
    const std::size_t start = page.find("\n## " + heading + "\n");
    if (start == std::string::npos) return "";
    const std::size_t end = page.find("\n## ", start + 1);
    return page.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<Block> blocks(const std::string& text) {
    std::vector<Block> found;
    bool inside = false;
    std::size_t number = 0;
    for (const std::string& line : lines(text)) {
        ++number;
        if (!inside && (line == "```sh" || line == "```")) {
            found.push_back(Block{line == "```sh", number, 0, ""});
            inside = true;
        } else if (inside && line == "```") {
            found.back().close = number;
            inside = false;
        } else if (inside) {
            found.back().text += line + "\n";
        }
    }
    return found;
}

// The text with every run of blanks and line ends made one blank: a quote
// that the page wraps over two lines reads as one.
std::string flattened(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

RunResult runBlock(const std::string& text) {
    return runProgram("/bin/bash", {"-e", "-o", "pipefail", "-c", text}, RunOptions{"", 120});
}

// The scratch folder as the top folder of the repository, with what the
// part's blocks read: the programs under build/, tools/summary.sh, the shop
// example pair and the example series.
void topFolder() {
    fs::create_directory_symlink(fs::path(GRAPHMAT_BIN).parent_path(), "build");
    fs::create_directory("tools");
    fs::copy_file(exampleFile("../tools/summary.sh"), "tools/summary.sh");
    fs::permissions("tools/summary.sh", fs::perms::owner_all);
    copyExampleFiles(".", {"shop-v1.txt", "shop-v2.txt"}, "examples");
    copyExampleFiles("series", exampleSeriesFiles(), "examples/series");
}

TEST(WhatItFound, EveryBlockPrintsWhatThePageShowsAndEveryQuotedLineIsThere) {
    const std::string text = part("What did it find?");
    ASSERT_FALSE(text.empty()) << "docs/USAGE.md has no part \"What did it find?\"";
    const std::vector<Block> found = blocks(text);
    ScratchDir dir(false);
    topFolder();

    // Each shell block runs cleanly; a plain block right after it (one empty
    // line between) is its standard output, exactly.
    std::string summaryOutput;
    int shown = 0;
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (!found[k].shell) continue;
        SCOPED_TRACE("the block at line " + std::to_string(found[k].open) + " of the part:\n" + found[k].text);
        const RunResult r = runBlock(found[k].text);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (contains(found[k].text, "tools/summary.sh results " + RUN)) summaryOutput = r.out;
        if (k + 1 < found.size() && !found[k + 1].shell && found[k + 1].open == found[k].close + 2) {
            EXPECT_EQ(r.out, found[k + 1].text);
            ++shown;
        }
    }
    EXPECT_GT(shown, 0) << "no block of the part shows its output";
    ASSERT_FALSE(summaryOutput.empty()) << "no block runs tools/summary.sh results " << RUN;

    // What the text quotes (between backquotes), and where it stands.
    struct Quote {
        std::string what;
        std::string quoted;  // as the page writes it
        std::string where;   // a file of the scratch folder, or "" for the summary's output
        std::string line;    // as it stands there
    };
    const std::string series = "examples/series/results/";
    const std::vector<Quote> quotes = {
        {"the summary's total cost", "Total cost: 1363.45", "", "\nTotal cost: 1363.45\n"},
        {"the summary's count of classes", "Classes: 12 matched (1 with a new name), 0 deleted, 1 inserted", "",
         "\nClasses: 12 matched (1 with a new name), 0 deleted, 1 inserted\n"},
        {"the summary's classes with a new name", "Classes matched with a new name (old name -> new name):", "",
         "\nClasses matched with a new name (old name -> new name):\n  shop.util.Mailer -> shop.util.EmailSender\n"},
        {"the summary's deleted classes", "Classes deleted (only in the old version):", "",
         "\nClasses deleted (only in the old version):\n"},
        {"the summary's inserted classes", "Classes inserted (only in the new version):", "",
         "\nClasses inserted (only in the new version):\n  shop.service.PaymentService\n"},
        {"the cost on the match result file's second line", "Cost:1363.45", "results/" + RUN + ".csv",
         "\nCost:1363.45 "},
        {"the cost in the console output", "Matching Cost : 1363.45", "results/match.log",
         "\nMatching Cost : 1363.45\n"},
        {"the line of a class thread", "2,shop.Client,3,2,shop-4__shop.Client,shop-1__shop.Customer",
         series + "ctunnel_shop-4.csv", "\n2,shop.Client,3,2,shop-4__shop.Client,shop-1__shop.Customer\n"},
        {"a class's names in every version", "shop.util.Logger,shop.util.Logger,util.Logger,util.Logger",
         series + "raw_tunnel_shop-4.csv", "\nshop.util.Logger,shop.util.Logger,util.Logger,util.Logger\n"},
        {"the count of the classes that go back to the oldest", " tunnelSize,5", series + "raw_tunnel_shop-4.csv",
         "\n tunnelSize,5\n"},
    };
    for (const Quote& q : quotes) {
        SCOPED_TRACE(q.what);
        EXPECT_TRUE(contains(flattened(text), "`" + q.quoted + "`")) << "the page does not quote `" << q.quoted << "`";
        const std::string there = q.where.empty() ? summaryOutput : readFile(q.where);
        EXPECT_TRUE(contains(there, q.line)) << (q.where.empty() ? "the summary" : q.where) << ":\n" << there;
    }

    // The raw pair list starts with its header line; the match result file's
    // vertex rows and the raw entity list's vertex N (on line N + 2) agree
    // in name, on which the page's line of the matched classes relies.
    EXPECT_EQ(lines(readFile("results/raw_" + RUN + ".csv"))[0], "\"class1\",\"class2\",\"category\"");
    const std::vector<std::string> entities = lines(readFile("results/raw_shop-v1.csv"));
    for (const std::string& row : lines(readFile("results/" + RUN + ".csv"))) {
        const std::vector<std::string> fields = rowFields(row);
        if (fields[0] != "ns") continue;
        const std::size_t number = std::stoul(fields[1]);
        ASSERT_LT(number + 1, entities.size()) << row;
        EXPECT_EQ(entities[number + 1].rfind("\"" + fields[3], 0), 0u) << row << "\n" << entities[number + 1];
    }

    // tunnel's trace ends with one " Edge Data:N" line per relation of the
    // newest version (a line each of the relation thread file), as many as
    // the page says, then " Edge data written".
    const std::vector<std::string> relations = lines(readFile(series + "rtunnel_shop-4.csv"));
    const std::size_t count = relations.size() - 1;  // the last line is empty
    EXPECT_TRUE(contains(flattened(text), "one ` Edge Data:N` line per relation of the newest version (" +
                                              std::to_string(count) + " here,"))
        << "the page does not count " << count << " relations";
    std::string end;
    for (std::size_t n = 0; n < count; ++n) end += "\n Edge Data:" + std::to_string(n);
    end += "\n Edge data written\n";
    const std::string trace = readFile("examples/series/tunnel.log");
    EXPECT_EQ(trace.substr(trace.size() - std::min(trace.size(), end.size())), end);

    // Every line of the class thread file against the class's names in
    // every version it goes back to (its line of the raw tunnel file, after
    // the empty first line): ORIGIN counts the versions back, COUNT the
    // entries that follow, one for the newest version and one for each
    // change of name, and the last entry gives the name in the ORIGIN
    // version, which the page's series line prints.
    const std::vector<std::string> threads = lines(readFile(series + "raw_tunnel_shop-4.csv"));
    const std::vector<std::string> classes = lines(readFile(series + "ctunnel_shop-4.csv"));
    ASSERT_EQ(classes.size(), 7u);  // six classes, and the empty line after the last line end
    for (std::size_t k = 0; k + 1 < classes.size(); ++k) {
        SCOPED_TRACE(classes[k]);
        const std::vector<std::string> fields = rowFields(classes[k]);
        const std::vector<std::string> names = rowFields(threads.at(k + 1));
        ASSERT_GE(fields.size(), 5u);
        EXPECT_EQ(fields[1], names[0]);
        EXPECT_EQ(fields[2], std::to_string(names.size() - 1));
        std::size_t changes = 1;
        for (std::size_t v = 1; v < names.size(); ++v) changes += names[v] != names[v - 1];
        EXPECT_EQ(fields[3], std::to_string(changes));
        EXPECT_EQ(fields.size() - 4, changes);
        EXPECT_EQ(fields[4], "shop-4__" + names[0]);
        const std::string& last = fields.back();
        EXPECT_EQ(last.substr(last.find("__") + 2), names.back());
    }
}

// The README leads to the part by its anchor, as the first part of the page.
TEST(WhatItFound, TheReadmeLeadsToThePagesFirstPart) {
    const std::string page = readFile(exampleFile("../docs/USAGE.md"));
    const std::size_t first = page.find("\n## ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(page.find("\n## What did it find?\n"), first);
    EXPECT_TRUE(contains(page, "[What did it find?](#what-did-it-find)"));
    EXPECT_TRUE(contains(readFile(exampleFile("../README.md")), "[What did it find?](docs/USAGE.md#what-did-it-find)"));
}

// On commons-lang 2.6 against commons-lang3 3.12, where every package
// changed, the summary counts every matched class with a new name, and the
// page's line over the run's raw pair list calls all but one of them moved.
TEST(WhatItFound, APairWhoseEveryPackageChanged) {
    const std::string text = part("What did it find?");
    std::string line;
    for (const Block& b : blocks(text))
        if (b.shell && contains(b.text, "renamed and moved")) line = b.text;
    ASSERT_FALSE(line.empty()) << "the part has no line that tells a move from a rename";
    // The line's awk program, over this run's raw pair list in place of the
    // lists of the page's runs.
    line = line.substr(0, line.rfind('\'') + 1) +
           " results/raw_commons-lang-2.6__commons-lang3-3.12__1__0.5__1__1__0__1.csv\n";

    ScratchDir dir;
    const RunResult match =
        runProgram(GRAPHMAT_BIN,
                   {"-d", "1", "-g", "0.5", "-e", "1", "-y", "1", "-o", dataFile("commons-lang-2.6.txt"), "-n",
                    dataFile("commons-lang3-3.12.txt")},
                   RunOptions{"/dev/null", 300});
    ASSERT_EQ(match.status, 0) << match.err;

    const std::string classes = "Classes: 90 matched (90 with a new name), 37 deleted, 242 inserted";
    const RunResult summary = runProgram(SUMMARY_BIN, {"results"});
    ASSERT_EQ(summary.status, 0) << summary.err;
    EXPECT_TRUE(contains(summary.out, "\n" + classes + "\n")) << summary.out;

    const RunResult kinds = runBlock(line);
    ASSERT_EQ(kinds.status, 0) << kinds.err;
    std::map<std::string, int> counts;
    std::string other;
    for (const std::string& row : lines(kinds.out)) {
        if (row.empty()) continue;
        const std::string kind = row.substr(0, row.find(": "));
        ++counts[kind];
        if (kind != "moved") other = row;
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"moved", 91}, {"renamed and moved", 1}})) << kinds.out;
    const std::string nested =
        "org.apache.commons.lang.time.FastDateFormat.TimeZoneNameRule -> org.apache.commons.lang3.time.FastDateFormat.1";
    EXPECT_EQ(other, "renamed and moved: " + nested);

    // The page says so.
    const std::string page = flattened(text);
    EXPECT_TRUE(contains(page, "`build/graphmat -d 1 -g 0.5 -e 1 -y 1 -o tests/data/commons-lang-2.6.txt -n "
                               "tests/data/commons-lang3-3.12.txt`"))
        << page;
    EXPECT_TRUE(contains(page, "`" + classes + "`")) << "the page does not quote `" << classes << "`";
    EXPECT_TRUE(contains(page, "prints `moved` for 91 of its 92 class rows")) << page;
    EXPECT_TRUE(contains(page, "`renamed and moved` for one, `" + nested + "`")) << page;
}

}  // namespace
}  // namespace graphmat::test
