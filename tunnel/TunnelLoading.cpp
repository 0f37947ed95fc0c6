// Loading a version series, its steps in the order loadSeries takes them:
// the series list read, each "g" line's version, each "m" line's step (what
// else its file may be, the file read and refused where it is no match
// result file), then the checks after the list; and the cost model from the
// parameters of the last match result file name and the creation costs of
// the oldest classes. The list's own rules: tunnel/SeriesList.h.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "graph/InputFiles.h"
#include "reports/RunFiles.h"
#include "tunnel/SeriesList.h"
#include "tunnel/Tunnel.h"
#include "tunnel/TunnelAdvice.h"
#include "tunnel/TunnelNumbers.h"

namespace graphmat {

namespace {

// How the messages on a step's match result file name it, and what they
// advise: the command that matches the step again and puts its file where
// the list's "m" line names it.
struct StepFileAdvice {
    std::string theFile;   // "\"LIST\" line N: the match result file \"FILE\""
    MatchCommand command;
    std::string listLine;  // "line N of \"LIST\"", the "m" line of the step
    std::string again;     // "this command matches the step again", pasteable
    std::string anew() const { return "; nothing is written: " + again; }
};

// Reads the bytes of a step's file into `text`: the message that refuses
// it (a device, a file that cannot be read, a folder in its place, a file
// that does not open), or empty.
std::string readStepBytes(const std::string& file, const std::string& listPath, const StepFileAdvice& advice,
                          InputText& text) {
    try {
        text = readInput(file, true);
    } catch (const InputError& failure) {
        if (failure.device) return advice.theFile + " is a device, not a file" + advice.anew();
        return advice.theFile + " cannot be read: " + failure.reason + advice.anew();
    }
    std::error_code notFolder;
    if (!text.opened() && std::filesystem::is_directory(advice.command.target, notFolder))
        return advice.theFile + " is a folder, not a file; nothing is written: " +
               pasteable("move the folder " + quotedPath(advice.command.target) + " out of the way first (" +
                             (advice.command.copies ? "cp would put the file into it"
                                                    : "graphmat cannot write its file in its place") +
                             "), then this command matches the step again",
                         advice.command, advice.listLine);
    if (!text.opened())
        return advice.theFile + " does not open: " + text.failure() + besideTheList(listPath, file) + advice.anew();
    return "";
}

// The message that refuses a step's file by its reading: no line of a match
// result file, a review list, a file cut short; or empty.
std::string refusedReading(const MatchReading& reading, const StepFileAdvice& advice) {
    if (!reading.holdsMatchLines)
        return advice.theFile +
               " holds no line of a match result file (no \"Cost:\" line, no \" NODES,\" or "
               "\" EDGES,\" banner, no " + rowKindList() + " row): it is no match result file" + advice.anew();
    if (reading.reviewList)
        return advice.theFile + " is a match review report or summary (its header lines and the banner "
               "\"*Matched classes with different names*\"), not a match result file" + advice.anew();
    if (!reading.cutShort.empty()) return advice.theFile + " is cut short: " + reading.cutShort + advice.anew();
    return "";
}

}  // namespace

// What the steps of loading a series share: the list and its lines, how its
// "m" lines see the order of its "g" lines, the versions listed and the
// files of the steps read so far, the cost parameters of the last "m" line,
// and the messages held back.
struct Tunnel::SeriesLoad {
    std::string path;  // of the series list
    std::vector<ListLine> lines;
    ListOrder order;
    std::vector<ListedVersion> listed;               // one per version, newest first
    std::map<std::size_t, ListedVersion> stepFiles;  // per step read, its match result file
    std::string parameters;                          // of the last "m" line
    std::string lastMatchFile;
    // The last "m" line gives the cost parameters: when its name holds none,
    // the run ends saying so, and the line is not named a second time. Its
    // message waits (with the warnings of the lines after it, to keep their
    // order) until the run ends on another fault or goes on.
    int lastMatchLine = 0;  // its number (0: no "m" line)
    std::string unsaid, saidAfter;

