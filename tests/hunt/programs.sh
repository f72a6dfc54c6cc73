#!/usr/bin/env bash
# Runs one row of programs.txt: bash programs.sh CHECKER NAME.
# Checks the exit status, the findings kept, the time taken, that no file is
# left in $TMPDIR and that no process of the program survives (found by a
# mark in its environment, which its children inherit; /proc is needed).
set -uo pipefail
checker=$1
name=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/rows.sh
. "$here/../support/rows.sh"
[ -d /proc/self ] || { echo "no /proc: cannot look for processes left behind"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/pkg"
touch "$work/pkg/problem.yaml"
mark="hunt_test_$$_$RANDOM"
fail() { echo "FAIL $name: $*"; exit 1; }

rows_get "$here/programs.txt" "$name" program options signal status kept verdict holds why || exit 1
expand() { local s=${1//\{P\}/$here/programs}; printf '%s' "${s//\{PKG\}/$work/pkg}"; }
program=$(expand "${ROW[1]}")
read -r -a opts <<<"$(expand "${ROW[2]}")"
read -r -a signal <<<"${ROW[3]}"
status=${ROW[4]} kept=${ROW[5]}
verdict=$(printf %b "${ROW[6]}") holds=$(printf %b "${ROW[7]}")

# The processes whose environment holds the mark.
leftovers() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' < "$p/environ"; } 2>/dev/null | grep -qx "HUNT_TEST_MARK=$mark" && echo "${p#/proc/}"
  done
}

# The hunt left no process, and, unless it was killed, no temporary file.
nothing_left() {
  sleep 0.2
  local left
  left=$(leftovers)
  [ -z "$left" ] || fail "processes left behind: $(ps -o pid,stat,args -p ${left//$'\n'/,} 2>&1)"
  [ "${signal[0]}" = KILL ] || [ -z "$(ls -A "$work/tmp")" ] ||
    fail "files left in TMPDIR: $(ls -AR "$work/tmp")"
}

# Rows that start an interpreter or write much, slow on a loaded machine,
# set their own time limit; a row may set its own jobs and folder.
out="$work/out"
case " ${opts[*]} " in *" --time-limit="*) ;; *) opts+=(--time-limit=0.3) ;; esac
case " ${opts[*]} " in *" --jobs="*) ;; *) opts+=(--jobs=4) ;; esac
case " ${opts[*]} " in
  *" --out="*) for o in "${opts[@]}"; do [ "${o#--out=}" = "$o" ] || out=${o#--out=}; done ;;
  *) opts+=(--out="$out") ;;
esac

start=$(date +%s)
# The hunt catches SIGINT and SIGTERM, so the test's own limit is SIGKILL.
env TMPDIR="$work/tmp" HUNT_TEST_MARK=$mark HUNT_TEST_STATE="$work/state" timeout -s KILL 60 \
  "$checker" --hunt "${opts[@]}" -- "$program" > "$work/stdout" 2> "$work/stderr" &
pid=$!
if [ "${signal[0]}" != - ]; then
  # SIGNAL... SECONDS: the signals, 0.2 s apart, after that long; then the
  # hunt has 5 s to end.
  sleep "${signal[-1]}"
  for s in "${signal[@]:0:${#signal[@]}-1}"; do
    pkill -"$s" -P $pid -x checker
    sleep 0.2
  done
  sent=$(date +%s)
fi
wait $pid
got=$?
took=$(( $(date +%s) - start ))
[ "$got" -eq "$status" ] || fail "status $got, not $status; stderr: $(cat "$work/stderr")"
[ "$took" -le 30 ] || fail "took $took s"
[ -z "${sent:-}" ] || [ $(( $(date +%s) - sent )) -le 5 ] || fail "took more than 5 s after the signal"
# One SIGINT, SIGTERM or SIGHUP ends the hunt with its summary.
[ ${#signal[@]} -eq 2 ] && case ${signal[0]} in INT | TERM | HUP)
  grep -q "interrupted" "$work/stdout" || fail "no summary of an interrupted hunt: $(cat "$work/stdout")" ;;
esac
nothing_left
# A usage error makes nothing, not even the folder of the findings.
[ "$status" != 2 ] || [ ! -e "$out" ] || fail "a usage error made $out"

# Every finding is its four files and says the verdict; the first two by
# name are checked in full.
txts=$(cd "$out" 2>/dev/null && ls -- *.txt 2>/dev/null)
count=$(printf '%s' "$txts" | grep -c .)
# (A hunt killed while it wrote leaves that write's temporary .NAME.* files.)
files=$(cd "$out" 2>/dev/null && ls | grep -c .)
[ "$kept" = - ] || [ "$count" -eq "$kept" ] || fail "kept $count findings, not $kept"
[ "$kept" != - ] || [ "$verdict" = - ] || [ "$count" -gt 0 ] || fail "kept nothing"
[ "${files:-0}" -eq $((4 * count)) ] || fail "not the four files of each finding: $(ls "$out")"
checked=0
for txt in $txts; do
  base=$out/${txt%.txt}
  line=$(head -1 "$base.txt")
  case "$line" in "$verdict"*) ;; *) fail "$txt says '$line', not '$verdict...'" ;; esac
  [ "$holds" = - ] || grep -Eq -- "$holds" "$base.txt" || fail "$txt holds no line '$holds': $(cat "$base.txt")"
  [ $((checked++)) -lt 2 ] || continue
  # What the hunt kept is a valid test, and its answer an order no deeper
  # than the std's, whatever the program did: judge mode accepts it.
  "$checker" --validate < "$base.in" || fail "$base.in is not a valid test"
  "$checker" "$base.in" "$base.ans" /dev/null > /dev/null 2>&1 ||
    fail "$base.ans is not accepted as an output for $base.in"
  # The .out is the program's on the .in beside it: judge mode finds in it
  # the depth or the fault of the verdict.
  detail=${line#*: }
  case "$line" in
    "wrong answer"*) want=${detail%%,*} ;;
    "wrong output"*) want=$detail ;;
    *) want="" ;;
  esac
  judged=$("$checker" "$base.in" "$base.out" "$base.ans" 2>&1)
  [[ $judged == *"$want"* ]] || fail "judge mode says '$judged' of $base.out, not '$want'"
  # The rerun line gives the verdict again, limits and all; a flaky one may not.
  grep -q '^flaky: ' "$base.txt" && continue
  read -r -a rerun <<<"$(sed -n 's/^rerun: checker //p' "$base.txt")"
  again=$(env TMPDIR="$work/tmp" HUNT_TEST_MARK=$mark timeout -s KILL 60 "$checker" "${rerun[@]}" 2>&1)
  [ "$again" = "$line" ] || fail "the rerun line of $txt says '$again', not '$line'"
done
echo "ok $name"
