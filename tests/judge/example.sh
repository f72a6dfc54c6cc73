#!/usr/bin/env bash
# The Kattis / DOMjudge packages of examples/, used as their judge uses
# them: the package's own script run on a copy, the validators built by
# their build scripts, the input validator called `run < IN` on every test
# input and on a faulty one, the output validator called
# `run IN ANS FEEDBACK_DIR < OUT` on every answer as if it were a team's
# output (as the package verifier does) and on the outputs of the package's
# submissions, each with its expected verdict.
# Usage: example.sh [PACKAGE...]   (the folder names under examples/; judge
# by default)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A failure is noted in a file, as judge runs in command substitutions.
fail() {
  echo "$1" >&2
  : >"$tmp/failed"
}

# judge PACKAGE IN ANS OUTPUT STATUS: runs the output validator on OUTPUT
# (a file); prints its judgemessage, fails on another status (with STATUS
# any, on one that is neither 42 nor 43).
judge() {
  local v=$1/output_validators/edge_order status
  rm -rf "$tmp/feedback"
  mkdir "$tmp/feedback"
  "$v/run" "$2" "$3" "$tmp/feedback/" $flags <"$4" >"$tmp/stdout" 2>"$tmp/stderr"
  status=$?
  [ "$status" = "$5" ] || { [ "$5" = any ] && { [ "$status" = 42 ] || [ "$status" = 43 ]; }; } || fail "$(basename "$1"): $4 on $2: status $status, expected $5"
  [ ! -s "$tmp/stdout" ] && [ ! -s "$tmp/stderr" ] || fail "$(basename "$1"): $4 on $2: output besides the feedback"
  cat "$tmp/feedback/judgemessage.txt"
}

for name in "${@:-judge}"; do
  pkg=$tmp/$name
  cp -r "$root/examples/$name" "$pkg"
  # What bash examples/make.sh does for the package, on the copy: the tool
  # as one file, then the package's own script, which also judges the
  # submissions.
  bash "$root/tools/single-file.sh" "$pkg/generators/checker.cpp" &&
    bash "$pkg/generators/make.sh" >/dev/null || { fail "$name: make.sh failed"; continue; }
  # The two validators build side by side.
  "$pkg/input_validators/strict/build" &
  input_build=$!
  "$pkg/output_validators/edge_order/build" || { fail "$name: the output validator's build failed"; continue; }
  wait "$input_build" || { fail "$name: the input validator's build failed"; continue; }
  flags=$(sed -n 's/^validator_flags: *//p' "$pkg/problem.yaml")
  # The tests that judges read, in groups at any depth.
  mapfile -t ins < <(find "$pkg/data/sample" "$pkg/data/secret" -name '*.in' | sort)

  # Every test input is valid, and one with CRLF line ends is not.
  for in in "${ins[@]}"; do
    "$pkg/input_validators/strict/run" <"$in" 2>"$tmp/stderr"
    status=$?
    [ "$status" = 42 ] || fail "$name: input validator on $in: status $status, $(cat "$tmp/stderr")"
  done
  printf '2\r\n1 2\r\n' >"$tmp/crlf.in"
  "$pkg/input_validators/strict/run" <"$tmp/crlf.in" 2>"$tmp/stderr"
  status=$?
  [ "$status" = 43 ] && [ "$(cat "$tmp/stderr")" = \
    "line 1, column 2: expected the end of the line after the vertex count, found a carriage return" ] ||
    fail "$name: input validator on CRLF: status $status, $(cat "$tmp/stderr")"

  # Every answer, judged as a team's output, is accepted.
  for in in "${ins[@]}"; do
    judge "$pkg" "$in" "${in%.in}.ans" "${in%.in}.ans" 42 >/dev/null
  done

  # The submissions: accepted on every test; the input order rejected (or
  # given less than full points) on some secret test.
  for sub in "$pkg"/submissions/*/*.cpp; do
    g++ -std=c++17 -O2 -o "$tmp/sub" "$sub" || { fail "$name: $sub does not build"; continue; }
    verdict=$(basename "$(dirname "$sub")")
    short=0
    for in in "${ins[@]}"; do
      "$tmp/sub" <"$in" >"$tmp/team.out"
      # Accepted on every test, or either verdict, as the message says.
      expected=42
      [ "$verdict" = accepted ] || expected=any
      msg=$(judge "$pkg" "$in" "${in%.in}.ans" "$tmp/team.out" $expected)
      case $msg in "wrong answer"* | points\ 0.*) short=$((short + 1)) ;; esac
    done
    case $verdict in
      accepted) [ "$short" = 0 ] || fail "$name: $sub falls short on $short tests" ;;
      *) [ "$short" -gt 0 ] || fail "$name: $sub ($verdict) is accepted in full on every test" ;;
    esac
  done

  if [ "$name" = scoring ]; then
    # Sample 1 as below: the input order, depth 4 against the answer's 3,
    # earns f = 3 / 4.
    s=$pkg/data/sample/1
    printf '1 2\n2 3\n3 4\n4 5\n' >"$tmp/out1"
    [ "$(judge "$pkg" "$s.in" "$s.ans" "$tmp/out1" 42)" = "points 0.75 your depth 4, answer depth 3" ] &&
      [ "$(cat "$tmp/feedback/score.txt")" = 0.75 ] || fail "scoring: the sample's input order"
  fi
  if [ "$name" = judge ]; then
    # Sample 1 is the path 1-2-3-4-5 listed in order. Its answer is the std
    # order, of depth 3 (a cut leaves 2 and 3 vertices, each halved again).
    s=$pkg/data/sample/1
    printf '1 2\n2 3\n3 4\n4 5\n' >"$tmp/out1"
    # Listed from the end, each cut takes one vertex off: depth 4.
    [ "$(judge "$pkg" "$s.in" "$s.ans" "$tmp/out1" 43)" = "wrong answer your depth 4, answer depth 3" ] ||
      fail "judge: the sample's input order"
    # 2-3 leaves 1-2 (depth 1) and 3-4-5 (depth 2): depth 3.
    printf '2 3\n1 2\n3 4\n4 5\n' >"$tmp/out2"
    [ "$(judge "$pkg" "$s.in" "$s.ans" "$tmp/out2" 42)" = "ok your depth 3, answer depth 3" ] ||
      fail "judge: an order as deep as the answer's"
  fi
done
[ ! -e "$tmp/failed" ]
