// A match result file read line by line: the row kinds and the number
// rules of its fields, its header lines, banners and vertex part, its rows
// cut short, and what the whole file shows.
#include "reports/MatchResultFile.h"

#include <algorithm>

#include "graph/InputFiles.h"
#include "graph/stdafx.h"

namespace graphmat {

// Searches ROW_KINDS in order; a kind not listed gives 0, which callers take to mean the line is
// no vertex row at all.
std::size_t rowKindFields(std::string_view kind) {
    for (const RowKind& row : ROW_KINDS)
        if (kind == row.kind) return row.fields;
    return 0;
}

// Splits at every comma, so n commas always give n + 1 fields; an empty line gives one empty
// field.
std::vector<std::string> rowFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.emplace_back(line.substr(start, comma - start));
    fields.emplace_back(line.substr(start));
    return fields;
}

// Commas inside parentheses stay in their field: "ns,(a,b),c" gives "ns", "(a,b)", "c". A ')' at
// depth 0 leaves the depth at 0 but is kept in the text. Lines with no '(' take the plain split,
// which gives the same fields.
std::vector<std::string> rowFieldsOutsideParentheses(const std::string& line) {
    if (line.find('(') == std::string::npos) return rowFields(line);
    std::vector<std::string> fields;
    std::string field;
    int depth = 0;
    for (const char c : line) {
        if (c == ',' && depth == 0) {
            fields.push_back(field);
            field.clear();
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        field += c;
    }
    fields.push_back(field);
    return fields;
}

// An empty text is not digits, and neither a sign nor a blank is allowed.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// pastEveryCount is asked first so that std::stol never gets more digits than it can hold; such
// text reads as PAST_EVERY_COUNT.
long vertexNumber(std::string_view digits) {
    return pastEveryCount(digits) ? PAST_EVERY_COUNT : std::stol(std::string(digits));
}

bool printedNumber(const std::string& text) {
    // The four spellings of a value that is not finite are taken as they stand, since
    // leadingFloatLength is not relied on for them.
    if (text == "nan" || text == "-nan" || text == "inf" || text == "-inf") return true;
    // The number alone: no blank before it, which a reading of a number
    // would skip.
    return !text.empty() && text[0] != ' ' && (text[0] < '\t' || text[0] > '\r') &&
           leadingFloatLength(text) == text.size();
}

// A block label is "_", then digits and "_" once per member, then one more "_": "_3_7__" gives {3,
// 7}. Any other shape, including "_3_" without the closing "_", gives an empty list.
std::vector<long> blockMembers(const std::string& label) {
    std::vector<long> members;
    if (label.empty() || label[0] != '_') return {};
    std::size_t k = 1;
    for (;;) {
        const std::size_t start = k;
        while (k < label.size() && label[k] >= '0' && label[k] <= '9') ++k;
        if (k == start || k >= label.size() || label[k] != '_') return {};
        members.push_back(vertexNumber(std::string_view(label).substr(start, k - start)));
        ++k;
        if (k < label.size() && label[k] == '_') return members;
    }
}

// All or nothing: a single member at or past count empties the whole list.
std::vector<long> blockMembersBelow(const std::string& label, long count) {
    std::vector<long> members = blockMembers(label);
    for (const long v : members)
        if (v >= count) return {};
    return members;
}

std::string many(long count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

void FaultCount::add(int line, const std::string& text, const std::string& reason) {
    // The kept example is the one with the lowest line number, not the first one added; on equal
    // lines the earlier add stays.
    if (count++ == 0 || line < firstLine) {
        firstLine = line;
        firstText = text;
        firstReason = reason;
    }
}

std::string firstRowQuoted(const FaultCount& fault) {
    return "line " + std::to_string(fault.firstLine) + ", \"" + withNonAsciiShown(fault.firstText) + "\", " +
           fault.firstReason;
}

namespace {

bool begins(std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; }

constexpr std::string_view COST = "Cost:";

// What the lines show of the file as a whole, gathered as they are read.
struct WholeFileSigns {
    bool knownLine = false;       // a line of a match result file, whole or not
    bool reviewBanner = false;    // the banner of a review list's first section
    bool emptyFirstLine = false;  // line 1 is empty
    bool startOfCostLine = false; // line 2 is the start of a "Cost:" line, shorter than its word

    void see(int number, std::string_view line, std::size_t kindFields) {
        if (number == 1) emptyFirstLine = line.empty();
        if (number == 2) startOfCostLine = line.size() < COST.size() && begins(COST, line);
        if (kindFields != 0 || begins(line, COST) || begins(line, " EDGES,") || begins(line, " NODES,") ||
            begins(line, "Penalties : "))
            knownLine = true;
        if (line == ",,*Matched classes with different names*") reviewBanner = true;
    }
};

// What the file is as a whole, from its lines and those signs.
void judgeWholeFile(MatchFileLines& file, const WholeFileSigns& signs) {
    const int lines = file.lineCount;
    const bool startOfAFile = lines == 0 || (signs.emptyFirstLine &&
                                             (lines == 1 || (lines == 2 && file.openEnd && signs.startOfCostLine)));
    file.holdsMatchLines = signs.knownLine || startOfAFile;
    // A file with a line end, a "Cost:" line and an " EDGES," line is whole: cutShort stays "" and
    // reviewList stays false.
    if (!file.openEnd && file.costLine && file.edgesLine) return;
    file.reviewList = file.costLine && signs.reviewBanner && !file.nodesLine;
    const FaultCount& cut = file.shortRows;
    // Reasons are ranked: a short row first, then a missing last line end, then no "Cost:" line,
    // then no " EDGES," line.
    if (cut.count > 0)
        file.cutShort = "line " + to_string(cut.firstLine) + ", " + quotedPath(cut.firstText) + ", " + cut.firstReason;
    else if (file.openEnd)
        file.cutShort =
            "its last line, line " + to_string(lines) + ", " + quotedPath(file.lastLine) + ", has no line end";
    else if (!file.costLine)
        file.cutShort = "it holds no \"Cost:\" line";
    else
        file.cutShort = "it ends after line " + to_string(lines) + ", before its edge rows (no \" EDGES,\" line)";
}

}  // namespace

MatchFileLines readMatchFileLines(std::string_view text) {
    MatchFileLines file;
    WholeFileSigns signs;
    forEachTextLine(text, [&file, &signs](std::string line, bool whole) {
        const int number = ++file.lineCount;
        file.lastLine = line;
        // The kind is the text before the first comma, or the whole line when there is no comma.
        const std::string kind = line.substr(0, line.find(','));
        const std::size_t kindFields = rowKindFields(kind);
        signs.see(number, line, kindFields);
        // A "Cost:" line without its line end is not taken, so a cut header never sets costLine.
        if (whole && begins(line, COST)) {
            file.costLine = true;
            file.costText = line;
        }
        if (whole && begins(line, " EDGES,")) file.edgesLine = true;
        if (kindFields != 0) {
            const std::size_t fields = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
            // A short row is refused and returns here, so it never reaches the vertex part.
            if (fields < kindFields) {
                const std::string reason = "has " + std::to_string(fields) + " of the " +
                                           std::to_string(kindFields) + " fields of an \"" + kind + "\" row";
                file.shortRows.add(number, line, reason);
                file.refused.push_back({number, line, reason, true, whole && !file.edgesLine});
                return;
            }
        }
        // One banner opens the vertex part; a second one is a line of it.
        if (whole && begins(line, " NODES,") && !file.nodesLine) {
            file.nodesLine = true;
            // Lines gathered before the first banner are dropped, so the vertex part starts just
            // after it; with no banner, every earlier line kept stays in it.
            file.vertexPart.clear();
            return;
        }
        // Collecting stops once an " EDGES," line has been seen, and the header lines are left
        // out.
        if (whole && !file.edgesLine && !line.empty() && !begins(line, COST) && !begins(line, "Penalties : "))
            file.vertexPart.push_back({number, std::move(line)});
    });
    // Taken from the raw text, since the lines handed to the callback carry no line ends.
    file.openEnd = !text.empty() && text.back() != '\n';
    judgeWholeFile(file, signs);
    return file;
}

}  // namespace graphmat
