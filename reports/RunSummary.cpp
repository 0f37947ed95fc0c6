// The summary of a run: the rows of the match result file that count,
// the names of the raw entity lists where they agree with it, the merged
// blocks of the raw merge list, and every file that is cut short or does
// not agree with the others. This file takes the steps in order and
// counts; the lists are read and held to the match result file in
// RunSummaryLists.cpp, the merge lines paired in RunSummaryMerges.cpp, the
// summary and the faults printed in RunSummaryPrint.cpp.
#include "reports/RunSummary.h"

#include <cstdio>
#include <unordered_map>

#include "reports/RunSummarySteps.h"

namespace graphmat {

int summarizeRun(const RunFilesFound& files, std::ostream& out, std::ostream& err) {
    out << "Run " << shown(files.run) << " (in " << shown(files.dir) << ")\n";
    RunText run = readRunFiles(files);
    const HeldReading held = holdListsToResult(run, files.result);
    const ResultVerdict verdict = judgeResult(held.reading);
    Tally tally;
    CountedRows rows = countPairs(held, run, tally);
    const MergePairing merges = pairMergeLines(run, held, verdict, rows, tally);
    tally.partial = verdict.partial || !run.list1.cut.empty() || !run.list2.cut.empty() || !run.list1.apart.empty() ||
                    !run.list2.apart.empty() || held.apart1.count > 0 || held.apart2.count > 0 ||
                    !merges.cut.empty() || !merges.unpaired.empty() || !merges.missing.empty() ||
                    !merges.outOfOrder.empty() || merges.names1.count > 0 || merges.names2.count > 0;
    countDeletedAndInserted(run, held, verdict, rows, tally);
    printSummary(held.reading, tally, out);
    printFaults(files, run, held, verdict, merges, err);
    return tally.partial ? 2 : 0;
}

ResultVerdict judgeResult(const MatchReading& reading) {
    ResultVerdict verdict;
    verdict.cut = !reading.cutShort.empty();
    // A whole file is held to its count |V1|: each vertex named by one row.
    verdict.unaccounted = verdict.cut ? 0 : reading.unaccounted;
    verdict.partial = verdict.cut || reading.shortRows.count > 0 || reading.unusable.count > 0 ||
                      verdict.unaccounted > 0 || !reading.countFault.empty() || reading.outOfOrder.count > 0;
    return verdict;
}

namespace {

std::string group(const std::string& category) {
    if (category == "Class") return "class";
    if (category == "Method" || category == "Field") return "member";
    if (category == "Package") return "package";
    return "other";
}

std::string padded(const std::string& category) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%-7s", category.c_str());
    return category.size() >= 7 ? category : std::string(buffer);
}

// An entry of a list: a class by its name, another vertex by its category
// and its name.
std::string entry(const std::string& category, const std::string& name) {
    return (group(category) == "class" ? "" : padded(category) + " ") + name;
}

// Lists vertex `v` of `list` under `what` ("deleted", "inserted") of its group.
void listVertex(const EntityList& list, long v, const std::string& what, Tally& tally) {
    const std::string& category = list.category[static_cast<std::size_t>(v)];
    tally.lines[group(category) + what].push_back(entry(category, list.name[static_cast<std::size_t>(v)]));
    ++tally.counts[group(category) + what];
}

}  // namespace

CountedRows countPairs(const HeldReading& held, const RunText& run, Tally& tally) {
    const long count1 = held.reading.count1, count2 = held.reading.count2;
    CountedRows counted;
    for (const MatchRow& row : held.reading.rows) {
        if (!row.counts) continue;
        if (row.kind == MatchRow::NI) {
            counted.inserted.insert(row.y);
            continue;
        }
        if (row.kind == MatchRow::ND) {
            counted.deletedRows.push_back(&row);
            continue;
        }
        const long x = row.x, y = row.y;
        ++tally.pairs;
        // A merged block: its members come from the merge list.
        if (x >= count1 || y >= count2) {
            counted.blockRows.push_back(&row);
            continue;
        }
        counted.matched1.insert(x);
        counted.matched2.insert(y);
        // A vertex without a name in a raw entity list: no name is made up.
        if (x >= held.named1 || y >= held.named2 || held.apart1.vertices.count(x) || held.apart2.vertices.count(y)) {
            ++tally.unnamedPairs;
            continue;
        }
        const std::string& name1 = run.list1.name[static_cast<std::size_t>(x)];
        const std::string& name2 = run.list2.name[static_cast<std::size_t>(y)];
        const std::string& category = run.list1.category[static_cast<std::size_t>(x)];
        const std::string g = group(category);
        ++tally.counts[g + "matched"];
        if (name1 != name2) {
            ++tally.renamed;
            std::string text = name1 + " -> " + name2;
            if (g != "class") text = padded(category) + " " + text;
            tally.lines[g + "renamed"].push_back(text);
            ++tally.counts[g + "renamed"];
        }
    }
    return counted;
}

void countDeletedAndInserted(const RunText& run, const HeldReading& held, const ResultVerdict& verdict,
                             const CountedRows& rows, Tally& tally) {
    const MatchReading& reading = held.reading;
    const EntityList& list1 = run.list1;
    // An "nd" row whose label would also name a vertex not accounted for (a
    // method of the same name) counts without a name.
    std::unordered_map<std::string, std::vector<long>> unaccountedByKey;
    if (reading.unaccounted > 0)
        for (long i = 0; i < reading.count1 && i < held.named1; ++i)
            if (reading.namings(i) != 1) unaccountedByKey[lookupKey(list1.name[static_cast<std::size_t>(i)])].push_back(i);
    auto unnamedDeletion = [&](const MatchRow& row) {
        if (verdict.unaccounted == 0) return false;
        const auto at = unaccountedByKey.find(lookupKey(row.label1));
        if (at == unaccountedByKey.end()) return false;
        for (const long i : at->second)
            if (namedBy(list1.name[static_cast<std::size_t>(i)], list1.category[static_cast<std::size_t>(i)], row.label1))
                return true;
        return false;
    };

    if (!tally.partial) {
        for (long i = 0; i < held.named1; ++i)
            if (!rows.matched1.count(i)) {
                ++tally.deleted;
                listVertex(list1, i, "deleted", tally);
            }
    } else {
        // The deleted ones are those of the "nd" rows that count.
        for (const MatchRow* row : rows.deletedRows) {
            ++tally.deleted;
            const long i = row->x;
            if (row->block1 || i < 0 || i >= held.named1 || held.apart1.vertices.count(i) || unnamedDeletion(*row)) {
                ++tally.unnamedDeleted;
                continue;
            }
            listVertex(list1, i, "deleted", tally);
        }
    }
    for (const long j : rows.inserted) {
        if (j < held.named2 && !held.apart2.vertices.count(j)) {
            ++tally.inserted;
            listVertex(run.list2, j, "inserted", tally);
        } else if (tally.partial) {
            ++tally.inserted;
            ++tally.unnamedInserted;
        }
    }
}

}  // namespace graphmat
