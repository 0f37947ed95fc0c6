// The lines of a text graph file.
#include "graph/GraphFileLines.h"

#include <cstring>

namespace graphmat {

std::size_t lineContentLength(const char* text, std::size_t size) {
    while (size > 0 && (text[size - 1] == ' ' || text[size - 1] == '\t' || text[size - 1] == '\r')) --size;
    return size;
}

std::size_t lineEndInStretch(const char* text, std::size_t at, std::size_t contentEnd, std::size_t size) {
    // Once `at` is past the content, the trailing blanks and carriage returns belong to the last
    // line, which runs to the stretch's end.
    if (at >= contentEnd) return size;
    // Searching only up to contentEnd keeps trailing carriage returns from starting empty lines:
    // in "a\rb\r" only the first one ends a line.
    const void* ret = std::memchr(text + at, '\r', contentEnd - at);
    return ret ? static_cast<std::size_t>(static_cast<const char*>(ret) - text) : size;
}

std::vector<std::string_view> stretchLines(std::string_view stretch) {
    std::vector<std::string_view> lines;
    const std::size_t contentEnd = lineContentLength(stretch.data(), stretch.size());
    for (std::size_t start = 0;;) {
        const std::size_t end = lineEndInStretch(stretch.data(), start, contentEnd, stretch.size());
        lines.push_back(stretch.substr(start, end - start));
        // The last line always ends at the stretch's end, so the loop stops after it; an empty
        // stretch gives one empty line.
        if (end == stretch.size()) return lines;
        start = end + 1;
    }
}

bool GraphFileLines::next(std::string& line) {
    for (;;) {
        if (!held_) {
            // getline drops the line feed, so a stretch may hold carriage returns but never a line
            // feed.
            if (!std::getline(in_, stretch_)) return false;
            held_ = true;
            at_ = 0;
            contentEnd_ = lineContentLength(stretch_.data(), stretch_.size());
        }
        // Counted before the empty check, so skipped lines still advance the number and later
        // numbers match the file.
        ++number_;
        const std::size_t end = lineEndInStretch(stretch_.data(), at_, contentEnd_, stretch_.size());
        const std::size_t start = at_;
        if (end == stretch_.size())
            held_ = false;
        else
            at_ = end + 1;  // after the carriage return that ends the line
        const std::size_t length = lineContentLength(stretch_.data() + start, end - start);
        if (length == 0) continue;
        if (start == 0 && !held_) {
            // The whole stretch is the line (no carriage return inside it):
            // handed over without a copy.
            line.swap(stretch_);
            // The swap is possible only because held_ is false here: stretch_ is done with, and
            // the next call reads a fresh one.
            line.resize(length);
        } else {
            line.assign(stretch_, start, length);
        }
        return true;
    }
}

namespace {

// Calls `line(text, length)` for every line of the input, its line end
// aside, as GraphFileLines hands them (the lines without content among
// them).
template <class Line>
void eachLine(const InputText& input, Line line) {
    const char* end = input.end();
    for (const char* at = input.begin(); at != end;) {
        // Each line feed ends a stretch; a last stretch without one runs to the end, and nothing
        // follows a trailing line feed.
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const std::size_t size = static_cast<std::size_t>((feed ? feed : end) - at);
        const std::size_t contentEnd = lineContentLength(at, size);
        for (std::size_t start = 0;;) {
            const std::size_t lineEnd = lineEndInStretch(at, start, contentEnd, size);
            line(at + start, lineEnd - start);
            if (lineEnd == size) break;
            start = lineEnd + 1;
        }
        at = feed ? feed + 1 : end;
    }
}

}  // namespace

int contentLineCount(const InputText& input) {
    int lines = 0;
    eachLine(input, [&lines](const char* text, std::size_t size) {
        if (lineContentLength(text, size) > 0) ++lines;
    });
    return lines;
}

bool holdsLineBreak(const InputText& input) {
    if (input.size() == 0) return false;
    if (std::memchr(input.begin(), '\n', input.size()) != nullptr) return true;
    // Without a line feed, there is a break only when a carriage return inside the content ends a
    // line: "a\rb" has one, "ab\r" does not.
    const std::size_t contentEnd = lineContentLength(input.begin(), input.size());
    return lineEndInStretch(input.begin(), 0, contentEnd, input.size()) != input.size();
}

}  // namespace graphmat
