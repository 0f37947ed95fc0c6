// The version-series tracker: follows every class of the newest version of a
// system back through a series of older versions, using the match result
// files of each consecutive pair, and writes per-class history metrics,
// relation-label statistics and rename and label histories.
//
// Definitions by concern: TunnelLoading.cpp (a series loaded in its steps:
// the list's lines, each version, each step's match result file, the checks
// after the list; the cost model), SeriesList.h (the series list's own
// rules: its lines and their order, the advice of its messages),
// TunnelStepReading.cpp (a step's match result file read, its rows
// held to the versions, its skipped rows and damage told), TunnelSteps.cpp
// (per-step change counts, classDiff, relDiff),
// TunnelThreads.cpp (class threads and history metrics), TunnelEdges.cpp
// (tunnel edges and label statistics), TunnelHistories.cpp (class and
// relation thread files); the advice of its messages, the command that
// matches a step again: TunnelAdvice.h.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graph/Graph.h"
#include "graph/InputFiles.h"
#include "graph/stdafx.h"
#include "matching/Cost.h"
#include "reports/MatchReading.h"

namespace graphmat {

struct ListLine;
struct OtherList;
struct RunNameParts;

// A series that cannot be tracked (a bad series list, a version that does
// not open, a step without a match result file): the message names the file
// and line. Thrown before any report is written.
class TunnelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Tunnel {
public:
    // One step of the series: the newer version g1 (version `position`) and
    // the older version g2 (the next one). Every list gets one array per
    // reading of a match result file of the step, one int per class of g1.
    struct matching {
        std::vector<std::unique_ptr<Graph>>* gseries = nullptr;
        int position = 0;
        Graph* g1 = nullptr;  // newer version
        Graph* g2 = nullptr;  // older version
        // The class diagram files of the two versions (empty: not known),
        // read again in the run's reader mode when the match result file
        // numbers packages or members too.
        std::string g1Path, g2Path;
        // The advice that ends the line of a damaged match result file:
        // "; " and how to match the step again (empty: none).
        std::string matchAgain;
        using List = std::vector<std::vector<int>>;
        List matchList;  // image in g2, -1 for none
        List costList;   // step cost from the match result file
        List bCostList;  // basic step cost
        List nbAttList, nbMetList;
        List nbRelInList, nbRelOutList, nbRelList;
        List nbDelAttList, nbAddAttList, nbDelMetList, nbAddMetList, nbRenMetList, nbModMetList;
        List nbDelRelList, nbAddRelList, nbModRelList;
        List nbDelRelInList, nbAddRelInList, nbModRelInList;
        List nbDelRelOutList, nbAddRelOutList, nbModRelOutList;
        List p_DelAttList, p_AddAttList, p_DelMetList, p_AddMetList, p_RenMetList, p_ModMetList;
        List p_DelRelList, p_AddRelList, p_ModRelList;
        List p_DelRelInList, p_AddRelInList, p_ModRelInList;
        List p_DelRelOutList, p_AddRelOutList, p_ModRelOutList;
    };

    // The 15 change kinds in the order of the metrics columns, with the
    // count list and the percentage list of each.
    static constexpr int CHANGE_KINDS = 15;
    struct ChangeKind {
        const char* name;  // DelAtt, AddAtt, ...
        matching::List matching::*counts;
        matching::List matching::*percentages;
    };
    static const ChangeKind changeKinds[CHANGE_KINDS];

    std::vector<std::unique_ptr<Graph>> gseries;     // versions, newest first
    std::vector<std::unique_ptr<matching>> matchings;  // step q: versions q and q + 1
    std::vector<int> mseries;  // per step, the entry of its lists that is read
    std::vector<std::vector<int>> m;   // per newest class: its image in every version
    std::vector<std::vector<int>> _m;  // per version and vertex: the newest class reaching it
    std::unique_ptr<Cost> costs;
    Graph* firstG = nullptr;  // newest version
    Graph* lastG = nullptr;   // oldest version
    int CR_multiplier = 1000;  // scale of rank and hub scores
    std::vector<int> check;    // classes selected for a detailed dump (none)
    std::vector<int> tunnelled;   // classes whose thread reaches the oldest version
    std::vector<int> _tunnelled;  // per class, its position in tunnelled or -1
    std::vector<int> _cost;       // per class, the sum of its step costs
    std::vector<int> b_cost;      // per class, the sum of its basic step costs
    std::vector<int> original_cost;    // per oldest class, its creation cost
    std::vector<int> b_original_cost;  // per oldest class, members + out-arc weights
    std::vector<int> threads;          // per class, the versions of its thread
    int tunnelSize = 0;
    // Label signatures of the edges between two tunnelled classes, by
    // (tunnel index of the source, tunnel index of the target); pairs that
    // never have an edge hold no entry.
    std::map<std::pair<int, int>, std::vector<occurrence>> tunnelEdges;
    std::string build_path;
    // graphmat as the commands of the tracker's advice name it
    // (graphmatBeside).
    std::string graphmatCommand = "graphmat";

    // Runs the whole tracker on the series list file at load_paths: loads the
    // versions and match result files, then writes the five reports. Throws
    // TunnelError, before writing anything, when the series cannot be tracked.
    // `graphmatCommand` names graphmat in the commands that the messages advise.
    explicit Tunnel(std::string load_paths, std::string graphmatCommand = "graphmat");
    // An empty tracker, filled step by step (addVersion, getMatches,
    // setCostParameters, prepareAnalysis, createTunnel).
    Tunnel() = default;
    Tunnel(const Tunnel&) = delete;
    Tunnel& operator=(const Tunnel&) = delete;

