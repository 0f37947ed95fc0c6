// What the summary prints: the summary of the run on standard output, and
// each file cut short or not agreeing with the others on standard error.
#include "reports/RunSummarySteps.h"

namespace graphmat {

namespace {

const char* const GROUPS[] = {"class", "member", "package", "other"};
const char* const TITLES[] = {"Classes", "Members (methods and fields)", "Packages", "Other vertices"};

long countOf(const Tally& tally, const std::string& key) {
    const auto at = tally.counts.find(key);
    return at == tally.counts.end() ? 0 : at->second;
}

// A titled list of entries; "(none)" for none.
void printList(const Tally& tally, const std::string& title, const std::string& key, std::ostream& out) {
    out << title << ":\n";
    const auto at = tally.lines.find(key);
    if (at == tally.lines.end() || at->second.empty()) out << "  (none)\n";
    if (at != tally.lines.end())
        for (const std::string& text : at->second) out << "  " << text << "\n";
}

}  // namespace

void printSummary(const MatchReading& reading, const Tally& tally, std::ostream& out) {
    if (tally.partial) {
        std::string unnamed;
        if (tally.unnamedPairs + tally.unnamedDeleted + tally.unnamedInserted > 0)
            unnamed = "; " + many(tally.unnamedPairs, "matched pair") + ", " + std::to_string(tally.unnamedDeleted) +
                      " deleted and " + std::to_string(tally.unnamedInserted) +
                      " inserted vertices without a name in a raw entity list are in no group below";
        out << "Partial summary: only whole rows count (standard error names what is cut)" << unnamed << "\n";
    }
    if (reading.costLine)
        out << "Total cost: " << reading.cost << "\n";
    else
        out << "Total cost: unknown (no whole \"Cost:\" line)\n";
    out << "Matched pairs: " << tally.pairs << " (" << tally.renamed << " with a new name, " << tally.merged
        << " with a merged block); deleted: " << tally.deleted << "; inserted: " << tally.inserted << "\n";
    for (int k = 0; k < 4; ++k) {
        const std::string g = GROUPS[k];
        out << TITLES[k] << ": " << countOf(tally, g + "matched") << " matched (" << countOf(tally, g + "renamed")
            << " with a new name), " << countOf(tally, g + "deleted") << " deleted, " << countOf(tally, g + "inserted")
            << " inserted\n";
    }
    if (tally.merged > 0) {
        out << "\n";
        printList(tally, "Merged blocks (old members -> new members)", "merged", out);
    }
    for (int k = 0; k < 2; ++k) {
        const std::string g = GROUPS[k];
        out << "\n";
        printList(tally, std::string(TITLES[k]) + " matched with a new name (old name -> new name)", g + "renamed", out);
        printList(tally, std::string(TITLES[k]) + " deleted (only in the old version)", g + "deleted", out);
        printList(tally, std::string(TITLES[k]) + " inserted (only in the new version)", g + "inserted", out);
    }
}

namespace {

void cutShort(const std::string& what, const std::string& path, const std::string& sign, std::ostream& err) {
    if (sign.empty()) return;
    err << "summary: the " << what << " " << shown(path) << " is cut short: " << sign
        << "; the summary above counts only its whole rows\n";
}

void disagrees(const std::string& what, const std::string& path, const std::string& sign, const std::string& ending,
               std::ostream& err) {
    if (sign.empty()) return;
    err << "summary: the " << what << " " << shown(path) << " does not agree with the match result file: " << sign
        << "; " << ending << "\n";
}

// The match result file's faults: cut short, rows cut short inside a whole
// file, rows out of order, counts that cannot be used, rows that cannot be
// used, vertices of graph 1 not accounted for.
void printResultFaults(const std::string& path, const RunText& run, const HeldReading& held,
                       const ResultVerdict& verdict, std::ostream& err) {
    const MatchReading& reading = held.reading;
    const std::string result = shown(path);
    // A file is cut short by the reading's signs; a short row inside a
    // whole file was damaged otherwise. A row is quoted as the tracker
    // quotes it, every byte outside printable ASCII shown.
    const FaultCount& shortRows = reading.shortRows;
    if (verdict.cut) {
        cutShort("match result file", path, reading.cutShort, err);
    } else if (shortRows.count > 0) {
        err << "summary: the match result file " << result << " is whole, but " << shortRows.count << " of its rows "
            << (shortRows.count == 1 ? "is" : "are") << " cut short (the first: " << firstRowQuoted(shortRows)
            << "); the summary above counts only its whole rows\n";
    }
    if (reading.outOfOrder.count > 0)
        err << "summary: the match result file " << result << " holds " << many(reading.outOfOrder.count, "\"ns\" row")
            << " out of the order of their field 1, as graphmat writes them (the first: "
            << firstRowQuoted(reading.outOfOrder) << "); the summary above counts them where they stand\n";
    if (!reading.countFault.empty())
        err << "summary: the match result file " << result << " cannot be held to its counts: " << reading.countFault
            << "; the summary above counts the vertex rows of the raw entity lists in their place\n";
    const FaultCount& bad = reading.unusable;
    if (bad.count > 0)
        err << "summary: the match result file " << result << " holds " << many(bad.count, "row")
            << " that cannot be used (the first: " << firstRowQuoted(bad) << "); the summary above counts only the rows it "
            << "can use\n";
    if (verdict.unaccounted > 0) {
        const long v = reading.firstVertex;
        const int times = reading.namings(v);
        const std::string first =
            "vertex " + std::to_string(v) +
            (v < held.named1 ? ", \"" + shown(run.list1.quoted(v)) + "\"" : "") +
            ", named by " + (times == 0 ? "no row" : many(times, "row"));
        err << "summary: the match result file " << result << " does not account for " << verdict.unaccounted
            << " of the " << reading.count1 << " vertices of graph 1 (|V1|=" << reading.count1 << "; the first: " << first
            << "): a row lost, damaged or written twice; the summary above counts only the rows of the others\n";
    }
}

std::string noNameFrom(const Disagreement& apart) {
    return "the summary above takes no name from " + std::string(apart.count == 1 ? "that row" : "those rows");
}

// A raw entity list's faults: cut short, rows that are not the vertices of
// its graph, rows that give another label than the match result file, and
// other names than the raw merge list gives the members of merged blocks.
// A graph matched with itself has one list: its cut and its count are
// named once (`again`), its rows for each side.
void printListFaults(const EntityList& list, const Disagreement& apart, const Disagreement& members,
                     const std::string& mergesPath, bool again, std::ostream& err) {
    if (!again) {
        cutShort("raw entity list", list.path, list.cut, err);
        disagrees("raw entity list", list.path, list.apart, "the summary above takes no name from it", err);
    }
    if (apart.count > 0)
        disagrees("raw entity list", list.path,
                  many(apart.count, "vertex row") + " of it " + (apart.count == 1 ? "does" : "do") +
                      " not give the label of the match result file (the first: " + apart.first + ")",
                  noNameFrom(apart), err);
    if (members.count > 0)
        err << "summary: the raw entity list " << shown(list.path) << " does not agree with the raw merge list "
            << shown(mergesPath) << ": " << many(members.count, "vertex row") << " of it "
            << (members.count == 1 ? "does" : "do") << " not give the name of a member of a merged block there (the first: "
            << members.first << "); " << noNameFrom(members) << "\n";
}

}  // namespace

void printFaults(const RunFilesFound& files, const RunText& run, const HeldReading& held,
                 const ResultVerdict& verdict, const MergePairing& merges, std::ostream& err) {
    printResultFaults(files.result, run, held, verdict, err);
    printListFaults(run.list1, held.apart1, merges.names1, files.merges, false, err);
    printListFaults(run.list2, held.apart2, merges.names2, files.merges, files.entities2 == files.entities1, err);
    cutShort("raw merge list", files.merges, merges.cut, err);
    const std::string agreeing = "the summary above counts only the lines that agree";
    disagrees("raw merge list", files.merges, merges.unpaired, agreeing, err);
    disagrees("raw merge list", files.merges, merges.missing, agreeing, err);
    disagrees("raw merge list", files.merges, merges.outOfOrder, "the summary above counts them where they stand", err);
}

}  // namespace graphmat