    // Opens the list and reads its lines; a list that does not open ends
    // the run.
    explicit SeriesLoad(const std::string& listPath) : path(listPath) {
        InputFile list;
        if (!list.open(path))
            throw TunnelError("Cannot read the series list file " + quotedPath(path) + ": " + list.text().failure());
        lines = readListLines(list, path);
        for (const ListLine& line : lines)
            if (line.kind() == "m") lastMatchLine = line.number;
        order = listOrder(lines);
    }
    // A warning of a line: said now, or after the message held back.
    void warn(const std::string& text) {
        if (unsaid.empty())
            std::cerr << text;
        else
            saidAfter += text;
    }
    void sayUnsaid() {
        std::cerr << unsaid << saidAfter;
        unsaid.clear();
        saidAfter.clear();
    }
    // The error that ends the run, after what was held back.
    TunnelError fail(const std::string& message) {
        sayUnsaid();
        return TunnelError(message);
    }
};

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
    SeriesLoad load(path);
    std::cout << "\n TUNNEL To Be Loaded";
    for (const ListLine& line : load.lines) {
        if (line.kind() == "g") {
            loadVersion(load, line);
        } else if (line.kind() == "m") {
            loadMatchLine(load, line);
        } else {
            const std::string reason = otherLineReason(line);
            if (!reason.empty()) load.warn(line.where + ": " + reason + "\n");
        }
    }
    checkLoadedSeries(load);
    setCostParameters(load.parameters);
    load.sayUnsaid();  // a name that names no two versions and still gives the parameters
    prepareAnalysis();
}

void Tunnel::loadVersion(SeriesLoad& load, const ListLine& line) {
    const std::string& path = line.path();
    if (path.empty()) throw load.fail(line.where + ": a \"g\" line without the path of a class diagram file");
    std::cout << "\n" << withControlsShown(path);
    auto version = std::make_unique<Graph>(4, path);
    if (!version->reading.opened)
        throw load.fail(line.where + ": the class diagram file " + quotedPath(path) + " does not open" +
                        (version->reading.openFailure.empty() ? "" : ": " + version->reading.openFailure) +
                        besideTheList(load.path, path));
    if (version->reading.verdict.nothingRead())
        throw load.fail(line.where + ": no line of " + quotedPath(path) + " reads as a class diagram file" +
                        modelGraphConversion(*version, path));
    if (version->reading.verdict.refused())
        throw load.fail(line.where + ": " + quotedPath(path) + " does not read as a class diagram file" +
                        modelGraphConversion(*version, path));
    std::cout << "\n" << withControlsShown(path);
    load.listed.push_back({path, line.number});
    addVersion(std::move(version));
}

void Tunnel::loadMatchLine(SeriesLoad& load, const ListLine& line) {
    const std::string& file = line.path();
    if (file.empty()) throw load.fail(line.where + ": an \"m\" line without the path of a match result file");
    std::cout << "\nTreat Match\n";
    const RunNameParts parts = runNameParts(file);
    load.parameters = parts.parameters;
    load.lastMatchFile = file;
    const std::optional<std::size_t> step = stepOfMatchLine(load, line, parts);
    const OtherList other = otherListOfARun(file);
    refuseOtherList(load, line, other);
    if (step && load.stepFiles.count(*step) == 0)
        readStepFile(load, line, *step, parts);
    else
        skipMatchLine(load, line, parts, other, step);
}

