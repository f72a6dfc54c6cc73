#!/usr/bin/env bash
# --explain where its work's bound leaves steps of the listed chain unknown
# (`?`), which happens only above 256 vertices: the summary must then say
# "at least L of D", L the larger of the lost steps found and D - C. How
# many steps the bound lets through is the tool's own affair, so the chain
# is read for its `?` and `lost` marks; every other number is worked out
# below.
#
# The tree, n = 5004: T = the star of 50 stars of 50 leaves ({starofstars 50
# 50} of tests/support/rows.sh, vertices 1..2551) listed backwards, and S =
# the star of centre 2552 with the 2452 leaves 2553..5004, joined by the
# pair 2552 1 listed first, then T's pairs, then S's from 2552 2553 on.
#   A star of j stars of l leaves has least depth j + l: the centre's edges
#   at levels 1..j, each star's l leaves below its own (fewer leaves on one
#   star: max over t of t + l_t, the largest stars cut first).
#   Least, C: 2552 has degree 2453, and cutting 2552 1 first leaves S (2452)
#   and T (100): 2453.
#   Listed: 2552 1 at level 1; S's leaves at levels 2..2453; T, listed
#   backwards, loses one edge a level (its leaves from the last one of
#   vertex 51, then its centre's edges): levels 2..2551, so D = 2551, and
#   the deepest chain goes down T.
#   Std: 2552 1 has the smallest larger side (2551 against 4953 and 5003),
#   so it is cut first: S then takes 2452 levels, T 100: 2453. In T the
#   centre's edges tie (larger side 2500) and the search from 1 meets 1 51
#   first (T's pairs listed backwards), so 1 c is cut at level 53 - c and
#   the leaves of c below it in the order listed, leaf q of c (counted in
#   that order) at level 53 - c + q.
#   Deeper than std: listed, leaf q of c sits at level 1 + 50 (51 - c) + q,
#   deeper for c <= 50 (49 * 50 = 2450 leaves, not those of 51), and T's
#   50 centre edges (levels 2502..2551 against 2..51): 2500 of 5003.
#   First lost cut: K_2 = T (100), K_3 = T less leaf 2551 of 51 (99), K_4 =
#   T less 2551 and 2550 (99): step 3, edge 3 (51 2550), sides 2549 | 1,
#   needing 99; its deeper side is the one with vertex 51. In K_3 only a
#   centre edge 1 c of a star of 50 leaves (c in 2..50) cut first reaches
#   99, and 1 c is input edge 2553 - c; the listed order takes K_3 to
#   2551 - 2 = 2549.
# Usage: explain_work_cap.sh CHECKER
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
awk 'BEGIN {
  print 5004; print "2552 1"
  n = 0
  for (c = 2; c <= 51; c++) p[++n] = "1 " c
  v = 52
  for (c = 2; c <= 51; c++) for (i = 0; i < 50; i++) p[++n] = c " " v++
  for (i = n; i >= 1; i--) print p[i]
  for (leaf = 2553; leaf <= 5004; leaf++) print "2552 " leaf
}' >"$tmp/in"
timeout 120 "$bin" --explain <"$tmp/in" >"$tmp/out" 2>"$tmp/err"
status=$?
failed=0
fail() { echo "$*"; failed=1; }
[ "$status" = 0 ] || fail "exit status $status: $(head -c 300 "$tmp/err")"

# The chain's rows: "... sides | best lost ..." with best a number or `?`.
unknown=$(grep -cE '\| +[0-9]+ +\?( |$)' "$tmp/out")
lost=$(grep -cE '\| +[0-9]+ +[0-9?]+  lost( |$)' "$tmp/out")
[ "$unknown" -gt 0 ] || fail "no step of the chain is left unknown: the test no longer reaches the bound"
at_least=$(( lost > 2551 - 2453 ? lost : 2551 - 2453 ))

expect_line() {  # N TEXT: line N of the text is TEXT
  local got
  got=$(sed -n "${1}p" "$tmp/out")
  [ "$got" = "$2" ] || fail "line $1: expected '$2', got '$got'"
}
expect_line 1 "summary"
expect_line 2 "  your solution: depth 2551"
expect_line 3 "  std solution: depth 2453"
expect_line 4 "  least possible depth: 2453"
expect_line 5 "  edges deeper in your solution than in std's: 2500 of 5003"
expect_line 6 "  lost cuts on your deepest chain: at least $at_least of 2551"
expect_line 7 "  first lost cut: level 3, edge 3 (51 2550), sides 2549 | 1; the side with vertex 51, 2549 vertices, still needs depth 99"
hint=$(sed -n 8p "$tmp/out")
if [[ $hint =~ ^\ \ hint:\ move\ edge\ ([0-9]+)\ \(1\ ([0-9]+)\)\ to\ just\ before\ edge\ 3\ \(51\ 2550\),\ to\ cut\ it\ first\ in\ the\ component\ of\ 2550\ vertices,\ whose\ least\ depth\ is\ 99\ \(yours:\ 2549\)$ ]]; then
  e=${BASH_REMATCH[1]} c=${BASH_REMATCH[2]}
  if [ "$c" -lt 2 ] || [ "$c" -gt 50 ] || [ "$e" != $((2553 - c)) ]; then
    fail "line 8 names no centre edge of a star of 50: $hint"
  fi
else
  fail "line 8: $hint"
fi
[ "$failed" = 0 ]
