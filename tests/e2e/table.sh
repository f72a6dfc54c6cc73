#!/usr/bin/env bash
# The end-to-end tables (tests/e2e/*.txt): one row per case, written out as
# the case folder that run_case.sh and refused_under_options.sh compare
# against (why included), so a row and a folder are checked the same way.
#
#   table.sh case TABLE NAME DIR        writes row NAME of TABLE as DIR/NAME
#   table.sh run SCRIPT BIN TABLE NAME  runs SCRIPT BIN on that folder
#   table.sh all DIR                    every case, rows and folders, as
#                                       DIR/NAME (seeds for fuzzing and the
#                                       graph check)
#
# A row is: name | args | stdin | status | stdout | stderr | why. Fields are
# split at '|' and trimmed of spaces; args split at spaces; every field is
# read with printf %b after the texts in braces are put in:
#   {T7}            the README's example tree: 7 vertices, pairs 1-2 3-4 1-5
#                   2-3 4-7 1-6
#   {path N}        N, then 1 2, 2 3, ..., N-1 N
#   {star N}        N, then 1 2, 1 3, ..., 1 N
#   {findchain N}   N, then N 1, 3 2, 4 3, ..., N N-1: the path N-1-2-...-(N-1)
#                   whose first listed edge is cut last by the union-find pass
#   {spider L K}    1 + L*K, then L legs of K vertices hung on vertex 1, each
#                   listed from the centre out
#   {starofstars K L} 1 + K + K*L, then 1 2 ... 1 K+1, then L leaves on each
#                   of 2 .. K+1 in turn
#   {rep C K}       the character C K times
#   {depths Y S}    the bare report: "Recursion depth of your solution: Y",
#                   a line break, "Recursion depth of std solution: S"
#   {depths Y S B}  the same and a third line, "... of best solution: B"
# A literal '|' or a leading or trailing space is written as \x7c or \x20.
set -u
here=$(cd "$(dirname "$0")" && pwd)

trim() { local s=$1; s=${s#"${s%%[! ]*}"}; s=${s%"${s##*[! ]}"}; printf '%s' "$s"; }

pairs() { awk -v f="$1" -v n="$2" -v k="${3:-0}" -v l="${4:-0}" 'BEGIN {
  if (f == "path") { printf "%d\\n", n; for (i = 1; i < n; i++) printf "%d %d\\n", i, i + 1 }
  if (f == "star") { printf "%d\\n", n; for (i = 2; i <= n; i++) printf "1 %d\\n", i }
  if (f == "findchain") { printf "%d\\n%d 1\\n", n, n; for (i = 2; i < n; i++) printf "%d %d\\n", i + 1, i }
  if (f == "spider") {
    printf "%d\\n", 1 + k * l
    for (j = 0; j < k; j++) { h = 2 + j * l; printf "1 %d\\n", h; for (i = 1; i < l; i++) printf "%d %d\\n", h + i - 1, h + i }
  }
  if (f == "starofstars") {
    printf "%d\\n", 1 + k + k * l
    for (c = 2; c <= k + 1; c++) printf "1 %d\\n", c
    v = k + 2
    for (c = 2; c <= k + 1; c++) for (i = 0; i < l; i++) printf "%d %d\\n", c, v++
  }
}'; }

# expand FIELD: the field's bytes on stdout.
expand() {
  local s=$1 out="" m
  while [[ $s =~ ^([^{]*)\{([^}]*)\}(.*)$ ]]; do
    out+=${BASH_REMATCH[1]}
    s=${BASH_REMATCH[3]}
    read -r -a m <<<"${BASH_REMATCH[2]}"
    case ${m[0]} in
      T7) out+='7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n' ;;
      path | star | findchain) out+=$(pairs "${m[0]}" "${m[1]}") ;;
      spider | starofstars) out+=$(pairs "${m[0]}" 0 "${m[1]}" "${m[2]}") ;;
      rep) out+=$(printf "%${m[2]}s" "" | tr ' ' "${m[1]}") ;;
      depths)
        out+="Recursion depth of your solution: ${m[1]}\\nRecursion depth of std solution: ${m[2]}"
        [ ${#m[@]} -gt 3 ] && out+="\\nRecursion depth of best solution: ${m[3]}"
        ;;
      *) echo "table.sh: unknown text {${m[*]}}" >&2; exit 1 ;;
    esac
  done
  printf '%b' "$out$s"
}

# write_case TABLE NAME DIR
write_case() {
  local table=$1 name=$2 dir=$3 line row="" f_name f_args f_in f_status f_out f_err f_why a
  while IFS= read -r line; do
    case $line in '#'* | '') continue ;; esac
    [ "$(trim "${line%%|*}")" = "$name" ] && row=$line
  done <"$table"
  [ -n "$row" ] || { echo "table.sh: no row named $name in $table" >&2; return 1; }
  IFS='|' read -r f_name f_args f_in f_status f_out f_err f_why <<<"$row"
  [ -n "$(trim "$f_why")" ] || { echo "table.sh: row $name says not why" >&2; return 1; }
  mkdir -p "$dir/$name"
  expand "$(trim "$f_in")" >"$dir/$name/stdin" || return 1
  expand "$(trim "$f_out")" >"$dir/$name/stdout" || return 1
  expand "$(trim "$f_err")" >"$dir/$name/stderr" || return 1
  printf '%s\n' "$(trim "$f_status")" >"$dir/$name/status"
  printf '%s\n' "$(trim "$f_why")" >"$dir/$name/why"
  f_args=$(trim "$f_args")
  if [ -n "$f_args" ]; then
    for a in $f_args; do expand "$a"; printf '\n'; done >"$dir/$name/args"
  fi
}

case ${1:-} in
  case)
    [ $# -eq 4 ] || { echo "usage: table.sh case TABLE NAME DIR" >&2; exit 2; }
    write_case "$2" "$3" "$4"
    ;;
  run)
    [ $# -eq 5 ] || { echo "usage: table.sh run SCRIPT BIN TABLE NAME" >&2; exit 2; }
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    write_case "$4" "$5" "$tmp" || exit 1
    bash "$2" "$3" "$tmp/$5" || { echo "(row $5 of $4)"; exit 1; }
    ;;
  all)
    [ $# -eq 2 ] || { echo "usage: table.sh all DIR" >&2; exit 2; }
    mkdir -p "$2"
    for table in "$here"/*.txt; do
      while IFS='|' read -r name _; do
        case $name in '#'* | '') continue ;; esac
        write_case "$table" "$(trim "$name")" "$2" || exit 1
      done <"$table"
    done
    # Folders without a stdin (files/ holds the runs on two files) are no
    # cases of this kind.
    for dir in "$here"/*/; do
      [ -f "$dir/stdin" ] || continue
      cp -r "${dir%/}" "$2/"
    done
    ;;
  *)
    echo "usage: table.sh case TABLE NAME DIR | run SCRIPT BIN TABLE NAME | all DIR" >&2
    exit 2
    ;;
esac
