// The names of the files a matching run leaves.
#include "reports/RunFiles.h"

#include <iterator>

#include "reports/MatchResultFile.h"

namespace graphmat {

// Splits at the first "__" of the whole path, and keeps the older name only when that "__" lies in
// the file name. For "dir/a__b__x.csv": u1 = 5, older "a", the second search starts at 8 and finds
// 8, newer "b", parameters "x.csv".
RunNameParts runNameParts(const std::string& path) {
    RunNameParts parts;
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t u1 = path.find("__");
    if (u1 == std::string::npos) return parts;
    if (u1 >= nameStart) parts.older = path.substr(nameStart, u1 - nameStart);
    // Set before the second "__" is sought, so "a__b.csv", which has no second one, still shows an
    // older name with text after it.
    parts.namesAnOlderVersion = !parts.older.empty() && u1 + 2 < path.size();
    // Starting at u1 + 3 keeps the newer name at least one character long: in "a____b" the
    // overlapping "__" at u1 + 1 and u1 + 2 is passed over.
    const std::size_t u2 = path.find("__", u1 + 3);
    if (u2 == std::string::npos) return parts;
    parts.newer = path.substr(u1 + 2, u2 - (u1 + 2));
    parts.parameters = path.substr(u2 + 2);
    return parts;
}

std::string runNameFault(const RunNameParts& parts) {
    // Two names are enough here; the parameter text is not checked.
    if (!parts.older.empty() && !parts.newer.empty()) return "";
    if (parts.namesAnOlderVersion)
        return "its name holds no cost parameters after the names of its two versions "
               "(OLDER__NEWER__dwn__dwe__ew__asy__lw__seed.csv, as graphmat names it)";
    return "its name does not name two versions (OLDER__NEWER__...csv)";
}

OtherList otherListOfARun(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    // The name must be longer than the ending, so a name that is only ".csv.csv" matches no
    // ending.
    auto ends = [&](const std::string& end) {
        return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    auto starts = [&](const std::string& start) { return name.compare(0, start.size(), start) == 0; };
    auto list = [](const std::string& kind, const std::string& runFile, const std::string& note = "") {
        return OtherList{kind + note, runFile, kind, ""};
    };
    const std::string csv = ".csv";
    // The run's match result file is the name with one ".csv" of its
    // repeats left, however many follow.
    std::size_t repeats = 0;
    // Counts the trailing ".csv" while at least one character stays before them:
    // "r.csv.csv.csv.csv.csv" gives 5.
    while (name.size() > (repeats + 1) * csv.size() &&
           name.compare(name.size() - (repeats + 1) * csv.size(), csv.size(), csv) == 0)
        ++repeats;
    // Past the summary's four, all but one repeat are cut, so that example names "r.csv" as its
    // run file.
    if (repeats > 4)
        return list("a file named after the match review summary", path.substr(0, path.size() - (repeats - 1) * csv.size()));
    // The longest ending is tested first, because a name that ends in ".csv.csv.csv.csv" also ends
    // in each shorter one.
    if (ends(".csv.csv.csv.csv")) return list("the match review summary", path.substr(0, path.size() - 3 * csv.size()));
    if (ends(".csv.csv.csv")) return list("the match review report", path.substr(0, path.size() - 2 * csv.size()));
    if (ends(".csv.csv"))
        return list("the match cost extract", path.substr(0, path.size() - csv.size()),
                    " (the rows that cost something only)");
    // The "raw_" names with a suffix before ".csv" are tested ahead of the plain "raw_...csv"
    // test, which would match them too.
    if (starts("raw_") && ends(".csv_MERGES.csv"))
        return list("the raw merge list", folder + name.substr(4, name.size() - 4 - std::string("_MERGES.csv").size()));
    if (starts("raw_") && ends(".csv_diff.csv"))
        return list("the diagram difference report", folder + name.substr(4, name.size() - 4 - std::string("_diff.csv").size()));
    if (starts("raw_") && ends(".csv_umldiff.csv"))
        return list("the UML difference report",
                    folder + name.substr(4, name.size() - 4 - std::string("_umldiff.csv").size()));
    if (starts("raw_") && ends(csv)) {
        const std::string listed = name.substr(4, name.size() - 4 - csv.size());
        // An inner name without a newer version belongs to a graph: no run file, and that name as
        // the graph.
        if (runNameParts(listed).newer.empty()) return {"the raw entity list", "", "the raw entity list", listed};
        return list("the raw pair list", folder + name.substr(4));
    }
    if (starts("sem_") && ends("_PAIRS.csv"))
        return list("the list of the vertex pairs allowed to match",
                    folder + name.substr(4, name.size() - 4 - std::string("_PAIRS.csv").size()) + "__...csv");
    // An empty `what` tells the caller the name is none of these lists.
    return {};
}

std::string rowKindList() {
    std::string list;
    const std::size_t kinds = std::size(ROW_KINDS);
    // With the six kinds: "ns", "nd", "ni", "ed", "es1" or "ei".
    for (std::size_t k = 0; k < kinds; ++k)
        list += std::string(k == 0 ? "" : k + 1 == kinds ? " or " : ", ") + "\"" + ROW_KINDS[k].kind + "\"";
    return list;
}

}  // namespace graphmat
