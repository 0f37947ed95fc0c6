// The raw merge list of a run paired with the "ns" rows of its merged
// blocks: one line per block, in the order of the rows by their field 1,
// each naming the members of both sides by number, label and signature.
// A line pairs the block whose members it names; a line lost, written
// twice or changed costs that line (or that block) alone.
#include <algorithm>
#include <map>
#include <utility>

#include "reports/EntityNames.h"
#include "reports/RunSummarySteps.h"

namespace graphmat {

namespace {

// One member of a side of a merge line: "N_label_signature" before its
// closing "___".
struct MemberPiece {
    long number = 0;
    std::string text;  // "N_label_signature" as it stands
    std::size_t nameAt = 0;  // where its label begins in `text`
};

// The members of a vertex text of the merge list: pieces
// "N_label_signature___", one after the other, each number read as a
// match result file's (vertexNumber).
std::vector<MemberPiece> memberPieces(const std::string& vertexText) {
    std::vector<MemberPiece> pieces;
    const std::string text = "___" + vertexText;
    std::size_t at = 0, start = 0;
    auto close = [&](std::size_t end) {
        if (!pieces.empty()) pieces.back().text = text.substr(start, end - start);
    };
    while ((at = text.find("___", at)) != std::string::npos) {
        std::size_t k = at + 3;
        const std::size_t digits = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        if (k > digits && k < text.size() && text[k] == '_') {
            close(at);
            MemberPiece piece;
            piece.number = vertexNumber(std::string_view(text).substr(digits, k - digits));
            piece.nameAt = k + 1 - digits;
            pieces.push_back(piece);
            start = digits;
            at = k + 1;
        } else {
            ++at;
        }
    }
    const std::size_t end = text.size() >= 3 && text.compare(text.size() - 3, 3, "___") == 0 ? text.size() - 3
                                                                                           : text.size();
    close(std::max(end, start));
    return pieces;
}

std::vector<long> numbers(const std::vector<MemberPiece>& pieces) {
    std::vector<long> all;
    for (const MemberPiece& piece : pieces) all.push_back(piece.number);
    return all;
}

// Whether the raw entity name `name` of a vertex of category `category` is
// the member a piece names: its label, a method's with the parameter types
// of its signature (each type whole, or cut after its last "." as after
// graphmat -w 1); "$" reads ".". A label may hold "_": every place of the
// "_" before the signature is tried.
bool pieceNames(const MemberPiece& piece, const std::string& name, const std::string& category) {
    const std::string rest = piece.text.substr(std::min(piece.nameAt, piece.text.size()));
    for (std::size_t split = rest.find('_'); split != std::string::npos; split = rest.find('_', split + 1)) {
        const std::string label = rest.substr(0, split);
        std::vector<std::string> names = {label};
        if (category == "Method") {
            const std::string signature = replaceString(rest.substr(split + 1), ";", ",");
            names = {label + "(" + parameterText(signature, false) + ")",
                     label + "(" + parameterText(signature, true) + ")"};
        }
        for (std::string& candidate : names) {
            std::replace(candidate.begin(), candidate.end(), '$', '.');
            if (candidate == name) return true;
        }
    }
    return false;
}

// A line of the merge list read: its members on both sides, and the block
// row (by its place among the rows of merged blocks) whose members they are.
struct MergeLine {
    std::vector<MemberPiece> old, neu;
    long block = -1;
};

MergeLine readMergeLine(const std::string& line) {
    // "vertex text 1","vertex text 2",Category,similarity
    const std::size_t split1 = line.find("\",\"");
    const std::string side1 = split1 == std::string::npos ? line : line.substr(0, split1);
    std::string side2;
    if (split1 != std::string::npos) {
        const std::size_t split2 = line.find("\",", split1 + 3);
        side2 = line.substr(split1 + 3, split2 == std::string::npos ? std::string::npos : split2 - split1 - 3);
    }
    MergeLine read;
    read.old = memberPieces(side1.empty() ? "" : side1.substr(1));
    read.neu = memberPieces(side2);
    return read;
}

// Which line pairs each block: the longest run of lines whose blocks rise
// pairs them in order (of runs as long, the one of the earliest lines);
// another line of a block no line pairs then pairs it out of order.
struct Pairs {
    std::vector<long> lineOf;       // by block; -1 for none
    std::vector<bool> inOrder;      // by line
    std::vector<bool> outOfOrder;   // by line
};

Pairs pairLines(const std::vector<MergeLine>& lines, std::size_t blocks) {
    Pairs pairs;
    pairs.lineOf.assign(blocks, -1);
    pairs.inOrder.assign(lines.size(), false);
    pairs.outOfOrder.assign(lines.size(), false);
    // Read backwards, a rising run is a falling one: the patience method on
    // the negated blocks keeps, of runs as long, the one found last, the
    // earliest in the file.
    std::vector<long> tails;                   // the least negated block that ends a run of each length
    std::vector<std::size_t> tailLine;         // the line of each
    std::vector<long> after(lines.size(), -1);  // the line after each in its run
    for (std::size_t k = lines.size(); k-- > 0;) {
        if (lines[k].block < 0) continue;
        const long key = -lines[k].block;
        const std::size_t length =
            static_cast<std::size_t>(std::lower_bound(tails.begin(), tails.end(), key) - tails.begin());
        after[k] = length == 0 ? -1 : static_cast<long>(tailLine[length - 1]);
        if (length == tails.size()) {
            tails.push_back(key);
            tailLine.push_back(k);
        } else {
            tails[length] = key;
            tailLine[length] = k;
        }
    }
    for (long k = tails.empty() ? -1 : static_cast<long>(tailLine.back()); k >= 0; k = after[static_cast<std::size_t>(k)]) {
        pairs.inOrder[static_cast<std::size_t>(k)] = true;
        pairs.lineOf[static_cast<std::size_t>(lines[static_cast<std::size_t>(k)].block)] = k;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const long b = lines[k].block;
        if (pairs.inOrder[k] || b < 0 || pairs.lineOf[static_cast<std::size_t>(b)] >= 0) continue;
        pairs.lineOf[static_cast<std::size_t>(b)] = static_cast<long>(k);
        pairs.outOfOrder[k] = true;
    }
    return pairs;
}

// The lines that pair no block and the blocks without a line between two
// lines that pair in order (before the first, after the last).
struct Gap {
    std::vector<std::size_t> lines, blocks;
    std::size_t place = 0;  // the line it ends before
    bool last = false;      // after the last line that pairs in order
};

std::vector<Gap> gapsBetween(const Pairs& pairs, std::size_t lineCount, std::size_t blockCount) {
    std::vector<Gap> gaps(1);
    std::size_t line = 0;
    for (std::size_t b = 0; b <= blockCount; ++b) {
        const bool anchor = b < blockCount && pairs.lineOf[b] >= 0 && pairs.inOrder[static_cast<std::size_t>(pairs.lineOf[b])];
        if (b < blockCount && !anchor) {
            if (pairs.lineOf[b] < 0) gaps.back().blocks.push_back(b);
            continue;
        }
        const std::size_t end = b < blockCount ? static_cast<std::size_t>(pairs.lineOf[b]) : lineCount;
        for (; line < end; ++line)
            if (!pairs.inOrder[line] && !pairs.outOfOrder[line]) gaps.back().lines.push_back(line);
        gaps.back().place = end;
        ++line;
        if (b < blockCount) gaps.emplace_back();
    }
    gaps.back().last = true;
    return gaps;
}

// The first of several faults, by the line of the merge list it shows at.
struct FirstFault {
    long count = 0;
    std::size_t place = 0;
    std::string text;
    void add(std::size_t at, const std::string& fault) {
        if (count++ == 0 || at < place) {
            place = at;
            text = fault;
        }
    }
};

// What is wrong with the merge list, as the messages say it: the lines
// out of order, the lines that pair no block, the blocks without a line
// among the others, and the lines of the last blocks lost.
MergePairing mergeFaults(const FileLines& file, const std::vector<MergeLine>& lines, const Pairs& paired,
                         const std::vector<const MatchRow*>& blocks, bool resultPartial) {
    const std::vector<std::string>& text = file.whole;
    FirstFault unpaired, missing, outOfOrder;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (paired.outOfOrder[k])
            outOfOrder.add(k, "its line " + std::to_string(k + 1) + ", \"" + shown(text[k]) +
                                  "\", pairs the merged block of the \"ns\" row at line " +
                                  std::to_string(blocks[static_cast<std::size_t>(lines[k].block)]->line) +
                                  ", which comes before the block of a line above it");
    std::size_t lostAtEnd = 0;
    for (const Gap& gap : gapsBetween(paired, lines.size(), blocks.size())) {
        // Between two lines that pair in order, a line that pairs no block
        // and a block without a line: the line names other vertices than
        // the row of its block.
        std::size_t next = 0;
        for (const std::size_t k : gap.lines) {
            const std::string line = "its line " + std::to_string(k + 1) + ", \"" + shown(text[k]) + "\", ";
            if (next < gap.blocks.size()) {
                const MatchRow& row = *blocks[gap.blocks[next++]];
                unpaired.add(k, line + "names other vertices than the \"ns\" row of its merged block, line " +
                                    std::to_string(row.line) + ", \"" + shown(row.text) + "\"");
            } else if (lines[k].block >= 0) {
                unpaired.add(k, line + "names the merged block of its line " +
                                    std::to_string(paired.lineOf[static_cast<std::size_t>(lines[k].block)] + 1) +
                                    " again");
            } else if (!resultPartial) {
                // Of a match result file not whole, the row of its block may
                // be the one that does not count.
                unpaired.add(k, line + "names the members of no \"ns\" row of a merged block");
            }
        }
        if (gap.last) {
            // The lines of the last blocks lost: the list ends early.
            lostAtEnd = gap.blocks.size() - next;
            continue;
        }
        for (; next < gap.blocks.size(); ++next) {
            const MatchRow& row = *blocks[gap.blocks[next]];
            missing.add(gap.place, "the merged block of the \"ns\" row at line " + std::to_string(row.line) + ", \"" +
                                       shown(row.text) + "\"");
        }
    }

    MergePairing pairing;
    // One fault is said alone, more by their count and the first.
    auto said = [](const FirstFault& fault, const std::string& counted) {
        return fault.count == 1 ? fault.text : counted + " (the first: " + fault.text + ")";
    };
    if (unpaired.count > 0)
        pairing.unpaired = said(unpaired, many(unpaired.count, "line") + " of it pair no merged block");
    if (missing.count > 0)
        pairing.missing = "it holds no line for " +
                          said(missing, many(missing.count, "merged block") + " of the match result file") +
                          ", among the lines of the others";
    if (outOfOrder.count > 0)
        pairing.outOfOrder = many(outOfOrder.count, "line") + " of it " + (outOfOrder.count == 1 ? "is" : "are") +
                             " out of the order of the \"ns\" rows of their merged blocks, by their field 1, as "
                             "graphmat writes them (the first: " + outOfOrder.text + ")";
    const long count = static_cast<long>(text.size());
    if (file.hasOpen)
        pairing.cut = "its last line, line " + std::to_string(count + 1) + ", \"" + shown(file.open) +
                      "\", has no line end";
    else if (lostAtEnd > 0)
        pairing.cut = "it holds " + many(count, "line") + ", where the whole \"ns\" rows of the match result file pair " +
                      many(static_cast<long>(blocks.size()), "merged block") + " (one line each)";
    return pairing;
}

// One side of a block's line: its members joined by " + ", each by its
// name where the raw entity list gives the name the line gives it (else
// "vertex N", and the row is added to `apart`); each counts as matched.
std::string memberNames(const std::vector<MemberPiece>& pieces, const EntityList& list, long named,
                        const Disagreement& fromResult, const std::string& line, std::size_t k, Disagreement& apart,
                        std::set<long>& matched) {
    std::string names;
    for (const MemberPiece& piece : pieces) {
        const long v = piece.number;
        matched.insert(v);
        bool agrees = v < named && !fromResult.vertices.count(v);
        if (agrees &&
            !pieceNames(piece, list.name[static_cast<std::size_t>(v)], list.category[static_cast<std::size_t>(v)])) {
            agrees = false;
            apart.add(v, [&] {
                return "its row of vertex " + std::to_string(v) + ", \"" + shown(list.quoted(v)) +
                       "\", is not the member that line " + std::to_string(k + 1) + " of the raw merge list, \"" +
                       shown(line) + "\", names \"" + shown(piece.text) + "\"";
            });
        }
        names += (names.empty() ? "" : " + ") +
                 (agrees ? list.name[static_cast<std::size_t>(v)] : "vertex " + std::to_string(v));
    }
    return names;
}

}  // namespace

MergePairing pairMergeLines(const RunText& run, const HeldReading& held, const ResultVerdict& verdict,
                            CountedRows& rows, Tally& tally) {
    // graphmat writes the merge lines in the order of the blocks' "ns" rows,
    // by their field 1, whatever the order of the rows in the file (only
    // whole rows that count have a block here).
    std::vector<const MatchRow*>& blocks = rows.blockRows;
    std::stable_sort(blocks.begin(), blocks.end(), [](const MatchRow* a, const MatchRow* b) { return a->x < b->x; });
    std::map<std::pair<std::vector<long>, std::vector<long>>, long> blockOf;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        blockOf.emplace(std::make_pair(blocks[b]->names1, blocks[b]->names2), static_cast<long>(b));
    const std::vector<std::string>& text = run.merges.whole;
    std::vector<MergeLine> lines;
    for (const std::string& line : text) {
        lines.push_back(readMergeLine(line));
        const auto at = blockOf.find({numbers(lines.back().old), numbers(lines.back().neu)});
        if (at != blockOf.end()) lines.back().block = at->second;
    }
    const Pairs paired = pairLines(lines, blocks.size());
    MergePairing pairing = mergeFaults(run.merges, lines, paired, blocks, verdict.partial);

    // The blocks, in the order of their lines.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const long b = lines[k].block;
        if (b < 0 || paired.lineOf[static_cast<std::size_t>(b)] != static_cast<long>(k)) continue;
        const std::string oldNames =
            memberNames(lines[k].old, run.list1, held.named1, held.apart1, text[k], k, pairing.names1, rows.matched1);
        const std::string newNames =
            memberNames(lines[k].neu, run.list2, held.named2, held.apart2, text[k], k, pairing.names2, rows.matched2);
        tally.lines["merged"].push_back(oldNames + " -> " + newNames);
        ++tally.merged;
    }
    return pairing;
}

}  // namespace graphmat
