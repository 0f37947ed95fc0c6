// The match result file as the tracker reads it: the fields that graphmat
// writes for each kind of row, and what a step's file shows before the step
// reads it (a file of other content, a file cut short).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "graph/InputFiles.h"

namespace graphmat {

// The fields of each kind of row of a match result file as graphmat writes
// it (reports/MatchOutput.cpp; a label that holds a "," adds fields), the
// counts tools/summary.sh reads it by. A row with fewer was cut: the cut
// check names a file by its first such row, and the step skips such an
// "ns" row.
struct RowKind {
    const char* kind;
    std::size_t fields;
};
inline constexpr RowKind ROW_KINDS[] = {{"ns", 12}, {"nd", 11}, {"ni", 12}, {"ed", 9}, {"es1", 9}, {"ei", 9}};

// The fields of a row of the kind `kind` (its field 0); 0 when no row kind
// is named so.
std::size_t rowKindFields(std::string_view kind);

// What a step's match result file shows before the step reads it.
struct MatchFileCheck {
    // False for a file that holds none of the lines graphmat writes into a
    // match result file: no "Cost:" or "Penalties : " line, no " NODES," or
    // " EDGES," banner, no row of a kind of ROW_KINDS (zeros, a class
    // diagram, another list of the run), and is no start of one either.
    bool holdsMatchLines = true;
    // Why a file of match result lines is cut short, in the words of
    // tools/summary.sh; empty for a whole file.
    std::string cutShort;
    // True for a match review report or summary of a run (its header lines,
    // then the banner of its first section, and no " NODES," banner): a
    // whole file, but no match result file.
    bool reviewList = false;
};

// Reads the text in place, line by line, a carriage return before a line
// feed being no part of its line. graphmat writes the "Cost:" line and the
// " EDGES," banner after the vertex rows and ends every line: a file without
// either line or whose last line has no line end was cut, and is named by
// its first row with fewer fields than its kind has, else by the sign
// itself. A row cut short inside a whole file is the step's to skip.
// Nothing, an empty first line and the start of the "Cost:" line after it
// are what is left of a match result file cut before its "Cost:" line: cut
// short. Any other file without a line of a match result file is none.
MatchFileCheck checkMatchFile(const InputText& text);

// The fields of a row as graphmat writes them: the text cut at every ",",
// an empty field after a last "," included (so commas + 1 fields).
std::vector<std::string> rowFields(std::string_view line);

// Why the fields of an "ns" row after its two labels are not the 7 that
// graphmat writes (fields 5 to 7 empty, 8 to 11 numbers): empty fields
// after its last one, a row joined to the next one, or damaged; empty when
// they are.
std::string nsTailFault(const std::vector<std::string>& fields, std::size_t tailStart);

}  // namespace graphmat
