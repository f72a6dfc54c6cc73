#!/usr/bin/env bash
# New packages as a setter makes them: tools/new-problem.sh writes one of
# each kind in the legacy format (new_problem_2025.sh: the 2025-09 one), the setter lists their own tests in three groups (one written
# by hand, one dropped into data/ as checker --hunt --out would), then the
# package's generators/make.sh runs, and again after the package is moved
# away from the repository and a test is taken out. Checked: the files a new
# package holds (the example's own), the tests, answers and score ranges,
# which test breaks the wrong submission and the failure when none does,
# the validators built and run as the judge runs them, and that the
# setter's files come out of both runs byte for byte as they went in.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "$*" >&2
  failed=1
}
new=$root/tools/new-problem.sh

# Refusals: a short name that is not lowercase letters and digits, a folder
# that holds something.
mkdir -p "$tmp/full"
: >"$tmp/full/x"
for bad in "$tmp/Edge" "$tmp/full"; do
  bash "$new" "$bad" >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" = 2 ] && [ "$(wc -l <"$tmp/err")" = 1 ] || fail "new-problem $bad: status $status, $(cat "$tmp/err")"
done
[ ! -e "$tmp/Edge" ] || fail "new-problem wrote the refused $tmp/Edge"

bash "$new" "$tmp/pass" --legacy >/dev/null || fail "new-problem pass --legacy failed"
bash "$new" "$tmp/points" --scoring --legacy >/dev/null || fail "new-problem points --scoring --legacy failed"
[ "$failed" = 0 ] || exit 1

# What a new package holds: the example's files, but its own problem.yaml
# and tests.txt, and the tool as one file, as tools/single-file.sh writes it.
bash "$root/tools/single-file.sh" "$tmp/one.cpp"
for kind in pass:judge:wrong_answer points:scoring:partially_accepted; do
  IFS=: read -r name example wrong <<<"$kind"
  pkg=$tmp/$name
  expected="generators/checker.cpp generators/judge.sh generators/make.sh generators/tests.txt
input_validators/strict/.gitignore input_validators/strict/build input_validators/strict/run
output_validators/edge_order/.gitignore output_validators/edge_order/build output_validators/edge_order/run
problem.yaml problem_statement/problem.en.tex submissions/accepted/balanced.cpp
submissions/$wrong/input_order.cpp"
  [ "$(cd "$pkg" && find . -type f | sed 's|^\./||' | sort)" = "$(echo $expected | tr ' ' '\n' | sort)" ] ||
    fail "$name: the package holds $(cd "$pkg" && find . -type f | sort | tr '\n' ' ')"
  for f in $expected; do
    case $f in
      problem.yaml | generators/tests.txt) ;;
      generators/checker.cpp) cmp -s "$tmp/one.cpp" "$pkg/$f" || fail "$name: $f is not the tool's one file" ;;
      *) cmp -s "$root/examples/$example/$f" "$pkg/$f" || fail "$name: $f differs from examples/$example/$f" ;;
    esac
  done
done
grep -qx 'validation: custom' "$tmp/pass/problem.yaml" && ! grep -q '^type:' "$tmp/pass/problem.yaml" ||
  fail "pass: problem.yaml is not a pass-fail one"
grep -qx 'type: scoring' "$tmp/points/problem.yaml" && grep -qx 'validation: custom score' "$tmp/points/problem.yaml" &&
  grep -qx 'validator_flags: --score' "$tmp/points/problem.yaml" || fail "points: problem.yaml is not a scoring one"

# The setter's own tests. Every path below is listed from vertex 1 (the
# shape path under --shuffle=none): cut in that order, each cut takes one
# vertex off, so the input order of a path of N vertices has depth N - 1,
# while halving it takes ceil(log2 N) levels: 3 for 5 vertices, 4 for 9, 2
# for 3 and 1 for 2. Any order of a star of N vertices cuts one leaf at a
# time: N - 1 levels for every order, the std's too.
cat >"$tmp/points/generators/tests.txt" <<'EOF'
# group       name  input
sample        1     --generate=path --n=5 --shuffle=none
secret/small  1     --generate=path --n=5 --shuffle=none
secret/small  2     < star4.txt
secret/large  1     --generate=path --n=9 --shuffle=none
EOF
printf '4\n1 2\n1 3\n1 4\n' >"$tmp/points/generators/star4.txt"
mkdir -p "$tmp/points/data/secret/large"
printf '3\n1 2\n2 3\n' >"$tmp/points/data/secret/large/found.in"
cat >"$tmp/pass/generators/tests.txt" <<'EOF'
sample    1  --generate=path --n=5 --shuffle=none
secret/a  1  --generate=star --n=6
secret/b  1  --generate=path --n=2
EOF
# The setter's files: every file but what make.sh makes (and the
# validators' binaries, which their build scripts make).
sums() {
  (cd "$1" && find . -type f ! -path './data/*' ! -name made.txt ! -name checker.cpp ! -name checker |
    sort | xargs sha256sum
    sha256sum generators/checker.cpp data/secret/large/found.in 2>/dev/null)
}
sums "$tmp/points" >"$tmp/points.sums"
sums "$tmp/pass" >"$tmp/pass.sums"

