// Loading a version series: the series list file, the versions, the match
// result file of each step, the cost model from the parameters of the last
// match result file name, and the creation costs of the oldest classes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "graph/InputFiles.h"
#include "reports/RunFiles.h"
#include "tunnel/Tunnel.h"
#include "tunnel/TunnelAdvice.h"
#include "tunnel/TunnelNumbers.h"

namespace graphmat {

namespace {

constexpr std::size_t LIST_FIELDS = 10;  // fields kept of a series list line

// The first `count` fields of a line cut at ","; missing fields are empty,
// further fields are dropped.
std::vector<std::string> listFields(const std::string& line) {
    std::vector<std::string> fields(LIST_FIELDS);
    auto pieces = splitString(line, SEPARATOR);
    if (pieces)
        for (std::size_t k = 0; k < pieces->size() && k < LIST_FIELDS; ++k) fields[k] = (*pieces)[k];
    return fields;
}

// A version of the series list: its path and its line.
struct ListedVersion {
    std::string path;
    int line = 0;
};

std::string describe(const ListedVersion& version) {
    return quotedPath(version.path) + " (line " + to_string(version.line) + ")";
}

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

ListOrder listOrder(const std::vector<std::string>& lines) {
    ListOrder order;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> fields = listFields(lines[k]);
        if (fields[0] != "g" || fields[1].empty()) continue;
        order.versions.push_back({fields[1], static_cast<int>(k) + 1});
        names.push_back(graphName(fields[1]));
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> fields = listFields(lines[k]);
        const RunNameParts parts = runNameParts(fields[1]);
        if (fields[0] != "m" || parts.older.empty() || parts.newer.empty()) continue;
        for (std::size_t p = 0; p + 1 < names.size(); ++p) {
            if (names[p] == parts.newer && names[p + 1] == parts.older) {
                if (order.newerFirst++ == 0) order.newerFirstLine = static_cast<int>(k) + 1;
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

// The change that lists the "g" lines newest first.
std::string reverseTheVersions(const ListOrder& order) {
    const ListedVersion &oldest = order.versions.front(), &newest = order.versions.back();
    return "reverse the order of the \"g\" lines, so that line " + to_string(newest.line) + " (" +
           quotedPath(newest.path) + ") comes first and line " + to_string(oldest.line) + " (" +
           quotedPath(oldest.path) + ") last";
}

// The message for the "m" line at `lineNumber` of the list `list`, whose
// older version is listed right before its newer one: the "g" lines list
// the versions oldest first (every such line says so), or the step was
// matched with its versions swapped (another line's step is listed newest
// first), or either (this line alone). The command matches the step with
// `listedSecond` as -o and puts the file beside `file`, for the line to
// name. `listedFirst` and `listedSecond` are the two versions in list order.
std::string olderListedFirst(const std::string& list, int lineNumber, const std::string& file,
                             const RunNameParts& parts, const StepVersion& listedFirst,
                             const StepVersion& listedSecond, const ListOrder& order, const std::string& graphmat) {
    const std::string pairs = quotedPath(list) + " line " + to_string(lineNumber) + ": the match result file " +
                              quotedPath(file) + " pairs " + quotedPath(parts.older) + " (older, -o) with " +
                              quotedPath(parts.newer) + " (newer, -n)";
    if (order.oldestFirst())
        return pairs + ", and the series lists " + quotedPath(parts.older) + " right before " + quotedPath(parts.newer) +
               ", the older version first, as in each of the " + to_string(order.olderFirst) +
               " \"m\" lines that pair versions listed next to each other: the \"g\" lines list the versions oldest "
               "first, but the tracker reads them newest first; " + reverseTheVersions(order);
    const std::string swapped =
        "the step was matched with its versions swapped: this command matches it again with " +
        quotedPath(listedSecond.graph->name) + " as -o";
    const MatchCommand command = matchCommand(graphmat, parts.parameters, listedSecond, listedFirst, besideOf(file));
    const std::string listLine = "line " + to_string(lineNumber) + " of " + quotedPath(list);
    const std::string but = pairs + ", but the series lists " + quotedPath(parts.older) + " before " +
                            quotedPath(parts.newer) + ", as the newer version";
    if (order.newerFirst > 0)
        return pasteable(but + ", and line " + to_string(order.newerFirstLine) +
                             " pairs its versions as the list orders them, newer first: " + swapped,
                         command, listLine);
    return pasteable(but + ": either the \"g\" lines list the versions oldest first (" + reverseTheVersions(order) +
                         "), or " + swapped,
                     command, listLine);
}

// A step as the name of its match result file gives it.
struct VersionStep {
    std::string older, newer;
};

// What to list in the place of a version's raw entity list: the match
// result files that lie in `folder` ("results/") for `steps`, the steps of
// that version without their file, or how such a file is named.
std::string matchFilesInstead(const std::string& folder, const std::vector<VersionStep>& steps) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code failed;
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
        const std::string name = entry->path().filename().string();
        const RunNameParts run = runNameParts(name);
        std::error_code notFile;
        if (!entry->is_regular_file(notFile) || !otherListOfARun(name).what.empty() || run.parameters.empty()) continue;
        for (const VersionStep& step : steps)
            if (run.older == step.older && run.newer == step.newer) found.push_back(folder == "./" ? name : folder + name);
    }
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

// A hint for a path that does not open from the current folder but exists
// beside the series list.
std::string besideTheList(const std::string& listPath, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(listPath).parent_path();
    std::error_code ignored;
    if (folder.empty() || fs::path(path).is_absolute() || !fs::is_regular_file(folder / path, ignored)) return "";
    return " (paths in a series list are read from the current folder, and " + quotedPath((folder / path).string()) +
           " exists: run tunnel from the list's folder)";
}

// Why a line of another kind than "g" and "m" is ignored; empty for a
// blank line, which is ignored without a word.
std::string otherLineReason(const std::string& line, const std::string& first) {
    if (line.find_first_not_of(" \t") == std::string::npos) return "";
    std::string reason = "line ignored: its first field \"" + withNonAsciiShown(first) +
                         "\" is neither \"g\" (a version) nor \"m\" (a match result file)";
    // A kind letter among bytes that do not show, most often the bytes of a
    // byte-order mark that is not the first of the file.
    std::string letters;
    bool markBytes = false;
    for (const char c : first) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0xEF || byte == 0xBB || byte == 0xBF) markBytes = true;
        if (byte > 0x20 && byte < 0x7F) letters += c;
    }
    if ((letters == "g" || letters == "m") && letters != first) {
        reason += "; without the other bytes it would be a \"" + letters + "\" line";
        if (markBytes)
            reason += " (a UTF-8 byte-order mark, EF BB BF, is skipped only once, at the very start of the file)";
    }
    return reason;
}

// For a version that reads as a model graph file, how to convert it into the
// class diagram file the tracker reads; nothing for other files.
std::string conversion(const Graph& version, const std::string& path) {
    if (version.reading.verdict.otherMode != 12) return "";
    return "; it is a model graph file (reader mode 12): convert it with awk -f tools/model-to-class-diagram.awk " +
           quotedPath(path) + " > CLASS_DIAGRAM.txt and list the class diagram file";
}

}  // namespace

Tunnel::Tunnel(std::string load_paths, std::string graphmatCommand)
    : build_path(std::move(load_paths)), graphmatCommand(std::move(graphmatCommand)) {
    CR_multiplier = 1000;
    loadSeries(build_path);
    std::vector<int> ms(matchings.size(), 0);
    std::cout << "\n Creating Tunnel \n";
    createTunnel(ms);
}

void Tunnel::addVersion(std::unique_ptr<Graph> version) {
    // Reader mode 4 ranks nothing; every version needs its rank and hub
    // scores for the metrics.
    if (!version->hasRanking) version->nodeRank(0.15, 1e-8);
    gseries.push_back(std::move(version));
    if (gseries.size() == 1) {
        firstG = gseries.front().get();
        return;
    }
    auto record = std::make_unique<matching>();
    record->gseries = &gseries;
    record->position = static_cast<int>(gseries.size()) - 2;
    record->g1 = gseries[gseries.size() - 2].get();
    record->g2 = gseries.back().get();
    std::cout << record->position << "\t";
    matchings.push_back(std::move(record));
}

void Tunnel::loadSeries(const std::string& path) {
    InputFile list;
    if (!list.open(path))
        throw TunnelError("Cannot read the series list file " + quotedPath(path) + ": " + list.text().failure());

    std::cout << "\n TUNNEL To Be Loaded";
    std::vector<std::string> lines;
    for (std::string line; readLine(list, line);) {
        // Every carriage return that ends a line is its line end, as in a
        // graph file (a list converted to CRLF twice ends its lines in
        // "\r\r\n"); blanks and tabs stay in the last field.
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // The last "m" line gives the cost parameters: when its name holds none,
    // the run ends saying so, and the line is not named a second time. Its
    // message waits (with the warnings of the lines after it, to keep their
    // order) until the run ends on another fault or goes on.
    std::size_t lastMatchLine = lines.size();
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (listFields(lines[k])[0] == "m") lastMatchLine = k;
    std::string unsaid, saidAfter;
    auto warn = [&](const std::string& text) {
        if (unsaid.empty())
            std::cerr << text;
        else
            saidAfter += text;
    };
    auto sayUnsaid = [&] {
        std::cerr << unsaid << saidAfter;
        unsaid.clear();
        saidAfter.clear();
    };
    auto fail = [&](const std::string& message) {
        sayUnsaid();
        return TunnelError(message);
    };

    const ListOrder order = listOrder(lines);
    std::string parameters;  // of the last "m" line
    std::string lastMatchFile;
    std::vector<ListedVersion> listed;  // one per version, newest first
    std::map<std::size_t, ListedVersion> stepFiles;  // per step read, its match result file
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const int lineNumber = static_cast<int>(k) + 1;
        const std::string where = quotedPath(path) + " line " + to_string(lineNumber);
        std::vector<std::string> fields = listFields(line);
        if (fields[0] == "g") {
            if (fields[1].empty()) throw fail(where + ": a \"g\" line without the path of a class diagram file");
            std::cout << "\n" << withControlsShown(fields[1]);
            auto version = std::make_unique<Graph>(4, fields[1]);
            if (!version->reading.opened)
                throw fail(where + ": the class diagram file " + quotedPath(fields[1]) + " does not open" +
                           (version->reading.openFailure.empty() ? "" : ": " + version->reading.openFailure) +
                           besideTheList(path, fields[1]));
            if (version->reading.verdict.nothingRead())
                throw fail(where + ": no line of " + quotedPath(fields[1]) + " reads as a class diagram file" +
                           conversion(*version, fields[1]));
            if (version->reading.verdict.refused())
                throw fail(where + ": " + quotedPath(fields[1]) + " does not read as a class diagram file" +
                           conversion(*version, fields[1]));
            std::cout << "\n" << withControlsShown(fields[1]);
            listed.push_back({fields[1], lineNumber});
            addVersion(std::move(version));
        } else if (fields[0] == "m") {
            if (fields[1].empty()) throw fail(where + ": an \"m\" line without the path of a match result file");
            std::cout << "\nTreat Match\n";
            const std::string& file = fields[1];
            RunNameParts parts = runNameParts(file);
            parameters = parts.parameters;
            lastMatchFile = file;
            int hits = 0;
            std::size_t q = 0;
            for (; q < gseries.size(); ++q) {
                std::cout << "g1 : " << withControlsShown(gseries[q]->name) << " nameg1 : "
                          << withControlsShown(parts.newer) << "\n";
                if (parts.newer.empty() || gseries[q]->name != parts.newer) continue;
                // The older version listed right before the newer one: a
                // line of a step that no line lists newer first ends the
                // run here (versions listed oldest first leave no step with
                // its file); another is an "m" line not read.
                const bool olderListedBefore = q > 0 && gseries[q - 1]->name == parts.older;
                if (olderListedBefore && (q + 1 >= gseries.size() || order.oldestFirst() ||
                                          order.listedSteps.count({parts.older, parts.newer}) == 0))
                    throw fail(olderListedFirst(path, lineNumber, file, parts,
                                                {gseries[q - 1].get(), listed[q - 1].path},
                                                {gseries[q].get(), listed[q].path}, order, graphmatCommand));
                if (q + 1 >= gseries.size())
                    throw fail(where + ": the match result file " + quotedPath(file) + " names " +
                               quotedPath(parts.newer) +
                               " as the newer version, but no older version is listed after it");
                hits = 1;
                if (gseries[q + 1]->name == parts.older) hits = 2;
                break;
            }
            // Another list of a run of a step is refused as what it is, and
            // so is the raw entity list of a version with a step still
            // without its file.
            const OtherList other = otherListOfARun(file);
            if (!other.what.empty()) {
                const RunNameParts run = runNameParts(other.runFile);
                for (std::size_t s = 0; s + 1 < gseries.size(); ++s)
                    if (!run.newer.empty() && gseries[s]->name == run.newer && gseries[s + 1]->name == run.older)
                        throw fail(where + ": the match result file " + quotedPath(file) + " is " + other.what +
                                   " of a run, not its match result file; nothing is written: list the run's match "
                                   "result file " + quotedPath(other.runFile) + " instead");
            }
            std::vector<VersionStep> stepsOfTheList;
            for (std::size_t s = 0; s < gseries.size() && !other.graph.empty(); ++s) {
                if (gseries[s]->name != other.graph) continue;
                if (s + 1 < gseries.size() && stepFiles.count(s) == 0)
                    stepsOfTheList.push_back({gseries[s + 1]->name, gseries[s]->name});
                if (s > 0 && stepFiles.count(s - 1) == 0) stepsOfTheList.push_back({gseries[s]->name, gseries[s - 1]->name});
            }
            if (!stepsOfTheList.empty())
                throw fail(where + ": the match result file " + quotedPath(file) + " is the raw entity list of the version " +
                           quotedPath(other.graph) + " (the names and categories of its vertices), not a match result "
                           "file; nothing is written: " + matchFilesInstead(besideOf(file), stepsOfTheList));
            const auto earlier = stepFiles.find(q);
            if (hits == 2 && earlier == stepFiles.end()) {
                std::cout << "\nFOUND TWICE\n";
                matching* record = matchings[q].get();
                // A step whose file does not open, holds no line of a match
                // result file or is cut short refuses the series before any
                // report is opened, so that the reports of an earlier run
                // stay whole: a step read as one without partners would end
                // every thread there.
                const std::string theFile = where + ": the match result file " + quotedPath(file);
                const MatchCommand command = matchCommand(graphmatCommand, parts.parameters,
                                                          {record->g2, listed[q + 1].path}, {record->g1, listed[q].path},
                                                          file);
                const std::string listLine = "line " + to_string(lineNumber) + " of " + quotedPath(path);
                const std::string matchItAgain = pasteable("this command matches the step again", command, listLine);
                const std::string matchItAnew = "; nothing is written: " + matchItAgain;
                record->matchAgain = "; " + matchItAgain;
                record->g1Path = listed[q].path;
                record->g2Path = listed[q + 1].path;
                InputText text;
                try {
                    text = readInput(file, true);
                } catch (const InputError& failure) {
                    if (failure.device) throw fail(theFile + " is a device, not a file" + matchItAnew);
                    throw fail(theFile + " cannot be read: " + failure.reason + matchItAnew);
                }
                std::error_code notFolder;
                if (!text.opened() && std::filesystem::is_directory(command.target, notFolder))
                    throw fail(theFile + " is a folder, not a file; nothing is written: " +
                               pasteable("move the folder " + quotedPath(command.target) + " out of the way first (" +
                                             (command.copies ? "cp would put the file into it"
                                                             : "graphmat cannot write its file in its place") +
                                             "), then this command matches the step again",
                                         command, listLine));
                if (!text.opened())
                    throw fail(theFile + " does not open: " + text.failure() + besideTheList(path, file) + matchItAnew);
                const StepReading read = readStep(*record, std::string_view(text.begin(), text.size()));
                if (!read.reading.holdsMatchLines)
                    throw fail(theFile +
                               " holds no line of a match result file (no \"Cost:\" line, no \" NODES,\" or "
                               "\" EDGES,\" banner, no " + rowKindList() + " row): it is no match result file" +
                               matchItAnew);
                if (read.reading.reviewList)
                    throw fail(theFile + " is a match review report or summary (its header lines and the banner "
                               "\"*Matched classes with different names*\"), not a match result file" + matchItAnew);
                if (!read.reading.cutShort.empty())
                    throw fail(theFile + " is cut short: " + read.reading.cutShort + matchItAnew);
                try {
                    countStep(record, file, read);
                } catch (const TunnelError& foreign) {
                    throw fail(where + ": " + foreign.what() +
                               "; it was made from another reading of the versions (a reader mode other "
                               "than 4, 5, 8 and 9) or from other files: " +
                               pasteable("this command matches the step's class diagram files again in reader mode 4 "
                                         "(-h 5, 8 or 9 would do too)",
                                         command, listLine));
                }
                stepFiles[q] = {file, lineNumber};
                std::cout << "G1 : " << withControlsShown(record->g1->name)
                          << " G2 : " << withControlsShown(record->g2->name)
                          << " seed : " << withControlsShown(parameters)
                          << "\n";
            } else {
                // Its name still gives the cost parameters when it is the
                // last "m" line.
                const std::string notRead = where + ": the match result file " + quotedPath(file) + " is not read: ";
                const std::string nameFault = other.graph.empty() ? runNameFault(parts)
                                                                  : "it is the raw entity list of the graph " +
                                                                        quotedPath(other.graph) +
                                                                        ", not a match result file";
                if (hits == 2)
                    std::cerr << notRead << "the step from " << quotedPath(parts.newer) << " to "
                              << quotedPath(parts.older) << " reads the match result file "
                              << quotedPath(earlier->second.path) << " (line " << earlier->second.line
                              << "); an \"m\" line after the first for a step is ignored\n";
                else if (nameFault.empty())
                    std::cerr << notRead << "no two consecutive versions listed above this line are "
                              << quotedPath(parts.older) << " (older) and " << quotedPath(parts.newer) << " (newer)\n";
                else if (k == lastMatchLine)
                    unsaid = notRead + nameFault + "\n";
                else
                    std::cerr << notRead << nameFault << "\n";
            }
        } else {
            const std::string reason = otherLineReason(line, fields[0]);
            if (!reason.empty()) warn(where + ": " + reason + "\n");
        }
    }

    if (gseries.size() < 2)
        throw fail(quotedPath(path) + ": a series needs at least two versions (\"g\" lines); it lists " +
                   to_string(gseries.size()));
    std::cout << "\n TUNNEL Loaded";
    // The last "m" line's name without cost parameters is said here, before
    // a step without a match result file (that line may have been meant
    // for it).
    double costParameters[5];
    if (!readCostParameters(parameters, costParameters)) {
        std::cerr << saidAfter;
        throw TunnelError(quotedPath(path) + ": no usable cost parameters in the name of the last match result file " +
                          quotedPath(lastMatchFile) + " (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)");
    }
    for (const auto& record : matchings) {
        if (!record->matchList.empty()) continue;
        // Another step between versions of the same two names: one match
        // result file name stands for both.
        for (const auto& other : matchings)
            if (other != record && other->g1->name == record->g1->name && other->g2->name == record->g2->name) {
                const std::size_t a = static_cast<std::size_t>(record->position);
                const std::size_t b = static_cast<std::size_t>(other->position);
                throw fail(quotedPath(path) + ": the step from " + describe(listed[a]) + " to " +
                           describe(listed[a + 1]) + " and the step from " + describe(listed[b]) + " to " +
                           describe(listed[b + 1]) + " join versions of the same names, " +
                           quotedPath(record->g1->name) + " and " + quotedPath(record->g2->name) +
                           ": a match result file is named after the file names of its "
                           "versions without folder and extension, so one name stands for both steps; give "
                           "the versions files of different names");
            }
        throw fail(quotedPath(path) + ": no match result file for the step from " + quotedPath(record->g1->name) +
                   " to " + quotedPath(record->g2->name) + " (an \"m\" line naming " +
                   quotedPath("./results/" + record->g2->name + "__" + record->g1->name + "__...csv") + ")");
    }
    setCostParameters(parameters);
    sayUnsaid();  // a name that names no two versions and still gives the parameters
    prepareAnalysis();
}

bool Tunnel::setCostParameters(const std::string& parameters) {
    double value[5];
    if (!readCostParameters(parameters, value)) return false;
    const double dwn = value[0], dwe = value[1], ew = value[2], asy = value[3], lab_w = value[4];
    std::cout << "\n" << dwn << "," << dwe << "," << ew << "," << asy << "," << lab_w;
    costs = std::make_unique<Cost>();
    costs->initMode1(dwn, dwe, ew, asy, lab_w);
    return true;
}

void Tunnel::prepareAnalysis() {
    firstG = gseries.front().get();
    lastG = gseries.back().get();
    const int oldest = lastG->vertices;
    original_cost.assign(oldest, 0);
    b_original_cost.assign(oldest, 0);
    for (int c = 0; c < oldest; ++c) {
        const Vertex& v = *lastG->V[c];
        original_cost[c] = truncToInt(costs->classInsertion);
        for (const Edge* e : v.out) original_cost[c] = truncToInt(original_cost[c] + costs->cei(3, e, -1, -1));
        b_original_cost[c] =
            truncToInt(static_cast<double>(v.attributes.size() + v.methods.size()) + static_cast<double>(v.sum_out));
    }
    const int steps = static_cast<int>(matchings.size());
    std::cout << "\nMatchings : " << steps;
    mseries.assign(steps, 0);
    m.assign(firstG->vertices, std::vector<int>(steps + 1, -1));
    for (int j = 0; j < firstG->vertices; ++j) m[j][0] = j;
}

std::string Tunnel::tracePath() const { return "./results/_tunnel_" + firstG->name + ".csv"; }
std::string Tunnel::metricsPath() const { return "./results/tunnel_" + firstG->name + ".csv"; }
std::string Tunnel::rawPath() const { return "./results/raw_tunnel_" + firstG->name + ".csv"; }
std::string Tunnel::classThreadPath() const { return "./results/ctunnel_" + firstG->name + ".csv"; }
std::string Tunnel::relationThreadPath() const { return "./results/rtunnel_" + firstG->name + ".csv"; }

}  // namespace graphmat
