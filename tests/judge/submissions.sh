#!/usr/bin/env bash
# generators/judge.sh, which make.sh runs last: every submission of a new
# package on every test under the limits of problem.yaml, a line each, and
# the hunt for a wrong one that no test breaks. Hostile submissions: one
# that sleeps with a sleeping child, one killed by SIGSEGV that leaves a
# sleeping child behind, one that asks for more memory than the limit, one
# wrong only on trees of 6 vertices (which the tests lack), a fast one
# under time_limit_exceeded/ and a right one under wrong_answer/. Then the
# points of a scoring package, in both layouts.
# Usage: submissions.sh [CHECKER]
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "$*" >&2
  failed=1
}
command -v python3 >/dev/null || { echo "python3 is missing" >&2; exit 77; }
# expect FILE TEXT: FILE holds TEXT.
expect() {
  [ "$(cat "$1")" = "$2" ] || fail "$(basename "$1") is
$(cat "$1")
expected
$2"
}

# The trees: the path of N vertices listed from vertex 1 (path under
# --shuffle=none), cut in that order, loses one vertex a cut: depth N - 1,
# where halving takes ceil(log2 N) levels (3 for 5, 4 for 9). Every order
# of a star of N vertices cuts a leaf at a time: N - 1 levels, the std's too.
# The package is 2025-09, the default; without the time limit it comes
# with, the limit is worked out from the accepted runs.
pkg=$tmp/edges
bash "$root/tools/new-problem.sh" "$pkg" >/dev/null || { echo "new-problem failed" >&2; exit 1; }
sed -i '/^  time_limit:/d' "$pkg/problem.yaml"
cat >"$pkg/generators/tests.txt" <<'EOF'
sample        1  --generate=path --n=5 --shuffle=none
secret/small  1  --generate=path --n=5 --shuffle=none
secret/small  2  --generate=star --n=4
secret/large  1  --generate=path --n=9 --shuffle=none
EOF
subs=$pkg/submissions
mkdir -p "$subs/time_limit_exceeded" "$subs/run_time_error"
cat >"$subs/time_limit_exceeded/sleeps.py" <<'EOF'
import os, time
os.fork()
time.sleep(60)
EOF
cat >"$subs/run_time_error/segfaults.py" <<'EOF'
import os, signal, time
if os.fork() == 0:
    time.sleep(60)
os.kill(os.getpid(), signal.SIGSEGV)
EOF
cat >"$subs/run_time_error/greedy.py" <<'EOF'
block = bytearray(4 << 30)
EOF
# The balanced order but on 6 vertices, where it prints the input order.
sed 's|^  decompose(1);$|  if (n == 6) for (int e = 0; e + 1 < n; ++e) order.push_back(e); else decompose(1);|' \
  "$subs/accepted/balanced.cpp" >"$subs/wrong_answer/at_six.cpp"
grep -q 'n == 6' "$subs/wrong_answer/at_six.cpp" || fail "at_six.cpp: balanced.cpp has no line '  decompose(1);'"
cp "$subs/accepted/balanced.cpp" "$subs/time_limit_exceeded/fast.cpp"
cp "$subs/accepted/balanced.cpp" "$subs/wrong_answer/right.cpp"

# The first pass hunts at_six and right (1 s, in which nothing breaks the
# balanced order), adds the test that breaks at_six and makes the package
# again; the second pass judges every submission on it too. The sleeper is
# cut at the time limit (1 s, the least, as the accepted runs take
# milliseconds) plus a second, past its 1.5 times, and the rest of its
# tests are not run. The memory limit is problem.yaml's. The greedy one's
# allocation fails, which Python reports with status 1. fast and right fail
# both passes. The depths on the hunted tree are shown as A a J j here and
# checked below.
status=0
CHECKER_HUNT_SECONDS=1 bash "$pkg/generators/make.sh" >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] || fail "make.sh: status $status, expected 1: $(cat "$tmp/err")"
sed 's/ | slowest [0-9.]* s\( on [a-z0-9/_]*\)\?$//; s/(runs stopped at [0-9.]* s)/(runs stopped at ...)/
  s|secret/hunt/at_six (A [0-9]* J [0-9]*)|secret/hunt/at_six (A a J j)|' "$tmp/out" >"$tmp/table"
