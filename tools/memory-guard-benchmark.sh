#!/usr/bin/env bash
# What the memory guard counts for a run beside what the run holds at its
# peak (not a test): for each start mode of graphmat, its single assignment
# (-m) and the mces program, on two edge list graph files of N vertices
# (reader mode 6; an empty known-matching file for the start modes that
# read one), the guard's need and the measured peak resident memory of the
# whole process (/usr/bin/time). The files come in two kinds: without arcs
# (`printf 'N,0\n'`), and with five arcs from each vertex to vertices
# spread over the graph, of three labels (so that the pairs have
# similarities, and the assignments' costs are doubles).
#
# The guard's need is the least memory a run may take with which the run
# gets past every check: the run is started with a stand-in for the
# machine's physical memory (a preloaded sysconf, compiled here with cc)
# and an address-space limit that lets it read its graphs but make no large
# table, and the stand-in is halved in on the need (to 64 KiB). The need
# holds the tables, the graphs at the program's price of a vertex and the
# program itself; a run whose tables grow only with its pairs that have a
# value is outside what it shows.
#
# The runs go one at a time, each under an address-space limit of about
# 3 GB (`ulimit -v`), so that none can take the machine: the default sizes
# peak at about 2 GB (start mode 3 on 10,000 vertices), the whole takes
# about 17 minutes on a shared machine (most of it the searches on the
# files with arcs).
# Usage: tools/memory-guard-benchmark.sh [BUILD_DIR] [N ...]
#   (default sizes 3000 6000 10000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" 2> /dev/null && pwd || echo "${1:-$root/build}")"
shift || true
sizes=("$@")
[ "${#sizes[@]}" -gt 0 ] || sizes=(3000 6000 10000)
[ -x "$build/graphmat" ] || make -C "$root" build > /dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p results datasets/random

# The stand-in for the machine's physical memory: sysconf(_SC_PHYS_PAGES)
# answers PHYS_PAGES when it is set.
cat > physpages.c << 'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>
long sysconf(int name) {
    static long (*real)(int);
    if (!real) real = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    const char* pages = getenv("PHYS_PAGES");
    if (name == _SC_PHYS_PAGES && pages) return atol(pages);
    return real(name);
}
EOF
cc -shared -fPIC -O2 -o physpages.so physpages.c -ldl
page_kb=$(($(getconf PAGESIZE) / 1024))

for n in "${sizes[@]}"; do
  printf '%s,0\n' "$n" > "e$n.csv"
  awk -v n="$n" 'BEGIN {
    print n "," 5 * n
    for (i = 0; i < n; i++) for (j = 1; j <= 5; j++) print i "," (i * j * 7919 + j * 104729) % n "," j % 3 + 1
  }' > "a$n.csv"
  # The known matchings, named after graph 1 without its last character.
  : > "datasets/random/e${n%?}.csv"
  : > "datasets/random/a${n%?}.csv"
done

# The physical memory (KiB) of which a run may take `share` KiB: a machine
# under 4 GiB keeps a quarter for the system, one of 4 to 16 GiB 1 GiB, a
# larger one a sixteenth.
physical_for() {
  local share=$1
  if [ "$share" -lt $((3 * 1048576)) ]; then
    echo $((share * 4 / 3 + 1))
  elif [ "$share" -lt $((15 * 1048576)) ]; then
    echo $((share + 1048576))
  else
    echo $((share * 16 / 15 + 1))
  fi
}

# Whether the run gets past every check when a run may take `share` KiB:
# refused runs say "needs"; a run that passes stops at its first large
# table under the address-space limit (or ends, when it makes none).
passes() {
  local share=$1 limit=$2
  shift 2
  local pages=$(($(physical_for "$share") / page_kb))
  if (ulimit -v "$limit" && PHYS_PAGES=$pages LD_PRELOAD="$work/physpages.so" "$@" > /dev/null 2> probe.err); then :; fi
  ! grep -q "^needs \|: needs " probe.err
}

# The least share (KiB) with which the run passes, to 64 KiB.
need_kb() {
  local limit=$1
  shift
  local low=0 high=65536
  until passes "$high" "$limit" "$@"; do
    low=$high
    high=$((high * 2))
  done
  while [ $((high - low)) -gt 64 ]; do
    local middle=$(((low + high) / 2))
    if passes "$middle" "$limit" "$@"; then high=$middle; else low=$middle; fi
  done
  echo "$high"
}

# Peak resident KiB of the run, under an address-space limit of about 3 GB.
peak_kb() {
  (ulimit -v 3000000 && /usr/bin/time -f "%M" -o peak.txt "$@" > run.out 2> run.err) || true
  tail -n 1 peak.txt
}

weights="-h 6 -d 1 -g 0.5 -e 1 -y 1"
printf "%-18s %8s %6s %10s %10s %6s  %s\n" run vertices arcs need-MiB peak-MiB ratio verdict
# name, program, switches with FILE for the file of both graphs
runs=(
  "graphmat -i 1|graphmat|$weights -i 1 -o FILE -n FILE"
  "graphmat -i 4|graphmat|$weights -i 4 -o FILE -n FILE"
  "graphmat -i 0|graphmat|$weights -i 0 -o FILE -n FILE"
  "graphmat -i 0.5|graphmat|$weights -i 0.5 -o FILE -n FILE"
  "graphmat -i 2|graphmat|$weights -i 2 -o FILE -n FILE"
  "graphmat -i 3|graphmat|$weights -i 3 -o FILE -n FILE"
  "graphmat -i 5|graphmat|$weights -i 5 -o FILE -n FILE"
  "graphmat -m|graphmat|$weights -m sim.txt -o FILE -n FILE"
  "mces|mces|-o FILE -n FILE"
)
for kind in e a; do
for n in "${sizes[@]}"; do
  # The probes read both graphs (about 2 KB a vertex, 1 KB an arc) and stop
  # at the first large table.
  probe_limit=$((n * 16 + 65536))
  arcs=0
  [ "$kind" = a ] && arcs=$((5 * n))
  for run in "${runs[@]}"; do
    IFS='|' read -r name program arguments <<< "$run"
    # shellcheck disable=SC2086
    need=$(need_kb "$probe_limit" "$build/$program" ${arguments//FILE/$kind$n.csv})
    # shellcheck disable=SC2086
    peak=$(peak_kb "$build/$program" ${arguments//FILE/$kind$n.csv})
    verdict="at or above the peak, within twice it"
    if [ "$need" -lt "$peak" ]; then
      verdict="BELOW THE PEAK"
    elif [ "$need" -gt $((2 * peak)) ]; then
      verdict="more than twice the peak"
    fi
    awk -v name="$name" -v n="$n" -v arcs="$arcs" -v need="$need" -v peak="$peak" -v verdict="$verdict" \
      'BEGIN { printf "%-18s %8d %6d %10.1f %10.1f %6.2f  %s\n", name, n, arcs, need / 1024, peak / 1024, need / peak, verdict }'
  done
done
done
