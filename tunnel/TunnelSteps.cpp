// Per-step change counts: the match result file of one pair of consecutive
// versions gives every class of the newer version its image in the older
// one; members and relations are compared with the image's.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>

#include "graph/GraphFileLines.h"
#include "graph/InputFiles.h"
#include "reports/MatchReading.h"
#include "reports/MatchResultFile.h"
#include "tunnel/Tunnel.h"
#include "tunnel/TunnelNumbers.h"

namespace graphmat {

using List = Tunnel::matching::List;

const Tunnel::ChangeKind Tunnel::changeKinds[Tunnel::CHANGE_KINDS] = {
    {"DelAtt", &matching::nbDelAttList, &matching::p_DelAttList},
    {"AddAtt", &matching::nbAddAttList, &matching::p_AddAttList},
    {"DelMet", &matching::nbDelMetList, &matching::p_DelMetList},
    {"AddMet", &matching::nbAddMetList, &matching::p_AddMetList},
    {"RenMet", &matching::nbRenMetList, &matching::p_RenMetList},
    {"ModMet", &matching::nbModMetList, &matching::p_ModMetList},
    {"DelRel", &matching::nbDelRelList, &matching::p_DelRelList},
    {"AddRel", &matching::nbAddRelList, &matching::p_AddRelList},
    {"ModRel", &matching::nbModRelList, &matching::p_ModRelList},
    {"DelRelIn", &matching::nbDelRelInList, &matching::p_DelRelInList},
    {"AddRelIn", &matching::nbAddRelInList, &matching::p_AddRelInList},
    {"ModRelIn", &matching::nbModRelInList, &matching::p_ModRelInList},
    {"DelRelOut", &matching::nbDelRelOutList, &matching::p_DelRelOutList},
    {"AddRelOut", &matching::nbAddRelOutList, &matching::p_AddRelOutList},
    {"ModRelOut", &matching::nbModRelOutList, &matching::p_ModRelOutList},
};

namespace {

// Positions of the change kinds in Tunnel::changeKinds.
enum Kind {
    DelAtt, AddAtt, DelMet, AddMet, RenMet, ModMet,
    DelRel, AddRel, ModRel, DelRelIn, AddRelIn, ModRelIn, DelRelOut, AddRelOut, ModRelOut
};

constexpr std::size_t ROW_FIELDS = 20;  // most fields a match row may have
// The fields of an "ns" row up to its second overall cost (field 10).
constexpr std::size_t FIELDS_TO_COSTS = 11;

// Which size of the image a percentage is taken of, and what it is when
// that size is 0: 0, or 100 x the count.
enum Base { ATTRIBUTES, METHODS, RELATIONS, RELATIONS_IN, RELATIONS_OUT };
struct PercentRule {
    Base base;
    bool hundredfoldWhenNoBase;
};
const PercentRule percentRules[Tunnel::CHANGE_KINDS] = {
    {ATTRIBUTES, false},   {ATTRIBUTES, true},    {METHODS, false},      {METHODS, true},
    {METHODS, false},      {METHODS, false},      {RELATIONS, false},    {RELATIONS, true},
    {RELATIONS, true},     {RELATIONS_IN, false}, {RELATIONS_IN, true},  {RELATIONS_IN, true},
    {RELATIONS_OUT, false}, {RELATIONS_OUT, true}, {RELATIONS_OUT, true},
};

// 100 x count / base in integer arithmetic, truncated toward zero.
int percentage(int count, int base, bool hundredfoldWhenNoBase) {
    if (base == 0) return hundredfoldWhenNoBase ? truncToInt(100.0 * count) : 0;
    return static_cast<int>(100LL * count / base);
}

// True when the text of a match row from `start` on is `label`, then the
// end of the row or ",". Labels are written unquoted, so a label that holds
// a "," is compared whole all the same.
bool labelFollows(const std::string& row, std::size_t start, const std::string& label) {
    if (start > row.size() || row.compare(start, label.size(), label) != 0) return false;
    const std::size_t end = start + label.size();
    return end == row.size() || row.compare(end, 1, SEPARATOR) == 0;
}

// The same for the older label, ",", the newer label: the text of a match
// row after its kind and two numbers.
bool labelsFollow(const std::string& row, std::size_t start, const std::string& older, const std::string& newer) {
    return labelFollows(row, start, older + SEPARATOR + newer);
}

// Why an "ns" row of `fields` fields, fewer than graphmat writes, is
// skipped: what a cut took of it.
std::string cutShortRow(std::size_t fields) {
    return "a row cut short: " + to_string(fields) + (fields == 1 ? " field" : " fields") +
           (fields < FIELDS_TO_COSTS ? ", without the overall costs of fields 9 and 10"
                        : ", without field 11 (its overall cost of field 10 may be cut)");
}

// Field k of a row, empty when the row has fewer.
std::string fieldText(const std::vector<std::string>& fields, std::size_t k) {
    return k < fields.size() ? fields[k] : "";
}

}  // namespace

int arcCount(const Edge* e) { return e ? static_cast<int>(e->label.size()) : 0; }

int arcCount(const std::vector<Edge*>& list) {
    int arcs = 0;
    for (const Edge* e : list) arcs += arcCount(e);
    return arcs;
}

std::map<std::string, int> classDiff(const Vertex* older, const Vertex* newer) {
    int sameAtt = 0, sameMet = 0, renMet = 0, modMet = 0;

    // Each member of the newer class stands for one member of the older
    // class at most, so no change count goes negative.
    std::set<const ClassAttribute*> takenAtt;
    for (const auto& [key, a] : older->attributes) {
        auto range = newer->attributes.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            const ClassAttribute* candidate = it->second.get();
            if (takenAtt.count(candidate) || candidate->compare(*a) != 1) continue;
            takenAtt.insert(candidate);
            ++sameAtt;
            break;
        }
    }

