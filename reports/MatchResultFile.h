// A match result file as graphmat writes it (reports/MatchOutput.cpp): the
// kinds of its rows and their fields, the number rules of its fields, and
// the file read line by line: its header lines and banners, the lines of
// its vertex part, its rows cut short, and what the file is as a whole (a
// whole file, a file cut short, a review list, a file of other content).
// The one reading of a match result file (reports/MatchReading.h) starts
// here; every program that reads such a file reads it through that reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace graphmat {

// The fields of each kind of row (a label that holds a "," adds fields). A
// row with fewer was cut.
struct RowKind {
    const char* kind;
    std::size_t fields;
};
inline constexpr RowKind ROW_KINDS[] = {{"ns", 12}, {"nd", 11}, {"ni", 12}, {"ed", 9}, {"es1", 9}, {"ei", 9}};

// The fields of a row of the kind `kind` (its field 0); 0 when no row kind
// is named so.
std::size_t rowKindFields(std::string_view kind);

// The fields of a row: the text cut at every ",", an empty field after a
// last "," included (so commas + 1 fields).
std::vector<std::string> rowFields(std::string_view line);

// The fields of a row of the vertex part, cut at every "," outside
// parentheses (a label holds a "," only in a parameter list).
std::vector<std::string> rowFieldsOutsideParentheses(const std::string& line);

// A vertex number as written: digits. One of ten digits or more stands past
// every count a file can give (pastEveryCount), and so does a count of the
// "Cost:" line written so.
inline constexpr long PAST_EVERY_COUNT = 2147483647L;
inline bool pastEveryCount(std::string_view digits) { return digits.size() > 9; }
long vertexNumber(std::string_view digits);

// Digits only, at least one.
bool allDigits(std::string_view text);

// A number as graphmat prints a double: a sign, digits, a point, an
// exponent; "nan" and "inf" with or without "-".
bool printedNumber(const std::string& text);

// The member vertices of a merged block's label "_a_b__-terms--": "_" and
// digits, once or more, then "__"; none for a label of another form.
std::vector<long> blockMembers(const std::string& label);
// The members of a merged block's label of a graph of `count` vertices,
// all below the count; none otherwise.
std::vector<long> blockMembersBelow(const std::string& label, long count);

// A count and what it counts, as messages say it: "1 row", "2 rows".
std::string many(long count, const std::string& what);

// The first of several faults of one kind, and how many there are: the
// first by its place in the file, whatever step of the reading found it.
struct FaultCount {
    int count = 0;
    int firstLine = 0;       // 1-based line of the file
    std::string firstText;   // that line, as it stands
    std::string firstReason; // why it cannot be used, in the words messages quote
    void add(int line, const std::string& text, const std::string& reason);
};

// The first row of a fault as messages quote it: its line, the row between
// double quotes with every byte outside printable ASCII shown, and why
// ("line 7, \"ns,3,...\", has 5 of the 12 fields of an \"ns\" row").
std::string firstRowQuoted(const FaultCount& fault);

// A line that the reading does not use: a row cut short (of any kind, in
// any part of the file), or a line of the vertex part that is no usable row.
struct RefusedLine {
    int line = 0;
    std::string text;
    std::string reason;
    bool cutShort = false;      // fewer fields than its kind has
    bool inVertexPart = false;  // a whole line before the " EDGES," banner
};

// A whole line of the vertex part: its number (1-based) and its text.
struct VertexPartLine {
    int number = 0;
    std::string text;
};

// The file read line by line. A line ends at a line feed; every carriage
// return before it is no part of the line (a file converted to CRLF twice
// ends its lines in "\r\r\n"). The bytes are read as they are: graphmat
// writes no byte-order mark, so the bytes of one are those of the first
// line.
struct MatchFileLines {
    int lineCount = 0;      // the lines of the file, a last one without its line end included
    bool openEnd = false;   // its last line has no line end
    std::string lastLine;
    bool costLine = false;  // a whole "Cost:" line is there
    std::string costText;   // the last one
    bool nodesLine = false, edgesLine = false;  // a whole " NODES," or " EDGES," banner is there
    // The lines after the first " NODES," banner (without one, after the
    // header lines) up to the " EDGES," banner, but the empty ones, the
    // header lines and the rows cut short.
    std::vector<VertexPartLine> vertexPart;
    FaultCount shortRows;              // rows of any kind with fewer fields than graphmat writes
    std::vector<RefusedLine> refused;  // those rows, in line order

    // What the file is as a whole. graphmat writes the "Cost:" line and the
    // " EDGES," banner after the vertex rows and ends every line: a file
    // without either line or whose last line has no line end was cut, and
    // is named by its first row with fewer fields than its kind has, else
    // by the sign itself. Nothing, an empty first line and the start of the
    // "Cost:" line after it are what is left of a file cut before its
    // "Cost:" line: cut short. A file of other content or a review list
    // has the signs of a cut too.
    std::string cutShort;  // why the file is cut short; empty for a whole file
    // False for a file that holds none of the lines graphmat writes into a
    // match result file (no "Cost:" or "Penalties : " line, no " NODES," or
    // " EDGES," banner, no row of a kind of ROW_KINDS: zeros, a class
    // diagram, another list of a run) and is no start of one either.
    bool holdsMatchLines = true;
    // A match review report or summary of a run (its header lines, then the
    // banner of its first section, and no " NODES," banner), cut short by
    // the signs of a match result file.
    bool reviewList = false;
};

MatchFileLines readMatchFileLines(std::string_view text);

}  // namespace graphmat
