#!/usr/bin/env bash
# Makes the generated files of a package from the tool's source: the
# one-file checker in its validators (tools/single-file.sh), every test
# input listed in generators/tests.txt (checker --generate) and every answer
# (checker --emit=std --output=pairs). Its output is committed; run it again
# after a change of the tool or of the list:
#   bash generators/make.sh [PACKAGE]     (PACKAGE: this one by default)
set -euo pipefail
pkg=$(cd "${1:-$(dirname "$0")/..}" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for v in "$pkg"/input_validators/* "$pkg"/output_validators/*; do
  bash "$root/tools/single-file.sh" "$v/checker.cpp"
done
g++ -std=c++17 -O2 -o "$tmp/checker" "$pkg/output_validators/edge_order/checker.cpp"

rm -f "$pkg"/data/sample/*.in "$pkg"/data/sample/*.ans "$pkg"/data/secret/*.in "$pkg"/data/secret/*.ans
# Each line of tests.txt: the group (sample or secret), the test's name,
# then the arguments of checker --generate.
while read -r group name args; do
  case $group in '#'* | '') continue ;; esac
  # shellcheck disable=SC2086
  "$tmp/checker" $args >"$pkg/data/$group/$name.in"
  "$tmp/checker" --emit=std --output=pairs <"$pkg/data/$group/$name.in" >"$pkg/data/$group/$name.ans"
done <"$pkg/generators/tests.txt"
