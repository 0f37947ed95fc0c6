// The texts of the judgement's verdicts.
#include "graph/VerdictTexts.h"

namespace graphmat {
namespace judgement {

namespace {

std::string linesText(long count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

// "1 of the 4 vertex lines its header announces is missing", and so on.
std::string missingText(long missing, long announced, const char* what) {
    return std::to_string(missing) + " of the " + std::to_string(announced) + " " + what +
           " its header announces " + (missing == 1 ? "is" : "are") + " missing";
}

}  // namespace

// Builds the clauses in order (lines not read, missing vertex lines, then missing arcs only when
// `arcs` is set), joined by "; ".
std::string shortfall(const LineAccount& a, int mode, long notRead, int first, bool arcs) {
    const std::string reading = "reader mode " + std::to_string(mode);
    std::string text;
    auto add = [&text](const std::string& clause) { text += (text.empty() ? "" : "; ") + clause; };
    if (notRead > 0)
        add(linesText(notRead) + " not read in " + reading + " (the first: line " + std::to_string(first) + ")");
    if (a.missingVertexLines > 0) add(missingText(a.missingVertexLines, a.announcedVertexLines, "vertex lines"));
    if (arcs && a.missingArcs > 0) add(missingText(a.missingArcs, a.announcedArcs, "arcs"));
    // With no count of lines not read, no clause names the mode, so it is appended, e.g. "2 of the
    // 5 arcs its header announces are missing (reader mode 6)".
    if (notRead == 0) text += " (" + reading + ")";
    return text;
}

std::string mostShortfall(const LineAccount& a) {
    std::string text;
    if (a.missingVertexLines > 0)
        text = missingText(a.missingVertexLines, a.announcedVertexLines, "vertex lines");
    if (a.unread() > 0)
        text += (text.empty() ? "" : "; ") + std::to_string(a.unread()) + " of its " +
                linesText(a.content()) + " not read (the first: line " + std::to_string(a.firstUnread()) + ")";
    return text;
}

}  // namespace judgement
}  // namespace graphmat