# remake PACKAGE STDOUT: runs the package's make.sh, which must succeed and
# print STDOUT, the slowest times of its table left out (they vary).
remake() {
  local out
  out=$(bash "$1/generators/make.sh" 2>"$tmp/err") || { fail "$1: make.sh failed: $(cat "$tmp/err")"; return; }
  out=$(echo "$out" | sed 's/ | slowest [0-9.]* s.*//')
  [ "$out" = "$2" ] || fail "$1: make.sh printed '$out', expected '$2'"
}
# The input order of the path of 5 earns 3 / 4, of the path of 9 4 / 8, of
# the star and of the path of 3 (found) 1; in a scoring package the
# sample's points are shown and not counted; the tests go in the order of
# their paths.
limits="time limit 1 s (runs stopped at 2 s), memory 1024 MiB, output 8 MiB"
remake "$tmp/points" "accepted/balanced.cpp: accepted | AC 5 | points large 2/2 small 2/2 total 4/4
$limits
partially_accepted/input_order.cpp: partially_accepted | AC 5: sample/1 (A 4 J 3, points 0.75), secret/large/1 (A 8 J 4, points 0.5), secret/small/1 (A 4 J 3, points 0.75) | points large 1.5/2 small 1.75/2 total 3.25/4"
remake "$tmp/pass" "accepted/balanced.cpp: accepted | AC 3
$limits
wrong_answer/input_order.cpp: wrong_answer | AC 2; WA 1: sample/1 (A 4 J 3)"

# ranges PACKAGE: each testdata.yaml under data/ as "FOLDER RANGE FLAGS".
ranges() {
  (cd "$1" && for d in $(find data -name testdata.yaml -printf '%h\n' | LC_ALL=C sort); do
    echo "$d $(sed -n 's/^range: //p' "$d/testdata.yaml") $(sed -n 's/^grader_flags: //p' "$d/testdata.yaml")"
  done)
}
# build PACKAGE...: builds the validators of the packages by their own
# scripts, side by side.
build() {
  local pids=() p v
  for p in "$@"; do
    for v in "$p/input_validators/strict" "$p/output_validators/edge_order"; do
      "$v/build" &
      pids+=($!)
    done
  done
  for p in "${pids[@]}"; do
    wait "$p" || { fail "a validator does not build"; return 1; }
  done
}
# check PACKAGE DEPTHS: the validators built by their own scripts; every
# test input valid for the input validator, every answer accepted by the
# output validator as a team's output, at the depth DEPTHS names for it
# ("TEST DEPTH ...", every test of the package).
check() {
  local pkg=$1 in t depth status msg
  [ -x "$pkg/output_validators/edge_order/checker" ] || build "$pkg" || return
  flags=$(sed -n 's/^validator_flags: *//p' "$pkg/problem.yaml")
  [ "$(cd "$pkg/data" && find . -name '*.in' | sed 's|^\./||; s|\.in$||' | sort | tr '\n' ' ')" = "$(echo "$2" | tr ' ' '\n' | sed -n 'p;n' | sort | tr '\n' ' ')" ] ||
    fail "$pkg: the tests are $(cd "$pkg/data" && find . -name '*.in' | sort | tr '\n' ' ')"
  set -- $2
  while [ $# -ge 2 ]; do
    t=$1 depth=$2
    shift 2
    in=$pkg/data/$t.in
    "$pkg/input_validators/strict/run" <"$in" 2>/dev/null
    status=$?
    [ "$status" = 42 ] || fail "$pkg: the input validator on $t: status $status"
    rm -rf "$tmp/fb"
    mkdir "$tmp/fb"
    "$pkg/output_validators/edge_order/run" "$in" "${in%.in}.ans" "$tmp/fb" $flags <"${in%.in}.ans"
    status=$?
    msg=$(cat "$tmp/fb/judgemessage.txt")
    [ "$status" = 42 ] && case $msg in *"your depth $depth, answer depth $depth") true ;; *) false ;; esac ||
      fail "$pkg: the answer of $t judged as a team's output: status $status, $msg"
  done
}

