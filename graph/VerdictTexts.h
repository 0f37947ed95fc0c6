// The texts of the judgement's verdicts (graph/ReaderModeJudgement.h): what
// a reading lacks, clause by clause. Internal to the judgement's files.
#pragma once

#include <string>

#include "graph/LineAccount.h"

namespace graphmat {
namespace judgement {

// What a reading lacks, clause by clause: the lines it did not read
// (`notRead` of them, the first at line `first`), the vertex lines and,
// where `arcs`, the arc lines that its header announces and the file does
// not hold. The reader mode is named once.
std::string shortfall(const LineAccount& a, int mode, long notRead, int first, bool arcs);

// Rule 2's count: the vertex lines missing and the lines not read, of those
// with content.
std::string mostShortfall(const LineAccount& a);

}  // namespace judgement
}  // namespace graphmat
