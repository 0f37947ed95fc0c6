// The line account of a reading.
#include "graph/LineAccount.h"

namespace graphmat {

// Appends to two parallel vectors, so find's binary search only works while each call passes a
// larger number than the one before.
void LineAccount::line(int number, LineRead how) {
    how_.push_back(how);
    numbers_.push_back(number);
    ++counts_[static_cast<int>(how)];
}

void LineAccount::header(int number, bool reads) { line(number, reads ? LineRead::Header : LineRead::No); }

LineRead* LineAccount::find(int number) {
    // Binary search over numbers_: null when the number was never recorded, else the matching slot
    // in how_.
    const auto found = std::lower_bound(numbers_.begin(), numbers_.end(), number);
    return found == numbers_.end() || *found != number ? nullptr : &how_[found - numbers_.begin()];
}

void LineAccount::mark(int number, LineRead how) {
    LineRead* was = find(number);
    if (!was) return;
    // Moves one count from the old kind to the new, so the counts still sum to kept(); an unknown
    // number changes nothing.
    --counts_[static_cast<int>(*was)];
    *was = how;
    ++counts_[static_cast<int>(how)];
}

void LineAccount::mark(int number, LineRead how, LineRead was) {
    const LineRead* now = find(number);
    if (now && *now == was) mark(number, how);
}

int LineAccount::first(std::initializer_list<LineRead> kinds) const {
    // Scans in file order, so the smallest matching line number wins; 0 cannot clash, since
    // numbers start at 1.
    for (int i = 0; i < kept(); ++i)
        if (std::find(kinds.begin(), kinds.end(), how_[i]) != kinds.end()) return numbers_[i];
    return 0;
}

int LineAccount::firstNotRead() const { return first({LineRead::No, LineRead::Faulty, LineRead::ReadAtFault}); }

int LineAccount::firstUnread() const { return first({LineRead::No, LineRead::Faulty}); }

int LineAccount::firstUncredited() const {
    return first({LineRead::No, LineRead::Faulty, LineRead::ReadAtFault, LineRead::Leniently});
}

}  // namespace graphmat
