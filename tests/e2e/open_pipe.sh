#!/usr/bin/env bash
# The input need not end after the last label: once the byte after it has
# arrived, the tool must answer even though the pipe stays open.
set -u
bin=$1
exec 3< <(printf '2\n1 2\n'; exec sleep 60)
writer=$!
out=$(timeout 10 "$bin" <&3)
status=$?
kill "$writer" 2>/dev/null
expected=$'Recursion depth of your solution: 1\nRecursion depth of std solution: 1'
[ "$status" -eq 0 ] && [ "$out" = "$expected" ] || {
  echo "status $status, output: $out"
  exit 1
}
