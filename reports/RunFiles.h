// The names of the files a matching run leaves: the run name of a match
// result file (its two versions and its cost parameters), the other lists
// written beside it, told by their names, and the row kinds as messages
// list them.
#pragma once

#include <string>

namespace graphmat {

// The older name, the newer name and the parameter text of a match result
// file path "dir/older__newer__parameters": the first "__" of the path and
// the next one at least one character later delimit the two names.
// `namesAnOlderVersion` tells a name with one "__" after its older name
// ("older__newer.csv": the parameters are missing) from one without.
struct RunNameParts {
    std::string older, newer, parameters;
    bool namesAnOlderVersion = false;
};

RunNameParts runNameParts(const std::string& path);

// Why the name of a match result file fits no run name: empty when it
// names two versions.
std::string runNameFault(const RunNameParts& parts);

// The other lists a matching run writes beside its match result file RUN.csv
// (under the same folder), told by their names: the match cost extract
// RUN.csv.csv, the review report RUN.csv.csv.csv and summary
// RUN.csv.csv.csv.csv, the raw pair list raw_RUN.csv, the raw merge list
// raw_RUN.csv_MERGES.csv, the diagram difference report
// raw_RUN.csv_diff.csv (-u 1), the UML difference report
// raw_RUN.csv_umldiff.csv (-w 1) and the pair list
// sem_OLDER__NEWER_PAIRS.csv; a name with more ".csv" after RUN.csv than the
// summary's is named after it. A raw entity list raw_GRAPH.csv, whose GRAPH
// is no run name (OLDER__NEWER__...), belongs to a graph, not to one run.
// `what` is empty for any other name; `runFile` is the path of the run's
// match result file, as the list would name it (empty for an entity list).
struct OtherList {
    std::string what, runFile;
    std::string kind;   // `what` without its note: "the match cost extract"
    std::string graph;  // the graph of a raw entity list
};

OtherList otherListOfARun(const std::string& path);

// The row kinds of a match result file as a message lists them: "ns",
// "nd", ... or "ei".
std::string rowKindList();

}  // namespace graphmat
