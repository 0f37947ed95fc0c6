// tools/check-doc-commands.sh on a scratch tree whose README holds one
// ```sh block: a block fails at any command that ends with a status other
// than 0 where no test reads it (a negated command that succeeds, a command
// of an && list before its last, a command substitution inside an
// argument, a loop after set +e, a background job), and blocks whose
// failures are tested (conditions, || lists, a negated command that fails)
// and whose commands span several lines still run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace graphmat::test {
namespace {

namespace fs = std::filesystem;

struct DocBlock {
    const char* what;
    std::string block;   // the lines of the ```sh block
    // What the check says of the failed command ("check-doc-commands: "
    // and this); "-": one that bash -e ends the block at, with its own
    // message; empty: the block runs.
    std::string failed;
};

void PrintTo(const DocBlock& c, std::ostream* out) { *out << c.what; }

class DocCommandsCheck : public ::testing::TestWithParam<DocBlock> {};

TEST_P(DocCommandsCheck, FailsABlockAtAnyFailedCommand) {
    const DocBlock& c = GetParam();
    ScratchDir dir(false);
    fs::create_directories("tree/docs");
    fs::create_directories("tree/examples");
    writeFile("tree/docs/USAGE.md", "# Using it\n");
    writeFile("tree/README.md", "# A tree\n\nText.\n\n```sh\n" + c.block + "```\n");
    const std::string build = fs::path(GRAPHMAT_BIN).parent_path().string();
    const RunResult run =
        runProgram("/usr/bin/env", {"CHECK_DOC_TREE=" + dir.path() + "/tree", exampleFile("../tools/check-doc-commands.sh"),
                                    build},
                   RunOptions{"", 120});
    if (c.failed.empty()) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "check-doc-commands: all 1 blocks ran\n");
        return;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(contains(run.err, "FAILED: README.md, the block at line 6:\n")) << run.err;
    if (c.failed != "-") {
        EXPECT_TRUE(contains(run.err, "check-doc-commands: " + c.failed + "\n")) << run.err;
    }
    EXPECT_TRUE(contains(run.err, "check-doc-commands: of 1 blocks, 1 failed and 0 left files that git sees\n"))
        << run.err;
    // The commands after the failed one do not run (the block's output is
    // shown indented, below its lines).
    EXPECT_FALSE(contains(run.err, "    after the failure\n")) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DocCommandsCheck,
    ::testing::Values(
        DocBlock{"a cd that fails before the last command of an && list",
                 "cd no-such-folder && ls\ntrue\necho after the failure >&2\n", "status 1 of: cd no-such-folder && ls"},
        DocBlock{"a command that fails in the middle of an && list",
                 "mkdir -p made && cd no-such-folder && ls\necho after the failure >&2\n",
                 "status 1 of: mkdir -p made && cd no-such-folder && ls"},
        DocBlock{"an && list that fails on the last line", "true\ncd no-such-folder && ls\n",
                 "status 1 of: cd no-such-folder && ls"},
        DocBlock{"a negated command that succeeds", "true\n! true\necho after the failure >&2\n",
                 "status 1 of: ! true"},
        DocBlock{"a negated command that succeeds in a ; list", "true; ! true; echo after the failure >&2\n",
                 "status 1 of: ! true"},
        DocBlock{"a command that fails in a loop's last round",
                 "for d in . no-such-folder; do\n  cd $d && ls > /dev/null\ndone\necho after the failure >&2\n",
                 "status 1 of: for d in . no-such-folder"},
        // Failures that bash -e lets pass outside a test: the trap names the
        // command and the block's command it ran in.
        DocBlock{"a command substitution that fails inside an argument",
                 "echo \"$(false)\"\necho after the failure >&2\n", "status 1 at: false, in: echo \"$(false)\""},
        DocBlock{"a command that fails in a loop after set +e",
                 "set +e\nfor d in no-such-folder .; do\n  cd $d 2> /dev/null\n  echo after the failure >&2\ndone\n",
                 "status 1 at: cd $d 2> /dev/null, in: for d in no-such-folder ."},
        // bash lists a job and the wait after it as one line.
        DocBlock{"a background job that fails, waited for", "false &\nwait\necho after the failure >&2\n",
                 "status 1 of a background job, in: false & wait"},
        DocBlock{"a background job that fails, never waited for", "true\nfalse &\n",
                 "status 1 of a background job, in: (the end of the block)"},
        DocBlock{"a block that is no shell text", "if true; then\n  echo after the failure >&2\n", "-"},
        DocBlock{"a command that fails inside a pipeline", "false | cat\necho after the failure >&2\n", "-"},
        DocBlock{"a command that fails inside a loop", "for d in no-such-folder .; do\n  cd $d\ndone\n"
                 "echo after the failure >&2\n", "-"},
        // Failures that a block tests are no failures; commands over
        // several lines (a quoted text, a here-document, a loop) run whole.
        DocBlock{"tested failures and commands over several lines",
                 "if cd no-such-folder 2> /dev/null; then exit 1; fi\n"
                 "! cd no-such-folder 2> /dev/null\n"
                 "cd no-such-folder 2> /dev/null || true\n"
                 "while false; do exit 1; done\n"
                 "mkdir -p out && cd out\n"
                 "cat <<EOF > here.txt\n  a line\n\nEOF\n"
                 "awk 'NR == 1 { if ($0 != \"  a line\") exit 1 }\n     END { if (NR != 2) exit 1 }' \\\n  here.txt\n"
                 "for n in 1 2; do\n  echo $n >> count.txt\ndone\n"
                 "test \"$(cat count.txt; echo 3)\" = \"$(printf '1\\n2\\n3')\"\n"
                 "test \"$(cd no-such-folder 2> /dev/null || echo none)\" = none\n"
                 "(cd no-such-folder 2> /dev/null) || true\n"
                 "true &\nwait\n"
                 "set +e\ncd no-such-folder 2> /dev/null || true\nset -e\n"
                 "# a comment alone\n",
                 ""},
        DocBlock{"comments alone", "# make build\n", ""}),
    CaseName());

}  // namespace
}  // namespace graphmat::test
