#!/usr/bin/env bash
# The one-file form of the tool: writes it with tools/single-file.sh, builds
# it with the one-line command that judges use (warnings as errors), and runs
# the end-to-end table and the judge-mode table against that binary.
# Usage: single_file.sh CXX WORKDIR
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=$1
work=$2
mkdir -p "$work"
bash "$root/tools/single-file.sh" "$work/checker.cpp" || exit 1
"$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/checker" "$work/checker.cpp" || exit 1

failed=0
for dir in "$root"/tests/e2e/*/; do
  dir=${dir%/}
  [ -f "$dir/stdin" ] || continue
  if ! out=$(bash "$root/tests/e2e/run_case.sh" "$work/checker" "$dir" 2>&1); then
    echo "e2e $(basename "$dir"):"
    echo "$out"
    failed=1
  fi
done
table=$root/tests/judge/cases.txt
while IFS='|' read -r name _; do
  case $name in '#'* | '') continue ;; esac
  name=${name// /}
  if ! out=$(bash "$root/tests/judge/run.sh" "$work/checker" "$table" "$name" 2>&1); then
    echo "judge $name:"
    echo "$out"
    failed=1
  fi
done <"$table"

# Options built in: the files alone make a CMS run with points.
bash "$root/tools/single-file.sh" "$work/checker-cms.cpp" --judge=cms --score || exit 1
"$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/checker-cms" "$work/checker-cms.cpp" || exit 1
printf '7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n' >"$work/in.txt"
: >"$work/ans.txt"
printf '4 7\n1 5\n1 6\n3 4\n2 3\n1 2\n' >"$work/out.txt"
got=$("$work/checker-cms" "$work/in.txt" "$work/ans.txt" "$work/out.txt" 2>"$work/err.txt")
status=$?
if [ "$status" != 0 ] || [ "$got" != 0.6666666667 ] ||
   [ "$(cat "$work/err.txt")" != "points 0.6666666667 your depth 6, std depth 4" ]; then
  echo "built-in --judge=cms --score: status $status, stdout '$got', stderr '$(cat "$work/err.txt")'"
  failed=1
fi
# A built-in option is one meaning too: another --judge= on the command line
# is refused, in the channels of the built-in one (CMS: status 1, no score).
got=$("$work/checker-cms" --judge=testlib "$work/in.txt" "$work/ans.txt" "$work/out.txt" 2>"$work/err.txt")
status=$?
if [ "$status" != 1 ] || [ -n "$got" ] ||
   [ "$(cat "$work/err.txt")" != "FAIL --judge is given twice, as '--judge=cms' and as '--judge=testlib'; try 'checker --help'" ]; then
  echo "built-in --judge=cms, then --judge=testlib: status $status, stdout '$got', stderr '$(cat "$work/err.txt")'"
  failed=1
fi

# The file has the ordinary permissions of a source file.
mode=$(stat -c %a "$work/checker.cpp")
[ "$mode" = 644 ] || { echo "single file written with mode $mode, not 644"; failed=1; }

# Options are checked when the script runs: an unknown one, a bad value and
# an unknown shape are refused there with status 2, and nothing is written.
for opts in "--frobnicate" "--validate --max-n=0" "--generate=tree" "--judge=cms --frobnicate"; do
  rm -f "$work/refused.cpp"
  # shellcheck disable=SC2086
  bash "$root/tools/single-file.sh" "$work/refused.cpp" $opts 2>"$work/err.txt"
  status=$?
  if [ "$status" != 2 ] || [ -e "$work/refused.cpp" ] ||
     ! grep -q "^single-file: the built-in options '$opts' are refused: " "$work/err.txt"; then
    echo "built-in '$opts': status $status (expected 2), stderr '$(cat "$work/err.txt")'"
    failed=1
  fi
done

# A Kattis input validator and a generator from the same script: the strict
# reader's statuses 42 and 43, and a shape whose --n comes at run time.
bash "$root/tools/single-file.sh" "$work/validator.cpp" --validate --judge=kattis || exit 1
"$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/validator" "$work/validator.cpp" || exit 1
bash "$root/tools/single-file.sh" "$work/generator.cpp" --generate=path --shuffle=none || exit 1
"$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$work/generator" "$work/generator.cpp" || exit 1
"$work/validator" <"$work/in.txt"
status=$?
[ "$status" = 42 ] || { echo "built-in --validate --judge=kattis on a valid tree: status $status"; failed=1; }
printf '2\r\n1 2\r\n' | "$work/validator" 2>/dev/null
status=$?
[ "$status" = 43 ] || { echo "built-in --validate --judge=kattis on CRLF: status $status"; failed=1; }
got=$("$work/generator" --n=3)
[ "$got" = "$(printf '3\n1 2\n2 3')" ] || { echo "built-in --generate=path --n=3: '$got'"; failed=1; }
[ "$failed" = 0 ] && echo "single file: every case passes"
[ "$failed" = 0 ]
