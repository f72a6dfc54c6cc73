#!/usr/bin/env bash
# Runs one row of tests/judge/cases.txt in every protocol that has a status
# in it, each the way its judge calls the checker, in a temporary folder,
# and compares the exit status and every channel byte for byte: stdout,
# stderr, RESULT, the feedback directory's files. A file that a row names
# in @fifo-in, @fifo-out or @fifo-ans is a named pipe whose writer opens it
# only after a delay, as a judge's pipe may: the verdict must be the file's.
# Usage: run.sh BIN CASES NAME
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
table=$2
name=$3
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT

# The texts that rows name in braces; see the head of cases.txt.
T7='7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n'
T7P='1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n'
STD='2 3\n1 2\n1 5\n1 6\n3 4\n4 7\n'
WORSE='4 7\n1 5\n1 6\n3 4\n2 3\n1 2\n'
BROOM='12\n1 2\n2 3\n3 4\n4 5\n5 6\n6 7\n7 8\n8 9\n9 10\n9 11\n9 12\n'
# The path 1-2-...-5004 at the capacity, and its pairs listed from the far end.
LONGPATH="5004\\n$(seq 1 5003 | awk '{printf "%d %d\\\\n", $1, $1 + 1}')"
LONGPATHR=$(seq 5003 -1 1 | awk '{printf "%d %d\\\\n", $1, $1 + 1}')
# The path 1-2-...-4097, and an order of depth 2048 on it: 2048-2049 first,
# then 3073-3074, then every other pair from 1-2 up.
PATH4097="4097\\n$(seq 1 4096 | awk '{printf "%d %d\\\\n", $1, $1 + 1}')"
PATH4097D=$(seq 1 4096 | awk 'BEGIN {printf "2048 2049\\\\n3073 3074\\\\n"} $1 != 2048 && $1 != 3073 {printf "%d %d\\\\n", $1, $1 + 1}' | tr -d '\n')

trim() { local s=$1; s=${s#"${s%%[! ]*}"}; s=${s%"${s##*[! ]}"}; printf '%s' "$s"; }

row=""
while IFS= read -r line; do
  case $line in '#'* | '') continue ;; esac
  if [ "$(trim "${line%%|*}")" = "$name" ]; then row=$line; fi
done <"$table"
[ -n "$row" ] || { echo "no row named $name"; exit 1; }
IFS='|' read -r _ f_opts f_in f_out f_ans f_testlib f_kattis f_cms f_msg <<<"$row"
for v in f_opts f_in f_out f_ans f_testlib f_kattis f_cms f_msg; do
  printf -v "$v" '%s' "$(trim "${!v}")"
done

opts=()
setup=()
for o in $f_opts; do
  case $o in @*) setup+=("$o") ;; *) opts+=("$o") ;; esac
