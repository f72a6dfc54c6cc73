#!/usr/bin/env bash
# Runs one row of programs.txt: bash programs.sh CHECKER NAME, or
# bash programs.sh CHECKER interrupt for a hunt ended by Ctrl-C.
# Checks the exit status, the finding kept, the time taken, that no file is
# left in $TMPDIR and that no process of the program survives (found by a
# mark in its environment, which its children inherit; /proc is needed).
set -uo pipefail
checker=$1
name=$2
here=$(cd "$(dirname "$0")" && pwd)
[ -d /proc/self ] || { echo "no /proc: cannot look for processes left behind"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/out"
mark="hunt_test_$$_$RANDOM"
fail() { echo "FAIL $name: $*"; exit 1; }

# The processes whose environment holds the mark.
leftovers() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' < "$p/environ"; } 2>/dev/null | grep -qx "HUNT_TEST_MARK=$mark" && echo "${p#/proc/}"
  done
}

# The hunt left nothing: no process, no temporary file.
nothing_left() {
  sleep 0.2
  local left
  left=$(leftovers)
  [ -z "$left" ] || fail "processes left behind: $(ps -o pid,stat,args -p ${left//$'\n'/,} 2>&1)"
  [ -z "$(ls -A "$work/tmp")" ] || fail "files left in TMPDIR: $(ls -AR "$work/tmp")"
}

if [ "$name" = interrupt ]; then
  # Ctrl-C in the middle of a hunt of a program that never ends: the hunt
  # ends at once, with the summary and nothing left behind.
  start=$(date +%s)
  TMPDIR="$work/tmp" HUNT_TEST_MARK=$mark "$checker" --hunt --tries=100000 --jobs=4 \
    --time-limit=30 --out="$work/out" -- "$here/programs/ignore_term.cpp" > "$work/stdout" 2>&1 &
  pid=$!
  # The compile and the first runs under way, then the signal.
  sleep 2
  kill -INT $pid
  wait $pid
  status=$?
  [ $(( $(date +%s) - start )) -le 10 ] || fail "took more than 10 s after Ctrl-C"
  [ $status -eq 4 ] || fail "status $status, not 4: interrupted, though nothing was found"
  grep -q "interrupted" "$work/stdout" || fail "no summary: $(cat "$work/stdout")"
  nothing_left
  echo "ok interrupt"
  exit 0
fi

row=$(grep "^$name |" "$here/programs.txt") || fail "no row $name"
IFS='|' read -r _ program options status verdict _ <<< "$row"
trim() { local s=$1; s=${s#"${s%%[! ]*}"}; echo "${s%"${s##*[! ]}"}"; }
program=$(trim "${program//\{P\}/$here/programs}")
read -r -a opts <<< "$(trim "${options//\{P\}/$here/programs}")"
status=$(trim "$status")
verdict=$(trim "$verdict")

start=$(date +%s)
# Rows that start an interpreter or write much, slow on a loaded machine,
# set their own.
case " ${opts[*]} " in *" --time-limit="*) ;; *) opts+=(--time-limit=0.3);; esac
TMPDIR="$work/tmp" HUNT_TEST_MARK=$mark timeout 120 "$checker" --hunt --jobs=4 \
  "${opts[@]}" --out="$work/out" -- "$program" > "$work/stdout" 2> "$work/stderr"
got=$?
took=$(( $(date +%s) - start ))
[ "$got" -eq "$status" ] || fail "status $got, not $status; stderr: $(cat "$work/stderr")"
[ "$took" -le 30 ] || fail "took $took s"
nothing_left
files=$(cd "$work/out" && ls)
if [ "$verdict" = - ]; then
  [ -z "$files" ] || fail "kept $files"
else
  base=$(cd "$work/out" && ls *.txt | head -1)
  base=${base%.txt}
  [ "$(printf '%s\n' $files | grep -c .)" -eq 4 ] || fail "not the four files of one finding: $files"
  line=$(head -1 "$work/out/$base.txt")
  case "$line" in "$verdict"*) ;; *) fail "the finding says '$line', not '$verdict...'";; esac
  # What the hunt kept is a valid test, and its answer an order no deeper
  # than the std's, whatever the program did: judge mode accepts it.
  "$checker" --validate < "$work/out/$base.in" || fail "$base.in is not a valid test"
  "$checker" "$work/out/$base.in" "$work/out/$base.ans" /dev/null > /dev/null 2>&1 ||
    fail "$base.ans is not accepted as an output for $base.in"
fi
echo "ok $name"
