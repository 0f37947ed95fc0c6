// The trial readings of the judgement (graph/ReaderModeJudgement.h): the
// same bytes read again, silently and into a scratch graph, by the reader of
// every other text syntax. Internal to the judgement's files.
#pragma once

#include <optional>

#include "graph/InputFiles.h"
#include "graph/LineAccount.h"

namespace graphmat {
namespace judgement {

// One reader mode per text syntax: the modes a trial reading tries.
constexpr int TRIAL_MODES[] = {0, 3, 4, 6, 10, 11, 12};

// The input read again by the reader of `mode` into a scratch graph, which
// traces nowhere (a stream without a buffer drops what it is given) and
// makes no more vertices than the input has lines with content (a header's
// count does not size it). Nothing when the reading fails (a table larger
// than the machine, an allocation that fails): such a trial reads nothing.
std::optional<LineAccount> trialRead(int mode, const InputText& input, int lines);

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

}  // namespace judgement
}  // namespace graphmat
