#!/usr/bin/env bash
# A short fuzzing run, the test of the fuzz workflow: FUZZER for SECONDS
# seconds from the seeds that fuzz/run.sh uses (every end-to-end input and
# example), in a corpus of its own that starts afresh each time. Fails on
# any finding, which lands in WORK_DIR/findings.
# Usage: bash fuzz/short.sh FUZZER SOURCE_DIR WORK_DIR SECONDS
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: bash fuzz/short.sh FUZZER SOURCE_DIR WORK_DIR SECONDS" >&2; exit 2; }
fuzzer=$1 src=$2 work=$3 seconds=$4
[ -n "$work" ] || { echo "fuzz/short.sh: empty WORK_DIR" >&2; exit 2; }
rm -rf "$work/corpus" "$work/cases"
mkdir -p "$work/corpus" "$work/findings"
bash "$src/tests/e2e/table.sh" all "$work/cases"
for f in "$work"/cases/*/stdin "$src"/examples/*; do
  [ -f "$f" ] && cp "$f" "$work/corpus/seed-$(basename "$(dirname "$f")")-$(basename "$f")"
done
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -dict="$src/fuzz/checker.dict" -print_final_stats=1 -artifact_prefix="$work/findings/" \
  "$work/corpus"
