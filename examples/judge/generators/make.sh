#!/usr/bin/env bash
# Makes the generated part of this package from the files its setter owns,
# and touches nothing else, so it runs again whenever they change:
#   bash generators/make.sh
# It serves both package formats: the 2025-09 one when problem.yaml says
# problem_format_version: 2025-09 (test_group.yaml, output_validator/),
# else the legacy one (testdata.yaml, output_validators/). It reads
# generators/checker.cpp (the checker tool as one source file),
# generators/tests.txt, problem.yaml, the setter's own test_group.yaml or
# testdata.yaml files under data/, and the submissions. It writes
# checker.cpp into each validator whose build compiles it,
# data/GROUP/NAME.in and .ans for each line of tests.txt, an answer for any
# other test input under data/sample or data/secret that has none, in a
# scoring package the test_group.yaml (or testdata.yaml) of each group that
# has none, with equal weights adding up to 100 (2025-09; secret/hunt
# gets what the others leave), and in the
# 2025-09 format the validators' own tests: data/invalid_input,
# data/invalid_output and data/valid_output. The list of what it wrote goes
# to generators/made.txt, and the next run removes those files alone (a
# settings file it wrote and the setter edited since is kept, and is the
# setter's from then on). Every test is validated with its group's input
# validator arguments, every answer judged as a team's output with its
# group's output validator arguments, every setting it did not write
# checked against the tests, and the validators' own tests judged as their
# folders say, in both formats. Then it judges every submission on every
# test by generators/judge.sh, and fails naming any whose verdicts are not
# its folder's; a test that the hunt adds there is made in a second run. It
# needs bash, a C++17 compiler ($CXX, g++ by default) and nothing outside
# the package.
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

# The format, and the names each gives the settings of a group.
if grep -q '^problem_format_version: *["'\'']*2025-09' "$pkg/problem.yaml"; then
  format=2025-09 settings=test_group.yaml inKey=input_validator_args outKey=output_validator_args
else
  format=legacy settings=testdata.yaml inKey=input_validator_flags outKey=output_validator_flags
fi