    // Appends a version (the next older one), ranks it, and creates the
    // record of the step from the version before it.
    void addVersion(std::unique_ptr<Graph> version);
    // A step's match result file as the tracker reads it: the one reading of
    // the file with the labels of the two versions, and those labels: of the
    // classes, or of every vertex when the file comes from a run in reader
    // mode 8 or 9 (runMode), whose packages and members are numbered after
    // the classes.
    struct StepReading {
        MatchReading reading;
        int runMode = 4;
        std::vector<std::string> olderLabels, newerLabels;
    };
    // Reads the bytes of a step's match result file (older version as graph
    // 1, newer as graph 2): a file that counts or names more vertices than
    // the classes is read again in the reader mode whose vertices it
    // counts or whose labels its rows give (mode 4 where neither fits).
    StepReading readStep(const matching& step, std::string_view text);
    // Counts the changes of a step from its reading and appends one array to
    // each list of the record. It reads the usable "ns" rows of two classes
    // and no other. Returns the number of "ns" lines it skipped (a line the
    // reading does not use, a row whose labels are not those of its
    // vertices, a row of a merged block or of a vertex past the classes);
    // names on standard error what the reading finds damaged. Throws
    // TunnelError, appending nothing, at a usable row whose two numbers are
    // vertices of the versions and whose labels are not theirs (a file of
    // another reading or pair).
    int countStep(matching* mat, const std::string& file_path, const StepReading& read);
    // Reads the file at `file_path` (readStep) and counts its changes
    // (countStep). Throws TunnelError when the file does not open.
    int getMatches(matching* mat, std::string file_path);
    // Builds the cost model from a parameter text
    // "dwn__dwe__ew__asy__lab_w__seed.csv"; false when it holds no usable
    // parameters.
    bool setCostParameters(const std::string& parameters);
    // Creation costs of the oldest classes, mseries and the first column of m.
    void prepareAnalysis();
    // The analysis: threads and metrics, tunnel edges, histories, with their
    // five reports. ms: per step, the entry of its lists to read.
    void createTunnel(const std::vector<int>& ms);

    // Report paths (under ./results/, named after the newest version).
    std::string tracePath() const;
    std::string metricsPath() const;
    std::string rawPath() const;
    std::string classThreadPath() const;
    std::string relationThreadPath() const;

private:
    // Loading a series from its list, in the order of these steps; what they
    // share (the list, its order, the versions and step files read so far,
    // the messages held back) is a SeriesLoad, known to the loading code
    // alone. Each step throws TunnelError where the series cannot be
    // tracked.
    struct SeriesLoad;
    void loadSeries(const std::string& path);
    // A "g" line: its class diagram file read in reader mode 4 as the next
    // older version (addVersion).
    void loadVersion(SeriesLoad& load, const ListLine& line);
    // An "m" line: the step its file names (stepOfMatchLine), refused where
    // it names another list of a run (refuseOtherList); the first line of a
    // step has its file read (readStepFile), any other is named and not read
    // (skipMatchLine). Its name gives the cost parameters when it is the
    // last "m" line.
    void loadMatchLine(SeriesLoad& load, const ListLine& line);
    // The step q whose versions, newer then older, are the two the file's
    // name gives, listed next to each other; none where its newer version is
    // not listed or the next version is not its older one. The run ends at
    // versions listed the other way round (olderListedFirst) and at a newer
    // version listed last.
    std::optional<std::size_t> stepOfMatchLine(SeriesLoad& load, const ListLine& line, const RunNameParts& parts);
    // Ends the run at another list of a run of a step of the series, and at
    // the raw entity list of a version with a step still without its file.
    void refuseOtherList(SeriesLoad& load, const ListLine& line, const OtherList& other);
    // Step q's file read once and counted (readStep, countStep); a file that
    // does not open, is no match result file or is cut short ends the run,
    // with the command that matches the step again.
    void readStepFile(SeriesLoad& load, const ListLine& line, std::size_t q, const RunNameParts& parts);
    // Names an "m" line not read: a later line of a step read already, a
    // name of no two versions listed next to each other, a name that fits no
    // run (held back when it is the last "m" line).
    void skipMatchLine(SeriesLoad& load, const ListLine& line, const RunNameParts& parts, const OtherList& other,
                       std::optional<std::size_t> step);
    // The checks after the list: two versions at least, cost parameters in
    // the last "m" line's name, a match result file for every step.
    void checkLoadedSeries(SeriesLoad& load);
    // Why a step has no match result file (its message).
    std::string missingStepFile(const SeriesLoad& load, const matching& record) const;
    // The labels of every vertex of the class diagram file at `path` read
    // in reader mode `mode` (8 or 9), read once and silently; none when it
    // does not open.
    const std::vector<std::string>& labelsInMode(const std::string& path, int mode);
    std::map<std::pair<std::string, int>, std::vector<std::string>> labelsByMode;
    int runModeOf(const matching& step, const MatchReading& reading);
    void createThreads();      // threads and history metrics
    void createTunnelEdges();  // tunnel edges and label statistics
    void createHistories();    // class and relation thread files
};

// Member comparison of a class (older version) with its partner (newer
// version): "sameAtt", "sameMet", "renMet" and "modMet".
std::map<std::string, int> classDiff(const Vertex* older, const Vertex* newer);
// Relation arcs (kinds 1 to 3) that only the newer edge has ("addRel") and
// that only the older edge has ("delRel"); either edge may be null.
std::map<std::string, int> relDiff(const Edge* e, const Edge* _e);

// The change counts of one step from its pairs of classes (usable "ns" rows
// of two classes of the versions, with their labels): one array appended
// to each list of the record.
void countChanges(Tunnel::matching& record, const std::vector<const MatchRow*>& pairs);

// Number of arcs of an edge (one label character per arc) and of a list.
int arcCount(const Edge* e);
int arcCount(const std::vector<Edge*>& list);

}  // namespace graphmat
