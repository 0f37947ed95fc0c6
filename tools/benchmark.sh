#!/usr/bin/env bash
# Times matching runs on the real class diagrams under tests/data/ (not a
# test): for each pair, the wall-clock seconds and peak memory of the whole
# run, the processor seconds of the search ("Time"), the iterations and the
# costs. Usage: tools/benchmark.sh [extra graphmat switches...]
# With SIZES set (vertex counts, e.g. SIZES="1000 10000 100000"), each size N
# then runs the same weights on two edge list graph files of N vertices and
# no edge (a header "N,0" alone, reader mode 6): N valid pairs, and about N
# moves, each a new best. A run still going after LIMIT seconds (default
# 300) is stopped; the table gives its valid pairs, the moves made, the
# milliseconds per move (the search seconds of the last move line over the
# moves) and whether it finished.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
extra=("$@")
make -C "$root" build > /dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/results"
cd "$work"
pairs=(
  "junit-extensions-3.8.2 junit-extensions-4.13.2"
  "junit-framework-3.8.2 junit-framework-4.13.2"
  "junit-3.8.2 junit-4.13.2"
  "commons-lang-2.6 commons-lang3-3.12"
)
printf "%-50s %8s %9s %8s %6s %12s %12s\n" pair wall-s peak-MB search-s iter no-matching matching
for pair in "${pairs[@]}"; do
  set -- $pair
  /usr/bin/time -f "%e %M" -o time.txt "$root/build/graphmat" -d 1 -g 0.5 -e 1 -y 1 ${extra[@]+"${extra[@]}"} \
    -o "$root/tests/data/$1.txt" -n "$root/tests/data/$2.txt" > run.log 2> err.log || true
  read -r wall mem < time.txt
  search=$(grep -a "^Time : " run.log | sed 's/Time : //')
  iterations=$(grep -a "^Iterations : " run.log | sed 's/Iterations : //')
  empty=$(grep -a "No Matching Cost : " run.log | sed 's/.*: //')
  found=$(grep -a "^Matching Cost : " run.log | sed 's/.*: //')
  printf "%-50s %8s %9d %8s %6s %12s %12s\n" "$1 / $2" "$wall" $((mem / 1024)) "$search" "$iterations" "$empty" "$found"
done

[ -n "${SIZES:-}" ] || exit 0
printf "\n%-10s %11s %8s %11s %9s %9s %9s\n" vertices valid-pairs moves ms-per-move search-s wall-s finished
for n in $SIZES; do
  printf '%s,0\n' "$n" > "e$n.csv"
  rm -rf results && mkdir results
  start=$(date +%s.%N)
  status=0
  timeout "${LIMIT:-300}" "$root/build/graphmat" -h 6 -d 1 -g 0.5 -e 1 -y 1 ${extra[@]+"${extra[@]}"} \
    -o "e$n.csv" -n "e$n.csv" > run.log 2> err.log || status=$?
  wall=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
  valid=$(grep -a -m1 "NbValidPairs = " run.log | sed 's/.*= //' || true)
  moves=$(grep -a -c "FF Content : " run.log || true)
  search=$(grep -a -B1 "FF Content : " run.log | tail -n 2 | head -n 1 | sed -n 's/.*,\([0-9.e+-]*\)s $/\1/p')
  per=$(awk -v s="${search:-0}" -v m="$moves" 'BEGIN { if (m > 0) printf "%.3f", 1000 * s / m; else print "-" }')
  printf "%-10s %11s %8s %11s %9s %9s %9s\n" "$n" "${valid:--}" "$moves" "$per" "${search:--}" "$wall" \
    "$([ "$status" = 124 ] && echo stopped || echo yes)"
done
