#!/usr/bin/env bash
# The one-file form of the tool, built with the one-line command that judges
# use (warnings as errors). CTest builds it once (build) and then runs every
# end-to-end case and judge-mode row against WORKDIR/checker as tests of
# their own; cms builds a second one with options built in and runs it.
# Usage: single_file.sh build|cms CXX WORKDIR
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 3 ] || { echo "usage: single_file.sh build|cms CXX WORKDIR" >&2; exit 2; }
mode=$1
cxx=$2
work=$3
mkdir -p "$work"
case $mode in
  build)
    bash "$root/tools/single-file.sh" "$work/checker.cpp" || exit 1
    "$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/checker" "$work/checker.cpp" || exit 1
    ;;
  cms)
    # Options built in: the files alone make a CMS run with points.
    bash "$root/tools/single-file.sh" "$work/checker-cms.cpp" --judge=cms --score || exit 1
    "$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/checker-cms" "$work/checker-cms.cpp" || exit 1
    printf '7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n' >"$work/in.txt"
    : >"$work/ans.txt"
    printf '4 7\n1 5\n1 6\n3 4\n2 3\n1 2\n' >"$work/out.txt"
    got=$("$work/checker-cms" "$work/in.txt" "$work/ans.txt" "$work/out.txt" 2>"$work/err.txt")
    status=$?
    # The order cuts one vertex off each time: depth 6 against std's 4, so
    # the points are 4 / 6.
    if [ "$status" != 0 ] || [ "$got" != 0.666667 ] ||
       [ "$(cat "$work/err.txt")" != "points 0.666667 your depth 6, std depth 4" ]; then
      echo "built-in --judge=cms --score: status $status, stdout '$got', stderr '$(cat "$work/err.txt")'"
      exit 1
    fi
    ;;
  *)
    echo "usage: single_file.sh build|cms CXX WORKDIR" >&2
    exit 2
    ;;
esac