std::optional<std::size_t> Tunnel::stepOfMatchLine(SeriesLoad& load, const ListLine& line, const RunNameParts& parts) {
    for (std::size_t q = 0; q < gseries.size(); ++q) {
        std::cout << "g1 : " << withControlsShown(gseries[q]->name) << " nameg1 : " << withControlsShown(parts.newer)
                  << "\n";
        if (parts.newer.empty() || gseries[q]->name != parts.newer) continue;
        // The older version listed right before the newer one: a line of a
        // step that no line lists newer first ends the run here (versions
        // listed oldest first leave no step with its file); another is an
        // "m" line not read.
        const bool olderListedBefore = q > 0 && gseries[q - 1]->name == parts.older;
        if (olderListedBefore && (q + 1 >= gseries.size() || load.order.oldestFirst() ||
                                  load.order.listedSteps.count({parts.older, parts.newer}) == 0))
            throw load.fail(olderListedFirst(line, parts, {gseries[q - 1].get(), load.listed[q - 1].path},
                                             {gseries[q].get(), load.listed[q].path}, load.order, graphmatCommand));
        if (q + 1 >= gseries.size())
            throw load.fail(line.itsMatchFile() + " names " + quotedPath(parts.newer) +
                            " as the newer version, but no older version is listed after it");
        if (gseries[q + 1]->name == parts.older) return q;
        return std::nullopt;
    }
    return std::nullopt;
}

void Tunnel::refuseOtherList(SeriesLoad& load, const ListLine& line, const OtherList& other) {
    const std::string& file = line.path();
    if (!other.what.empty()) {
        const RunNameParts run = runNameParts(other.runFile);
        for (std::size_t s = 0; s + 1 < gseries.size(); ++s)
            if (!run.newer.empty() && gseries[s]->name == run.newer && gseries[s + 1]->name == run.older)
                throw load.fail(line.itsMatchFile() + " is " + other.what +
                                " of a run, not its match result file; nothing is written: list the run's match "
                                "result file " + quotedPath(other.runFile) + " instead");
    }
    std::vector<VersionStep> stepsOfTheList;
    for (std::size_t s = 0; s < gseries.size() && !other.graph.empty(); ++s) {
        if (gseries[s]->name != other.graph) continue;
        if (s + 1 < gseries.size() && load.stepFiles.count(s) == 0)
            stepsOfTheList.push_back({gseries[s + 1]->name, gseries[s]->name});
        if (s > 0 && load.stepFiles.count(s - 1) == 0)
            stepsOfTheList.push_back({gseries[s]->name, gseries[s - 1]->name});
    }
    if (!stepsOfTheList.empty())
        throw load.fail(line.itsMatchFile() + " is the raw entity list of the version " + quotedPath(other.graph) +
                        " (the names and categories of its vertices), not a match result file; nothing is "
                        "written: " + matchFilesInstead(besideOf(file), stepsOfTheList));
}

void Tunnel::readStepFile(SeriesLoad& load, const ListLine& line, std::size_t q, const RunNameParts& parts) {
    std::cout << "\nFOUND TWICE\n";
    matching* record = matchings[q].get();
    const std::string& file = line.path();
    // A step whose file does not open, holds no line of a match result file
    // or is cut short refuses the series before any report is opened, so
    // that the reports of an earlier run stay whole: a step read as one
    // without partners would end every thread there.
    StepFileAdvice advice;
    advice.theFile = line.itsMatchFile();
    advice.command = matchCommand(graphmatCommand, parts.parameters, {record->g2, load.listed[q + 1].path},
                                  {record->g1, load.listed[q].path}, file);
    advice.listLine = line.ofList;
    advice.again = pasteable("this command matches the step again", advice.command, advice.listLine);
    record->matchAgain = "; " + advice.again;
    record->g1Path = load.listed[q].path;
    record->g2Path = load.listed[q + 1].path;
    InputText text;
    if (const std::string refusal = readStepBytes(file, load.path, advice, text); !refusal.empty())
        throw load.fail(refusal);
    const StepReading read = readStep(*record, std::string_view(text.begin(), text.size()));
    if (const std::string refusal = refusedReading(read.reading, advice); !refusal.empty()) throw load.fail(refusal);
    try {
        countStep(record, file, read);
    } catch (const TunnelError& foreign) {
        throw load.fail(line.where + ": " + foreign.what() +
                        "; it was made from another reading of the versions (a reader mode other "
                        "than 4, 5, 8 and 9) or from other files: " +
                        pasteable("this command matches the step's class diagram files again in reader mode 4 "
                                  "(-h 5, 8 or 9 would do too)",
                                  advice.command, advice.listLine));
    }
    load.stepFiles[q] = {file, line.number};
    std::cout << "G1 : " << withControlsShown(record->g1->name) << " G2 : " << withControlsShown(record->g2->name)
              << " seed : " << withControlsShown(load.parameters) << "\n";
}

