// The links into docs/USAGE.md: every one, from the page itself, README.md,
// the other documents of docs/ and the READMEs under examples/, names a
// section the page has, by the anchor GitHub gives its heading (lower case,
// blanks as "-", other punctuation dropped; a heading met again gets "-1",
// "-2", ...); and the contents at the top of the page list every section of
// level 2 and 3, in the page's order, each by its heading and its anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat::test {
namespace {

namespace fs = std::filesystem;

const std::string PAGE = "docs/USAGE.md";

fs::path topFolder() { return fs::weakly_canonical(fs::path(exampleFile(".."))); }

std::string anchorOf(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || byte >= 0x80)
            anchor += static_cast<char>(std::tolower(byte));
        else if (c == ' ')
            anchor += '-';
    }
    return anchor;
}

struct Heading {
    std::size_t level = 0;
    std::string text;
    std::string anchor;
};

// A document's lines, each with whether it stands inside a fenced block
// (a fence indented in a list item too).
struct Line {
    std::size_t number = 0;
    std::string text;
    bool fenced = false;
};

std::vector<Line> documentLines(const fs::path& file) {
    std::vector<Line> out;
    bool inside = false;
    std::size_t number = 0;
    for (const std::string& text : lines(readFile(file.string()))) {
        ++number;
        const std::size_t start = text.find_first_not_of(' ');
        const bool fence = start != std::string::npos && text.compare(start, 3, "```") == 0;
        if (fence) inside = !inside;
        out.push_back(Line{number, text, fence || inside});
    }
    return out;
}

std::vector<Heading> headings(const std::vector<Line>& page) {
    std::vector<Heading> out;
    std::map<std::string, int> seen;
    for (const Line& line : page) {
        if (line.fenced) continue;
        const std::size_t level = line.text.find_first_not_of('#');
        if (level == 0 || level > 6 || level == std::string::npos || line.text[level] != ' ') continue;
        const std::string text = line.text.substr(level + 1);
        std::string anchor = anchorOf(text);
        const int earlier = seen[anchor]++;
        if (earlier > 0) anchor += "-" + std::to_string(earlier);
        out.push_back(Heading{level, text, anchor});
    }
    return out;
}

struct Link {
    std::size_t line = 0;
    std::string target;
    std::string anchor;
};

// The links of `file` (a path under the top folder) whose target is a
// section of the page: "#anchor" in the page itself, "PATH#anchor" with
// PATH leading to the page from the file's folder elsewhere.
std::vector<Link> linksIntoThePage(const fs::path& top, const fs::path& file) {
    std::vector<Link> out;
    for (const Line& line : documentLines(top / file)) {
        if (line.fenced) continue;
        for (std::size_t at = line.text.find("]("); at != std::string::npos; at = line.text.find("](", at + 2)) {
            const std::size_t start = at + 2;
            const std::size_t end = line.text.find_first_of(") ", start);
            const std::string target = line.text.substr(start, end == std::string::npos ? end : end - start);
            const std::size_t hash = target.find('#');
            if (hash == std::string::npos || target.find("://") != std::string::npos) continue;
            const std::string path = target.substr(0, hash);
            const fs::path leadsTo = path.empty() ? file : (file.parent_path() / path).lexically_normal();
            if (leadsTo != fs::path(PAGE)) continue;
            out.push_back(Link{line.number, target, target.substr(hash + 1)});
        }
    }
    return out;
}

// README.md, the documents of docs/ and every README.md under examples/,
// as paths under the top folder.
std::vector<fs::path> documents(const fs::path& top) {
    std::vector<fs::path> out = {"README.md"};
    for (const fs::directory_entry& entry : fs::directory_iterator(top / "docs"))
        if (entry.path().extension() == ".md") out.push_back(fs::relative(entry.path(), top));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top / "examples"))
        if (entry.path().filename() == "README.md") out.push_back(fs::relative(entry.path(), top));
    return out;
}

TEST(UsageLinks, EveryLinkIntoThePageNamesOneOfItsSections) {
    const fs::path top = topFolder();
    std::set<std::string> anchors;
    for (const Heading& h : headings(documentLines(top / PAGE))) anchors.insert(h.anchor);
    ASSERT_TRUE(anchors.count("what-did-it-find")) << "no headings read from " << PAGE;

    std::set<std::string> linking;
    for (const fs::path& document : documents(top)) {
        SCOPED_TRACE(document.string());
        for (const Link& link : linksIntoThePage(top, document)) {
            linking.insert(document.string());
            EXPECT_TRUE(anchors.count(link.anchor))
                << document.string() << ", line " << link.line << ": the link to \"" << link.target
                << "\" names no section of " << PAGE;
        }
    }
    // The page links to its own sections, and README.md to the page's.
    EXPECT_TRUE(linking.count(PAGE)) << "no link read from " << PAGE;
    EXPECT_TRUE(linking.count("README.md")) << "no link into " << PAGE << " read from README.md";
}

TEST(UsageLinks, TheContentsListEverySectionOfLevelTwoAndThreeInOrder) {
    const std::vector<Line> page = documentLines(topFolder() / PAGE);
    std::vector<std::string> expected;
    for (const Heading& h : headings(page))
        if (h.level == 2 || h.level == 3)
            expected.push_back(std::string(h.level == 3 ? "  " : "") + "- [" + h.text + "](#" + h.anchor + ")");

    // The lines with content after "Contents:", up to the first section.
    std::vector<std::string> listed;
    bool inContents = false;
    for (const Line& line : page) {
        if (line.text.rfind("## ", 0) == 0) break;
        if (inContents && !line.text.empty()) listed.push_back(line.text);
        if (line.text == "Contents:") inContents = true;
    }
    ASSERT_TRUE(inContents) << PAGE << " has no \"Contents:\" before its first section";
    for (std::size_t k = 0; k < std::max(listed.size(), expected.size()); ++k) {
        EXPECT_EQ(k < listed.size() ? listed[k] : "(nothing)", k < expected.size() ? expected[k] : "(nothing)")
            << "entry " << k + 1 << " of the contents";
    }
}

}  // namespace
}  // namespace graphmat::test