done
has() { local s; for s in "${setup[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }

expand() {
  local s=$1
  s=${s//\{T7P\}/$T7P}
  s=${s//\{T7\}/$T7}
  s=${s//\{STD\}/$STD}
  s=${s//\{WORSE\}/$WORSE}
  s=${s//\{BROOM\}/$BROOM}
  s=${s//\{PATH5004\}/$LONGPATH}
  s=${s//\{PATH5004R\}/$LONGPATHR}
  s=${s//\{PATH4097\}/$PATH4097}
  s=${s//\{PATH4097D\}/$PATH4097D}
  printf '%b' "$s"
}
# place FIELD PATH [fifo]: the file as the row has it, a directory, or
# nothing; with fifo, a named pipe whose writer comes 0.3 s later.
place() {
  case $1 in
    @missing) ;;
    @dir) mkdir "$2" ;;
    *)
      if [ "${3:-}" = fifo ]; then
        expand "$1" >"$2.text"
        mkfifo "$2"
        (sleep 0.3; exec timeout 20 cp "$2.text" "$2") &
      else
        expand "$1" >"$2"
      fi
      ;;
  esac
}

# The message split into testlib's prefix and the reason after it.
prefix_of() {
  case $1 in
    'ok '*) echo ok ;;
    'wrong answer '*) echo 'wrong answer' ;;
    'wrong output format '*) echo 'wrong output format' ;;
    'points '*) local r=${1#points }; echo "points ${r%% *}" ;;
    'FAIL '*) echo FAIL ;;
  esac
}
msg=$f_msg
pre=$(prefix_of "$msg")
body=${msg#"$pre "}
points=""
case $pre in 'points '*) points=${pre#points } ;; esac
# testlib's message M: the line without its verdict word ("points" for
# points, whose M starts with f).
m=${msg#"${pre%% *} "}
[ "$pre" = 'wrong answer' ] && m=${msg#'wrong answer '}
[ "$pre" = 'wrong output format' ] && m=${msg#'wrong output format '}
# The file that Kattis' points go to; the other one never appears.
scorefile=score.txt
otherscore=score_multiplier.txt
for o in "${opts[@]}"; do
  [ "$o" = --score-file=multiplier ] && { scorefile=score_multiplier.txt; otherscore=score.txt; }
done

failed=0
fail() {
  echo "$name [$proto]: $*"
  failed=1
}
# same FILE TEXT: the file holds exactly TEXT.
same() {
  if [ ! -f "$1" ]; then
    fail "$(basename "$1") is missing, expected: $2"
  elif [ "$(cat "$1"; printf x)" != "$2x" ]; then
    fail "$(basename "$1") differs: expected, then got:"
    printf '%s' "$2" | od -c | head -8
    od -c "$1" | head -8
  fi
}
absent() { [ ! -e "$1" ] || fail "$(basename "$1") should not exist: $(head -c 200 "$1")"; }
status_is() { [ "$status" = "$1" ] || fail "exit status $status, expected $1"; }

# testlib's -appes form of the message: &, <, > and " as entities, a control
# byte as '.', an apostrophe as it is.
xml_of() {
  local outcome attr=""
  case $pre in
    ok) outcome=accepted ;;
    'wrong answer') outcome=wrong-answer ;;
    'wrong output format') outcome=presentation-error ;;
    points*) outcome=points; attr=" points = \"$points\"" ;;
    FAIL) outcome=fail ;;
  esac
  local escaped
  escaped=$(printf '%s' "$m" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' \
    -e 's/"/\&quot;/g' | tr '\000-\037' '.')
  printf '<?xml version="1.0" encoding="windows-1251"?><result outcome = "%s"%s>%s</result>\n' \
    "$outcome" "$attr" "$escaped"
}

# fresh DIR: a folder with IN, OUT and ANS as the row has them.
fresh() {
  wait
  rm -rf "$1"
  mkdir -p "$1"
  local k
  for k in in out ans; do
    local field=f_$k how=file
    has "@fifo-$k" && how=fifo
    place "${!field}" "$1/$k.txt" "$how"
  done
}

run() { # run DIR STDIN STDOUT -- ARGS...: one call, as a judge makes it.
  local dir=$1 in=$2 out=$3
  shift 4
  (
    cd "$dir" || exit 99
    case $in in closed) exec 0<&- ;; *) exec 0<"$in" ;; esac
    case $out in closed) exec 1>&- ;; *) exec 1>"$out" ;; esac
    exec timeout 20 "$@" 2>"$dir/../stderr"
  )
  status=$?
}

