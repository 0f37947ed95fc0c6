// The checks of binary graph files (modes 1 and 2), word by word, and of
// the files with a byte 0 that a binary mode reads, which every text mode
// refuses (graph/ReaderModeJudgement.h). Internal to the judgement's files.
#pragma once

#include "graph/InputFiles.h"

namespace graphmat {
namespace judgement {

// Where the 16-bit little-endian words of a binary graph file end: the
// vertex count, the vertex attributes (`labelled`), then per vertex its arc
// count and arcs (target, and attribute when `labelled`).
struct BinaryLayout {
    bool complete = true;       // every announced vertex has its arcs
    long long vertices = 0;     // announced by the first word (0: none)
    long long endByte = 0;      // where the last whole word ends
    long long stoppedAt = -1;   // the vertex whose words are missing
    bool inAttributes = false;  // the words stop among the vertex attributes
    bool inArcs = false;        // the words stop among the vertex's arcs
    long long trailing = 0;     // bytes after the arcs of the last vertex
    long long arcsToNoVertex = 0;  // arcs whose target is no announced vertex
};
BinaryLayout binaryLayout(const char* begin, const char* end, bool labelled);

// Whether the input holds a byte 0, which no text file holds.
bool holdsNul(const InputText& input);

// The binary mode that reads the input: the one whose words it fills
// exactly, else one that reads it with a fault of the file (bytes after
// the arcs of its last vertex, that vertex's arcs cut); -1 when none does.
int readingBinaryMode(const InputText& input);

}  // namespace judgement
}  // namespace graphmat
