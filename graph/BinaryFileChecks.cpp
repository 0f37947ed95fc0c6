// The checks of binary graph files, word by word: where their 16-bit words
// end, what a binary mode makes of a file, and which binary mode reads one.
#include "graph/BinaryFileChecks.h"

#include <cstring>
#include <string>

#include "graph/GraphFileLines.h"
#include "graph/ReaderModeJudgement.h"
#include "graph/ReaderModeRules.h"
#include "graph/TrialReadings.h"

namespace graphmat {
namespace judgement {

bool holdsNul(const InputText& input) { return std::memchr(input.begin(), 0, input.size()) != nullptr; }

BinaryLayout binaryLayout(const char* begin, const char* end, bool labelled) {
    BinaryLayout layout;
    const long long size = end - begin;
    long long at = 0;  // the next word's first byte
    auto word = [&](long long& value) {
        if (at + 2 > size) return false;
        value = static_cast<unsigned char>(begin[at]) + 256LL * static_cast<unsigned char>(begin[at + 1]);
        at += 2;
        return true;
    };
    auto stop = [&](long long vertex) {
        layout.complete = false;
        layout.stoppedAt = vertex;
        layout.endByte = at;
        return layout;
    };
    if (size == 0) return layout;  // an empty file: an empty graph
    if (!word(layout.vertices)) return stop(-1);
    long long value = 0;
    if (labelled)
        for (long long v = 0; v < layout.vertices; ++v)
            if (!word(value)) {
                layout.inAttributes = true;
                return stop(v);
            }
    for (long long v = 0; v < layout.vertices; ++v) {
        long long arcs = 0;
        if (!word(arcs)) return stop(v);
        for (long long k = 0; k < arcs; ++k) {
            long long target = 0;
            if (!word(target) || (labelled && !word(value))) {
                layout.inArcs = true;
                return stop(v);
            }
            if (target >= layout.vertices) ++layout.arcsToNoVertex;
        }
    }
    layout.endByte = at;
    layout.trailing = size - at;
    return layout;
}

namespace {

// The binary mode (1, then 2) whose words the input fills exactly; -1 when
// none does or the input holds no word.
int exactBinaryMode(const InputText& input) {
    for (int mode : {1, 2}) {
        const BinaryLayout layout = binaryLayout(input.begin(), input.end(), mode == 2);
        if (layout.complete && layout.trailing == 0 && layout.endByte > 0) return mode;
    }
    return -1;
}

// A reading of `input` that reads none of its lines: the chosen reading of
// a text file read in a binary mode.
LineAccount everyLineUnread(const InputText& input) {
    LineAccount none;
    InputFile file(input);
    GraphFileLines lines(file);
    for (std::string line; lines.next(line);) none.line(lines.number(), LineRead::No);
    return none;
}

}  // namespace

int readingBinaryMode(const InputText& input) {
    const int exact = exactBinaryMode(input);
    if (exact >= 0) return exact;
    for (int mode : {1, 2})
        if (judgeBinaryReading(input, mode).usable()) return mode;
    return -1;
}

}  // namespace judgement

using namespace judgement;

ReadingVerdict judgeBinaryReading(const InputText& input, int mode) {
    using Kind = ReadingVerdict::Kind;
    ReadingVerdict verdict;
    const std::string file = "Graph file " + withControlsShown(input.path());
    const std::string reading = "reader mode " + std::to_string(mode);
    if (!holdsNul(input) && holdsLineBreak(input)) {
        // Lines and no byte 0: a text file (the words of a binary graph file
        // hold small counts, whose high byte is 0).
        const LineAccount none = everyLineUnread(input);
        SyntaxReadings readings(input, contentLineCount(input), mode, none);
        verdict.otherMode = outcomeOfChosen(readings, none).evidence.refusal.mode;
        verdict.say(Kind::Refused, file + ": it is a text file, not a binary graph file (" + reading +
                                       " reads 16-bit words)" +
                                       (verdict.otherMode >= 0 ? "; it looks like " + syntaxName(verdict.otherMode)
                                                               : std::string()));
        return verdict;
    }
    const BinaryLayout layout = binaryLayout(input.begin(), input.end(), mode == 2);
    if (!layout.complete) {
        // Cut inside the arcs of the last vertex, every vertex has its arc
        // count: a fault of the file, the arcs read stand. Cut before, the
        // vertices after the cut have no arcs at all: nothing to work on.
        const bool lastArcsOnly = layout.inArcs && layout.stoppedAt == layout.vertices - 1;
        // ... unless the other binary mode reads every word: a file of that
        // mode, refused wherever its words end in this one.
        const int other = exactBinaryMode(input);
        if (other >= 0 && other != mode) verdict.otherMode = other;
        const bool refused = !lastArcsOnly || verdict.otherMode >= 0;
        std::string line = file + ": its 16-bit words end at byte " + std::to_string(layout.endByte);
        const std::string of = " of the " + std::to_string(layout.vertices) + " it announces";
        if (layout.stoppedAt < 0)
            line += ", before its vertex count";
        else if (layout.inAttributes)
            line += ", before vertex " + std::to_string(layout.stoppedAt) + of + " has its attribute";
        else if (layout.inArcs)
            line += ", inside the arcs of vertex " + std::to_string(layout.stoppedAt) + of +
                    (refused ? "" : ", its last; the arcs before are read");
        else
            line += ", before vertex " + std::to_string(layout.stoppedAt) + of + " has its arc count";
        line += " (" + reading + ")";
        if (verdict.otherMode >= 0) line += "; it looks like " + syntaxName(verdict.otherMode);
        verdict.say(refused ? Kind::Refused : Kind::Warned, line);
    } else if (layout.trailing > 0) {
        // Bytes left over: a fault of the file, unless the other binary mode
        // reads every word of it (then it is a file of that mode).
        std::string line = file + ": " + std::to_string(layout.trailing) + " byte" +
                           (layout.trailing == 1 ? "" : "s") + " after the arcs of its last vertex not read (" +
                           reading + ")";
        const int other = exactBinaryMode(input);
        const bool refused = other >= 0 && other != mode;
        if (refused) {
            verdict.otherMode = other;
            line += "; it looks like " + syntaxName(other);
        }
        verdict.say(refused ? Kind::Refused : Kind::Warned, line);
    }
    // An arc to a vertex the file does not hold is a fault of the file,
    // counted as the text readers count theirs (the arc is not made).
    if (verdict.usable() && layout.arcsToNoVertex > 0)
        verdict.say(Kind::Warned, file + ": " + std::to_string(layout.arcsToNoVertex) +
                                      (layout.arcsToNoVertex == 1 ? " arc names" : " arcs name") +
                                      " a vertex the file does not hold (" + reading + ")");
    return verdict;
}

}  // namespace graphmat
