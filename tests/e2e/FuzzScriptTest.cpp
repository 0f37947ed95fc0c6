// tools/run-fuzzers.sh (make fuzz): its status is that of the harnesses,
// whatever the number of jobs: 0 when every harness finds nothing, 1 when
// one finds a fault or its run ends without a verdict, each such harness
// named. The harnesses here are small scripts that answer as libFuzzer does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat {
namespace {

using test::contains;
using test::RunResult;
using test::ScratchDir;

// What a fake harness does.
enum class Harness { Clean, Finds, Killed };

// A fuzz build folder with one script per harness, named fuzz_NAME.
void layBuild(const std::vector<std::pair<std::string, Harness>>& harnesses) {
    std::filesystem::create_directories("build/tests/fuzz");
    for (const auto& [name, kind] : harnesses) {
        std::string body = "#!/bin/sh\n";
        if (kind == Harness::Clean) body += "echo 'stat::number_of_executed_units: 42' >&2\nexit 0\n";
        if (kind == Harness::Finds) body += "echo '==1==ERROR: AddressSanitizer: a fault' >&2\nexit 1\n";
        // Ends the script's job that runs it, before it can give a verdict.
        if (kind == Harness::Killed) body += "kill -9 \"$(ps -o ppid= -p $PPID | tr -d ' ')\"\nsleep 2\n";
        const std::string path = "build/tests/fuzz/fuzz_" + name;
        test::writeFile(path, body);
        chmod(path.c_str(), 0755);
    }
}

struct FuzzCase {
    std::string what;
    std::vector<std::pair<std::string, Harness>> harnesses;
    std::string jobs;
    int status;
    std::vector<std::string> lines;  // lines of the output, in any order
};

void PrintTo(const FuzzCase& c, std::ostream* out) { *out << c.what; }

const std::vector<std::pair<std::string, Harness>> kSixClean = {
    {"a", Harness::Clean}, {"b", Harness::Clean}, {"c", Harness::Clean},
    {"d", Harness::Clean}, {"e", Harness::Clean}, {"f", Harness::Clean}};

std::vector<std::pair<std::string, Harness>> sixCleanAnd(const std::string& name, Harness kind) {
    std::vector<std::pair<std::string, Harness>> harnesses = kSixClean;
    harnesses.insert(harnesses.begin() + 2, {name, kind});
    return harnesses;
}

const std::vector<FuzzCase> kCases = {
    {"no finding, two jobs", kSixClean, "2", 0,
     {"fuzz_a: 42 inputs, no finding", "fuzz_f: 42 inputs, no finding", "fuzzing: 6 harnesses, no finding"}},
    {"no finding, one job", kSixClean, "1", 0, {"fuzzing: 6 harnesses, no finding"}},
    {"no finding, more jobs than harnesses", kSixClean, "8", 0, {"fuzzing: 6 harnesses, no finding"}},
    {"a finding", sixCleanAnd("reader", Harness::Finds), "2", 1,
     {"fuzz_reader: FINDING (see BUILD/fuzz-runs/reader/)", "fuzz_a: 42 inputs, no finding",
      "fuzzing found a fault: fuzz_reader"}},
    {"two findings", {{"one", Harness::Finds}, {"a", Harness::Clean}, {"two", Harness::Finds}}, "3", 1,
     {"fuzzing found a fault: fuzz_one fuzz_two"}},
    {"a harness whose run is killed", sixCleanAnd("gone", Harness::Killed), "2", 1,
     {"fuzz_gone: its run ended without a verdict (see BUILD/fuzz-runs/gone/)", "fuzzing found a fault: fuzz_gone"}},
};

class FuzzScript : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(FuzzScript, EndsWithTheStatusOfTheHarnesses) {
    const FuzzCase& c = GetParam();
    ScratchDir dir;
    layBuild(c.harnesses);
    const std::string build = std::filesystem::absolute("build").string();
    const RunResult r = test::runProgram(test::exampleFile("../tools/run-fuzzers.sh"), {"build", "1", c.jobs});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    const std::string all = "\n" + r.out + r.err;
    for (std::string line : c.lines) {
        const std::size_t at = line.find("BUILD");
        if (at != std::string::npos) line.replace(at, 5, build);
        EXPECT_TRUE(contains(all, "\n" + line + "\n")) << line << "\n" << all;
    }
    EXPECT_FALSE(contains(r.err, "not a child of this shell")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzScript, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace graphmat
