// The rules of the judgement (graph/ReaderModeJudgement.h), as
// graph/ReaderModeRules.cpp states and applies them: what they make of the
// chosen reading of a file. Internal to the judgement's files.
#pragma once

#include "graph/LineAccount.h"
#include "graph/TrialReadings.h"

namespace graphmat {
namespace judgement {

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

// What the rules make of the chosen reading, naming only syntaxes whose own
// reading of the file runs and names none.
Outcome outcomeOfChosen(SyntaxReadings& readings, const LineAccount& chosen);

}  // namespace judgement
}  // namespace graphmat
