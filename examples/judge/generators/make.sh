#!/usr/bin/env bash
# Makes the generated part of this package from the files its setter owns,
# and touches nothing else, so it runs again whenever they change:
#   bash generators/make.sh
# It reads generators/checker.cpp (the checker tool as one source file),
# generators/tests.txt, problem.yaml (its type and validator_flags) and the
# submissions. It writes checker.cpp into each validator whose build
# compiles it, data/GROUP/NAME.in and .ans for each line of tests.txt, an
# answer for any other test input under data/ that has none, and in a
# scoring package the testdata.yaml of data/ and of every group; the list
# of what it wrote goes to generators/made.txt, and the next run removes
# those files alone. Then generators/judge.sh judges every submission on
# every test, and fails naming any whose verdicts are not its folder's; a
# test that the hunt adds there is made in a second run. It needs bash, a
# C++17 compiler ($CXX, g++ by default) and nothing outside the package.
set -euo pipefail
pkg=$(cd "$(dirname "$0")/.." && pwd)
gen=$pkg/generators
cxx=${CXX:-g++}
say() { echo "make.sh: $*" >&2; }
[ -f "$gen/checker.cpp" ] || {
  say "$gen/checker.cpp is missing: write it from the tool's repository with" \
    "bash tools/single-file.sh $gen/checker.cpp"
  exit 1
}
[ -f "$gen/tests.txt" ] || { say "$gen/tests.txt is missing"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tool=$tmp/checker
# Unoptimised, as it builds in a third of the time and what it does here
# takes it milliseconds; it writes the same bytes at every level.
"$cxx" -std=c++17 -O0 -o "$tool" "$gen/checker.cpp" || { say "generators/checker.cpp does not build"; exit 1; }

# What the last run wrote, and only that, goes before anything is written.
if [ -f "$gen/made.txt" ]; then
  while IFS= read -r f; do
    case $f in data/* | input_validators/*/checker.cpp | output_validators/*/checker.cpp) rm -f "$pkg/$f" ;; esac
  done <"$gen/made.txt"
fi
find "$pkg/data" -mindepth 1 -type d -empty -delete 2>/dev/null || true
mkdir -p "$pkg/data"
# Each file goes on the list before it is written, so that a run stopped
# half-way leaves the list whole for the next.
: >"$gen/made.txt"
note() { echo "$1" >>"$gen/made.txt"; }
for v in "$pkg"/input_validators/* "$pkg"/output_validators/*; do
  [ -f "$v/build" ] && grep -q 'checker\.cpp' "$v/build" || continue
  note "${v#"$pkg"/}/checker.cpp"
  cp "$gen/checker.cpp" "$v/checker.cpp"
done

# A group is sample or secret, or a folder below either; a name is what the
# verifier takes as a test's name.
word='[A-Za-z0-9]([A-Za-z0-9_.-]*[A-Za-z0-9])?'
declare -A seen=()
line=0
while IFS= read -r text || [ -n "$text" ]; do
  line=$((line + 1))
  read -r group name args <<<"$text" || true
  case $group in '#'* | '') continue ;; esac
  where="tests.txt line $line ($group $name)"
  [[ $group =~ ^(sample|secret)(/$word)*$ ]] ||
    { say "$where: the group must be sample, secret or a folder below one of them, such as secret/small"; exit 1; }
  [[ ${name:-} =~ ^$word$ ]] || { say "$where: the test's name must be letters, digits, '_', '.' or '-'"; exit 1; }
  [ -z "${seen[$group/$name]:-}" ] || { say "$where: repeats line ${seen[$group/$name]}"; exit 1; }
  seen[$group/$name]=$line
  mkdir -p "$pkg/data/$group"
  in=$pkg/data/$group/$name.in
  [ ! -e "$in" ] || { say "$where: data/$group/$name.in is not made by this script: move it or rename the test"; exit 1; }
  [ -n "${args:-}" ] || { say "$where: the line says nothing of how the input is made"; exit 1; }
  note "data/$group/$name.in"
  # "< FILE" takes a hand-made input from FILE (a path under generators/);
  # anything else is the arguments of checker, as in checker --generate=...
  if [[ $args == '<'* ]]; then
    file=${args#<}
    file=${file# }
    cp "$gen/$file" "$in" || { say "$where: no file generators/$file"; exit 1; }
  else
    # shellcheck disable=SC2086
    "$tool" $args </dev/null >"$in" 2>"$tmp/err" || { say "$where: $(cat "$tmp/err")"; rm -f "$in"; exit 1; }
  fi
  "$tool" --validate <"$in" 2>"$tmp/err" || { say "$where: not a valid test: $(cat "$tmp/err")"; rm -f "$in"; exit 1; }
done <"$gen/tests.txt"

# Every test input gets the std's order as its answer unless it has one.
while IFS= read -r in; do
  ans=${in%.in}.ans
  [ ! -e "$ans" ] || continue
  note "${ans#"$pkg"/}"
  "$tool" --emit=std --output=pairs <"$in" >"$ans" 2>"$tmp/err" ||
    { say "${in#"$pkg"/}: $(cat "$tmp/err")"; exit 1; }
done < <(find "$pkg/data" -name '*.in' | sort)

type=$(sed -n 's/^type: *\([a-z-]*\).*/\1/p' "$pkg/problem.yaml")
flags=$(sed -n 's/^validator_flags: *//p' "$pkg/problem.yaml")
# The number of tests in a folder and below it.
count() { find "$1" -name '*.in' -exec sh -c '[ -f "${1%.in}.ans" ]' _ {} \; -print | wc -l; }
tests() { if [ "$1" = 1 ]; then echo "1 test"; else echo "$1 tests"; fi; }
if [ "$type" = scoring ]; then
  # Each test earns at most 1 point and a group the sum of its tests'; the
  # total is the secret tests' alone. ignore_sample is allowed at the top
  # alone, so every group below says its own grader_flags.
  while IFS= read -r dir; do
    rel=${dir#"$pkg"/}
    [ ! -e "$dir/testdata.yaml" ] || { say "kept the setter's $rel/testdata.yaml"; continue; }
    note "$rel/testdata.yaml"
    if [ "$rel" = data ]; then
      k=$(if [ -d "$dir/secret" ]; then count "$dir/secret"; else echo 0; fi)
      printf '%s\n' "# Made by generators/make.sh: the total, the points of the secret tests" \
        "# added up ($(tests "$k"), at most 1 each); the sample's are shown, not counted." \
        'on_reject: continue' "range: 0 $k" 'grader_flags: ignore_sample' >"$dir/testdata.yaml"
    else
      k=$(count "$dir")
      printf '%s\n' "# Made by generators/make.sh: the points of the group's tests added up" \
        "# ($(tests "$k"), at most 1 each)." \
        "range: 0 $k" "grader_flags: ''" >"$dir/testdata.yaml"
    fi
  done < <(find "$pkg/data" -type d | sort)
fi

# The submissions, judged on every test by generators/judge.sh. When the
# hunt adds tests that break a wrong one (status 3), the package is made
# again, once, with them, and judged again.
status=0
bash "$gen/judge.sh" "$tool" || status=$?
if [ "$status" = 3 ] && [ -z "${CHECKER_HUNTED:-}" ]; then
  say "making the package again with the tests the hunt added"
  status=0
  CHECKER_HUNTED=1 bash "$0" || status=$?
fi
exit "$status"
