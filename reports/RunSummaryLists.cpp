// The raw entity lists of a run read, and held to the match result file:
// a list gives a name only where its rows are the vertices of its graph
// and its row gives the label that the match result file gives the vertex.
#include <algorithm>

#include "reports/RunSummarySteps.h"

namespace graphmat {

FileLines readLines(const std::string& path) {
    FileLines file;
    const InputText input = readInput(path, true);
    if (input.opened()) file.text.assign(input.begin(), input.size());
    forEachTextLine(file.text, [&file](std::string line, bool whole) {
        if (whole) {
            file.whole.push_back(std::move(line));
        } else {
            file.hasOpen = true;
            file.open = std::move(line);
        }
    });
    return file;
}

EntityList readEntities(const std::string& path) {
    EntityList list;
    list.path = path;
    list.file = readLines(path);
    std::vector<std::string>& lines = list.file.whole;
    // An empty last line is no row.
    while (!list.file.hasOpen && lines.size() > 1 && lines.back().empty()) lines.pop_back();
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        std::string name, category;
        // The last field: ,"Category" at the end of the line.
        const std::size_t close = line.size();
        const std::size_t open = close >= 2 && line[close - 1] == '"' ? line.rfind('"', close - 2) : std::string::npos;
        const bool formed = open != std::string::npos && open > 0 && line[open - 1] == ',';
        if (formed) {
            name = line.substr(0, open - 1);
            category = line.substr(open + 1, close - open - 2);
        } else {
            ++list.formless;
        }
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        list.name.push_back(name);
        list.category.push_back(category);
        list.formed.push_back(formed);
    }
    list.rows = static_cast<long>(list.name.size());
    if (lines.empty() && !list.file.hasOpen)
        list.cut = "it is empty, without its header line";
    else if (list.file.hasOpen)
        list.cut = "its last line, line " + std::to_string(list.file.whole.size() + 1) + ", \"" +
                   shown(list.file.open) + "\", has no line end";
    return list;
}

const std::string& EntityList::quoted(long v) const {
    const std::size_t k = static_cast<std::size_t>(v);
    return formed[k] ? name[k] : file.whole[k + 1];
}

RunText readRunFiles(const RunFilesFound& files) {
    RunText run;
    // The match result file's bytes as they are, as the tracker hands them
    // to the one reading.
    const InputText result = readInput(files.result, true);
    if (result.opened()) run.result.assign(result.begin(), result.size());
    run.list1 = readEntities(files.entities1);
    run.list2 = readEntities(files.entities2);
    run.merges = readLines(files.merges);
    // An empty last line is no line.
    while (!run.merges.hasOpen && !run.merges.whole.empty() && run.merges.whole.back().empty())
        run.merges.whole.pop_back();
    return run;
}

std::string lookupKey(std::string text) {
    std::replace(text.begin(), text.end(), '$', '.');
    return text.substr(0, text.find('('));
}

bool namedBy(const std::string& name, const std::string& category, std::string label) {
    std::replace(label.begin(), label.end(), '$', '.');
    if (name == label) return true;
    return category == "Method" && name.compare(0, label.size() + 1, label + "(") == 0 && !name.empty() &&
           name.back() == ')';
}

