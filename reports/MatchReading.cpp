// The one reading of a match result file: the header's counts, the rows
// of the vertex part and their checks, the accounting of graph 1.
#include "reports/MatchReading.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "graph/InputFiles.h"
#include "graph/stdafx.h"
#include "reports/MatchResultFile.h"

namespace graphmat {

void FaultCount::add(int line, const std::string& text, const std::string& reason) {
    if (count++ == 0 || line < firstLine) {
        firstLine = line;
        firstText = text;
        firstReason = reason;
    }
}

KnownLabels KnownLabels::exactly(const std::vector<std::string>& labels) {
    KnownLabels known;
    known.count = known.vertices = labels.size();
    known.key = [&labels](std::size_t v) { return labels[v]; };
    known.keyOfLabel = [](const std::string& label) { return label; };
    known.carries = [&labels](std::size_t v, const std::string& label) { return labels[v] == label; };
    return known;
}

namespace {

bool begins(std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; }

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A vertex number as written: digits; one of ten digits or more stands
// past every count a file can give.
constexpr long PAST_EVERY_COUNT = 2147483647L;
long vertexNumber(const std::string& digits) {
    return digits.size() > 9 ? PAST_EVERY_COUNT : std::stol(digits);
}

// The count after `sign` ("|V1|=") on the "Cost:" line: -1 with the reason
// when it cannot be used.
long headerCount(const std::string& line, const std::string& sign, std::string& fault) {
    const std::size_t at = line.find(" " + sign);
    if (at == std::string::npos) {
        fault = "its \"Cost:\" line gives no count " + sign;
        return -1;
    }
    const std::size_t start = at + 1 + sign.size();
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    const std::string digits = line.substr(start, end - start);
    if (!allDigits(digits)) {
        fault = "its \"Cost:\" line's count " + sign + withControlsShown(digits) + " is no number";
        return -1;
    }
    if (digits.size() > 9) {
        fault = "its \"Cost:\" line's count " + sign + digits + " is past every count of vertices it can give";
        return -1;
    }
    return std::stol(digits);
}

// The first of the fields `from` to `to` that is not empty ("" when all
// are).
std::string notEmpty(const std::vector<std::string>& f, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k <= to; ++k)
        if (!f[k].empty())
            return "its field " + std::to_string(k) + ", \"" + withControlsShown(f[k]) + "\", is not empty";
    return "";
}

std::string noNumber(const std::vector<std::string>& f, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k <= to; ++k)
        if (!printedNumber(f[k]))
            return "its field " + std::to_string(k) + ", \"" + withControlsShown(f[k]) + "\", is no number";
    return "";
}

// The vertices a row's label names when it is a merged block's of a graph
// of `count` vertices: its members, all below the count; none otherwise.
std::vector<long> blockOf(const std::string& label, long count) {
    std::vector<long> members = blockMembers(label);
    for (const long v : members)
        if (v >= count) return {};
    return members;
}

// A whole line of the vertex part read: the row, or why it cannot be used.
struct Parsed {
    MatchRow row;
    std::string reason;
};

}  // namespace

