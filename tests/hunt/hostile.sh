#!/usr/bin/env bash
# Runs one row of hostile.txt: bash hostile.sh CHECKER NAME.
# Checks the exit status, the finding kept, the time taken, that no file is
# left in $TMPDIR and that no process of the program, nor of its build,
# survives (found by a mark in the environment, which children inherit;
# /proc is needed).
set -uo pipefail
checker=$1
name=$2
here=$(cd "$(dirname "$0")" && pwd)
[ -d /proc/self ] || { echo "no /proc: cannot look for processes left behind"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/out"
mark="hunt_hostile_$$_$RANDOM"
fail() { echo "FAIL $name: $*"; exit 1; }
skip() { echo "skipped $name: $*"; exit 77; }

leftovers() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' < "$p/environ"; } 2>/dev/null | grep -qx "HUNT_TEST_MARK=$mark" && echo "${p#/proc/}"
  done
}

# A control group of CONTROLLER can be made below this process's own: a
# v1 hierarchy of it, or the unified one with it enabled for children.
can_make_group() {
  local controller=$1 line point own dir
  line=$(grep -E " - cgroup [^ ]+ [^ ]*\b$controller\b" /proc/self/mountinfo | head -1)
  if [ -n "$line" ]; then
    point=$(echo "$line" | cut -d' ' -f5)
    own=$(grep -E "^[0-9]+:([^:]*,)?$controller(,[^:]*)?:" /proc/self/cgroup | cut -d: -f3)
  else
    point=$(grep " - cgroup2 " /proc/self/mountinfo | head -1 | cut -d' ' -f5)
    own=$(grep "^0::" /proc/self/cgroup | cut -d: -f3)
    [ -n "$point" ] && grep -qw "$controller" "$point$own/cgroup.subtree_control" 2>/dev/null || return 1
  fi
  [ -n "$point" ] || return 1
  dir="$point${own%/}/hostile-probe-$$"
  mkdir "$dir" 2>/dev/null || return 1
  rmdir "$dir"
}

# The runs' processes can be capped: by a pids control group, or, for a
# user other than root, by RLIMIT_NPROC in a user namespace of its own.
can_cap() {
  can_make_group pids && return 0
  [ "$(id -u)" != 0 ] && unshare --user --pid --fork true 2>/dev/null
}

row=$(grep "^$name |" "$here/hostile.txt") || fail "no row $name"
IFS='|' read -r _ needs start program options status verdict _ <<< "$row"
trim() { local s=$1; s=${s#"${s%%[! ]*}"}; echo "${s%"${s##*[! ]}"}"; }
needs=$(trim "$needs")
start=$(trim "$start")
program=$(trim "${program//\{P\}/$here/programs}")
read -r -a opts <<< "$(trim "${options//\{P\}/$here/programs}")"
status=$(trim "$status")
verdict=$(trim "$verdict")
# A PID namespace can be made: as root, or in a user namespace.
can_unshare_pid() {
  if [ "$(id -u)" = 0 ]; then unshare --pid --fork true 2>/dev/null; else unshare --user --pid --fork true 2>/dev/null; fi
}

case $needs in
  cap) can_cap || skip "no cap on a run's processes here";;
  pidns) can_unshare_pid || skip "no PID namespace here";;
  memory) can_make_group memory || skip "no memory control group here";;
esac
case " ${opts[*]} " in *" --time-limit="*) ;; *) opts+=(--time-limit=0.3);; esac
case " ${opts[*]} " in *" --jobs="*) ;; *) opts+=(--jobs=4);; esac

# timeout passes SIGINT and SIGTERM on to the hunt, and kills it with
# SIGKILL, which it cannot catch, after a minute.
hunt() {
  exec env TMPDIR="$work/tmp" HUNT_TEST_MARK=$mark timeout -s KILL 60 "$checker" --hunt \
    "${opts[@]}" --out="$work/out" -- "$program" > "$work/stdout" 2> "$work/stderr"
}
begin=$(date +%s)
case $start in
  -) (hunt);;
  fd5) (hunt) 5> "$work/five";;
  stdin-closed) (hunt) <&-;;
  term-build|int-twice|kill-hunt)
    (hunt) &
    pid=$!
    sleep 1
    # To the hunt itself, not through timeout.
    child=$(grep -l "^[0-9]* ([^)]*) [A-Z] $pid " /proc/[0-9]*/stat 2>/dev/null | head -1 | cut -d/ -f3)
    if [ "$start" = kill-hunt ]; then
      sleep 1
      kill -KILL "${child:-$pid}"
    elif [ "$start" = term-build ]; then
      kill -TERM $pid
    else
      # The second while the hunt is still ending from the first.
      kill -INT "${child:-$pid}"
      sleep 0.001
      kill -INT "${child:-$pid}"
    fi
    wait $pid;;
  *) fail "no start '$start'";;
esac
got=$?
took=$(( $(date +%s) - begin ))
case $status in
  any) ;;
  !0) [ "$got" -ne 0 ] || fail "status 0; stderr: $(cat "$work/stderr")";;
  *) [ "$got" -eq "$status" ] || fail "status $got, not $status; stderr: $(cat "$work/stderr")";;
esac
[ "$got" -ne 137 ] || [ "$start" = kill-hunt ] || fail "killed by the test's timeout"
# Only the test's own signals may stop the hunt.
case $start in
  term-build|int-twice|kill-hunt) ;;
  *) ! grep -q interrupted "$work/stdout" || fail "the hunt was stopped: $(head -1 "$work/stdout")";;
esac
[ "$took" -le 30 ] || fail "took $took s"
case $start in term-build|int-twice) [ "$took" -le 4 ] || fail "took $took s after the signal";; esac
sleep 0.2
left=$(leftovers)
[ -z "$left" ] || fail "processes left behind: $(ps -o pid,ppid,stat,args -p ${left//$'\n'/,} 2>&1 | head -5)"
[ "$start" = kill-hunt ] || [ -z "$(ls -A "$work/tmp")" ] || fail "files left in TMPDIR: $(ls -A "$work/tmp")"
files=$(cd "$work/out" && ls)
if [ "$verdict" = - ]; then
  [ -z "$files" ] || [ "$start" = int-twice ] || [ "$start" = kill-hunt ] || fail "kept $files: $(head -1 "$work/out"/*.txt)"
else
  base=$(cd "$work/out" && ls *.txt | head -1)
  [ -n "$base" ] || fail "no finding; stdout: $(cat "$work/stdout")"
  line=$(head -1 "$work/out/$base")
  case "$line" in "$verdict"*) ;; *) fail "the finding says '$line', not '$verdict...'";; esac
fi
echo "ok $name"
