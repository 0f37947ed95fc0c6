// The match result file of one step, as the tracker reads it: the one
// reading of a match result file (readMatchResult) with the labels of the
// two versions, in the reader mode of the run; the rows it holds to those
// labels; and what it tells of the file on standard error: the rows it
// skips, the damage the reading finds.
#include <iostream>
#include <map>

#include "graph/GraphFileLines.h"
#include "graph/InputFiles.h"
#include "tunnel/Tunnel.h"

namespace graphmat {

namespace {

std::vector<std::string> labelsOf(const Graph& version) {
    std::vector<std::string> labels;
    for (const auto& v : version.V) labels.push_back(v->label);
    return labels;
}

// The reading of the file with the labels of two readings of the versions.
MatchReading readWith(std::string_view text, const std::vector<std::string>& older,
                      const std::vector<std::string>& newer, const std::string& olderWords,
                      const std::string& newerWords) {
    RunKnowledge run{KnownLabels::exactly(older), KnownLabels::exactly(newer)};
    run.graph1.countWords = olderWords;
    run.graph2.countWords = newerWords;
    return readMatchResult(text, run);
}

}  // namespace

const std::vector<std::string>& Tunnel::labelsInMode(const std::string& path, int mode) {
    const auto [at, added] = labelsByMode.try_emplace({path, mode});
    std::vector<std::string>& labels = at->second;
    if (!added) return labels;
    InputFile file;
    if (!file.open(path)) return labels;
    std::ostream silent(nullptr);
    Graph version;
    version.reading.trace = &silent;
    version.reading.pauses = false;
    version.reading.fileLines = contentLineCount(file.text());
    try {
        version.readInMode(file, mode);
    } catch (const std::exception&) {
        return labels;
    }
    labels = labelsOf(version);
    return labels;
}

// A file that counts or names more vertices than the classes: the reader
// mode whose reading of the older version has |V1| vertices and of the
// newer |V2|, else the one whose labels the rows past the classes give
// (mode 8 where both fit as well: its packages are numbered as mode 9's);
// mode 4 where neither fits.
int Tunnel::runModeOf(const matching& step, const MatchReading& reading) {
    if (step.g1Path.empty() || step.g2Path.empty()) return 4;
    const long classes1 = step.g2->vertices, classes2 = step.g1->vertices;
    int best = 4;
    long bestAgreeing = 0, bestCounted = 0;
    for (const int mode : {8, 9}) {
        const std::vector<std::string>& older = labelsInMode(step.g2Path, mode);
        const std::vector<std::string>& newer = labelsInMode(step.g1Path, mode);
        const long size1 = static_cast<long>(older.size()), size2 = static_cast<long>(newer.size());
        const long counted = (reading.counted1 == size1 ? 1 : 0) + (reading.counted2 == size2 ? 1 : 0);
        if (counted == 2) return mode;
        long agreeing = 0;
        for (const MatchRow& row : reading.rows) {
            if (row.kind != MatchRow::NS || row.block1 || row.block2 || (row.x < classes1 && row.y < classes2))
                continue;
            if (row.x < size1 && row.y < size2 && older[static_cast<std::size_t>(row.x)] == row.label1 &&
                newer[static_cast<std::size_t>(row.y)] == row.label2)
                ++agreeing;
        }
        if (agreeing > bestAgreeing || (agreeing == bestAgreeing && agreeing > 0 && counted > bestCounted)) {
            best = mode;
            bestAgreeing = agreeing;
            bestCounted = counted;
        }
    }
    return best;
}

Tunnel::StepReading Tunnel::readStep(const matching& step, std::string_view text) {
    const Graph& newer = *step.g1;
    const Graph& older = *step.g2;
    StepReading read;
    read.olderLabels = labelsOf(older);
    read.newerLabels = labelsOf(newer);
    read.reading = readWith(text, read.olderLabels, read.newerLabels, "classes of " + quotedPath(older.name),
                            "classes of " + quotedPath(newer.name));
    // A file of other content, a review list or a file cut short is told
    // by the caller as it is; a file that counts or names more vertices
    // than the classes is read again with the labels of every vertex of
    // the run's reader mode. The step itself is still the classes'.
    const MatchReading& first = read.reading;
    if (!first.holdsMatchLines || first.reviewList || !first.cutShort.empty()) return read;
    if (first.count1 <= older.vertices && first.count2 <= newer.vertices) return read;
    read.runMode = runModeOf(step, first);
    if (read.runMode == 4) return read;
    read.olderLabels = labelsInMode(step.g2Path, read.runMode);
    read.newerLabels = labelsInMode(step.g1Path, read.runMode);
    const std::string inMode = " in reader mode " + to_string(read.runMode);
    read.reading = readWith(text, read.olderLabels, read.newerLabels,
                            "vertices of " + quotedPath(older.name) + inMode,
                            "vertices of " + quotedPath(newer.name) + inMode);
    return read;
}

int Tunnel::getMatches(matching* mat, std::string file_path) {
    InputText text;
    try {
        text = readInput(file_path, true);
    } catch (const InputError& failure) {
        throw TunnelError("the match result file " + quotedPath(file_path) + " cannot be read: " + failure.reason);
    }
    if (!text.opened())
        throw TunnelError("the match result file " + quotedPath(file_path) + " does not open: " + text.failure());
    const StepReading read = readStep(*mat, std::string_view(text.begin(), text.size()));
    return countStep(mat, file_path, read);
}

namespace {

// A usable row whose label is not that of its vertex in the versions read:
// the vertices whose labels differ, as messages name them, and whether the
// row shows a file of another reading.
struct OtherLabel {
    const MatchRow* row;
    std::string vertices;
    bool anotherReading;
};

std::vector<OtherLabel> otherLabels(const Tunnel::matching& step, const Tunnel::StepReading& read) {
    const Graph& newer = *step.g1;
    const Graph& older = *step.g2;
    auto vertexOf = [&](long v, const Graph& version) {
        return (v < version.vertices ? "class " : "vertex ") + to_string(v) + " of " + quotedPath(version.name) +
               (v < version.vertices ? "" : " (read in reader mode " + to_string(read.runMode) + ")");
    };
    auto labelOf = [](const std::vector<std::string>& labels, long v) -> const std::string* {
        return v >= 0 && v < static_cast<long>(labels.size()) ? &labels[static_cast<std::size_t>(v)] : nullptr;
    };
    std::vector<OtherLabel> found;
    for (const MatchRow& row : read.reading.rows) {
        if (row.kind == MatchRow::NI) {
            const std::string* label = labelOf(read.newerLabels, row.y);
            if (label && row.label2 != *label)
                found.push_back({&row, vertexOf(row.y, newer) + " is " + quotedPath(*label), false});
            continue;
        }
        // An "nd" row placed by order where the labels cannot tell which
        // vertex it deletes (its label or another row's changed, two rows
        // swapped) is held to the label of that vertex.
        if (row.kind == MatchRow::ND) {
            const std::string* label = row.block1 ? nullptr : labelOf(read.olderLabels, row.x);
            if (label && row.label1 != *label)
                found.push_back({&row, vertexOf(row.x, older) + " is " + quotedPath(*label), false});
            continue;
        }
        if (row.kind != MatchRow::NS || row.block1 || row.block2) continue;
        const std::string* olderLabel = labelOf(read.olderLabels, row.x);
        const std::string* newerLabel = labelOf(read.newerLabels, row.y);
        if (!olderLabel || !newerLabel || (row.label1 == *olderLabel && row.label2 == *newerLabel)) continue;
        // Only what differs is quoted: the label of each vertex that the
        // row does not name. A label of a merged block's shape is a block
        // row's number changed, not another reading.
        std::string vertices;
        bool blockLabel = false;
        if (row.label1 != *olderLabel) {
            vertices = vertexOf(row.x, older) + " is " + quotedPath(*olderLabel);
            blockLabel = !blockMembers(row.label1).empty();
        }
        if (row.label2 != *newerLabel) {
            vertices += std::string(vertices.empty() ? "" : " and ") + vertexOf(row.y, newer) + " is " +
                        quotedPath(*newerLabel);
            blockLabel = blockLabel || !blockMembers(row.label2).empty();
        }
        found.push_back({&row, vertices, !blockLabel});
    }
    return found;
}

// A row of two vertices of the versions carries their labels, as graphmat
// writes them when it matched the two class diagram files in reader mode 4,
// 5, 8 or 9. One that names other labels pairs the vertices of another
// reading of the versions (a model graph file, say) or of other files: the
// step is refused at the first such usable row, with the labels that differ.
void refuseAnotherReading(const Tunnel::matching& step, const std::string& path, const std::vector<OtherLabel>& others) {
    for (const OtherLabel& other : others) {
        if (!other.anotherReading) continue;
        const MatchRow& row = *other.row;
        const bool ofClasses = row.x < step.g2->vertices && row.y < step.g1->vertices;
        throw TunnelError("the match result file " + quotedPath(path) + " does not pair the " +
                          (ofClasses ? "classes" : "vertices") + " of " + quotedPath(step.g2->name) + " and " +
                          quotedPath(step.g1->name) + ": its line " + to_string(row.line) + " pairs " +
                          quotedPath(row.label1) + " with " + quotedPath(row.label2) + ", but " + other.vertices);
    }
}

struct Skip {
    int line;
    std::string reason;
};

bool ofKindNs(const std::string& line) { return line.compare(0, 3, "ns,") == 0 || line == "ns"; }

// The "ns" lines whose pair the step does not read, counted on standard
// output for every step and named on standard error: the lines the reading
// cannot use, with its reason; the rows of merged blocks; the rows of
// packages and members of a run in reader mode 8 or 9, which are no fault
// and are told apart.
int tellSkippedRows(const Tunnel::matching& step, const std::string& path, const Tunnel::StepReading& read,
                    const std::vector<OtherLabel>& others, std::vector<const MatchRow*>& pairs) {
    const long classes1 = step.g2->vertices, classes2 = step.g1->vertices;
    std::vector<Skip> skips;
    for (const RefusedLine& refused : read.reading.refused)
        if (ofKindNs(refused.text)) skips.push_back({refused.line, refused.reason});
    std::map<const MatchRow*, const OtherLabel*> otherLabel;
    for (const OtherLabel& other : others) otherLabel[other.row] = &other;
    int pastTheClasses = 0;
    for (const MatchRow& row : read.reading.rows) {
        if (row.kind != MatchRow::NS) continue;
        const auto other = otherLabel.find(&row);
        if (other != otherLabel.end()) {
            skips.push_back({row.line, "its labels are not those of its vertices (" + other->second->vertices + ")"});
            continue;
        }
        if (row.x < classes1 && row.y < classes2) {
            pairs.push_back(&row);
            continue;
        }
        if (read.runMode != 4 && !row.block1 && !row.block2)
            ++pastTheClasses;
        else
            skips.push_back({row.line, "class numbers outside the two versions (or merged blocks)"});
    }
    std::stable_sort(skips.begin(), skips.end(), [](const Skip& a, const Skip& b) { return a.line < b.line; });
    const int skipped = static_cast<int>(skips.size()) + pastTheClasses;
    std::cout << "\n Skipped rows : " << skipped;
    if (pastTheClasses > 0)
        std::cerr << quotedPath(path) << ": a run in reader mode " << read.runMode << "; its "
                  << many(pastTheClasses, "row") << " of packages" << (read.runMode == 9 ? " and members" : "")
                  << (pastTheClasses == 1 ? " is" : " are") << " left aside, as the tracker follows the classes\n";
    if (!skips.empty())
        std::cerr << quotedPath(path) << ": " << many(static_cast<long>(skips.size()), "match row")
                  << " skipped (the first at line " << skips.front().line << ": " << skips.front().reason << ")\n";
    return skipped;
}

// What the reading finds damaged in a whole file, and an "ni" or "nd" row
// whose label is not that of its vertex in the version: one line on
// standard error; the step is read from the other rows. A file without a
// usable "ns" row pairs nothing: said rather than every class tracked as
// new in silence.
void tellDamage(const Tunnel::matching& step, const std::string& path, const Tunnel::StepReading& read,
                const std::vector<OtherLabel>& others) {
    const MatchReading& reading = read.reading;
    std::vector<std::string> parts;
    if (!reading.countFault.empty()) parts.push_back(reading.countFault);
    if (reading.unaccounted > 0) {
        const long v = reading.firstVertex;
        const long known = static_cast<long>(read.olderLabels.size());
        std::string part = "its rows do not account for " + to_string(reading.unaccounted) + " of the " +
                           to_string(reading.count1) + " vertices of ";
        // The version's vertices only: a count past them is the file's.
        if (reading.count1 <= known)
            part += quotedPath(step.g2->name) + " (graph 1; the first, ";
        else
            part += "graph 1, of which " + quotedPath(step.g2->name) + " has " + to_string(known) + " (the first, ";
        part += to_string(v);
        if (v >= 0 && v < known) part += " " + quotedPath(read.olderLabels[static_cast<std::size_t>(v)]);
        parts.push_back(part + ", is named by " +
                        (reading.firstNamings == 0 ? "no row" : to_string(reading.firstNamings) + " rows") + ")");
    }
    auto quoted = [](const FaultCount& fault) { return "(the first: " + firstRowQuoted(fault) + ")"; };
    const FaultCount& cut = reading.shortRows;
    if (cut.count > 0)
        parts.push_back(to_string(cut.count) + " of its rows " + (cut.count == 1 ? "is" : "are") + " cut short " +
                        quoted(cut));
    const FaultCount& unusable = reading.unusable;
    if (unusable.count > 0)
        parts.push_back(many(unusable.count, "line") + " among its vertex rows cannot be used " + quoted(unusable));
    // A label that differs from its vertex's without showing another
    // reading: one of the two files was changed, and the message names both.
    FaultCount labels;
    for (const OtherLabel& other : others)
        if (!other.anotherReading) labels.add(other.row->line, other.row->text, other.vertices);
    if (labels.count > 0)
        parts.push_back(many(labels.count, "row") + (labels.count == 1 ? " does" : " do") +
                        " not give the label of its vertex in the versions (the first: line " +
                        to_string(labels.firstLine) + ", " + quotedPath(withNonAsciiShown(labels.firstText)) + ": " +
                        labels.firstReason + ")");
    if (reading.outOfOrder.count > 0)
        parts.push_back("its \"ns\" rows are not in the order of their field 1 " + quoted(reading.outOfOrder));
    if (!parts.empty()) {
        std::cerr << quotedPath(path) << ": damaged: ";
        for (std::size_t k = 0; k < parts.size(); ++k) std::cerr << (k == 0 ? "" : "; ") << parts[k];
        std::cerr << "; the step is read from its other rows" << step.matchAgain << "\n";
    }
    if (!reading.nsRows)
        std::cerr << quotedPath(path) << ": no match rows (\"ns\" lines); no class of this step has a partner\n";
}

}  // namespace

int Tunnel::countStep(matching* mat, const std::string& file_path, const StepReading& read) {
    const std::vector<OtherLabel> others = otherLabels(*mat, read);
    refuseAnotherReading(*mat, file_path, others);
    std::vector<const MatchRow*> pairs;  // the usable rows of two classes that give their labels
    const int skipped = tellSkippedRows(*mat, file_path, read, others, pairs);
    tellDamage(*mat, file_path, read, others);
    countChanges(*mat, pairs);
    return skipped;
}

}  // namespace graphmat
