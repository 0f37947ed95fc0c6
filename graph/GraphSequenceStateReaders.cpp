// Readers of behavioural models, in which the interactions are vertices:
//   mode 10, sequence diagrams: entities ("c,"), lifelines ("l,") contained
//            by their entity, messages ("m,") between a sender and a receiver;
//   mode 11, state machines: states ("s,") and transitions ("t,") between a
//            source and a target state; each state is then named after its
//            transitions.
// Both files begin with a header (vertex count, edge count). Vertices are
// numbered by their position; arcs name their ends by position.
#include "graph/Graph.h"
#include "graph/GraphFileFields.h"
#include "graph/GraphFileLines.h"
#include "graph/Numbering.h"

namespace graphmat {

namespace {

constexpr short ENTITY = 4, LIFELINE = 5, MESSAGE = 6, STATE = 8, TRANSITION = 9;

std::unique_ptr<Vertex> newVertex(short type, int number, const std::string& label) {
    auto v = std::make_unique<Vertex>();
    v->type = type;
    v->setNumber(number);
    v->setLabel(label);
    return v;
}

std::unique_ptr<Edge> newArc(int from, int to, const std::string& label, int type) {
    auto e = std::make_unique<Edge>(from, to, label);
    e->type = type;
    return e;
}

// Starts a new `classes` index, reads the header (vertex and edge counts,
// replaced once the file is read) and hands every later line, with its
// number in the file, to `handle`, which tells how the line reads.
template <class Handle>
void readLinesAfterHeader(Graph& g, std::istream& file, Handle handle) {
    g.classes = std::make_unique<std::multimap<std::string, int>>();
    std::string line;
    GraphFileLines lines(file);
    if (!lines.next(line)) return;
    std::vector<std::string> header = lineFields(line);
    g.reading.account.header(lines.number(), intField(header, 0, g.vertices));
    intField(header, 1, g.edges);
    while (lines.next(line)) g.reading.account.line(lines.number(), handle(line, lines.number()));
}

// A line that makes a vertex and arcs to others: read cleanly when its arcs
// inserted and their ends are vertices its syntax allows there. Where an
// arc names a vertex the file does not hold, a fault of the file; where an
// end is a vertex of the kind the line makes itself (a message sent by a
// message, a transition into a transition), read at fault: the vertex and
// the arcs it makes stay.
LineRead arcsRead(const Graph& g, bool inserted, int from, int to, short type) {
    auto ofType = [&g, type](int v) { return v >= 0 && v < static_cast<int>(g.V.size()) && g.V[v]->type == type; };
    if (!inserted) return LineRead::Faulty;
    return ofType(from) || ofType(to) ? LineRead::ReadAtFault : LineRead::Cleanly;
}

// The arc label of a message spec: its second "@"-separated part, which
// must begin with a digit; empty when the text has none.
std::string messageLabel(const std::string& spec) {
    auto parts = splitString(spec, "@");
    if (!parts || parts->size() < 2) return std::string();
    const std::string& label = (*parts)[1];
    return !label.empty() && label[0] >= '0' && label[0] <= '9' ? label : std::string();
}

}  // namespace

void Graph::initMode10(std::istream& file) {
    int lifelineArcs = 0;
    Numbering numbering(reading.account);
    readLinesAfterHeader(*this, file, [&](const std::string& line, int number) {
        if (line.size() < 2 || line[1] != ',') return LineRead::No;
        const std::vector<std::string> fields = lineFields(line);
        const int position = static_cast<int>(V.size());
        switch (line[0]) {
            case 'c': {
                // c, number, label, weights...
                auto v = newVertex(ENTITY, position, fieldAt(fields, 2));
                checkVertexOrder(fields, 1, v->label, position, *reading.trace);
                readWeightFields(fields, 3, *v);
                if (fields.size() > 2) classes->emplace(simpleName(v->label), position);
                V.push_back(std::move(v));
                return numbering.read(fields, 1, number, fields.size() > 2);
            }
            case 'l': {
                // l, number, entity, label
                int entity = -1;
                // A lifeline line cut short is a fault of the file.
                if (fields.size() < 4 || !intField(fields, 2, entity)) return LineRead::Faulty;
                auto v = newVertex(LIFELINE, position, fields[3]);
                checkVertexOrder(fields, 1, v->label, position, *reading.trace);
                const LineRead numbered = numbering.read(fields, 1, number);
                classes->emplace(v->label, position);
                V.push_back(std::move(v));
                auto e = newArc(entity, position, "9", 1);
                e->setNumber(lifelineArcs++);
                // A lifeline of an entity the file does not hold is a fault.
                const bool contained = insertEdge(std::move(e));
                return contained ? numbered : LineRead::Faulty;
            }
            case 'm': {
                // m, from, to, label, spec (its second "@" part labels the arcs)
                int from = -1, to = -1;
                // A message line cut short, or whose spec has no label, is a
                // fault of the file.
                if (fields.size() < 5 || !intField(fields, 1, from) || !intField(fields, 2, to))
                    return LineRead::Faulty;
                const std::string label = messageLabel(fields[4]);
                if (label.empty()) return LineRead::Faulty;
                auto v = newVertex(MESSAGE, position, fields[3]);
                v->specif = fields[4];
                V.push_back(std::move(v));
                numbering.positioned();
                const bool sent = insertEdge(newArc(from, position, label, 1));
                const bool received = insertEdge(newArc(position, to, label, 1));
                return arcsRead(*this, sent && received, from, to, MESSAGE);
            }
            default: return LineRead::No;
        }
    });
}

void Graph::initMode11(std::istream& file) {
    Numbering numbering(reading.account);
    readLinesAfterHeader(*this, file, [&](const std::string& line, int number) {
        if (line.compare(0, 2, "s,") != 0 && line.compare(0, 2, "t,") != 0) return LineRead::No;
        *reading.trace << "\n" << line;
        const std::vector<std::string> fields = lineFields(line);
        const int position = static_cast<int>(V.size());
        if (line[0] == 's') {
            // s, number, further fields ignored
            auto v = newVertex(STATE, position, "state");
            checkVertexOrder(fields, 1, v->label, position, *reading.trace);
            v->specif = " ";
            classes->emplace(v->label, position);
            V.push_back(std::move(v));
            return numbering.read(fields, 1, number);
        }
        // t, from, to, label
        int from = -1, to = -1;
        if (fields.size() < 4 || !intField(fields, 1, from) || !intField(fields, 2, to)) return LineRead::Faulty;
        auto v = newVertex(TRANSITION, position, toLowerAscii(fields[3]));
        classes->emplace(v->label, position);
        V.push_back(std::move(v));
        numbering.positioned();
        // A transition between states the file does not hold is a fault.
        const bool entered = insertEdge(newArc(from, position, "1", 8));
        const bool left = insertEdge(newArc(position, to, "1", 9));
        return arcsRead(*this, entered && left, from, to, TRANSITION);
    });

    // States are named after their transitions: the sources of the arcs
    // into them, then the targets of the arcs out of them.
    for (auto& v : V) {
        if (v->type == TRANSITION) continue;
        std::string label;
        for (const Edge* e : v->in) label += "_from-" + V[e->from]->label;
        for (const Edge* e : v->out) label += "_towa-" + V[e->to]->label;
        v->label = label;
    }
}

}  // namespace graphmat
