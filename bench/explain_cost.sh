#!/usr/bin/env bash
# What --explain costs next to --best at n = 5004: every shape of
# `checker --generate=list` that takes 5004 vertices, each listed as
# generated, reversed and shuffled; the best of three runs of the whole
# process for each, and the range of the ratios.
#   bash bench/explain_cost.sh [CHECKER]     (default build/release/checker)
set -euo pipefail
checker=${1:-build/release/checker}
[ -x "$checker" ] || { echo "explain_cost: $checker: no such executable file" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The least wall time in ms of three runs of the checker with $1 on $2.
best_of_three() {
  local least="" t0 t1 ms
  for _ in 1 2 3; do
    t0=$(date +%s%N)
    "$checker" "$1" <"$2" >/dev/null
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000000 ))
    if [ -z "$least" ] || [ "$ms" -lt "$least" ]; then least=$ms; fi
  done
  echo "$least"
}

printf '%-16s %-9s %8s %8s %6s\n' shape listing best_ms explain_ms ratio
for shape in $("$checker" --generate=list | cut -d' ' -f1); do
  "$checker" --generate="$shape" --n=5004 --shuffle=none >"$tmp/as" 2>/dev/null || continue
  { head -1 "$tmp/as"; tail -n +2 "$tmp/as" | tac; } >"$tmp/reversed"
  "$checker" --generate="$shape" --n=5004 >"$tmp/shuffled"
  for listing in as reversed shuffled; do
    b=$(best_of_three --best "$tmp/$listing")
    e=$(best_of_three --explain "$tmp/$listing")
    printf '%-16s %-9s %8d %8d %6s\n' "$shape" "$listing" "$b" "$e" \
      "$(awk -v e="$e" -v b="$b" 'BEGIN { printf "%.1f", e / (b > 0 ? b : 1) }')"
  done
done | tee "$tmp/table"
awk '{ r = $5; if (min == "" || r < min) min = r; if (r > max) max = r; k++ }
     END { printf "%d inputs: --explain took %.1f to %.1f times as long as --best\n", k, min, max }' \
  "$tmp/table"