# sha FILE: the file's checksum, as made.txt records it.
sha() { cksum <"$1" | tr ' ' -; }
# What the last run wrote, and only that, goes before anything is written;
# a settings file it wrote that has changed since is the setter's now.
if [ -f "$gen/made.txt" ]; then
  while IFS=$'\t' read -r f sum; do
    case $f in data/* | input_validators/*/checker.cpp | output_validators/*/checker.cpp | output_validator/checker.cpp) ;;
      *) continue ;;
    esac
    if [ -n "${sum:-}" ] && [ -f "$pkg/$f" ] && [ "$(sha "$pkg/$f")" != "$sum" ]; then
      say "kept $f: it changed since make.sh wrote it, so it is the setter's now"
      continue
    fi
    rm -f "$pkg/$f"
  done <"$gen/made.txt"
fi
find "$pkg/data" -mindepth 1 -type d -empty -delete 2>/dev/null || true
mkdir -p "$pkg/data"
# Each file goes on the list before it is written, so that a run stopped
# half-way leaves the list whole for the next; a settings file gets its
# checksum on the list once written.
: >"$gen/made.txt"
note() { echo "$1" >>"$gen/made.txt"; }
noteSettings() { printf '%s\t%s\n' "${1#"$pkg"/}" "$(sha "$1")" >>"$gen/made.txt"; }
for v in "$pkg"/input_validators/* "$pkg"/output_validators/* "$pkg"/output_validator; do
  [ -f "$v/build" ] && grep -q 'checker\.cpp' "$v/build" || continue
  note "${v#"$pkg"/}/checker.cpp"
  cp "$gen/checker.cpp" "$v/checker.cpp"
done

# The setter's settings files: every one under data/ now, since what this
# script wrote is gone.
declare -A own=()
while IFS= read -r f; do
  own[${f%/*}]=1
  say "kept the setter's ${f#"$pkg"/}"
done < <(find "$pkg/data" -name "$settings" | sort)

# A group is sample or secret, or a folder below either; a name is what the
# verifier takes as a test's name.
word='[A-Za-z0-9]([A-Za-z0-9_.-]*[A-Za-z0-9])?'
declare -A seen=() from=()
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
  from[$in]=$where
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
done <"$gen/tests.txt"

# yamlValue FILE KEY: the value of the top-level KEY of a settings file, a
# list as its items joined by spaces ([a, b] or "- a" lines), quotes taken
# off; nothing when the key is absent (status 1).
yamlValue() {
  grep -q "^$2:" "$1" || return 1
  awk -v key="$2" '
    function clean(v) {
      gsub(/^[ \t]+|[ \t]+$/, "", v)
      if (v ~ /^".*"$/ || v ~ /^\047.*\047$/) v = substr(v, 2, length(v) - 2)
      return v
    }
    function add(v) { v = clean(v); if (v != "") out = out (out == "" ? "" : " ") v }
    inList && /^[ \t]+-/ { v = $0; sub(/^[ \t]+-/, "", v); add(v); next }
    inList && /^[ \t]*(#.*)?$/ { next }
    inList { exit }
    index($0, key ":") == 1 {
      v = substr($0, length(key) + 2)
      sub(/[ \t]+#.*$/, "", v)
      v = clean(v)
      if (v == "") { inList = 1; next }
      if (v ~ /^\[.*\]$/) {
        n = split(substr(v, 2, length(v) - 2), part, ",")
        for (i = 1; i <= n; i++) add(part[i])
      } else add(v)
      exit
    }
    END { print out }' "$1"
}
# scoring or pass-fail, as problem.yaml's type says (a list in 2025-09, as
# in type: [scoring, interactive]).
type=pass-fail
case " $(yamlValue "$pkg/problem.yaml" type) " in *" scoring "*) type=scoring ;; esac
# inherited DIR KEY: the value of KEY in the nearest settings file from DIR
# up to data/ that sets it, then a tab and that file; nothing if none does.
inherited() {
  local d=$1 v
  while :; do
    case $d in "$pkg/data" | "$pkg/data"/*) ;; *) return 0 ;; esac
    if [ -f "$d/$settings" ] && v=$(yamlValue "$d/$settings" "$2"); then
      printf '%s\t%s\n' "$v" "${d#"$pkg"/}/$settings"
      return
    fi
    d=${d%/*}
  done
}
# The output validator's arguments for the tests of DIR.
outArgs() {
  local a
  a=$(inherited "$1" "$outKey" | cut -f1)
  if [ "$format" = legacy ]; then
    a="$(sed -n 's/^validator_flags: *//p' "$pkg/problem.yaml") $a"
  fi
  echo $a
}
# The test inputs that judges read, the tests of sample and secret.
judged() { find "$pkg/data/sample" "$pkg/data/secret" -name '*.in' 2>/dev/null | sort; }
# The number of tests in a folder and below it.
count() { find "$1" -name '*.in' | wc -l; }
tests() { if [ "$1" = 1 ]; then echo "1 test"; else echo "$1 tests"; fi; }

