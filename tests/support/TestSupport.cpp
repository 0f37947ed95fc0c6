/*
 * Gives the tests scratch working folders, in-memory capture of std::cout and std::cerr, file and
 * text helpers, and a way to run a program in a forked child and collect its exit status, output,
 * time and peak memory. ScratchDir moves the whole process into a fresh temporary folder, so
 * relative paths such as "./results/..." land there until the destructor steps back and deletes
 * the folder. CaptureStdout swaps the buffer behind std::cout, and text() puts the real one back
 * early. The path helpers join a name to a compile-time root; exampleFile lets an environment
 * variable replace its root.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace graphmat::test {

// mkdtemp rewrites the XXXXXX in place and needs a writable, null-terminated buffer, hence the
// vector<char> copy. The old folder is saved first so the destructor can return to it.
ScratchDir::ScratchDir(bool withResults) {
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "graphmat-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
    fs::current_path(path_);
    if (withResults) fs::create_directory("results");
}

// The error_code overloads keep the destructor from throwing. It leaves the folder before removing
// the tree beneath it.
ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

struct CaptureStdout::Buffer {
    std::ostringstream stream;
};

// Flushing first sends text already buffered in std::cout to the real output, not into the
// capture.
CaptureStdout::CaptureStdout() : buffer_(new Buffer) {
    std::cout.flush();
    saved_ = std::cout.rdbuf(buffer_->stream.rdbuf());
}

CaptureStdout::~CaptureStdout() {
    if (saved_) std::cout.rdbuf(saved_);
    delete buffer_;
}

// The first call restores std::cout and clears saved_, so the destructor skips a second restore.
// Later calls return the same text, because nothing more reaches the buffer.
std::string CaptureStdout::text() {
    if (saved_) {
        std::cout.flush();
        std::cout.rdbuf(saved_);
        saved_ = nullptr;
    }
    return buffer_->stream.str();
}

struct CaptureStderr::Buffer {
    std::ostringstream stream;
};

CaptureStderr::CaptureStderr() : buffer_(new Buffer) { saved_ = std::cerr.rdbuf(buffer_->stream.rdbuf()); }

CaptureStderr::~CaptureStderr() {
    std::cerr.rdbuf(saved_);
    delete buffer_;
}

std::string CaptureStderr::text() const { return buffer_->stream.str(); }

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A file that cannot be opened yields empty text: the stream insertion then copies no characters.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Only the first occurrence is replaced. A missing `from` throws, so an edit in a test cannot
// silently miss.
std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("no \"" + from + "\" in the text");
    return text.replace(at, from.size(), to);
}

bool fileExists(const std::string& path) { return fs::exists(path); }

// Keys are paths relative to the current folder, sorted by the map, so two snapshots compare
// directly. A left-out entry must match a key exactly. A left-out folder is still descended into.
std::map<std::string, std::string> treeHere(const std::vector<std::string>& leaveOut) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string path = entry.path().lexically_relative(".").string();
        if (std::find(leaveOut.begin(), leaveOut.end(), path) != leaveOut.end()) continue;
        // A link and a named pipe are not opened: a pipe without a writer
        // would wait for one, a link may lead to a device.
        if (entry.is_symlink())
            tree[path] = "(link to " + fs::read_symlink(entry.path()).string() + ")";
        else if (entry.is_fifo())
            tree[path] = "(named pipe)";
        else
            tree[path] = entry.is_directory() ? "(folder)" : readFile(path);
    }
    return tree;
}

// Splits on '\n' only, so a trailing feed leaves a last empty piece: "a\nb\n" gives {"a", "b",
// ""}, and "" gives {""}.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            result.push_back(text.substr(start));
            return result;
        }
        result.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

// Because of short-circuiting, `number` only advances when firstOnly is set. Each piece gets a
// line feed, including the empty last one: "a\n" becomes "a" + tail + "\n" + tail + "\n" when
// firstOnly is false.
std::string withTrailing(const std::string& text, const std::string& tail, bool firstOnly) {
    std::string out;
    int number = 0;
    for (const std::string& row : lines(text)) out += row + (!firstOnly || number++ == 0 ? tail : "") + "\n";
    return out;
}

// For each line feed, `next` is the following feed or the end. contentFollows says whether
// anything but spaces, tabs or CRs lies between them. Trace "a\nb\nc\n": the feed before b stays
// and feeds becomes 1; the one before c is odd, so it becomes '\r'; the last has nothing after it,
// so it also becomes '\r'. The result is "a\nb\rc\r".
std::string withLoneCarriageReturns(const std::string& text) {
    std::string out = text;
    int feeds = 0;
    for (std::size_t at = 0; at < out.size(); ++at) {
        if (out[at] != '\n') continue;
        const std::size_t next = std::min(out.find('\n', at + 1), out.size());
        const bool contentFollows = out.find_first_not_of(" \t\r", at + 1) < next;
        if (next == out.size() && !contentFollows) out[at] = '\r';  // the file's last line feed
        else if (contentFollows && feeds++ % 2 == 1) out[at] = '\r';
    }
    return out;
}

// True only when the first byte cannot be read and the error is EIO. A file that cannot be opened
// counts as false.
bool procSelfMemFailsToRead() {
    const int fd = open("/proc/self/mem", O_RDONLY);
    if (fd < 0) return false;
    char byte = 0;
    const bool fails = read(fd, &byte, 1) < 0 && errno == EIO;
    close(fd);
    return fails;
}

// The temporary output names carry the test process's pid, so every run from one process reuses
// the same two paths.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
    std::string outPath = (fs::temp_directory_path() / ("graphmat-run-out-" + std::to_string(getpid()))).string();
    std::string errPath = outPath + ".err";
    int pipeEnds[2] = {-1, -1};
    if (options.stdoutPipeClosed) {
        if (pipe(pipeEnds) != 0) return RunResult{};
        close(pipeEnds[0]);  // no reader, in this process or the child
    }
    // Under a file-size cap, standard error comes through a pipe, which the
    // cap does not limit.
    int errEnds[2] = {-1, -1};
    // The parent drains this pipe to end-of-file before wait4, so a child writing a lot of error
    // text never blocks on a full pipe.
    const bool errPiped = options.fileSizeLimit > 0;
    if (errPiped && pipe(errEnds) != 0) return RunResult{};
    // Flushed before fork, so pending std::cout text is written once and not copied into the
    // child.
    std::cout.flush();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // With options.stdoutPath set, outPath is never created, and result.out comes back empty.
        const std::string& stdoutPath = options.stdoutPath.empty() ? outPath : options.stdoutPath;
        FILE* out = stdout;
        if (!options.stdoutPipeClosed)
            out = std::freopen(stdoutPath.c_str(), "w", stdout);
        else if (dup2(pipeEnds[1], 1) != 1 || close(pipeEnds[1]) != 0)
            out = nullptr;
        FILE* err = stderr;
        if (!errPiped)
            err = std::freopen(errPath.c_str(), "w", stderr);
        else if (dup2(errEnds[1], 2) != 2 || close(errEnds[1]) != 0 || close(errEnds[0]) != 0)
            err = nullptr;
        // Any failed redirection ends the child with 127, the same code as a failed execv.
        if (!out || !err) _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // A SIGALRM with its default action ends the program, which shows up as status -1.
        if (options.killAfterSeconds > 0) alarm(options.killAfterSeconds);  // the alarm outlives execv
        if (options.fileSizeLimit > 0) {
            // Soft and hard limits are equal, so the program cannot raise its own cap.
            const struct rlimit cap = {options.fileSizeLimit, options.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent holds no end of the closed-output pipe, so the child is its only writer and has
    // no reader.
    if (options.stdoutPipeClosed) close(pipeEnds[1]);
    RunResult result;
    if (errPiped) {
        // The parent's write end must close, or read() would never see end-of-file and the loop
        // would not end. EINTR only retries.
        close(errEnds[1]);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(errEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0) result.err.append(buffer, static_cast<std::size_t>(got));
        close(errEnds[0]);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reaps the child and fills usage; ru_maxrss is in kilobytes on Linux.
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child killed by a signal, such as the alarm or the file-size cap, reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    result.out = readFile(outPath);
    if (!errPiped) result.err = readFile(errPath);
    // Both paths are removed even when one was never made; removing a missing file does not throw.
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

// Masks the run-dependent numbers: ",0.031s \n" becomes ",<s>s \n", and "\nTime : 2.5" becomes
// "\nTime : <t>".
std::string withoutTimes(const std::string& out) {
    static const std::regex moveSeconds(",[-0-9.e+]+s \n");
    static const std::regex timeLine("\nTime : [-0-9.e+]+");
    std::string masked = std::regex_replace(out, moveSeconds, ",<s>s \n");
    return std::regex_replace(masked, timeLine, "\nTime : <t>");
}

std::string fixture(const std::string& name) { return std::string(GRAPHMAT_FIXTURES) + "/" + name; }
std::string dataFile(const std::string& name) { return std::string(GRAPHMAT_DATA) + "/" + name; }
// The environment root is used only when it is set and not empty.
std::string exampleFile(const std::string& name) {
    const char* elsewhere = std::getenv("GRAPHMAT_EXAMPLES");
    return std::string(elsewhere && *elsewhere ? elsewhere : GRAPHMAT_EXAMPLES) + "/" + name;
}

// Names with a subfolder, such as "matches/...", get their folders created first. Existing files
// are overwritten.
void copyExampleFiles(const std::string& folder, const std::vector<std::string>& names, const std::string& to) {
    for (const std::string& name : names) {
        const fs::path target = fs::path(to) / name;
        if (target.has_parent_path()) fs::create_directories(target.parent_path());
        fs::copy_file(exampleFile(folder + "/" + name), target, fs::copy_options::overwrite_existing);
    }
}

const std::vector<std::string>& exampleSeriesFiles() {
    static const std::vector<std::string> names = {
        "series.txt", "shop-1.txt", "shop-2.txt", "shop-3.txt", "shop-4.txt",
        "matches/shop-1__shop-2__1__0.5__1__1__0__1.csv", "matches/shop-2__shop-3__1__0.5__1__1__0__1.csv",
        "matches/shop-3__shop-4__1__0.5__1__1__0__1.csv"};
    return names;
}

const std::vector<std::string>& exampleDatasetFiles() {
    static const std::vector<std::string> names = {
        "cdiagrams/eclipse/shop-cd-1.txt", "cdiagrams/eclipse/shop-cd-2.txt", "cdiagrams/mylyn/shop-cd-1.txt",
        "cdiagrams/mylyn/shop-cd-2.txt"};
    return names;
}

// at() throws std::out_of_range for a program name not in the table.
std::string usageLines(const std::string& program) {
    static const std::map<std::string, std::string> texts = {
        {"graphmat",
         "\nLegal switches:\n-o path of graph 1 \n-n path of graph 2\n-m path of similarity file\n"
         "-d direction of similarity file\n-s random seed\n"},
        {"mces",
         "\nLegal switches:\n-o path of graph 1\n-n path of graph 2\n-t type of algorithm\n"
         "-a randomisation alpha\n-m type of similarity\n-s random seed\n"},
        {"logcost",
         "Usage: logcost [-h reader mode, default 0] [-s random seed] [-d -g -e -y -c cost weights] -o old graph "
         "-n new graph -p edit-path log\n"},
        {"graphstats",
         "Usage: graphstats [-h MODE] [-k details|versions|print|matrix] FILE...\n"
         "-h reader mode of the files (default 12)\n-k what to write of each graph (default details)\n"},
        {"tunnel",
         "Usage: tunnel SERIES_LIST\nSERIES_LIST: lines \"g,CLASS_DIAGRAM\" (newest version first) and\n"
         "\"m,MATCH_RESULT_FILE\" (one per consecutive pair, older version as graph 1)\n"},
        {"reduce",
         "Usage: reduce [-h MODE] [-v 1|2] GRAPH1 GRAPH2\n-h reader mode of both graphs (default 4)\n"
         "-v 1: copy the kept lines of ./datasets/cdiagrams/eclipse/NAME.txt (default)\n"
         "   2: regenerate class and member lines, copy the kept relation lines of\n"
         "      ./datasets/cdiagrams/mylyn/NAME.txt\n"},
    };
    return texts.at(program);
}

}  // namespace graphmat::test
