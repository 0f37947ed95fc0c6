// The raw merge list of a run paired with the "ns" rows of its merged
// blocks: one line per block, naming the members of both sides.
#include <algorithm>

#include "reports/RunSummarySteps.h"

namespace graphmat {

namespace {

// The member numbers of a vertex text of the merge list: pieces
// "N_label_signature___", one after the other, each number read as a
// match result file's (vertexNumber).
std::vector<long> memberNumbers(const std::string& vertexText) {
    std::vector<long> numbers;
    const std::string text = "___" + vertexText;
    std::size_t at = 0;
    while ((at = text.find("___", at)) != std::string::npos) {
        std::size_t k = at + 3;
        const std::size_t start = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        if (k > start && k < text.size() && text[k] == '_') {
            numbers.push_back(vertexNumber(std::string_view(text).substr(start, k - start)));
            at = k + 1;
        } else {
            ++at;
        }
    }
    return numbers;
}

// The members of one side of a block joined by " + ", each by its name, or
// "vertex N" past the rows whose names may be used; each counts as matched.
std::string members(const std::vector<long>& numbers, std::set<long>& matched, const EntityList& list, long named) {
    std::string names;
    for (const long v : numbers) {
        matched.insert(v);
        names += (names.empty() ? "" : " + ") +
                 (v >= named ? "vertex " + std::to_string(v) : list.name[static_cast<std::size_t>(v)]);
    }
    return names;
}

}  // namespace

MergePairing pairMergeLines(const RunText& run, const HeldReading& held, const ResultVerdict& verdict,
                            CountedRows& rows, Tally& tally) {
    MergePairing pairing;
    // One merge line per "ns" row of a merged block: a line counts with the
    // row of its block, the row that names the vertices it names (of a
    // match result file not whole, only whole rows count).
    const FileLines& mergeFile = run.merges;
    const long mergeLines = static_cast<long>(mergeFile.whole.size());
    // graphmat writes the merge lines in the order of the blocks' "ns" rows,
    // by their field 1: a line is paired with the block row of its place in
    // that order, whatever the order of the rows in the file.
    std::vector<const MatchRow*>& blockRows = rows.blockRows;
    std::stable_sort(blockRows.begin(), blockRows.end(), [](const MatchRow* a, const MatchRow* b) { return a->x < b->x; });
    const long blocks = static_cast<long>(blockRows.size());
    for (long k = 0; k < mergeLines && k < blocks; ++k) {
        const std::string& line = mergeFile.whole[static_cast<std::size_t>(k)];
        // "vertex text 1","vertex text 2",Category,similarity
        const std::size_t split1 = line.find("\",\"");
        const std::string side1 = split1 == std::string::npos ? line : line.substr(0, split1);
        std::string side2;
        if (split1 != std::string::npos) {
            const std::size_t split2 = line.find("\",\"", split1 + 3);
            side2 = line.substr(split1 + 3, split2 == std::string::npos ? std::string::npos : split2 - split1 - 3);
        }
        const std::vector<long> old = memberNumbers(side1.empty() ? "" : side1.substr(1));
        const std::vector<long> neu = memberNumbers(side2);
        const MatchRow& row = *blockRows[static_cast<std::size_t>(k)];
        if (row.names1 != old || row.names2 != neu) {
            if (pairing.apart.empty())
                pairing.apart = "its line " + std::to_string(k + 1) + ", \"" + shown(line) +
                                "\", names other vertices than the \"ns\" row of its merged block, line " +
                                std::to_string(row.line) + ", \"" + shown(row.text) + "\"";
            continue;
        }
        const std::string oldNames = members(old, rows.matched1, run.list1, held.named1);
        tally.lines["merged"].push_back(oldNames + " -> " + members(neu, rows.matched2, run.list2, held.named2));
        ++tally.merged;
    }
    if (mergeFile.hasOpen)
        pairing.cut = "its last line, line " + std::to_string(mergeLines + 1) + ", \"" + shown(mergeFile.open) +
                      "\", has no line end";
    else if (mergeLines > blocks && !verdict.partial)
        pairing.apart = "it holds " + many(mergeLines, "line") + ", where the \"ns\" rows of the match result file pair " +
                        many(blocks, "merged block") + " (one line each)";
    else if (mergeLines < blocks)
        pairing.cut = "it holds " + many(mergeLines, "line") +
                      ", where the whole \"ns\" rows of the match result file pair " + many(blocks, "merged block") +
                      " (one line each)";
    return pairing;
}

}  // namespace graphmat
