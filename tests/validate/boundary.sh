#!/usr/bin/env bash
# --validate and --generate where they meet the operating system, each run
# under a timeout: a directory as standard input, endless input, a full
# device as standard output.
# Usage: boundary.sh CHECKER
set -u
bin=$1
failed=0
# expect NAME STATUS STDERR COMMAND...: runs COMMAND (stdin and stdout as
# the caller set them) and compares its status and its stderr.
expect() {
  local name=$1 status=$2 err=$3 got
  shift 3
  got=$("$@" 2>&1 >/dev/null)
  local s=$?
  if [ "$s" != "$status" ] || [ "$got" != "$err" ]; then
    echo "$name: status $s (expected $status), stderr '$got' (expected '$err')"
    failed=1
  fi
}
# A read that fails is an invalid input, in the judge's status.
expect stdin_directory 43 "cannot read standard input: Is a directory" \
  timeout 10 "$bin" --validate --judge=kattis </
# Endless zeros: a leading zero, 32 of its 33 digits echoed; endless digits: 33 are
# read; endless line feeds after a pair: the first empty line. None waits
# for the end.
expect endless_zeros 3 "line 1, column 1: expected the vertex count without a leading zero, found '$(printf '0%.0s' $(seq 32))...'" \
  timeout 10 "$bin" --validate --judge=testlib < <(tr -d '\n' </dev/zero | tr '\0' 0)
expect endless_digits 1 "line 1: the vertex count $(printf '7%.0s' $(seq 32))... violates the range [1, 5004]" \
  timeout 10 "$bin" --validate < <(yes 7 | tr -d '\n')
expect endless_line_feeds 1 "line 3, column 1: expected the first label, found an empty line" \
  timeout 10 "$bin" --validate < <(printf '3\n1 2\n'; yes '')
# A tree that cannot be written fails with one line and status 1.
expect generate_to_full 1 "cannot write the tree to standard output" \
  timeout 10 bash -c "\"$bin\" --generate=star --n=5004 >/dev/full"
expect list_to_full 1 "cannot write the list of shapes to standard output" \
  timeout 10 bash -c "\"$bin\" --generate=list >/dev/full"
[ "$failed" = 0 ]
