#!/usr/bin/env bash
# Makes what the example packages generate, on a fresh clone and after any
# change of the tool or of an example: the tool as one source file in the
# generators/ of each Kattis / DOMjudge package (judge, scoring), then that
# package's own generators/make.sh (its tests, answers, validators' sources
# and score ranges), then the three files of polygon/. None of them is
# committed.
#   bash examples/make.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for p in judge scoring; do
  bash "$here/../tools/single-file.sh" "$here/$p/generators/checker.cpp"
  bash "$here/$p/generators/make.sh"
done
bash "$here/polygon/make.sh"
