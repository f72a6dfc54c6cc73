#!/usr/bin/env bash
# The findings depend on the seed alone: bash determinism.sh CHECKER jobs
# compares a hunt run with 1 job and with 8; bash determinism.sh CHECKER
# shards compares the union of 3 shards with the whole hunt; bash
# determinism.sh CHECKER judges_killed compares a hunt of 1 job with one of
# 4 whose judge processes (named checker-judge) are killed as they run, so
# that every job judges in the hunt itself from then on. Findings are
# compared file by file, all but the line of the .txt that repeats the
# hunt's command line. The program is the input order, which fails on
# most trees, compiled once here (or, with its judges killed, by the hunt).
set -euo pipefail
checker=$1
mode=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -o "$work/program" "$here/programs/input_order.cpp"
program="$work/program"

hunt() {
  local out=$1
  shift
  local status=0
  "$checker" --hunt --quiet --seed=7 --out="$out" "$@" -- "$program" > /dev/null ||
    status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: status $status for $*"; exit 1; }
  # The lines that name the folder.
  sed -i '/^hunt: /d; /^rerun: /d' "$out"/*.txt
}

if [ "$mode" = jobs ]; then
  # With --tries, the findings are those of the lowest try numbers.
  hunt "$work/one" --tries=200 --findings=5 --jobs=1
  hunt "$work/eight" --tries=200 --findings=5 --jobs=8
  [ "$(ls "$work/one" | wc -l)" -eq 20 ] || { echo "FAIL: not 5 findings: $(ls "$work/one")"; exit 1; }
  diff -r "$work/one" "$work/eight" || { echo "FAIL: 1 job and 8 jobs differ"; exit 1; }
elif [ "$mode" = judges_killed ]; then
  [ -d /proc/self ] || { echo "no /proc: cannot find the judge processes"; exit 77; }
  # The program given as its source: the judges start before the hunt
  # compiles it, so they are killed before the first question.
  program="$here/programs/input_order.cpp"
  # Judge processes start from trees of 500 vertices up.
  hunt "$work/one" --tries=40 --findings=2 --jobs=1 --n=500..600
  hunt "$work/four" --tries=40 --findings=2 --jobs=4 --n=500..600 &
  hunter=$!
  killed=0
  while kill -0 $hunter 2> /dev/null; do
    for p in $(pgrep -x checker-judge); do
      # Only this hunt's judges: children of the checker that the
      # background shell runs.
      parent=$(ps -o ppid= -p "$p" | tr -d ' ') || continue
      [ "$(ps -o ppid= -p "$parent" | tr -d ' ' || true)" = "$hunter" ] || continue
      kill -KILL "$p" 2> /dev/null && killed=$((killed + 1))
    done
    sleep 0.02
  done
  wait $hunter
  [ "$killed" -gt 0 ] || { echo "FAIL: no judge process was seen"; exit 1; }
  diff -r "$work/one" "$work/four" || { echo "FAIL: 1 job and 4 with their judges killed differ"; exit 1; }
else
  # Every finding kept, so that each shard keeps all of its own.
  hunt "$work/whole" --tries=40 --findings=1000 --jobs=4
  for i in 0 1 2; do hunt "$work/union" --tries=40 --findings=1000 --jobs=4 --shard=$i/3; done
  [ "$(ls "$work/whole" | wc -l)" -ge 40 ] || { echo "FAIL: too few findings to compare"; exit 1; }
  diff -r "$work/whole" "$work/union" || { echo "FAIL: the shards' union differs"; exit 1; }
fi
echo "ok $mode"
