/*
 * Reads the comma-cut fields of graph file lines: int fields that either parse or fail, labels
 * made of digits, an arc's from, to and label built into a numbered Edge with its weights, and the
 * check of a vertex line's number against its position. Each reader checks the index against the
 * field count first, so a short line gives false, null or empty text rather than an out-of-range
 * access.
 */
#include "graph/GraphFileFields.h"

#include "graph/Vertex.h"

namespace graphmat {

std::vector<std::string> lineFields(const std::string& line) {
    auto fields = splitString(line, SEPARATOR);
    // A line that splitString cannot cut gives no fields, so callers treat it as a line with
    // nothing to read.
    return fields ? std::move(*fields) : std::vector<std::string>();
}

bool intField(const std::vector<std::string>& fields, std::size_t i, int& value) {
    return i < fields.size() && from_string(fields[i], value);
}

bool arcShaped(const std::vector<std::string>& fields, std::size_t first) {
    int from = -1, to = -1;
    // from and to are read only to check that they parse; "3,7,12" passes, "3,7,x" does not.
    return intField(fields, first, from) && intField(fields, first + 1, to) && first + 2 < fields.size() &&
           isDigitLabel(fields, first + 2);
}

bool isDigitLabel(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() && isDigitText(fields[i]);
}

bool isDigitText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::unique_ptr<Edge> readArcFields(const std::vector<std::string>& fields, std::size_t first, int number,
                                    bool withWeights) {
    int from = -1, to = -1;
    if (!intField(fields, first, from) || !intField(fields, first + 1, to)) return nullptr;
    // Unlike arcShaped, any label that is not empty is taken here.
    if (first + 2 >= fields.size() || fields[first + 2].empty()) return nullptr;
    auto e = std::make_unique<Edge>(from, to, fields[first + 2]);
    e->setNumber(number);
    if (withWeights) readWeightFields(fields, first + 3, *e);
    return e;
}

std::string simpleName(const std::string& label) {
    std::size_t dot = label.rfind('.');
    return dot == std::string::npos ? label : label.substr(dot + 1);
}

std::string fieldAt(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

bool checkVertexOrder(const std::vector<std::string>& fields, std::size_t i, const std::string& label,
                      int position, std::ostream& trace) {
    int number = -1;
    const bool hasNumber = intField(fields, i, number);
    if (hasNumber && number == position) return true;
    // A parsed number is printed as read, else the raw field, so a missing field shows as empty
    // text before the comma.
    trace << "\n Order Problem: " << (hasNumber ? to_string(number) : fieldAt(fields, i)) << "," << label << "["
              << position << "]";
    return false;
}

}  // namespace graphmat
