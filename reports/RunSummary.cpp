// The summary of a run: the rows of the match result file that count,
// the names of the raw entity lists where they agree with it, the merged
// blocks of the raw merge list, and every file that is cut short or does
// not agree with the others.
#include "reports/RunSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "graph/InputFiles.h"
#include "reports/MatchReading.h"

namespace graphmat {

namespace {

std::string shown(const std::string& text) { return withControlsShown(text); }

// The lines of a file read whole: a carriage return before a line end is
// no part of its line; `ends` is the number of its line ends, and a line
// after them (cut) is `open`.
struct FileLines {
    std::vector<std::string> whole;
    bool hasOpen = false;
    std::string open;
    std::string text;
};

FileLines readLines(const std::string& path) {
    FileLines file;
    const InputText input = readInput(path, true);
    if (input.opened()) file.text.assign(input.begin(), input.size());
    std::size_t at = 0;
    while (at < file.text.size()) {
        const std::size_t feed = file.text.find('\n', at);
        std::string line = file.text.substr(at, feed == std::string::npos ? std::string::npos : feed - at);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (feed == std::string::npos) {
            file.hasOpen = true;
            file.open = line;
            break;
        }
        file.whole.push_back(std::move(line));
        at = feed + 1;
    }
    return file;
}

// A raw entity list: "name","Category" per vertex after its header line (a
// method name holds commas; after graphmat -w 1 the name has no quotes).
struct EntityList {
    std::string path;
    FileLines file;
    std::vector<std::string> name, category;
    long rows = 0;
    long formless = 0;  // rows without their last field ,"Category" (cut, emptied)
    std::string cut, apart;
};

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
        if (open != std::string::npos && open > 0 && line[open - 1] == ',') {
            name = line.substr(0, open - 1);
            category = line.substr(open + 1, close - open - 2);
        } else {
            ++list.formless;
        }
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        list.name.push_back(name);
        list.category.push_back(category);
    }
    list.rows = static_cast<long>(list.name.size());
    if (lines.empty() && !list.file.hasOpen)
        list.cut = "it is empty, without its header line";
    else if (list.file.hasOpen)
        list.cut = "its last line, line " + std::to_string(list.file.whole.size() + 1) + ", \"" +
                   shown(list.file.open) + "\", has no line end";
    return list;
}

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

// The key under which a name or a label is looked up: up to its first "("
// ("$" reads ".").
std::string lookupKey(std::string text) {
    std::replace(text.begin(), text.end(), '$', '.');
    return text.substr(0, text.find('('));
}

// Whether the raw entity name `name` of a vertex of category `category` is
// that of a vertex labelled `label` (a method name adds its parameters in
// parentheses; "$" reads ".").
bool namedBy(const std::string& name, const std::string& category, std::string label) {
    std::replace(label.begin(), label.end(), '$', '.');
    if (name == label) return true;
    return category == "Method" && name.compare(0, label.size() + 1, label + "(") == 0 && !name.empty() &&
           name.back() == ')';
}

// The labels a raw entity list gives the reading: the names of its rows.
KnownLabels entityLabels(const EntityList& list, long rows) {
    KnownLabels known;
    known.count = known.vertices = static_cast<std::size_t>(rows);
    known.key = [&list](std::size_t v) { return lookupKey(list.name[v]); };
    known.keyOfLabel = [](const std::string& label) { return lookupKey(label); };
    known.carries = [&list](std::size_t v, const std::string& label) {
        return namedBy(list.name[v], list.category[v], label);
    };
    known.countWords = "raw entity list rows";
    return known;
}

std::string group(const std::string& category) {
    if (category == "Class") return "class";
    if (category == "Method" || category == "Field") return "member";
    if (category == "Package") return "package";
    return "other";
}

// The member numbers of a vertex text of the merge list: pieces
// "N_label_signature___", one after the other.
std::vector<long> memberNumbers(const std::string& vertexText) {
    std::vector<long> numbers;
    const std::string text = "___" + vertexText;
    std::size_t at = 0;
    while ((at = text.find("___", at)) != std::string::npos) {
        std::size_t k = at + 3;
        const std::size_t start = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        if (k > start && k < text.size() && text[k] == '_') {
            numbers.push_back(k - start > 9 ? 2147483647L : std::stol(text.substr(start, k - start)));
            at = k + 1;
        } else {
            ++at;
        }
    }
    return numbers;
}

std::string padded(const std::string& category) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%-7s", category.c_str());
    return category.size() >= 7 ? category : std::string(buffer);
}

}  // namespace

