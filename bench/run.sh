#!/usr/bin/env bash
# Benchmark of checker, bare and with --best, at n = 625, 1250, 2500 and 5004
# over eighteen tree shapes.
#
#   bash bench/run.sh [--reps R] [--sizes N...] [--shapes S...] [--no-callgrind]
#
# Builds the release binary (build/release/checker), the floor (a program that
# only reads the input) and the runner, then prints a table per shape and
# writes build/bench/results.csv and, where gnuplot is installed,
# build/bench/wall.png.
#   CHECKER=path  benchmark that binary instead of building one
#   PLAIN=path    run another build of the tool side by side, stop if its
#                 report differs, and print for each shape at the largest n
#                 the ratios checker / PLAIN of median wall time, median cpu
#                 time (user + sys), median minor faults, median peak RSS and
#                 callgrind instructions
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/bench
mkdir -p "$out"
if [ -z "${CHECKER:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target checker >/dev/null
  CHECKER=build/release/checker
fi
g++ -std=c++17 -O2 -Wall -Wextra -o "$out/floor" bench/floor.cpp
g++ -std=c++17 -O2 -Wall -Wextra -o "$out/runner" bench/runner.cpp
exec python3 bench/bench.py --checker "$CHECKER" --floor "$out/floor" \
  --runner "$out/runner" --out "$out" "$@"
