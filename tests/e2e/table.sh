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
# A row is: name | args | stdin | status | stdout | stderr | why, in the one
# format of the case tables (tests/support/rows.sh, which also defines the
# texts in braces such as {T7} and {path N}); args are split at spaces.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/rows.sh
. "$here/../support/rows.sh"

# write_case TABLE NAME DIR
write_case() {
  local table=$1 name=$2 dir=$3 a
  rows_get "$table" "$name" args stdin status stdout stderr why || return 1
  local f_args=${ROW[1]} f_in=${ROW[2]} f_status=${ROW[3]} f_out=${ROW[4]} f_err=${ROW[5]} f_why=${ROW[6]}
  [ -n "$f_why" ] || { echo "table.sh: row $name says not why" >&2; return 1; }
  mkdir -p "$dir/$name"
  rows_expand "$f_in" >"$dir/$name/stdin" || return 1
  rows_expand "$f_out" >"$dir/$name/stdout" || return 1
  rows_expand "$f_err" >"$dir/$name/stderr" || return 1
  printf '%s\n' "$f_status" >"$dir/$name/status"
  printf '%s\n' "$f_why" >"$dir/$name/why"
  if [ -n "$f_args" ]; then
    for a in $f_args; do rows_expand "$a"; printf '\n'; done >"$dir/$name/args"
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
      for name in $(rows_names "$table"); do
        write_case "$table" "$name" "$2" || exit 1
      done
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