# The settings the setter wrote, checked against the tests where a
# verifier would refuse them.
for dir in "${!own[@]}"; do
  f=$dir/$settings
  rel=${f#"$pkg"/}
  for key in "$inKey" "$outKey"; do
    # A map from validator to arguments (key:, then "  strict: [...]")
    # is not read here: the arguments would be lost without a word.
    ! awk -v key="$key" 'index($0, key ":") == 1 { open = 1; next }
      open && /^[ \t]+[^ \t#-]/ { found = 1; exit } open && !/^[ \t]*(#.*)?$/ && !/^[ \t]+-/ { exit }
      END { exit !found }' "$f" ||
      { say "$rel: make.sh reads $key as a list, as in $key: [--max-n=20]"; exit 1; }
  done
  if [ "$format" = 2025-09 ]; then
    if m=$(yamlValue "$f" max_score) && ! [[ $m =~ ^([0-9]+|unbounded)$ ]]; then
      say "$rel: max_score '$m' is neither a whole number of points nor unbounded"; exit 1
    fi
    if a=$(yamlValue "$f" score_aggregation) && ! [[ $a =~ ^(pass-fail|sum|min)$ ]]; then
      say "$rel: score_aggregation '$a' is not pass-fail, sum or min"; exit 1
    fi
    if r=$(yamlValue "$f" require_pass); then
      for g in $r; do
        [[ $g =~ ^(sample|secret/.+)$ ]] && [ -d "$pkg/data/$g" ] && [ "$pkg/data/$g" != "$dir" ] ||
          { say "$rel: require_pass names '$g', which is not sample or another group of secret with tests"; exit 1; }
      done
    fi
  elif r=$(yamlValue "$f" range); then
    read -r lo hi rest <<<"$r"
    k=$(count "$dir")
    [ "$dir" != "$pkg/data" ] || k=$(count "$pkg/data/secret")
    top=$k
    ! grep -Eq '^grader_flags:.*(min|max|avg)' "$f" || top=1
    [[ $lo =~ ^-?[0-9.]+$ && $hi =~ ^-?[0-9.]+$ && -z $rest ]] && awk -v lo="$lo" -v hi="$hi" -v top="$top" \
      'BEGIN { exit !(lo <= 0 && top <= hi) }' ||
      { say "$rel: range '$r' does not hold the points its $(tests "$k") can earn (0 to $top)"; exit 1; }
  fi
done


# Every test input, validated as the judge's input validator will with its
# group's arguments.
while IFS= read -r in; do
  rel=${in#"$pkg"/}
  IFS=$'\t' read -r args file <<<"$(inherited "$(dirname "$in")" "$inKey")" || true
  # shellcheck disable=SC2086
  "$tool" --validate ${args:-} <"$in" 2>"$tmp/err" && continue
  how=''
  [ -z "${args:-}" ] || how=" under $inKey '$args' of $file"
  say "${from[$in]:-$rel}: $rel is not a valid test$how: $(head -n 1 "$tmp/err")"
  exit 1
done < <(judged)

# Every test input gets the std's order as its answer unless it has one.
while IFS= read -r in; do
  ans=${in%.in}.ans
  [ ! -e "$ans" ] || continue
  note "${ans#"$pkg"/}"
  "$tool" --emit=std --output=pairs <"$in" >"$ans" 2>"$tmp/err" ||
    { say "${in#"$pkg"/}: $(cat "$tmp/err")"; exit 1; }
done < <(judged)

# The settings of a scoring package's groups where the setter wrote none.
# writeSettings DIR LINE...: DIR's settings file, made of the lines.
writeSettings() {
  local f=$1/$settings
  shift
  printf '%s\n' "# Made by generators/make.sh; write your own file here to change it." "$@" >"$f"
  noteSettings "$f"
}
# share TOTAL K I: the points of the I-th (from 0) of K groups that share
# TOTAL equally, the first ones a point more when it does not divide.
share() { echo $(($1 / $2 + ($3 < $1 % $2 ? 1 : 0))); }
# The groups right below DIR that hold tests.
subgroups() { find "$1" -mindepth 1 -maxdepth 1 -type d -exec sh -c '[ -n "$(find "$1" -name "*.in" | head -n 1)" ]' _ {} \; -print | sort; }
# weigh DIR MAX AGG: writes the settings of the groups below DIR, which is
# worth MAX points aggregated by AGG, and of the groups below them: a
# setter's max_score stands, the other groups share what is left equally.
# secret/hunt, the tests the hunt added, is weighed after them and gets
# what they leave (under a bounded sum, nothing once they share it all), so
# that a hunted test never moves the weights the statement gives.
weigh() {
  local dir=$1 max=$2 agg=$3 g k=0 left given=0 unknown=0 i=0 m a hunt=''
  local -a free=()
  while IFS= read -r g; do
    if [ "$g" = "$pkg/data/secret/hunt" ] && [ -z "${own[$g]:-}" ]; then
      hunt=$g
      continue
    elif [ -n "${own[$g]:-}" ]; then
      m=$(yamlValue "$g/$settings" max_score) || m=''
      case $m in
        [0-9]*) given=$((given + m)) ;;
        *) unknown=1
          [ -n "$m" ] || say "${g#"$pkg"/}/$settings gives no max_score: the group is worth what the format's default makes it" ;;
      esac
    else
      free+=("$g")
    fi
    k=$((k + 1))
  done < <(subgroups "$dir")
  [ "$k" -gt 0 ] || [ -n "$hunt" ] || return 0
  left=$max
  if [ "$agg" = sum ] && [ "$max" != unbounded ] && [ "$k" -gt 0 ]; then
    left=$((max - given))
    if [ "$left" -lt 0 ] || { [ ${#free[@]} = 0 ] && [ "$left" != 0 ] && [ "$unknown" = 0 ]; }; then
      say "the max_score of the groups of ${dir#"$pkg"/} add up to $given, not the $max that ${dir#"$pkg"/} is worth"
      exit 1
    fi
  fi
  for g in "${free[@]}"; do
    m=$left
    [ "$agg" != sum ] || [ "$max" = unbounded ] || m=$(share "$left" ${#free[@]} "$i")
    i=$((i + 1))
    [ "$agg" != sum ] || [ "$max" = unbounded ] || given=$((given + m))
    writeSettings "$g" "# The group's points, shared equally by its $(tests "$(count "$g")")." \
      "max_score: $m" "score_aggregation: sum"
  done
  if [ -n "$hunt" ]; then
    m=$left
    if [ "$agg" = sum ] && [ "$max" != unbounded ]; then
      m=$((max - given))
      # Tests right in DIR share what its groups leave.
      [ -z "$(find "$dir" -maxdepth 1 -name '*.in' | head -n 1)" ] || m=0
    fi
    writeSettings "$hunt" "# The tests the hunt added: worth what the other groups leave of" \
      "# ${dir#"$pkg"/}'s points, so that their weights stay as they were." \
      "max_score: $m" "score_aggregation: sum"
  fi
  while IFS= read -r g; do
    m=$(yamlValue "$g/$settings" max_score) || m=unbounded
    a=$(yamlValue "$g/$settings" score_aggregation) || a=sum
    weigh "$g" "$m" "$a"
  done < <(subgroups "$dir")
}
if [ "$type" = scoring ] && [ "$format" = 2025-09 ]; then
  if [ -z "${own[$pkg/data]:-}" ]; then
    writeSettings "$pkg/data" "# Each valid order earns the share min(1, J / A) of its test's points." \
      "$outKey: [--score, --score-file=multiplier]"
  fi
  if [ -d "$pkg/data/secret" ]; then
    [ -n "${own[$pkg/data/secret]:-}" ] ||
      writeSettings "$pkg/data/secret" "# The total, the points of the groups added up." "max_score: 100" "score_aggregation: sum"
    m=$(yamlValue "$pkg/data/secret/$settings" max_score) || m=unbounded
    a=$(yamlValue "$pkg/data/secret/$settings" score_aggregation) || a=sum
    weigh "$pkg/data/secret" "$m" "$a"
  fi
elif [ "$type" = scoring ]; then
  # Each test earns at most 1 point and a group the sum of its tests'; the
  # total is the secret tests' alone. ignore_sample is allowed at the top
  # alone, so every group below says its own grader_flags.
  while IFS= read -r dir; do
    [ -z "${own[$dir]:-}" ] || continue
    if [ "$dir" = "$pkg/data" ]; then
      k=$(if [ -d "$dir/secret" ]; then count "$dir/secret"; else echo 0; fi)
      printf '%s\n' "# Made by generators/make.sh: the total, the points of the secret tests" \
        "# added up ($(tests "$k"), at most 1 each); the sample's are shown, not counted." \
        'on_reject: continue' "range: 0 $k" 'grader_flags: ignore_sample' >"$dir/$settings"
    else
      k=$(count "$dir")
      printf '%s\n' "# Made by generators/make.sh: the points of the group's tests added up" \
        "# ($(tests "$k"), at most 1 each)." \
        "range: 0 $k" "grader_flags: ''" >"$dir/$settings"
    fi
    noteSettings "$dir/$settings"
  done < <(find "$pkg/data" -type d ! -path "$pkg/data/*valid_*" | sort)
fi

# Every answer, judged as a team's output with its group's arguments, as
# the verifiers judge it (BAPCtools with case_sensitive and
# space_change_sensitive: the answer must be in the form --emit writes).
words=()
[ "$format" = legacy ] || words=(case_sensitive space_change_sensitive)
# judge IN ANS OUT: the checker's status on OUT with IN's group's arguments.
judge() {
  rm -rf "$tmp/fb"
  mkdir "$tmp/fb"
  local status=0
  # shellcheck disable=SC2046
  "$tool" "$1" "$2" "$tmp/fb" "${@:4}" $(outArgs "$(dirname "$1")") <"$3" >/dev/null 2>&1 || status=$?
  echo "$status"
}
while IFS= read -r in; do
  status=$(judge "$in" "${in%.in}.ans" "${in%.in}.ans" "${words[@]}")
  [ "$status" = 42 ] || {
    say "${in%.in}.ans, judged as a team's output with '$(outArgs "$(dirname "$in")")': status $status, $(cat "$tmp/fb/judgemessage.txt" 2>/dev/null)"
    exit 1
  }
done < <(judged)

# The validators' own tests, derived from every refusal of checker
# --validate: the inputs every input validator must reject, and outputs
# the output validator must reject or accept, each on the 7-vertex tree
# below (the path 6-1-2-3-4-7 with 5 on 1), whose std order has depth 4.
# The 2025-09 format reads them in data/; the legacy one has no such
# folders, so there they are judged here alone.
vt=$pkg/data
[ "$format" = 2025-09 ] || vt=$tmp/data
mkdir -p "$vt/invalid_input" "$vt/invalid_output" "$vt/valid_output"
tree='7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n'
args=$(inherited "$vt/invalid_input" "$inKey" | cut -f1)
while IFS='|' read -r name text; do
  f=$vt/invalid_input/$name.in
  [ "$vt" = "$tmp/data" ] || note "${f#"$pkg"/}"
  printf '%b' "$text" >"$f"
  status=0
  # shellcheck disable=SC2086
  "$tool" --validate $args <"$f" 2>/dev/null || status=$?
  [ "$status" = 1 ] || { say "data/invalid_input/$name.in: the input validator's status is $status, not a refusal"; exit 1; }
done <<'EOF'
empty|
only_line_feed|\n
byte_order_mark|\xEF\xBB\xBF3\n1 2\n2 3\n
count_leading_zero|03\n1 2\n2 3\n
count_plus_sign|+3\n1 2\n2 3\n
count_minus_sign|-3\n
count_zero|0\n
count_above_5004|5005\n
count_not_a_number|three\n
count_of_20_digits|99999999999999999999\n
leading_space| 3\n1 2\n2 3\n
count_trailing_space|3 \n1 2\n2 3\n
crlf|3\r\n1 2\r\n2 3\r\n
tab_between_labels|3\n1\t2\n2 3\n
two_spaces_between_labels|3\n1  2\n2 3\n
pair_trailing_space|3\n1 2 \n2 3\n
label_leading_zero|3\n01 2\n2 3\n
label_plus_sign|3\n+1 2\n2 3\n
label_zero|3\n0 2\n2 3\n
label_above_n|3\n1 4\n2 3\n
label_not_a_number|3\n1 b\n2 3\n
three_labels|3\n1 2 3\n2 3\n
one_label|3\n1\n2 3\n
missing_pair|3\n1 2\n
no_last_line_feed|3\n1 2\n2 3
self_loop|3\n1 1\n2 3\n
repeated_pair|3\n1 2\n1 2\n
repeated_edge_reversed|3\n1 2\n2 1\n
cycle|4\n1 2\n2 3\n3 1\n
pair_too_many|3\n1 2\n2 3\n1 3\n
text_after_last_pair|3\n1 2\n2 3\nend\n
blank_line_at_end|3\n1 2\n2 3\n\n
blank_line_between_pairs|3\n1 2\n\n2 3\n
one_vertex_with_a_pair|1\n1 1\n
EOF
# A deeper order than the std's (each cut takes one vertex off: depth 6) is
# rejected when pass-fail and earns 4 / 6 of the points when scoring.
deeper=invalid_output
[ "$type" != scoring ] || deeper=valid_output
while IFS='|' read -r folder name text; do
  folder=${folder/deeper/$deeper}
  f=$vt/$folder/$name
  for x in in ans out; do [ "$vt" = "$tmp/data" ] || note "${f#"$pkg"/}.$x"; done
  printf '%b' "$tree" >"$f.in"
  "$tool" --emit=std --output=pairs <"$f.in" >"$f.ans"
  printf '%b' "$text" >"$f.out"
  status=$(judge "$f.in" "$f.ans" "$f.out")
  want=42
  [ "$folder" = valid_output ] || want=43
  [ "$status" = "$want" ] ||
    { say "data/$folder/$name.out: the output validator's status is $status, not $want: $(cat "$tmp/fb/judgemessage.txt" 2>/dev/null)"; exit 1; }
done <<'EOF'
invalid_output|non_edge|1 2\n3 4\n1 5\n2 3\n4 7\n3 6\n
invalid_output|repeated_edge|1 2\n3 4\n1 5\n2 1\n4 7\n1 6\n
invalid_output|repeated_edge_same_way|1 2\n3 4\n1 5\n2 3\n3 4\n1 6\n
invalid_output|missing_pair|1 2\n3 4\n1 5\n2 3\n4 7\n
invalid_output|pair_too_many|1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n1 2\n
invalid_output|label_zero|1 2\n0 4\n1 5\n2 3\n4 7\n1 6\n
invalid_output|label_above_n|1 2\n3 8\n1 5\n2 3\n4 7\n1 6\n
invalid_output|count_line|7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n
invalid_output|not_a_number|1 2\n3 four\n1 5\n2 3\n4 7\n1 6\n
invalid_output|plus_sign|+1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n
invalid_output|empty|
deeper|deeper_than_std|4 7\n1 5\n1 6\n3 4\n2 3\n1 2\n
valid_output|std_order|2 3\n1 2\n1 5\n1 6\n3 4\n4 7\n
valid_output|better_than_std|1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n
valid_output|other_orientation|2 1\n4 3\n5 1\n3 2\n7 4\n6 1\n
valid_output|crlf|1 2\r\n3 4\r\n1 5\r\n2 3\r\n4 7\r\n1 6\r\n
valid_output|one_line|1 2 3 4 1 5 2 3 4 7 1 6\n
valid_output|tabs_and_blank_lines|\t1\t2\n\n3  4\n1 5\n2 3\n4 7\n1 6\n\n
valid_output|no_last_line_feed|1 2\n3 4\n1 5\n2 3\n4 7\n1 6
valid_output|byte_order_mark|\xEF\xBB\xBF1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n
EOF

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
