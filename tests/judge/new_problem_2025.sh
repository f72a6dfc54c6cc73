#!/usr/bin/env bash
# New packages in the 2025-09 format, the default of tools/new-problem.sh:
# the files each kind holds, a scoring package of three weighted groups
# with the setter's own test_group.yaml files kept byte for byte and
# obeyed, the validators' own tests judged as BAPCtools judges them by the
# validators built by their own scripts, the answers accepted with
# case_sensitive and space_change_sensitive, and the settings a verifier
# refuses refused by make.sh, naming the file and the test.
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
bash "$new" "$tmp/new" >/dev/null || fail "new-problem new failed"
bash "$new" "$tmp/newpoints" --scoring >/dev/null || fail "new-problem newpoints --scoring failed"
[ "$failed" = 0 ] || exit 1

# The 2025-09 format, the default: the example's files in its folders
# (statement/, output_validator/), and a problem.yaml of its own.
for kind in new:wrong_answer:pass-fail newpoints:partially_accepted:scoring; do
  IFS=: read -r name wrong type <<<"$kind"
  pkg=$tmp/$name
  expected="generators/checker.cpp generators/judge.sh generators/make.sh generators/tests.txt
input_validators/strict/.gitignore input_validators/strict/build input_validators/strict/run
output_validator/.gitignore output_validator/build output_validator/run
problem.yaml statement/problem.en.tex submissions/accepted/balanced.cpp
submissions/$wrong/input_order.cpp"
  [ "$type" = pass-fail ] || expected+=" submissions/submissions.yaml"
  [ "$(cd "$pkg" && find . -type f | sed 's|^\./||' | sort)" = "$(echo $expected | tr ' ' '\n' | sort)" ] ||
    fail "$name: the package holds $(cd "$pkg" && find . -type f | sort | tr '\n' ' ')"
  for f in input_validators/strict/build input_validators/strict/run output_validator/build \
    output_validator/run generators/make.sh generators/judge.sh submissions/accepted/balanced.cpp; do
    cmp -s "$root/examples/judge/$(echo "$f" | sed 's|^output_validator/|output_validators/edge_order/|')" "$pkg/$f" ||
      fail "$name: $f is not the example's"
  done
  grep -qx 'problem_format_version: 2025-09' "$pkg/problem.yaml" && grep -qx "type: $type" "$pkg/problem.yaml" &&
    grep -Eqx 'uuid: [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}' "$pkg/problem.yaml" &&
    ! grep -q '^validation:\|^validator_flags:\|^author:' "$pkg/problem.yaml" ||
    fail "$name: problem.yaml is not a 2025-09 $type one"
done
grep -q 'section\*{Scoring}' "$tmp/newpoints/statement/problem.en.tex" &&
  ! grep -q 'section\*{Scoring}' "$tmp/new/statement/problem.en.tex" || fail "only the scoring statement has a scoring section"

