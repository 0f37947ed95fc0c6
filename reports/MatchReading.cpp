// The one reading of a match result file, step by step: the file as a
// whole, the counts of its "Cost:" line, its vertex rows (each checked by
// reports/MatchRows.cpp), the vertices its "nd" rows delete, a count past
// every vertex the reader knows, and the accounting of graph 1.
#include "reports/MatchReading.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "graph/InputFiles.h"
#include "reports/MatchRows.h"

namespace graphmat {

KnownLabels KnownLabels::exactly(const std::vector<std::string>& labels) {
    KnownLabels known;
    known.count = known.vertices = labels.size();
    known.key = [&labels](std::size_t v) { return labels[v]; };
    known.keyOfLabel = [](const std::string& label) { return label; };
    known.carries = [&labels](std::size_t v, const std::string& label) { return labels[v] == label; };
    return known;
}

namespace {

// The file as a whole: its lines, its header, the signs of a cut.
void takeTheWholeFile(const MatchFileLines& file, MatchReading& reading) {
    reading.lineCount = file.lineCount;
    reading.openEnd = file.openEnd;
    reading.lastLine = file.lastLine;
    reading.edgesLine = file.edgesLine;
    reading.costLine = file.costLine;
    if (file.costLine) {
        const std::size_t wordEnd = file.costText.find_first_of(" \t");
        reading.cost = file.costText.substr(5, wordEnd == std::string::npos ? std::string::npos : wordEnd - 5);
    }
    reading.cutShort = file.cutShort;
    reading.holdsMatchLines = file.holdsMatchLines;
    reading.reviewList = file.reviewList;
    reading.shortRows = file.shortRows;
}

// The count of one graph on the "Cost:" line: as written, as read, and why
// it cannot be used ("" when it can).
struct CostCount {
    std::string sign;     // "|V1|=" or "|V2|="
    std::string written;  // the digits as they stand
    long counted = -1;
    std::string fault;
};

// The count after `sign` on the "Cost:" line.
CostCount headerCount(const MatchFileLines& file, const std::string& sign) {
    CostCount count;
    count.sign = sign;
    if (!file.costLine) return count;
    const std::string& line = file.costText;
    const std::size_t at = line.find(" " + sign);
    if (at == std::string::npos) {
        count.fault = "its \"Cost:\" line gives no count " + sign;
        return count;
    }
    const std::size_t start = at + 1 + sign.size();
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    count.written = line.substr(start, end - start);
    if (!allDigits(count.written))
        count.fault = "its \"Cost:\" line's count " + sign + withControlsShown(count.written) + " is no number";
    else if (pastEveryCount(count.written))
        count.fault =
            "its \"Cost:\" line's count " + sign + count.written + " is past every count of vertices it can give";
    else
        count.counted = std::stol(count.written);
    return count;
}

// The plain vertices the rows of the vertex part name by number (fields 1
// and 2 of an "ns" row, field 1 of an "ni" row): how many name one at or
// past the count of the "Cost:" line without the label of a merged block
// below it (of an "ns" row both numbers read), the first of them, and the
// highest vertex named without a merged block's shape, plus one.
struct NumbersNamed {
    long past = 0;
    int firstPastLine = 0;
    long highest = 0;
};

NumbersNamed numbersNamed(const std::vector<VertexPartLine>& lines, const std::vector<std::vector<std::string>>& fields,
                          int graph, long counted) {
    NumbersNamed named;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const std::vector<std::string>& f = fields[r];
        const bool ns = f[0] == "ns";
        if ((!ns && f[0] != "ni") || f.size() != rowKindFields(f[0]) || (graph == 1 && !ns)) continue;
        const std::string& number = ns ? f[graph] : f[1];
        if (!allDigits(number)) continue;
        const long v = vertexNumber(number);
        const bool numbers = !ns || (allDigits(f[1]) && allDigits(f[2]));
        const bool blockBelow = ns && !blockMembersBelow(f[graph + 2], counted).empty();
        if (numbers && counted >= 0 && v >= counted && !blockBelow && named.past++ == 0)
            named.firstPastLine = lines[r].number;
        if (!pastEveryCount(number) && (!ns || blockMembers(f[graph + 2]).empty()))
            named.highest = std::max(named.highest, v + 1);
    }
    return named;
}

// A count that two rows or more name plain vertices at or past is their
// fault no more than its; one row past a count that the labels known reach
// too is as much.
void holdToTheRows(CostCount& count, const NumbersNamed& named, std::size_t known) {
    if (!count.fault.empty() || count.counted < 0) return;
    if (named.past < 2 && (named.past < 1 || static_cast<long>(known) <= count.counted)) return;
    count.fault = "its \"Cost:\" line counts " + count.sign + count.written + ", but " + many(named.past, "row") +
                  (named.past == 1 ? " names" : " name") + " vertices at or past that count (the first: line " +
                  std::to_string(named.firstPastLine) + ")";
}

// The counts the reading holds the rows to: those of the "Cost:" line, or
// in place of one that cannot be used the vertices known, or past them the
// highest vertex a row names without a block's label.
Counts countsToHoldTo(const CostCount& count1, const CostCount& count2, const NumbersNamed& named1,
                      const NumbersNamed& named2, const RunKnowledge& run) {
    Counts counts;
    auto take = [](const CostCount& count, const NumbersNamed& named, const KnownLabels& known, long& into,
                   std::string& name, const char* sign) {
        if (count.fault.empty() && count.counted >= 0) {
            into = count.counted;
            name = sign;
        } else {
            into = static_cast<long>(known.vertices);
            if (!count.fault.empty()) into = std::max(into, named.highest);
            name = known.countWords;
        }
    };
    take(count1, named1, run.graph1, counts.count1, counts.name1, "|V1|");
    take(count2, named2, run.graph2, counts.count2, counts.name2, "|V2|");
    return counts;
}

// A count past the vertices the reader knows, where no row names a vertex
// past them in either graph (a run of classes only, whose counts graphmat
// gives as its classes): the count's fault, not a list's or a version's. A
// label of a merged block's shape is left aside: it may read as a vertex
// under such a count.
bool countPastTheKnown(CostCount& count, const RowsRead& read, const RunKnowledge& run, const KnownLabels& known) {
    const long vertices1 = static_cast<long>(run.graph1.vertices), vertices2 = static_cast<long>(run.graph2.vertices);
    const long vertices = static_cast<long>(known.vertices);
    if (!count.fault.empty() || count.counted <= vertices || vertices == 0) return false;
    for (std::size_t r = 0; r < read.rows.size(); ++r) {
        const MatchRow& row = read.rows[r];
        if (read.dropped[r]) continue;
        if (!row.block1 && blockMembers(row.label1).empty())
            for (const long v : row.names1)
                if (v >= vertices1) return false;
        if (row.kind != MatchRow::ND && !row.block2 && blockMembers(row.label2).empty())
            for (const long v : row.names2)
                if (v >= vertices2) return false;
    }
    count.fault = "its \"Cost:\" line counts " + count.sign + count.written + ", more than the " +
                  std::to_string(vertices) + " " + known.countWords + " (no row names a vertex past them)";
    return true;
}

// Whether rows read against the vertices known fit them as they fit the
// count: each vertex known named once, and no more lines that cannot be
// used (an "nd" row that finds no vertex left: a list that lost a row).
bool fitTheKnown(const RowsRead& again, const RowsRead& read, long known1) {
    return namedOnce(again, known1) == known1 && again.unusable.count == read.unusable.count;
}

// Every vertex of graph 1 that no row names, or two rows do; the rows that
// count.
void account(RowsRead& read, long count1, MatchReading& reading) {
    const std::function<int(long)> namings = read.namings();
    reading.unaccounted = std::max(count1, 0L) - namedOnce(read, count1);
    for (long v = 0; v < count1 && reading.unaccounted > 0; ++v) {
        const int n = namings(v);
        if (n == 1) continue;
        reading.firstVertex = v;
        reading.firstNamings = n;
        break;
    }
    for (std::size_t r = 0; r < read.rows.size(); ++r) {
        if (read.dropped[r]) continue;
        MatchRow& row = read.rows[r];
        row.counts = true;
        for (const long v : row.names1)
            if (v >= count1 || namings(v) != 1) row.counts = false;
        reading.rows.push_back(std::move(row));
    }
    reading.namings = namings;
    reading.unusable = read.unusable;
    reading.outOfOrder = read.outOfOrder;
    reading.nsRows = read.nsRows;
    reading.deletionsByOrder = read.byOrder;
}

}  // namespace