int summarizeRun(const RunFilesFound& files, std::ostream& out, std::ostream& err) {
    out << "Run " << shown(files.run) << " (in " << shown(files.dir) << ")\n";
    const std::string resultText = readLines(files.result).text;
    EntityList list1 = readEntities(files.entities1);
    EntityList list2 = readEntities(files.entities2);
    long n1 = list1.rows, n2 = list2.rows;

    // The match result file, read once with the names of the lists, and
    // again without the names of a list that does not stand for its graph.
    auto readWith = [&](long rows1, long rows2) {
        return readMatchResult(resultText, {entityLabels(list1, rows1), entityLabels(list2, rows2)});
    };
    MatchReading reading = readWith(n1, n2);
    list1.apart = entityListDisagrees(list1, reading.counted1, "|V1|");
    list2.apart = entityListDisagrees(list2, reading.counted2, "|V2|");
    if (!list1.apart.empty()) {
        n1 = 0;
        list1.cut.clear();
    }
    if (!list2.apart.empty()) {
        n2 = 0;
        list2.cut.clear();
    }
    if (!list1.apart.empty() || !list2.apart.empty()) reading = readWith(n1, n2);

    // A name is taken from a list only where its row gives the label that
    // the match result file gives the vertex.
    struct Disagreement {
        long count = 0;
        std::string first;
        std::set<long> vertices;
        void add(long v, const EntityList& list, const MatchRow& row, const std::string& label,
                 const std::string& result) {
            if (!vertices.insert(v).second) return;
            if (count++ == 0)
                first = "its row of vertex " + std::to_string(v) + ", \"" + shown(list.name[static_cast<std::size_t>(v)]) +
                        "\", is not the vertex that line " + std::to_string(row.line) + " of the match result file " +
                        shown(result) + ", \"" + shown(row.text) + "\", labels \"" + shown(label) + "\"";
        }
    };
    Disagreement apart1, apart2;
    auto compare = [&](bool deletions) {
        apart1 = {};
        apart2 = {};
        for (const MatchRow& row : reading.rows) {
            const bool named1 = row.kind == MatchRow::NS || (deletions && row.kind == MatchRow::ND && !row.block1);
            if (named1 && row.x >= 0 && row.x < n1 && !namedBy(list1.name[row.x], list1.category[row.x], row.label1))
                apart1.add(row.x, list1, row, row.label1, files.result);
            if (row.kind != MatchRow::ND && row.y >= 0 && row.y < n2 &&
                !namedBy(list2.name[row.y], list2.category[row.y], row.label2))
                apart2.add(row.y, list2, row, row.label2, files.result);
        }
    };
    compare(false);
    // Where the list of graph 1 disagrees with the match result file, the
    // names of that list cannot tell which vertex an "nd" row deletes: the
    // file is then judged by itself, each "nd" row naming the next vertex
    // without a row in vertex order (as graphmat writes them), and the list
    // is held to those rows too. So a list changed in place is named, not
    // the match result file that graphmat wrote.
    if (n1 > 0 && (apart1.count > 0 || list1.formless > 0)) {
        KnownLabels countOnly = entityLabels(list1, n1);
        countOnly.count = 0;
        reading = readMatchResult(resultText, {countOnly, entityLabels(list2, n2)});
        compare(true);
    }
    const long count1 = reading.count1, count2 = reading.count2;
    const bool resultCut = reading.openEnd || !reading.costLine || !reading.edgesLine;

    // A whole file is held to its count |V1|: each vertex named by one row.
    const long unaccounted = resultCut ? 0 : reading.unaccounted;
    std::string firstUnaccounted;
    if (unaccounted > 0) {
        const long v = reading.firstVertex;
        const int times = reading.namings(v);
        firstUnaccounted = "vertex " + std::to_string(v) +
                           (v < n1 ? ", \"" + shown(list1.name[static_cast<std::size_t>(v)]) + "\"" : "") +
                           ", named by " + (times == 0 ? "no row" : many(times, "row"));
    }
    // An "nd" row whose label would also name a vertex not accounted for (a
    // method of the same name) counts without a name.
    std::unordered_map<std::string, std::vector<long>> unaccountedByKey;
    if (reading.unaccounted > 0)
        for (long i = 0; i < count1 && i < n1; ++i)
            if (reading.namings(i) != 1) unaccountedByKey[lookupKey(list1.name[static_cast<std::size_t>(i)])].push_back(i);
    auto unnamedDeletion = [&](const MatchRow& row) {
        if (unaccounted == 0) return false;
        const auto at = unaccountedByKey.find(lookupKey(row.label1));
        if (at == unaccountedByKey.end()) return false;
        for (const long i : at->second)
            if (namedBy(list1.name[static_cast<std::size_t>(i)], list1.category[static_cast<std::size_t>(i)], row.label1))
                return true;
        return false;
    };
    const bool resultPartial = resultCut || reading.shortRows.count > 0 || reading.unusable.count > 0 ||
                               unaccounted > 0 || !reading.countFault.empty() || reading.outOfOrder.count > 0;

    // The whole rows that count.
    std::map<std::string, std::vector<std::string>> lines;
    std::map<std::string, long> counts;
    long pairs = 0, renamed = 0, unnamedPairs = 0, unnamedDeleted = 0, unnamedInserted = 0;
    std::vector<const MatchRow*> blockRows, deletedRows;
    std::set<long> matched1, matched2, inserted;
    for (const MatchRow& row : reading.rows) {
        if (!row.counts) continue;
        if (row.kind == MatchRow::NI) {
            inserted.insert(row.y);
            continue;
        }
        if (row.kind == MatchRow::ND) {
            deletedRows.push_back(&row);
            continue;
        }
        const long x = row.x, y = row.y;
        ++pairs;
        // A merged block: its members come from the merge list.
        if (x >= count1 || y >= count2) {
            blockRows.push_back(&row);
            continue;
        }
        matched1.insert(x);
        matched2.insert(y);
        // A vertex without a name in a raw entity list: no name is made up.
        if (x >= n1 || y >= n2 || apart1.vertices.count(x) || apart2.vertices.count(y)) {
            ++unnamedPairs;
            continue;
        }
        const std::string& name1 = list1.name[static_cast<std::size_t>(x)];
        const std::string& name2 = list2.name[static_cast<std::size_t>(y)];
        const std::string& category = list1.category[static_cast<std::size_t>(x)];
        const std::string g = group(category);
        ++counts[g + "matched"];
        if (name1 != name2) {
            ++renamed;
            std::string text = name1 + " -> " + name2;
            if (g != "class") text = padded(category) + " " + text;
            lines[g + "renamed"].push_back(text);
            ++counts[g + "renamed"];
        }
    }

    // One merge line per "ns" row of a merged block: a line counts with the
    // row of its block, the row that names the vertices it names (of a
    // match result file not whole, only whole rows count).
    FileLines mergeFile = readLines(files.merges);
    while (!mergeFile.hasOpen && !mergeFile.whole.empty() && mergeFile.whole.back().empty()) mergeFile.whole.pop_back();
    const long mergeLines = static_cast<long>(mergeFile.whole.size());
    // graphmat writes the merge lines in the order of the blocks' "ns" rows,
    // by their field 1: a line is paired with the block row of its place in
    // that order, whatever the order of the rows in the file.
    std::stable_sort(blockRows.begin(), blockRows.end(), [](const MatchRow* a, const MatchRow* b) { return a->x < b->x; });
    const long blocks = static_cast<long>(blockRows.size());
    long merged = 0;
    std::string mergeApart, mergesCut;
    auto members = [&](const std::vector<long>& numbers, std::set<long>& into, const EntityList& list, long rows) {
        std::string names;
        for (const long v : numbers) {
            into.insert(v);
            names += (names.empty() ? "" : " + ") +
                     (v >= rows ? "vertex " + std::to_string(v) : list.name[static_cast<std::size_t>(v)]);
        }
        return names;
    };
    for (long k = 0; k < mergeLines && k < blocks; ++k) {
        const std::string& line = mergeFile.whole[static_cast<std::size_t>(k)];
        // "vertex text 1","vertex text 2",Category,similarity
        const std::size_t split1 = line.find("\",\"");
        const std::string side1 = split1 == std::string::npos ? line : line.substr(0, split1);
        std::string side2;
        if (split1 != std::string::npos) {
            const std::size_t split2 = line.find("\",\"", split1 + 3);
            side2 = line.substr(split1 + 3, split2 == std::string::npos ? std::string::npos : split2 - split1 - 3);
        }
        const std::vector<long> old = memberNumbers(side1.empty() ? "" : side1.substr(1));
        const std::vector<long> neu = memberNumbers(side2);
        const std::size_t r = static_cast<std::size_t>(k);
        if (blockRows[r]->names1 != old || blockRows[r]->names2 != neu) {
            if (mergeApart.empty())
                mergeApart = "its line " + std::to_string(k + 1) + ", \"" + shown(line) +
                             "\", names other vertices than the \"ns\" row of its merged block, line " +
                             std::to_string(blockRows[r]->line) + ", \"" + shown(blockRows[r]->text) + "\"";
            continue;
        }
        const std::string oldNames = members(old, matched1, list1, n1);
        lines["merged"].push_back(oldNames + " -> " + members(neu, matched2, list2, n2));
        ++merged;
    }
    if (mergeFile.hasOpen)
        mergesCut = "its last line, line " + std::to_string(mergeLines + 1) + ", \"" + shown(mergeFile.open) +
                    "\", has no line end";
    else if (mergeLines > blocks && !resultPartial)
        mergeApart = "it holds " + many(mergeLines, "line") + ", where the \"ns\" rows of the match result file pair " +
                     many(blocks, "merged block") + " (one line each)";
    else if (mergeLines < blocks)
        mergesCut = "it holds " + many(mergeLines, "line") +
                    ", where the whole \"ns\" rows of the match result file pair " + many(blocks, "merged block") +
                    " (one line each)";
    const bool partial = resultPartial || !list1.cut.empty() || !list2.cut.empty() || !list1.apart.empty() ||
                         !list2.apart.empty() || !mergesCut.empty() || !mergeApart.empty() || apart1.count > 0 ||
                         apart2.count > 0;

    auto entry = [](const std::string& category, const std::string& name) {
        return (group(category) == "class" ? "" : padded(category) + " ") + name;
    };
    long deleted = 0;
    if (!partial) {
        for (long i = 0; i < n1; ++i)
            if (!matched1.count(i)) {
                ++deleted;
                const std::string& category = list1.category[static_cast<std::size_t>(i)];
                lines[group(category) + "deleted"].push_back(entry(category, list1.name[static_cast<std::size_t>(i)]));
                ++counts[group(category) + "deleted"];
            }
    } else {
        // The deleted ones are those of the "nd" rows that count.
        for (const MatchRow* row : deletedRows) {
            ++deleted;
            const long i = row->x;
            if (row->block1 || i < 0 || i >= n1 || apart1.vertices.count(i) || unnamedDeletion(*row)) {
                ++unnamedDeleted;
                continue;
            }
            const std::string& category = list1.category[static_cast<std::size_t>(i)];
            lines[group(category) + "deleted"].push_back(entry(category, list1.name[static_cast<std::size_t>(i)]));
            ++counts[group(category) + "deleted"];
        }
    }
    long insertedCount = 0;
    for (const long j : inserted) {
        if (j < n2 && !apart2.vertices.count(j)) {
            ++insertedCount;
            const std::string& category = list2.category[static_cast<std::size_t>(j)];
            lines[group(category) + "inserted"].push_back(entry(category, list2.name[static_cast<std::size_t>(j)]));
            ++counts[group(category) + "inserted"];
        } else if (partial) {
            ++insertedCount;
            ++unnamedInserted;
        }
    }

    if (partial) {
        std::string unnamed;
        if (unnamedPairs + unnamedDeleted + unnamedInserted > 0)
            unnamed = "; " + many(unnamedPairs, "matched pair") + ", " + std::to_string(unnamedDeleted) +
                      " deleted and " + std::to_string(unnamedInserted) +
                      " inserted vertices without a name in a raw entity list are in no group below";
        out << "Partial summary: only whole rows count (standard error names what is cut)" << unnamed << "\n";
    }
    if (reading.costLine)
        out << "Total cost: " << reading.cost << "\n";
    else
        out << "Total cost: unknown (no whole \"Cost:\" line)\n";
    out << "Matched pairs: " << pairs << " (" << renamed << " with a new name, " << merged
        << " with a merged block); deleted: " << deleted << "; inserted: " << insertedCount << "\n";
    const char* groups[] = {"class", "member", "package", "other"};
    const char* titles[] = {"Classes", "Members (methods and fields)", "Packages", "Other vertices"};
    for (int k = 0; k < 4; ++k) {
        const std::string g = groups[k];
        out << titles[k] << ": " << counts[g + "matched"] << " matched (" << counts[g + "renamed"]
            << " with a new name), " << counts[g + "deleted"] << " deleted, " << counts[g + "inserted"]
            << " inserted\n";
    }
    auto list = [&](const std::string& title, const std::string& key) {
        out << title << ":\n";
        const std::vector<std::string>& entries = lines[key];
        if (entries.empty()) out << "  (none)\n";
        for (const std::string& text : entries) out << "  " << text << "\n";
    };
    if (merged > 0) {
        out << "\n";
        list("Merged blocks (old members -> new members)", "merged");
    }
    for (int k = 0; k < 2; ++k) {
        const std::string g = groups[k];
        out << "\n";
        list(std::string(titles[k]) + " matched with a new name (old name -> new name)", g + "renamed");
        list(std::string(titles[k]) + " deleted (only in the old version)", g + "deleted");
        list(std::string(titles[k]) + " inserted (only in the new version)", g + "inserted");
    }

    // A file is cut short by its signs; a short row inside a whole file
    // was damaged otherwise.
    const std::string result = shown(files.result);
    const FaultCount& shortRows = reading.shortRows;
    const std::string shortRow = shortRows.count == 0 ? ""
                                                      : "line " + std::to_string(shortRows.firstLine) + ", \"" +
                                                            shown(shortRows.firstText) + "\", " + shortRows.firstReason;
    auto cutShort = [&](const std::string& what, const std::string& path, const std::string& sign) {
        if (sign.empty()) return;
        err << "summary: the " << what << " " << shown(path) << " is cut short: " << sign
            << "; the summary above counts only its whole rows\n";
    };
    auto disagrees = [&](const std::string& what, const std::string& path, const std::string& sign,
                         const std::string& ending) {
        if (sign.empty()) return;
        err << "summary: the " << what << " " << shown(path) << " does not agree with the match result file: " << sign
            << "; " << ending << "\n";
    };
    if (resultCut) {
        std::string cut = shortRow;
        if (cut.empty() && reading.openEnd)
            cut = "its last line, line " + std::to_string(reading.lineCount) + ", \"" + shown(reading.lastLine) +
                  "\", has no line end";
        if (cut.empty() && !reading.costLine) cut = "it holds no \"Cost:\" line";
        if (cut.empty())
            cut = "it ends after line " + std::to_string(reading.lineCount) +
                  ", before its edge rows (no \" EDGES,\" line)";
        cutShort("match result file", files.result, cut);
    } else if (shortRows.count > 0) {
        err << "summary: the match result file " << result << " is whole, but " << shortRows.count << " of its rows "
            << (shortRows.count == 1 ? "is" : "are") << " cut short (the first: " << shortRow
            << "); the summary above counts only its whole rows\n";
    }
    if (reading.outOfOrder.count > 0)
        err << "summary: the match result file " << result << " holds " << many(reading.outOfOrder.count, "\"ns\" row")
            << " out of the order of their field 1, as graphmat writes them (the first: line "
            << reading.outOfOrder.firstLine << ", \"" << shown(reading.outOfOrder.firstText) << "\", after a row of vertex "
            << reading.outOfOrderAfter << "); the summary above counts them where they stand\n";
    if (!reading.countFault.empty())
        err << "summary: the match result file " << result << " cannot be held to its counts: " << reading.countFault
            << "; the summary above counts the vertex rows of the raw entity lists in their place\n";
    const FaultCount& bad = reading.unusable;
    if (bad.count > 0)
        err << "summary: the match result file " << result << " holds " << many(bad.count, "row")
            << " that cannot be used (the first: line " << bad.firstLine << ", \"" << shown(bad.firstText) << "\", "
            << bad.firstReason << "); the summary above counts only the rows it can use\n";
    if (unaccounted > 0)
        err << "summary: the match result file " << result << " does not account for " << unaccounted << " of the "
            << count1 << " vertices of graph 1 (|V1|=" << count1 << "; the first: " << firstUnaccounted
            << "): a row lost, damaged or written twice; the summary above counts only the rows of the others\n";
    auto listFaults = [&](const EntityList& entities, const Disagreement& apart) {
        cutShort("raw entity list", entities.path, entities.cut);
        disagrees("raw entity list", entities.path, entities.apart, "the summary above takes no name from it");
        if (apart.count > 0)
            disagrees("raw entity list", entities.path,
                      many(apart.count, "vertex row") + " of it " + (apart.count == 1 ? "does" : "do") +
                          " not give the label of the match result file (the first: " + apart.first + ")",
                      "the summary above takes no name from " + std::string(apart.count == 1 ? "that row" : "those rows"));
    };
    listFaults(list1, apart1);
    if (files.entities2 != files.entities1) listFaults(list2, apart2);
    cutShort("raw merge list", files.merges, mergesCut);
    disagrees("raw merge list", files.merges, mergeApart, "the summary above counts only the lines that agree");
    return partial ? 2 : 0;
}

}  // namespace graphmat
