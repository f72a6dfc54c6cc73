#!/usr/bin/env bash
# Runs of the built binary where it meets the operating system: unreadable
# input, outputs that go away, endless input, memory limits, and the
# arguments that need no input. Usage: boundary.sh BIN VERSION CASE
# Every run is bounded by a timeout, so no case can hang.
set -u
bin=$1
version=$2
case_name=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The texts of the case tables: {T7}, the README's tree, and {WORSE}.
# shellcheck source=../support/rows.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/rows.sh"
tree=$(rows_expand '{T7}'; printf x)
tree=${tree%x}
report=$'Recursion depth of your solution: 3\nRecursion depth of std solution: 4'

fail() {
  echo "$case_name: $*"
  echo "stdout: $(head -c 300 "$tmp/out" | od -c | head -5)"
  echo "stderr: $(head -c 300 "$tmp/err")"
  exit 1
}

# expect STATUS STDOUT STDERR: the last run's outcome, exactly.
expect() {
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
  [ "$(cat "$tmp/out")" = "$2" ] || fail "stdout differs"
  [ "$(cat "$tmp/err")" = "$3" ] || fail "stderr differs, expected: $3"
}

case "$case_name" in
  stdin_directory)
    timeout 10 "$bin" </ >"$tmp/out" 2>"$tmp/err"
    status=$?
    expect 1 "" "cannot read standard input: Is a directory"
    ;;
  stdin_closed)
    timeout 10 "$bin" <&- >"$tmp/out" 2>"$tmp/err"
    status=$?
    expect 1 "" "cannot read standard input: Bad file descriptor"
    ;;
  stdin_write_only)
    timeout 10 "$bin" 0>"$tmp/w" >"$tmp/out" 2>"$tmp/err"
    status=$?
    expect 1 "" "cannot read standard input: Bad file descriptor"
    ;;
  stdout_pipe_closed)
    # head exits at once; the tree arrives later, so the report meets a
    # pipe with no reader, and the run ends as any writer into it does: by
    # SIGPIPE (status 141), saying nothing.
    (sleep 0.5; printf '%s' "$tree") | timeout 10 "$bin" 2>"$tmp/err" | head -c0
    status=${PIPESTATUS[1]}
    : >"$tmp/out"
    expect 141 "" ""
    ;;
  stdout_full)
    printf '%s' "$tree" | timeout 10 "$bin" >/dev/full 2>"$tmp/err"
    status=$?
    : >"$tmp/out"
    expect 1 "" "cannot write the report to standard output"
    ;;
  endless_zeros)
    # The count never ends; it is refused once it is longer than any number
    # of an input can be, long before the timeout.
    tr '\0' '0' </dev/zero | timeout 10 "$bin" >"$tmp/out" 2>"$tmp/err"
    status=${PIPESTATUS[1]}
    expect 1 "" "the vertex count 00000000000000000000000000000000... is longer than 4096 bytes"
    ;;
  endless_label)
    { printf '3\n1 2\n2 '; tr '\0' '0' </dev/zero; } | timeout 10 "$bin" >"$tmp/out" 2>"$tmp/err"
    status=${PIPESTATUS[1]}
    expect 1 "" "edge 2 of 2: the second label 00000000000000000000000000000000... is longer than 4096 bytes"
    ;;
  memory_limits)
    # Under a limit on the address space the tool either reports, refuses
    # with one line, or cannot be started at all (the loader or the kernel
    # gives up before any of its code runs, and it prints nothing); it never
    # aborts. The limits run from far too little to plenty, every 250 KiB
    # across the few hundred KiB where the tables fit but the heap does not.
    star=$(printf '5004\n'; for ((v = 2; v <= 5004; ++v)); do printf '1 %d\n' "$v"; done)
    # limit KIB: one run under that limit, checked; its status in $status.
    limit() {
      (ulimit -v "$1" && exec timeout 20 "$bin") <<<"$star" >"$tmp/out" 2>"$tmp/err"
      status=$?
      case $status in
        0) [ "$(cat "$tmp/out")" = $'Recursion depth of your solution: 5003\nRecursion depth of std solution: 5003' ] ||
             fail "limit $1 KiB: wrong report" ;;
        1) [ "$(cat "$tmp/err")" = "not enough memory for the tree" ] || fail "limit $1 KiB: status 1" ;;
        *) [ ! -s "$tmp/out" ] || fail "limit $1 KiB: status $status after a partial report"
           [ "$status" != 134 ] || fail "limit $1 KiB: aborted" ;;
      esac
    }
    seen=""
    for kib in 16384 65536 98304 $(seq 102000 250 110000) 120000 140000 200000 400000; do
      limit "$kib"
      seen="$seen $kib:$status"
    done
    echo "limits (KiB:status):$seen"
    # With plenty of room it must report.
    [ "${seen##*:}" = 0 ] || fail "no report even at the largest limit"
    # The band where it starts but refuses lies just below the least limit
    # that reports, wherever the binary's size puts it, and may be narrower
    # than the grid's step: find that limit by halving (above it every
    # limit reports), then the refusal below it.
    low=16384 high=400000
    while [ $((high - low)) -gt 1 ]; do
      limit $(((low + high) / 2))
      if [ "$status" = 0 ]; then high=$(((low + high) / 2)); else low=$(((low + high) / 2)); fi
    done
    refused=""
    for ((kib = high - 1; kib > high - 2000; kib -= 10)); do
      limit "$kib"
      if [ "$status" = 1 ]; then refused=$kib; break; fi
    done
    [ -n "$refused" ] ||
      fail "no limit in the 2000 KiB below $high KiB, the least that reports, refuses with 'not enough memory for the tree'"
    echo "least limit that reports: $high KiB; 'not enough memory for the tree' at $refused KiB"
    : >"$tmp/out"
    : >"$tmp/err"
    ;;
  judge_endless_output)
    # An output that never ends is judged at its first token, long before
    # the timeout: a file of NULs (testlib), a pipe of digits (Kattis).
    rows_expand '{T7}' >"$tmp/in"
    : >"$tmp/ans"
    mkdir "$tmp/fb"
    timeout 10 "$bin" "$tmp/in" /dev/zero "$tmp/ans" >"$tmp/out" 2>"$tmp/err"
    status=$?
    nuls=$(printf '\\x00%.0s' $(seq 32))
    expect 2 "" "wrong output format pair 1: the first label is not an integer: '$nuls...'"
    tr '\0' '1' </dev/zero | timeout 10 "$bin" "$tmp/in" "$tmp/ans" "$tmp/fb" >"$tmp/out" 2>"$tmp/err"
    status=${PIPESTATUS[1]}
    expect 43 "" ""
    [ "$(cat "$tmp/fb/teammessage.txt")" = "pair 1: the first label is not an integer: '11111111111111111111111111111111...'" ] ||
      fail "teammessage: $(cat "$tmp/fb/teammessage.txt")"
    ;;
  judge_fifo_opened_late)
    # A named pipe whose writer opens it late is judged as the same file:
    # the issue's own run, a deep answer through a pipe as ANS, must give
    # the answer depth as J, and the writer must get to write it all.
    rows_expand '{T7}' >"$tmp/in"
    rows_expand '{WORSE}' >"$tmp/deep"
    mkfifo "$tmp/ans"
    (sleep 0.3; exec timeout 10 cp "$tmp/deep" "$tmp/ans") &
    writer=$!
    timeout 10 "$bin" "$tmp/in" "$tmp/deep" "$tmp/ans" >"$tmp/out" 2>"$tmp/err"
    status=$?
    wait "$writer" || fail "the writer of the pipe did not finish (status $?)"
    expect 0 "" "ok your depth 6, answer depth 6"
    # The same with the three files of a Kattis run all pipes opened late.
    rm "$tmp/ans"
    mkdir "$tmp/fb"
    mkfifo "$tmp/in2" "$tmp/ans" "$tmp/out2"
    (sleep 0.3; exec timeout 10 cp "$tmp/in" "$tmp/in2") &
    (sleep 0.4; exec timeout 10 cp "$tmp/deep" "$tmp/ans") &
    (sleep 0.5; exec timeout 10 cp "$tmp/deep" "$tmp/out2") &
    timeout 10 "$bin" "$tmp/in2" "$tmp/ans" "$tmp/fb" <"$tmp/out2" >"$tmp/out" 2>"$tmp/err"
    status=$?
    wait || fail "a writer did not finish"
    expect 42 "" ""
    [ "$(cat "$tmp/fb/judgemessage.txt")" = "ok your depth 6, answer depth 6" ] ||
      fail "judgemessage: $(cat "$tmp/fb/judgemessage.txt")"
    ;;
  judge_memory_limits)
    # The same in judge mode: accepted, a FAIL of the protocol for want of
    # memory, or not started at all; never an abort or a status outside the
    # protocol once the tool's code runs.
    printf '5004\n' >"$tmp/in"
    for ((v = 2; v <= 5004; ++v)); do printf '1 %d\n' "$v"; done >"$tmp/pairs"
    cat "$tmp/pairs" >>"$tmp/in"
    : >"$tmp/ans"
    mkdir "$tmp/fb"
    seen=""
    # Every 250 KiB across the few hundred KiB where the tables fit but the
    # heap does not, wherever the binary's size puts them.
    for kib in 16384 65536 98304 $(seq 102000 250 110000) 120000 140000 400000; do
      (ulimit -v "$kib" && exec timeout 20 "$bin" "$tmp/in" "$tmp/pairs" "$tmp/ans") >"$tmp/out" 2>"$tmp/err"
      status=$?
      case $status in
        0) [ "$(cat "$tmp/err")" = "ok your depth 5003, std depth 5003" ] || fail "testlib, $kib KiB: status 0" ;;
        3) [ "$(cat "$tmp/err")" = "FAIL not enough memory for the tree" ] || fail "testlib, $kib KiB: status 3" ;;
        # Not started: the loader gives up (127, with its own message), or
        # the kernel cannot map the tables (a signal) before any of its code
        # runs. The tool itself never returns these.
        127 | 139) ;;
        *) fail "testlib, $kib KiB: status $status" ;;
      esac
      [ ! -s "$tmp/out" ] || fail "testlib, $kib KiB: stdout"
      rm -f "$tmp/fb/"*
      (ulimit -v "$kib" && exec timeout 20 "$bin" "$tmp/in" "$tmp/ans" "$tmp/fb") <"$tmp/pairs" >"$tmp/out" 2>"$tmp/err"
      kstatus=$?
      case $kstatus in
        42) [ "$(cat "$tmp/fb/judgemessage.txt")" = "ok your depth 5003, std depth 5003" ] || fail "Kattis, $kib KiB: status 42" ;;
        1) [ "$(cat "$tmp/err")" = "FAIL not enough memory for the tree" ] || fail "Kattis, $kib KiB: status 1" ;;
        127 | 139) [ ! -e "$tmp/fb/judgemessage.txt" ] || fail "Kattis, $kib KiB: status $kstatus after a verdict" ;;
        *) fail "Kattis, $kib KiB: status $kstatus" ;;
      esac
      seen="$seen $kib:$status/$kstatus"
    done
    echo "limits (KiB:testlib/Kattis):$seen"
    [ "${seen##*:}" = 0/42 ] || fail "no verdict even at the largest limit"
    ;;
  help)
    # Standard input stays open and empty: the tool must not wait on it.
    timeout 10 "$bin" --help < <(exec sleep 30 >/dev/null 2>&1) >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" = 0 ] || fail "exit status $status"
    head -1 "$tmp/out" | grep -q '^usage: checker' || fail "no usage line"
    [ ! -s "$tmp/err" ] || fail "stderr not empty"
    ;;
  help_to_full_device)
    timeout 10 "$bin" --help >/dev/full 2>"$tmp/err"
    status=$?
    : >"$tmp/out"
    expect 1 "" "cannot write the usage to standard output"
    ;;
  version_to_closed_pipe)
    (sleep 0.5; exec timeout 10 "$bin" --version 2>"$tmp/err") | head -c0
    status=${PIPESTATUS[0]}
    : >"$tmp/out"
    expect 141 "" ""
    ;;
  version)
    timeout 10 "$bin" --version < <(exec sleep 30 >/dev/null 2>&1) >"$tmp/out" 2>"$tmp/err"
    status=$?
    expect 0 "checker $version" ""
    ;;
  explain_colour)
    # Colours only for a terminal (script gives the tool one) without
    # NO_COLOR, never in a graph; the text itself is the same.
    command -v script >/dev/null || { echo "skipped: script (util-linux) is missing"; exit 77; }
    strip() { tr -d '\r' | sed 's/\x1b\[[0-9;]*m//g'; }
    printf '%s' "$tree" >"$tmp/tree"
    timeout 10 "$bin" --explain <"$tmp/tree" >"$tmp/plain" 2>"$tmp/err"
    grep -q $'\033' "$tmp/plain" && fail "escapes in a pipe"
    (unset NO_COLOR; timeout 10 script -qec "'$bin' --explain < '$tmp/tree'" /dev/null) >"$tmp/out"
    grep -q $'\033\\[1myour solution: depth 3\033\\[0m' "$tmp/out" || fail "no bold heading at a terminal"
    grep -q $'\033\\[1;31m' "$tmp/out" || fail "no red mark at a terminal"
    [ "$(strip <"$tmp/out")" = "$(cat "$tmp/plain")" ] || fail "the terminal's text differs beyond escapes"
    NO_COLOR= timeout 10 script -qec "'$bin' --explain < '$tmp/tree'" /dev/null >"$tmp/out"
    grep -q $'\033' "$tmp/out" && fail "escapes although NO_COLOR is set (empty)"
    (unset NO_COLOR; timeout 10 script -qec "'$bin' --explain --dot < '$tmp/tree'" /dev/null) >"$tmp/out"
    grep -q $'\033' "$tmp/out" && fail "escapes in a graph at a terminal"
    : >"$tmp/out"
    ;;
  *)
    echo "no such case: $case_name"
    exit 1
    ;;
esac