MatchReading readMatchResult(std::string_view text, const RunKnowledge& run) {
    MatchReading reading;
    const MatchFileLines file = readMatchFileLines(text);
    takeTheWholeFile(file, reading);

    // The counts of the "Cost:" line, held to the numbers the rows give.
    std::vector<std::vector<std::string>> fields;
    fields.reserve(file.vertexPart.size());
    for (const VertexPartLine& line : file.vertexPart) fields.push_back(rowFieldsOutsideParentheses(line.text));
    CostCount count1 = headerCount(file, "|V1|="), count2 = headerCount(file, "|V2|=");
    const NumbersNamed named1 = numbersNamed(file.vertexPart, fields, 1, count1.counted);
    const NumbersNamed named2 = numbersNamed(file.vertexPart, fields, 2, count2.counted);
    holdToTheRows(count1, named1, run.graph1.vertices);
    holdToTheRows(count2, named2, run.graph2.vertices);

    // The rows, read again where a count proves past every vertex known: of
    // graph 1 where they then account for each vertex known once and every
    // row still names one (a list that lost a row is no count's fault).
    Counts counts = countsToHoldTo(count1, count2, named1, named2, run);
    RowsRead read = readRows(file.vertexPart, fields, counts, run);
    if (countPastTheKnown(count1, read, run, run.graph1)) {
        const Counts known = countsToHoldTo(count1, count2, named1, named2, run);
        RowsRead again = readRows(file.vertexPart, fields, known, run);
        if (fitTheKnown(again, read, known.count1)) {
            counts = known;
            read = std::move(again);
        } else {
            count1.fault.clear();
        }
    }
    if (countPastTheKnown(count2, read, run, run.graph2)) {
        counts = countsToHoldTo(count1, count2, named1, named2, run);
        read = readRows(file.vertexPart, fields, counts, run);
    }
    reading.counted1 = count1.fault.empty() ? count1.counted : -1;
    reading.counted2 = count2.fault.empty() ? count2.counted : -1;
    reading.countFault = count1.fault + (!count1.fault.empty() && !count2.fault.empty() ? "; " : "") + count2.fault;
    reading.count1 = counts.count1;
    reading.count2 = counts.count2;

    account(read, counts.count1, reading);
    for (const RefusedLine& refused : file.refused) reading.refused.push_back(refused);
    for (const RefusedLine& refused : read.refused) reading.refused.push_back(refused);
    std::stable_sort(reading.refused.begin(), reading.refused.end(),
                     [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
    return reading;
}

}  // namespace graphmat
