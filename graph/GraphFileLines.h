// The lines of a text graph file, as every reader and the judgement of its
// reader mode take them. A line ends at a line feed, and at a carriage
// return that more of the line follows (a file whose lines end in a lone
// carriage return, as an old Mac file's do, or in a mix of both). Each line
// is taken without its line end - the line feed, and the carriage returns,
// blanks and tabs before it, in any number and order (a file converted to
// CRLF twice ends its lines in "\r\r\n") - and the lines that have nothing
// left (a line of blanks, tabs and carriage returns) are no lines of the
// file. Each line keeps its number in the file, every line so ended
// counted (the file "a\r\rb\n" holds three lines, the second empty), for the
// messages that name it.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "graph/InputFiles.h"

namespace graphmat {

// The length of the content of the line `text` (`size` bytes, its line feed
// aside): without the carriage returns, blanks and tabs that end it; 0 for
// a line with nothing but those.
std::size_t lineContentLength(const char* text, std::size_t size);

// Where the line that starts at `at` of a stretch of text between two line
// feeds (`size` bytes, whose content ends at `contentEnd`, its
// lineContentLength) ends: at the first carriage return that more of the
// stretch's content follows, else at the end of the stretch.
std::size_t lineEndInStretch(const char* text, std::size_t at, std::size_t contentEnd, std::size_t size);

// The lines of a stretch of text between two line feeds, in order: each
// without the carriage return that ends it, the last one to the end of the
// stretch (what ends it left in place); the stretch itself when no
// carriage return inside it ends a line.
std::vector<std::string_view> stretchLines(std::string_view stretch);

// The lines with content of a text graph file, in order.
class GraphFileLines {
public:
    explicit GraphFileLines(std::istream& in) : in_(in) {}
    // The next line with content, without its line end; false at the end of
    // the file.
    bool next(std::string& line);
    // The number in the file (from 1) of the line handed last; 0 before the
    // first.
    int number() const { return number_; }

private:
    std::istream& in_;
    int number_ = 0;
    // The stretch up to the next line feed, read from `in_`, of which the
    // lines before `at_` were handed; none held when `held_` is false.
    std::string stretch_;
    std::size_t at_ = 0;
    std::size_t contentEnd_ = 0;
    bool held_ = false;
};

// The number of lines with content of an input (the last one counted
// whether or not it ends with a line feed).
int contentLineCount(const InputText& input);

// Whether the input holds more than one line by the rule above: a line
// feed, or a carriage return that more content follows.
bool holdsLineBreak(const InputText& input);

}  // namespace graphmat
