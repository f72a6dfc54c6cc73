#!/usr/bin/env bash
# Writes the three files a Polygon-style judge compiles, each one source
# file made by tools/single-file.sh, into DIR (this folder by default; made
# when missing):
#   checker.cpp    the checker, testlib's protocol: check IN OUT ANS
#                  (add --score to the line below for points)
#   validator.cpp  the strict reader of test inputs, testlib's statuses:
#                  validator [--testset X] [--group X] < IN, 0 or 3
#   gen.cpp        the generator: gen --generate=SHAPE --n=N --seed=S,
#                  as in script.txt
#   bash examples/polygon/make.sh [DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "${1:-$here}"
dir=$(cd "${1:-$here}" && pwd)
tool=$here/../../tools/single-file.sh
bash "$tool" "$dir/checker.cpp"
bash "$tool" "$dir/validator.cpp" --validate --judge=testlib
# The generator takes every option from the lines of script.txt.
bash "$tool" "$dir/gen.cpp"
