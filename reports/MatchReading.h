// The one reading of a match result file that every program uses: its
// "Cost:" line and the counts it gives, the rows of its vertex part with
// their checks, what each usable row names of the two graphs, and the
// accounting of every vertex of graph 1. The tracker reads a step from it
// and the summary a run, so both read the same rows of a file and name the
// same faults.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace graphmat {

// The first of several faults of one kind, and how many there are.
struct FaultCount {
    int count = 0;
    int firstLine = 0;       // 1-based line of the file
    std::string firstText;   // that line, as it stands
    std::string firstReason; // why it cannot be used, in the words messages quote
    void add(int line, const std::string& text, const std::string& reason);
};

// What a reader knows of the vertices of a graph apart from the file: the
// labels of its vertices 0 .. count - 1 (a class diagram's classes; the
// names of a raw entity list), told by a key under which a row's label
// looks its vertex up, and whether that vertex carries the label.
struct KnownLabels {
    std::size_t count = 0;
    // The vertices the reader knows the graph holds (count and more: a raw
    // entity list's rows past its classes); they count in place of a count
    // of the "Cost:" line that cannot be used.
    std::size_t vertices = 0;
    std::function<std::string(std::size_t vertex)> key;
    std::function<std::string(const std::string& label)> keyOfLabel;
    std::function<bool(std::size_t vertex, const std::string& label)> carries;
    // What the count is in a message, when the "Cost:" line gives none.
    std::string countWords = "known labels";
    // The labels tell a vertex's label from a merged block's, but not which
    // vertex an "nd" row deletes: that is the next vertex without a row in
    // vertex order (labels that disagree with the file in places).
    bool deletionsByOrder = false;
    // The labels themselves, compared whole.
    static KnownLabels exactly(const std::vector<std::string>& labels);
};

// What the caller knows of the run: the labels of both graphs. A count of
// the "Cost:" line that cannot be used gives way to their counts.
struct RunKnowledge {
    KnownLabels graph1, graph2;
};

// One row of the vertex part (between the " NODES," and " EDGES," banners).
struct MatchRow {
    enum Kind { NS, ND, NI };
    Kind kind = NS;
    int line = 0;         // 1-based
    std::string text;     // the line
    long x = -1, y = -1;  // "ns": fields 1 and 2; "ni": field 1 in y; "nd": the vertex it names (-1 for a block)
    std::string label1, label2;  // "ns": fields 3 and 4; "nd": its label in label1; "ni": its label in label2
    std::vector<long> names1;    // the vertices of graph 1 it names (a block: its members)
    std::vector<long> names2;    // the same of graph 2 ("ns" and "ni")
    bool block1 = false;         // x (of "nd": its label) is a merged block of graph 1
    bool block2 = false;         // y is a merged block of graph 2
    std::vector<std::string> costs;  // "ns": fields 8 to 11; "nd": 8 and 9; "ni": 8 and 10, as written
    // Usable, and no other row names a vertex of graph 1 it names.
    bool counts = false;
};

// A line that the reading does not use: a row cut short (of any kind, in
// any part of the file), or a line of the vertex part that is no usable row.
struct RefusedLine {
    int line = 0;
    std::string text;
    std::string reason;
    bool cutShort = false;      // fewer fields than its kind has
    bool inVertexPart = false;  // a whole line before the " EDGES," banner
};

struct MatchReading {
    int lineCount = 0;               // the lines of the file, a last one without its line end included
    bool openEnd = false;            // its last line has no line end
    std::string lastLine;
    bool edgesLine = false;          // a whole " EDGES," line is there
    bool costLine = false;
    std::string cost;                // the text after "Cost:" up to its first blank
    // The counts |V1|= and |V2|= of the "Cost:" line, -1 when there is none
    // that can be used; then the reading counts by what the caller knows.
    long counted1 = -1, counted2 = -1;
    // Why a count of the "Cost:" line cannot be used ("" when it can): none,
    // no number, ten digits or more, or rows that name vertices at or past
    // it (two, or one where the labels known reach past it too).
    std::string countFault;
    long count1 = 0, count2 = 0;  // the vertex counts the reading holds rows to
    std::vector<MatchRow> rows;   // the usable rows of the vertex part, in file order
    FaultCount shortRows;         // rows of any kind with fewer fields than graphmat writes
    FaultCount unusable;          // whole lines of the vertex part that cannot be used
    std::vector<RefusedLine> refused;  // both, in line order
    // graphmat writes the "ns" rows by their field 1, rising (the rows of
    // vertices, and those of merged blocks): the rows that follow a row of
    // a higher number (the first: its line and text; the number before it
    // in outOfOrderAfter).
    FaultCount outOfOrder;
    long outOfOrderAfter = -1;
    // The vertices of graph 1 named by no row or by two or more.
    long unaccounted = 0;
    long firstVertex = -1;
    int firstNamings = 0;
    bool nsRows = false;  // a usable "ns" row is there
    // How many usable rows name a vertex of graph 1.
    std::function<int(long vertex)> namings;
    bool whole() const {
        return countFault.empty() && unaccounted == 0 && unusable.count == 0 && shortRows.count == 0 &&
               outOfOrder.count == 0;
    }
};

// Reads the text of a match result file. A line without its line end (the
// last of a file cut short) is looked at only for its fields.
MatchReading readMatchResult(std::string_view text, const RunKnowledge& run);

// A count and what it counts, as messages say it: "1 row", "2 rows".
std::string many(long count, const std::string& what);

// The member vertices of a merged block's label "_a_b__-terms--"; none for
// a label of another form.
std::vector<long> blockMembers(const std::string& label);

// A number as graphmat prints a double: a sign, digits, a point, an
// exponent; "nan" and "inf" with or without "-".
bool printedNumber(const std::string& text);

// The fields of a row of the vertex part, cut at every "," outside
// parentheses (a label holds a "," only in a parameter list).
std::vector<std::string> rowFieldsOutsideParentheses(const std::string& line);

}  // namespace graphmat