namespace {

// What shows that the rows of a raw entity list do not stand for the
// vertices the match result file counts for its graph ("" when nothing
// does): more or fewer rows than it counts; of a list cut short, its whole
// rows and its cut line more than it counts. No name is taken from such a
// list.
std::string entityListDisagrees(const EntityList& list, long counted, const std::string& sign) {
    if (counted < 0 || (list.file.whole.empty() && !list.file.hasOpen)) return "";
    long rows = list.rows;
    if (list.file.hasOpen) {
        if (rows + 1 <= counted) return "";
        ++rows;
    } else if (rows == counted) {
        return "";
    }
    return "it holds " + many(rows, "vertex row") + ", where the header line of the match result file counts " +
           std::to_string(counted) + " (" + sign + "=" + std::to_string(counted) + ")";
}

// The labels a raw entity list gives the reading: the names of its rows.
// A list whose rows do not stand for the vertices of its graph counts no
// vertex and places no "nd" row; its names still tell whether a vertex
// carries a label of a merged block's shape.
KnownLabels entityLabels(const EntityList& list, bool standsForGraph) {
    KnownLabels known;
    known.count = static_cast<std::size_t>(list.rows);
    known.vertices = standsForGraph ? known.count : 0;
    known.deletionsByOrder = !standsForGraph;
    known.key = [&list](std::size_t v) { return lookupKey(list.name[v]); };
    known.keyOfLabel = [](const std::string& label) { return lookupKey(label); };
    known.carries = [&list](std::size_t v, const std::string& label) {
        return namedBy(list.name[v], list.category[v], label);
    };
    known.countWords = "raw entity list rows";
    // A row without its last field gives no label: the labels cannot tell
    // which vertex an "nd" row deletes.
    known.complete = list.formless == 0;
    return known;
}

// How a row of a list disagrees with a row of the match result file.
std::string notLabelled(const EntityList& list, long v, const MatchRow& row, const std::string& label,
                        const std::string& resultPath) {
    return "its row of vertex " + std::to_string(v) + ", \"" + shown(list.quoted(v)) + "\", is not the vertex that line " +
           std::to_string(row.line) + " of the match result file " + shown(resultPath) + ", \"" + shown(row.text) +
           "\", labels \"" + shown(label) + "\"";
}

// The rows of both lists whose names disagree with the labels the usable
// rows give their vertices: "ns" rows and "ni" rows; with `deletions`,
// the "nd" rows of graph 1 too.
void compareNames(HeldReading& held, const RunText& run, const std::string& resultPath, bool deletions) {
    held.apart1 = {};
    held.apart2 = {};
    for (const MatchRow& row : held.reading.rows) {
        const bool named1 = row.kind == MatchRow::NS || (deletions && row.kind == MatchRow::ND && !row.block1);
        if (named1 && row.x >= 0 && row.x < held.named1 &&
            !namedBy(run.list1.name[row.x], run.list1.category[row.x], row.label1))
            held.apart1.add(row.x, [&] { return notLabelled(run.list1, row.x, row, row.label1, resultPath); });
        if (row.kind != MatchRow::ND && row.y >= 0 && row.y < held.named2 &&
            !namedBy(run.list2.name[row.y], run.list2.category[row.y], row.label2))
            held.apart2.add(row.y, [&] { return notLabelled(run.list2, row.y, row, row.label2, resultPath); });
    }
}

}  // namespace

HeldReading holdListsToResult(RunText& run, const std::string& resultPath) {
    EntityList& list1 = run.list1;
    EntityList& list2 = run.list2;
    HeldReading held;
    held.named1 = list1.rows;
    held.named2 = list2.rows;

    // The match result file, read once with the names of the lists, and
    // again without the names of a list that does not stand for its graph.
    auto readWith = [&] {
        return readMatchResult(run.result,
                               {entityLabels(list1, list1.apart.empty()), entityLabels(list2, list2.apart.empty())});
    };
    held.reading = readWith();
    list1.apart = entityListDisagrees(list1, held.reading.counted1, "|V1|");
    list2.apart = entityListDisagrees(list2, held.reading.counted2, "|V2|");
    if (!list1.apart.empty()) {
        held.named1 = 0;
        list1.cut.clear();
    }
    if (!list2.apart.empty()) {
        held.named2 = 0;
        list2.cut.clear();
    }
    if (!list1.apart.empty() || !list2.apart.empty()) held.reading = readWith();

    // A name is taken from a list only where its row gives the label that
    // the match result file gives the vertex. Where the names of the list
    // of graph 1 cannot tell which vertex an "nd" row deletes (a row of the
    // list changed or without its form, or the "nd" rows placed by them
    // leave vertices that the rows placed in vertex order account for), the
    // reading places each "nd" row at the next vertex without a row, as
    // graphmat writes them, and the list is held to those rows too. So a
    // list changed in place is named, with the line of the match result
    // file it disagrees with.
    compareNames(held, run, resultPath, held.reading.deletionsByOrder);
    return held;
}

}  // namespace graphmat