expect "$tmp/table" "accepted/balanced.cpp: accepted | AC 4
time limit 1 s (runs stopped at ...), memory 256 MiB, output 8 MiB
run_time_error/greedy.py: run_time_error | RTE 4: sample/1 (exit status 1), secret/large/1 (exit status 1), secret/small/1 (exit status 1), secret/small/2 (exit status 1)
run_time_error/segfaults.py: run_time_error | RTE 4: sample/1 (killed by SIGSEGV), secret/large/1 (killed by SIGSEGV), secret/small/1 (killed by SIGSEGV), secret/small/2 (killed by SIGSEGV)
time_limit_exceeded/fast.cpp: time_limit_exceeded | AC 4
time_limit_exceeded/sleeps.py: time_limit_exceeded | TLE 1: sample/1 (more than 1 s); not run 3
wrong_answer/at_six.cpp: wrong_answer | AC 4
wrong_answer/input_order.cpp: wrong_answer | AC 1; WA 3: sample/1 (A 4 J 3), secret/large/1 (A 8 J 4), secret/small/1 (A 4 J 3)
wrong_answer/right.cpp: wrong_answer | AC 4
accepted/balanced.cpp: accepted | AC 5
time limit 1 s (runs stopped at ...), memory 256 MiB, output 8 MiB
run_time_error/greedy.py: run_time_error | RTE 5: sample/1 (exit status 1), secret/hunt/at_six (exit status 1), secret/large/1 (exit status 1), secret/small/1 (exit status 1), secret/small/2 (exit status 1)
run_time_error/segfaults.py: run_time_error | RTE 5: sample/1 (killed by SIGSEGV), secret/hunt/at_six (killed by SIGSEGV), secret/large/1 (killed by SIGSEGV), secret/small/1 (killed by SIGSEGV), secret/small/2 (killed by SIGSEGV)
time_limit_exceeded/fast.cpp: time_limit_exceeded | AC 5
time_limit_exceeded/sleeps.py: time_limit_exceeded | TLE 1: sample/1 (more than 1 s); not run 4
wrong_answer/at_six.cpp: wrong_answer | AC 4; WA 1: secret/hunt/at_six (A a J j)
wrong_answer/input_order.cpp: wrong_answer | AC 1; WA 4: sample/1 (A 4 J 3), secret/hunt/at_six (A a J j), secret/large/1 (A 8 J 4), secret/small/1 (A 4 J 3)
wrong_answer/right.cpp: wrong_answer | AC 5"
expect "$tmp/err" "judge.sh: time_limit_exceeded/fast.cpp: it is within the time limit (1 s) on every test
judge.sh: wrong_answer/at_six.cpp: no test breaks it; hunting for a tree that does (at most 1 s)
$(grep '^judge.sh: wrong_answer/at_six.cpp: the hunt broke it' "$tmp/err")
judge.sh: wrong_answer/right.cpp: no test breaks it; hunting for a tree that does (at most 1 s)
judge.sh: wrong_answer/right.cpp: no test breaks it, and the hunt found none in 1 s: add a test that does
make.sh: making the package again with the tests the hunt added
judge.sh: time_limit_exceeded/fast.cpp: it is within the time limit (1 s) on every test
judge.sh: wrong_answer/right.cpp: no test breaks it, those the hunt added included"
grep -qx "judge.sh: wrong_answer/at_six.cpp: the hunt broke it on a tree of 6 vertices (wrong answer: your depth [0-9]*, std depth [0-9]*): added the test secret/hunt/at_six (generators/hunt/at_six.in and its line in tests.txt)" "$tmp/err" ||
  fail "make.sh did not say what the hunt added: $(cat "$tmp/err")"
# The hunted test: a tree of 6 vertices in generators/hunt/ and in data/
# with its answer, nothing else, on which at_six (and so the input order)
# is deeper than the std.
grep -o 'secret/hunt/at_six (A [0-9]* J [0-9]*)' "$tmp/out" | tr -d '()' | while read -r _ _ a _ j; do
  [ "$a" -gt "$j" ] || fail "the hunted test: A $a, J $j"
done
[ "$(tail -n 1 "$pkg/generators/tests.txt")" = "secret/hunt   at_six   < hunt/at_six.in" ] ||
  fail "tests.txt ends with $(tail -n 1 "$pkg/generators/tests.txt")"
[ "$(head -n 1 "$pkg/generators/hunt/at_six.in")" = 6 ] && cmp -s "$pkg/generators/hunt/at_six.in" "$pkg/data/secret/hunt/at_six.in" ||
  fail "the hunted test is not a tree of 6 vertices in generators/hunt/ and data/secret/hunt/"
