#!/usr/bin/env bash
# Standard output a pipe whose reader has gone: every run that writes a
# report, a tree, a listing or a text there ends as a tool ends that writes
# into such a pipe (`seq 100000 | head -1`): killed by SIGPIPE, which a
# shell reports as 141, with nothing on standard error. Judge mode keeps
# its protocol's statuses: CMS, which writes the score there, fails.
# The reader of the first table has exited before the tool starts, so
# every write meets the closed pipe; the second table's reader is head -1.
# Usage: closed_pipe.sh BIN
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=../support/rows.sh
. "$(cd "$(dirname "$0")" && pwd)/../support/rows.sh"
cd "$tmp" || exit 1
rows_expand '{T7}' >t7
rows_expand '{T7P}' >t7p
rows_expand '{path 5004}' >path5004
failed=0

# args | stdin | status | stderr
while IFS='|' read -r args stdin status err; do
  args=$(rows_trim "$args") stdin=$(rows_trim "$stdin") status=$(rows_trim "$status")
  err=$(rows_expand "$(rows_trim "$err")")
  exec 3> >(exec true)
  wait $!
  # shellcheck disable=SC2086
  timeout 10 "$bin" $args <"$stdin" >&3 2>stderr
  got=$?
  exec 3>&-
  if [ "$got" != "$status" ] || [ "$(cat stderr)" != "$err" ]; then
    echo "checker $args < $stdin: status $got (expected $status), stderr '$(cat stderr)' (expected '$err')"
    failed=1
  fi
done <<'ROWS'
                                     | t7       | 141 |
--best                               | t7       | 141 |
--emit=std                           | t7       | 141 |
--emit=best --output=pairs           | t7       | 141 |
--explain                            | t7       | 141 |
--explain=summary                    | t7       | 141 |
--dot                                | t7       | 141 |
--explain t7 t7p                     | /dev/null | 141 |
--generate=spider --n=5004 --seed=7  | /dev/null | 141 |
--generate=list                      | /dev/null | 141 |
--help                               | /dev/null | 141 |
--version                            | /dev/null | 141 |
--judge=cms t7 /dev/null t7p         | /dev/null | 1   | FAIL cannot write the score to standard output: Broken pipe
ROWS

# head -1 takes the first line and leaves. The explanation of the path of
# 5004 vertices (a line per edge, over 100 KB) cannot all fit in the pipe
# before it does, so its writer meets the closed pipe; the tree of 5004
# vertices (about 50 KB) may fit whole, and then the run ends with 0.
# args | stdin | first line | statuses
while IFS='|' read -r args stdin first statuses; do
  args=$(rows_trim "$args") stdin=$(rows_trim "$stdin") first=$(rows_trim "$first")
  # shellcheck disable=SC2086
  timeout 10 "$bin" $args <"$stdin" 2>stderr | head -1 >first
  got=${PIPESTATUS[0]}
  line=$(cat first)
  case " $(rows_trim "$statuses") " in *" $got "*) ;; *) echo "checker $args | head -1: status $got"; failed=1 ;; esac
  [ "$line" = "$first" ] || { echo "checker $args | head -1: first line '$line'"; failed=1; }
  [ ! -s stderr ] || { echo "checker $args | head -1: stderr '$(cat stderr)'"; failed=1; }
done <<'ROWS'
--explain                            | path5004  | summary                   | 141
--generate=spider --n=5004 --seed=7  | /dev/null | 5004                      | 0 141
--generate=broom --n=5004            | /dev/null | 5004                      | 0 141
ROWS
[ "$failed" = 0 ]