if [ "$f_testlib" != - ]; then
  proto=testlib
  d=$tmp/testlib/run
  if has @result-in-missing-directory; then
    fresh "$d"
    run "$d" /dev/null "$tmp/testlib/stdout" -- "$bin" "${opts[@]}" in.txt out.txt ans.txt nodir/result.txt
    status_is "$f_testlib"
    same "$tmp/testlib/stdout" ""
    same "$tmp/testlib/stderr" "$msg"$'\n'
    absent "$d/nodir"
  else
    # Without RESULT: the line on stderr.
    fresh "$d"
    if has @stdin-stdout-closed; then
      run "$d" closed closed -- "$bin" "${opts[@]}" in.txt out.txt ans.txt
    else
      run "$d" /dev/null "$tmp/testlib/stdout" -- "$bin" "${opts[@]}" in.txt out.txt ans.txt
      same "$tmp/testlib/stdout" ""
    fi
    status_is "$f_testlib"
    same "$tmp/testlib/stderr" "$msg"$'\n'
    # With RESULT: M alone there (no verdict word, no newline), and stderr
    # points to it.
    see=$'\nSee file to check exit message\n'
    fresh "$d"
    run "$d" /dev/null "$tmp/testlib/stdout" -- "$bin" "${opts[@]}" in.txt out.txt ans.txt result.txt
    status_is "$f_testlib"
    same "$tmp/testlib/stdout" ""
    same "$tmp/testlib/stderr" "$see"
    same "$d/result.txt" "$m"
    # With RESULT -appes: testlib's XML form.
    fresh "$d"
    run "$d" /dev/null "$tmp/testlib/stdout" -- "$bin" "${opts[@]}" in.txt out.txt ans.txt result.xml -appes
    status_is "$f_testlib"
    same "$tmp/testlib/stdout" ""
    same "$tmp/testlib/stderr" "$see"
    same "$d/result.xml" "$(xml_of)"$'\n'
  fi
fi

if [ "$f_kattis" != - ]; then
  proto=kattis
  d=$tmp/kattis/run
  fresh "$d"
  fb=$d/feedback
  mkdir "$fb"
  # The judge may have written there before: the message is appended.
  earlier=$'an earlier line\n'
  printf '%s' "$earlier" >"$fb/judgemessage.txt"
  stdin=$d/out.txt
  [ "$f_out" = @missing ] && stdin=closed
  as=()
  if has @feedback-read-only; then
    chmod 555 "$fb"
    if [ "$(id -u)" = 0 ]; then
      # root writes anywhere: run as nobody, who may read the files.
      command -v setpriv >/dev/null || { echo "$name: skipped, root without setpriv"; exit 77; }
      chmod -R a+rX "$tmp"
      as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
  fi
  if has @judgemessage-directory; then
    rm "$fb/judgemessage.txt"
    mkdir "$fb/judgemessage.txt"
  fi
  has @teammessage-directory && mkdir "$fb/teammessage.txt"
  run "$d" "$stdin" "$tmp/kattis/stdout" -- "${as[@]}" "$bin" in.txt ans.txt feedback "${opts[@]}"
  status_is "$f_kattis"
  same "$tmp/kattis/stdout" ""
  case $f_kattis in
    42 | 43)
      same "$tmp/kattis/stderr" ""
      same "$fb/judgemessage.txt" "$earlier$msg"$'\n'
      if [ "$f_kattis" = 43 ]; then same "$fb/teammessage.txt" "$body"$'\n'; else absent "$fb/teammessage.txt"; fi
      if [ -n "$points" ]; then same "$fb/$scorefile" "$points"$'\n'; else absent "$fb/$scorefile"; fi
      absent "$fb/$otherscore"
      ;;
    1)
      same "$tmp/kattis/stderr" "$msg"$'\n'
      absent "$fb/score.txt"
      absent "$fb/score_multiplier.txt"
      if has @feedback-read-only; then
        same "$fb/judgemessage.txt" "$earlier"
      elif ! has @judgemessage-directory && ! has @teammessage-directory; then
        same "$fb/judgemessage.txt" "$earlier$msg"$'\n'
        absent "$fb/teammessage.txt"
      fi
      ;;
  esac
fi

if [ "$f_cms" != - ]; then
  proto=cms
  d=$tmp/cms/run
  fresh "$d"
  out=$tmp/cms/stdout
  has @stdout-closed && out=closed
  run "$d" /dev/null "$out" -- "$bin" --judge=cms "${opts[@]}" in.txt ans.txt out.txt
  status_is "${f_cms%%:*}"
  same "$tmp/cms/stderr" "$msg"$'\n'
  if [ "$out" != closed ]; then
    case $f_cms in
      0:*) same "$out" "${f_cms#0:}"$'\n' ;;
      *) same "$out" "" ;;
    esac
  fi
fi

wait
[ "$failed" = 0 ]