std::string many(long count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::vector<long> blockMembers(const std::string& label) {
    // "_" digits ("_" digits)* "__"
    std::vector<long> members;
    if (label.empty() || label[0] != '_') return {};
    std::size_t k = 1;
    for (;;) {
        const std::size_t start = k;
        while (k < label.size() && label[k] >= '0' && label[k] <= '9') ++k;
        if (k == start || k >= label.size() || label[k] != '_') return {};
        members.push_back(vertexNumber(label.substr(start, k - start)));
        ++k;
        if (k < label.size() && label[k] == '_') return members;
    }
}

bool printedNumber(const std::string& text) {
    if (text == "nan" || text == "-nan" || text == "inf" || text == "-inf") return true;
    // The number alone: no blank before it, which a reading of a number
    // would skip.
    return !text.empty() && text[0] != ' ' && (text[0] < '\t' || text[0] > '\r') &&
           leadingFloatLength(text) == text.size();
}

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

MatchReading readMatchResult(std::string_view text, const RunKnowledge& run) {
    MatchReading reading;
    struct Line {
        int number;
        std::string text;
    };
    std::vector<Line> vertexPart;
    bool nodesLine = false;
    std::string costText;  // the last whole "Cost:" line
    for (const char *at = text.data(), *end = text.data() + text.size(); at != end;) {
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        std::string line(at, static_cast<std::size_t>((feed ? feed : end) - at));
        at = feed ? feed + 1 : end;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        const int number = ++reading.lineCount;
        const bool whole = feed != nullptr;
        reading.lastLine = line;
        if (whole && begins(line, "Cost:")) {
            reading.costLine = true;
            const std::size_t wordEnd = line.find_first_of(" \t");
            reading.cost = line.substr(5, wordEnd == std::string::npos ? std::string::npos : wordEnd - 5);
            costText = line;
        }
        if (whole && begins(line, " EDGES,")) reading.edgesLine = true;
        const std::string kind = line.substr(0, line.find(','));
        const std::size_t kindFields = rowKindFields(kind);
        if (kindFields != 0) {
            const std::size_t fields = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
            if (fields < kindFields) {
                const std::string reason = "has " + std::to_string(fields) + " of the " +
                                           std::to_string(kindFields) + " fields of an \"" + kind + "\" row";
                reading.shortRows.add(number, line, reason);
                reading.refused.push_back({number, line, reason, true, whole && !reading.edgesLine});
                continue;
            }
        }
        // The vertex part: the lines after the " NODES," banner (without
        // one, after the header lines) up to the " EDGES," banner.
        if (whole && begins(line, " NODES,") && !nodesLine) {
            nodesLine = true;
            vertexPart.clear();
            continue;
        }
        if (whole && !reading.edgesLine && !line.empty() && !begins(line, "Cost:") && !begins(line, "Penalties : "))
            vertexPart.push_back({number, std::move(line)});
    }
    reading.openEnd = !text.empty() && text.back() != '\n';

    // The counts of the "Cost:" line.
    std::string fault1, fault2;
    if (reading.costLine) {
        reading.counted1 = headerCount(costText, "|V1|=", fault1);
        reading.counted2 = headerCount(costText, "|V2|=", fault2);
    }
    reading.count1 = reading.counted1 >= 0 ? reading.counted1 : static_cast<long>(run.graph1.vertices);
    reading.count2 = reading.counted2 >= 0 ? reading.counted2 : static_cast<long>(run.graph2.vertices);

    // The fields of each line; a count of the "Cost:" line that two rows or
    // more name plain vertices at or past is their fault no more than its.
    std::vector<std::vector<std::string>> fields(vertexPart.size());
    long past1 = 0, past2 = 0, first1 = 0, first2 = 0;
    for (std::size_t r = 0; r < vertexPart.size(); ++r) {
        fields[r] = rowFieldsOutsideParentheses(vertexPart[r].text);
        const std::vector<std::string>& f = fields[r];
        const std::size_t want = rowKindFields(f[0]);
        if (f.size() != want || (f[0] != "ns" && f[0] != "ni")) continue;
        if (!allDigits(f[1]) || (f[0] == "ns" && !allDigits(f[2]))) continue;
        if (f[0] == "ns") {
            const long x = vertexNumber(f[1]), y = vertexNumber(f[2]);
            if (reading.counted1 >= 0 && x >= reading.counted1 && blockOf(f[3], reading.counted1).empty() &&
                past1++ == 0)
                first1 = vertexPart[r].number;
            if (reading.counted2 >= 0 && y >= reading.counted2 && blockOf(f[4], reading.counted2).empty() &&
                past2++ == 0)
                first2 = vertexPart[r].number;
        } else if (reading.counted2 >= 0 && vertexNumber(f[1]) >= reading.counted2 && past2++ == 0) {
            first2 = vertexPart[r].number;
        }
    }
    // One row past a count that the labels known reach too is as much.
    auto contradicted = [&](long past, long firstLine, const std::string& sign, long counted, std::size_t known) {
        if (past < 2 && (past < 1 || static_cast<long>(known) <= counted)) return std::string();
        return "its \"Cost:\" line counts " + sign + std::to_string(counted) + ", but " + many(past, "row") +
               (past == 1 ? " names" : " name") + " vertices at or past that count (the first: line " +
               std::to_string(firstLine) + ")";
    };
    if (fault1.empty()) fault1 = contradicted(past1, first1, "|V1|=", reading.counted1, run.graph1.vertices);
    if (fault2.empty()) fault2 = contradicted(past2, first2, "|V2|=", reading.counted2, run.graph2.vertices);
    // In place of a count that cannot be used: the labels known, or past
    // them the highest vertex a row names without a block's label.
    long named1 = 0, named2 = 0;
    for (std::size_t r = 0; r < vertexPart.size(); ++r) {
        const std::vector<std::string>& f = fields[r];
        if ((f[0] != "ns" && f[0] != "ni") || f.size() != rowKindFields(f[0])) continue;
        if (f[0] == "ns" && allDigits(f[1]) && f[1].size() <= 9 && blockMembers(f[3]).empty())
            named1 = std::max(named1, std::stol(f[1]) + 1);
        const std::string& number = f[0] == "ns" ? f[2] : f[1];
        if (allDigits(number) && number.size() <= 9 && (f[0] == "ni" || blockMembers(f[4]).empty()))
            named2 = std::max(named2, std::stol(number) + 1);
    }
    if (!fault1.empty()) {
        reading.counted1 = -1;
        reading.count1 = std::max(static_cast<long>(run.graph1.vertices), named1);
    }
    if (!fault2.empty()) {
        reading.counted2 = -1;
        reading.count2 = std::max(static_cast<long>(run.graph2.vertices), named2);
    }
    reading.countFault = fault1 + (!fault1.empty() && !fault2.empty() ? "; " : "") + fault2;
    const long count1 = reading.count1, count2 = reading.count2;
    const std::string countName1 = reading.counted1 >= 0 ? "|V1|" : run.graph1.countWords;
    const std::string countName2 = reading.counted2 >= 0 ? "|V2|" : run.graph2.countWords;

    // Each line: a row, or why it cannot be used.
    auto check = [&](std::size_t r) -> Parsed {
        Parsed p;
        const std::vector<std::string>& f = fields[r];
        const std::string& kind = f[0];
        MatchRow& row = p.row;
        row.line = vertexPart[r].number;
        row.text = vertexPart[r].text;
        if (kind != "ns" && kind != "nd" && kind != "ni") {
            p.reason = "is no \"ns\", \"nd\" or \"ni\" row";
            return p;
        }
        const std::size_t want = rowKindFields(kind);
        if (f.size() != want) {
            p.reason = "has " + std::to_string(f.size()) + " fields, where an \"" + kind + "\" row has " +
                       std::to_string(want);
            return p;
        }
        if (kind == "nd") {
            if (!(p.reason = notEmpty(f, 2, 7)).empty() || !(p.reason = noNumber(f, 8, 9)).empty() ||
                !(p.reason = notEmpty(f, 10, 10)).empty())
                return p;
            row.kind = MatchRow::ND;
            row.label1 = f[1];
            row.costs = {f[8], f[9]};
            return p;
        }
        if (!allDigits(f[1])) {
            p.reason = "its field 1, \"" + withControlsShown(f[1]) + "\", is no vertex number";
            return p;
        }
        if (kind == "ni") {
            if (!(p.reason = notEmpty(f, 3, 7)).empty() || !(p.reason = noNumber(f, 8, 8)).empty() ||
                !(p.reason = notEmpty(f, 9, 9)).empty() || !(p.reason = noNumber(f, 10, 10)).empty() ||
                !(p.reason = notEmpty(f, 11, 11)).empty())
                return p;
            row.kind = MatchRow::NI;
            row.y = vertexNumber(f[1]);
            if (row.y >= count2) {
                p.reason = "its vertex " + f[1] + " is none of graph 2 (" + countName2 + "=" +
                           std::to_string(count2) + ")";
                return p;
            }
            row.label2 = f[2];
            row.names2 = {row.y};
            row.costs = {f[8], f[10]};
            return p;
        }
        if (!allDigits(f[2])) {
            p.reason = "its field 2, \"" + withControlsShown(f[2]) + "\", is no vertex number";
            return p;
        }
        if (!(p.reason = notEmpty(f, 5, 7)).empty() || !(p.reason = noNumber(f, 8, 11)).empty()) return p;
        // The overall costs that the tracker adds up: finite.
        for (std::size_t k = 9; k <= 10; ++k)
            if (f[k].find("nan") != std::string::npos || f[k].find("inf") != std::string::npos) {
                p.reason = "its field " + std::to_string(k) + ", \"" + f[k] + "\", is no finite number";
                return p;
            }
        row.kind = MatchRow::NS;
        row.x = vertexNumber(f[1]);
        row.y = vertexNumber(f[2]);
        row.label1 = f[3];
        row.label2 = f[4];
        row.costs = {f[8], f[9], f[10], f[11]};
        // Each number names its vertex, or at or past the count of its
        // graph the members of the merged block its label names.
        auto names = [&](long v, const std::string& digits, const std::string& label, long count,
                         const std::string& countName, int graph, std::vector<long>& into, bool& block) {
            if (v < count) {
                into = {v};
                return true;
            }
            into = blockOf(label, count);
            block = true;
            if (!into.empty()) return true;
            p.reason = "its vertex " + digits + " is none of graph " + std::to_string(graph) + " (" + countName + "=" +
                       std::to_string(count) + ") and its label \"" + withControlsShown(label) +
                       "\" none of a merged block";
            return false;
        };
        if (!names(row.x, f[1], f[3], count1, countName1, 1, row.names1, row.block1)) return p;
        if (!names(row.y, f[2], f[4], count2, countName2, 2, row.names2, row.block2)) return p;
        return p;
    };
    auto unusable = [&](const MatchRow& row, const std::string& reason) {
        reading.unusable.add(row.line, row.text, reason);
        reading.refused.push_back({row.line, row.text, reason, false, true});
    };

    // How many rows name each vertex of graph 1, kept for the vertices that
    // rows name: the count of the "Cost:" line decides no table of its own.
    auto times = std::make_shared<std::unordered_map<long, int>>();
    std::vector<MatchRow> rows;
    std::vector<std::size_t> plainDeletions;  // positions in rows
    const KnownLabels& known1 = run.graph1;
    const std::size_t labelled1 = std::min(known1.count, static_cast<std::size_t>(std::max(count1, 0L)));
    // A label of a merged block's shape names a block only when no vertex
    // of graph 1 carries it.
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;
    for (std::size_t v = 0; v < labelled1; ++v) byKey[known1.key(v)].push_back(v);
    auto someVertexCarries = [&](const std::string& label) {
        const auto at = byKey.find(known1.keyOfLabel(label));
        if (at == byKey.end()) return false;
        for (const std::size_t v : at->second)
            if (known1.carries(v, label)) return true;
        return false;
    };
    long lastX = -1, lastBlock = -1;
    for (std::size_t r = 0; r < vertexPart.size(); ++r) {
        Parsed p = check(r);
        if (!p.reason.empty()) {
            unusable(p.row, p.reason);
            continue;
        }
        MatchRow& row = p.row;
        if (row.kind == MatchRow::ND) {
            const std::vector<long> members = blockMembers(row.label1);
            if (!members.empty() && !someVertexCarries(row.label1)) {
                row.block1 = true;
                row.names1 = blockOf(row.label1, count1);
                if (row.names1.empty()) {
                    unusable(row, "its label \"" + withControlsShown(row.label1) + "\" names vertices past graph 1 (" +
                                      countName1 + "=" + std::to_string(count1) + ")");
                    continue;
                }
            } else {
                plainDeletions.push_back(rows.size());
            }
        }
        if (row.kind == MatchRow::NS) {
            reading.nsRows = true;
            // The rows of vertices and those of merged blocks, each by
            // their field 1.
            long& last = row.block1 ? lastBlock : lastX;
            if (row.x < last && reading.outOfOrder.count++ == 0) {
                reading.outOfOrder.firstLine = row.line;
                reading.outOfOrder.firstText = row.text;
                reading.outOfOrderAfter = last;
            }
            last = std::max(last, row.x);
        }
        for (const long v : row.names1) ++(*times)[v];
        rows.push_back(std::move(row));
    }
    auto namings = [times](long v) {
        const auto at = times->find(v);
        return at == times->end() ? 0 : at->second;
    };
    // An "nd" row without a block names the next vertex after the vertex of
    // the "nd" row before it that no row names and whose label it gives (a
    // vertex without a known label may have any; by order alone, every
    // vertex): graphmat writes them in vertex order.
    std::unordered_map<std::string, std::size_t> nextOfKey;  // first position in byKey that may still fit
    long next = 0;            // the vertex after the last one an "nd" row named
    long nextUnlabelled = known1.deletionsByOrder ? 0 : static_cast<long>(labelled1);
    std::vector<bool> dropped(rows.size(), false);
    for (const std::size_t at : plainDeletions) {
        MatchRow& row = rows[at];
        long found = count1;
        const std::string key = known1.keyOfLabel(row.label1);
        const auto bucket = known1.deletionsByOrder ? byKey.end() : byKey.find(key);
        if (bucket != byKey.end()) {
            std::size_t& k = nextOfKey[key];
            const std::vector<std::size_t>& list = bucket->second;
            while (k < list.size() && static_cast<long>(list[k]) < next) ++k;
            for (std::size_t j = k; j < list.size(); ++j) {
                const long v = static_cast<long>(list[j]);
                if (namings(v) == 0 && known1.carries(list[j], row.label1)) {
                    found = v;
                    break;
                }
            }
        }
        nextUnlabelled = std::max(nextUnlabelled, next);
        while (nextUnlabelled < count1 && namings(nextUnlabelled) != 0) ++nextUnlabelled;
        found = std::min(found, nextUnlabelled);
        if (found >= count1) {
            unusable(row, "names no vertex of graph 1 without a row");
            dropped[at] = true;
            continue;
        }
        row.x = found;
        row.names1 = {found};
        ++(*times)[found];
        next = found + 1;
    }
    // A count of graph 2 past the vertices the reader knows, where no row
    // names a vertex past them in either graph (a run of classes only, whose
    // count graphmat gives as its classes): the count's fault, not a list's.
    const long vertices1 = static_cast<long>(run.graph1.vertices), vertices2 = static_cast<long>(run.graph2.vertices);
    if (reading.counted2 > vertices2 && vertices2 > 0) {
        bool past = false;
        for (std::size_t r = 0; r < rows.size() && !past; ++r) {
            const MatchRow& row = rows[r];
            if (dropped[r]) continue;
            for (const long v : row.names1) past = past || v >= vertices1;
            if (row.kind != MatchRow::ND && !row.block2 && blockMembers(row.label2).empty())
                for (const long v : row.names2) past = past || v >= vertices2;
        }
        if (!past) {
            reading.countFault += std::string(reading.countFault.empty() ? "" : "; ") +
                                  "its \"Cost:\" line counts |V2|=" + std::to_string(reading.counted2) +
                                  ", more than the " + std::to_string(vertices2) + " " + run.graph2.countWords +
                                  " (no row names a vertex past them)";
            reading.counted2 = -1;
        }
    }
    // Every vertex that no row names, or two rows do.
    long once = 0;
    for (const auto& [v, n] : *times)
        if (n == 1 && v < count1) ++once;
    reading.unaccounted = std::max(count1, 0L) - once;
    for (long v = 0; v < count1 && reading.unaccounted > 0; ++v) {
        const int n = namings(v);
        if (n == 1) continue;
        reading.firstVertex = v;
        reading.firstNamings = n;
        break;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (dropped[r]) continue;
        MatchRow& row = rows[r];
        row.counts = true;
        for (const long v : row.names1)
            if (v >= count1 || namings(v) != 1) row.counts = false;
        reading.rows.push_back(std::move(row));
    }
    reading.namings = namings;
    std::stable_sort(reading.refused.begin(), reading.refused.end(),
                     [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
    return reading;
}

}  // namespace graphmat
