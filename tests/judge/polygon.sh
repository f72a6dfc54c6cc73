#!/usr/bin/env bash
# The Polygon-style folder of examples/polygon, used as such a judge uses
# it: its three files written by make.sh into a folder that it makes, each
# built with one compiler line, every line of script.txt run with gen, each
# test checked by the validator as Polygon calls it (--testset and
# --group), the main solution's output (examples/judge's accepted
# submission) taken as the answer and judged by the checker against itself,
# and the input order judged wrong on the path listed from one end.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
bash "$root/examples/polygon/make.sh" "$tmp/upload" || exit 1
# The five programs build side by side, each with the one compiler line.
pids=()
for f in checker validator gen; do
  g++ -std=c++17 -O2 -o "$tmp/$f" "$tmp/upload/$f.cpp" &
  pids+=($!)
done
g++ -std=c++17 -O2 -o "$tmp/solution" "$root/examples/judge/submissions/accepted/balanced.cpp" &
pids+=($!)
g++ -std=c++17 -O2 -o "$tmp/input_order" "$root/examples/judge/submissions/wrong_answer/input_order.cpp" &
pids+=($!)
for pid in "${pids[@]}"; do
  wait "$pid" || { echo "a program of the folder does not build"; exit 1; }
done

t=0
while read -r prog args; do
  t=$((t + 1))
  [ "$prog" = gen ] || { echo "script line $t: not a gen line"; failed=1; continue; }
  args=${args% > \$}
  # shellcheck disable=SC2086
  "$tmp/gen" $args >"$tmp/$t" || { echo "script line $t ($args): status $?"; failed=1; continue; }
  "$tmp/validator" --testset tests --group 1 <"$tmp/$t" 2>"$tmp/err" ||
    { echo "validator on line $t ($args): status $?, $(cat "$tmp/err")"; failed=1; }
  "$tmp/solution" <"$tmp/$t" >"$tmp/$t.a"
  "$tmp/checker" "$tmp/$t" "$tmp/$t.a" "$tmp/$t.a" 2>"$tmp/err" ||
    { echo "checker on line $t ($args): status $?, $(cat "$tmp/err")"; failed=1; }
  case $args in
    *"--generate=path --n=5004 --shuffle=none"*)
      # Each cut of the path listed from an end takes one vertex off.
      "$tmp/input_order" <"$tmp/$t" >"$tmp/$t.o"
      "$tmp/checker" "$tmp/$t" "$tmp/$t.o" "$tmp/$t.a" 2>"$tmp/err"
      status=$?
      [ "$status" = 1 ] && [ "$(cat "$tmp/err")" = "wrong answer your depth 5003, answer depth 13" ] ||
        { echo "the input order of the path: status $status, $(cat "$tmp/err")"; failed=1; }
      ;;
  esac
done <"$root/examples/polygon/script.txt"
[ "$t" -ge 25 ] || { echo "script.txt has $t lines"; failed=1; }
[ "$failed" = 0 ]
