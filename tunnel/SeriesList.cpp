// The series list's own rules: its lines and fields, the order of its "g"
// lines as its "m" lines see it, and the advice of its messages.
#include "tunnel/SeriesList.h"

#include <algorithm>
#include <filesystem>

namespace graphmat {

namespace {

// Ten fields are always kept, so kind() and path() can index fields[0] and fields[1] without a
// size check.
constexpr std::size_t LIST_FIELDS = 10;  // fields kept of a series list line

// Always returns exactly LIST_FIELDS strings: "g,a.txt" gives {"g", "a.txt"} followed by eight
// empty fields; pieces past the tenth are dropped, and a failed split leaves all ten empty.
std::vector<std::string> listFields(const std::string& line) {
    std::vector<std::string> fields(LIST_FIELDS);
    auto pieces = splitString(line, SEPARATOR);
    if (pieces)
        for (std::size_t k = 0; k < pieces->size() && k < LIST_FIELDS; ++k) fields[k] = (*pieces)[k];
    return fields;
}

// The change that lists the "g" lines newest first.
std::string reverseTheVersions(const ListOrder& order) {
    // The list is taken to be oldest first, so its first "g" line is the oldest version and its
    // last the newest; the caller must have at least one version, since front() and back() need
    // one.
    const ListedVersion &oldest = order.versions.front(), &newest = order.versions.back();
    return "reverse the order of the \"g\" lines, so that line " + to_string(newest.line) + " (" +
           quotedPath(newest.path) + ") comes first and line " + to_string(oldest.line) + " (" +
           quotedPath(oldest.path) + ") last";
}

}  // namespace

std::vector<ListLine> readListLines(InputFile& list, const std::string& path) {
    std::vector<ListLine> lines;
    // Blank lines are read and numbered too, so line.number stays the line number in the file.
    for (std::string text; readLine(list, text);) {
        // Returns are dropped before the split, so the last field keeps no trailing carriage
        // return.
        dropLineEndReturns(text);
        ListLine line;
        line.number = static_cast<int>(lines.size()) + 1;
        line.where = quotedPath(path) + " line " + to_string(line.number);
        line.ofList = "line " + to_string(line.number) + " of " + quotedPath(path);
        line.fields = listFields(text);
        line.text = std::move(text);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string describe(const ListedVersion& version) {
    return quotedPath(version.path) + " (line " + to_string(version.line) + ")";
}

ListOrder listOrder(const std::vector<ListLine>& lines) {
    ListOrder order;
    std::vector<std::string> names;
    for (const ListLine& line : lines) {
        // A "g" line with an empty path is not counted as a version, so names and order.versions
        // stay aligned with each other.
        if (line.kind() != "g" || line.path().empty()) continue;
        order.versions.push_back({line.path(), line.number});
        names.push_back(graphName(line.path()));
    }
    // This is a second pass because an "m" line is compared against every "g" line, including
    // those listed after it.
    for (const ListLine& line : lines) {
        const RunNameParts parts = runNameParts(line.path());
        if (line.kind() != "m" || parts.older.empty() || parts.newer.empty()) continue;
        // Only the first adjacent pair naming both versions counts. With names [B, A], an "m" line
        // with newer B and older A adds to newerFirst; with [A, B], it adds to olderFirst.
        for (std::size_t p = 0; p + 1 < names.size(); ++p) {
            if (names[p] == parts.newer && names[p + 1] == parts.older) {
                // The post-increment is zero only on the first such line, so newerFirstLine keeps
                // the earliest one.
                if (order.newerFirst++ == 0) order.newerFirstLine = line.number;
                order.listedSteps.insert({parts.newer, parts.older});
                break;
            }
            if (names[p] == parts.older && names[p + 1] == parts.newer) {
                ++order.olderFirst;
                break;
            }
        }
    }
    return order;
}

std::string olderListedFirst(const ListLine& line, const RunNameParts& parts, const StepVersion& listedFirst,
                             const StepVersion& listedSecond, const ListOrder& order, const std::string& graphmat) {
    const std::string pairs = line.itsMatchFile() + " pairs " + quotedPath(parts.older) + " (older, -o) with " +
                              quotedPath(parts.newer) + " (newer, -n)";
    // When every pairing line sees the list oldest first, the advice is to reorder the "g" lines,
    // and no command is given.
    if (order.oldestFirst())
        return pairs + ", and the series lists " + quotedPath(parts.older) + " right before " + quotedPath(parts.newer) +
               ", the older version first, as in each of the " + to_string(order.olderFirst) +
               " \"m\" lines that pair versions listed next to each other: the \"g\" lines list the versions oldest "
               "first, but the tracker reads them newest first; " + reverseTheVersions(order);
    const std::string swapped =
        "the step was matched with its versions swapped: this command matches it again with " +
        quotedPath(listedSecond.graph->name) + " as -o";
    // The first listed version is passed as newer and the second as older (-o), because the
    // tracker reads list order as newest first; the new file is placed beside the one the line
    // names.
    const MatchCommand command =
        matchCommand(graphmat, parts.parameters, listedSecond, listedFirst, besideOf(line.path()));
    const std::string but = pairs + ", but the series lists " + quotedPath(parts.older) + " before " +
                            quotedPath(parts.newer) + ", as the newer version";
    // If another "m" line pairs its versions newer first, the list order is confirmed, so this
    // step alone is taken as swapped.
    if (order.newerFirst > 0)
        return pasteable(but + ", and line " + to_string(order.newerFirstLine) +
                             " pairs its versions as the list orders them, newer first: " + swapped,
                         command, line.ofList);
    // With no other line to decide, both causes are offered.
    return pasteable(but + ": either the \"g\" lines list the versions oldest first (" + reverseTheVersions(order) +
                         "), or " + swapped,
                     command, line.ofList);
}

std::string matchFilesInstead(const std::string& folder, const std::vector<VersionStep>& steps) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code failed;
    // If the folder does not open, the loop never runs and the message falls through to the "none
    // lies in" case.
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
        const std::string name = entry->path().filename().string();
        const RunNameParts run = runNameParts(name);
        std::error_code notFile;
        // A file counts only if it is a regular file, is not another list of a run, and has a name
        // with cost parameters.
        if (!entry->is_regular_file(notFile) || !otherListOfARun(name).what.empty() || run.parameters.empty()) continue;
        for (const VersionStep& step : steps)
            if (run.older == step.older && run.newer == step.newer) found.push_back(folder == "./" ? name : folder + name);
    }
    // Sorting keeps the message the same whatever order the directory is read in.
    std::sort(found.begin(), found.end());
    if (found.size() == 1) return "list the match result file of its step instead, " + quotedPath(found[0]);
    if (!found.empty()) {
        std::string list;
        for (std::size_t k = 0; k < found.size(); ++k)
            list += (k == 0 ? "" : k + 1 == found.size() ? " or " : ", ") + quotedPath(found[k]);
        return "list the match result file of its step instead, one of " + list;
    }
    std::string names;
    for (std::size_t k = 0; k < steps.size(); ++k)
        names += (k == 0 ? "" : " or ") + quotedPath(steps[k].older + "__" + steps[k].newer + "__...csv");
    return "list the match result file of its step instead (" + names + "; none lies in " + quotedPath(folder) + ")";
}

std::string besideTheList(const std::string& listPath, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(listPath).parent_path();
    std::error_code ignored;
    // Returns nothing when the list lies in the current folder, when the path is absolute, or when
    // no file exists there. For example, list "data/s.txt" with path "v1.txt" checks
    // "data/v1.txt".
    if (folder.empty() || fs::path(path).is_absolute() || !fs::is_regular_file(folder / path, ignored)) return "";
    return " (paths in a series list are read from the current folder, and " + quotedPath((folder / path).string()) +
           " exists: run tunnel from the list's folder)";
}

std::string otherLineReason(const ListLine& line) {
    // A line of blanks and tabs alone gets no reason.
    if (line.text.find_first_not_of(" \t") == std::string::npos) return "";
    const std::string& first = line.kind();
    std::string reason = "line ignored: its first field \"" + withNonAsciiShown(first) +
                         "\" is neither \"g\" (a version) nor \"m\" (a match result file)";
    // A kind letter among bytes that do not show, most often the bytes of a
    // byte-order mark that is not the first of the file.
    std::string letters;
    bool markBytes = false;
    for (const char c : first) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0xEF || byte == 0xBB || byte == 0xBF) markBytes = true;
        // Only printable ASCII bytes are kept, so control and non-ASCII bytes around a kind letter
        // fall away.
        if (byte > 0x20 && byte < 0x7F) letters += c;
    }
    // The inequality ensures other bytes were removed. A first field of EF BB BF followed by "g"
    // gives letters "g" and sets markBytes.
    if ((letters == "g" || letters == "m") && letters != first) {
        reason += "; without the other bytes it would be a \"" + letters + "\" line";
        if (markBytes)
            reason += " (a UTF-8 byte-order mark, EF BB BF, is skipped only once, at the very start of the file)";
    }
    return reason;
}

std::string modelGraphConversion(const Graph& version, const std::string& path) {
    // Only reader mode 12, the mode the message names for model graph files, gets the conversion
    // hint.
    if (version.reading.verdict.otherMode != 12) return "";
    return "; it is a model graph file (reader mode 12): convert it with awk -f tools/model-to-class-diagram.awk " +
           quotedPath(path) + " > CLASS_DIAGRAM.txt and list the class diagram file";
}

}  // namespace graphmat
