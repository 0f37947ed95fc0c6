// The match result file as the tracker reads it: the row kinds and the
// check of a step's file before the step reads it.
#include "reports/MatchResultFile.h"

#include <algorithm>
#include <cstring>

#include "graph/stdafx.h"
#include "reports/MatchReading.h"

namespace graphmat {

std::size_t rowKindFields(std::string_view kind) {
    for (const RowKind& row : ROW_KINDS)
        if (kind == row.kind) return row.fields;
    return 0;
}

MatchFileCheck checkMatchFile(const InputText& text) {
    static constexpr std::string_view COST = "Cost:";
    auto begins = [](std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; };
    MatchFileCheck check;
    std::string firstShortRow;
    bool costLine = false, edgesLine = false, knownLine = false, nodesLine = false, reviewBanner = false;
    bool emptyFirstLine = false, startOfCostLine = false;
    std::size_t lineNumber = 0;
    std::string_view line;
    for (const char *at = text.begin(), *end = text.end(); at != end; ++lineNumber) {
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        line = std::string_view(at, static_cast<std::size_t>((feed ? feed : end) - at));
        at = feed ? feed + 1 : end;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 0) emptyFirstLine = line.empty();
        if (lineNumber == 1) startOfCostLine = line.size() < COST.size() && begins(COST, line);
        if (begins(line, COST)) costLine = knownLine = true;
        if (begins(line, " EDGES,")) edgesLine = knownLine = true;
        if (begins(line, " NODES,")) nodesLine = true;
        if (begins(line, " NODES,") || begins(line, "Penalties : ")) knownLine = true;
        if (line == ",,*Matched classes with different names*") reviewBanner = true;
        const std::string_view kind = line.substr(0, line.find(','));
        const std::size_t kindFields = rowKindFields(kind);
        if (kindFields == 0) continue;
        knownLine = true;
        const std::size_t fields = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
        if (fields < kindFields && firstShortRow.empty())
            firstShortRow = "line " + to_string(lineNumber + 1) + ", " + quotedPath(std::string(line)) + ", has " +
                            to_string(fields) + " of the " + to_string(kindFields) + " fields of an \"" +
                            std::string(kind) + "\" row";
    }
    const bool openEnd = text.size() > 0 && *(text.end() - 1) != '\n';
    // What a cut before the "Cost:" line leaves: nothing, the empty first
    // line, the start of the "Cost:" line without its line end.
    const bool startOfAFile =
        lineNumber == 0 || (emptyFirstLine && (lineNumber == 1 || (lineNumber == 2 && openEnd && startOfCostLine)));
    if (!knownLine && !startOfAFile) {
        check.holdsMatchLines = false;
        return check;
    }
    if (!openEnd && costLine && edgesLine) return check;
    check.reviewList = costLine && reviewBanner && !nodesLine;
    if (!firstShortRow.empty())
        check.cutShort = firstShortRow;
    else if (openEnd)
        check.cutShort = "its last line, line " + to_string(lineNumber) + ", " + quotedPath(std::string(line)) +
                         ", has no line end";
    else if (!costLine)
        check.cutShort = "it holds no \"Cost:\" line";
    else
        check.cutShort = "it ends after line " + to_string(lineNumber) + ", before its edge rows (no \" EDGES,\" line)";
    return check;
}

std::vector<std::string> rowFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.emplace_back(line.substr(start, comma - start));
    fields.emplace_back(line.substr(start));
    return fields;
}

namespace {

// The fields graphmat writes after the labels of an "ns" row (fields 5 to
// 11).
constexpr std::size_t NS_TAIL = 7;

}  // namespace

std::string nsTailFault(const std::vector<std::string>& fields, std::size_t tailStart) {
    const std::size_t tail = fields.size() > tailStart ? fields.size() - tailStart : 0;
    bool emptyAfterItsLast = tail > NS_TAIL;
    for (std::size_t k = tailStart + NS_TAIL; emptyAfterItsLast && k < fields.size(); ++k)
        emptyAfterItsLast = fields[k].empty();
    if (emptyAfterItsLast)
        return to_string(tail - NS_TAIL) + " empty fields after its last one, where an \"ns\" row ends " +
               to_string(NS_TAIL) + " fields after its two labels";
    if (tail > NS_TAIL)
        return "a row joined to the next one: " + to_string(tail) +
               " fields after its two labels, where an \"ns\" row has " +
               to_string(NS_TAIL);
    if (tail < NS_TAIL)
        return to_string(tail) + " fields after its two labels, where an \"ns\" row has " + to_string(NS_TAIL);
    for (std::size_t k = 0; k < 3; ++k)
        if (!fields[tailStart + k].empty()) return "its fields 5 to 7 are not empty";
    for (std::size_t k = 3; k < NS_TAIL; ++k)
        if (!printedNumber(fields[tailStart + k])) return "its fields 8 to 11 are not four numbers";
    return "";
}

}  // namespace graphmat
