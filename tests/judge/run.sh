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

# The row, in the one format of the case tables (tests/support/rows.sh,
# which also defines the texts in braces such as {T7} and {STD}).
# shellcheck source=../support/rows.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/rows.sh"
rows_get "$table" "$name" options IN OUT ANS testlib kattis cms message || exit 1
# f_in, f_out and f_ans are read by name in fresh().
# shellcheck disable=SC2034
f_opts=${ROW[1]} f_in=${ROW[2]} f_out=${ROW[3]} f_ans=${ROW[4]}
f_testlib=${ROW[5]} f_kattis=${ROW[6]} f_cms=${ROW[7]}
f_msg=$(rows_expand "${ROW[8]}") || exit 1

opts=()
setup=()
for o in $f_opts; do
  case $o in @*) setup+=("$o") ;; *) opts+=("$(rows_expand "$o")") ;; esac
done
has() { local s; for s in "${setup[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }

# place FIELD PATH [fifo]: the file as the row has it, a directory, or
# nothing; with fifo, a named pipe whose writer comes 0.3 s later.
place() {
  case $1 in
    @missing) ;;
    @dir) mkdir "$2" ;;
    *)
      if [ "${3:-}" = fifo ]; then
        rows_expand "$1" >"$2.text"
        mkfifo "$2"
        (sleep 0.3; exec timeout 20 cp "$2.text" "$2") &
      else
        rows_expand "$1" >"$2"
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
  if has @options-first; then
    run "$d" "$stdin" "$tmp/kattis/stdout" -- "${as[@]}" "$bin" "${opts[@]}" in.txt ans.txt feedback
  else
    run "$d" "$stdin" "$tmp/kattis/stdout" -- "${as[@]}" "$bin" in.txt ans.txt feedback "${opts[@]}"
  fi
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
