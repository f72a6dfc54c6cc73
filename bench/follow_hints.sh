#!/usr/bin/env bash
# Builds bench/follow_hints.cpp with the tool's sources and runs it: how many
# moves following the hints of --explain takes, beside the fewest.
#   bash bench/follow_hints.sh medians [N TREES SEED]   (default 300 40 1)
#   bash bench/follow_hints.sh large [TREES SEED]       (default 20 1)
#   bash bench/follow_hints.sh fewest [TREES SEED]      (default 60 1)
#   bash bench/follow_hints.sh cpu [N TREES SEED]       (default 1000 20 1)
#   bash bench/follow_hints.sh paths [N TREES SEED]     (default 300 10 1)
#   bash bench/follow_hints.sh plans [N TREES SEED WIDTH FOLLOW FEWEST] (default 300 40 1 8 0 0)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/bench/follow_hints
mkdir -p build/bench
sources=()
for f in src/*.cpp; do [ "$f" = src/checker.cpp ] || sources+=("$f"); done
if [ ! -x "$out" ] || [ -n "$(find src bench/follow_hints.cpp tests/support tests/model -newer "$out" -print -quit)" ]; then
  g++ -std=c++17 -O2 -Isrc -o "$out" bench/follow_hints.cpp "${sources[@]}"
fi
"$out" "$@"
