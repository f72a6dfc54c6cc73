#!/usr/bin/env bash
# Writes a new Kattis / DOMjudge problem package (the legacy format) whose
# checker and input validator are this tool:
#   bash tools/new-problem.sh DIR [--scoring]
# DIR must not exist yet (or be empty); its last component is the problem's
# short name. Pass-fail by default; --scoring gives points instead
# (min(1, J / A) a test). What it writes is the setter's from then on and
# nothing writes it again: problem.yaml, the statement, the validators'
# build and run scripts, the submissions, generators/tests.txt, and
# generators/make.sh, which makes everything generated. It also writes the
# tool as one source file, generators/checker.cpp, so that the package
# builds its own tool wherever it is copied; to bring it up to date with
# this repository later, run bash tools/single-file.sh DIR/generators/checker.cpp.
# The files come from examples/judge, the example package.
set -euo pipefail
usage="usage: bash tools/new-problem.sh DIR [--scoring]"
dir=''
kind=pass-fail
for a in "$@"; do
  case $a in
    --scoring) kind=scoring ;;
    -*) echo "new-problem: unknown option $a; $usage" >&2; exit 2 ;;
    *) [ -z "$dir" ] || { echo "new-problem: one DIR only, not also $a; $usage" >&2; exit 2; }
      dir=$a ;;
  esac
done
[ -n "$dir" ] || { echo "$usage" >&2; exit 2; }
short=$(basename "$dir")
[[ $short =~ ^[a-z0-9]+$ ]] ||
  { echo "new-problem: the folder's name '$short' is the problem's short name: lowercase letters and digits only" >&2; exit 2; }
if [ -e "$dir" ] && { [ ! -d "$dir" ] || [ -n "$(ls -A "$dir")" ]; }; then
  echo "new-problem: $dir exists and is not empty: the script writes new packages only, never over a setter's files" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
example=$here/../examples/judge
mkdir -p "$dir"
pkg=$(cd "$dir" && pwd)

wrong=wrong_answer
[ "$kind" = pass-fail ] || wrong=partially_accepted
copy() {
  mkdir -p "$(dirname "$pkg/$2")"
  cp -p "$example/$1" "$pkg/$2"
}
for f in input_validators/strict/build input_validators/strict/run input_validators/strict/.gitignore \
  output_validators/edge_order/build output_validators/edge_order/run output_validators/edge_order/.gitignore \
  problem_statement/problem.en.tex submissions/accepted/balanced.cpp generators/make.sh generators/judge.sh; do
  copy "$f" "$f"
done
# The input order is wrong as a pass-fail verdict and earns part of the
# points when scoring.
copy submissions/wrong_answer/input_order.cpp "submissions/$wrong/input_order.cpp"

{
  cat <<'EOF'
# The problem's facts, in Kattis' legacy format. Fill in: name (the title,
# as \problemname in problem_statement/problem.en.tex gives it), author,
# source (the contest), license (cc0, cc by, cc by-sa, educational,
# permission, public domain or unknown) and rights_owner.
name: Edge Order
author: A. Setter
source: A contest
license: cc by-sa
rights_owner: A. Setter
EOF
  if [ "$kind" = pass-fail ]; then
    cat <<'EOF'
# The output validator is checker (output_validators/edge_order): an order
# of the edges is accepted when its depth is at most the answer's.
validation: custom
EOF
  else
    cat <<'EOF'
# The output validator is checker (output_validators/edge_order): each valid
# order earns min(1, J / A) points, J the depth of the answer's order, A
# the contestant's; the total is the secret tests' points added up.
type: scoring
validation: custom score
validator_flags: --score
# Whether the contestants see the points of each group of tests.
grading:
  show_test_data_groups: true
EOF
  fi
} >"$pkg/problem.yaml"

{
  # The example's head, which says what a line holds.
  awk '!/^#/ { exit } { print }' "$example/generators/tests.txt"
  cat <<'EOF'
sample        1     --generate=path --n=5 --shuffle=none
EOF
  if [ "$kind" = pass-fail ]; then
    cat <<'EOF'
secret        01    --generate=path --n=5004 --shuffle=none
secret        02    --generate=random --n=5004 --seed=2
secret        03    --generate=spider --n=5004 --seed=3
secret        04    --generate=spinehub --n=5004 --seed=4
EOF
  else
    cat <<'EOF'
secret/small  01    --generate=path --n=100 --shuffle=none
secret/small  02    --generate=caterpillar --n=100 --seed=2
secret/large  01    --generate=random --n=5004 --seed=3
secret/large  02    --generate=spinehub --n=5004 --seed=4
EOF
  fi
} >"$pkg/generators/tests.txt"

bash "$here/single-file.sh" "$pkg/generators/checker.cpp"

cat <<EOF
new-problem: wrote the $kind package $dir. Edit problem.yaml, the statement
(problem_statement/problem.en.tex), generators/tests.txt and the submissions,
then make the tests, the answers and the validators' sources with
  bash $dir/generators/make.sh
EOF