void Tunnel::skipMatchLine(SeriesLoad& load, const ListLine& line, const RunNameParts& parts, const OtherList& other,
                           std::optional<std::size_t> step) {
    const std::string notRead = line.itsMatchFile() + " is not read: ";
    const std::string nameFault = other.graph.empty() ? runNameFault(parts)
                                                      : "it is the raw entity list of the graph " +
                                                            quotedPath(other.graph) + ", not a match result file";
    if (step) {
        const ListedVersion& earlier = load.stepFiles.at(*step);
        std::cerr << notRead << "the step from " << quotedPath(parts.newer) << " to " << quotedPath(parts.older)
                  << " reads the match result file " << quotedPath(earlier.path) << " (line " << earlier.line
                  << "); an \"m\" line after the first for a step is ignored\n";
    } else if (nameFault.empty()) {
        std::cerr << notRead << "no two consecutive versions listed above this line are " << quotedPath(parts.older)
                  << " (older) and " << quotedPath(parts.newer) << " (newer)\n";
    } else if (line.number == load.lastMatchLine) {
        // Its name still gives the cost parameters: its message waits.
        load.unsaid = notRead + nameFault + "\n";
    } else {
        std::cerr << notRead << nameFault << "\n";
    }
}

void Tunnel::checkLoadedSeries(SeriesLoad& load) {
    if (gseries.size() < 2)
        throw load.fail(quotedPath(load.path) + ": a series needs at least two versions (\"g\" lines); it lists " +
                        to_string(gseries.size()));
    std::cout << "\n TUNNEL Loaded";
    // The last "m" line's name without cost parameters is said here, before
    // a step without a match result file (that line may have been meant
    // for it).
    double costParameters[5];
    if (!readCostParameters(load.parameters, costParameters)) {
        std::cerr << load.saidAfter;
        throw TunnelError(quotedPath(load.path) +
                          ": no usable cost parameters in the name of the last match result file " +
                          quotedPath(load.lastMatchFile) + " (expected older__newer__dwn__dwe__ew__asy__lw__seed.csv)");
    }
    for (const auto& record : matchings)
        if (record->matchList.empty()) throw load.fail(missingStepFile(load, *record));
}

std::string Tunnel::missingStepFile(const SeriesLoad& load, const matching& record) const {
    // Another step between versions of the same two names: one match result
    // file name stands for both.
    for (const auto& other : matchings)
        if (other.get() != &record && other->g1->name == record.g1->name && other->g2->name == record.g2->name) {
            const std::size_t a = static_cast<std::size_t>(record.position);
            const std::size_t b = static_cast<std::size_t>(other->position);
            return quotedPath(load.path) + ": the step from " + describe(load.listed[a]) + " to " +
                   describe(load.listed[a + 1]) + " and the step from " + describe(load.listed[b]) + " to " +
                   describe(load.listed[b + 1]) + " join versions of the same names, " +
                   quotedPath(record.g1->name) + " and " + quotedPath(record.g2->name) +
                   ": a match result file is named after the file names of its "
                   "versions without folder and extension, so one name stands for both steps; give "
                   "the versions files of different names";
        }
    return quotedPath(load.path) + ": no match result file for the step from " + quotedPath(record.g1->name) +
           " to " + quotedPath(record.g2->name) + " (an \"m\" line naming " +
           quotedPath("./results/" + record.g2->name + "__" + record.g1->name + "__...csv") + ")";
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
