// summary: what one matching run found, read from the files it left in a
// results folder.
//   summary RESULTS_DIR [RUN_NAME]
#include <iostream>
#include <string>
#include <vector>

#include "reports/RunSummary.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = graphmat::summaryMain(args, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "summary: cannot write the standard output\n";
        return 1;
    }
    return status;
}
