"""What the tool does under a limit on its address space (ulimit -v).

From the least room to the most: the kernel kills it as it maps the program
(a signal), the loader cannot map a library (status 127), it starts but
refuses with "not enough memory for the tree" (status 1), it reports (0).
Each change from one to the next is found by halving the limit, in KiB.
"""
import resource
import subprocess

OUTCOMES = ["killed by the kernel at start-up (a signal)",
            "the loader cannot map a library (status 127)",
            "refuses: not enough memory for the tree (status 1)",
            "reports"]


def outcome(prog, text, kib):
    """The index in OUTCOMES of one run of prog on text under kib KiB."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (kib * 1024, kib * 1024))
    res = subprocess.run(prog, input=text, capture_output=True, preexec_fn=limit, timeout=60)
    if res.returncode < 0:
        return 0
    if res.returncode == 127:
        return 1
    if res.returncode == 1 and res.stderr == b"not enough memory for the tree\n":
        return 2
    if res.returncode == 0:
        return 3
    raise RuntimeError("status %d under %d KiB: %r" % (res.returncode, kib, res.stderr[:200]))


def bands(prog, text, low=1024, high=1 << 20):
    """The bands as (first KiB, last KiB or None, outcome) from the least
    limit up, assuming that more room never gives an earlier outcome."""
    if outcome(prog, text, high) != 3:
        raise RuntimeError("no report even under %d KiB" % high)
    starts = []
    for k in range(1, 4):
        lo, hi = low, high  # below k at lo (or lo is the floor), at least k at hi
        if outcome(prog, text, lo) >= k:
            starts.append(lo)
            continue
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if outcome(prog, text, mid) >= k:
                hi = mid
            else:
                lo = mid
        starts.append(hi)
    edges = [low] + starts
    rows = []
    for k in range(4):
        first = edges[k]
        last = edges[k + 1] - 1 if k < 3 else None
        if last is not None and last < first:
            continue  # an empty band
        rows.append((first, last, OUTCOMES[k]))
    return rows
