// The texts of the verdicts (graph/VerdictTexts.cpp), clause by clause:
// what a header announces and the file lacks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "GraphDump.h"
#include "graph/CapacityChecks.h"
#include "graph/CommandLine.h"
#include "graph/GraphFileFields.h"
#include "graph/GraphReading.h"
#include "graph/Random.h"
#include "graph/ReaderModeJudgement.h"

#include "ReaderModeJudgementFixtures.h"

namespace graphmat::test {
namespace {

// What a header announces and the file lacks, told clause by clause:
// the arcs missing, with the reader mode.
INSTANTIATE_TEST_SUITE_P(
    HeaderCounts, WrongModeTest,
    ::testing::Values(
        // Its first ten arcs start at ten different vertices: they read as a
        // plain graph file's vertex lines, and the header's arc count says
        // nothing of the syntax. It runs, with the arcs it lacks.
        RefusalCase{"edge list of distinct first arcs as a plain graph", 0,
                    "10,12\n0,1,1\n1,2,1\n2,3,1\n3,4,1\n4,5,1\n5,6,1\n6,7,1\n7,8,1\n8,9,1\n9,0,1\n0,5,2\n3,7,2\n", -1,
                    false, "Graph file F: 10 of the 12 arcs its header announces are missing (reader mode 0)\n"},
        RefusalCase{"edge list with arcs to no vertex as a plain graph", 0, kEdgeListTo99, -1, false,
                    "Graph file F: 10 of the 12 arcs its header announces are missing (reader mode 0)\n"},
        // A plain graph file whose vertex lines have the shape of arcs, and
        // whose header counts an arc or two more than it holds, is read, with
        // the arcs it lacks.
        RefusalCase{"weighted numeric vertices, a header one arc too many", 0,
                    "6,7\n0,1,0.5\n1,2,0.5\n2,3,0.5\n3,4,0.5\n4,5,0.5\n5,1,0.5\n0,1,1\n1,2,1\n2,3,1\n3,4,1\n4,5,1\n"
                    "5,0,1\n",
                    -1, false, "Graph file F: 1 of the 7 arcs its header announces is missing (reader mode 0)\n"},
        RefusalCase{"weighted numeric vertices, two arc lines lost", 0,
                    "6,8\n0,1,0.5\n1,2,0.5\n2,3,0.5\n3,4,0.5\n4,5,0.5\n5,1,0.5\n0,1,1\n1,2,1\n2,3,1\n3,4,1\n4,5,1\n"
                    "5,0,1\n",
                    -1, false, "Graph file F: 2 of the 8 arcs its header announces are missing (reader mode 0)\n"},
        // A header that counts five arcs too many is a fault of the file.
        RefusalCase{"weighted plain graph, header five arcs too many", 0, weightedPlain(5, "2"), -1, false,
                    "Graph file F: 5 of the 25 arcs its header announces are missing (reader mode 0)\n"}),
    CaseName());

}  // namespace
}  // namespace graphmat::test
