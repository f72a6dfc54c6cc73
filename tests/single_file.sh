#!/usr/bin/env bash
# The one-file form of the tool: writes it with tools/single-file.sh, builds
# it with the one-line command that judges use (warnings as errors), and runs
# the end-to-end table and the judge-mode table against that binary.
# Usage: single_file.sh CXX WORKDIR
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=$1
work=$2
mkdir -p "$work"
bash "$root/tools/single-file.sh" "$work/checker.cpp" || exit 1
"$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/checker" "$work/checker.cpp" || exit 1

failed=0
for dir in "$root"/tests/e2e/*/; do
  dir=${dir%/}
  [ -f "$dir/stdin" ] || continue
  if ! out=$(bash "$root/tests/e2e/run_case.sh" "$work/checker" "$dir" 2>&1); then
    echo "e2e $(basename "$dir"):"
    echo "$out"
    failed=1
  fi
done
table=$root/tests/judge/cases.txt
while IFS='|' read -r name _; do
  case $name in '#'* | '') continue ;; esac
  name=${name// /}
  if ! out=$(bash "$root/tests/judge/run.sh" "$work/checker" "$table" "$name" 2>&1); then
    echo "judge $name:"
    echo "$out"
    failed=1
  fi
done <"$table"
[ "$failed" = 0 ] && echo "single file: every case passes"
[ "$failed" = 0 ]
