// graphgen: the synthetic benchmark generators. The first word names the
// generator, the words after it are its parameters.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "generators/GeneratorCommands.h"
#include "graph/CapacityChecks.h"
#include "graph/CommandLine.h"
#include "graph/InputFiles.h"

using namespace graphmat;

namespace {

// Each entry is one row of the dispatch table. The first command-line word selects the entry whose
// word equals it. Its run receives the remaining words and its return becomes the exit status, and
// usage writes that generator's usage lines to the given stream.
struct Generator {
    const char* word;
    int (*run)(const std::vector<std::string>& parameters);
    void (*usage)(std::ostream& out);
};

// One line per generator.
const Generator generators[] = {
    {"pair", pairCommand, pairUsage},
    {"noise", noiseCommand, noiseUsage},
    {"mutate", mutateCommand, mutateUsage},
    {"shuffle", shuffleCommand, shuffleUsage},
};

// The text of --help: what the program does, then each generator's usage.
std::string help() {
    std::ostringstream text;
    text << "graphgen: generates benchmark graphs whose correspondence is known.\n\n"
            "Usage: graphgen GENERATOR PARAMETER...\n"
            "The first word names the generator (pair, noise, mutate or shuffle), the words\n"
            "after it are its parameters, all required, in this order:\n\n";
    // The usage lines follow the order of the generators table, so a new row appears in --help as
    // well.
    for (const Generator& generator : generators) {
        generator.usage(text);
        text << "\n";
    }
    text << "Results: the files named above (pair: P + A.csv, B.csv and .csv, where P is the\n"
            "filename followed by the parameters, and a line appended to ./bat.txt and\n"
            "./score.txt; noise: under ./benchmark/; mutate: the output, the log and\n"
            "./logs/log_mutation.csv); the folders must exist: without one the run\n"
            "ends before anything is drawn, with status 2.\n"
            "Exit status: 0 when every file was written; 1 for bad parameters or an input\n"
            "that does not open; 2 when a file could not be written.\n"
            "Documentation: docs/USAGE.md, sections\n"
            "  \"graphgen: random graph pairs with a known correspondence\" and\n"
            "  \"graphgen noise, mutate, shuffle: noisy pairs and mutated copies\".\n";
    return text.str();
}

int run(int argc, char** argv) {
    if (asksForHelp(argc, argv)) return printHelp(help());
    // The vertex-byte setting is made once, before dispatch, so every generator runs under it.
    setVertexBytes(vertex_bytes::copying);  // mutate and shuffle copy the graph they read
    // With no word after the program name, word is empty, matches no entry and leads to the "name
    // a generator" message.
    const std::string word = argc > 1 ? argv[1] : "";
    // Only the words after the generator's name are passed on: "graphgen pair" alone hands
    // pairCommand an empty vector, and that command decides what this means.
    for (const Generator& generator : generators)
        if (word == generator.word) return generator.run(std::vector<std::string>(argv + 2, argv + argc));

    // An unknown word is quoted through withControlsShown.
    std::cerr << (word.empty() ? "graphgen: name a generator"
                               : "graphgen: unknown generator '" + withControlsShown(word) + "'")
              << "\n";
    // After the fault line, every generator's usage follows on standard error, then status 1.
    for (const Generator& generator : generators) generator.usage(std::cerr);
    return 1;
}

}  // namespace

// The exit status is whatever runEntryPoint returns for run.
int main(int argc, char** argv) { return runEntryPoint(run, argc, argv); }
