// The machine's figures - its physical memory, read once, with the part of
// it a run may take, and the free space of a disk, asked each time - with
// the overrides of the tests, and the refusals that compare a size with
// them.
#include "graph/CapacityChecks.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>

namespace graphmat {

namespace {
double g_memoryOverride = 0.0;
double g_diskOverride = -1.0;
double g_vertexBytes = vertex_bytes::reading;
double g_heldVertices = 0.0;
double g_heldEdges = 0.0;
double g_heldBytes = 0.0;

// Bytes as gigabytes (2^30): whole from 100 on, one decimal from 1 on,
// three significant digits below; `extra` digits more in each case.
std::string gigabytes(double bytes, int extra = 0) {
    const double gb = bytes / 1073741824.0;
    std::ostringstream text;
    if (gb >= 100)
        text << std::fixed << std::setprecision(extra) << gb;
    else if (gb >= 1)
        text << std::fixed << std::setprecision(1 + extra) << gb;
    else
        text << std::setprecision(3 + extra) << gb;
    return text.str();
}

// The two figures of a refusal, `needed` exceeding `available`, written
// with as many more digits as make the first read larger than the second
// (23.5 and 23.5 become 23.50001 and 23.49999).
std::pair<std::string, std::string> distinctFigures(double needed, double available) {
    std::string need = gigabytes(needed), have = gigabytes(available);
    // Doubles carry 17 significant digits: by then the two differ.
    for (int extra = 1; extra <= 17 && !(std::stod(need) > std::stod(have)); ++extra) {
        need = gigabytes(needed, extra);
        have = gigabytes(available, extra);
    }
    return {need, have};
}

// "needs N GB for WHAT; " + `has` + " M GB" + `after`, where `needed`
// exceeds `available`, the two figures told apart.
std::string sizeRefusal(double needed, const std::string& what, const std::string& has, double available,
                        const std::string& after = "") {
    const auto [need, have] = distinctFigures(needed, available);
    return "needs " + need + " GB for " + what + "; " + has + " " + have + " GB" + after;
}

// The price of the graphs and tables the run holds now.
double heldBytesNow(double vertexBytes) {
    return g_heldVertices * vertexBytes + g_heldEdges * kEdgeBytes + g_heldBytes;
}

// The folder that `path` is written into, for the system: "." for a name
// without a folder, "/" for a file of the root.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The machine's physical memory, read once: the size of the machine does
// not change during a run, and the small tables of the search ask for it
// many thousand times.
double installedMemoryBytes() {
    static const double installed = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0) return static_cast<double>(INFINITY);  // unknown: no limit
        return static_cast<double>(pages) * static_cast<double>(pageSize);
    }();
    return installed;
}

// What a run may take of `physical` bytes: all but what the system keeps.
double runShareOf(double physical) {
    if (!std::isfinite(physical)) return physical;  // a machine that does not say: no limit
    const double GiB = 1073741824.0;
    return physical - std::max(physical / 16, std::min(GiB, physical / 4));
}
}  // namespace

double physicalMemoryBytes() { return g_memoryOverride > 0 ? g_memoryOverride : installedMemoryBytes(); }

void setPhysicalMemoryOverride(double bytes) { g_memoryOverride = bytes > 0 ? bytes : 0.0; }

double runMemoryBytes() { return runShareOf(physicalMemoryBytes()); }

void limitAddressSpaceToRun() {
#if defined(__SANITIZE_ADDRESS__)
    return;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    // The program's code, libraries and stack are mapped beyond what it
    // holds (measured 3 to 7 MiB): a margin of 64 MiB.
    const double limit = runShareOf(installedMemoryBytes()) + 64 * 1048576.0;
    struct rlimit current {};
    if (!std::isfinite(limit) || getrlimit(RLIMIT_AS, &current) != 0) return;
    if (current.rlim_cur != RLIM_INFINITY && static_cast<double>(current.rlim_cur) <= limit) return;
    current.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_AS, &current);
}

void checkMemoryFits(double bytes, const std::string& what) {
    const double available = runMemoryBytes();
    if (!(bytes > available)) return;
    const auto [need, mayTake] = distinctFigures(bytes, available);
    throw MemoryLimitError("needs " + need + " GB for " + what + "; this machine has " +
                           gigabytes(physicalMemoryBytes()) + " GB, of which a run may take " + mayTake + " GB");
}

