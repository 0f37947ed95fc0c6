// The trial readings of the judgement: a reading into a scratch graph.
#include "graph/TrialReadings.h"

#include <exception>
#include <ostream>
#include <utility>

#include "graph/Graph.h"

namespace graphmat {
namespace judgement {

std::optional<LineAccount> trialRead(int mode, const InputText& input, int lines) {
    std::ostream silent(nullptr);
    Graph scratch;
    scratch.reading.trace = &silent;
    scratch.reading.vertexLimit = lines;
    scratch.reading.fileLines = lines;
    InputFile file(input);
    try {
        scratch.readInMode(file, mode);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::move(scratch.reading.account);
}

}  // namespace judgement
}  // namespace graphmat
