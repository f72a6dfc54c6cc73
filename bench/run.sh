#!/usr/bin/env bash
# Benchmark of checker, bare, with --best and in judge mode (checker IN OUT
# ANS, OUT the std order of IN's edges, ANS empty), at n = 625, 1250, 2500 and
# 5004 over the tree shapes of bench/bench.py.
#
#   bash bench/run.sh [--reps R] [--sizes N...] [--shapes S...] [--no-callgrind]
#                     [--no-bands] [--markdown FILE]
#
# Builds the release binary (build/release/checker), the floor (a program that
# only reads the input) and the runner, then prints a table per shape, the
# paired ratios of --best to the bare run at the largest n, and the
# address-space bands; writes build/bench/results.csv and, where gnuplot is
# installed, build/bench/wall-checker.png and wall-best.png. --markdown FILE
# writes all of it as the performance page (doc/performance.md), with the
# plots beside it.
#   CHECKER=path  benchmark that binary instead of building one
#   PLAIN=path    run another build of the tool side by side, bare, with
#                 --best and in judge mode, stop if its report or verdict
#                 differs, and print for each of the three and each shape at
#                 the largest n the paired ratios checker / PLAIN of wall
#                 time, cpu time (user + sys), minor faults, peak RSS and
#                 callgrind instructions
#   PLAIN_BUILT_WITH=text  how PLAIN was built, for the page
#   PLAIN_NOTE=text  what the comparison shows, for the page below its tables
# A CHECKER or PLAIN that is missing or fails is one line and status 2.
set -euo pipefail
started=$(date +%s)
cd "$(dirname "$0")/.."
for var in CHECKER PLAIN; do
  path=${!var:-}
  if [ -n "$path" ] && [ ! -x "$path" ]; then
    echo "bench: $var=$path: no such executable file" >&2
    exit 2
  fi
done
out=build/bench
mkdir -p "$out"
built_with=""
if [ -z "${CHECKER:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target checker >/dev/null
  CHECKER=build/release/checker
  cache=build/release/CMakeCache.txt
  cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
  flags=$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$cache")
  built_with="$("$cxx" --version | head -1), the CMake release preset ($flags)"
fi
g++ -std=c++17 -O2 -Wall -Wextra -o "$out/floor" bench/floor.cpp
g++ -std=c++17 -O2 -Wall -Wextra -o "$out/runner" bench/runner.cpp
exec python3 -B bench/bench.py --checker "$CHECKER" --floor "$out/floor" \
  --runner "$out/runner" --out "$out" --built-with "$built_with" --started "$started" "$@"
