// The rules of the judgement of a reading in a text mode (judgeTextReading,
// graph/ReaderModeJudgement.cpp): whether the file runs in the mode it was
// read in, and which other syntax its verdict names. Each reading is the
// LineAccount of how its reader took each line with content
// (graph/LineAccount.h); the other syntaxes' readings of the same bytes are
// the trial readings (graph/TrialReadings.h).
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
// lines from one source.
//
// How the code applies them. `outcomeOf` judges one reading. A reading of
// which every line reads cleanly, lacking no vertex line that its header
// announces, is not judged: it runs and names none. Else
// `weighOtherSyntaxes` compares it line by line (`compare`, a Trial) with
// the reading of every other text syntax, in the order of TRIAL_MODES. A
// syntax is a candidate where it names itself for the warning (`names`,
// rule 5) or where it would refuse the file (its own first line does not
// refuse it, rule 1, and it reads the file whole, or no worse and better,
// rule 3, or explains it, rule 4); only a candidate is asked whether it is
// nameable. Of the nameable candidates, the warning takes the one of the
// most signs (lines it reads cleanly that the chosen mode does not read
// cleanly and takes as no fault of the file) less the lines it loses, and
// the refusal the one that reads the file whole, else the one with the
// largest gain; the lowest mode on a tie. The reading is refused where its
// own lines refuse it (rules 1 and 2, `refusedByItsOwnLines`) or where the
// refusal's syntax reads it no worse and better or explains it (rules 3
// and 4, `refusedByRules`), naming the refusal's syntax, if any; else it
// runs (rule 5), naming the warning's syntax, if any.
//
// "Nameable" is the same judgement again, one level down. For the chosen
// reading (`outcomeOfChosen`) a syntax is nameable where its own reading
// of the file, judged by `outcomeOf`, runs and names none
// (`runsNamingNone`). Judged there, a syntax counts as nameable where its
// own reading is refused by neither rule 1 nor rule 2: a test of its lines
// alone, which ends the recursion. A trial that fails is nameable at
// neither level. The trial readings are made once a file, when first asked
// for (SyntaxReadings), so the judgement one level down reads nothing
// again.
//
// A worked example: a sequence diagram with an entity line written twice
// and a class line of another file (its verdict in every text mode is held
// by EachConditionOfTheRulesDecidesAFileOfItsOwn, in
// tests/graph/ReaderModeJudgementTest.cpp), read in the default mode 12:
//
//      1  10,10
//      2  c,0,shop.Customer
//      3  c,0,shop.Customer
//      4  c,1,shop.Order
//      5  c,2,shop.Payment
//      6  l,3,0,alice
//      7  c,3,lib.service.LoanService
//      8  l,5,2,payment1
//      9  m,4,3,confirm,void@2
//     10  m,3,5,pay,boolean@3
//
// Line 1 reads as the header in every syntax but the named edge list. How
// each reader takes lines 2 to 10 (C cleanly, L leniently, F as a fault of
// the file that reads, - not at all):
//
//     line                    2  3  4  5  6  7  8  9  10
//     model graph (12)        C  F  C  C  -  C  -  C  L
//     class diagram (4)       C  F  C  C  -  C  -  C  C
//     sequence diagram (10)   C  F  C  C  C  L  C  C  C
//
// Line 3 repeats the number before it: the numbering breaks there, a fault
// of the file in all three, no evidence of any syntax. The plain graph,
// edge list and state machine readers read no line but the header, and
// the named edge list reader reads every line after the first only
// leniently: none of them reads cleanly a line that the reading it is
// compared with does not, so none is a candidate at either level (nor
// would it be nameable: rule 2 refuses the first three readings, rule 1
// the last). Mode 12 does not read cleanly lines 3, 6, 8 and 10, so it is
// judged:
//  - The class diagram reads line 10 cleanly, which mode 12 reads only
//    leniently, and every line that mode 12 reads cleanly: no worse and
//    better, so rule 3 would refuse the file naming it, were it nameable.
//    Its own reading, lines 6 and 8 not read, is judged in turn: there the
//    sequence diagram reads lines 6 and 8 cleanly and loses line 7 (2
//    signs, both lines in doubt, 1 line lost): it names itself, and it
//    counts as nameable at that level, as rules 1 and 2 do not refuse its
//    own reading. Read with -h 4 the file runs with a warning naming the
//    sequence diagram: the class diagram does not run naming none, and is
//    not nameable. Were it named, the advice would take two steps: -h 4,
//    whose warning names mode 10.
//  - The sequence diagram reads lines 6, 8 and 10 cleanly (3 signs, all
//    three lines in doubt) and loses line 7, which mode 12 reads cleanly:
//    not no worse (rule 3), and no explanation (rule 4: the 1 line it
//    loses is more than a tenth of the 3 it reads better); it names itself
//    for the warning. Its own reading (line 3 at fault, line 7 leniently) is
//    judged: the class diagram and the model graph read line 7 cleanly but
//    lose lines 6 and 8 (the model graph line 10 too), 1 sign against 2
//    or 3 lost: no candidate. It runs and names none, and is nameable.
// No nameable syntax refuses the file: it runs in mode 12, and the warning
// names the sequence diagram, counting the line read only leniently too:
// "Graph file F: 4 lines not read in reader mode 12 (the first: line 3);
// it looks like a sequence diagram file (reader mode 10)". Read with
// -h 10, as the warning says, it runs naming none: "Graph file F: 1 line
// not read in reader mode 10 (the first: line 3)".
#include "graph/ReaderModeRules.h"

#include "graph/ReaderModeJudgement.h"

namespace graphmat {
namespace judgement {

namespace {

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

// The Evidence (graph/ReaderModeRules.h) of the reading `a` in mode `judged`.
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

// The Outcome (graph/ReaderModeRules.h) of the reading `a` in mode `mode`.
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

}  // namespace

Outcome outcomeOfChosen(SyntaxReadings& readings, const LineAccount& chosen) {
    return outcomeOf(readings, readings.chosenMode(), chosen,
                     [&readings](int candidate) { return runsNamingNone(readings, candidate); });
}

}  // namespace judgement
}  // namespace graphmat
