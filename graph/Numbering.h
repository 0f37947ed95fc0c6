// The numbering of the vertex lines that carry a number of their own, in
// every syntax whose vertex lines do (model graph, class diagram, sequence
// diagram and state machine files), kept for the line account of a
// reading. Arcs name their ends by position, so a vertex line lost or
// written twice renumbers every vertex after it. Each vertex takes its
// position whatever its number says; how its line reads:
//  - the number expected (the one after the number before it): cleanly;
//  - a break of the numbering: a number past the one expected (lines lost),
//    or one less (a line written twice). It is a fault of the file that
//    reads, where the next vertex line with a number that reads goes on
//    from it, or where none follows; the numbering then goes on from it,
//    and the lines that do read cleanly (each told on the trace as a number
//    that is not its position). Where the next such line does not go on
//    from it, its number numbers nothing (below);
//  - any other number that reads numbers nothing of the file: its line
//    reads leniently, and the numbering goes on from the line before it, as
//    from a line that carried the number expected;
//  - a number that does not read (missing, no whole number, or past what
//    an int holds): a fault of the file that reads, whatever the lines
//    around it hold. It breaks nothing and settles no break before it: the
//    numbering goes on as from a line that carried the number expected.
// Faults that read are counted in the warning of a reading and are never
// what turns a file away (graph/ReaderModeRules.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "graph/LineAccount.h"

namespace graphmat {

class Numbering {
public:
    explicit Numbering(LineAccount& account) : account_(account) {}
    // A vertex that takes its position and carries no number (a message, a
    // transition).
    void positioned() {
        ++expected_;
        ++unbroken_;
    }
    // How vertex line `line` of the file, with number field i, reads (see
    // above); a line that reads by its number but not in its mode's own
    // shape (`clean` false) reads leniently.
    LineRead read(const std::vector<std::string>& fields, std::size_t i, int line, bool clean = true);

private:
    LineAccount& account_;
    long long expected_ = 0;  // a number of the file may be the largest int
    long long unbroken_ = 0;  // what expected_ would be without the last break
    int breakLine_ = 0;       // the line of the last break, while no numbered line followed it
};

}  // namespace graphmat