build "$tmp/pass" "$tmp/points"
check "$tmp/pass" "sample/1 3 secret/a/1 5 secret/b/1 1"
[ -z "$(ranges "$tmp/pass")" ] || fail "pass: a pass-fail package got testdata.yaml files: $(ranges "$tmp/pass")"
check "$tmp/points" "sample/1 3 secret/small/1 3 secret/small/2 3 secret/large/1 4 secret/large/found 2"
# Each group's range is its count of tests; the top's is the secret ones'.
[ "$(ranges "$tmp/points")" = "data 0 4 ignore_sample
data/sample 0 1 ''
data/secret 0 4 ''
data/secret/large 0 2 ''
data/secret/small 0 2 ''" ] || fail "points: the ranges are $(ranges "$tmp/points")"
cmp -s "$tmp/points/generators/star4.txt" "$tmp/points/data/secret/small/2.in" ||
  fail "points: the hand-made test is not its file"
[ "$(cat "$tmp/points/data/sample/1.in")" = "$(printf '5\n1 2\n2 3\n3 4\n4 5')" ] ||
  fail "points: sample 1 is not the path of 5 listed from vertex 1"

# Moved away from the repository, one test taken out: made again from the
# package's files alone, the setter's untouched.
mkdir "$tmp/elsewhere"
mv "$tmp/points" "$tmp/elsewhere/points"
pkg=$tmp/elsewhere/points
sed -i '/^secret\/small  2/d' "$pkg/generators/tests.txt"
(cd "$pkg" && sha256sum generators/tests.txt) >"$tmp/tests.sum"
remake "$pkg" "accepted/balanced.cpp: accepted | AC 4 | points large 2/2 small 1/1 total 3/3
$limits
partially_accepted/input_order.cpp: partially_accepted | AC 4: sample/1 (A 4 J 3, points 0.75), secret/large/1 (A 8 J 4, points 0.5), secret/small/1 (A 4 J 3, points 0.75) | points large 1.5/2 small 0.75/1 total 2.25/3"
check "$pkg" "sample/1 3 secret/small/1 3 secret/large/1 4 secret/large/found 2"
[ "$(ranges "$pkg")" = "data 0 3 ignore_sample
data/sample 0 1 ''
data/secret 0 3 ''
data/secret/large 0 2 ''
data/secret/small 0 1 ''" ] || fail "points, moved: the ranges are $(ranges "$pkg")"
grep -v ' \./generators/tests.txt$' "$tmp/points.sums" >"$tmp/want"
sums "$pkg" | grep -v ' \./generators/tests.txt$' >"$tmp/got"
diff "$tmp/want" "$tmp/got" >&2 || fail "points: make.sh changed the setter's files"
(cd "$pkg" && sha256sum -c --quiet "$tmp/tests.sum") || fail "points: make.sh changed tests.txt"
remake "$tmp/pass" "accepted/balanced.cpp: accepted | AC 3
$limits
wrong_answer/input_order.cpp: wrong_answer | AC 2; WA 1: sample/1 (A 4 J 3)"
sums "$tmp/pass" | diff "$tmp/pass.sums" - >&2 || fail "pass: make.sh changed the setter's files"

# A line that says nothing of its input, after one that makes data/secret/1
# (which the next run must take as its own), and a group that is neither
# sample nor secret: each a tests.txt (\n between lines) and make.sh's one
# line, status 1. (Tests that cannot break a wrong submission send it to
# the hunt: tests/judge/submissions.sh.)
while IFS='|' read -r list expected; do
  printf '%b\n' "$list" >"$tmp/pass/generators/tests.txt"
  bash "$tmp/pass/generators/make.sh" >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" = 1 ] && [ "$(cat "$tmp/err")" = "make.sh: $expected" ] ||
    fail "pass, tests.txt '$list': status $status, $(cat "$tmp/err")"
done <<'EOF'
secret 1 --generate=path --n=3\nsecret 2|tests.txt line 2 (secret 2): the line says nothing of how the input is made
public 1 --generate=star --n=6|tests.txt line 1 (public 1): the group must be sample, secret or a folder below one of them, such as secret/small
EOF

# The legacy scoring package's own settings: a range that its tests cannot
# fill and a group's input validator flags that one of its tests breaks,
# each refused naming the file and the test (the moved package has one test
# in secret/small, the path of 9 in secret/large). Each row: the file, its
# text (\n between lines), make.sh's last line; status 1, and the file left
# as it was.
while IFS='|' read -r file text expected; do
  printf '%b' "$text" >"$pkg/$file"
  cp "$pkg/$file" "$tmp/want"
  bash "$pkg/generators/make.sh" >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" = 1 ] && [ "$(tail -n 1 "$tmp/err")" = "make.sh: $expected" ] ||
    fail "points, $file '$text': status $status, $(tail -n 1 "$tmp/err")"
  cmp -s "$tmp/want" "$pkg/$file" || fail "points: make.sh changed the setter's $file"
  rm "$pkg/$file"
done <<'EOF'
data/secret/small/testdata.yaml|range: 0 0\n|data/secret/small/testdata.yaml: range '0 0' does not hold the points its 1 test can earn (0 to 1)
data/secret/large/testdata.yaml|input_validator_flags: --max-n=4\n|tests.txt line 4 (secret/large 1): data/secret/large/1.in is not a valid test under input_validator_flags '--max-n=4' of data/secret/large/testdata.yaml: line 1: the vertex count 9 violates the range [1, 4]
EOF

exit "$failed"