    std::set<const ClassMethod*> met12, met21;  // older and newer methods kept as they were
    for (const auto& [key, x] : older->methods) {
        auto range = newer->methods.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            const ClassMethod* y = it->second.get();
            if (met21.count(y) || x->compare(*y) != 1) continue;
            met12.insert(x.get());
            met21.insert(y);
            ++sameMet;
            break;
        }
    }

    std::vector<const ClassMethod*> methods1, methods2;
    for (const auto& entry : older->methods)
        if (!met12.count(entry.second.get())) methods1.push_back(entry.second.get());
    for (const auto& entry : newer->methods)
        if (!met21.count(entry.second.get())) methods2.push_back(entry.second.get());

    if (!methods1.empty() && !methods2.empty()) {
        const std::size_t rows = methods1.size(), cols = methods2.size();
        std::vector<double> simMet(rows * cols);
        std::vector<double> best1(rows, -1), best2(cols, -1);
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < cols; ++j) {
                double s = 0;
                if (methods1[i]->name == methods2[j]->name) s += 0.5;
                if (methods1[i]->output == methods2[j]->output) s += 0.2;
                if (methods1[i]->inputs == methods2[j]->inputs) s += 0.3;
                if (s < 0.5) s = -1;
                simMet[i * cols + j] = s;
                best1[i] = std::max(best1[i], s);
                best2[j] = std::max(best2[j], s);
            }
        for (std::size_t i = 0; i < rows; ++i) {
            for (std::size_t j = 0; j < cols; ++j) {
                const double s = simMet[i * cols + j];
                if (s < 0.5 || s < best1[i] || s < best2[j]) continue;
                for (std::size_t k = 0; k < cols; ++k) simMet[i * cols + k] = -1;
                for (std::size_t k = 0; k < rows; ++k) simMet[k * cols + j] = -1;
                if (methods1[i]->name != methods2[j]->name)
                    ++renMet;
                else
                    ++modMet;
                break;
            }
        }
    }
    return {{"sameAtt", sameAtt}, {"sameMet", sameMet}, {"renMet", renMet}, {"modMet", modMet}};
}

std::map<std::string, int> relDiff(const Edge* e, const Edge* _e) {
    int labels1[4] = {0, 0, 0, 0}, labels2[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        if (e) labels1[k] = e->labels[k];
        if (_e) labels2[k] = _e->labels[k];
    }
    for (int k = 1; k <= 3; ++k) {
        const int common = std::min({10000, labels1[k], labels2[k]});
        labels1[k] -= common;
        labels2[k] -= common;
    }
    return {{"addRel", labels2[1] + labels2[2] + labels2[3]}, {"delRel", labels1[1] + labels1[2] + labels1[3]}};
}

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
    for (const auto& v : version.V) labels.push_back(v->label);
    return labels;
}

