// The files and the table of cases that the tests of the judgement of a
// reader mode share: a sample of each syntax, a file read and judged, and
// the table of refusals (a mode, a file, the verdict and its lines).
#pragma once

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

namespace graphmat::test {

// A plain graph file as the generators write it: numeric vertex labels.
inline std::string plainGraph() {
    std::ostringstream text;
    const int n = 30;
    text << n << "," << 3 * n << "\n";
    for (int i = 0; i < n; ++i) text << (i * 7) % n << "," << (i * 5) % 3 << "\n";
    for (int i = 0; i < n; ++i)
        for (int k = 1; k <= 3; ++k) text << i << "," << (i + k * k + 1) % n << "," << 1 + (i + k) % 2 << "\n";
    return text.str();
}

// The same graph with a whole-number weight on every vertex line: with
// their labels of digits, its vertex lines have the shape of arcs.
inline std::string weightedPlainGraph() {
    std::string text;
    int line = 0;
    std::istringstream plain(plainGraph());
    for (std::string row; std::getline(plain, row); ++line)
        text += row + (line >= 1 && line <= 30 ? "," + std::to_string(line % 4) : "") + "\n";
    return text;
}

// The same arcs as an edge list graph file.
inline std::string edgeList() {
    std::string text;
    int line = 0;
    std::istringstream plain(plainGraph());
    for (std::string row; std::getline(plain, row); ++line)
        if (line == 0 || line > 30) text += row + "\n";
    return text;
}

inline std::string namedEdgeList() {
    static const char* const names[] = {"alice", "bob", "carol", "dave", "erin", "frank", "grace", "heidi"};
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::string(names[i % 8]) + "," + names[(i * 3 + 1) % 8] + "," + std::to_string(1 + i % 3) + "\n";
    return text;
}

// A sequence diagram: 6 entities, lifelines of two of them, 20 messages
// between the lifelines.
inline std::string sequenceDiagram() {
    std::string text = "28,44\n";
    for (int e = 0; e < 6; ++e) text += "c," + std::to_string(e) + ",shop.Entity" + std::to_string(e) + "\n";
    for (int l = 0; l < 2; ++l) text += "l," + std::to_string(6 + l) + "," + std::to_string(l) + ",life" + std::to_string(l) + "\n";
    for (int m = 0; m < 20; ++m)
        text += "m," + std::to_string(6 + m % 2) + "," + std::to_string(6 + (m + 1) % 2) + ",call" +
                std::to_string(m) + ",void@" + std::to_string(1 + m % 9) + "\n";
    return text;
}

// A state machine: 10 states, 20 transitions.
inline std::string stateMachine() {
    std::string text = "30,40\n";
    for (int s = 0; s < 10; ++s) text += "s," + std::to_string(s) + ",state" + std::to_string(s) + "\n";
    for (int t = 0; t < 20; ++t)
        text += "t," + std::to_string(t % 10) + "," + std::to_string((t * 3 + 1) % 10) + ",Go" + std::to_string(t) + "\n";
    return text;
}

// The 16-bit little-endian words of a binary graph file of 12 vertices, each
// with arcs to the next two (and their attributes, `labelled`).
inline std::string binaryGraph(bool labelled) {
    std::vector<unsigned> words = {12};
    if (labelled)
        for (unsigned v = 0; v < 12; ++v) words.push_back(v % 3);
    for (unsigned v = 0; v < 12; ++v) {
        words.push_back(2);
        for (unsigned k = 1; k <= 2; ++k) {
            words.push_back((v + k) % 12);
            if (labelled) words.push_back(k);
        }
    }
    std::string bytes;
    for (unsigned w : words) bytes += std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
    return bytes;
}

// A file of each syntax and the modes that read it.
struct Sample {
    std::string name;
    std::string content;
    std::vector<int> ownModes;
    // The field of a line that names another vertex or class, or -1 when
    // the line names none (faults of the kind "missing vertex" go there).
    std::function<int(const std::vector<std::string>&)> reference;
};

inline int kindReference(const std::vector<std::string>& f, const std::string& kinds, int field) {
    return !f.empty() && f[0].size() == 1 && kinds.find(f[0][0]) != std::string::npos ? field : -1;
}

inline std::vector<Sample> samples() {
    auto arcs = [](const std::vector<std::string>& f) { return f.size() >= 3 ? 1 : -1; };
    return {
        {"model graph", readFile(exampleFile("shop-v1.txt")), {12},
         [](const auto& f) { return kindReference(f, "r", 2); }},
        {"plain graph", plainGraph(), {0}, arcs},
        {"weighted plain graph", weightedPlainGraph(), {0}, arcs},
        {"edge list", edgeList(), {6}, arcs},
        {"named edge list", namedEdgeList(), {3}, [](const auto&) { return -1; }},
        {"class diagram", readFile(exampleFile("series/shop-2.txt")), {4, 5, 8, 9},
         [](const auto& f) { return f.size() > 1 && (f[0] == "a" || f[0] == "m") ? 1 : kindReference(f, "r", 2); }},
        {"class diagram with relations", readFile(exampleFile("library-v1.txt")), {4, 5, 8, 9},
         [](const auto& f) { return f.size() > 1 && (f[0] == "a" || f[0] == "m") ? 1 : kindReference(f, "r", 2); }},
        {"sequence diagram", sequenceDiagram(), {10}, [](const auto& f) { return kindReference(f, "lm", 2); }},
        {"state machine", stateMachine(), {11}, [](const auto& f) { return kindReference(f, "t", 2); }},
        {"binary graph", binaryGraph(false), {1}, nullptr},
        {"binary graph with arc labels", binaryGraph(true), {2}, nullptr},
    };
}

inline std::string joined(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
    return text;
}

struct Outcome {
    bool usable;
    int betterMode;  // the other syntax the verdict names, -1 none
    std::string err;
};

inline Outcome judge(int mode, const std::string& path) {
    CaptureStderr err;
    ReadGraph r = readGraph(mode, path);
    const bool usable = graphUsable(*r.graph, mode, path);
    return {usable, r.graph->reading.verdict.otherMode, err.text()};
}

struct RefusalCase {
    std::string what;
    int mode;
    std::string content;
    int betterMode;  // the other syntax the verdict names, -1 none
    bool refused;
    std::string err;  // standard error of reading and checking "F"
};

inline void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class WrongModeTest : public ::testing::TestWithParam<RefusalCase> {};

// An edge list whose header announces ten vertices, two of whose twelve
// arcs name vertex 99; its first ten arcs start at ten different vertices,
// so that, read as a plain graph file, they are its ten vertex lines.
inline const std::string kEdgeListTo99 = "10,12\n0,1,1\n1,2,1\n2,3,1\n3,99,1\n4,5,1\n5,6,1\n6,99,1\n7,8,1\n8,9,1\n9,0,1\n"
                                  "0,5,2\n3,7,2\n";

// The plain graph file of ten vertices with the weight `weight` on each
// vertex line (their numeric labels make them arc-shaped), its header's arc
// count raised by `more`.
inline std::string weightedPlain(int more, const std::string& weight) {
    std::string text = "10," + std::to_string(20 + more) + "\n";
    for (int v = 0; v < 10; ++v) text += std::to_string(v) + "," + std::to_string(1 + v % 3) + "," + weight + "\n";
    for (int a = 0; a < 20; ++a)
        text += std::to_string(a % 10) + "," + std::to_string((a * 3 + 1) % 10) + "," + std::to_string(1 + a % 2) + "\n";
    return text;
}

// What a reading makes of a file, all of it: the verdict, what it says,
// the trace on standard output and the graph.
struct FullReading {
    ReadingVerdict::Kind kind;
    int otherMode;
    std::string err;
    std::string out;
    std::string graph;
};

inline FullReading readFully(int mode, const std::string& path) {
    CaptureStderr err;
    ReadGraph r = readGraph(mode, path);
    const ReadingVerdict& v = r.graph->reading.verdict;
    return {v.kind, v.otherMode, err.text(), r.out, vertexTable(*r.graph) + edgeTable(*r.graph)};
}

// The text modes: every reader mode of a file but the binary ones.
inline const std::vector<int> kTextModes = {0, 3, 4, 5, 6, 8, 9, 10, 11, 12};

// The trial mode of a syntax: the mode that reads it, 4 for a class diagram.
inline int modeOfSyntax(int mode) { return syntaxOf(mode); }

inline std::string joinedLines(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// A sample of every text syntax, degenerate ones among them: a class
// diagram of class lines only, graphs without arcs, a single vertex.
struct LineSample {
    std::string name;
    std::string content;
};

inline std::vector<LineSample> lineSamples() {
    std::string classesOnly = "20,0\n", plainNoArcs = "20,0\n", plain = "10,15\n", edges = "10,20\n", named;
    for (int c = 0; c < 20; ++c) classesOnly += "c," + std::to_string(c) + ",app.C" + std::to_string(c) + "\n";
    for (int v = 0; v < 20; ++v) plainNoArcs += std::to_string(v) + ",v" + std::to_string(v) + "\n";
    for (int v = 0; v < 10; ++v) plain += std::to_string(v) + ",n" + std::to_string(v) + "\n";
    for (int a = 0; a < 15; ++a) plain += std::to_string(a % 10) + "," + std::to_string((a * 3 + 1) % 10) + ",1\n";
    for (int a = 0; a < 20; ++a)
        edges += std::to_string(a % 10) + "," + std::to_string((a * 7 + 3) % 10) + "," + std::to_string(1 + a % 2) + "\n";
    for (int a = 0; a < 20; ++a)
        named += "n" + std::to_string(a % 7) + ",n" + std::to_string((a * 3 + 2) % 7) + "," + std::to_string(1 + a % 3) + "\n";
    // A sequence diagram of four lifelines, and a state machine.
    std::string sequence = "22,28\n";
    for (int e = 0; e < 4; ++e) sequence += "c," + std::to_string(e) + ",shop.E" + std::to_string(e) + "\n";
    for (int l = 0; l < 4; ++l) sequence += "l," + std::to_string(4 + l) + "," + std::to_string(l) + ",life" + std::to_string(l) + "\n";
    for (int m = 0; m < 14; ++m)
        sequence += "m," + std::to_string(4 + m % 4) + "," + std::to_string(4 + (m + 1 + m / 4) % 4) + ",call" +
                    std::to_string(m) + ",void@" + std::to_string(1 + m % 9) + "\n";
    std::string states = "22,28\n";
    for (int st = 0; st < 8; ++st) states += "s," + std::to_string(st) + ",state" + std::to_string(st) + "\n";
    for (int t = 0; t < 14; ++t)
        states += "t," + std::to_string(t % 8) + "," + std::to_string((t * 3 + 1) % 8) + ",Go" + std::to_string(t) + "\n";
    return {
        {"model graph", readFile(fixture("graph/model-basic.txt"))},
        {"class diagram", readFile(exampleFile("series/shop-2.txt"))},
        {"class diagram with relations", readFile(exampleFile("library-v1.txt"))},
        {"class lines only", classesOnly},
        {"five class lines", "5,0\nc,0,A\nc,1,B\nc,2,C\nc,3,D\nc,4,E\n"},
        {"plain graph", plain},
        {"plain graph without arcs", plainNoArcs},
        {"a single vertex", "1,0\n0,alone\n"},
        {"edge list", edges},
        {"named edge list", named},
        {"sequence diagram", sequence},
        {"state machine", states},
    };
}

// Every verdict that names a syntax: that syntax's reader runs the file and
// names none (advice lands in one step).
inline void expectAdviceLands(const FullReading& verdict, const std::string& where) {
    if (verdict.otherMode < 0) return;
    const FullReading there = readFully(modeOfSyntax(verdict.otherMode), "F");
    EXPECT_TRUE(there.kind == ReadingVerdict::Kind::Used || there.kind == ReadingVerdict::Kind::Warned)
        << where << ", read as it says in mode " << verdict.otherMode << "\n" << verdict.err << there.err;
    EXPECT_EQ(there.otherMode, -1) << where << ", read as it says in mode " << verdict.otherMode << "\n"
                                   << verdict.err << there.err;
}

}  // namespace graphmat::test