# Three groups of paths listed from vertex 1 (each cut of the input order
# takes one vertex off, the std halves them): two weighted by
# the setter's own test_group.yaml (one bounding n by 20, one aggregated by
# min once the first is passed), the third given the rest of 100 by make.sh.
pkg=$tmp/newpoints
cat >"$pkg/generators/tests.txt" <<'EOF'
sample         1  --generate=path --n=5 --shuffle=none
secret/small   1  --generate=path --n=20 --shuffle=none
secret/medium  1  --generate=path --n=9 --shuffle=none
secret/large   1  --generate=path --n=3 --shuffle=none
EOF
mkdir -p "$pkg/data/secret/small" "$pkg/data/secret/medium"
printf 'max_score: 20\ninput_validator_args: [--max-n=20]\n' >"$pkg/data/secret/small/test_group.yaml"
printf 'max_score: 30\nscore_aggregation: min\nrequire_pass: [secret/small]\n' >"$pkg/data/secret/medium/test_group.yaml"
(cd "$pkg" && sha256sum data/secret/*/test_group.yaml) >"$tmp/own.sums"
for p in "$tmp/new" "$pkg"; do
  bash "$p/generators/make.sh" >/dev/null 2>"$tmp/err" || fail "$p: make.sh failed: $(cat "$tmp/err")"
done
for g in small medium; do
  grep -qx "make.sh: kept the setter's data/secret/$g/test_group.yaml" "$tmp/err" || fail "newpoints: kept $g unsaid"
done
(cd "$pkg" && sha256sum -c --quiet "$tmp/own.sums") || fail "newpoints: make.sh changed the setter's test_group.yaml"
# value DIR KEY: KEY's line in the test_group.yaml make.sh wrote in DIR.
value() { grep "^$2:" "$pkg/data/$1/test_group.yaml"; }
[ "$(value secret/large max_score) $(value secret max_score)" = "max_score: 50 max_score: 100" ] &&
  [ "$(value . output_validator_args)" = "output_validator_args: [--score, --score-file=multiplier]" ] ||
  fail "newpoints: the settings made are $(cd "$pkg/data" && grep -r . --include=test_group.yaml)"
[ -z "$(find "$tmp/new/data" -name test_group.yaml)" ] || fail "new: a pass-fail package got test_group.yaml files"
# The refusals the issue names, among the validators' own tests; a deeper
# order than the std's is wrong when pass-fail and worth points when scoring.
for t in crlf count_leading_zero count_plus_sign count_above_5004 label_above_n missing_pair \
  repeated_pair cycle text_after_last_pair byte_order_mark; do
  [ -f "$pkg/data/invalid_input/$t.in" ] || fail "newpoints: no data/invalid_input/$t.in"
done
[ -f "$tmp/new/data/invalid_output/deeper_than_std.out" ] && [ -f "$pkg/data/valid_output/deeper_than_std.out" ] ||
  fail "the deeper order is not where its verdict puts it"

# As BAPCtools judges them, by the validators built by their own scripts:
# every invalid input refused, every invalid output rejected, every valid
# one accepted (with its points in score_multiplier.txt when scoring), and
# every answer accepted as a team's output with case_sensitive and
# space_change_sensitive after the files.
for p in "$tmp/new" "$pkg"; do
  "$p/input_validators/strict/build" & b=$!
  "$p/output_validator/build" || fail "$p: the output validator does not build"
  wait "$b" || fail "$p: the input validator does not build"
done
for p in "$tmp/new" "$pkg"; do
  args=''
  [ "$p" = "$tmp/new" ] || args='--score --score-file=multiplier'
  for in in "$p"/data/invalid_input/*.in; do
    "$p/input_validators/strict/run" <"$in" 2>/dev/null
    status=$?
    [ "$status" = 43 ] || fail "$p: the input validator on $in: status $status"
  done
  # run IN ANS OUT WORDS...: the output validator's status as BAPCtools calls it.
  run() {
    rm -rf "$tmp/fb" && mkdir "$tmp/fb"
    "$p/output_validator/run" "$1" "$2" "$tmp/fb" "${@:4}" $args <"$3" >/dev/null 2>&1
    echo $?
  }
  for out in "$p"/data/*valid_output/*.out; do
    want=43
    case $out in */valid_output/*) want=42 ;; esac
    status=$(run "${out%.out}.in" "${out%.out}.ans" "$out")
    [ "$status" = "$want" ] || fail "$p: the output validator on $out: status $status, expected $want"
    if [ "$want" = 42 ] && [ -n "$args" ]; then
      [ -f "$tmp/fb/score_multiplier.txt" ] && [ ! -e "$tmp/fb/score.txt" ] || fail "$p: $out: the points are not in score_multiplier.txt"
    fi
  done
  for in in $(find "$p/data/sample" "$p/data/secret" -name '*.in'); do
    status=$(run "$in" "${in%.in}.ans" "${in%.in}.ans" case_sensitive space_change_sensitive)
    [ "$status" = 42 ] || fail "$p: answer validation of ${in%.in}.ans: status $status"
  done
done

# A test that breaks its group's bound, and settings a verifier refuses:
# each a file written (or '-'), a line added to tests.txt (or '-') and
# make.sh's last line; status 1, the file left as it was.
while IFS='|' read -r file text line expected; do
  [ "$file" = - ] || printf '%b' "$text" >"$pkg/$file"
  [ "$file" = - ] || cp "$pkg/$file" "$tmp/want"
  cp "$pkg/generators/tests.txt" "$tmp/tests.txt"
  [ "$line" = - ] || echo "$line" >>"$pkg/generators/tests.txt"
  bash "$pkg/generators/make.sh" >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" = 1 ] && [ "$(tail -n 1 "$tmp/err")" = "make.sh: $expected" ] ||
    fail "newpoints, $file '$text' '$line': status $status, $(tail -n 1 "$tmp/err")"
  [ "$file" = - ] || { cmp -s "$tmp/want" "$pkg/$file" || fail "newpoints: make.sh changed $file"; rm "$pkg/$file"; }
  cp "$tmp/tests.txt" "$pkg/generators/tests.txt"
done <<'EOF'
-|-|secret/small 2 --generate=path --n=30|tests.txt line 5 (secret/small 2): data/secret/small/2.in is not a valid test under input_validator_args '--max-n=20' of data/secret/small/test_group.yaml: line 1: the vertex count 30 violates the range [1, 20]
data/secret/large/test_group.yaml|max_score: 60\n|-|the max_score of the groups of data/secret add up to 110, not the 100 that data/secret is worth
data/secret/large/test_group.yaml|max_score: lots\n|-|data/secret/large/test_group.yaml: max_score 'lots' is neither a whole number of points nor unbounded
data/secret/large/test_group.yaml|max_score: 50\nscore_aggregation: max\n|-|data/secret/large/test_group.yaml: score_aggregation 'max' is not pass-fail, sum or min
data/secret/large/test_group.yaml|max_score: 50\ninput_validator_args:\n  strict: [--max-n=2]\n|-|data/secret/large/test_group.yaml: make.sh reads input_validator_args as a list, as in input_validator_args: [--max-n=20]
data/secret/large/test_group.yaml|max_score: 50\nrequire_pass: secret/none\n|-|data/secret/large/test_group.yaml: require_pass names 'secret/none', which is not sample or another group of secret with tests
EOF

# A group the hunt adds (a line of tests.txt, as judge.sh writes it) gets
# what the other groups leave of secret's 100, nothing once they share it
# all: large keeps the 50 that make.sh gave it, and the accepted
# submission's total stays 100.
cp "$pkg/generators/tests.txt" "$tmp/tests.txt"
echo 'secret/hunt  x  --generate=path --n=4 --shuffle=none' >>"$pkg/generators/tests.txt"
bash "$pkg/generators/make.sh" >"$tmp/out" 2>"$tmp/err" || fail "newpoints: make.sh failed with a hunt group: $(cat "$tmp/err")"
[ "$(value secret/hunt max_score) $(value secret/large max_score)" = "max_score: 0 max_score: 50" ] &&
  grep -q '^accepted/balanced.cpp: accepted | AC 5 | points hunt 0/0 large 50/50 medium 30/30 small 20/20 total 100/100 |' "$tmp/out" ||
  fail "newpoints, a hunt group: $(cat "$tmp/out"; cd "$pkg/data" && grep -r max_score --include=test_group.yaml)"
cp "$tmp/tests.txt" "$pkg/generators/tests.txt"

# A settings file that make.sh wrote and the setter edited is the setter's
# from then on: kept, said so, never written again.
bash "$pkg/generators/make.sh" >/dev/null 2>&1 || fail "newpoints: make.sh failed after the table"
echo '# mine now' >>"$pkg/data/secret/large/test_group.yaml"
cp "$pkg/data/secret/large/test_group.yaml" "$tmp/want"
bash "$pkg/generators/make.sh" >/dev/null 2>"$tmp/err" || fail "newpoints: make.sh failed on the edited file"
grep -qx "make.sh: kept data/secret/large/test_group.yaml: it changed since make.sh wrote it, so it is the setter's now" "$tmp/err" &&
  cmp -s "$tmp/want" "$pkg/data/secret/large/test_group.yaml" || fail "newpoints: the edited test_group.yaml is not kept: $(cat "$tmp/err")"
exit "$failed"