void checkTablesFit(double tableBytes, const std::function<std::string()>& what) {
    // The tables, the graphs and tables the run holds, and the program.
    const double bytes = tableBytes + heldBytesNow(g_vertexBytes) + kProgramBytes;
    if (!(bytes > runMemoryBytes())) return;  // the common case, no message built
    checkMemoryFits(bytes, what());
}

void checkPairTablesFit(double rows, double cols, double tableBytes) {
    checkTablesFit(tableBytes, [&] {
        std::ostringstream what;
        what << std::fixed << std::setprecision(0) << rows << " x " << cols << " vertex pairs";
        return what.str();
    });
}

void checkPairTableFits(double rows, double cols, double bytesPerPair) {
    checkPairTablesFit(rows, cols, rows * cols * bytesPerPair);
}

HeldBytes::HeldBytes(double bytes) : bytes_(bytes) { g_heldBytes += bytes_; }

HeldBytes::HeldBytes(HeldBytes&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }

HeldBytes& HeldBytes::operator=(HeldBytes&& other) noexcept {
    if (this != &other) {
        g_heldBytes -= bytes_;
        bytes_ = other.bytes_;
        other.bytes_ = 0;
    }
    return *this;
}

HeldBytes::~HeldBytes() { g_heldBytes -= bytes_; }

double heldTableBytes() { return g_heldBytes; }

void setVertexBytes(double bytesPerVertex) { g_vertexBytes = bytesPerVertex; }

HeldVertices::HeldVertices(double count, double edges) : count_(count), edges_(edges) {
    g_heldVertices += count_;
    g_heldEdges += edges_;
}

HeldVertices& HeldVertices::operator=(HeldVertices&& other) noexcept {
    if (this != &other) {
        g_heldVertices -= count_;
        g_heldEdges -= edges_;
        count_ = other.count_;
        edges_ = other.edges_;
        other.count_ = 0;
        other.edges_ = 0;
    }
    return *this;
}

HeldVertices::~HeldVertices() {
    g_heldVertices -= count_;
    g_heldEdges -= edges_;
}

double heldVertices() { return g_heldVertices; }

double heldEdges() { return g_heldEdges; }

void checkVertexCountFits(double count) {
    const double bytes = count * g_vertexBytes + heldBytesNow(g_vertexBytes) + kProgramBytes;
    if (!(bytes > runMemoryBytes())) return;
    std::ostringstream what;
    what << std::fixed << std::setprecision(0) << count << " vertices";
    checkMemoryFits(bytes, what.str());
}

double freeDiskBytes(const std::string& place) {
    if (g_diskOverride >= 0) return g_diskOverride;
    struct statvfs disk {};
    if (statvfs(place.c_str(), &disk) != 0) return INFINITY;  // unknown: the writing itself is checked
    return static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize);
}

void setFreeDiskOverride(double bytes) { g_diskOverride = bytes >= 0 ? bytes : -1.0; }

std::string diskSpaceRefusal(const std::vector<PlannedFile>& files, const std::string& what) {
    if (files.empty()) return "";
    double needed = 0, givenBack = 0;
    // The disk of the first file: the file itself where it is (a link
    // leads to it), else its folder.
    std::string disk = folderOf(files.front().path);
    for (const PlannedFile& file : files) {
        struct stat info {};
        if (stat(file.path.c_str(), &info) != 0) {
            needed += file.bytes;  // a new file
            continue;
        }
        if (&file == &files.front()) disk = file.path;
        if (!S_ISREG(info.st_mode)) continue;  // a named pipe or a device keeps nothing
        needed += file.bytes;
        // Emptied, a file of one name gives its blocks back; one with other
        // names keeps them for those.
        if (info.st_nlink == 1) givenBack += static_cast<double>(info.st_blocks) * 512.0;
    }
    const double available = freeDiskBytes(disk) + givenBack;
    if (!(needed > available)) return "";
    return sizeRefusal(needed, what, "the disk has", available, " free");
}

void checkDiskFits(const PlannedFile& file, const std::string& what) {
    const std::string refusal = diskSpaceRefusal({file}, what);
    if (!refusal.empty()) throw DiskSpaceError(refusal);
}

}  // namespace graphmat
