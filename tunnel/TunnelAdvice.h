// What the tracker's messages advise: the command that matches a step
// again and puts its match result file where the series list names it,
// written so that it can be pasted into bash as it stands; and the cost
// parameters that the name of a match result file holds.
#pragma once

#include <string>

#include "graph/Graph.h"

namespace graphmat {

// `text` as one bash word that stands for it byte for byte and runs nothing
// it holds: between single quotes, a quote written '\''. A text that holds
// a byte a terminal would not show as it is (terminalCharacter: a control,
// a byte of no character) is written in bash's $'...' form instead, each
// such byte as \xHH, a quote as \x27 and a backslash as \\; printable UTF-8
// stays as it is.
std::string shellWord(const std::string& text);

// How the commands the tracker advises name graphmat, from the path tunnel
// was started by (its argv[0]): a path that holds a "/" names the folder of
// tunnel, and graphmat there when it is an executable file ("../build/tunnel"
// gives "../build/graphmat"); otherwise "graphmat", found on the PATH.
std::string graphmatBeside(const std::string& tunnelPath);

// The command that matches a step again: graphmat (as graphmatBeside names
// it) in reader mode 4 on the step's two class diagram files, with the
// switches -d -g -e -y -c -s that the parameters of the name of its match
// result file stand for ("dwn__dwe__ew__asy__lw__seed.csv"). It makes the
// folders it needs (graphmat's ./results/ and the target's folder) and,
// where graphmat's ./results/RUN.csv is another file than the target,
// copies it there. One line of bash, every name a shellWord.
// The target is `target`, the path the list names; a target that ends in
// "/" is a folder, where the file keeps graphmat's name, and so is the
// folder of a name that does not give every value (a name without its seed
// is not made again).
struct StepVersion {
    const Graph* graph;
    std::string path;  // as the series list gives it
};

struct MatchCommand {
    std::string line;
    // The switches whose value the name does not give as graphmat reads it
    // ("-s", "-d and -s"), left out of the command: graphmat's defaults.
    std::string defaults;
    std::string written;    // the match result file graphmat writes, results/RUN.csv
    std::string target;     // where the command puts it
    bool renamed = false;   // the target is not the path the list names
    bool copies = false;    // the command copies graphmat's file to the target
};

MatchCommand matchCommand(const std::string& graphmat, const std::string& parameters, const StepVersion& older,
                          const StepVersion& newer, const std::string& target);

// The folder of `path` as a target of matchCommand: "FOLDER/", or "./".
std::string besideOf(const std::string& path);

// The advice that ends a message asking for a step to be matched again:
// `what` ("this command matches the step again"), where the command puts
// the file, where it is run, what it leaves at graphmat's defaults, the
// change of `listLine` ("line 7 of \"series.txt\"", the "m" line of the
// step) when the file goes elsewhere than where that line names it, then
// the command on a line of its own.
std::string pasteable(const std::string& what, const MatchCommand& command, const std::string& listLine);

// The five cost parameters dwn, dwe, ew, asy and lw at the start of a
// parameter text "dwn__dwe__ew__asy__lw__seed.csv"; false when it holds no
// five numbers, or an asymmetry of -1 (every price divides by asymmetry + 1).
bool readCostParameters(const std::string& parameters, double (&value)[5]);

}  // namespace graphmat