[ "$(cd "$pkg/data/secret/hunt" && ls)" = "at_six.ans
at_six.in" ] || fail "data/secret/hunt holds $(ls "$pkg/data/secret/hunt")"
# No process of a submission is left (a zombie not yet reaped has no
# command line).
left=$(grep -las -- "$subs/" /proc/[0-9]*/cmdline || true)
[ -z "$left" ] || fail "left running: $left"

# Points, on the same tests, by judge.sh alone. The input order earns J / A
# a test: 3/4 on the path of 5, 1 on the star of 4, 4/8 on the path of 9.
# Legacy: each test worth 1, a group the sum of its tests'. 2025-09: small
# bounded at 30 and scored by its worst test, large at 70: 30 * 3/4 and
# 70 * 1/2; the secret group adds them up.
rm -r "$subs/time_limit_exceeded" "$subs/run_time_error" "$subs/wrong_answer/at_six.cpp" "$subs/wrong_answer/right.cpp"
mkdir "$subs/partially_accepted"
mv "$subs/wrong_answer/input_order.cpp" "$subs/partially_accepted/"
rm -r "$pkg/data/secret/hunt"
# The tool built by CMake (the argument) is the package's checker.cpp
# built; without it, that is built.
checker=${1:-}
if [ -z "$checker" ]; then
  checker=$tmp/checker
  "${CXX:-g++}" -std=c++17 -O0 -o "$checker" "$pkg/generators/checker.cpp" || fail "checker.cpp does not build"
fi
# judged LINE...: judge.sh's table, problem.yaml made of the LINEs.
judged() {
  printf '%s\n' 'name: Edge Order' "$@" >"$pkg/problem.yaml"
  bash "$pkg/generators/judge.sh" "$checker" >"$tmp/out" 2>"$tmp/err" || fail "judge.sh: $(cat "$tmp/err")"
}
judged 'type: scoring' 'validation: custom score' 'validator_flags: --score'
grep -qx "partially_accepted/input_order.cpp: partially_accepted | AC 4: sample/1 (A 4 J 3, points 0.75), secret/large/1 (A 8 J 4, points 0.5), secret/small/1 (A 4 J 3, points 0.75) | points large 0.5/1 small 1.75/2 total 2.25/3 | slowest .*" "$tmp/out" ||
  fail "legacy points: $(cat "$tmp/out")"
printf 'output_validator_args: [--score]\n' >"$pkg/data/test_group.yaml"
printf 'max_score: 30\nscore_aggregation: min\n' >"$pkg/data/secret/small/test_group.yaml"
printf 'max_score: 70\n' >"$pkg/data/secret/large/test_group.yaml"
judged 'problem_format_version: 2025-09' 'type: scoring' 'limits:' '  time_limit: 0.5  # seconds' '  memory: 512'
grep -qx "time limit 0.5 s (runs stopped at 1.5 s), memory 512 MiB, output 8 MiB" "$tmp/out" &&
  grep -q "^partially_accepted/input_order.cpp: .* | points large 35/70 small 22.5/30 total 57.5/100 | slowest" "$tmp/out" ||
  fail "2025-09 points: $(cat "$tmp/out")"
# secret bounded at 100 too: its groups keep their own points (not 100
# times the mean of their shares, 62.5). The type as a list, as the
# format allows.
printf 'max_score: 100\n' >"$pkg/data/secret/test_group.yaml"
judged 'problem_format_version: 2025-09' 'type: [scoring]' 'limits:' '  time_limit: 0.5' '  memory: 512'
grep -q "^partially_accepted/input_order.cpp: .* | points large 35/70 small 22.5/30 total 57.5/100 | slowest" "$tmp/out" ||
  fail "2025-09 points, secret bounded: $(cat "$tmp/out")"
# large requires the star of small, on which the input order is now a pair
# too many: small earns 30 * 0 by its worst test, large nothing, though its
# path earns half; the rejection fails the folder.
printf 'max_score: 70\nrequire_pass: [secret/small/2]\n' >"$pkg/data/secret/large/test_group.yaml"
sed -i 's|^  return 0;|  if (n == 4) std::printf("1 2\\n");\n&|' "$subs/partially_accepted/input_order.cpp"
bash "$pkg/generators/judge.sh" "$checker" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 1 ] && grep -q "^partially_accepted/input_order.cpp: .*; WA 1: secret/small/2 (.*) | points large 0/70 small 0/30 total 0/100 | slowest" "$tmp/out" &&
  [ "$(cat "$tmp/err")" = "judge.sh: partially_accepted/input_order.cpp: it is rejected on a test that counts" ] ||
  fail "require_pass: status $status, $(cat "$tmp/out" "$tmp/err")"
exit "$failed"
