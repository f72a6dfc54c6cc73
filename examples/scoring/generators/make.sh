#!/usr/bin/env bash
# Makes this package (or the copy PACKAGE) from examples/judge and the
# tool's source: the files it shares with examples/judge copied in (a
# package holds its own files: the verifier refuses links out of it), then
# the tests and answers of generators/tests.txt by the script of
# examples/judge. Its output is committed:
#   bash generators/make.sh [PACKAGE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pkg=$(cd "${1:-$here/..}" && pwd)
judge=$here/../../judge
for f in input_validators/strict/build input_validators/strict/run input_validators/strict/.gitignore \
  output_validators/edge_order/build output_validators/edge_order/run \
  output_validators/edge_order/.gitignore problem_statement/problem.en.tex \
  submissions/accepted/balanced.cpp; do
  mkdir -p "$(dirname "$pkg/$f")"
  cp -p "$judge/$f" "$pkg/$f"
done
# The input order, wrong in examples/judge, earns some of the points here.
cp -p "$judge/submissions/wrong_answer/input_order.cpp" "$pkg/submissions/partially_accepted/"
exec bash "$judge/generators/make.sh" "$pkg"
