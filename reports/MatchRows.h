// The rows of the vertex part of a match result file, as the one reading
// (reports/MatchReading.h) reads them: each line checked against the
// fields graphmat writes and the counts the reading holds it to, and the
// vertices of graph 1 that the "nd" rows delete. A part of that reading,
// used by it alone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/MatchReading.h"

namespace graphmat {

// The vertex counts the rows are held to, and how a message names each:
// "|V1|", or what the reader knows in place of a count that cannot be used.
struct Counts {
    long count1 = 0, count2 = 0;
    std::string name1, name2;
};

// The rows of the vertex part read against such counts.
struct RowsRead {
    std::vector<MatchRow> rows;  // the usable rows, in file order
    std::vector<bool> dropped;   // an "nd" row that names no vertex left: no usable row after all
    // How many rows name each vertex of graph 1, kept for the vertices that
    // rows name: the count of the "Cost:" line decides no table of its own.
    std::shared_ptr<std::unordered_map<long, int>> times = std::make_shared<std::unordered_map<long, int>>();
    FaultCount unusable;
    std::vector<RefusedLine> refused;  // the lines that cannot be used
    FaultCount outOfOrder;
    bool nsRows = false;
    bool byOrder = false;  // the "nd" rows name vertices by their order alone
    std::function<int(long vertex)> namings() const;
};

// The vertices of graph 1 below the count that one row names.
long namedOnce(const RowsRead& read, long count1);

// Reads the lines of the vertex part, cut into their fields.
RowsRead readRows(const std::vector<VertexPartLine>& lines, const std::vector<std::vector<std::string>>& fields,
                  const Counts& counts, const RunKnowledge& run);

}  // namespace graphmat
