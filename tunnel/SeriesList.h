// The series list file as the tracker reads it: its lines and their
// fields, how its "m" lines see the order of its "g" lines, and what its
// messages tell of a list that cannot be read as it stands (versions listed
// oldest first or a step matched with its versions swapped, the match
// result files to list in the place of a raw entity list, a path that
// exists beside the list, a line of another kind, a model graph file in the
// place of a class diagram file).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graph/Graph.h"
#include "graph/InputFiles.h"
#include "reports/RunFiles.h"
#include "tunnel/TunnelAdvice.h"

namespace graphmat {

// A line of a series list: its number, where messages say it is, and its
// first ten fields cut at "," (missing fields empty, further ones dropped).
struct ListLine {
    std::string text;
    int number = 0;
    std::string where;   // "\"LIST\" line N", as a message begins
    std::string ofList;  // "line N of \"LIST\"", as the advice names a line to change
    std::vector<std::string> fields;
    const std::string& kind() const { return fields[0]; }  // "g", "m" or another
    const std::string& path() const { return fields[1]; }
    // How a message on the file of an "m" line begins:
    // "\"LIST\" line N: the match result file \"FILE\"".
    std::string itsMatchFile() const { return where + ": the match result file " + quotedPath(path()); }
};

// The lines of the series list `list` (named `path` in messages). Every
// carriage return that ends a line is its line end (dropLineEndReturns), as
// in a graph file; blanks and tabs stay in the last field.
std::vector<ListLine> readListLines(InputFile& list, const std::string& path);

// A version of the series list: its path and its line.
struct ListedVersion {
    std::string path;
    int line = 0;
};

// "\"PATH\" (line N)".
std::string describe(const ListedVersion& version);

// How the "m" lines of a list see the order of its "g" lines: each "m" line
// that pairs two versions listed next to each other lists either the newer
// one first, as the tracker reads a list, or the older one.
struct ListOrder {
    std::vector<ListedVersion> versions;  // the "g" lines, in list order
    int newerFirst = 0, olderFirst = 0;   // "m" lines of either kind
    int newerFirstLine = 0;               // the first "m" line that lists the newer version first
    std::set<std::pair<std::string, std::string>> listedSteps;  // (newer, older) of the lines newer first
    // Two "m" lines or more, none of them newest first: the "g" lines list
    // the versions oldest first. (One line alone may as well be a step
    // matched with its versions swapped.)
    bool oldestFirst() const { return olderFirst >= 2 && newerFirst == 0; }
};

ListOrder listOrder(const std::vector<ListLine>& lines);

// The message for the "m" line `line`, whose older version is listed right
// before its newer one: the "g" lines list the versions oldest first (every
// such line says so), or the step was matched with its versions swapped
// (another line's step is listed newest first), or either (this line
// alone). The command matches the step with `listedSecond` as -o and puts
// the file beside the line's, for the line to name. `listedFirst` and
// `listedSecond` are the two versions in list order.
std::string olderListedFirst(const ListLine& line, const RunNameParts& parts, const StepVersion& listedFirst,
                             const StepVersion& listedSecond, const ListOrder& order, const std::string& graphmat);

// A step as the name of its match result file gives it.
struct VersionStep {
    std::string older, newer;
};

// What to list in the place of a version's raw entity list: the match
// result files that lie in `folder` ("results/") for `steps`, the steps of
// that version without their file, or how such a file is named.
std::string matchFilesInstead(const std::string& folder, const std::vector<VersionStep>& steps);

// A hint for a path that does not open from the current folder but exists
// beside the series list; empty otherwise.
std::string besideTheList(const std::string& listPath, const std::string& path);

// Why a line of another kind than "g" and "m" is ignored; empty for a
// blank line, which is ignored without a word.
std::string otherLineReason(const ListLine& line);

// For a version that reads as a model graph file, how to convert it into the
// class diagram file the tracker reads; nothing for other files.
std::string modelGraphConversion(const Graph& version, const std::string& path);

}  // namespace graphmat
