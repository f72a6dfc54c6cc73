#!/usr/bin/env python3
"""Benchmark of checker over the tree shapes of SHAPES and four sizes.

Started by bench/run.sh, which builds the programs first. For every shape and
size it writes the input and the std order of its edges, runs each program
(the bare run, --best, and judge mode on that order, `checker IN OUT ANS`
with an empty ANS, as a testlib judge starts it) many times through the
runner (wall time, user + system time, peak RSS, minor faults) and once under
callgrind (instructions, which repeat exactly where wall time is noisy). The
programs take turns, one run each a round, so that each round is a pair of
runs of any two of them. It prints one table per shape and the paired ratios
at the largest n, writes every figure to results.csv, with --markdown the
tables as the performance page, and, where gnuplot is installed, draws wall
time against n with a line per shape in wall.png.
"""
import argparse
import concurrent.futures
import csv
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

import bands
import report
import stats

SIZES = [625, 1250, 2500, 5004]


class Rng:
    """splitmix64: the same inputs on every Python version."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.s
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, k):
        return self.next() % k

    def shuffle(self, a):
        for i in range(len(a) - 1, 0, -1):
            j = self.below(i + 1)
            a[i], a[j] = a[j], a[i]


def path(n):
    """1-2-...-n listed in order: vertex 1 is an end."""
    return [(i, i + 1) for i in range(1, n)]


def star(n):
    """Centre 1, leaves 2..n in order."""
    return [(1, i) for i in range(2, n + 1)]


def random_tree(n):
    """Random recursive tree, random labels, edge order and orientation."""
    rng = Rng(20240 + n)
    label = list(range(1, n + 1))
    rng.shuffle(label)
    edges = []
    for i in range(1, n):
        p = rng.below(i)
        a, b = label[p], label[i]
        edges.append((a, b) if rng.below(2) else (b, a))
    rng.shuffle(edges)
    return edges


def binary(n):
    """Complete binary tree in heap order: parent of i is i // 2."""
    return [(i // 2, i) for i in range(2, n + 1)]


def caterpillar(n):
    """A spine 1..k, k = ceil(n / 2), and one leg k + j at spine vertex j."""
    k = (n + 1) // 2
    return [(i, i + 1) for i in range(1, k)] + [(j, k + j) for j in range(1, n - k + 1)]


def spider(n):
    """Centre 1 and about sqrt(n) legs of about sqrt(n) vertices each."""
    m = max(1, int((n - 1) ** 0.5))
    return [(v - m if v - m >= 2 else 1, v) for v in range(2, n + 1)]


def find_chain(n):
    """Edge 1 is (n, 1), edge i is (i + 1, i): the deepest union-find chain."""
    return [(n, 1)] + [(i + 1, i) for i in range(2, n)]


def broom(n):
    """A path 1..n/2 whose end is the centre of the other vertices as leaves."""
    k = n // 2
    return [(i, i + 1) for i in range(1, k)] + [(k, v) for v in range(k + 1, n + 1)]


def star_of_stars(n):
    """Centre 1 and k = isqrt(n - 1) children, the rest leaves on them in turn
    (at n = 5004: 70 stars of 70 or 71 leaves)."""
    k = int((n - 1) ** 0.5)
    return [(1, c) for c in range(2, k + 2)] + [(2 + (v - k - 2) % k, v) for v in range(k + 2, n + 1)]


def path_leaves_star(n):
    """A path 1..s, s = n/4, a leaf on each, and the rest leaves on s."""
    s = n // 4
    return ([(i, i + 1) for i in range(1, s)] + [(i, s + i) for i in range(1, s + 1)] +
            [(s, v) for v in range(2 * s + 1, n + 1)])


def units(n, size, legs, whole):
    """Centre 1 and children that are each a unit of `size` vertices: a leg
    (a path down from the centre) or a star whose centre is the child. The
    vertices that make no whole unit lengthen the first unit as a path, or,
    with `whole`, are left out (the tree is then smaller than n)."""
    count = (n - 1) // size
    edges = []
    for u in range(count):
        head = 2 + u * size
        edges.append((1, head))
        edges += [(head + j - 1 if legs else head, head + j) for j in range(1, size)]
    if not whole:
        tail = 1 + size if legs else 3
        for v in range(2 + count * size, n + 1):
            edges.append((tail, v))
            tail = v
    return edges


def breadth_first(kids):
    """The pairs (parent, child) of a tree given as the children of each of
    its vertices 0..n-1, 0 the root, labelled 1..n in breadth-first order from
    it (children in their listed order) and listed in that order."""
    label = {0: 1}
    queue = [0]
    edges = []
    for v in queue:
        for c in kids[v]:
            queue.append(c)
            label[c] = len(queue)
            edges.append((label[v], label[c]))
    return edges


def spine_hub(n, stars, leaves):
    """From vertex 1 a spine of units (a spine vertex, one extra child of it,
    one leaf on that child) while 3 vertices remain, the 0..2 left over
    continuing the spine as a path; the hub below the last spine vertex (the
    hub is vertex 1 when there is no spine), and `stars` stars of `leaves`
    leaves on the hub. A spine vertex lists its extra child before the next
    spine vertex (or the hub), as `checker --generate=spinehub` does."""
    kids = [[] for _ in range(n)]
    count = [0]

    def add(parent):
        v = count[0]
        count[0] += 1
        if parent is not None:
            kids[parent].append(v)
        return v

    rest = n - 1 - stars * (leaves + 1)
    spine, last = [], None
    for _ in range(rest // 3):
        last = add(last)
        spine.append(last)
    for _ in range(rest % 3):
        last = add(last)
    hub = add(last)
    for s in spine:
        extra = add(s)
        add(extra)
        # The extra child comes first, the spine goes on after it.
        kids[s].insert(0, kids[s].pop())
    for _ in range(stars):
        c = add(hub)
        for _ in range(leaves):
            add(c)
    return breadth_first(kids)


def shuffled(edges, seed):
    """The same tree with labels, pair order and orientations shuffled."""
    rng = Rng(seed)
    label = list(range(len(edges) + 2))
    rest = label[1:]
    rng.shuffle(rest)
    label[1:] = rest
    out = [(label[a], label[b]) if rng.below(2) else (label[b], label[a]) for a, b in edges]
    rng.shuffle(out)
    return out


def stars_up_to_99(n):
    """Vertex 1 with children that are star centres of 0, 1, ..., 99 leaves in
    turn (then 0, 1, ... again) until n vertices, the last star taking what is
    left; each vertex labelled as it is added, each pair listed as its child
    is added, as `checker --generate=starsupto99` writes it."""
    edges, v, j = [], 2, 0
    while v <= n:
        centre = v
        edges.append((1, centre))
        v += 1
        for _ in range(min(j, n - v + 1)):
            edges.append((centre, v))
            v += 1
        j = (j + 1) % 100
    return edges


def path_pendant2(n):
    """A path whose every vertex has a pendant path of 2 edges (units of 3),
    the 0..2 left-over vertices continuing the path from its last vertex;
    each vertex labelled as it is added, each pair listed as its child is
    added, as `checker --generate=pathpendant2` writes it."""
    edges, last, v = [], None, 1
    while v + 2 <= n:
        if last is not None:
            edges.append((last, v))
        edges += [(v, v + 1), (v + 1, v + 2)]
        last, v = v, v + 3
    while v <= n:
        if last is not None:
            edges.append((last, v))
        last, v = v, v + 1
    return edges


SHAPES = {
    "path": path,
    "star": star,
    "random": random_tree,
    "binary": binary,
    "caterpillar": caterpillar,
    "spider": spider,
    "findchain": find_chain,
    # Shapes that stress --best: wide vertices, large visible sets, and many
    # children with equal sets. The "x" ones are the largest tree of whole
    # units (n = 5003, 5002, 5001, 5001 for n = 5004).
    "broom": broom,
    "starofstars": star_of_stars,
    "pathleavesstar": path_leaves_star,
    "legs2": lambda n: units(n, 2, True, False),
    "legs2x": lambda n: units(n, 2, True, True),
    "cherries": lambda n: units(n, 3, False, False),
    "cherriesx": lambda n: units(n, 3, False, True),
    "legs4": lambda n: units(n, 4, True, False),
    "legs4x": lambda n: units(n, 4, True, True),
    "stars4": lambda n: units(n, 5, False, False),
    "stars4x": lambda n: units(n, 5, False, True),
    # Shapes that slow down a best search whose combine copies, sorts or
    # shifts the large visible set carried up a spine.
    "spinehub": lambda n: spine_hub(n, 150 * n // 5004, 12),
    "spinehubshuffled": lambda n: shuffled(spine_hub(n, 150 * n // 5004, 12), 17017 + n),
    "spinehub200": lambda n: spine_hub(n, 200 * n // 5004, 11),
    "starsupto99": stars_up_to_99,
    "pathpendant2": path_pendant2,
}


def write_input(path_, edges):
    """Writes the listing; its vertex count is one more than its edge count."""
    n = len(edges) + 1
    with open(path_, "w") as f:
        f.write("%d\n" % n)
        f.write("".join("%d %d\n" % e for e in edges))


class BenchError(Exception):
    """A program that cannot be run or that fails: one line, status 2."""


def run_once(runner, inp, out, prog):
    """One timed run of prog on inp through the runner, as a dict."""
    res = subprocess.run([runner, "1", inp, out] + prog, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
    if res.returncode != 0:
        raise BenchError("cannot run %s: %s" % (prog[0], res.stderr.strip()))
    wall, user, sys_, rss, minflt, _, status = map(int, res.stdout.split())
    if status != 0:
        raise BenchError("%s on %s: exit status %d" % (" ".join(prog), inp, status))
    return {"wall": wall / 1e6, "cpu": (user + sys_) / 1e3, "rss": rss, "minflt": minflt}


def instructions(prog, inp):
    """The instructions of one run under callgrind, or None."""
    with open(inp) as f:
        res = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                              ] + prog, stdin=f, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
    m = re.search(r"Collected : (\d+)", res.stderr)
    return int(m.group(1)) if m else None


def all_instructions(jobs):
    """The instructions of each (prog, inp) of jobs, in their order. The
    counts do not depend on the load, so the runs share the processors,
    after the timed runs of the input and never beside them."""
    workers = max(1, min(len(jobs), (os.cpu_count() or 1) // 2))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        return list(pool.map(lambda job: instructions(*job), jobs))


def programs(args, inp, order, empty):
    """The programs run on one input, by name: checker bare, with --best and
    as a testlib judge of the std order, the floor, and PLAIN's three runs."""
    modes = [("", []), ("best", ["--best"]), ("judge", [inp, order, empty])]
    progs = [(name or "checker", [args.checker] + argv) for name, argv in modes]
    progs.append(("floor", [args.floor]))
    if args.plain:
        progs += [("plain" + ("-" + name if name else ""), [args.plain] + argv)
                  for name, argv in modes]
    return progs


def std_order(checker, inp, order):
    """Writes the std order of inp's edges as a contestant's output (the
    pairs without the count), the OUT judge mode reads."""
    with open(inp) as f, open(order, "w") as out:
        res = subprocess.run([checker, "--emit=std", "--output=pairs"], stdin=f, stdout=out,
                             stderr=subprocess.PIPE, text=True)
    if res.returncode != 0:
        raise BenchError("%s --emit=std on %s: exit status %d: %s" % (
            checker, inp, res.returncode, res.stderr.strip()))


REPORT_ONE_EDGE = b"Recursion depth of your solution: 1\nRecursion depth of std solution: 1"


def check_program(what, prog):
    """Stops the benchmark with one line unless prog reports one edge right."""
    if not os.path.isfile(prog[0]) or not os.access(prog[0], os.X_OK):
        raise BenchError("%s=%s: no such executable file" % (what, prog[0]))
    try:
        res = subprocess.run(prog, input=b"2\n1 2\n", capture_output=True, timeout=60)
    except OSError as e:
        raise BenchError("%s=%s: cannot run it: %s" % (what, prog[0], e.strerror))
    if res.returncode != 0 or not res.stdout.startswith(REPORT_ONE_EDGE):
        raise BenchError("%s=%s: on one edge it exits with %d and prints %r" % (
            what, prog[0], res.returncode, res.stdout[:80]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--checker", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--runner", required=True)
    ap.add_argument("--plain", default=os.environ.get("PLAIN") or None,
                    help="another build to run side by side (default: $PLAIN)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--reps", type=int, default=30, help="timed runs per program and input")
    ap.add_argument("--sizes", type=int, nargs="+", default=SIZES)
    ap.add_argument("--shapes", nargs="+", default=list(SHAPES), choices=list(SHAPES))
    ap.add_argument("--no-callgrind", action="store_true")
    ap.add_argument("--no-bands", action="store_true", help="skip the address-space bands")
    ap.add_argument("--markdown", metavar="FILE", help="write the tables as Markdown to FILE")
    ap.add_argument("--built-with", default="", help="the compiler and flags of --checker")
    ap.add_argument("--plain-built-with", default=os.environ.get("PLAIN_BUILT_WITH", ""),
                    help="how PLAIN was built, for the page (default: $PLAIN_BUILT_WITH)")
    ap.add_argument("--plain-note", default=os.environ.get("PLAIN_NOTE", ""),
                    help="what the comparison with PLAIN shows, a paragraph below its tables "
                         "on the page (default: $PLAIN_NOTE)")
    ap.add_argument("--started", type=float, default=time.time(),
                    help="when the benchmark started, building included (seconds since 1970)")
    args = ap.parse_args()
    if args.reps < 1:
        ap.error("--reps must be at least 1")
    try:
        run(args)
    except BenchError as e:
        print("bench: %s" % e, file=sys.stderr)
        sys.exit(2)
    except OSError as e:
        print("bench: %s: %s" % (e.filename or "", e.strerror), file=sys.stderr)
        sys.exit(2)


def run(args):
    args.all_shapes = list(SHAPES)
    args.commit = report.source_state()
    args.load_at_start = os.getloadavg()[0]
    check_program("CHECKER", [args.checker])
    if args.plain:
        check_program("PLAIN", [args.plain])
    os.makedirs(os.path.join(args.out, "inputs"), exist_ok=True)
    # testlib's empty answer file: the jury value is the std depth.
    empty = os.path.join(args.out, "inputs", "empty.ans")
    open(empty, "w").close()
    use_cg = not args.no_callgrind and shutil.which("valgrind")
    if not use_cg:
        print("note: no callgrind run, the instructions column stays empty")
    top = max(args.sizes)

    results = []  # dicts, one per program, shape and n
    runs = {}     # (program, shape, n): the timed runs, one per round
    for shape in args.shapes:
        print("\n%s" % shape)
        print("%6s  %-11s %9s %9s %9s %9s %9s %14s" % (
            "n", "program", "wall med", "wall min", "cpu med", "peak RSS", "minor",
            "instructions"))
        print("%6s  %-11s %9s %9s %9s %9s %9s %14s" % (
            "", "", "ms", "ms", "ms", "KiB", "faults", ""))
        for n in args.sizes:
            inp = os.path.join(args.out, "inputs", "%s-%d.txt" % (shape, n))
            edges = SHAPES[shape](n)
            write_input(inp, edges)
            order = os.path.join(args.out, "inputs", "%s-%d.std" % (shape, n))
            std_order(args.checker, inp, order)
            progs = programs(args, inp, order, empty)
            out = {name: os.path.join(args.out, "inputs", "%s-%d.%s.out" % (shape, n, name))
                   for name, _ in progs}
            # One run of each program a round, the first of them turning
            # round by round, so that each round pairs any two programs and
            # neither always runs first.
            for k in range(args.reps):
                for j in range(len(progs)):
                    name, prog = progs[(j + k) % len(progs)]
                    runs.setdefault((name, shape, n), []).append(
                        run_once(args.runner, inp, out[name], prog))
            reports = {}
            for name, _ in progs:
                with open(out[name]) as f:
                    reports[name] = f.read()
            for name in ["checker", "best", "judge"]:
                theirs = "plain" + ("" if name == "checker" else "-" + name)
                if theirs in reports and reports[theirs] != reports[name]:
                    raise BenchError("%s: %s and %s disagree: %r, %r" % (
                        inp, name, theirs, reports[name], reports[theirs]))
            # Twice at the largest n, to see how far the count repeats.
            times = 2 if n == top else 1
            counts = all_instructions([(prog, inp) for _, prog in progs
                                       for _ in range(times)]) if use_cg else []
            for i, (name, prog) in enumerate(progs):
                rows = runs[(name, shape, n)]
                mine = counts[i * times:(i + 1) * times]
                r = {
                    "program": name, "shape": shape, "n": n, "vertices": len(edges) + 1,
                    "runs": len(rows),
                    "wall_med_ms": statistics.median(x["wall"] for x in rows),
                    "wall_min_ms": min(x["wall"] for x in rows),
                    "cpu_med_ms": statistics.median(x["cpu"] for x in rows),
                    "peak_rss_kib": int(statistics.median(x["rss"] for x in rows)),
                    "minor_faults": int(statistics.median(x["minflt"] for x in rows)),
                    "instructions": mine[0] if mine and mine[0] else None,
                    "instructions_spread": (max(mine) - min(mine)) / min(mine)
                    if len(mine) > 1 and all(mine) else None,
                }
                results.append(r)
                print("%6d  %-11s %9.2f %9.2f %9.2f %9d %9d %14s" % (
                    n, name, r["wall_med_ms"], r["wall_min_ms"], r["cpu_med_ms"],
                    r["peak_rss_kib"], r["minor_faults"],
                    "{:,}".format(r["instructions"]) if r["instructions"] else "-"))

    csv_path = os.path.join(args.out, "results.csv")
    with open(csv_path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=list(results[0]))
        w.writeheader()
        for r in results:
            w.writerow({k: ("%.4f" % v if isinstance(v, float) else v) for k, v in r.items()})
    print("\nfigures: %s" % csv_path)

    best = report.best_rows(results, runs, top, args.shapes)
    print()
    print(report.text_table(*report.best_table(best, top)))
    plain = None
    if args.plain:
        plain = report.plain_rows(results, runs, top, args.shapes)
        for mode in report.MODES:
            print()
            print(report.text_table(*report.plain_table(plain, top, mode)))
    band_rows = None
    if not args.no_bands:
        band_rows = measure_bands(args.checker, args.out)
        for what, rows in band_rows:
            print("\naddress space, %s:" % what)
            print(report.text_table(*report.bands_table(rows)))
    plots = report.plot(results, args.shapes, args.out)
    elapsed = time.time() - args.started
    print("\nthe benchmark took %s, building included" % report.duration(elapsed))
    if args.markdown:
        report.write_markdown(args, results, best, plain, band_rows, plots, elapsed)
        print("markdown: %s" % args.markdown)


def measure_bands(checker, out):
    """The address-space bands of the bare run, on the largest star and on
    the README's example."""
    star = os.path.join(out, "inputs", "bands-star-5004.txt")
    write_input(star, SHAPES["star"](5004))
    with open(star, "rb") as f:
        star_text = f.read()
    example = b"7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n"
    try:
        return [("the star of 5004 vertices", bands.bands([checker], star_text)),
                ("the README's example, 7 vertices", bands.bands([checker], example))]
    except RuntimeError as e:
        raise BenchError("address-space bands: %s" % e)


if __name__ == "__main__":
    main()
