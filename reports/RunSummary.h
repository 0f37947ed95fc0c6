// The summary of one matching run, read from the files it left in a
// results folder: the total cost, the counts of matched, deleted and
// inserted vertices, and the classes and members matched with a new name,
// deleted and inserted. The match result file is read by the one reading
// every program uses (readMatchResult); the raw entity lists give the names,
// the raw merge list the members of merged blocks.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace graphmat {

// Where the files of a run are, as the summary finds them.
struct RunFilesFound {
    std::string dir;   // the folder as given, one "/" at its end taken off
    std::string run;   // the run name: the match result file without ".csv"
    std::string result, entities1, entities2, merges;
};

// Finds the run in `dir` (the newest graphmat run when `runName` is
// empty): false, with the message written to `err`, when a folder, run or
// file cannot be read or another list of a run is named in its place.
bool findRunFiles(const std::string& dir, const std::string& runName, bool named, RunFilesFound& found,
                  std::ostream& err);

// The newest graphmat run of a folder: a match result file RUN.csv whose
// name ends in the six cost parameters, beside its raw pair list
// raw_RUN.csv; "" when there is none.
std::string newestRun(const std::string& dir);

// Prints the summary of the run's files; returns the exit status: 0, 2
// when a file is cut short or does not agree with the others (the summary
// is then partial and says so), 1 when a file cannot be read.
int summarizeRun(const RunFilesFound& files, std::ostream& out, std::ostream& err);

// The whole program: arguments RESULTS_DIR [RUN_NAME], or --help.
int summaryMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace graphmat