int Tunnel::getMatches(matching* mat, std::string file_path) {
    const Graph& g1 = *mat->g1;  // newer
    const Graph& g2 = *mat->g2;  // older
    const int n1 = g1.vertices, n2 = g2.vertices;

    std::vector<int> image(n1, -1), cost(n1, 0), bCost(n1, 0);
    std::vector<int> nbAtt(n1), nbMet(n1), nbRel(n1), nbRelIn(n1), nbRelOut(n1);
    std::vector<std::vector<int>> count(CHANGE_KINDS, std::vector<int>(n1, 0));
    std::vector<std::vector<int>> percent(CHANGE_KINDS, std::vector<int>(n1, 0));
    for (int c = 0; c < n1; ++c) {
        const Vertex& v = *g1.V[c];
        nbAtt[c] = static_cast<int>(v.attributes.size());
        nbMet[c] = static_cast<int>(v.methods.size());
        nbRel[c] = arcCount(v.edges);
        nbRelIn[c] = arcCount(v.in);
        nbRelOut[c] = arcCount(v.out);
    }

    // Rows "ns", older class (graph 1), newer class (graph 2), ..., the two
    // overall costs in fields 9 and 10: the rows that the reading of a match
    // result file uses, and no other.
    InputText text;
    try {
        text = readInput(file_path);
    } catch (const InputError& failure) {
        throw TunnelError("the match result file " + quotedPath(file_path) + " cannot be read: " + failure.reason);
    }
    if (!text.opened())
        throw TunnelError("the match result file " + quotedPath(file_path) + " does not open: " + text.failure());
    std::vector<std::string> olderLabels, newerLabels;
    for (const auto& v : g2.V) olderLabels.push_back(v->label);
    for (const auto& v : g1.V) newerLabels.push_back(v->label);
    const std::string_view resultText(text.begin(), text.size());
    RunKnowledge run{KnownLabels::exactly(olderLabels), KnownLabels::exactly(newerLabels)};
    run.graph1.countWords = "classes of " + quotedPath(g2.name);
    run.graph2.countWords = "classes of " + quotedPath(g1.name);
    MatchReading reading = readMatchResult(resultText, run);
    // The labels that rows are held to: the classes, or every vertex of a
    // run made in reader mode 8 or 9, whose packages (and members) are
    // numbered after the classes. The step itself is still the classes'.
    const std::vector<std::string>* olderKnown = &olderLabels;
    const std::vector<std::string>* newerKnown = &newerLabels;
    // A count past the classes, or a row that names a vertex past them:
    // the reader mode whose reading of the older version has |V1| vertices
    // and of the newer |V2|, else the one whose labels the rows past the
    // classes give (mode 8 where both fit as well: its packages are numbered
    // as mode 9's); mode 4 where neither fits.
    auto chooseRunMode = [&]() {
        if (mat->g1Path.empty() || mat->g2Path.empty()) return 4;
        int best = 4;
        long bestAgreeing = 0, bestCounted = 0;
        for (const int mode : {8, 9}) {
            const std::vector<std::string>& older = labelsInMode(mat->g2Path, mode);
            const std::vector<std::string>& newer = labelsInMode(mat->g1Path, mode);
            const long size1 = static_cast<long>(older.size()), size2 = static_cast<long>(newer.size());
            const long counted = (reading.counted1 == size1 ? 1 : 0) + (reading.counted2 == size2 ? 1 : 0);
            if (counted == 2) return mode;
            long agreeing = 0;
            for (const MatchRow& row : reading.rows) {
                if (row.kind != MatchRow::NS || row.block1 || row.block2 || (row.x < n2 && row.y < n1)) continue;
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
    };
    int runMode = 4;
    if (reading.count1 > n2 || reading.count2 > n1) {
        runMode = chooseRunMode();
        if (runMode != 4) {
            olderKnown = &labelsInMode(mat->g2Path, runMode);
            newerKnown = &labelsInMode(mat->g1Path, runMode);
            run = RunKnowledge{KnownLabels::exactly(*olderKnown), KnownLabels::exactly(*newerKnown)};
            run.graph1.countWords = "vertices of " + quotedPath(g2.name) + " in reader mode " + to_string(runMode);
            run.graph2.countWords = "vertices of " + quotedPath(g1.name) + " in reader mode " + to_string(runMode);
            reading = readMatchResult(resultText, run);
        }
    }

    // A row that names other labels than the vertices of its numbers pairs
    // the vertices of another reading of the versions (a model graph file,
    // say) or of other files.
    auto vertexOf = [&](long v, bool older) {
        const Graph& version = older ? g2 : g1;
        return (v < version.vertices ? "class " : "vertex ") + to_string(v) + " of " + quotedPath(version.name) +
               (v < version.vertices ? "" : " (read in reader mode " + to_string(runMode) + ")");
    };
    auto checkLabels = [&](const std::string& line, long p, long c, int lineNumber) {
        const std::string& olderLabel = (*olderKnown)[static_cast<std::size_t>(p)];
        const std::string& newerLabel = (*newerKnown)[static_cast<std::size_t>(c)];
        // The labels follow the row's kind and its two numbers (a row
        // checked here has all its fields).
        std::size_t labelsStart = 0;
        for (int comma = 0; comma < 3; ++comma) labelsStart = line.find(SEPARATOR, labelsStart) + 1;
        if (labelsFollow(line, labelsStart, olderLabel, newerLabel)) return;
        const std::vector<std::string> fields = rowFields(line);
        // Only what differs is quoted: the row's two labels, then the
        // label of each class that the row does not name.
        const std::string olderThenSeparator = olderLabel + SEPARATOR;
        const bool olderRight = labelsStart <= line.size() &&
                                line.compare(labelsStart, olderThenSeparator.size(), olderThenSeparator) == 0;
        // Once the older label is wrong, where the newer one starts is
        // known only as a field.
        const bool newerRight = olderRight ? labelFollows(line, labelsStart + olderThenSeparator.size(), newerLabel)
                                           : fieldText(fields, 4) == newerLabel;
        std::string classes;
        if (!olderRight) classes = vertexOf(p, true) + " is " + quotedPath(olderLabel);
        if (!newerRight)
            classes += std::string(classes.empty() ? "" : " and ") + vertexOf(c, false) + " is " + quotedPath(newerLabel);
        const bool ofClasses = p < n2 && c < n1;
        throw TunnelError("the match result file " + quotedPath(file_path) + " does not pair the " +
                          (ofClasses ? "classes" : "vertices") + " of " +
                          quotedPath(g2.name) + " and " + quotedPath(g1.name) + ": its line " + to_string(lineNumber) +
                          " pairs " + quotedPath(fieldText(fields, 3)) + " with " + quotedPath(fieldText(fields, 4)) +
                          ", but " + classes);
    };
    // Why an "ns" line that the reading does not use is skipped, in the
    // words of the step; the reading's own reason when none of them fits.
    const std::size_t nsFields = rowKindFields("ns");
    auto skipReason = [&](const RefusedLine& refused) -> std::string {
        const std::string& line = refused.text;
        const std::vector<std::string> fields = rowFields(line);
        const std::size_t fieldCount = fields.size();
        if (fieldCount < 3 || fields[2].empty()) return fieldCount < nsFields ? cutShortRow(fieldCount) : "";
        if (fieldCount > ROW_FIELDS) return "more than " + to_string(ROW_FIELDS) + " fields";
        int p = -1, c = -1;
        if (!readWholeInt(fields[1], p) || !readWholeInt(fields[2], c)) return "a class number that is not a number";
        if (p < 0 || p >= n2 || c < 0 || c >= n1) return "class numbers outside the two versions (or merged blocks)";
        if (fieldCount < nsFields) return cutShortRow(fieldCount);
        checkLabels(line, p, c, refused.line);
        const auto commas = std::count(g2.V[p]->label.begin(), g2.V[p]->label.end(), ',') +
                            std::count(g1.V[c]->label.begin(), g1.V[c]->label.end(), ',');
        const std::size_t tailStart = 5 + static_cast<std::size_t>(commas);
        const std::string tailFault = nsTailFault(fields, tailStart);
        if (!tailFault.empty()) return tailFault;
        double overall = 0;
        if (!readWholeNumber(fields[tailStart + 4], overall) || !readWholeNumber(fields[tailStart + 5], overall))
            return "an overall cost that is not a number";
        return refused.reason;
    };
    struct Skip {
        int line;
        std::string reason;
    };
    std::vector<Skip> skips;
    for (const RefusedLine& refused : reading.refused)
        if (refused.text.compare(0, 3, "ns,") == 0 || refused.text == "ns") {
            // A whole row without its newer class is no match row.
            const std::string reason = skipReason(refused);
            if (!reason.empty()) skips.push_back({refused.line, reason});
        }
    for (const MatchRow& row : reading.rows) {
        if (row.kind != MatchRow::NS) continue;
        if (row.x >= n2 || row.y >= n1) {
            // A row of packages or members is held to their labels all the
            // same.
            if (!row.block1 && !row.block2 && row.x < static_cast<long>(olderKnown->size()) &&
                row.y < static_cast<long>(newerKnown->size()))
                checkLabels(row.text, row.x, row.y, row.line);
            skips.push_back({row.line, "class numbers outside the two versions (or merged blocks)"});
            continue;
        }
        const int p = static_cast<int>(row.x), c = static_cast<int>(row.y);
        checkLabels(row.text, p, c, row.line);
        double overall1 = 0, overall2 = 0;
        from_string(row.costs[1], overall1);
        from_string(row.costs[2], overall2);

        // A later row of the same class replaces everything this row sets.
        image[c] = p;
        cost[c] = saturatingAdd(truncToInt(overall1), truncToInt(overall2));
        const Vertex& older = *g2.V[p];
        const Vertex& newer = *g1.V[c];
        std::map<std::string, int> res = classDiff(&older, &newer);
        const int A1 = static_cast<int>(older.attributes.size()), A2 = nbAtt[c];
        const int M1 = static_cast<int>(older.methods.size()), M2 = nbMet[c];
        const int paired = res["sameMet"] + res["modMet"] + res["renMet"];
        count[DelAtt][c] = A1 - res["sameAtt"];
        count[AddAtt][c] = A2 - res["sameAtt"];
        count[ModMet][c] = res["modMet"];
        count[RenMet][c] = res["renMet"];
        count[DelMet][c] = M1 - paired;
        count[AddMet][c] = M2 - paired;
        bCost[c] = count[DelAtt][c] + count[AddAtt][c] + count[ModMet][c] + count[RenMet][c] + count[DelMet][c] +
                   count[AddMet][c];
    }
    std::stable_sort(skips.begin(), skips.end(), [](const Skip& a, const Skip& b) { return a.line < b.line; });
    const int skipped = static_cast<int>(skips.size());
    std::cout << "\n Skipped rows : " << skipped;
    if (skipped > 0)
        std::cerr << quotedPath(file_path) << ": " << skipped << (skipped == 1 ? " match row" : " match rows")
                  << " skipped (the first at line " << skips.front().line << ": " << skips.front().reason << ")\n";
    // Every vertex of the older version (graph 1 of the run) is named by
    // one row: a row lost, doubled, joined to the next or no longer a row
    // shows as a vertex named by none or by two.
    int unusable = 0;
    const RefusedLine* firstUnusable = nullptr;
    for (const RefusedLine& refused : reading.refused)
        if (refused.inVertexPart && unusable++ == 0) firstUnusable = &refused;
    if (!reading.countFault.empty() || reading.unaccounted > 0 || unusable > 0 || reading.outOfOrder.count > 0) {
        std::cerr << quotedPath(file_path) << ": damaged: ";
        std::string separator;
        if (!reading.countFault.empty()) {
            std::cerr << reading.countFault;
            separator = "; ";
        }
        if (reading.unaccounted > 0) {
            const long v = reading.firstVertex;
            std::cerr << separator << "its rows do not account for " << reading.unaccounted << " of the "
                      << reading.count1 << " vertices of " << quotedPath(g2.name) << " (graph 1; the first, " << v;
            if (v >= 0 && v < static_cast<long>(olderKnown->size()))
                std::cerr << " " << quotedPath((*olderKnown)[static_cast<std::size_t>(v)]);
            std::cerr << ", is named by "
                      << (reading.firstNamings == 0 ? "no row" : to_string(reading.firstNamings) + " rows") << ")";
            separator = "; ";
        }
        if (unusable > 0) {
            std::cerr << separator << unusable << (unusable == 1 ? " line" : " lines")
                      << " among its vertex rows cannot be used (the first: line " << firstUnusable->line << ", "
                      << quotedPath(withNonAsciiShown(firstUnusable->text)) << ")";
            separator = "; ";
        }
        if (reading.outOfOrder.count > 0)
            std::cerr << separator << "its \"ns\" rows are not in the order of their field 1 (the first: line "
                      << reading.outOfOrder.firstLine << ", " << quotedPath(withNonAsciiShown(reading.outOfOrder.firstText))
                      << ", after a row of vertex " << reading.outOfOrderAfter << ")";
        std::cerr << "; the step is read from its other rows" << mat->matchAgain << "\n";
    }
    // A file without match rows (a matching that paired nothing), or whose
    // match rows are all damaged, pairs nothing: say so rather than track
    // every class as new in silence.
    if (!reading.nsRows)
        std::cerr << quotedPath(file_path) << ": no match rows (\"ns\" lines); no class of this step has a partner\n";

    std::vector<int> _image(n2, -1);
    for (int c = 0; c < n1; ++c)
        if (image[c] != -1) _image[image[c]] = c;

    std::cout << "\n\n\n\n ENTER THE RELATION CHANGES";
    // Relation arcs at both ends of an edge: changed (deleted + added), deleted, added.
    auto addAt = [&](Kind kind, int c, int arcs) { count[kind][c] += arcs; };
    for (const auto& e : g1.E) {
        const int a = e->from, b = e->to;
        const int pa = image[a], pb = image[b];
        if (pa != -1 && pb != -1) {
            std::map<std::string, int> r = relDiff(g2.getEdge(pa, pb), e.get());
            const int del = r["delRel"], add = r["addRel"];
            for (auto [kind, arcs] : {std::pair{ModRel, del + add}, {DelRel, del}, {AddRel, add}}) {
                addAt(kind, a, arcs);
                addAt(kind, b, arcs);
                addAt(static_cast<Kind>(kind + 6), a, arcs);  // ...Out at the source
                addAt(static_cast<Kind>(kind + 3), b, arcs);  // ...In at the target
            }
        } else if (pa != -1) {
            addAt(AddRel, a, arcCount(e.get()));
            addAt(AddRelOut, a, arcCount(e.get()));
        } else if (pb != -1) {
            addAt(AddRel, b, arcCount(e.get()));
            addAt(AddRelIn, b, arcCount(e.get()));
        }
    }
    for (const auto& e : g2.E) {
        const int a = _image[e->from], b = _image[e->to];
        const int k = arcCount(e.get());
        if (a != -1 && b != -1) {
            if (g1.getEdge(a, b) != nullptr) continue;  // counted from the newer edge
            for (Kind kind : {ModRel, DelRel}) {
                addAt(kind, a, k);
                addAt(kind, b, k);
                addAt(static_cast<Kind>(kind + 6), a, k);
                addAt(static_cast<Kind>(kind + 3), b, k);
            }
        } else if (a != -1) {
            addAt(DelRel, a, k);
            addAt(DelRelOut, a, k);
        } else if (b != -1) {
            addAt(DelRel, b, k);
            addAt(DelRelIn, b, k);
        }
    }

    for (int c = 0; c < n1; ++c) {
        const int p = image[c];
        if (p == -1) continue;
        const Vertex& older = *g2.V[p];
        const int bases[] = {static_cast<int>(older.attributes.size()), static_cast<int>(older.methods.size()),
                             arcCount(older.edges), arcCount(older.in), arcCount(older.out)};
        bCost[c] += count[DelRelOut][c] + count[AddRelOut][c];
        for (int kind = 0; kind < CHANGE_KINDS; ++kind)
            percent[kind][c] = percentage(count[kind][c], bases[percentRules[kind].base],
                                          percentRules[kind].hundredfoldWhenNoBase);
    }

    mat->matchList.push_back(std::move(image));
    mat->costList.push_back(std::move(cost));
    mat->bCostList.push_back(std::move(bCost));
    mat->nbAttList.push_back(std::move(nbAtt));
    mat->nbMetList.push_back(std::move(nbMet));
    mat->nbRelInList.push_back(std::move(nbRelIn));
    mat->nbRelOutList.push_back(std::move(nbRelOut));
    mat->nbRelList.push_back(std::move(nbRel));
    for (int kind = 0; kind < CHANGE_KINDS; ++kind) (mat->*changeKinds[kind].counts).push_back(std::move(count[kind]));
    for (int kind = 0; kind < CHANGE_KINDS; ++kind)
        (mat->*changeKinds[kind].percentages).push_back(std::move(percent[kind]));
    return skipped;
}

}  // namespace graphmat
