"""Paired ratios and the verdicts the benchmark can back.

Two programs run back to back on one input make a pair; the ratio of a pair
cancels the slow spells of the machine that fall on both. A ratio is the
median of the pairs' ratios, with a distribution-free 95% confidence interval
of that median from the order statistics, and it is judged against a target
only from MIN_PAIRS pairs or more.
"""
import math
import statistics

MIN_PAIRS = 10
TOO_FEW = "too few runs to judge"
WITHIN = "within the run-to-run spread"


def median_interval(values):
    """The median of values and a 95% confidence interval of it: the k-th
    smallest and k-th largest values, k the largest with P(B < k) <= 2.5%
    for B ~ Binomial(len, 1/2). None for the interval below MIN_PAIRS."""
    xs = sorted(values)
    n = len(xs)
    med = statistics.median(xs)
    if n < MIN_PAIRS:
        return med, None
    k, below = 0, 0.0
    while True:
        below_next = below + math.comb(n, k) / 2 ** n
        if below_next > 0.025:
            break
        below, k = below_next, k + 1
    k = max(k, 1)
    return med, (xs[k - 1], xs[n - k])


def paired(runs_a, runs_b, key):
    """The ratios b / a of the pairs, one per round, of the field key."""
    return [b[key] / a[key] for a, b in zip(runs_a, runs_b) if a[key] > 0 and b[key] > 0]


def judge_interval(interval, target):
    """The verdict of a ratio whose interval is known, against 'at most target'."""
    if interval is None:
        return TOO_FEW
    lo, hi = interval
    if hi <= target:
        return "met"
    if lo > target:
        return "MISSED"
    return WITHIN + " of the target"


def judge_exact(ratio, spread, target):
    """The verdict of a ratio of counts that repeat to within a relative spread."""
    if ratio * (1 + spread) <= target:
        return "met"
    if ratio * (1 - spread) > target:
        return "MISSED"
    return WITHIN + " of the target"


def against_one(interval):
    """Whether a difference shows: the interval of a ratio of two builds
    against 1 (no difference)."""
    if interval is None:
        return TOO_FEW
    lo, hi = interval
    if lo <= 1 <= hi:
        return WITHIN
    return "less" if hi < 1 else "more"
