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
// The judgement is four pieces, each in a file of its own:
//  - the rules a reading is judged by, with a worked example of which
//    syntax a verdict may name (graph/ReaderModeRules.*);
//  - the trial readings: every other text syntax's reading of the same
//    bytes (graph/TrialReadings.*);
//  - the texts of the verdicts, clause by clause (graph/VerdictTexts.*);
//  - the checks of binary graph files, word by word, and of the files
//    with a byte 0 that a binary mode reads (graph/BinaryFileChecks.*).
// This file holds the names of the syntaxes and the verdict on a reading
// in a text mode, which puts the four together.
//
// Beside the rules: a file of bytes no text file holds that fills the
// words of a binary graph file exactly, or that a binary mode reads with a
// fault of the file, is refused in every text mode; binary files (modes 1
// and 2) are checked word by word. The judgement prints nothing: it returns
// the verdict, with what it says.
#include "graph/ReaderModeJudgement.h"

#include <string>

#include "graph/BinaryFileChecks.h"
#include "graph/InputFiles.h"
#include "graph/ReaderModeRules.h"
#include "graph/TrialReadings.h"
#include "graph/VerdictTexts.h"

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

using namespace judgement;

ReadingVerdict judgeTextReading(const GraphReading& reading, const InputText& input, int mode) {
    const LineAccount& a = reading.account;
    using Kind = ReadingVerdict::Kind;
    ReadingVerdict verdict;
    const std::string file = "Graph file " + withControlsShown(input.path());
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

}  // namespace graphmat
