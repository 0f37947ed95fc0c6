#!/usr/bin/env bash
# Prints what one matching run found, read from the files it left under
# RESULTS_DIR (the total cost, the counts, the classes and members matched
# with a new name, deleted and inserted):
#   tools/summary.sh RESULTS_DIR [RUN_NAME]
# It runs the program `summary` of the build folder: build/ beside tools/,
# or the folder that GRAPHMAT_BUILD names (make demo and make build make
# it). `summary --help` and docs/USAGE.md ("Reading a run: `tools/summary.sh`"
# and "The summary on a run's damaged files") say what it reads, what it names
# and its exit statuses.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ "$1" = "--help" ] || [ "$1" = "-help" ]; then
  echo "Usage: tools/summary.sh RESULTS_DIR [RUN_NAME]" >&2
  echo "  prints the total cost, the counts, and the classes and members matched with" >&2
  echo "  a new name, deleted and inserted by one run (the newest when RUN_NAME is not" >&2
  echo "  given); status 0, 1 when a folder, run or file cannot be read, 2 when a file" >&2
  echo "  it reads is cut short or damaged, or does not agree with the others (each is" >&2
  echo "  named on standard error; the summary says it is partial and counts only the" >&2
  echo "  whole rows it can use); the program build/summary --help says more" >&2
  [ $# -ge 1 ] && { [ "$1" = "--help" ] || [ "$1" = "-help" ]; } && exit 0
  exit 1
fi
program="${GRAPHMAT_BUILD:-$(dirname "$0")/../build}/summary"
[ -x "$program" ] || { echo "summary: no program $program: build it first (make build, or make demo)" >&2; exit 1; }
exec "$program" "$@"
