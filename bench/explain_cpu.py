#!/usr/bin/env python3
"""The cpu time (user + sys) of `checker --explain` on every shape of
`checker --generate=list`, listed as generated, reversed and shuffled, the
least of three runs each; with a second binary, side by side with it.

    python3 bench/explain_cpu.py N CHECKER [OTHER]

Prints one row per input and the largest ratio CHECKER / OTHER, or, alone,
the largest time.
"""
import os
import resource
import subprocess
import sys
import tempfile


def cpu(binary, path):
    """The least cpu seconds of three runs of `binary --explain < path`."""
    least = None
    for _ in range(3):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        with open(path, "rb") as f:
            subprocess.run([binary, "--explain"], stdin=f, stdout=subprocess.DEVNULL, check=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        t = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
        least = t if least is None else min(least, t)
    return least


def main():
    n, checker = sys.argv[1], sys.argv[2]
    other = sys.argv[3] if len(sys.argv) > 3 else None
    shapes = subprocess.run([checker, "--generate=list"], capture_output=True, text=True,
                            check=True).stdout.split("\n")
    worst = 0.0
    with tempfile.TemporaryDirectory() as tmp:
        for shape in (s.split(" ")[0] for s in shapes if s):
            made = subprocess.run([checker, f"--generate={shape}", f"--n={n}", "--shuffle=none"],
                                  capture_output=True, text=True)
            if made.returncode != 0:
                continue
            lines = made.stdout.splitlines()
            shuffled = subprocess.run([checker, f"--generate={shape}", f"--n={n}"],
                                      capture_output=True, text=True, check=True).stdout
            listings = {"as": made.stdout,
                        "reversed": "\n".join([lines[0]] + lines[:0:-1]) + "\n",
                        "shuffled": shuffled}
            for name, text in listings.items():
                path = os.path.join(tmp, "in")
                with open(path, "w") as f:
                    f.write(text)
                mine = cpu(checker, path)
                if other:
                    theirs = cpu(other, path)
                    ratio = mine / max(theirs, 1e-3)
                    worst = max(worst, ratio)
                    print(f"{shape:16} {name:9} {1000 * mine:9.1f} ms {1000 * theirs:9.1f} ms"
                          f" {ratio:6.2f}")
                else:
                    worst = max(worst, mine)
                    print(f"{shape:16} {name:9} {1000 * mine:9.1f} ms")
                sys.stdout.flush()
    print(f"largest: {worst:.2f}" + (" times" if other else " s"))


main()
