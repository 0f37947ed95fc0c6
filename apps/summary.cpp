// summary: what one matching run found, read from the files it left in a
// results folder.
//   summary RESULTS_DIR [RUN_NAME]
#include <iostream>
#include <string>
#include <vector>

#include "graph/CommandLine.h"
#include "reports/RunSummary.h"

namespace {

int run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return graphmat::summaryMain(args, std::cout, std::cerr);
}

}  // namespace

// A standard output that cannot be written (closed, full, a pipe whose
// reader has gone) is named and ends the run with status 2, as in every
// program.
int main(int argc, char** argv) { return graphmat::runEntryPoint(run, argc, argv); }
