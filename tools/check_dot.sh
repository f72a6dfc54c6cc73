#!/usr/bin/env bash
# Checks that Graphviz accepts what --dot writes: the graph of every
# end-to-end tree that the tool accepts, laid out by dot (and by neato, and
# with --explain in front, up to 1000 vertices, where neato stays quick),
# and of the bench's large shapes at 5004 vertices, laid out by dot. Every
# render goes to /dev/null under a time bound; the renders run side by side.
# Then it lays out, as SVG, the graphs of the end-to-end trees and of random
# trees of 30 and 200 vertices (with and without --best) and checks that no
# two edge labels' boxes overlap.
# Usage: bash tools/check_dot.sh [CHECKER]   (default build/release/checker)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/checker}
limit=${CHECK_DOT_SECONDS:-600}

for tool in dot neato python3; do
  command -v "$tool" >/dev/null || { echo "check_dot: $tool is missing" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The inputs: the end-to-end trees, then the large shapes, made by the
# bench's generators.
inputs=()
bash tests/e2e/table.sh all "$tmp/cases"
for f in "$tmp"/cases/*/stdin; do
  inputs+=("$f")
done
python3 - "$tmp" <<'EOF'
import sys
sys.path.insert(0, "bench")
import bench
for shape in ["star", "path", "random", "caterpillar", "binary", "spider"]:
    edges = bench.SHAPES[shape](5004)
    with open("%s/%s-5004.txt" % (sys.argv[1], shape), "w") as f:
        f.write("%d\n" % (len(edges) + 1) + "".join("%d %d\n" % e for e in edges))
EOF
for shape in star path random caterpillar binary spider; do
  inputs+=("$tmp/$shape-5004.txt")
done

# render LAYOUT GRAPH NAME: lays GRAPH out with LAYOUT in the background.
pids=()
names=()
render() {
  (timeout "$limit" "$1" -Tsvg -o /dev/null "$2" 2>"$2.$1.err") &
  pids+=($!)
  names+=("$3 ($1)")
}

k=0
for input in "${inputs[@]}"; do
  k=$((k + 1))
  graph=$tmp/$k.dot
  # Refused listings have no graph; the end-to-end cases pin their refusals.
  "$bin" --dot <"$input" >"$graph" 2>/dev/null || continue
  render dot "$graph" "$input"
  # A node and an edge line per vertex, give or take the five around them.
  if [ "$(wc -l <"$graph")" -le 2005 ]; then
    render neato "$graph" "$input"
    # The explanation in front, as comments, must not disturb the graph.
    "$bin" --explain --dot <"$input" >"$graph.explained"
    render dot "$graph.explained" "$input with --explain"
  fi
done

failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "check_dot: Graphviz refused or timed out on ${names[$i]}" >&2
    failed=1
  fi
done
cat "$tmp"/*.err 2>/dev/null | sort | uniq -c | sed 's/^/check_dot: graphviz said: /' >&2 || true
[ "$failed" = 0 ] && echo "check_dot: ${#pids[@]} renders accepted"

# The labels: each edge's label is a table on a white ground, whose box is
# the first white polygon of the edge's group in the SVG.
svgs=()
for n in 30 200; do
  "$bin" --generate=random --n=$n --seed=$n >"$tmp/random-$n.txt"
  inputs+=("$tmp/random-$n.txt")
done
k=0
for input in "${inputs[@]}"; do
  k=$((k + 1))
  for best in "" --best; do
    graph=$tmp/labels-$k$best.dot
    "$bin" --dot $best <"$input" >"$graph" 2>/dev/null || continue
    [ "$(wc -l <"$graph")" -le 2005 ] || continue
    timeout "$limit" dot -Tsvg -o "$graph.svg" "$graph" 2>/dev/null || { failed=1; continue; }
    svgs+=("$graph.svg")
  done
done
python3 - "${svgs[@]}" <<'EOF' || failed=1
import re
import sys
overlaps = 0
for path in sys.argv[1:]:
    svg = open(path).read()
    boxes = []
    for group in re.finditer(r'<g id="edge\d+" class="edge">(.*?)</g>', svg, re.S):
        ground = re.search(r'<polygon fill="#ffffff"[^>]*points="([^"]+)"', group.group(1))
        if ground is None:
            continue
        points = [tuple(map(float, p.split(","))) for p in ground.group(1).split()]
        xs = [x for x, _ in points]
        ys = [y for _, y in points]
        boxes.append((min(xs), min(ys), max(xs), max(ys)))
    boxes.sort()
    # Half a point of give, for borders drawn on a shared line.
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if b[0] >= a[2] - 0.5:
                break
            if min(a[3], b[3]) - max(a[1], b[1]) > 0.5:
                overlaps += 1
                print("check_dot: labels overlap in %s: %s and %s" % (path, a, b), file=sys.stderr)
print("check_dot: %d graphs' labels checked, %d overlaps" % (len(sys.argv) - 1, overlaps))
sys.exit(1 if overlaps else 0)
EOF
exit "$failed"
