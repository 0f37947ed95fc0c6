// The one reading of a match result file that every program uses: what
// the file is as a whole (whole, cut short, a review list, a file of other
// content), its "Cost:" line and the counts it gives, the rows of its
// vertex part with their checks, what each usable row names of the two
// graphs, and the accounting of every vertex of graph 1. The tracker reads
// a step from it and the summary a run: both hand it the bytes of the file
// as they are, so both read the same rows and name the same faults; what
// they know of the graphs apart from the file (the classes of two versions,
// the rows of two raw entity lists) is all that differs.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/MatchResultFile.h"

namespace graphmat {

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
    // False when some of the labels are lost (a damaged raw entity list):
    // they then cannot tell which vertex an "nd" row deletes.
    bool complete = true;
    // The caller's own word that the labels tell a vertex's label from a
    // merged block's, but not which vertex an "nd" row deletes: that is then
    // the next vertex without a row in vertex order, as where the reading
    // finds the labels cannot tell (MatchReading::deletionsByOrder).
    bool deletionsByOrder = false;
    // What the count is in a message, when the "Cost:" line gives none.
    std::string countWords = "known labels";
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
    // "ns": the overall costs of fields 9 and 10, finite numbers.
    double overall1 = 0, overall2 = 0;
    // Usable, and no other row names a vertex of graph 1 it names.
    bool counts = false;
};

struct MatchReading {
    int lineCount = 0;               // the lines of the file, a last one without its line end included
    bool openEnd = false;            // its last line has no line end
    std::string lastLine;
    bool edgesLine = false;          // a whole " EDGES," line is there
    bool costLine = false;
    std::string cost;                // the text after "Cost:" up to its first blank
    // What the file is as a whole (MatchFileLines): why it is cut short
    // ("" for a whole file), whether it holds a line of a match result file
    // at all, whether it is a review list.
    std::string cutShort;
    bool holdsMatchLines = true;
    bool reviewList = false;
    // The counts |V1|= and |V2|= of the "Cost:" line, -1 when there is none
    // that can be used; then the reading counts by what the caller knows.
    long counted1 = -1, counted2 = -1;
    // Why a count of the "Cost:" line cannot be used ("" when it can): none,
    // no number, ten digits or more, rows that name vertices at or past it
    // (two, or one where the labels known reach past it too), or more than
    // the vertices the reader knows where no row names one past them.
    std::string countFault;
    long count1 = 0, count2 = 0;  // the vertex counts the reading holds rows to
    std::vector<MatchRow> rows;   // the usable rows of the vertex part, in file order
    FaultCount shortRows;         // rows of any kind with fewer fields than graphmat writes
    FaultCount unusable;          // whole lines of the vertex part that cannot be used
    std::vector<RefusedLine> refused;  // both, in line order
    // graphmat writes the "ns" rows by their field 1, rising (the rows of
    // vertices, and those of merged blocks): the rows that follow a row of
    // a higher number (the first: its line and text, and as its reason the
    // number before it, "after a row of vertex N").
    FaultCount outOfOrder;
    // Where a usable row gives a vertex of graph 1 another label than the
    // one known, or labels are lost, or the "nd" rows placed by their labels
    // leave vertices that they account for placed by order, the labels
    // cannot tell which vertex an "nd" row deletes: each names the next
    // vertex without a row after the vertex of the "nd" row before it, as
    // graphmat writes them.
    bool deletionsByOrder = false;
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

// Reads the bytes of a match result file, as they are. A line without its
// line end (the last of a file cut short) is looked at only for its fields.
MatchReading readMatchResult(std::string_view text, const RunKnowledge& run);

}  // namespace graphmat
