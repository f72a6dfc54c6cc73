#!/usr/bin/env bash
# The one-file sources as Polygon and Codeforces build them on Windows:
# the checker, the validator (--validate --judge=testlib built in) and a
# generator (--generate=random built in), each written by
# tools/single-file.sh and built with MinGW-w64
# (x86_64-w64-mingw32-g++ -std=c++17 -O2 -static, -Wall -Wextra -Werror),
# then run under Wine against what the Linux build is held to:
#   - every end-to-end case of tests/e2e (the bare report, --explain,
#     --validate, --generate), through table.sh and run_case.sh;
#   - the rows of tests/e2e/validate.txt that a testlib validator answers,
#     with the validator called as Polygon calls it (the row's
#     --validate --judge=testlib being built in);
#   - every row of tests/judge/cases.txt with a testlib status, through
#     tests/judge/run.sh: testlib's protocol without RESULT, with it, with
#     -appes, and the row's Kattis (directory form) and CMS runs;
#   - the bytes of every --generate shape at two sizes, and of the built-in
#     generator's, equal to those of the same source built by g++ on Linux;
#   - inputs with the bytes that Windows' text mode would change (CR, CR LF,
#     Ctrl-Z, NUL), read and answered as the Linux build answers them.
# Judge rows left out, and why:
#   - a named pipe (@fifo-in, @fifo-out, @fifo-ans): Windows has none in its
#     file system, and Wine opens a Unix FIFO without waiting for its writer;
#   - a directory as IN, OUT or ANS runs with the Windows line: Windows opens
#     no directory as a file, so the tool says "cannot open the ... file
#     'in.txt': Is a directory" where Linux opens it and fails on the read
#     ("cannot read ..."); the status and every other channel stay as the
#     row has them.
# Each run goes through a wrapper that execs Wine with its own messages
# silenced (WINEDEBUG=-all), so every channel compares byte for byte; one
# Wine prefix in a temporary folder, booted once, serves every run, and the
# runs go side by side on every core.
# Exits 77 when MinGW-w64 g++ or Wine is missing.
# Usage: bash tests/windows/run.sh
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
mingw=x86_64-w64-mingw32-g++
command -v "$mingw" >/dev/null || { echo "skipped: $mingw (g++-mingw-w64-x86-64) is missing"; exit 77; }
# Debian's wine64 puts its loader out of the PATH; the wine package adds a
# script in front of it, which is one shell more per run.
wine=$(ls /usr/lib/wine/wine64 2>/dev/null || command -v wine64 || command -v wine) ||
  { echo "skipped: wine (wine64) is missing"; exit 77; }
wineserver=$(ls /usr/lib/wine/wineserver 2>/dev/null || command -v wineserver) ||
  { echo "skipped: wineserver (wine64) is missing"; exit 77; }
cxx=${CXX:-g++}
jobs=$(nproc)
tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix's server, started first, stays up for the whole run (else each
# call starts one) and goes with it.
trap '"$wineserver" -k 2>/dev/null; rm -rf "$tmp"' EXIT
started=$SECONDS

# The Wine prefix boots while the sources are written and built. Its status
# says little (a 64-bit-only Wine fails on the 32-bit half of the prefix);
# the first run below says whether it serves.
(mkdir "$WINEPREFIX" && "$wineserver" -p && "$wine" wineboot -i) >"$tmp/wineboot.log" 2>&1 &
boot=$!
mkdir -p "$tmp/src" "$tmp/bin" "$tmp/log"
# write NAME OPTION...: the one-file source, then its Windows and Linux builds.
write() {
  local name=$1
  shift
  bash "$root/tools/single-file.sh" "$tmp/src/$name.cpp" "$@" || return 1
  "$mingw" -std=c++17 -O2 -static -Wall -Wextra -Werror -o "$tmp/bin/$name.exe" "$tmp/src/$name.cpp" &
  local win=$!
  "$cxx" -std=c++17 -O2 -Wall -Wextra -Werror -o "$tmp/bin/$name-linux" "$tmp/src/$name.cpp" || return 1
  wait "$win"
}
write checker >"$tmp/log/build-checker" 2>&1 &
b1=$!
write validator --validate --judge=testlib >"$tmp/log/build-validator" 2>&1 &
b2=$!
write generator --generate=random >"$tmp/log/build-generator" 2>&1 &
b3=$!
built=1
for b in checker:$b1 validator:$b2 generator:$b3; do
  wait "${b#*:}" || { echo "windows: ${b%%:*} did not build:"; cat "$tmp/log/build-${b%%:*}"; built=0; }
