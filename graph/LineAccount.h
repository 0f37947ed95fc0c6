// How a reader took each line of its graph file, kept for the judgement of
// the reader mode (graph/ReaderModeJudgement.h) and for the warnings of
// lines not read.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace graphmat {

// How a reader took one line of its file.
enum class LineRead : unsigned char {
    Header,     // a header line that reads
    No,         // not read: no line of the mode's shape
    Faulty,     // a line of the mode's own kind cut short, or naming a vertex or
                // class the file does not hold: a fault of the file
    ReadAtFault,  // read, but a fault of the file all the same: the vertex line
                  // where the file's numbering breaks, a line whose arcs reach
                  // a vertex of a kind its syntax does not allow there
    Leniently,  // read, but not as a line of the mode's own shape is (a vertex
                // line out of order or repeated, a line of another shape that
                // happens to fit)
    Cleanly,    // read as a line of the mode's own shape
};

class LineAccount {
public:
    // The next line with content of the file (graph/GraphFileLines.h), in
    // order: line `number` of the file (from 1).
    void line(int number, LineRead how);
    // The next line, read as the header: Header when it reads, else not read.
    void header(int number, bool reads);
    // Line `number`, already counted, turned out to read otherwise: a member
    // of a class the file does not hold, a class line out of order, found by
    // a later pass.
    void mark(int number, LineRead how);
    // The same, only where line `number` now reads as `was`.
    void mark(int number, LineRead how, LineRead was);

    long count(LineRead how) const { return counts_[static_cast<int>(how)]; }
    // The lines with content, in order, each with its number in the file.
    int kept() const { return static_cast<int>(how_.size()); }
    int keptNumber(int index) const { return numbers_[index]; }
    LineRead keptRead(int index) const { return how_[index]; }

    // Lines with content (a header that reads aside); those read (cleanly or
    // leniently); those not read or faults of the file, as the warnings
    // count them; those that did not read at all (not the faults of the
    // file that read); and those not read cleanly.
    long content() const { return read() + notRead(); }
    long read() const { return count(LineRead::Leniently) + count(LineRead::Cleanly); }
    long notRead() const { return unread() + count(LineRead::ReadAtFault); }
    long unread() const { return count(LineRead::No) + count(LineRead::Faulty); }
    long uncredited() const { return notRead() + count(LineRead::Leniently); }
    // True when no line with content reads at all (not cleanly, not
    // leniently, not as a fault of the file that reads) and there is one:
    // no line of the file made a vertex or an arc of it.
    bool nothingRead() const { return read() + count(LineRead::ReadAtFault) == 0 && unread() > 0; }
    // The number of the first line of each of those kinds; 0 when none.
    int firstNotRead() const;
    int firstUnread() const;
    int firstUncredited() const;

    // What a header announces and the file does not hold (plain graph
    // files): vertex lines, and arc lines.
    long announcedVertexLines = 0;
    long missingVertexLines = 0;
    long announcedArcs = 0;
    long missingArcs = 0;
    // Why the first line shows that the file is no file of the mode's
    // syntax (a header that does not read where the header decides the kind
    // of every line; a first line that is no named arc where there is no
    // header); empty when it does not.
    std::string startFault;

private:
    int first(std::initializer_list<LineRead> kinds) const;
    // The state of line `number`; null when the account holds no such line.
    LineRead* find(int number);

    std::vector<LineRead> how_;  // per line with content
    std::vector<int> numbers_;   // its line number
    std::array<long, 6> counts_{};
};

}  // namespace graphmat
