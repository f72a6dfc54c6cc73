#!/usr/bin/env bash
# Writes a new problem package whose checker and input validator are this
# tool:
#   bash tools/new-problem.sh DIR [--scoring] [--legacy]
# In the 2025-09 problem package format by default (what BAPCtools reads:
# statement/, output_validator/, problem.yaml with problem_format_version,
# type, credits and limits); --legacy writes the legacy format instead
# (what DOMjudge and the Kattis problem tools of before 2025 read:
# problem_statement/, output_validators/edge_order/). The same
# generators/make.sh and generators/tests.txt serve both.
# DIR must not exist yet (or be empty); its last component is the problem's
# short name. Pass-fail by default; --scoring gives points instead
# (min(1, J / A) of a test's points). What it writes is the setter's from
# then on and nothing writes it again: problem.yaml, the statement, the
# validators' build and run scripts, the submissions, generators/tests.txt,
# and generators/make.sh, which makes everything generated. It also writes
# the tool as one source file, generators/checker.cpp, so that the package
# builds its own tool wherever it is copied; to bring it up to date with
# this repository later, run bash tools/single-file.sh DIR/generators/checker.cpp.
# The files come from examples/judge, the example package (legacy), moved
# to the 2025-09 folders unless --legacy.
set -euo pipefail
usage="usage: bash tools/new-problem.sh DIR [--scoring] [--legacy]"
dir=''
kind=pass-fail
format=2025-09
for a in "$@"; do
  case $a in
    --scoring) kind=scoring ;;
    --legacy) format=legacy ;;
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
# where FILE: where the example's FILE goes in this package's format (the
# folders bt upgrade renames).
where() {
  case $format:$1 in
    2025-09:problem_statement/*) echo "statement/${1#problem_statement/}" ;;
    2025-09:output_validators/edge_order/*) echo "output_validator/${1#output_validators/edge_order/}" ;;
    *) echo "$1" ;;
  esac
}
copy() {
  local to
  to=$(where "$2")
  mkdir -p "$(dirname "$pkg/$to")"
  cp -p "$example/$1" "$pkg/$to"
}
for f in input_validators/strict/build input_validators/strict/run input_validators/strict/.gitignore \
  output_validators/edge_order/build output_validators/edge_order/run output_validators/edge_order/.gitignore \
  problem_statement/problem.en.tex submissions/accepted/balanced.cpp generators/make.sh generators/judge.sh; do
  copy "$f" "$f"
done
# The input order is wrong as a pass-fail verdict and earns part of the
# points when scoring.
copy submissions/wrong_answer/input_order.cpp "submissions/$wrong/input_order.cpp"

# A random version 4 UUID, the problem's name in the 2025-09 format.
uuid() {
  if [ -r /proc/sys/kernel/random/uuid ]; then
    cat /proc/sys/kernel/random/uuid
  else
    local h
    h=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    echo "${h:0:8}-${h:8:4}-4${h:13:3}-$(printf %x $((0x${h:16:1} % 4 + 8)))${h:17:3}-${h:20:12}"
  fi
}

{
  if [ "$format" = legacy ]; then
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
  else
    cat <<EOF
# The problem's facts, in the 2025-09 problem package format. Fill in: name
# (the title, as \\problemname in statement/problem.en.tex gives it),
# credits, source (the contest), license (cc0, cc by, cc by-sa, educational,
# permission, public domain or unknown), rights_owner and the limits
# (seconds, MiB). Keep the uuid: it names this problem wherever it goes.
problem_format_version: 2025-09
type: $kind
name: Edge Order
uuid: $(uuid)
credits:
  authors: A. Setter
source: A contest
license: cc by-sa
rights_owner: A. Setter
limits:
  time_limit: 2
  memory: 256
EOF
    if [ "$kind" = pass-fail ]; then
      cat <<'EOF'
# The output validator is checker (output_validator/): an order of the
# edges is accepted when its depth is at most the answer's.
EOF
    else
      cat <<'EOF'
# The output validator is checker (output_validator/): each valid order
# earns the share min(1, J / A) of its test's points, J the depth of the
# answer's order, A the contestant's (--score --score-file=multiplier, in
# the output_validator_args that generators/make.sh writes into
# data/test_group.yaml). A group's points are the max_score of its
# data/secret/GROUP/test_group.yaml.
EOF
    fi
  fi
} >"$pkg/problem.yaml"

if [ "$kind" = scoring ] && [ "$format" = 2025-09 ]; then
  # The 2025-09 format knows accepted/, wrong_answer/ and its other folders
  # by name; a folder of its own needs an entry saying what its
  # submissions must get: accepted on every test, with part of the points.
  cat >"$pkg/submissions/submissions.yaml" <<'EOF'
# What the submissions of a folder must get on every test, for the folders
# that the 2025-09 format does not name itself.
partially_accepted:
  permitted: [AC]
EOF
fi

if [ "$kind" = scoring ]; then
  # The statement says how the points are given, in the terms of the format
  # that gives them, and the groups of the tests that follow.
  {
    cat <<'EOF'

\section*{Scoring}
Each test gives the share $f = \min(1, J / A)$ of its points, where $A$ is
the recursion depth of your order and $J$ that of the balanced-edge
decomposition on the test's own listing: all of them for a depth of at
most $J$, fewer for a deeper one. An output that is not an order of the
test's edges (a pair that is no edge, an edge listed twice or not at all)
gives no points on that test.
EOF
    if [ "$format" = legacy ]; then
      cat <<'EOF'
Every test is worth $1$ point, and your score is the sum over the secret
tests. The tests come in two groups:

\begin{tabular}{ll}
Group & Bounds \\ \hline
1 & $n \le 100$ \\
2 & $n \le 5004$ \\
\end{tabular}
EOF
    else
      cat <<'EOF'
The tests come in groups. The tests of a group share its points equally,
and your score is the sum over the groups:

\begin{tabular}{lll}
Group & Points & Bounds \\ \hline
1 & 50 & $n \le 100$ \\
2 & 50 & $n \le 5004$ \\
\end{tabular}
EOF
    fi
  } >>"$pkg/$(where problem_statement/problem.en.tex)"
fi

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
new-problem: wrote the $kind package $dir in the $format format. Edit
problem.yaml, the statement ($(where problem_statement/problem.en.tex)), generators/tests.txt
and the submissions, then make the tests, the answers and the validators'
sources with
  bash $dir/generators/make.sh
EOF
