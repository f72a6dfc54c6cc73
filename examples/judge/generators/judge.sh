#!/usr/bin/env bash
# Judges every submission of this package on every test, as a judge would,
# and prints a line per submission:
#   bash generators/judge.sh [TOOL]
# TOOL is the package's checker built from generators/checker.cpp (make.sh
# passes the one it built; without it the script builds its own). It reads
# problem.yaml (the type and the limits), the tests under data/sample and
# data/secret with their answers, the output validator's arguments of each
# group and the submissions, in either layout: the legacy one
# (output_validators/, testdata.yaml, validator_flags) or 2025-09
# (output_validator/, test_group.yaml). Each run is limited as problem.yaml
# says (the defaults in doc/setters.md). A wrong_answer or
# partially_accepted submission that no test breaks is hunted for at most
# 20 s (checker --hunt; CHECKER_HUNT_SECONDS sets another budget); the tree
# that breaks it becomes a test of secret/hunt: its input goes to
# generators/hunt/, its line to tests.txt, and the status is 3, for make.sh
# to make the package again with it.
# Status 3 when tests were added, else 0 when every submission's verdicts
# are those its folder names, 1 where any disagrees or does not build.
# With CHECKER_HUNTED set (make.sh's second pass) nothing is hunted.
set -euo pipefail
pkg=$(cd "$(dirname "$0")/.." && pwd)
gen=$pkg/generators
say() { echo "judge.sh: $*" >&2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tool=${1:-}
if [ -z "$tool" ]; then
  tool=$tmp/checker
  "${CXX:-g++}" -std=c++17 -O2 -o "$tool" "$gen/checker.cpp" || { say "generators/checker.cpp does not build"; exit 1; }
fi

# yaml FILE KEY: the value of KEY (a.b for a key nested in a), quotes
# dropped; a list, flow or block, as its items joined by spaces. Enough for
# the flat files of a package; nothing when the file or the key is missing.
yaml() {
  [ -f "$1" ] || return 0
  awk -v want="$2" '
    function unquote(s) { gsub(/^[ \t"'\'']+|[ \t"'\'']+$/, "", s); return s }
    /^[ \t]*(#|$)/ { next }
    {
      match($0, /^ */); ind = RLENGTH; line = substr($0, ind + 1)
      sub(/[ \t]+#.*$/, "", line)
      if (line ~ /^- /) { if (inlist && ind >= listind) { items = items sep unquote(substr(line, 3)); sep = " " } ; next }
      if (inlist) { print items; exit }
      c = index(line, ":"); if (!c) next
      k = substr(line, 1, c - 1); v = substr(line, c + 1); sub(/^[ \t]+/, "", v); sub(/[ \t]+$/, "", v)
      while (depth > 0 && ind <= indent[depth]) depth--
      indent[++depth] = ind; key[depth] = k
      path = key[1]; for (i = 2; i <= depth; i++) path = path "." key[i]
      if (path != want) next
      if (v ~ /^\[/) { gsub(/^\[|\]$/, "", v); n = split(v, a, ","); out = ""
        for (i = 1; i <= n; i++) { x = unquote(a[i]); if (x != "") { out = out s2 x; s2 = " " } }
        print out; exit }
      if (v != "") { print unquote(v); exit }
      inlist = 1; listind = ind
    }
    END { if (inlist) print items }' "$1"
}
# num X: X when it is a plain non-negative number, nothing otherwise.
num() { if [[ ${1:-} =~ ^[0-9]+([.][0-9]+)?$ ]]; then echo "$1"; fi; }
# calc EXPR: awk's arithmetic.
calc() { awk "BEGIN { print $1 }"; }

yamlfile=$pkg/problem.yaml
version=$(yaml "$yamlfile" problem_format_version)
layout=legacy
[ -z "$version" ] || [ "$version" = legacy ] || layout=2025-09
scoring=0
case " $(yaml "$yamlfile" type) " in *" scoring "*) scoring=1 ;; esac
# The limits: legacy time_multiplier 5, time_safety_margin 2, memory 1024
# MiB; 2025-09 time_multipliers ac_to_time_limit 2, time_limit_to_tle 1.5,
# memory 2048 MiB; output 8 MiB in both. A time_limit given is used as it
# is; otherwise it is the slowest accepted run times the multiplier,
# rounded as the verifier of the layout rounds (to the nearest second in
# legacy, up to the next in 2025-09), at least 1 s.
if [ "$layout" = legacy ]; then
  multiplier=$(num "$(yaml "$yamlfile" limits.time_multiplier)")
  margin=$(num "$(yaml "$yamlfile" limits.time_safety_margin)")
  memory=$(num "$(yaml "$yamlfile" limits.memory)")
  : "${multiplier:=5}" "${margin:=2}" "${memory:=1024}"
else
  multiplier=$(num "$(yaml "$yamlfile" limits.time_multipliers.ac_to_time_limit)")
  margin=$(num "$(yaml "$yamlfile" limits.time_multipliers.time_limit_to_tle)")
  memory=$(num "$(yaml "$yamlfile" limits.memory)")
  : "${multiplier:=2}" "${margin:=1.5}" "${memory:=2048}"
fi
output=$(num "$(yaml "$yamlfile" limits.output)")
: "${output:=8}"
limit=$(num "$(yaml "$yamlfile" limits.time_limit)")

# The tests: every input under data/sample and data/secret with an answer.
mapfile -t tests < <(cd "$pkg/data" 2>/dev/null && find sample secret -name '*.in' 2>/dev/null |
  while IFS= read -r in; do [ ! -f "${in%.in}.ans" ] || echo "${in%.in}"; done | LC_ALL=C sort)
[ "${#tests[@]}" -gt 0 ] || { say "no tests under data/sample or data/secret"; exit 1; }

# args TEST: the output validator's arguments for TEST. Legacy: problem.yaml's
# validator_flags, then the output_validator_flags of the nearest
# testdata.yaml above the test that has them; 2025-09: the
# output_validator_args of the nearest test_group.yaml that has them.
args() {
  local dir=$pkg/data/${1%/*} file=testdata.yaml key=output_validator_flags got=''
  if [ "$layout" = legacy ]; then
    printf '%s ' "$(yaml "$yamlfile" validator_flags)"
  else
    file=test_group.yaml key=output_validator_args
  fi
  while :; do
    if [ -f "$dir/$file" ] && grep -q "^$key:" "$dir/$file"; then got=$(yaml "$dir/$file" "$key"); break; fi
    [ "$dir" != "$pkg/data" ] || break
    dir=${dir%/*}
  done
  echo "$got"
}
declare -A flags=()
for t in "${tests[@]}"; do flags[$t]=$(args "$t"); done
# A test counts unless it is a sample of a scoring package, whose points
# are shown and not added up.
counts() { [ "$scoring" = 0 ] || [ "${1%%/*}" != sample ]; }

# run SECONDS IN OUT CMD...: runs CMD on IN, writing OUT, in a fresh empty
# folder, with SECONDS of wall-clock time (SIGKILL then), as much cpu time
# rounded up, the memory limit as its address space and the output limit as
# the largest file it may write; afterwards SIGKILL goes to its whole
# process group (timeout leads one), so no child it left runs on. Sets
# status and secs. These are limits, not a sandbox: the program runs with
# the setter's rights.
run() {
  local wall=$1 in=$2 out=$3 start work
  shift 3
  work=$(mktemp -d "$tmp/run.XXXXXX")
  start=$EPOCHREALTIME
  {
    (
      cd "$work" && ulimit -c 0 -t "$(calc "int($wall) + 1")" -v "$(calc "int($memory * 1024)")" -f "$(calc "int($output * 1024)")" &&
        exec timeout -s KILL "$wall" "$@" <"$in" >"$out" 2>/dev/null
    ) &
    local pid=$!
    wait "$pid" && status=0 || status=$?
  } 2>/dev/null
  secs=$(calc "$EPOCHREALTIME - $start")
  kill -KILL -- "-$pid" 2>/dev/null || true
  # Whatever the program left, even without the rights to enter it.
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work" 2>/dev/null || true
}

# The submissions the script judges, each built once, side by side.
mkdir "$tmp/bin"
declare -A cmd=() builds=()
subs=()
failed=0
for sub in "$pkg"/submissions/*/*; do
  [ -e "$sub" ] || continue
  rel=${sub#"$pkg"/submissions/}
  case ${rel%%/*} in
    accepted | wrong_answer | time_limit_exceeded | run_time_error) ;;
    partially_accepted) [ "$scoring" = 1 ] || { echo "$rel: not judged here (a pass-fail package has no partial points)"; continue; } ;;
    *) echo "$rel: not judged here (only accepted, wrong_answer, partially_accepted, time_limit_exceeded and run_time_error are)"; continue ;;
  esac
  bin=$tmp/bin/${#subs[@]}
  case $sub in
    *.cpp | *.cc | *.c++) "${CXX:-g++}" -std=c++17 -O2 -o "$bin" "$sub" 2>"$bin.err" & builds[$rel]=$! cmd[$rel]=$bin ;;
    *.c) "${CC:-gcc}" -O2 -o "$bin" "$sub" -lm 2>"$bin.err" & builds[$rel]=$! cmd[$rel]=$bin ;;
    *.py) cmd[$rel]=$sub ;;
    *) echo "$rel: not judged here (only C, C++ and Python are)"; continue ;;
  esac
  subs+=("$rel")
done
built=()
for sub in "${subs[@]}"; do
  if [ -n "${builds[$sub]:-}" ] && ! wait "${builds[$sub]}"; then
    say "$sub does not build: $(head -n 1 "${cmd[$sub]}.err")"
    failed=1
  else
    built+=("$sub")
  fi
done
subs=("${built[@]}")

# judge SUB CAP: runs SUB on every test with CAP seconds each and fills
# verdict (AC, WA, TLE, RTE, or '-' for a test not run), depths, points and
# took (seconds) by test. After a time limit the other tests are not run,
# since each would cost the limit too.
declare -A verdict=() depths=() points=() took=()
judge() {
  local sub=$1 cap=$2 t in status secs msg over=0 prog
  prog=("${cmd[$sub]}")
  [[ ${cmd[$sub]} != *.py ]] || prog=(python3 "${cmd[$sub]}")
  for t in "${tests[@]}"; do
    verdict[$t]=- depths[$t]='' points[$t]=0 took[$t]=0
    [ "$over" = 0 ] || continue
    in=$pkg/data/$t.in
    run "$cap" "$in" "$tmp/out" "${prog[@]}"
    took[$t]=$secs
    if [ -n "$limit" ] && awk "BEGIN { exit !($secs > $limit) }" || [ "$status" = 137 ] || [ "$status" = 152 ]; then
      verdict[$t]=TLE over=1 depths[$t]="more than ${limit:-$cap} s"
      continue
    fi
    if [ "$status" != 0 ]; then
      verdict[$t]=RTE depths[$t]="exit status $status"
      [ "$status" -le 128 ] || depths[$t]="killed by SIG$(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
      continue
    fi
    rm -rf "$tmp/fb"
    mkdir "$tmp/fb"
    status=0
    # shellcheck disable=SC2086
    "$tool" "$in" "$pkg/data/$t.ans" "$tmp/fb/" ${flags[$t]} <"$tmp/out" >/dev/null 2>&1 || status=$?
    msg=$(head -n 1 "$tmp/fb/judgemessage.txt" 2>/dev/null || true)
    case $msg in
      *"your depth "*", answer depth "*) depths[$t]=$(echo "$msg" | sed 's/.*your depth \([0-9]*\), answer depth \([0-9]*\).*/A \1 J \2/') ;;
      *) depths[$t]=$msg ;;
    esac
    case $status in
      42) verdict[$t]=AC points[$t]=1
        if [ "$scoring" = 1 ]; then
          points[$t]=$(num "$(cat "$tmp/fb/score_multiplier.txt" "$tmp/fb/score.txt" 2>/dev/null | head -n 1)")
          [ -n "${points[$t]}" ] || { say "$sub on $t: the checker wrote no score (its arguments: ${flags[$t]:-none})"; exit 1; }
        fi ;;
      43) verdict[$t]=WA ;;
      *) say "$sub on $t: the checker failed (status $status): $msg"; exit 1 ;;
    esac
  done
}

# group DIR: "POINTS MAX BOUNDED" of the tests in data/DIR and below. A
# group bounded by max_score (2025-09) with sum aggregation (the default)
# adds up its bounded subgroups' points and shares the rest of its bound
# equally among its tests and other subgroups; with min, it is worth its
# bound times the least share of a part. An unbounded one adds its parts up
# (or takes the least), each test worth at most 1. A group
# whose require_pass names a test or a group (from data/) that is not
# accepted on every test earns nothing.
group() {
  local dir=$1 agg=sum bound='' parts=() t sub file r passed=1
  if [ "$layout" = legacy ]; then
    case " $(yaml "$pkg/data/$dir/testdata.yaml" grader_flags) " in *" min "*) agg=min ;; esac
  else
    file=$pkg/data/$dir/test_group.yaml
    bound=$(num "$(yaml "$file" max_score)")
    [ "$(yaml "$file" score_aggregation)" != min ] || agg=min
    for r in $(yaml "$file" require_pass); do
      r=${r%/}
      for t in "${tests[@]}"; do
        if [ "$t" = "$r" ] || [[ $t == "$r"/* ]]; then [ "${verdict[$t]}" = AC ] || passed=0; fi
      done
    done
  fi
  for t in "${tests[@]}"; do [ "${t%/*}" != "$dir" ] || parts+=("${points[$t]} 1 0"); done
  for sub in "$pkg/data/$dir"/*/; do
    sub=${sub%/}
    [ -d "$sub" ] || continue
    sub=${sub#"$pkg"/data/}
    for t in "${tests[@]}"; do [[ $t != "$sub"/* ]] || { parts+=("$(group "$sub")"); break; }; done
  done
  printf '%s\n' "${parts[@]}" | awk -v agg=$agg -v bound="$bound" -v passed=$passed '
    { p[NR] = $1; m[NR] = $2; b[NR] = $3 }
    END {
      for (i = 1; i <= NR; i++) {
        s = m[i] > 0 ? p[i] / m[i] : 1
        least = i == 1 || s < least ? s : least
        pt = i == 1 ? p[i] : agg == "min" ? (p[i] < pt ? p[i] : pt) : pt + p[i]
        mx = i == 1 ? m[i] : agg == "min" ? (m[i] < mx ? m[i] : mx) : mx + m[i]
      }
      if (bound != "" && agg == "min") pt = bound * least
      else if (bound != "") {
        # The bounded subgroups keep their own points; what is left of the
        # bound is shared equally by the tests and the unbounded subgroups.
        rest = bound; k = 0; pt = 0
        for (i = 1; i <= NR; i++) if (b[i]) { pt += p[i]; rest -= m[i] } else k++
        for (i = 1; i <= NR; i++) if (!b[i]) pt += rest / k * (m[i] > 0 ? p[i] / m[i] : 1)
      }
      if (!passed) pt = 0
      if (bound != "") printf "%g %g 1\n", pt, bound
      else printf "%g %g 0\n", pt, mx
    }'
}

# line SUB: the submission's line of the table; sets wrong (what its
# verdicts say against its folder, or nothing) and unbroken (1 for a
# wrong_answer or partially_accepted one that every test accepts in full).
line() {
  local sub=$1 folder=${1%%/*} t v n slow=0 slowest='' text total='' g
  local -A count=() which=()
  local counted_wa=0 full=1
  for t in "${tests[@]}"; do
    v=${verdict[$t]}
    count[$v]=$((${count[$v]:-0} + 1))
    if [ "$v" != AC ] && [ "$v" != - ]; then which[$v]="${which[$v]:-}${which[$v]:+, }$t (${depths[$t]})"
    elif [ "$v" = AC ] && [ "$scoring" = 1 ] && awk "BEGIN { exit !(${points[$t]} < 1) }"; then
      which[AC]="${which[AC]:-}${which[AC]:+, }$t (${depths[$t]}, points ${points[$t]})"
    fi
    if awk "BEGIN { exit !(${took[$t]} > $slow) }"; then slow=${took[$t]} slowest=$t; fi
    if counts "$t"; then
      [ "$v" != WA ] || counted_wa=1
      [ "$v" = AC ] && awk "BEGIN { exit !(${points[$t]} >= 1) }" || full=0
    fi
  done
  text="$sub: $folder |"
  for v in AC WA TLE RTE -; do
    n=${count[$v]:-0}
    [ "$n" != 0 ] || continue
    case $v in -) text+=" not run $n" ;; *) text+=" $v $n" ;; esac
    [ -z "${which[$v]:-}" ] || text+=": ${which[$v]}"
    text+=";"
  done
  text=${text%;}
  if [ "$scoring" = 1 ]; then
    text+=" | points"
    for g in "$pkg"/data/secret/*/; do
      g=${g%/}
      [ -d "$g" ] || continue
      g=${g#"$pkg"/data/}
      for t in "${tests[@]}"; do [[ $t != "$g"/* ]] || { text+=" ${g#secret/} $(group "$g" | cut -d ' ' -f 1,2 | tr ' ' /)"; break; }; done
    done
    total=$(group secret | cut -d ' ' -f 1,2)
    text+=" total ${total/ //}"
  fi
  text+=" | slowest $(printf '%.2f' "$slow") s${slowest:+ on $slowest}"
  echo "$text"
  wrong='' unbroken=0
  local has_tle=${count[TLE]:-0} has_rte=${count[RTE]:-0} has_wa=${count[WA]:-0}
  case $folder in
    accepted) [ "$has_tle$has_rte$has_wa" = 000 ] && [ "$full" = 1 ] || wrong="it is not accepted in full on every test" ;;
    wrong_answer)
      if [ "$has_tle$has_rte" != 00 ]; then wrong="it fails worse than a wrong answer"
      elif [ "$counted_wa" = 0 ]; then unbroken=1; fi ;;
    time_limit_exceeded)
      if [ "$has_tle" = 0 ]; then wrong="it is within the time limit ($limit s) on every test"
      elif [ "$has_rte$has_wa" != 00 ]; then wrong="it fails otherwise than by the time limit"; fi ;;
    run_time_error)
      if [ "$has_rte" = 0 ]; then wrong="it crashes on no test"
      elif [ "$has_tle$has_wa" != 00 ]; then wrong="it fails otherwise than by a crash"; fi ;;
    partially_accepted)
      if [ "$has_tle$has_rte" != 00 ] || [ "$counted_wa" = 1 ]; then wrong="it is rejected on a test that counts"
      elif [ "$full" = 1 ]; then unbroken=1
      elif awk -v t="$total" 'BEGIN { split(t, a, " "); exit !(a[1] <= 0) }'; then wrong="it earns no points"; fi ;;
  esac
}

# The accepted submissions first, with a minute a test or the time limit
# given, since the time limit may come from their slowest accepted run.
slowest=0
for sub in "${subs[@]}"; do
  [ "${sub%%/*}" = accepted ] || continue
  judge "$sub" "${limit:-60}"
  for t in "${tests[@]}"; do
    if [ "${verdict[$t]}" = AC ] && awk "BEGIN { exit !(${took[$t]} > $slowest) }"; then slowest=${took[$t]}; fi
  done
  line "$sub"
  [ -z "$wrong" ] || { say "$sub: $wrong"; failed=1; }
done
if [ -z "$limit" ]; then
  if [ "$layout" = legacy ]; then limit=$(calc "int(0.5 + $slowest * $multiplier)")
  else limit=$(awk "BEGIN { x = $slowest * $multiplier; print (x == int(x)) ? x : int(x) + 1 }"); fi
  [ "$limit" -ge 1 ] || limit=1
fi
# The others run up to the time limit times the margin, and at least a
# second past it, so that a run beyond the limit is told from one at it.
cap=$(awk "BEGIN { c = $limit * $margin; print (c < $limit + 1) ? $limit + 1 : c }")
echo "time limit $limit s (runs stopped at $cap s), memory $memory MiB, output $output MiB"

budget=$(num "${CHECKER_HUNT_SECONDS:-20}")
: "${budget:=20}"
added=0
for sub in "${subs[@]}"; do
  [ "${sub%%/*}" != accepted ] || continue
  judge "$sub" "$cap"
  line "$sub"
  [ -z "$wrong" ] || { say "$sub: $wrong"; failed=1; continue; }
  [ "$unbroken" = 1 ] || continue
  if [ -n "${CHECKER_HUNTED:-}" ]; then
    say "$sub: no test breaks it, those the hunt added included"
    failed=1
    continue
  fi
  # The hunt: a fifth of the budget on small random trees (they shrink
  # best), two fifths on every shape up to 200 vertices, two on every shape
  # up to 5004.
  say "$sub: no test breaks it; hunting for a tree that does (at most $budget s)"
  found=''
  for round in '1..12 prufer 0.2' '1..200 all 0.4' '1..5004 all 0.4'; do
    read -r n shapes share <<<"$round"
    seconds=$(calc "$budget * $share")
    rm -rf "$tmp/hunt"
    status=0
    "$tool" --hunt --quiet --n="$n" --generate="$shapes" --time="$seconds" --findings=1 --out="$tmp/hunt" \
      -- "${cmd[$sub]}" >"$tmp/hunt.log" 2>&1 || status=$?
    if [ "$status" = 1 ]; then
      found=$(find "$tmp/hunt" -name '*.in' | head -n 1)
      # Only a finding that the package would judge a wrong answer is a
      # test of the submission's folder: a time limit or a crash is not.
      txt=${found%.in}.txt
      if [ -n "$found" ] && head -n 1 "$txt" | grep -q '^wrong'; then break; fi
      found=''
    elif [ "$status" != 0 ]; then
      say "$sub: the hunt could not run (status $status): $(tail -n 1 "$tmp/hunt.log")"
      break
    fi
  done
  if [ -z "$found" ]; then
    say "$sub: no test breaks it, and the hunt found none in $budget s: add a test that does"
    failed=1
    continue
  fi
  # The test is named after the submission, numbered when the name is taken.
  name=$(basename "$sub")
  name=${name%.*}
  name=$(echo "$name" | tr -c 'A-Za-z0-9_.\n-' _)
  base=$name k=1
  while grep -q "^secret/hunt[[:space:]]\+${name}[[:space:]]" "$gen/tests.txt" || [ -e "$gen/hunt/$name.in" ]; do
    k=$((k + 1)) name=$base-$k
  done
  mkdir -p "$gen/hunt"
  cp "$found" "$gen/hunt/$name.in"
  [ -z "$(tail -c 1 "$gen/tests.txt")" ] || echo >>"$gen/tests.txt"
  echo "secret/hunt   $name   < hunt/$name.in" >>"$gen/tests.txt"
  say "$sub: the hunt broke it on a tree of $(head -n 1 "$found") vertices ($(head -n 1 "$txt")):" \
    "added the test secret/hunt/$name (generators/hunt/$name.in and its line in tests.txt)"
  added=1
done
[ "$added" = 0 ] || exit 3
exit "$failed"
