// The match result file as the tracker reads it: the row kinds and the
// check of a step's file before the step reads it.
#include "reports/MatchResultFile.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "graph/stdafx.h"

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
// 11) and of an "nd" row (fields 2 to 10).
constexpr std::size_t NS_TAIL = 7;
constexpr std::size_t ND_TAIL = 9;

bool digitsOnly(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number as graphmat prints it, a value that is not finite included.
bool printedNumber(const std::string& text) {
    if (text == "nan" || text == "-nan" || text == "inf" || text == "-inf") return true;
    return !text.empty() && leadingFloatLength(text) == text.size();
}

// The member vertices of a merged block label "_a_b__-terms--"; none for a
// label of another form.
std::vector<int> blockMembers(const std::string& label) {
    std::vector<int> members;
    if (label.empty() || label[0] != '_') return {};
    for (std::size_t k = 1;;) {
        const std::size_t start = k;
        while (k < label.size() && label[k] >= '0' && label[k] <= '9') ++k;
        if (!digitsOnly(label.substr(start, k - start)) || k >= label.size() || label[k] != '_') return {};
        members.push_back(std::stoi(label.substr(start, k - start)));
        if (++k < label.size() && label[k] == '_') return members;
    }
}

std::string joined(const std::vector<std::string>& fields, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t k = from; k < to; ++k) text += (k == from ? "" : ",") + fields[k];
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string nsTailFault(const std::vector<std::string>& fields, std::size_t tailStart) {
    const std::size_t tail = fields.size() > tailStart ? fields.size() - tailStart : 0;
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

VertexAccount accountVertices(const std::vector<std::string>& lines, const RunLabels& labels) {
    const std::vector<std::string>& older = labels.graph1;
    const std::vector<std::string>& newer = labels.graph2;
    VertexAccount account;
    account.vertices = static_cast<int>(older.size());
    auto begins = [](const std::string& line, std::string_view start) {
        return line.compare(0, start.size(), start) == 0;
    };
    std::size_t first = 0, last = lines.size();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (begins(line, "Cost:")) {
            const std::size_t at = line.find(" |V1|=");
            const std::size_t digits = at == std::string::npos ? 0 : at + 6;
            const std::size_t end = line.find_first_not_of("0123456789", digits);
            if (at != std::string::npos && digitsOnly(line.substr(digits, end - digits)))
                account.vertices = std::stoi(line.substr(digits, end - digits));
        }
        if (begins(line, " NODES,") && first == 0) first = k + 1;
        if (begins(line, " EDGES,")) {
            last = k;
            break;
        }
    }
    const int n = account.vertices;
    // How many rows name each vertex, kept for the vertices that rows name:
    // the count of the "Cost:" line decides no table of its own.
    std::unordered_map<int, int> named;
    auto unusable = [&](std::size_t k) {
        if (account.unusable++ == 0 || static_cast<int>(k) + 1 < account.firstUnusableLine) {
            account.firstUnusableLine = static_cast<int>(k) + 1;
            account.firstUnusable = lines[k];
        }
    };
    // Names the vertex x of an "ns" row, or the members of its block; false
    // when it names a vertex past |V1|.
    auto name = [&](const std::vector<int>& vertices) {
        for (const int v : vertices)
            if (v >= n) return false;
        for (const int v : vertices) ++named[v];
        return true;
    };
    struct Deletion {
        std::size_t line;
        std::string label;
    };
    std::vector<Deletion> deletions;
    for (std::size_t k = first; k < last; ++k) {
        const std::string& line = lines[k];
        if (line.empty() || begins(line, "Cost:") || begins(line, "Penalties : ")) continue;
        if (line == "ni" || begins(line, "ni,")) continue;  // graph 2's rows name no vertex of graph 1
        const std::vector<std::string> f = rowFields(line);
        if (f[0] == "nd") {
            const std::size_t size = f.size();
            bool form = size >= ROW_KINDS[1].fields && printedNumber(f[size - 3]) && printedNumber(f[size - 2]) &&
                        f[size - 1].empty();
            for (std::size_t j = size - ND_TAIL; form && j < size - 3; ++j) form = f[j].empty();
            if (!form) {
                unusable(k);
                continue;
            }
            const std::string label = joined(f, 1, size - ND_TAIL);
            const std::vector<int> members = blockMembers(label);
            if (members.empty())
                deletions.push_back({k, label});
            else if (!name(members))
                unusable(k);
            continue;
        }
        if (f[0] != "ns" || f.size() < ROW_KINDS[0].fields || !digitsOnly(f[1]) || !digitsOnly(f[2]) ||
            !nsTailFault(f, f.size() - NS_TAIL).empty()) {
            unusable(k);
            continue;
        }
        const std::size_t x = std::stoul(f[1]), y = std::stoul(f[2]);
        const std::string pair = joined(f, 3, f.size() - NS_TAIL);
        bool form = true;
        if (x < older.size())
            form = y < newer.size() ? pair == older[x] + "," + newer[y] : begins(pair, older[x] + ",");
        else if (y < newer.size())
            form = endsWith(pair, "," + newer[y]);
        if (form && static_cast<int>(x) < n) {
            form = name({static_cast<int>(x)});
        } else if (form) {
            const std::vector<int> members = blockMembers(f[3]);
            form = !members.empty() && name(members);
        }
        if (!form) {
            unusable(k);
            continue;
        }
        account.nsRows = true;
    }
    // An "nd" row without a block names the lowest vertex of its label
    // that no row named so far; a vertex without a known label (numbered
    // after the classes) may have any.
    auto namings = [&](int v) {
        const auto at = named.find(v);
        return at == named.end() ? 0 : at->second;
    };
    const int labelled = static_cast<int>(std::min(older.size(), static_cast<std::size_t>(n)));
    std::unordered_map<std::string, std::deque<int>> free;
    for (int v = 0; v < labelled; ++v)
        if (namings(v) == 0) free[older[static_cast<std::size_t>(v)]].push_back(v);
    int nextUnlabelled = labelled;  // the lowest vertex past the labels that may still be free
    auto freeUnlabelled = [&] {
        while (nextUnlabelled < n && namings(nextUnlabelled) != 0) ++nextUnlabelled;
        return nextUnlabelled;
    };
    for (const Deletion& d : deletions) {
        auto byLabel = free.find(d.label);
        const int a = byLabel == free.end() || byLabel->second.empty() ? n : byLabel->second.front();
        const int b = freeUnlabelled();
        if (a == n && b == n) {
            unusable(d.line);
            continue;
        }
        if (a < b) byLabel->second.pop_front();
        ++named[std::min(a, b)];
    }
    // Every vertex that no row names, or two rows do; the vertices named
    // once are counted in the table, the others are all the rest.
    int once = 0;
    for (const auto& [v, rows] : named)
        if (rows == 1) ++once;
    account.unaccounted = n - once;
    for (int v = 0; v < n && account.unaccounted > 0; ++v) {
        const int rows = namings(v);
        if (rows == 1) continue;
        account.firstVertex = v;
        account.firstNamings = rows;
        break;
    }
    return account;
}

}  // namespace graphmat
