// The lines of a text graph file as every reader and the judgement take
// them: ended by a line feed or by a carriage return that more of the line
// follows, without the carriage returns, blanks and tabs that end the line,
// lines with nothing left passed over, each with its number in the file;
// the count of lines with content agrees.
#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "graph/GraphFileLines.h"
#include "support/TestSupport.h"

namespace graphmat::test {
namespace {

using Lines = std::vector<std::pair<int, std::string>>;

Lines handed(const std::string& text) {
    std::istringstream in(text);
    GraphFileLines lines(in);
    Lines out;
    for (std::string line; lines.next(line);) out.emplace_back(lines.number(), line);
    return out;
}

TEST(GraphFileLines, HandsEachLineWithContentWithoutItsLineEnd) {
    ScratchDir dir;
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"", {}},
        {"a,b\n", {{1, "a,b"}}},
        {"a,b", {{1, "a,b"}}},
        {"a,b \n", {{1, "a,b"}}},
        {"a,b\t\n", {{1, "a,b"}}},
        {"a,b \t \n", {{1, "a,b"}}},
        {"a,b \r\n", {{1, "a,b"}}},
        {"a,b\t\r\n", {{1, "a,b"}}},
        // Blanks inside a line, and before its first field, are kept.
        {" a, b\n", {{1, " a, b"}}},
        // Carriage returns, blanks and tabs that end a line, in any number
        // and order, are its line end (a CRLF file converted once more ends
        // its lines in "\r\r\n"); inside a line they are content.
        {"a,b\r\r\n", {{1, "a,b"}}},
        {"a,b\r \n", {{1, "a,b"}}},
        {"a,b\t\r\r\n", {{1, "a,b"}}},
        {"a,b \r\t\r \r\n", {{1, "a,b"}}},
        {"a,b\r\r", {{1, "a,b"}}},
        // A carriage return that more of the line follows ends a line, as a
        // line feed does: every line so ended is counted, as an editor that
        // shows a lone carriage return as a line end numbers them.
        {"a\rb,c\r\n", {{1, "a"}, {2, "b,c"}}},
        {"a\rb", {{1, "a"}, {2, "b"}}},
        {"a\rb\r", {{1, "a"}, {2, "b"}}},
        {"a\rb\r\r\n", {{1, "a"}, {2, "b"}}},
        {"a\r\rb\n", {{1, "a"}, {3, "b"}}},
        {"a\r\r\rb\r\r\n", {{1, "a"}, {4, "b"}}},
        {"a\r \rb\n", {{1, "a"}, {3, "b"}}},
        {"\ra\n", {{2, "a"}}},
        {"a\r\n\rb\n", {{1, "a"}, {3, "b"}}},
        // Blanks and tabs before the carriage return end the line with it;
        // those after it begin the next.
        {"a \t\r\tb \r\n", {{1, "a"}, {2, "\tb"}}},
        {"a\r \t\r\n", {{1, "a"}}},
        // Lines ended by line feeds and by lone carriage returns, mixed.
        {"a,b,1\nb,c,2\rc,a,1\nd,a,3\rd,b,1\ne,c,2\r",
         {{1, "a,b,1"}, {2, "b,c,2"}, {3, "c,a,1"}, {4, "d,a,3"}, {5, "d,b,1"}, {6, "e,c,2"}}},
        {"1,0\r\r\n\nc,0,A\rc,1,B\r\n\r\nc,2,C\r",
         {{1, "1,0"}, {3, "c,0,A"}, {4, "c,1,B"}, {6, "c,2,C"}}},
        // Lines of blanks, tabs and carriage returns are no lines.
        {"\n \n\t\n \t \n\r\n\r\r\n \r \n1,0\n", {{8, "1,0"}}},
        {"1,0\n\n0,a\n", {{1, "1,0"}, {3, "0,a"}}},
        {"1,0\n\t\n\n0,a \n\n", {{1, "1,0"}, {4, "0,a"}}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(handed(text), lines) << "'" << text << "'";
        // The judgement counts the same lines.
        writeFile("F", text);
        EXPECT_EQ(contentLineCount(readInput("F")), static_cast<int>(lines.size())) << "'" << text << "'";
    }
}

// Whether a file holds more than one line, by the same rule: what tells a
// text file from a binary graph file in modes 1 and 2.
TEST(GraphFileLines, ALineBreakIsALineFeedOrACarriageReturnThatMoreFollows) {
    ScratchDir dir;
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},     {"a,b", false},   {"a,b\r", false}, {"a,b\r\r \t", false}, {"a,b\n", true},
        {"\n", true},    {"a\rb", true},   {"\ra", true},    {"a\r \rb", true},     {"a,b\r\r\n", true},
    };
    for (const auto& [text, breaks] : cases) {
        writeFile("F", text);
        EXPECT_EQ(holdsLineBreak(readInput("F")), breaks) << "'" << text << "'";
    }
}

// The lines of one stretch between line feeds, for a reader that keeps
// what ends each line: split only at the carriage returns that more
// content follows.
TEST(GraphFileLines, AStretchSplitsAtTheCarriageReturnsThatContentFollows) {
    using Pieces = std::vector<std::string_view>;
    const std::vector<std::pair<std::string, Pieces>> cases = {
        {"", {""}},
        {"r,1,0,1 \r\r", {"r,1,0,1 \r\r"}},
        {"a \rb\r\r", {"a ", "b\r\r"}},
        {"a\r\rb", {"a", "", "b"}},
        {"\ra\t", {"", "a\t"}},
        {"a\r \r", {"a\r \r"}},
    };
    for (const auto& [stretch, pieces] : cases) EXPECT_EQ(stretchLines(stretch), pieces) << "'" << stretch << "'";
}

TEST(GraphFileLines, ContentLengthIsTheLineWithoutItsEnd) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0}, {" ", 0}, {"\t", 0}, {"\r", 0}, {" \t\r", 0}, {"\r\r", 0},
        {"x", 1}, {"x ", 1}, {"x\t\r", 1}, {"x\r\r", 1}, {"x\r \t\r", 1}, {"x\rx", 3}, {" x", 2}, {"x y \t", 3},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(lineContentLength(text.data(), text.size()), length) << "'" << text << "'";
}

}  // namespace
}  // namespace graphmat::test
