// The lines of a text graph file.
#include "graph/GraphFileLines.h"

#include <cstring>

namespace graphmat {

std::size_t lineContentLength(const char* text, std::size_t size) {
    while (size > 0 && (text[size - 1] == ' ' || text[size - 1] == '\t' || text[size - 1] == '\r')) --size;
    return size;
}

bool GraphFileLines::next(std::string& line) {
    while (std::getline(in_, line)) {
        ++number_;
        const std::size_t length = lineContentLength(line.data(), line.size());
        if (length == 0) continue;
        line.resize(length);
        return true;
    }
    return false;
}

int contentLineCount(const InputText& input) {
    int lines = 0;
    const char* end = input.end();
    for (const char* at = input.begin(); at != end;) {
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* lineEnd = feed ? feed : end;
        if (lineContentLength(at, static_cast<std::size_t>(lineEnd - at)) > 0) ++lines;
        at = feed ? feed + 1 : end;
    }
    return lines;
}

}  // namespace graphmat
