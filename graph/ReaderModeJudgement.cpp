// The judgement of the reader mode a graph file was read in, and of whether
// the file can be worked on at all. Every reader keeps a LineAccount of how
// it took each line: cleanly, leniently (read, but not in its mode's own
// shape), as a fault of the file (a line of its own kind cut short, or
// naming a vertex or class the file does not hold), as a fault of the file
// that reads (the line where the numbering breaks, a vertex number that
// does not read, an arc end of a kind the syntax does not allow: its
// vertex and arcs are made), or not at all. A text file some of whose
// lines do not read cleanly is read again, silently and into a scratch
// graph, by the reader of every other text syntax, on the same bytes.
//
// A syntax is nameable where the file, read in that syntax's mode, runs and
// names no other by these rules (judged there counting as nameable every
// syntax whose own rules 1 and 2 do not refuse the file): a verdict names
// only a nameable syntax, so advice lands in one step, and rules 3 and 4
// refuse only through one. A trial reading that fails (a table larger than
// the machine) reads nothing. Then five rules, in this order:
//
//  1. The first line decides where a syntax makes it decide. A plain or edge
//     list graph file (modes 0 and 6) whose first line, read as the header,
//     is not VERTICES,ARCS or announces no vertices, and a file read as a
//     named edge list (mode 3, which has no header) whose first line with
//     content is no named arc, are refused.
//  2. A file of which no line reads (no line with content made a vertex or
//     an arc: each read not at all or as a fault that reads nothing), and
//     one of which most lines with content do not read (not at all, or as
//     faults of the file that read nothing; vertex lines that its header
//     announces and the file does not hold count among them), are refused.
//     Faults of the file that read count toward no refusal, by this rule or
//     any other: one lost line never makes most of a file faults, and a
//     file of nothing else runs.
//  3. A file that a nameable syntax reads no worse, line for line (it reads
//     cleanly every line that the chosen mode reads cleanly, and misses no
//     vertex line that its header announces), and better (it reads cleanly
//     a line that the chosen mode does not read, or reads only leniently),
//     is refused.
//  4. A file whose lines that the chosen mode does not read cleanly a
//     nameable syntax explains - it reads cleanly at least two of them that
//     are no faults of the file, and at least one line in ten of the file,
//     and fails at most a tenth as many of the lines that the chosen mode
//     reads cleanly - is refused. A fault of the file, in either reading,
//     is no evidence on its own.
//  5. Any other file runs, with a warning that counts the lines not read
//     (faults that read among them) and what its header announces that the
//     file lacks. The warning names a nameable syntax only where that
//     syntax reads cleanly most of the lines that the chosen mode does not
//     read cleanly and that neither reading takes as faults of the file -
//     at least two of them - and more of them than it fails of the lines
//     that the chosen mode reads cleanly; it then counts the lines read
//     only leniently too.
//
// A refusal names the nameable syntax that reads the file whole (every line
// cleanly, nothing that its header announces missing), else the one of
// rules 3 and 4 with the largest gain, when there is one. Blank lines, and
// carriage returns, blanks and tabs that end a line, are no part of the
// file (graph/GraphFileLines.h): every reading and the judgement take its
// lines from one source. Beside the rules: a file of bytes no text file
// holds that fills the words of a binary graph file exactly, or that a
// binary mode reads with a fault of the file, is refused in every text
// mode; binary files (modes 1 and 2) are checked word by word. The judgement prints nothing: it returns
// the verdict, with what it says.
#include "graph/ReaderModeJudgement.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include "graph/GraphFileLines.h"
#include "graph/InputFiles.h"

