#!/usr/bin/env bash
# Runs every command shown in README.md, in the READMEs under examples/ and
# in docs/USAGE.md (their ```sh blocks, also those indented in a list), as
# written, and fails when one fails or leaves behind what git sees.
#   tools/check-doc-commands.sh [BUILD_DIR]     (default: build)
# The programs must be built in BUILD_DIR. Everything runs in a scratch copy
# of the work tree, whose build/ is BUILD_DIR, so nothing is left behind.
# Each block runs in a new shell (bash -e -o pipefail) from the folder of
# its README (README.md and docs/USAGE.md: the top of the work tree, where
# their paths start), whatever folder an earlier block went to, and with the
# PATH this script was started with: a block names the programs by their
# paths (build/graphmat, ../build/graphmat), or sets PATH itself. Lines that
# set up or build (apt-get, make) are not run: CI does that itself. The
# blocks of one file share the scratch copy, in their order (a block may
# read what an earlier one wrote). So every ```sh block must run and succeed
# as written, in a new shell. A synopsis with placeholders
# (`evaluate RESULT_FILE DATASET`) belongs in a plain ``` block, which is not
# run; a command shown failing is written `! command`.
# A block fails at the first of its commands that ends with a status other
# than 0 where no test reads that status: bash -e alone lets a negated
# command and every command of an `&&` list but the last fail and goes on
# (`cd no-such && ls`, then the next line). So each command at the top of
# the block (a line, or the lines of a loop, a here-document or a quoted
# text over several lines; bash's own listing of the block as a function,
# `declare -f`, puts each command of a `;` list on its own line) is followed
# by a check of its status. A `! command` fails the block when the command
# succeeds. Inside a loop or an `if`, bash -e decides as usual; the whole
# loop or `if` is checked as one command (a loop ends with the status of
# its last command; a condition that is false is no failure).
# A failure that bash -e lets pass where bash would stop at it outside a
# test fails the block as well: an ERR trap, which subshells inherit
# (set -E), ends the block, or the command substitution or subshell it
# happens in, at it and names it (`status 1 at: false, in: echo
# "$(false)"`): a failed command in a command substitution inside an
# argument (`echo "$(false)"`) or in a subshell, and one after `set +e`
# (also in a loop). A background job that fails (`false &`) fails the block
# when the block waits for it (`wait` with no job named waits for each and
# ends with the status of the first that failed) or, never waited for, at
# the end of the block. Left to bash -e: the commands of a function that is
# called where its status is tested (`f && g`, `f || g`, `if f`, `! f`) run
# on after a failure, as bash runs them, and the function's status is that
# of its last command; a block that sets its own ERR or EXIT trap or turns
# set -E off leaves only the checks of its top-level commands.
# After each block, in a git work tree, git must see nothing new in the copy
# but what .gitignore names (the output folders that the blocks make): a
# block that leaves another file behind fails, named with what it left.
#   tools/check-doc-commands.sh BUILD_DIR tests
# then runs the tests of BUILD_DIR once more, with the examples read from
# the copy (GRAPHMAT_EXAMPLES), where the commands left their results: no
# test may depend on what a README's command leaves in examples/.
# CHECK_DOC_TREE=FOLDER checks the READMEs of another tree (a test's).
set -euo pipefail
cd "${CHECK_DOC_TREE:-$(dirname "$0")/..}"
root="$PWD"
build="$(cd "${1:-build}" && pwd)"
rerunTests="${2:-}"
for program in graphmat mces graphgen graphstats tunnel evaluate logcost reduce; do
  [ -x "$build/$program" ] || { echo "check-doc-commands: $build/$program is not built" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/repo"
mkdir -p "$copy" "$scratch/tmp"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./demo-run --exclude=./bench-run -cf - . |
  tar -C "$copy" -xf -
ln -s "$build" "$copy/build"

readmes=(README.md)
while IFS= read -r readme; do readmes+=("$readme"); done < <(cd "$root" && find examples -name README.md | sort)
readmes+=(docs/USAGE.md)

# What git sees in the copy that it neither tracks unchanged nor ignores
# (nothing when the work tree is no git checkout). The index is only read.
gitdir="$(git -C "$root" rev-parse --absolute-git-dir 2>/dev/null || true)"
gitSees() {
  [ -n "$gitdir" ] || return 0
  git -C "$copy" --git-dir="$gitdir" --work-tree="$copy" --no-optional-locks status --porcelain -- . ':!build' | LC_ALL=C sort
}
seen="$(gitSees)"

# The block of file $1, each command at its top followed by the check of
# its status, written to standard output; status 1 when it is no shell text.
checkedBlock() {
  local listing chunk="" first="" text said
  # ":" first: a block of comments alone makes a function body too.
  listing="$(bash -c 'eval "block_commands() {
:
$(cat "$1")
}" && declare -f block_commands' _ "$1")" || return 1
  # The listing without its first two lines ("block_commands ()", "{") and
  # its last ("}"); a command ends at the first line that completes it
  # (bash -n reads it whole, without a word).
  while IFS= read -r text; do
    chunk+="$text"$'\n'
    [ -n "$first" ] || first="${text#"${text%%[![:space:]]*}"}"
    said="$(bash -n <<< "$chunk" 2>&1)" && [ -z "$said" ] || continue
    first="${first%;}"
    [ -z "$first" ] || printf 'doc_command_now=%q\n' "$first"
    printf '%s' "$chunk"
    [ -z "$first" ] || printf 'doc_command_status=$?; [ "$doc_command_status" -eq 0 ] || { printf "check-doc-commands: status %%s of: %%s\\n" "$doc_command_status" %q >&2; exit 1; }; [ ! -s "$doc_command_failures" ] || exit 1\n' "$first"
    chunk=""
    first=""
  done < <(printf '%s\n' "$listing" | sed '1,2d;$d')
  [ -z "$chunk" ] || return 1
  # The background jobs that the block did not wait for.
  printf '%s\n' 'doc_command_now="(the end of the block)"' 'wait' '[ ! -s "$doc_command_failures" ] || exit 1'
}

# What runs before each block: a failure inside a command that bash -e
# lets pass (in a command substitution or a subshell, after set +e, in a
# background job) is kept in the file $doc_command_failures (its first
# line), named when the block ends.
blockPreamble() {
  cat <<'PREAMBLE'
doc_command_now=""
doc_command_failed() {
  [ -s "$doc_command_failures" ] ||
    printf 'status %s at: %s, in: %s\n' "$1" "$2" "$doc_command_now" > "$doc_command_failures"
  if [ "$BASHPID" = "$$" ]; then
    case $- in *e*) return ;; esac
  fi
  exit "$1"
}
doc_command_report() {
  local failure=""
  [ -s "$doc_command_failures" ] || return 0
  IFS= read -r failure < "$doc_command_failures" || :
  printf 'check-doc-commands: %s\n' "$failure" >&2
}
wait() {
  [ $# -eq 0 ] || { builtin wait "$@"; return; }
  local job status=0 jobStatus
  while :; do
    job=""
    builtin wait -n -p job && jobStatus=0 || jobStatus=$?
    [ -n "$job" ] || break
    [ "$jobStatus" -eq 0 ] || [ "$status" -ne 0 ] || {
      status=$jobStatus
      [ -s "$doc_command_failures" ] ||
        printf 'status %s of a background job, in: %s\n' "$jobStatus" "$doc_command_now" > "$doc_command_failures"
    }
  done
  return "$status"
}
set -E
trap 'doc_command_failed "$?" "$BASH_COMMAND"' ERR
trap doc_command_report EXIT
PREAMBLE
}

failed=0
leftBehind=0
blocks=0
for readme in "${readmes[@]}"; do
  # One file per block: its first line number, then its lines.
  rm -f "$scratch"/block-*
  # A block indented in a list loses its indentation.
  awk -v out="$scratch/block-" '
    /^[[:space:]]*```sh[[:space:]]*$/ {
      inside = 1; n++; file = sprintf("%s%03d", out, n); print NR + 1 > file
      indent = index($0, "`") - 1; next
    }
    /^[[:space:]]*```/ && inside { inside = 0; close(file); next }
    inside { print substr($0, 1, indent) ~ /^[[:space:]]*$/ ? substr($0, indent + 1) : $0 > file }
  ' "$copy/$readme"
  for block in "$scratch"/block-*; do
    [ -e "$block" ] || continue
    blocks=$((blocks + 1))
    line="$(head -n 1 "$block")"
    folder="$copy"
    case "$readme" in examples/*) folder="$(dirname "$copy/$readme")" ;; esac
    script="$scratch/script.sh"
    tail -n +2 "$block" | sed -E 's/^(apt-get|make)( .*)?$/# not run here: &/' > "$script"
    rm -f "$scratch/failures"
    if ! { blockPreamble && checkedBlock "$script"; } > "$scratch/checked.sh" 2> "$scratch/log"; then
      echo "check-doc-commands: the block does not read as shell commands" >> "$scratch/log"
      echo "exit 1" > "$scratch/checked.sh"
    fi
    if ! (cd "$folder" && TMPDIR="$scratch/tmp" doc_command_failures="$scratch/failures" bash -e -o pipefail "$scratch/checked.sh") >> "$scratch/log" 2>&1; then
      failed=$((failed + 1))
      echo "FAILED: $readme, the block at line $line:" >&2
      sed 's/^/    /' "$script" >&2
      echo "  output (last lines):" >&2
      tail -n 15 "$scratch/log" | sed 's/^/    /' >&2
    fi
    # What the block left that git sees and did not see before it.
    now="$(gitSees)"
    left="$(LC_ALL=C comm -13 <(printf '%s\n' "$seen") <(printf '%s\n' "$now") | sed '/^$/d')"
    seen="$now"
    if [ -n "$left" ]; then
      leftBehind=$((leftBehind + 1))
      echo "FAILED: $readme, the block at line $line leaves what .gitignore does not name (git status):" >&2
      sed 's/^/    /' "$script" >&2
      echo "  left behind:" >&2
      printf '%s\n' "$left" | sed 's/^/    /' >&2
    fi
  done
done

if [ "$failed" -gt 0 ] || [ "$leftBehind" -gt 0 ]; then
  echo "check-doc-commands: of $blocks blocks, $failed failed and $leftBehind left files that git sees" >&2
  exit 1
fi
echo "check-doc-commands: all $blocks blocks ran"

if [ "$rerunTests" = tests ]; then
  echo "check-doc-commands: the tests once more, with the examples as the commands left them"
  GRAPHMAT_EXAMPLES="$copy/examples" ctest --test-dir "$build" --output-on-failure -j"${JOBS:-$(nproc)}"
fi
