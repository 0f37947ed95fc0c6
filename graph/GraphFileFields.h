// Field reading shared by the graph file readers: lines cut at ",", number
// fields that either parse or are reported as missing, weight fields, and
// the arc fields (from, to, label, weights) common to several syntaxes.
#pragma once

#include <cstddef>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "graph/CapacityChecks.h"
#include "graph/Edge.h"
#include "graph/LineAccount.h"
#include "graph/stdafx.h"

namespace graphmat {

// The fields of a line cut at ","; none for an empty line.
std::vector<std::string> lineFields(const std::string& line);

// Field i read as an int; false (value unchanged) when the field is missing
// or does not begin with a number.
bool intField(const std::vector<std::string>& fields, std::size_t i, int& value);

// Fields first, first + 1, ... are weights of slots 0, 1, ...: each field
// that reads as a number is stored as a float through addWeight (which keeps
// slots 0 to 4 only); a field that does not read leaves its slot unset.
template <class Item>
void readWeightFields(const std::vector<std::string>& fields, std::size_t first, Item& item) {
    for (std::size_t k = first; k < fields.size(); ++k) {
        double weight = 0;
        if (from_string(fields[k], weight)) item.addWeight(static_cast<float>(weight), static_cast<int>(k - first));
    }
}

// The arc whose from, to and label are fields first, first + 1 and
// first + 2, numbered `number`, with the weights that follow when
// `withWeights`. Null when from or to is missing or does not read as a
// number, or when the label is missing or empty: such a line is skipped.
std::unique_ptr<Edge> readArcFields(const std::vector<std::string>& fields, std::size_t first, int number,
                                    bool withWeights = true);

// True when fields first, first + 1 and first + 2 have the clean shape of
// an arc: two numbers and a label of digits (readArcFields takes any label
// that is not empty).
bool arcShaped(const std::vector<std::string>& fields, std::size_t first);

// True when field i is a label of digits.
bool isDigitLabel(const std::vector<std::string>& fields, std::size_t i);

// True for a text of decimal digits only, at least one.
bool isDigitText(const std::string& text);

// The simple name of a label: its text after the last "." (the whole label
// when it has none).
std::string simpleName(const std::string& label);

// Field i, or the empty text when the line has fewer fields.
std::string fieldAt(const std::vector<std::string>& fields, std::size_t i);

// A vertex line's number field checked against the vertex's position: when
// the field is missing, does not read or differs, prints
// "\n Order Problem: " + field + "," + label + "[" + position + "]" and
// returns false. The vertex keeps its position as its number either way.
bool checkVertexOrder(const std::vector<std::string>& fields, std::size_t i, const std::string& label,
                      int position, std::ostream& trace);

// The numbering of the vertex lines that carry a number of their own (the
// others take their position), kept for the line account of a reading.
// Arcs name their ends by position, so a vertex line lost or written twice
// renumbers every vertex after it. The line where the file's numbering
// breaks so - its number is past the one the lines before it lead to
// (lines lost), or repeats the number before it (a line written twice) -
// is a fault of the file, in every syntax whose vertex lines carry their
// numbers, when the next numbered vertex line goes on from its number, or
// none follows; the lines that go on from it read as they did (each is
// told on the trace as a number that is not its position). Any other
// number that is not the one expected numbers nothing of the file: its
// line reads only leniently, and the numbering goes on from the line
// before it.
class Numbering {
public:
    explicit Numbering(LineAccount& account) : account_(account) {}
    // A vertex that takes its position.
    void positioned() {
        ++expected_;
        ++unbroken_;
    }
    // How vertex line `line` of the file, with number field i, reads: read
    // at fault where the numbering breaks, leniently where its number
    // numbers nothing (or `clean` does not hold), else cleanly.
    LineRead read(const std::vector<std::string>& fields, std::size_t i, int line, bool clean = true) {
        int number = -1;
        const bool numbered = intField(fields, i, number);
        if (breakLine_ > 0 && !(numbered && number == expected_)) {
            account_.mark(breakLine_, LineRead::Leniently, LineRead::ReadAtFault);
            expected_ = unbroken_;
        }
        breakLine_ = 0;
        unbroken_ = expected_ + 1;
        if (numbered && number == expected_) {
            ++expected_;
            return clean ? LineRead::Cleanly : LineRead::Leniently;
        }
        // A number that does not read breaks the numbering once.
        if (!numbered || number > expected_ || number + 1LL == expected_) {
            breakLine_ = line;
            expected_ = numbered ? number + 1LL : expected_ + 1;
            return LineRead::ReadAtFault;
        }
        ++expected_;
        return LineRead::Leniently;
    }

private:
    LineAccount& account_;
    long long expected_ = 0;  // a number of the file may be the largest int
    long long unbroken_ = 0;  // what expected_ would be without the last break
    int breakLine_ = 0;       // the line of the last break, while no numbered line followed it
};

}  // namespace graphmat
