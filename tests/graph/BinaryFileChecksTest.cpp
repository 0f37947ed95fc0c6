// The checks of binary graph files (graph/BinaryFileChecks.cpp): their
// 16-bit words one by one, the bytes after the arcs of the last vertex, a
// text file read in a binary mode, and a file of byte 0 that a binary mode
// reads, named in a text mode.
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

// `text` with every line feed made a carriage return alone.
std::string withCarriageReturnsAlone(std::string text) {
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

// A binary graph file of one vertex without arcs, the lines of a class
// diagram after its words: mode 1 reads it, noting the bytes after its
// arcs; the class diagram reader reads its last three lines, the plain
// graph reader none.
const std::string kBinaryThenClassDiagram =
    std::string("\x01\x00\x00\x00\n", 5) + "2,1\nc,0,app.A\nc,1,app.B\nr,0,1,1\n";

// Binary graph files in their modes and in the text modes, and text
// files in a binary mode: the words are checked one by one, and a file a
// binary mode reads is named as a binary graph file.
INSTANTIATE_TEST_SUITE_P(
    BinaryFiles, WrongModeTest,
    ::testing::Values(
        RefusalCase{"text as a binary graph", 1, readFile(exampleFile("shop-v1.txt")), 12, true,
                    "Graph file F: it is a text file, not a binary graph file (reader mode 1 reads 16-bit words); it "
                    "looks like a model graph file (reader mode 12)\nGraph file F is not used: read it with -h 12\n"},
        RefusalCase{"binary words ending early", 1, std::string("\x05\x00\x01\x00\x02\x00\x00\x00", 8), -1, true,
                    "Graph file F: its 16-bit words end at byte 8, before vertex 2 of the 5 it announces has its arc "
                    "count (reader mode 1)\n"},
        RefusalCase{"binary words ending inside arcs", 2,
                    std::string("\x02\x00\x00\x00\x01\x00\x02\x00\x01\x00", 10), -1, true,
                    "Graph file F: its 16-bit words end at byte 10, inside the arcs of vertex 0 of the 2 it "
                    "announces (reader mode 2)\n"},
        // Cut inside the arcs of its last vertex: every vertex has its arc
        // count, the arcs before the cut are read.
        RefusalCase{"binary words ending inside the last arcs", 1,
                    std::string("\x02\x00\x01\x00\x01\x00\x02\x00\x00\x00", 10), -1, false,
                    "Graph file F: its 16-bit words end at byte 10, inside the arcs of vertex 1 of the 2 it announces, "
                    "its last; the arcs before are read (reader mode 1)\n"},
        RefusalCase{"binary file with bytes after its arcs", 1, std::string("\x01\x00\x00\x00\x07", 5), -1, false,
                    "Graph file F: 1 byte after the arcs of its last vertex not read (reader mode 1)\n"},
        RefusalCase{"binary file as a plain graph", 0, binaryGraph(false), 1, true,
                    "Graph file F: no line reads in reader mode 0; it looks like a binary graph file (reader mode "
                    "1)\nGraph file F is not used: read it with -h 1\n"},
        RefusalCase{"empty binary file", 1, "", -1, false, ""},
        // One "line" of bytes that fill a binary file exactly: 50 vertices
        // (the first word, the bytes "2" and 0), each without arcs.
        RefusalCase{"binary file without a line feed as a plain graph", 0, std::string("2\0", 2) + std::string(100, '\0'),
                    1, true,
                    "Graph file F: no line reads in reader mode 0; it looks like a binary graph file (reader mode "
                    "1)\nGraph file F is not used: read it with -h 1\n"},
        // A binary graph file whose words hold bytes 13 and no byte 10 is
        // named as a binary graph file, as one of other bytes is: 14
        // vertices, vertex 0 with two arcs to vertex 13.
        RefusalCase{"binary file with carriage returns and no line feed as a plain graph", 0,
                    std::string("\x0E\x00\x02\x00\x0D\x00\x0D\x00", 8) + std::string(26, '\0'), 1, true,
                    "Graph file F: no line reads in reader mode 0; it looks like a binary graph file (reader mode "
                    "1)\nGraph file F is not used: read it with -h 1\n"},
        // A binary file that mode 1 reads with a note is one all the same:
        // 13 vertices without arcs, then the bytes 13 and 0 after them.
        RefusalCase{"binary file with carriage returns and bytes after its words as a plain graph", 0,
                    std::string("\x0D\x00", 2) + std::string(26, '\0') + std::string("\x0D\x00", 2), 1, true,
                    "Graph file F: no line reads in reader mode 0; it looks like a binary graph file (reader mode "
                    "1)\nGraph file F is not used: read it with -h 1\n"},
        RefusalCase{"binary file with bytes after its words as a model graph", 12,
                    std::string("\x0C\x00", 2) + std::string(24, '\0') + std::string("\x0C\x00", 2), 1, true,
                    "Graph file F: no line reads in reader mode 12; it looks like a binary graph file (reader mode "
                    "1)\nGraph file F is not used: read it with -h 1\n"},
        RefusalCase{"binary file cut inside its last arcs as an edge list", 6,
                    std::string("\x02\x00\x01\x00\x01\x00\x02\x00\x00\x00", 10), 1, true,
                    "Graph file F: no line reads in reader mode 6; it looks like a binary graph file (reader mode "
                    "1)\nGraph file F is not used: read it with -h 1\n"},
        // A file with a byte 0 that a binary mode reads: where lines of it
        // read in the text mode, the byte 0 is named; where none does, that.
        RefusalCase{"binary file with a class diagram after its words as a class diagram", 4,
                    kBinaryThenClassDiagram, 1, true,
                    "Graph file F: it holds bytes no text file holds (byte 0); it looks like a binary graph file "
                    "(reader mode 1)\nGraph file F is not used: read it with -h 1\n"},
        RefusalCase{"binary file with a class diagram after its words as a plain graph", 0,
                    kBinaryThenClassDiagram, 1, true,
                    "Graph file F: no line reads in reader mode 0; it looks like a binary graph file (reader mode "
                    "1)\nGraph file F is not used: read it with -h 1\n"},
        // Text whose lines end with a carriage return alone, read in a
        // binary mode, is text as the same file with line feeds is.
        RefusalCase{"text of carriage returns as a binary graph", 1, withCarriageReturnsAlone(readFile(exampleFile("shop-v1.txt"))), 12, true,
                    "Graph file F: it is a text file, not a binary graph file (reader mode 1 reads 16-bit words); it "
                    "looks like a model graph file (reader mode 12)\nGraph file F is not used: read it with -h 12\n"},
        RefusalCase{"labelled binary file in mode 1", 1, std::string("\x01\x00\x32\x00\x00\x00", 6), 2, true,
                    "Graph file F: its 16-bit words end at byte 6, inside the arcs of vertex 0 of the 1 it announces "
                    "(reader mode 1); it looks like a binary graph file with arc labels (reader mode 2)\nGraph file F "
                    "is not used: read it with -h 2\n"}),
    CaseName());

}  // namespace
}  // namespace graphmat::test