done
wait "$boot"
[ "$built" = 1 ] || exit 1

# The programs as a judge calls them. The validator's wrapper takes the
# words that a row of validate.txt gives and the built-in options replace.
cat >"$tmp/bin/checker" <<EOF
#!/bin/sh
exec "$wine" "$tmp/bin/checker.exe" "\$@"
EOF
cat >"$tmp/bin/validator" <<EOF
#!/bin/sh
[ "\$1" = --validate ] && [ "\$2" = --judge=testlib ] && shift 2
exec "$wine" "$tmp/bin/validator.exe" "\$@"
EOF
cat >"$tmp/bin/generator" <<EOF
#!/bin/sh
exec "$wine" "$tmp/bin/generator.exe" "\$@"
EOF
chmod +x "$tmp/bin/checker" "$tmp/bin/validator" "$tmp/bin/generator"
if ! "$tmp/bin/checker" --version >/dev/null 2>"$tmp/log/first"; then
  echo "windows: the checker does not run under Wine:"
  cat "$tmp/log/first" "$tmp/wineboot.log"
  exit 1
fi
echo "windows: built and booted in $((SECONDS - started)) s"

trim() { local s=$1; s=${s#"${s%%[! ]*}"}; s=${s%"${s##*[! ]}"}; printf '%s' "$s"; }

# The jobs, one a line: a name, then the command.
jobsfile=$tmp/jobs
: >"$jobsfile"
e2e=$root/tests/e2e
for table in "$e2e"/*.txt; do
  # The Windows build runs no other programs: it has no hunt, and says so.
  [ "$(basename "$table")" = hunt_usage.txt ] && continue
  while IFS='|' read -r name args _; do
    [[ $name =~ ^[a-z0-9_]+\ $ ]] || continue
    name=$(trim "$name")
    echo "e2e.$name bash $e2e/table.sh run $e2e/run_case.sh $tmp/bin/checker $table $name" >>"$jobsfile"
    case $(trim "$args") in
      "--validate --judge=testlib" | "--validate --judge=testlib "*)
        echo "validator.$name bash $e2e/table.sh run $e2e/run_case.sh $tmp/bin/validator $table $name" >>"$jobsfile"
        ;;
    esac
  done <"$table"
done
for dir in "$e2e"/*/; do
  [ -f "$dir/stdin" ] && echo "e2e.$(basename "$dir") bash $e2e/run_case.sh $tmp/bin/checker ${dir%/}" >>"$jobsfile"
done

# The judge table, in a copy with the Windows line on the directory rows.
# Its columns are found by name in its header line (# name | options | ...).
cases=$root/tests/judge/cases.txt
header=$(grep -m1 '^# name |' "$cases") || { echo "windows: no header line in $cases"; exit 1; }
IFS='|' read -r -a heads <<<"${header#'# '}"
col() { local i; for i in "${!heads[@]}"; do [ "$(trim "${heads[$i]}")" = "$1" ] && { echo "$i"; return; }; done
  echo "windows: no column $1 in $cases" >&2; exit 1; }
c_opts=$(col options) c_in=$(col IN) c_out=$(col OUT) c_ans=$(col ANS) c_testlib=$(col testlib) || exit 1
wcases=$tmp/cases.txt
while IFS= read -r line; do
  if [[ $line =~ ^[a-z0-9_]+\ \| ]]; then
    IFS='|' read -r -a f <<<"$line"
    name=$(trim "${f[0]}")
    if [ "$(trim "${f[$c_testlib]}")" != - ] && [[ ${f[$c_opts]} != *@fifo* ]]; then
      echo "judge.$name bash $root/tests/judge/run.sh $tmp/bin/checker $wcases $name" >>"$jobsfile"
    fi
    for c in "$c_in" "$c_out" "$c_ans"; do
      if [ "$(trim "${f[$c]}")" = @dir ]; then
        line=${line//cannot read the input file \'in.txt\': Is a directory/cannot open the input file \'in.txt\': Is a directory}
        line=${line//cannot read the output file \'out.txt\': Is a directory/cannot open the output file \'out.txt\': Is a directory}
        line=${line//cannot read the answer file \'ans.txt\': Is a directory/cannot open the answer file \'ans.txt\': Is a directory}
      fi
    done
  fi
  printf '%s\n' "$line"
done <"$cases" >"$wcases"

# The generator's bytes: every shape through the checker (Polygon's
# generator is the checker's file), the built-in shape through the
# generator, at two sizes that fit every shape, against the Linux build.
for shape in $("$tmp/bin/checker-linux" --generate=list | cut -d' ' -f1); do
  for n in 61 4981; do
    echo "generate.$shape.$n same_bytes /dev/null checker --generate=$shape --n=$n --seed=20261220" >>"$jobsfile"
  done
done
for n in 61 4981; do
  echo "generator.$n same_bytes /dev/null generator --n=$n --seed=20261221" >>"$jobsfile"
done
# Bytes that a text-mode stream would add, drop or stop at, on standard
# input of the bare report and of the validator, against the Linux build.
probes=('2\r\n1 2\r\n' '2\n1 2\r' '3\n1 2\n\r\n2 3\n' '2\n1 2\n\x1a' '3\n1 2\x1a\n2 3\n' '2\n1\x002\n'
        '\x1a2\n1 2\n' '2\n1 2')
for i in "${!probes[@]}"; do
  printf '%b' "${probes[$i]}" >"$tmp/probe$i"
  echo "probe$i.report same_bytes $tmp/probe$i checker" >>"$jobsfile"
  echo "probe$i.validator same_bytes $tmp/probe$i validator" >>"$jobsfile"
done

# same_bytes STDIN PROGRAM ARG...: stdout, stderr and status of the
# Windows build equal to the Linux build's.
same_bytes() {
  local in=$1 prog=$2 id=$BASHPID
  shift 2
  "$tmp/bin/$prog" "$@" <"$in" >"$tmp/w$id.out" 2>"$tmp/w$id.err"
  local ws=$?
  "$tmp/bin/$prog-linux" "$@" <"$in" >"$tmp/l$id.out" 2>"$tmp/l$id.err"
  local ls=$?
  local ok=0
  [ "$ws" = "$ls" ] || { echo "status $ws under Wine, $ls on Linux"; ok=1; }
  cmp "$tmp/l$id.out" "$tmp/w$id.out" || ok=1
  cmp "$tmp/l$id.err" "$tmp/w$id.err" || { od -c "$tmp/w$id.err" | head -5; ok=1; }
  rm -f "$tmp/w$id".* "$tmp/l$id".*
  return "$ok"
}
export -f same_bytes
export tmp

# Every job in its own shell, its output in log/NAME; a line "NAME STATUS"
# each.
# shellcheck disable=SC2016
runjob='name=${0%% *} cmd=${0#* }
  (eval "$cmd") >"$tmp/log/$name$1" 2>&1
  echo "$name $?"'
xargs -P "$jobs" -d '\n' -n1 bash -c "$runjob" <"$jobsfile" >"$tmp/results"
total=$(wc -l <"$tmp/results")
failed=0
while read -r name status; do
  case $status in
    0) ;;
    77) echo "windows: $name skipped: $(tail -1 "$tmp/log/$name")" ;;
    *)
      # Wine has been seen, once in thousands of runs under a heavy load, to
      # end a run with the right status and nothing on stderr. A job that
      # fails is run once more, alone; both runs are shown, and only a
      # second failure fails the whole.
      if bash -c "$runjob" "$(grep -m1 "^$name " "$jobsfile")" .again </dev/null | grep -q " 0$"; then
        echo "windows: $name failed, then passed when run again alone; the first run said:"
        sed 's/^/  /' "$tmp/log/$name" | head -40
      else
        echo "windows: $name failed, twice:"
        sed 's/^/  /' "$tmp/log/$name.again" | head -40
        failed=$((failed + 1))
      fi
      ;;
  esac
done <"$tmp/results"
families=$(cut -d. -f1 "$tmp/results" | sed 's/[0-9]*$//' | sort | uniq -c | awk '{printf "%s%s %d", (NR > 1 ? ", " : ""), $2, $1}')
echo "windows: $((total - failed)) of $total runs as on Linux ($families), in $((SECONDS - started)) s"
[ "$failed" = 0 ]
