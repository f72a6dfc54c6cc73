#!/usr/bin/env bash
# Runs a refusal case (a folder without an args file, status 1) once under
# each option that reads a listing, and compares stdout, stderr and the exit
# status with the case's files byte for byte: refusals do not depend on the
# options.
set -u
bin=$1
dir=$2
stack=${CHECKER_STACK_KB:-64}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ok=1
for opt in --best --emit=best --emit=std; do
  (ulimit -s "$stack" && exec timeout 60 "$bin" "$opt") <"$dir/stdin" >"$tmp/stdout" 2>"$tmp/stderr"
  status=$?
  for stream in stdout stderr; do
    if ! cmp -s "$dir/$stream" "$tmp/$stream"; then
      ok=0
      echo "$opt: $dir/$stream differs: $(cmp "$dir/$stream" "$tmp/$stream" 2>&1 | head -1)"
    fi
  done
  if [ "$status" != "$(cat "$dir/status")" ]; then
    ok=0
    echo "$opt: exit status $status, expected $(cat "$dir/status")"
  fi
done
[ "$ok" = 1 ]
