#!/usr/bin/env bash
# Runs the checker on one case folder (stdin, stdout, stderr, status side by
# side) and compares what it prints and its exit status byte for byte.
# The stack is limited to CHECKER_STACK_KB (64 unless set), so that no case
# passes only because the process stack happens to be large.
set -u
bin=$1
dir=$2
stack=${CHECKER_STACK_KB:-64}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

(ulimit -s "$stack" && exec "$bin") <"$dir/stdin" >"$tmp/stdout" 2>"$tmp/stderr"
status=$?

ok=1
for stream in stdout stderr; do
  if ! cmp -s "$dir/$stream" "$tmp/$stream"; then
    ok=0
    echo "$stream differs: expected, then got (cut to 400 bytes):"
    head -c 400 "$dir/$stream" | od -c | head -20
    head -c 400 "$tmp/$stream" | od -c | head -20
  fi
done
expected=$(cat "$dir/status")
if [ "$status" != "$expected" ]; then
  ok=0
  echo "exit status: expected $expected, got $status"
fi
[ "$ok" = 1 ]
