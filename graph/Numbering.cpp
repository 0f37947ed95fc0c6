// The numbering of the vertex lines that carry a number of their own.
#include "graph/Numbering.h"

#include "graph/GraphFileFields.h"

namespace graphmat {

LineRead Numbering::read(const std::vector<std::string>& fields, std::size_t i, int line, bool clean) {
    int number = -1;
    if (!intField(fields, i, number)) {
        // No number to judge the numbering by: the line is damaged, and
        // told, but tells nothing of the lines around it.
        positioned();
        return LineRead::ReadAtFault;
    }
    if (breakLine_ > 0 && number != expected_) {
        // The break before is not gone on from: its number numbers nothing.
        account_.mark(breakLine_, LineRead::Leniently, LineRead::ReadAtFault);
        expected_ = unbroken_;
    }
    breakLine_ = 0;
    unbroken_ = expected_ + 1;
    if (number == expected_) {
        ++expected_;
        return clean ? LineRead::Cleanly : LineRead::Leniently;
    }
    if (number > expected_ || number + 1LL == expected_) {
        breakLine_ = line;
        expected_ = number + 1LL;
        return LineRead::ReadAtFault;
    }
    ++expected_;
    return LineRead::Leniently;
}

}  // namespace graphmat
