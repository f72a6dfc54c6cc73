#!/usr/bin/env bash
# Tries per second of `checker --hunt` next to the classic stress loop
# (generate, run, check: three processes a try), on one fast correct
# program (bench/hunt/std_order.cpp, the std's cuts as the tests' model
# makes them, built here), at n in 1..12 and at n = 5004, with one job and
# with every core, in one run; and the program alone on the same tests,
# made beforehand (what a try costs at the least), right before and after
# the one-job hunt.
#   bash bench/hunt_rate.sh [CHECKER]        (default build/release/checker)
#   TRIES=K  the one-job tries at 1..12 (default 2000; a tenth of it at
#            5004, a sixth for the loop, and each times the cores with them)
set -euo pipefail
checker=$(realpath "${1:-build/release/checker}")
[ -x "$checker" ] || { echo "hunt_rate: $checker: no such executable file" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
cores=$(nproc)
tries=${TRIES:-2000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -O2 -I"$here/../tests/model" -o "$tmp/program" "$here/hunt/std_order.cpp"
: > "$tmp/empty.ans"

now() { date +%s%N; }

# The test of try $1, n from "$2" (1..12 or a number), on standard output.
generate() {
  local n=$2
  if [ "$2" = "1..12" ]; then n=$((1 + $1 % 12)); fi
  "$checker" --generate=prufer --n="$n" --seed="$1"
}

# The classic loop, one process each for the generator, the program and
# the checker, in the folder $1, for tries $2..$3; n from "$4" (1..12 or a
# number). Fails on a try that is not accepted.
classic() {
  local dir=$1 from=$2 to=$3 range=$4 i
  mkdir -p "$dir"
  for ((i = from; i <= to; i++)); do
    generate "$i" "$range" > "$dir/in"
    "$tmp/program" < "$dir/in" > "$dir/out"
    "$checker" "$dir/in" "$dir/out" "$tmp/empty.ans" > /dev/null 2>&1 ||
      { echo "hunt_rate: the loop's try $i is not accepted" >&2; return 1; }
  done
}
export -f generate classic
export checker tmp

# The program alone on tries $2..$3 of "$4" (1..12 or a number), its tests
# made beforehand in the folder $1: what a try costs at the least, the
# start of the program and its work.
alone_tests() {
  local dir=$1 from=$2 to=$3 range=$4 i
  mkdir -p "$dir"
  for ((i = from; i <= to; i++)); do generate "$i" "$range" > "$dir/in$i"; done
}
alone() {
  local dir=$1 from=$2 to=$3 i
  for ((i = from; i <= to; i++)); do "$tmp/program" < "$dir/in$i" > /dev/null; done
}

# Tries per second of K tries in T nanoseconds.
rate() { awk -v k="$1" -v t="$2" 'BEGIN { printf "%.0f", k / (t / 1e9) }'; }

printf '| n | loop, 1 job | program alone | hunt, 1 job | hunt / loop | hunt / program alone | loop, %d jobs | hunt, %d jobs | hunt %d jobs / (%d x hunt 1 job) |\n' \
  "$cores" "$cores" "$cores" "$cores"
printf '|---|---|---|---|---|---|---|---|---|\n'
for range in 1..12 5004; do
  if [ "$range" = 5004 ]; then t1=$((tries / 10)); else t1=$tries; fi
  l1=$((t1 / 6))
  t0=$(now); classic "$tmp/loop" 1 "$l1" "$range"; loop1=$(rate "$l1" $(( $(now) - t0 )))
  t0=$(now)
  seq 0 $((cores - 1)) | xargs -P "$cores" -I{} bash -c \
    'classic "$tmp/loop{}" $(({} * '"$l1"' + 1)) $((({} + 1) * '"$l1"')) '"$range"
  loopall=$(rate $((l1 * cores)) $(( $(now) - t0 )))
  alone_tests "$tmp/alone" 1 "$t1" "$range"
  # Side by side with the one-job hunt: before it and after it, the mean.
  t0=$(now); alone "$tmp/alone" 1 "$t1"; alone_ns=$(( $(now) - t0 ))
  for jobs in 1 "$cores"; do
    k=$((t1 * jobs))
    rm -rf "$tmp/out"
    t0=$(now)
    status=0
    "$checker" --hunt --quiet --tries=$k --jobs=$jobs --n=$range --out="$tmp/out" -- "$tmp/program" \
      > "$tmp/summary" || status=$?
    [ "$status" -eq 0 ] || { echo "hunt_rate: the hunt found something (status $status)" >&2; exit 1; }
    r=$(rate "$k" $(( $(now) - t0 )))
    if [ "$jobs" = 1 ]; then
      hunt1=$r
      t0=$(now); alone "$tmp/alone" 1 "$t1"; alone_ns=$(( alone_ns + $(now) - t0 ))
      prog1=$(rate $((2 * t1)) "$alone_ns")
    else
      huntall=$r
    fi
  done
  rm -rf "$tmp/alone"
  printf '| %s | %s | %s | %s | %.1fx | %.2fx | %s | %s | %.2f |\n' "$range" "$loop1" "$prog1" "$hunt1" \
    "$(awk -v a="$hunt1" -v b="$loop1" 'BEGIN { print a / b }')" \
    "$(awk -v a="$hunt1" -v b="$prog1" 'BEGIN { print a / b }')" "$loopall" "$huntall" \
    "$(awk -v a="$huntall" -v b="$hunt1" -v c="$cores" 'BEGIN { print a / (b * c) }')"
done
