// The rows of the vertex part: each line checked against the fields
// graphmat writes for its kind and against the counts, the merged blocks
// its labels name, the order of the "ns" rows, and the vertex each "nd"
// row deletes.
#include "reports/MatchRows.h"

#include <cmath>

#include "graph/InputFiles.h"
#include "graph/stdafx.h"

namespace graphmat {

std::function<int(long)> RowsRead::namings() const {
    return [times = times](long v) {
        const auto at = times->find(v);
        return at == times->end() ? 0 : at->second;
    };
}

long namedOnce(const RowsRead& read, long count1) {
    long once = 0;
    for (const auto& [v, n] : *read.times)
        if (n == 1 && v < count1) ++once;
    return once;
}

namespace {

void refuse(RowsRead& read, const MatchRow& row, const std::string& reason) {
    read.unusable.add(row.line, row.text, reason);
    read.refused.push_back({row.line, row.text, reason, false, true});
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

// Why the fields that graphmat writes empty or as numbers in a row of the
// kind `kind` are not so ("" when they are): "ns" 5 to 7 empty, 8 to 11
// numbers; "nd" 2 to 7 empty, 8 and 9 numbers, 10 empty; "ni" 3 to 7
// empty, 8 a number, 9 empty, 10 a number, 11 empty.
std::string shapeFault(const std::vector<std::string>& f, const std::string& kind) {
    std::string fault;
    if (kind == "ns") {
        if ((fault = notEmpty(f, 5, 7)).empty()) fault = noNumber(f, 8, 11);
    } else if (kind == "nd") {
        if ((fault = notEmpty(f, 2, 7)).empty() && (fault = noNumber(f, 8, 9)).empty()) fault = notEmpty(f, 10, 10);
    } else if ((fault = notEmpty(f, 3, 7)).empty() && (fault = noNumber(f, 8, 8)).empty() &&
               (fault = notEmpty(f, 9, 9)).empty() && (fault = noNumber(f, 10, 10)).empty()) {
        fault = notEmpty(f, 11, 11);
    }
    return fault;
}

// Why a row with another number of fields than its kind has cannot be
// used, with what the fields show: a row joined to the next one (a field
// that ends in the kind of a row, the fields of that row after it); or,
// where its first fields are a row of its kind, empty fields after its
// last one, or a field filled after it.
std::string fieldCountFault(const std::vector<std::string>& f, const std::string& kind, std::size_t want) {
    const std::string fault =
        "has " + std::to_string(f.size()) + " fields, where an \"" + kind + "\" row has " + std::to_string(want);
    if (f.size() < want) return fault;
    for (std::size_t k = 1; k < f.size(); ++k)
        for (const std::string next : {"ns", "nd", "ni"})
            if (f[k].size() >= next.size() && f[k].compare(f[k].size() - next.size(), next.size(), next) == 0 &&
                f.size() - k == rowKindFields(next))
                return fault + ": a row joined to the next one at its field " + std::to_string(k) + ", \"" +
                       withControlsShown(f[k]) + "\"";
    if (!shapeFault(std::vector<std::string>(f.begin(), f.begin() + static_cast<long>(want)), kind).empty())
        return fault;
    std::size_t filled = want;
    while (filled < f.size() && f[filled].empty()) ++filled;
    if (filled == f.size())
        return fault + ": " + many(static_cast<long>(f.size() - want), "empty field") + " after its last one";
    return fault + ": its field " + std::to_string(filled) + ", \"" + withControlsShown(f[filled]) +
           "\", follows its last one";
}

// A whole line of the vertex part read: the row, or why it cannot be used.
struct Parsed {
    MatchRow row;
    std::string reason;
};

Parsed checkNd(Parsed p, const std::vector<std::string>& f) {
    if (!(p.reason = shapeFault(f, "nd")).empty()) return p;
    p.row.kind = MatchRow::ND;
    p.row.label1 = f[1];
    p.row.costs = {f[8], f[9]};
    return p;
}

Parsed checkNi(Parsed p, const std::vector<std::string>& f, const Counts& counts) {
    if (!(p.reason = shapeFault(f, "ni")).empty()) return p;
    MatchRow& row = p.row;
    row.kind = MatchRow::NI;
    row.y = vertexNumber(f[1]);
    if (row.y >= counts.count2) {
        p.reason = "its vertex " + f[1] + " is none of graph 2 (" + counts.name2 + "=" + std::to_string(counts.count2) +
                   ")";
        return p;
    }
    row.label2 = f[2];
    row.names2 = {row.y};
    row.costs = {f[8], f[10]};
    return p;
}

// Each number of an "ns" row names its vertex, or at or past the count of
// its graph the members of the merged block its label names.
bool namesVertices(Parsed& p, const std::string& digits, const std::string& label, long count,
                   const std::string& countName, int graph, std::vector<long>& into, bool& block) {
    const long v = vertexNumber(digits);
    if (v < count) {
        into = {v};
        return true;
    }
    into = blockMembersBelow(label, count);
    block = true;
    if (!into.empty()) return true;
    p.reason = "its vertex " + digits + " is none of graph " + std::to_string(graph) + " (" + countName + "=" +
               std::to_string(count) + ") and its label \"" + withControlsShown(label) + "\" none of a merged block";
    return false;
}

Parsed checkNs(Parsed p, const std::vector<std::string>& f, const Counts& counts) {
    if (!allDigits(f[2])) {
        p.reason = "its field 2, \"" + withControlsShown(f[2]) + "\", is no vertex number";
        return p;
    }
    if (!(p.reason = shapeFault(f, "ns")).empty()) return p;
    // The overall costs that the tracker adds up: finite numbers, read once
    // here.
    double overall[2] = {0, 0};
    for (std::size_t k = 9; k <= 10; ++k)
        if (!from_string(f[k], overall[k - 9]) || !std::isfinite(overall[k - 9])) {
            p.reason = "its field " + std::to_string(k) + ", \"" + f[k] + "\", is no finite number";
            return p;
        }
    MatchRow& row = p.row;
    row.kind = MatchRow::NS;
    row.x = vertexNumber(f[1]);
    row.y = vertexNumber(f[2]);
    row.label1 = f[3];
    row.label2 = f[4];
    row.costs = {f[8], f[9], f[10], f[11]};
    row.overall1 = overall[0];
    row.overall2 = overall[1];
    if (!namesVertices(p, f[1], f[3], counts.count1, counts.name1, 1, row.names1, row.block1)) return p;
    namesVertices(p, f[2], f[4], counts.count2, counts.name2, 2, row.names2, row.block2);
    return p;
}

// A whole line of the vertex part: a row of the fields graphmat writes for
// its kind, or why it cannot be used.
Parsed checkRow(const VertexPartLine& line, const std::vector<std::string>& f, const Counts& counts) {
    Parsed p;
    p.row.line = line.number;
    p.row.text = line.text;
    const std::string& kind = f[0];
    if (kind != "ns" && kind != "nd" && kind != "ni") {
        p.reason = "is no \"ns\", \"nd\" or \"ni\" row";
        return p;
    }
    const std::size_t want = rowKindFields(kind);
    if (f.size() != want) {
        p.reason = fieldCountFault(f, kind, want);
        return p;
    }
    if (kind == "nd") return checkNd(p, f);
    if (!allDigits(f[1])) {
        p.reason = "its field 1, \"" + withControlsShown(f[1]) + "\", is no vertex number";
        return p;
    }
    return kind == "ni" ? checkNi(p, f, counts) : checkNs(p, f, counts);
}

// The labels known of graph 1's vertices below the count, by their keys.
struct LabelIndex {
    const KnownLabels& known;
    std::size_t labelled;  // the vertices below both the count and the labels known
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;

    LabelIndex(const KnownLabels& labels, long count)
        : known(labels), labelled(std::min(labels.count, static_cast<std::size_t>(std::max(count, 0L)))) {
        for (std::size_t v = 0; v < labelled; ++v) byKey[known.key(v)].push_back(v);
    }
    // A label of a merged block's shape names a block only when no vertex
    // of graph 1 carries it.
    bool someVertexCarries(const std::string& label) const {
        if (byKey.empty()) return false;
        const auto at = byKey.find(known.keyOfLabel(label));
        if (at == byKey.end()) return false;
        for (const std::size_t v : at->second)
            if (known.carries(v, label)) return true;
        return false;
    }
};

// Whether the labels can tell which vertex an "nd" row deletes: none is
// lost, the caller does not say otherwise, and every usable "ns" row gives
// its vertex of graph 1 the label known of it.
bool labelsAgree(const std::vector<MatchRow>& rows, const LabelIndex& index) {
    if (!index.known.complete || index.known.deletionsByOrder) return false;
    for (const MatchRow& row : rows)
        if (row.kind == MatchRow::NS && !row.block1 && row.x < static_cast<long>(index.labelled) &&
            !index.known.carries(static_cast<std::size_t>(row.x), row.label1))
            return false;
    return true;
}

// The "nd" rows of graph 1 still to place: those without a block, and
// those of a merged block's label that no vertex known carries (positions
// in the rows read, in file order). The members of the blocks are not yet
// among the rows' namings.
struct Deletions {
    std::vector<std::size_t> plain, blocks;
};

// One way to read the "nd" rows: by the labels or by order, the rows of a
// block's label as blocks or as vertices of that label; the vertex each
// row it places deletes (the count of graph 1 where it names none left),
// and whether the rows then name each vertex below the count once.
struct Placement {
    bool byOrder = false, blocksAsVertices = false;
    std::vector<std::size_t> rows;  // the rows it places, in file order
    std::vector<long> placed;
    bool accountsForEach = false;
};

// The vertex each "nd" row that `placement` places deletes: the next vertex
// after the vertex of the "nd" row before it that no other row names and
// whose label it gives (a vertex without a known label may have any; by
// order alone, every vertex): graphmat writes them in vertex order. The
// vertices found rise, so no two rows find one.
void placeDeletions(const RowsRead& read, const std::function<int(long)>& namings, const LabelIndex& index,
                    long count1, Placement& placement) {
    const std::size_t labelled = placement.byOrder ? 0 : index.labelled;
    std::unordered_map<std::string, std::size_t> nextOfKey;  // first position in byKey that may still fit
    long next = 0;  // the vertex after the last one an "nd" row named
    long nextUnlabelled = static_cast<long>(labelled);
    for (const std::size_t at : placement.rows) {
        const MatchRow& row = read.rows[at];
        long found = count1;
        const std::string key = index.known.keyOfLabel ? index.known.keyOfLabel(row.label1) : row.label1;
        const auto bucket = index.byKey.find(key);
        if (labelled > 0 && bucket != index.byKey.end()) {
            std::size_t& k = nextOfKey[key];
            const std::vector<std::size_t>& list = bucket->second;
            while (k < list.size() && static_cast<long>(list[k]) < next) ++k;
            for (std::size_t j = k; j < list.size(); ++j) {
                const long v = static_cast<long>(list[j]);
                if (namings(v) == 0 && index.known.carries(list[j], row.label1)) {
                    found = v;
                    break;
                }
            }
        }
        nextUnlabelled = std::max(nextUnlabelled, next);
        while (nextUnlabelled < count1 && namings(nextUnlabelled) != 0) ++nextUnlabelled;
        found = std::min(found, nextUnlabelled);
        placement.placed.push_back(found);
        if (found < count1) next = found + 1;
    }
}

// The vertices the "nd" rows name under `placement`: the members of the
// blocks it reads as blocks, and the vertices it places.
std::vector<long> deletedVertices(const RowsRead& read, const Deletions& deletions, const Placement& placement) {
    std::vector<long> named;
    if (!placement.blocksAsVertices)
        for (const std::size_t at : deletions.blocks)
            named.insert(named.end(), read.rows[at].names1.begin(), read.rows[at].names1.end());
    named.insert(named.end(), placement.placed.begin(), placement.placed.end());
    return named;
}

Placement place(const RowsRead& read, const Deletions& deletions, const LabelIndex& index, long count1, bool byOrder,
                bool blocksAsVertices) {
    Placement placement;
    placement.byOrder = byOrder;
    placement.blocksAsVertices = blocksAsVertices;
    placement.rows = deletions.plain;
    std::unordered_map<long, int> blockNamings;
    if (blocksAsVertices) {
        placement.rows.insert(placement.rows.end(), deletions.blocks.begin(), deletions.blocks.end());
        std::sort(placement.rows.begin(), placement.rows.end());
    } else {
        for (const std::size_t at : deletions.blocks)
            for (const long v : read.rows[at].names1) ++blockNamings[v];
    }
    const std::function<int(long)> rowNamings = read.namings();
    const std::function<int(long)> namings = [&](long v) {
        const auto at = blockNamings.find(v);
        return rowNamings(v) + (at == blockNamings.end() ? 0 : at->second);
    };
    placeDeletions(read, namings, index, count1, placement);
    // The vertices below the count named once, with what the "nd" rows add.
    std::unordered_map<long, int> more;
    for (const long v : deletedVertices(read, deletions, placement))
        if (v < count1) ++more[v];
    long once = namedOnce(read, count1);
    for (const auto& [v, n] : more) {
        const int before = rowNamings(v);
        once += (before + n == 1 ? 1 : 0) - (before == 1 ? 1 : 0);
    }
    placement.accountsForEach = once == count1;
    return placement;
}

// Which vertex each "nd" row deletes, decided once for every reader: by the
// labels where they can tell (none lost, none another than a usable row
// gives), else by order alone; by order too where the labels leave vertices
// that the order accounts for (an "nd" row's label or the label known of
// its vertex changed, two "nd" rows swapped); and a label of a merged
// block's shape that no vertex known carries read as a vertex's where only
// so the rows account for each vertex (the list's row of a deleted class
// "_0_1__Foo" renamed). Where no reading accounts for each vertex, the
// first stands.
Placement choosePlacement(const RowsRead& read, const Deletions& deletions, const LabelIndex& index, long count1,
                          bool labelsTell) {
    Placement first = place(read, deletions, index, count1, !labelsTell, false);
    if (first.accountsForEach) return first;
    if (labelsTell) {
        Placement inOrder = place(read, deletions, index, count1, true, false);
        if (inOrder.accountsForEach) return inOrder;
    }
    if (!deletions.blocks.empty()) {
        Placement asVertices = place(read, deletions, index, count1, true, true);
        if (asVertices.accountsForEach) return asVertices;
    }
    return first;
}

void takePlacement(RowsRead& read, const Deletions& deletions, const Placement& placement, long count1) {
    read.byOrder = placement.byOrder;
    if (!placement.blocksAsVertices)
        for (const std::size_t at : deletions.blocks)
            for (const long v : read.rows[at].names1) ++(*read.times)[v];
    for (std::size_t k = 0; k < placement.rows.size(); ++k) {
        MatchRow& row = read.rows[placement.rows[k]];
        row.block1 = false;
        row.names1.clear();
        if (placement.placed[k] >= count1) {
            refuse(read, row, "names no vertex of graph 1 without a row");
            read.dropped[placement.rows[k]] = true;
            continue;
        }
        row.x = placement.placed[k];
        row.names1 = {placement.placed[k]};
        ++(*read.times)[placement.placed[k]];
    }
}

}  // namespace

RowsRead readRows(const std::vector<VertexPartLine>& lines, const std::vector<std::vector<std::string>>& fields,
                  const Counts& counts, const RunKnowledge& run) {
    RowsRead read;
    const LabelIndex index(run.graph1, counts.count1);
    Deletions deletions;
    long lastX = -1, lastBlock = -1;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        Parsed p = checkRow(lines[r], fields[r], counts);
        if (!p.reason.empty()) {
            refuse(read, p.row, p.reason);
            continue;
        }
        MatchRow& row = p.row;
        if (row.kind == MatchRow::ND) {
            if (!blockMembers(row.label1).empty() && !index.someVertexCarries(row.label1)) {
                row.block1 = true;
                row.names1 = blockMembersBelow(row.label1, counts.count1);
                if (row.names1.empty()) {
                    refuse(read, row, "its label \"" + withControlsShown(row.label1) + "\" names vertices past graph 1 (" +
                                      counts.name1 + "=" + std::to_string(counts.count1) + ")");
                    continue;
                }
                deletions.blocks.push_back(read.rows.size());
            } else {
                deletions.plain.push_back(read.rows.size());
            }
        }
        if (row.kind == MatchRow::NS) {
            read.nsRows = true;
            // The rows of vertices and those of merged blocks, each by
            // their field 1.
            long& last = row.block1 ? lastBlock : lastX;
            if (row.x < last && read.outOfOrder.count++ == 0) {
                read.outOfOrder.firstLine = row.line;
                read.outOfOrder.firstText = row.text;
                read.outOfOrder.firstReason = "after a row of vertex " + std::to_string(last);
            }
            last = std::max(last, row.x);
        }
        if (row.kind != MatchRow::ND)
            for (const long v : row.names1) ++(*read.times)[v];
        read.rows.push_back(std::move(row));
    }
    read.dropped.assign(read.rows.size(), false);
    const Placement placement =
        choosePlacement(read, deletions, index, counts.count1, labelsAgree(read.rows, index));
    takePlacement(read, deletions, placement, counts.count1);
    return read;
}

}  // namespace graphmat
