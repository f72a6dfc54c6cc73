#!/usr/bin/env bash
# The ready Kattis / DOMjudge folder of examples/judge, used as its judge
# uses it: the one-file source put in, its build script run, then its run
# script called on the sample with a contestant's output on stdin.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/examples/judge" "$tmp/package"
v=$tmp/package/output_validators/edge_order
bash "$root/tools/single-file.sh" "$v/checker.cpp" || exit 1
(cd "$tmp" && "$v/build") || { echo "build failed"; exit 1; }
failed=0
# run OUTPUT STATUS JUDGEMESSAGE
run() {
  rm -rf "$tmp/feedback"
  mkdir "$tmp/feedback"
  printf '%b' "$1" | "$v/run" "$tmp/package/data/sample/1.in" "$tmp/package/data/sample/1.ans" \
    "$tmp/feedback" >"$tmp/stdout" 2>"$tmp/stderr"
  local status=$?
  if [ "$status" != "$2" ] || [ "$(cat "$tmp/feedback/judgemessage.txt")" != "$3" ] ||
     [ -s "$tmp/stdout" ] || [ -s "$tmp/stderr" ]; then
    echo "output '$1': status $status (expected $2), judgemessage '$(cat "$tmp/feedback/judgemessage.txt")'"
    failed=1
  fi
}
# The sample is examples/tree.txt: its own order has depth 3, std 4.
run '1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n' 42 'ok your depth 3, std depth 4'
run '4 7\n1 5\n1 6\n3 4\n2 3\n1 2\n' 43 'wrong answer your depth 6, std depth 4'
[ "$failed" = 0 ]
