#!/usr/bin/env python3
"""--generate against the benchmark's own generators: with --shuffle=none each
shape of bench/bench.py is written with the benchmark's labels and pair order,
and the random one, seeded as the benchmark seeds it, is the benchmark's tree.

    python3 bench_shapes.py CHECKER
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import bench  # noqa: E402

checker = sys.argv[1]
failed = 0
# From 6 vertices on, every unit shape has a whole unit; below, the
# benchmark's definitions name vertices that are not there.
for name, make in bench.SHAPES.items():
    if name == "spinehubshuffled":
        continue  # spinehub under the benchmark's own shuffle; --shuffle=all is the tool's
    for n in list(range(6, 41)) + bench.SIZES:
        edges = make(n)
        if len(edges) + 1 != n:
            continue  # an "x" shape that leaves vertices out at this n
        want = "%d\n" % n + "".join("%d %d\n" % e for e in edges)
        got = subprocess.run([checker, "--generate=" + name, "--n=%d" % n, "--shuffle=none",
                              "--seed=%d" % (20240 + n)], capture_output=True, text=True)
        if got.returncode != 0 or got.stdout != want:
            failed += 1
            print("%s at n = %d: status %d, %s" % (name, n, got.returncode,
                  "stdout differs" if got.stdout != want else got.stderr.strip()))
print("%d shapes, %s" % (len(bench.SHAPES), "all equal" if not failed else "%d differ" % failed))
sys.exit(1 if failed else 0)
