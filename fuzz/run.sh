#!/usr/bin/env bash
# Fuzzes whole runs of the tool for SECONDS seconds (60 if not given) and
# fails on any finding: a crash, a sanitizer report, a hang, or a broken
# property of the harness. Usage: bash fuzz/run.sh [SECONDS]
# The corpus grows in build/fuzz/corpus across runs; findings go to
# build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_judge >/dev/null

corpus=build/fuzz/corpus
findings=build/fuzz/findings
mkdir -p "$corpus" "$findings"
# Seeds: every end-to-end input (the tables' rows and the folders) and every
# example, under names of their own.
rm -rf build/fuzz/cases
bash tests/e2e/table.sh all build/fuzz/cases
for f in build/fuzz/cases/*/stdin examples/*; do
  [ -f "$f" ] && cp "$f" "$corpus/seed-$(echo "$f" | tr '/' '_')"
done

# Judge-mode seeds: IN|OUT|ANS|flags (see judgeRun in fuzz_judge.cpp).
t7=$'7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n'
pairs=${t7#7$'\n'}
worse=$'4 7\n1 5\n1 6\n3 4\n2 3\n1 2\n'
k=0
for seed in "$t7|$pairs||" "$t7|$worse||s" "$t7|$pairs|$worse|k" "$t7|$worse||ks" "$t7|$pairs||c" \
  "$t7|$worse|$pairs|cs" "$t7|7"$'\n'"$pairs||lx" "$t7|1 2"$'\n'"+3 4||r" "3"$'\n'"1 2"$'\n'"2 3"$'\n'"||d"; do
  printf '%s' "$seed" >"$corpus/seed-judge-$k"
  k=$((k + 1))
done

log=build/fuzz/last-run.log
status=0
build/fuzz/fuzz/fuzz_judge -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -dict=fuzz/checker.dict -print_final_stats=1 -artifact_prefix="$findings/" \
  "$corpus" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "fuzz: ${runs:-?} executions in ${seconds} s"
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzz: finding in $findings (make it an end-to-end case)" >&2
  exit 1
fi
