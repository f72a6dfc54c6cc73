"""The benchmark's tables as text and as Markdown, its plot, and the
performance page (bench/performance.md.in with its figures filled in)."""
import datetime
import os
import platform
import shutil
import subprocess

import stats

CPU_TARGET = 1.30    # --best / bare, median of paired runs' cpu time
INSTR_TARGET = 2.00  # --best / bare, callgrind instructions
HERE = os.path.dirname(os.path.abspath(__file__))


def duration(seconds):
    """A run time as minutes and seconds."""
    m, s = divmod(int(round(seconds)), 60)
    return "%d min %02d s" % (m, s) if m else "%d s" % s


def ratio_cell(med, interval, digits=3):
    """A paired ratio and its interval, or the ratio alone below MIN_PAIRS."""
    if interval is None:
        return "%.*fx" % (digits, med)
    return "%.*fx (%.*f to %.*f)" % (digits, med, digits, interval[0], digits, interval[1])


def get(results, program, shape, n):
    """The summary of one program on one shape at n, or None."""
    for r in results:
        if (r["program"], r["shape"], r["n"]) == (program, shape, n):
            return r
    return None


def best_rows(results, runs, n, shapes):
    """checker --best against the bare checker at n, shape by shape."""
    rows = []
    for shape in shapes:
        c, b = get(results, "checker", shape, n), get(results, "best", shape, n)
        if not c or not b:
            continue
        med, interval = stats.median_interval(
            stats.paired(runs[("checker", shape, n)], runs[("best", shape, n)], "cpu"))
        row = {"shape": shape, "cpu": c["cpu_med_ms"], "best_cpu": b["cpu_med_ms"],
               "cpu_ratio": med, "cpu_interval": interval,
               "cpu_verdict": stats.judge_interval(interval, CPU_TARGET),
               "instr": c["instructions"], "best_instr": b["instructions"]}
        if c["instructions"] and b["instructions"]:
            spread = max(c["instructions_spread"] or 0, b["instructions_spread"] or 0)
            row["instr_ratio"] = b["instructions"] / c["instructions"]
            row["instr_verdict"] = stats.judge_exact(row["instr_ratio"], spread, INSTR_TARGET)
        rows.append(row)
    return rows


def best_table(rows, n):
    """The --best table: headers and cells."""
    head = ["shape", "cpu ms", "--best cpu ms", "cpu ratio (95% interval)",
            "cpu <= %.2fx" % CPU_TARGET, "instructions", "--best instructions",
            "instructions ratio", "instructions <= %.2fx" % INSTR_TARGET]
    cells = []
    for r in rows:
        has = "instr_ratio" in r
        cells.append([r["shape"], "%.2f" % r["cpu"], "%.2f" % r["best_cpu"],
                      ratio_cell(r["cpu_ratio"], r["cpu_interval"]), r["cpu_verdict"],
                      "{:,}".format(r["instr"]) if has else "-",
                      "{:,}".format(r["best_instr"]) if has else "-",
                      "%.3fx" % r["instr_ratio"] if has else "-",
                      r["instr_verdict"] if has else "no callgrind run"])
    return "checker --best / checker at n = %d" % n, head, cells


PLAIN_COLUMNS = [("wall", "wall"), ("cpu", "cpu"), ("minor faults", "minflt"),
                 ("peak RSS", "rss")]


# The runs compared with PLAIN's: the title, the checker's program, PLAIN's.
MODES = [("the bare run", "checker", "plain"), ("--best", "best", "plain-best"),
         ("judge mode (checker IN OUT ANS)", "judge", "plain-judge")]


def plain_rows(results, runs, n, shapes):
    """Each run of the checker against the same run of the PLAIN build at n:
    each timed figure as a paired ratio with its interval, and the
    instructions."""
    rows = []
    for mode, mine, theirs in MODES:
        for shape in shapes:
            c, p = get(results, mine, shape, n), get(results, theirs, shape, n)
            if not c or not p:
                continue
            row = {"mode": mode, "shape": shape}
            for title, key in PLAIN_COLUMNS:
                med, interval = stats.median_interval(
                    stats.paired(runs[(theirs, shape, n)], runs[(mine, shape, n)], key))
                row[title] = (med, interval, stats.against_one(interval))
            if c["instructions"] and p["instructions"]:
                ratio = c["instructions"] / p["instructions"]
                spread = max(c["instructions_spread"] or 0, p["instructions_spread"] or 0)
                row["instructions"] = (ratio, None, stats.WITHIN if abs(ratio - 1) <= spread
                                       else "less" if ratio < 1 else "more")
            rows.append(row)
    return rows


def plain_table(rows, n, mode):
    """The PLAIN table of one of MODES: headers and cells."""
    head = ["shape"] + [t for t, _ in PLAIN_COLUMNS] + ["instructions"]
    cells = []
    for r in rows:
        if r["mode"] != mode[0]:
            continue
        line = [r["shape"]]
        for title in [t for t, _ in PLAIN_COLUMNS] + ["instructions"]:
            if title not in r:
                line.append("-")
                continue
            med, interval, verdict = r[title]
            # Four digits: builds of one source differ by less than 0.1% in
            # faults and instructions, which three would show as 1.000.
            line.append("%s, %s" % (ratio_cell(med, interval, 4), verdict))
        cells.append(line)
    return ("%s, checker / PLAIN at n = %d (below 1 the checker needs less; paired medians "
            "with 95%% intervals; instructions from callgrind)" % (mode[0], n)), head, cells


