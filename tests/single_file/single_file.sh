#!/usr/bin/env bash
# The one-file form of the tool, built with the one-line command that judges
# use (warnings as errors). CTest builds it once (build) and then runs every
# end-to-end case and judge-mode row against WORKDIR/checker as tests of
# their own; cms builds a second one with options built in and runs it;
# refused checks that the script refuses bad options itself; roles writes
# the validator and the generator from the same script.
# Usage: single_file.sh build|cms|refused|roles CXX WORKDIR
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../support/rows.sh
. "$root/tests/support/rows.sh"
[ $# -eq 3 ] || { echo "usage: single_file.sh build|cms|refused|roles CXX WORKDIR" >&2; exit 2; }
mode=$1
cxx=$2
# The build goes to WORKDIR itself, where the table tests look for it.
work=$3
[ "$mode" = build ] || work=$3/$mode
mkdir -p "$work"
build() {  # OUT OPTION...
  local out=$1
  shift
  bash "$root/tools/single-file.sh" "$work/$out.cpp" "$@" || exit 1
  "$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/$out" "$work/$out.cpp" || exit 1
}
failed=0
case $mode in
  build)
    build checker
    # The file has the ordinary permissions of a source file.
    perm=$(stat -c %a "$work/checker.cpp")
    [ "$perm" = 644 ] || { echo "single file written with mode $perm, not 644"; exit 1; }
    ;;
  cms)
    # Options built in: the files alone make a CMS run with points.
    build checker-cms --judge=cms --score
    rows_expand '{T7}' >"$work/in.txt"
    : >"$work/ans.txt"
    rows_expand '{WORSE}' >"$work/out.txt"
    got=$("$work/checker-cms" "$work/in.txt" "$work/ans.txt" "$work/out.txt" 2>"$work/err.txt")
    status=$?
    # The order cuts one vertex off each time: depth 6 against std's 4, so
    # the points are 4 / 6.
    if [ "$status" != 0 ] || [ "$got" != 0.6666666667 ] ||
       [ "$(cat "$work/err.txt")" != "points 0.6666666667 your depth 6, std depth 4" ]; then
      echo "built-in --judge=cms --score: status $status, stdout '$got', stderr '$(cat "$work/err.txt")'"
      failed=1
    fi
    # A built-in option is one meaning too: another --judge= on the command
    # line is refused, in the channels of the built-in one (CMS: status 1, no
    # score).
    got=$("$work/checker-cms" --judge=testlib "$work/in.txt" "$work/ans.txt" "$work/out.txt" 2>"$work/err.txt")
    status=$?
    if [ "$status" != 1 ] || [ -n "$got" ] ||
       [ "$(cat "$work/err.txt")" != "FAIL --judge is given twice, as '--judge=cms' and as '--judge=testlib'; try 'checker --help'" ]; then
      echo "built-in --judge=cms, then --judge=testlib: status $status, stdout '$got', stderr '$(cat "$work/err.txt")'"
      failed=1
    fi
    ;;
  refused)
    # Options are checked when the script runs: an unknown one, a bad value
    # and an unknown shape are refused there with status 2, and nothing is
    # written. Each check builds the file once, so they run side by side.
    cases=("--frobnicate" "--validate --max-n=0" "--generate=tree" "--judge=cms --frobnicate")
    pids=()
    for i in "${!cases[@]}"; do
      # shellcheck disable=SC2086
      bash "$root/tools/single-file.sh" "$work/refused-$i.cpp" ${cases[$i]} 2>"$work/err-$i.txt" &
      pids+=($!)
    done
    for i in "${!cases[@]}"; do
      wait "${pids[$i]}"
      status=$?
      opts=${cases[$i]}
      if [ "$status" != 2 ] || [ -e "$work/refused-$i.cpp" ] ||
         ! grep -q "^single-file: the built-in options '$opts' are refused: " "$work/err-$i.txt"; then
        echo "built-in '$opts': status $status (expected 2), stderr '$(cat "$work/err-$i.txt")'"
        failed=1
      fi
    done
    ;;
  roles)
    # A Kattis input validator and a generator from the same script: the
    # strict reader's statuses 42 and 43, and a shape whose --n comes at run
    # time.
    build validator --validate --judge=kattis &
    pid=$!
    build generator --generate=path --shuffle=none
    wait "$pid" || exit 1
    printf '3\n1 2\n2 3\n' | "$work/validator"
    status=$?
    [ "$status" = 42 ] || { echo "built-in --validate --judge=kattis on a valid tree: status $status"; failed=1; }
    printf '2\r\n1 2\r\n' | "$work/validator" 2>/dev/null
    status=$?
    [ "$status" = 43 ] || { echo "built-in --validate --judge=kattis on CRLF: status $status"; failed=1; }
    got=$("$work/generator" --n=3)
    [ "$got" = "$(printf '3\n1 2\n2 3')" ] || { echo "built-in --generate=path --n=3: '$got'"; failed=1; }
    ;;
  *)
    echo "usage: single_file.sh build|cms|refused|roles CXX WORKDIR" >&2
    exit 2
    ;;
esac
[ "$failed" = 0 ]
