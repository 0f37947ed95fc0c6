// The steps of a run's summary, in the order summarizeRun takes them: the
// files read; the raw entity lists held to the match result file; the rows
// that count; the lines of the raw merge list paired with the merged
// blocks; the deleted and inserted vertices; the summary printed; each
// file's faults printed. Only the summary's own files include it.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "graph/InputFiles.h"
#include "reports/MatchReading.h"
#include "reports/RunSummary.h"

namespace graphmat {

inline std::string shown(const std::string& text) { return withControlsShown(text); }

// The lines of a file read whole: a carriage return before a line end is
// no part of its line; a line after the last line end (cut) is `open`.
struct FileLines {
    std::vector<std::string> whole;
    bool hasOpen = false;
    std::string open;
    std::string text;  // the file's bytes
};

FileLines readLines(const std::string& path);

// A raw entity list: "name","Category" per vertex after its header line (a
// method name holds commas; after graphmat -w 1 the name has no quotes).
struct EntityList {
    std::string path;
    FileLines file;
    std::vector<std::string> name, category;  // "" of a row without its form
    std::vector<bool> formed;                 // the row ends in its last field ,"Category"
    long rows = 0;
    long formless = 0;  // rows without their last field ,"Category" (cut, emptied, blanks after it)
    std::string cut;    // the sign of a cut ("" when whole)
    std::string apart;  // what shows that its rows are not the vertices of its graph ("" when they are)
    // The row of vertex v as a message quotes it: its name, or the line as
    // it stands where the row has no form.
    const std::string& quoted(long v) const;
};

EntityList readEntities(const std::string& path);

// The key under which a name or a label is looked up: up to its first "("
// ("$" reads ".").
std::string lookupKey(std::string text);

// Whether the raw entity name `name` of a vertex of category `category` is
// that of a vertex labelled `label` (a method name adds its parameters in
// parentheses; "$" reads ".").
bool namedBy(const std::string& name, const std::string& category, std::string label);

// The vertex rows of a raw entity list that do not give the name another
// file gives their vertex: how many, the first as messages quote it, and
// which.
struct Disagreement {
    long count = 0;
    std::string first;
    std::set<long> vertices;
    // Adds vertex v; `first` says how, for the first one.
    template <typename Says>
    void add(long v, const Says& says) {
        if (!vertices.insert(v).second) return;
        if (count++ == 0) first = says();
    }
};

// The files of a run as read.
struct RunText {
    std::string result;  // the bytes of the match result file
    EntityList list1, list2;
    FileLines merges;
};

RunText readRunFiles(const RunFilesFound& files);

// The match result file read with the names of the raw entity lists, and
// each list held to it: a list whose rows are not the vertices of its
// graph gives no name (named1 or named2 is then 0), and a row that gives
// another label than the file gives its vertex none for that vertex.
struct HeldReading {
    MatchReading reading;
    long named1 = 0, named2 = 0;  // the rows of each list whose names may be used
    Disagreement apart1, apart2;
};

// Sets each list's `apart` (and takes back the sign of a cut of a list
// that gives no name).
HeldReading holdListsToResult(RunText& run, const std::string& resultPath);

// What the summary makes of the match result file alone.
struct ResultVerdict {
    bool cut = false;      // cut short, as the reading finds it
    bool partial = false;  // cut, or rows that cannot be counted
    long unaccounted = 0;  // the vertices of graph 1 not accounted for (of a file cut short: none counted)
};

ResultVerdict judgeResult(const MatchReading& reading);

// What the summary counts and lists: the counts and entries by a group
// ("class", "member", "package", "other") and what happened to it
// ("matched", "renamed", "deleted", "inserted"); the merged blocks under
// "merged".
struct Tally {
    std::map<std::string, std::vector<std::string>> lines;
    std::map<std::string, long> counts;
    long pairs = 0, renamed = 0, merged = 0, deleted = 0, inserted = 0;
    long unnamedPairs = 0, unnamedDeleted = 0, unnamedInserted = 0;
    bool partial = false;
};

// The rows that count, apart by what they say.
struct CountedRows {
    std::vector<const MatchRow*> blockRows, deletedRows;
    std::set<long> matched1, matched2, inserted;
};

// Counts the pairs of vertices and their new names; keeps the rows of
// merged blocks, deletions and insertions for the steps after.
CountedRows countPairs(const HeldReading& held, const RunText& run, Tally& tally);

// The raw merge list held to the "ns" rows of the merged blocks: what is
// wrong with it ("" where nothing is), and the rows of each raw entity
// list that do not give the name it gives a member.
struct MergePairing {
    std::string cut;         // lines lost at its end
    std::string unpaired;    // lines that pair no merged block
    std::string missing;     // merged blocks without a line, before the last line that pairs in order
    std::string outOfOrder;  // lines that pair their block out of the blocks' order
    Disagreement names1, names2;
};

// Pairs each line of the raw merge list with the row of the merged block
// whose members it names, and lists the blocks whose line agrees: their
// members count as matched, each by its name where the raw entity list
// gives the name the line gives it.
MergePairing pairMergeLines(const RunText& run, const HeldReading& held, const ResultVerdict& verdict,
                            CountedRows& rows, Tally& tally);

// Counts and lists the deleted and the inserted vertices.
void countDeletedAndInserted(const RunText& run, const HeldReading& held, const ResultVerdict& verdict,
                             const CountedRows& rows, Tally& tally);

// The summary on standard output.
void printSummary(const MatchReading& reading, const Tally& tally, std::ostream& out);

// Each file that is cut short or does not agree with the others, one line
// each, the match result file first.
void printFaults(const RunFilesFound& files, const RunText& run, const HeldReading& held,
                 const ResultVerdict& verdict, const MergePairing& merges, std::ostream& err);

}  // namespace graphmat