def bands_table(rows):
    """The address-space bands: headers and cells."""
    cells = [["%s KiB" % "{:,}".format(first),
              "%s KiB" % "{:,}".format(last) if last is not None else "and more", what]
             for first, last, what in rows]
    return None, ["ulimit -v from", "to", "the tool"], cells


def text_table(title, head, cells):
    """A table for the terminal."""
    widths = [max(len(str(x)) for x in col) for col in zip(head, *cells)]
    lines = [title] if title else []
    for line in [head] + cells:
        lines.append("  " + "  ".join(str(x).ljust(w) for x, w in zip(line, widths)).rstrip())
    return "\n".join(lines)


def md_table(head, cells):
    """A Markdown table."""
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    lines += ["| " + " | ".join(str(x) for x in line) + " |" for line in cells]
    return "\n".join(lines)


PROGRAMS = ["checker", "best", "judge", "plain", "plain-best", "plain-judge", "floor"]
NAMES = {"checker": "checker", "best": "checker --best", "judge": "checker IN OUT ANS",
         "plain": "PLAIN", "plain-best": "PLAIN --best", "plain-judge": "PLAIN IN OUT ANS",
         "floor": "floor"}


def summary_cells(results, n, shapes):
    """Every program on every shape at n, as one table."""
    cells = []
    for shape in shapes:
        for program in PROGRAMS:
            r = get(results, program, shape, n)
            if r and (program != "floor" or shape == shapes[0]):
                cells.append(figure_cells(r, shape if program != "floor" else "(any)"))
    return cells


def figure_cells(r, label):
    """One summary row's figures."""
    return [label, NAMES[r["program"]], "%.2f" % r["wall_med_ms"], "%.2f" % r["cpu_med_ms"],
            "%.1f" % (r["peak_rss_kib"] / 1024),
            "{:,}".format(r["minor_faults"]),
            "%.1f M" % (r["instructions"] / 1e6) if r["instructions"] else "-"]


FIGURE_HEAD = ["shape", "program", "wall ms", "cpu ms", "peak RSS MiB",
               "minor faults", "instructions"]


