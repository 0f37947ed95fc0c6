// The lines of a text graph file, as every reader and the judgement of its
// reader mode take them: each line without its line end - the line feed,
// and the carriage returns, blanks and tabs before it, in any number and
// order (a file converted to CRLF twice ends its lines in "\r\r\n") - and
// without the lines that have nothing left (a line of blanks, tabs and
// carriage returns), which are no lines of the file. Each line
// keeps its number in the file, for the messages that name it.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

#include "graph/InputFiles.h"

namespace graphmat {

// The length of the content of the line `text` (`size` bytes, its line feed
// aside): without the carriage returns, blanks and tabs that end it; 0 for
// a line with nothing but those.
std::size_t lineContentLength(const char* text, std::size_t size);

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
};

// The number of lines with content of an input (the last one counted
// whether or not it ends with a line feed).
int contentLineCount(const InputText& input);

}  // namespace graphmat