namespace graphmat {

int syntaxOf(int mode) { return mode == 5 || mode == 8 || mode == 9 ? 4 : mode; }

std::string syntaxName(int mode) {
    switch (syntaxOf(mode)) {
        case 0: return "a plain graph file (reader mode 0)";
        case 1: return "a binary graph file (reader mode 1)";
        case 2: return "a binary graph file with arc labels (reader mode 2)";
        case 3: return "a named edge list file (reader mode 3)";
        case 4: return "a class diagram file (reader modes 4, 5, 8 and 9)";
        case 6: return "an edge list graph file (reader mode 6)";
        case 10: return "a sequence diagram file (reader mode 10)";
        case 11: return "a state machine file (reader mode 11)";
        case 12: return "a model graph file (reader mode 12)";
        default: return "";
    }
}

namespace {

// One reader mode per text syntax: the modes a trial reading tries.
constexpr int TRIAL_MODES[] = {0, 3, 4, 6, 10, 11, 12};

// The input read again by the reader of `mode` into a scratch graph, which
// traces nowhere (a stream without a buffer drops what it is given) and
// makes no more vertices than the input has lines with content (a header's
// count does not size it). Nothing when the reading fails (a table larger
// than the machine, an allocation that fails): such a trial reads nothing.
std::optional<LineAccount> trialRead(int mode, const InputText& input, int lines) {
    std::ostream silent(nullptr);
    Graph scratch;
    scratch.reading.trace = &silent;
    scratch.reading.vertexLimit = lines;
    scratch.reading.fileLines = lines;
    InputFile file(input);
    try {
        scratch.readInMode(file, mode);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::move(scratch.reading.account);
}

// A line read as a line (or the header) of the mode's own shape.
bool clean(LineRead how) { return how == LineRead::Cleanly || how == LineRead::Header; }
// A fault of the file, read or not.
bool fault(LineRead how) { return how == LineRead::Faulty || how == LineRead::ReadAtFault; }
// A line the mode does not read cleanly, and that is no fault of the file.
bool unexplained(LineRead how) { return how == LineRead::No || how == LineRead::Leniently; }

// Rule 2: most lines with content do not read (faults of the file that
// read nothing, and the vertex lines a header announces and the file does
// not hold, among them).
bool mostNotRead(const LineAccount& a) {
    return 2 * (a.unread() + a.missingVertexLines) > a.content() + a.missingVertexLines;
}

// A trial reading as evidence: whether it reads the file whole, reads it
// no worse and better (rule 3) or explains it (rule 4): the lines it reads
// cleanly where the chosen mode does not (`explained`), those of them that
// are no faults of the file in the chosen mode (`signs`), the lines the
// chosen mode reads cleanly where it does not, its own faults of the file
// aside (`lost`), and those lines with its own faults, and the vertex lines
// its header announces that the file lacks (`worse`).
// For the warning of a file that runs: the lines the chosen mode does not
// read cleanly that neither reading takes as faults of the file
// (`doubtful`), and whether the trial `names` itself there: it reads
// cleanly most of them, at least two, and more of them than it loses.
struct Trial {
    int mode = -1;
    bool whole = false;
    bool better = false;
    bool explains = false;
    bool names = false;
    long explained = 0;
    long signs = 0;
    long lost = 0;
    long worse = 0;
    long doubtful = 0;
    long gain() const { return explained - lost; }
};

Trial compare(int mode, const LineAccount& chosen, const LineAccount& trial) {
    Trial t;
    t.mode = mode;
    t.whole = trial.content() > 0 && trial.uncredited() == 0 && trial.missingVertexLines == 0;
    // Line by line, over the lines with content that both readings reached
    // (both keep the same lines: blankness is the text's).
    for (int i = 0, j = 0; i < chosen.kept() && j < trial.kept();) {
        if (chosen.keptNumber(i) != trial.keptNumber(j)) {
            (chosen.keptNumber(i) < trial.keptNumber(j) ? i : j)++;
            continue;
        }
        const LineRead ours = chosen.keptRead(i++), theirs = trial.keptRead(j++);
        if (unexplained(ours) && !fault(theirs)) ++t.doubtful;
        if (clean(theirs) && (unexplained(ours) || fault(ours))) {
            ++t.explained;
            if (!fault(ours)) ++t.signs;
        }
        if (clean(ours) && !clean(theirs)) {
            ++t.worse;
            if (!fault(theirs)) ++t.lost;
        }
    }
    t.worse += trial.missingVertexLines;
    t.better = t.worse == 0 && t.signs >= 1;
    t.explains = t.signs >= 2 && 10 * t.explained >= chosen.content() && 10 * t.lost <= t.explained;
    t.names = t.signs >= 2 && 2 * t.signs > t.doubtful && t.lost < t.signs;
    return t;
}

// Every text syntax's reading of one file: the chosen mode's own, and a
// trial reading by the reader of each other trial mode, made once, when
// first asked for. The trials are sized by the input's `lines` with
// content.
class SyntaxReadings {
public:
    SyntaxReadings(const InputText& input, int lines, int mode, const LineAccount& chosen)
        : input_(input), lines_(lines), mode_(mode), chosen_(chosen) {}

    // The reading by trial mode `trialMode`: the chosen reading where that
    // is the chosen mode, else a trial (null when it failed).
    const LineAccount* of(int trialMode) {
        if (trialMode == mode_) return &chosen_;
        std::optional<LineAccount>& trial = trials_[trialMode];
        if (!read_[trialMode]) {
            read_[trialMode] = true;
            trial = trialRead(trialMode, input_, lines_);
        }
        return trial ? &*trial : nullptr;
    }
    int chosenMode() const { return mode_; }

private:
    const InputText& input_;
    int lines_;
    int mode_;
    const LineAccount& chosen_;
    static constexpr int MODES = 13;  // reader modes 0 to 12
    std::optional<LineAccount> trials_[MODES];
    bool read_[MODES] = {};
};

// What the other syntaxes make of the reading `a` in mode `judged`: the
// one a refusal names (`refusal`: one that reads the file whole, the lowest
// mode, else the one of rules 3 and 4 with the largest gain, then the
// lowest mode; trials that fail, or that their own rules 1 and 2 refuse, are
// no candidates), and the one the warning of a file that runs names
// (`warning`: of those that name themselves, the one that reads the most
// lines cleanly where the chosen mode does not, less those it loses, then
// the lowest mode; its own faults of the file do not rule it out). Mode -1
// where none does. Only a syntax that `nameable` lets through is named.
struct Evidence {
    Trial refusal;
    Trial warning;
};

template <class Nameable>
Evidence weighOtherSyntaxes(SyntaxReadings& readings, int judged, const LineAccount& a, Nameable nameable) {
    Evidence evidence;
    Trial& best = evidence.refusal;
    for (int candidate : TRIAL_MODES) {
        if (candidate == syntaxOf(judged)) continue;
        const LineAccount* trial = readings.of(candidate);
        if (!trial) continue;
        const Trial t = compare(candidate, a, *trial);
        const bool refusing = trial->startFault.empty() && (t.whole || t.better || t.explains);
        if (!t.names && !refusing) continue;
        if (!nameable(candidate)) continue;
        Trial& named = evidence.warning;
        if (t.names && (named.mode < 0 || t.signs - t.lost > named.signs - named.lost)) named = t;
        if (!refusing) continue;
        const bool first = best.mode < 0 || (t.whole && !best.whole) ||
                           (t.whole == best.whole && !t.whole && t.gain() > best.gain());
        if (first) best = t;
    }
    return evidence;
}

// Whether a reading is refused by rules 1 and 2, which look at it alone:
// its first line, most lines not read (a reading of which no line reads is
// one of those).
bool refusedByItsOwnLines(const LineAccount& a) { return !a.startFault.empty() || mostNotRead(a); }

// Whether the reading `a` is refused by the rules, where `evidence` is what
// the other syntaxes make of it.
bool refusedByRules(const LineAccount& a, const Evidence& evidence) {
    return refusedByItsOwnLines(a) || evidence.refusal.better || evidence.refusal.explains;
}

// What the rules make of the reading `a` in mode `mode`: whether it runs,
// and the syntax its verdict names (-1: none), where only the syntaxes
// that `nameable` lets through may be named. A reading of which every line
// reads cleanly, lacking no vertex line that its header announces, is not
// judged: it runs and names none.
struct Outcome {
    bool judged = false;
    bool runs = true;
    int names = -1;
    Evidence evidence;
};

template <class Nameable>
Outcome outcomeOf(SyntaxReadings& readings, int mode, const LineAccount& a, Nameable nameable) {
    Outcome o;
    if (a.uncredited() == 0 && a.missingVertexLines == 0) return o;
    o.judged = true;
    o.evidence = weighOtherSyntaxes(readings, mode, a, nameable);
    o.runs = !refusedByRules(a, o.evidence);
    o.names = o.runs ? o.evidence.warning.mode : o.evidence.refusal.mode;
    return o;
}

// Whether the file read in trial mode `mode` runs and names no other
// syntax by the rules, where it could name any syntax whose own reading
// rules 1 and 2 do not refuse. Advice lands in one step: a verdict names
// only a syntax of which this holds.
bool runsNamingNone(SyntaxReadings& readings, int mode) {
    const LineAccount* a = readings.of(mode);
    if (!a) return false;
    const Outcome o = outcomeOf(readings, mode, *a, [&readings](int candidate) {
        const LineAccount* trial = readings.of(candidate);
        return trial && !refusedByItsOwnLines(*trial);
    });
    return o.runs && o.names < 0;
}

// What the rules make of the chosen reading, naming only syntaxes whose own
// reading of the file runs and names none.
Outcome outcomeOfChosen(SyntaxReadings& readings, const LineAccount& chosen) {
    return outcomeOf(readings, readings.chosenMode(), chosen,
                     [&readings](int candidate) { return runsNamingNone(readings, candidate); });
}

bool holdsNul(const InputText& input) { return std::memchr(input.begin(), 0, input.size()) != nullptr; }

// The binary mode (1, then 2) whose words the input fills exactly; -1 when
// none does or the input holds no word.
int exactBinaryMode(const InputText& input) {
    for (int mode : {1, 2}) {
        const BinaryLayout layout = binaryLayout(input.begin(), input.end(), mode == 2);
        if (layout.complete && layout.trailing == 0 && layout.endByte > 0) return mode;
    }
    return -1;
}

// The binary mode that reads the input: the one whose words it fills
// exactly, else one that reads it with a fault of the file (bytes after
// the arcs of its last vertex, that vertex's arcs cut); -1 when none does.
int readingBinaryMode(const InputText& input) {
    const int exact = exactBinaryMode(input);
    if (exact >= 0) return exact;
    for (int mode : {1, 2})
        if (judgeBinaryReading(input, mode).usable()) return mode;
    return -1;
}

std::string linesText(long count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

// "1 of the 4 vertex lines its header announces is missing", and so on.
std::string missingText(long missing, long announced, const char* what) {
    return std::to_string(missing) + " of the " + std::to_string(announced) + " " + what +
           " its header announces " + (missing == 1 ? "is" : "are") + " missing";
}

// What a reading lacks, clause by clause: the lines it did not read
// (`notRead` of them, the first at line `first`), the vertex lines and,
// where `arcs`, the arc lines that its header announces and the file does
// not hold. The reader mode is named once.
std::string shortfall(const LineAccount& a, int mode, long notRead, int first, bool arcs) {
    const std::string reading = "reader mode " + std::to_string(mode);
    std::string text;
    auto add = [&text](const std::string& clause) { text += (text.empty() ? "" : "; ") + clause; };
    if (notRead > 0)
        add(linesText(notRead) + " not read in " + reading + " (the first: line " + std::to_string(first) + ")");
    if (a.missingVertexLines > 0) add(missingText(a.missingVertexLines, a.announcedVertexLines, "vertex lines"));
    if (arcs && a.missingArcs > 0) add(missingText(a.missingArcs, a.announcedArcs, "arcs"));
    if (notRead == 0) text += " (" + reading + ")";
    return text;
}

// Rule 2's count: the vertex lines missing and the lines not read, of those
// with content.
std::string mostShortfall(const LineAccount& a) {
    std::string text;
    if (a.missingVertexLines > 0)
        text = missingText(a.missingVertexLines, a.announcedVertexLines, "vertex lines");
    if (a.unread() > 0)
        text += (text.empty() ? "" : "; ") + std::to_string(a.unread()) + " of its " +
                linesText(a.content()) + " not read (the first: line " + std::to_string(a.firstUnread()) + ")";
    return text;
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

ReadingVerdict judgeTextReading(const GraphReading& reading, const InputText& input, int mode) {
    const LineAccount& a = reading.account;
    using Kind = ReadingVerdict::Kind;
    ReadingVerdict verdict;
    const std::string file = "Graph file " + input.path();
    if (holdsNul(input)) {
        // Bytes no text file holds: whatever its lines made of it, a file
        // that a binary mode reads is a binary graph file.
        const int binary = readingBinaryMode(input);
        if (binary >= 0) {
            verdict.otherMode = binary;
            if (a.nothingRead())
                verdict.say(Kind::NothingRead, file + ": no line reads in reader mode " + std::to_string(mode) +
                                                   "; it looks like " + syntaxName(binary));
            else
                verdict.say(Kind::Refused,
                            file + ": it holds bytes no text file holds (byte 0); it looks like " + syntaxName(binary));
            return verdict;
        }
    }
    SyntaxReadings readings(input, reading.fileLines, mode, a);
    const Outcome outcome = outcomeOfChosen(readings, a);
    if (!outcome.judged) {
        // Every line reads: what the header announces and the file lacks is
        // told, nothing is judged.
        if (a.missingArcs > 0) verdict.say(Kind::Warned, file + ": " + shortfall(a, mode, 0, 0, true));
        return verdict;
    }
    verdict.otherMode = outcome.names;
    if (outcome.runs) {
        if (verdict.otherMode >= 0) {
            // Another syntax reads most of what this mode does not read
            // well: the lines read only leniently are counted too.
            verdict.say(Kind::Warned, file + ": " + shortfall(a, mode, a.uncredited(), a.firstUncredited(), true) +
                                          "; it looks like " + syntaxName(verdict.otherMode));
        } else if (a.notRead() > 0 || a.missingVertexLines > 0 || a.missingArcs > 0) {
            // Lines read only leniently are taken: nothing to tell of them.
            verdict.say(Kind::Warned, file + ": " + shortfall(a, mode, a.notRead(), a.firstNotRead(), true));
        }
        return verdict;
    }
    const bool nothing = a.nothingRead();
    const Kind kind = nothing ? Kind::NothingRead : Kind::Refused;
    const int named = outcome.names;
    const std::string hint = named >= 0 ? "; it looks like " + syntaxName(named) : "";
    // Where another syntax is named, the line counts what does not read in
    // this mode; otherwise it says why the file is not used.
    if (nothing && a.missingVertexLines == 0 && (named >= 0 || a.startFault.empty()))
        verdict.say(kind, file + ": no line reads in reader mode " + std::to_string(mode) + hint);
    else if (named >= 0)
        verdict.say(kind, file + ": " + shortfall(a, mode, a.uncredited(), a.firstUncredited(), false) + hint);
    else if (!a.startFault.empty())
        verdict.say(kind, file + " is not used: " + a.startFault + " (reader mode " + std::to_string(mode) + ")");
    else
        verdict.say(kind, file + " is not used: most of it does not read in reader mode " + std::to_string(mode) +
                              ": " + mostShortfall(a));
    return verdict;
}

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

ReadingVerdict judgeBinaryReading(const InputText& input, int mode) {
    using Kind = ReadingVerdict::Kind;
    ReadingVerdict verdict;
    const std::string file = "Graph file " + input.path();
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
