// Capacity checks: what a count read from a file (or given on a command
// line) asks of the machine, checked before anything is made - a table
// against the memory a run may take, an output whose size grows with the
// square of a vertex count against the free space of its disk - with the
// test hooks that stand in for the machine's figures.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace graphmat {

// A run that asks for more than the machine has: it ends with status 1 and
// the message, before the table or file is made.
class CapacityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table that a count read from a file asks for and that cannot fit in the
// memory a run may take.
class MemoryLimitError : public CapacityError {
public:
    using CapacityError::CapacityError;
};

// An output file, its size known before it is written, that cannot fit in
// the free space of its folder's disk.
class DiskSpaceError : public CapacityError {
public:
    using CapacityError::CapacityError;
};

// Bytes of physical memory of the machine (or the test override).
double physicalMemoryBytes();
// Test hook: when set to a value > 0, physicalMemoryBytes() returns it; 0
// restores the machine's figure.
void setPhysicalMemoryOverride(double bytes);
// Bytes of memory that one run may take: the physical memory less what
// the system keeps for itself (its kernel, services and caches), a
// sixteenth of the memory and at least 1 GiB (a quarter of a machine of
// less than 4 GiB). Every memory check compares with this figure.
double runMemoryBytes();
// Lowers the process's address-space limit (never raises it) to what a run
// may take on this machine (its own figure, not the test override) and a
// little more for the mappings of the program: memory that grows past the
// guard's counts fails to allocate ("Out of memory", status 1) instead of
// the system ending the process. Nothing under the address sanitizer, whose
// shadow memory is address space.
void limitAddressSpaceToRun();

// Throws MemoryLimitError ("needs N GB for <what>; this machine has T GB,
// of which a run may take M GB") when `bytes` exceed what a run may take;
// where N and M would print alike, both carry the digits that show N
// larger. Sizes are doubles so that no product of counts overflows on the
// way.
void checkMemoryFits(double bytes, const std::string& what);
// What the program itself holds beside its graphs and tables (its code,
// libraries and buffers: measured 3.8 to 4.5 MB), counted by every check.
constexpr double kProgramBytes = 8 * 1048576.0;

// Throws MemoryLimitError when tables of `tableBytes`, with the graphs and
// tables the run holds and the program itself, exceed what a run may take;
// `what` (asked only then) names them.
void checkTablesFit(double tableBytes, const std::function<std::string()>& what);
// The same for tables of `tableBytes` over rows x cols vertex pairs, with
// the vertices of the graphs the run holds at this program's price and the
// tables it holds already ("needs N GB for R x C vertex pairs; ...").
void checkPairTablesFit(double rows, double cols, double tableBytes);
// The same for one table of `bytesPerPair` a pair.
void checkPairTableFits(double rows, double cols, double bytesPerPair);

// Bytes of the large tables that the run holds now (those over its vertex
// pairs): every check of a table adds them, so that a table made while
// others are held is checked with them. A table holds its bytes from its
// allocation until it is released.
class HeldBytes {
public:
    HeldBytes() = default;
    explicit HeldBytes(double bytes);
    HeldBytes(HeldBytes&& other) noexcept;
    HeldBytes& operator=(HeldBytes&& other) noexcept;
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;
    ~HeldBytes();

private:
    double bytes_ = 0;
};
double heldTableBytes();

// What a vertex made from a count read from a file costs in memory, in the
// program that reads it: the vertex with every table the program builds per
// vertex before its work starts. Measured whole-process peaks per vertex,
// with a margin of about a quarter (tools/vertex-cost-benchmark.sh prints
// the measured figures beside these):
namespace vertex_bytes {
// Reading alone (graphstats, reduce, tunnel, evaluate): the vertex, its
// neighbour sets, relation maps and ranking tables; measured 800 to 820.
constexpr double reading = 1100;
// A matching run (graphmat, logcost): per vertex of either graph, the
// graph and the matcher's tables prepared up to its first move, with the
// one candidate pair a vertex of a numbered file gives; measured 1,370.
constexpr double matching = 1800;
// The common-edge-subgraph matcher (mces): the graph and the matcher's
// per-vertex tables (its pair tables are checked apart); measured 960.
constexpr double commonEdges = 1300;
// A graph copied (graphgen mutate, shuffle): the graph read and its copy;
// measured 1,110.
constexpr double copying = 1400;
}  // namespace vertex_bytes

// The price of a vertex in this program (vertex_bytes::reading until a
// program sets its own, once, before it reads a graph).
void setVertexBytes(double bytesPerVertex);

// What an edge (an ordered pair of vertices joined by arcs) of a graph the
// run holds costs, in every program: the edge with its neighbour sets and
// relation keys and what the matchers build per edge; measured 909 to 965
// bytes in graphmat and mces (edge list graph files of 20,000 vertices and
// 100,000 or 200,000 edges), with a margin of about a quarter.
constexpr double kEdgeBytes = 1200;

// Vertices and edges that the graphs of the run hold now: the check of a
// count adds them, so that graph 2 is checked with graph 1 in memory. A
// graph holds them from the end of its reading until it is destroyed.
class HeldVertices {
public:
    HeldVertices() = default;
    explicit HeldVertices(double count, double edges = 0);
    HeldVertices(const HeldVertices&) = delete;
    HeldVertices& operator=(HeldVertices&& other) noexcept;
    ~HeldVertices();

private:
    double count_ = 0;
    double edges_ = 0;
};
double heldVertices();
double heldEdges();

// Throws MemoryLimitError ("needs N GB for C vertices; this machine has T
// GB, of which a run may take M GB") when `count` more vertices, with those
// the run holds, at the price of this program, and the program itself,
// exceed what a run may take; N counts them all.
void checkVertexCountFits(double count);

// Bytes that the run may still write on the disk that holds `place` (a
// file or a folder; statvfs: the blocks free to an unprivileged user, as df
// shows them), or the test override; infinite when the disk does not say.
double freeDiskBytes(const std::string& place);
// Test hook: when set to a value >= 0, freeDiskBytes() returns it for every
// place; a negative value restores the disks' figures.
void setFreeDiskOverride(double bytes);

// An output file whose size is known before it is written.
struct PlannedFile {
    std::string path;
    double bytes;
};

// Why `files`, all in one folder, each written over whatever it holds now,
// cannot fit on the disk of that folder: "needs N GB for <what>; the disk
// has M GB free", where M counts the space that the files they replace
// give back (N and M written as the memory refusal writes them); empty
// when they fit. A file that is a named pipe or a device takes no space of
// the disk. Looks only: creates and empties nothing.
std::string diskSpaceRefusal(const std::vector<PlannedFile>& files, const std::string& what);
// Throws DiskSpaceError with that refusal when `file` cannot fit.
void checkDiskFits(const PlannedFile& file, const std::string& what);

}  // namespace graphmat
