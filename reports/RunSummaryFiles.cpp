// The summary's arguments and the files of the run it reads: the run
// named or the newest graphmat run of the folder, another list of a run
// named as what it is, and every file that cannot be read.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>

#include "graph/InputFiles.h"
#include "reports/RunFiles.h"
#include "reports/RunSummary.h"

namespace graphmat {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Where the six cost parameters of a run name begin ("__dwn__dwe__ew__asy__lw__seed"
// at its end, no "_" inside a parameter); npos when the name does not end
// in them.
std::size_t parametersStart(const std::string& run) {
    std::size_t end = run.size();
    for (int k = 0; k < 6; ++k) {
        while (end > 0 && run[end - 1] != '_') --end;
        if (end < 2 || run[end - 2] != '_') return std::string::npos;
        end -= 2;
    }
    return end;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A regular file that may be read: a folder or a device cannot.
bool readable(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string newestRun(const std::string& dir) {
    DIR* folder = opendir(dir.c_str());
    if (folder == nullptr) return "";
    struct Candidate {
        long long seconds, nanoseconds;
        std::string name;
    };
    std::vector<Candidate> runs;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || !endsWith(name, ".csv")) continue;
        if (startsWith(name, "raw_") || startsWith(name, "sem_") || startsWith(name, "_") ||
            startsWith(name, "alternatives_") || endsWith(name, ".csv.csv"))
            continue;
        // A run of graphmat: its name ends in the six cost parameters and
        // its raw pair list lies beside it (the tracker's reports do not).
        const std::string run = name.substr(0, name.size() - 4);
        const std::size_t parameters = parametersStart(run);
        if (parameters == std::string::npos || run.find("__") >= parameters) continue;
        if (!exists(dir + "/raw_" + name)) continue;
        struct stat info;
        if (stat((dir + "/" + name).c_str(), &info) != 0) continue;
        runs.push_back({static_cast<long long>(info.st_mtim.tv_sec), static_cast<long long>(info.st_mtim.tv_nsec),
                        run});
    }
    closedir(folder);
    if (runs.empty()) return "";
    // The newest; of files of one time, the first by name.
    const auto newest = std::min_element(runs.begin(), runs.end(), [](const Candidate& a, const Candidate& b) {
        return std::make_tuple(-a.seconds, -a.nanoseconds, a.name) < std::make_tuple(-b.seconds, -b.nanoseconds, b.name);
    });
    return newest->name;
}

bool findRunFiles(const std::string& given, const std::string& runName, bool named, RunFilesFound& found,
                  std::ostream& err) {
    std::string dir = given;
    if (endsWith(dir, "/")) dir.pop_back();
    found.dir = dir;
    if (!isFolder(dir)) {
        err << "summary: no folder " << withControlsShown(dir) << "\n";
        return false;
    }
    std::string run;
    if (named) {
        run = endsWith(runName, ".csv") ? runName.substr(0, runName.size() - 4) : runName;
        // Another list of a run in the place of its match result file:
        // named as what it is, by the names the tracker knows them by (a
        // run name ends in a number, never in ".csv"). The pair list of the
        // vertices allowed to match names no one run.
        OtherList other = otherListOfARun(dir + "/" + run + ".csv");
        if (startsWith(run, "sem_") || (other.kind == "the raw pair list" && !exists(other.runFile))) other = {};
        // A raw entity list, raw_GRAPH.csv, names no run (a run name ends in
        // its six parameters), nor does a raw pair list without its run.
        if (!other.graph.empty()) other = {};
        if (other.kind.empty() && startsWith(run, "raw_") && parametersStart(run) == std::string::npos) {
            err << "summary: " << withControlsShown(dir + "/" + run + ".csv") << " is the raw entity list of the graph "
                << withControlsShown(run.substr(4)) << ", not a match result file: name a run\n";
            return false;
        }
        if (!other.kind.empty()) {
            const std::string of = other.runFile.substr(dir.size() + 1, other.runFile.size() - dir.size() - 5);
            err << "summary: " << withControlsShown(dir + "/" + run + ".csv") << " is " << other.kind << " of the run "
                << withControlsShown(of) << ", not its match result file: name the run, whose match result file is "
                << withControlsShown(other.runFile) << "\n";
            return false;
        }
    } else {
        run = newestRun(dir);
        if (run.empty()) {
            err << "summary: no match result file in " << withControlsShown(dir) << "\n";
            return false;
        }
    }
    found.run = run;
    found.result = dir + "/" + run + ".csv";
    if (!readable(found.result)) {
        err << "summary: cannot read " << withControlsShown(found.result) << "\n";
        return false;
    }
    // The graph names: the run name without its six parameters.
    const std::size_t parameters = parametersStart(run);
    const std::string graphs = parameters == std::string::npos ? run : run.substr(0, parameters);
    const std::size_t split = graphs.find("__");
    const std::string graph1 = graphs.substr(0, split);
    const std::string graph2 = split == std::string::npos ? graphs : graphs.substr(split + 2);
    found.entities1 = dir + "/raw_" + graph1 + ".csv";
    found.entities2 = dir + "/raw_" + graph2 + ".csv";
    // graphmat writes the raw merge list on every run, empty when no block
    // was merged.
    found.merges = dir + "/raw_" + run + ".csv_MERGES.csv";
    for (const std::string* path : {&found.entities1, &found.entities2, &found.merges})
        if (!readable(*path)) {
            err << "summary: cannot read " << withControlsShown(*path) << "\n";
            return false;
        }
    return true;
}

namespace {

const char* const HELP = R"(summary: prints what one matching run found, read from the files it left under
RESULTS_DIR: the total cost, the counts of matched, deleted and inserted
vertices, then the classes and the members (methods and fields) matched with a
new name (old name -> new name), deleted and inserted.

Usage: summary RESULTS_DIR [RUN_NAME]
  RESULTS_DIR  the folder graphmat wrote into (results/)
  RUN_NAME     the stem of the run's files, e.g.
               shop-v1__shop-v2__1__0.5__1__1__0__1; without it, the newest
               graphmat run of the folder is read (a match result file whose
               name ends in the six cost parameters, beside its raw pair list)

Files read: RUN.csv (the match result file), raw_GRAPH.csv of both graphs (the
raw entity lists), raw_RUN.csv_MERGES.csv (the raw merge list).
A file cut short or damaged is named on standard error: the summary then says
it is partial and counts only the whole rows it can use; a raw entity list
whose row does not give the label that the match result file gives its vertex
is named, and gives no name there.
Exit status: 0; 1 when a folder, run or file cannot be read (nothing is printed
on standard output); 2 when the summary is partial or the standard output
cannot be written.
tools/summary.sh RESULTS_DIR [RUN_NAME] runs this program from the build folder.
Documentation: docs/USAGE.md, section "Reading a run: tools/summary.sh".
)";

const char* const USAGE = "Usage: summary RESULTS_DIR [RUN_NAME] (summary --help says more)\n";

}  // namespace

int summaryMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-help")) {
        out << HELP;
        return 0;
    }
    if (args.empty() || args.size() > 2) {
        err << USAGE;
        return 1;
    }
    RunFilesFound files;
    if (!findRunFiles(args[0], args.size() == 2 ? args[1] : "", args.size() == 2, files, err)) return 1;
    return summarizeRun(files, out, err);
}

}  // namespace graphmat