def plot(results, shapes, out):
    """Median wall time against n, a line per shape: one image for the bare
    run, one for --best. The files written, or [] without gnuplot."""
    gp = shutil.which("gnuplot")
    sizes = sorted({r["n"] for r in results})
    if not gp or len(sizes) < 2:
        print("note: no plot (%s)" % ("gnuplot is not installed: apt-get install gnuplot-nox"
                                      if not gp else "it needs two sizes or more"))
        return []
    terms = subprocess.run([gp, "-e", "set terminal"], capture_output=True, text=True)
    cairo = "pngcairo" in terms.stdout + terms.stderr
    files = []
    for program in ["checker", "best"]:
        for s in shapes:
            with open(os.path.join(out, "plot-%s-%s.dat" % (s, program)), "w") as f:
                for r in results:
                    if r["shape"] == s and r["program"] == program:
                        f.write("%d %.4f\n" % (r["n"], r["wall_med_ms"]))
        png = os.path.join(out, "wall-%s.png" % program)
        # Nine colours, solid then dashed, each with its own point: every
        # shape a line of its own, named in the legend at its right.
        colours = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
                   "#e377c2", "#7f7f7f", "#17becf"]
        lines = ["set terminal %s size 1200,800 %s" % (
                     "pngcairo" if cairo else "png", "font 'sans,13'" if cairo else ""),
                 "set output '%s'" % png,
                 "set title 'median wall time of %s against n, a line per shape'" % NAMES[program],
                 "set xlabel 'n (vertices)'", "set ylabel 'ms'", "set grid",
                 "set key outside right top vertical spacing 1.1",
                 "set xtics (%s)" % ", ".join("'%d' %d" % (n, n) for n in sizes),
                 "set xrange [0:%d]" % (max(sizes) * 1.03), "set yrange [0:*]"]
        plots = []
        for i, s in enumerate(shapes):
            plots.append("'%s' with linespoints lw 2 pt %d ps 1.2 lc rgb '%s' dt %d title '%s'" % (
                os.path.join(out, "plot-%s-%s.dat" % (s, program)), 1 + i % 13,
                colours[i % len(colours)], 1 + (i // len(colours)) % 3, s))
        lines.append("plot " + ", ".join(plots))
        script = os.path.join(out, "wall-%s.gp" % program)
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([gp, script], check=True)
        print("plot: %s" % png)
        files.append(png)
    return files


def git(*argv):
    """A git answer about the source tree, or '' outside a repository."""
    res = subprocess.run(["git", "-C", HERE] + list(argv), capture_output=True, text=True)
    return res.stdout.strip() if res.returncode == 0 else ""


def cpu_model():
    """The processor's model name as the kernel reports it."""
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def bss_mib(binary):
    """The binary's zero-initialised static data in MiB, or None."""
    if not shutil.which("size"):
        return None
    res = subprocess.run(["size", binary], capture_output=True, text=True)
    lines = res.stdout.split("\n")
    if res.returncode != 0 or len(lines) < 2:
        return None
    return int(lines[1].split()[2]) / (1 << 20)


def source_state():
    """The commit of the source tree and whether it has changes not committed,
    taken as the benchmark starts, when it has built what it measures."""
    return (git("rev-parse", "--short", "HEAD") or "unknown",
            bool(git("status", "--porcelain", "--untracked-files=no")))


def command_line(args):
    """The command that makes the page again, without local paths."""
    argv = ["bash bench/run.sh"]
    if args.reps != 30:
        argv.append("--reps %d" % args.reps)
    if sorted(args.sizes) != [625, 1250, 2500, 5004]:
        argv.append("--sizes " + " ".join(map(str, args.sizes)))
    if args.shapes != args.all_shapes:
        argv.append("--shapes " + " ".join(args.shapes))
    if args.no_callgrind:
        argv.append("--no-callgrind")
    if args.no_bands:
        argv.append("--no-bands")
    argv.append("--markdown doc/performance.md")
    return ("PLAIN=path/to/another/checker " if args.plain else "") + " ".join(argv)


def write_markdown(args, results, best, plain, band_rows, plots, elapsed):
    """The performance page: bench/performance.md.in with the figures in."""
    n = max(args.sizes)
    os.makedirs(os.path.dirname(os.path.abspath(args.markdown)), exist_ok=True)
    commit, dirty = args.commit
    procs = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    shapes_default = ("every shape of the benchmark" if args.shapes == args.all_shapes else
                      "the shapes " + ", ".join(args.shapes))
    header = md_table(["", ""], [
        ["commit", "`%s`%s" % (commit, " (with changes not committed)" if dirty else "")],
        ["date", datetime.date.today().isoformat()],
        ["compiler", args.built_with or "not known (a binary given by CHECKER)"],
        ["PLAIN", (args.plain_built_with or "another build, given by path") if args.plain else
                  "none in this run"],
        ["processors", "%d, %s" % (procs, cpu_model())],
        ["system", "%s %s" % (platform.system(), platform.release())],
        ["runs", "%d timed runs of each program on each input, in rounds of one run each; "
                 "callgrind once per input, twice at n = %d" % (args.reps, n)],
        ["run time", "%s, building included" % duration(elapsed)],
        ["load", "%.1f at the start, %.1f at the end (the load average over the last "
                 "minute; well above 1, other work shared the machine)" % (
                     args.load_at_start, os.getloadavg()[0])],
    ])
    best_title, best_head, best_cells = best_table(best, n)
    fields = {
        "COMMAND": command_line(args),
        "HEADER": header,
        "BSS": ("%.1f MiB" % bss_mib(args.checker)) if bss_mib(args.checker) else "about 100 MB",
        "BANDS": "\n\n".join("On %s:\n\n%s" % (what, md_table(*bands_table(rows)[1:]))
                             for what, rows in band_rows) if band_rows else
                 "(not measured in this run: --no-bands)",
        "SUMMARY": md_table(FIGURE_HEAD, summary_cells(results, n, args.shapes)),
        "N": str(n),
        "FLOOR_SHAPE": args.shapes[0],
        "SHAPES": shapes_default,
        "MIN_PAIRS": str(stats.MIN_PAIRS),
        "BEST": md_table(best_head, best_cells),
        "PLAIN": "\n\n".join("### %s\n\n%s" % (mode[0],
                                                  md_table(*plain_table(plain, n, mode)[1:]))
                             for mode in MODES) +
                 ("\n\n" + args.plain_note if args.plain_note else "") if plain else
                 "(no PLAIN build in this run)",
        "PLOTS": "\n\n".join("![%s](%s)" % (os.path.basename(p), os.path.basename(p))
                             for p in copy_plots(plots, args.markdown)) or
                 "(no plot in this run: it needs gnuplot and two sizes)",
        "ALL": "\n\n".join("### %s\n\n%s" % (shape, md_table(
            ["n"] + FIGURE_HEAD[1:],
            [[str(size)] + figure_cells(r, "")[1:] for size in sorted(args.sizes)
             for p in PROGRAMS for r in [get(results, p, shape, size)] if r]))
            for shape in args.shapes),
    }
    with open(os.path.join(HERE, "performance.md.in")) as f:
        page = f.read()
    for key, value in fields.items():
        page = page.replace("@%s@" % key, value)
    with open(args.markdown, "w") as f:
        f.write(page)


def copy_plots(plots, markdown):
    """The plots put beside the page, as performance-*.png; their paths."""
    copied = []
    for p in plots:
        dest = os.path.join(os.path.dirname(os.path.abspath(markdown)),
                            "performance-" + os.path.basename(p))
        shutil.copyfile(p, dest)
        copied.append(dest)
    return copied
