#!/usr/bin/env bash
# Runs the checker on one case folder (stdin, stdout, stderr, status side by
# side, an optional args file with one argument a line, and a why file that
# says how the expected output was worked out) and compares what it prints
# and its exit status byte for byte. The run starts in the folder, so that
# the files an args file names (the judge's view: in, out) sit beside it.
# The stack is limited to CHECKER_STACK_KB (64 unless set), so that no case
# passes only because the process stack happens to be large.
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(cd "$2" && pwd)
stack=${CHECKER_STACK_KB:-64}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

args=()
if [ -f "$dir/args" ]; then
  mapfile -t args <"$dir/args"
fi
(cd "$dir" && ulimit -s "$stack" && exec timeout 60 "$bin" "${args[@]}") <"$dir/stdin" >"$tmp/stdout" 2>"$tmp/stderr"
status=$?

ok=1
for stream in stdout stderr; do
  if ! cmp -s "$dir/$stream" "$tmp/$stream"; then
    ok=0
    echo "$dir/$stream differs: $(cmp "$dir/$stream" "$tmp/$stream" 2>&1 | head -1)"
    echo "expected, then got (cut to 400 bytes):"
    head -c 400 "$dir/$stream" | od -c | head -20
    head -c 400 "$tmp/$stream" | od -c | head -20
  fi
done
expected=$(cat "$dir/status")
if [ "$status" != "$expected" ]; then
  ok=0
  echo "$dir: exit status: expected $expected, got $status"
fi
if [ "$ok" = 0 ]; then
  echo "input ($dir/stdin, cut to 200 bytes):"
  head -c 200 "$dir/stdin" | od -c | head -12
fi
[ "$ok" = 1 ]
