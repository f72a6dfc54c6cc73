/*
 * Counts tries into the shared Tally and turns that tally into text: a line on standard error
 * redrawn in place while the hunt works, and a summary on standard output at the end. countTry
 * supplies the numbers the others print. showProgress and showShrinking share `shownAt` and
 * `shown`, so one throttle covers both. Locking differs: countTry needs `t.m` held by its caller,
 * showProgress takes it itself and so must be called without it, and the other two take no lock.
 */
#include "hunt_progress.hpp"

#ifndef _WIN32

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "judge_verdict.hpp"

namespace hunt {

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Cross-multiplied, so no division rounds the ratios, and widened first, so the products cannot
// overflow an int. 3/2 against 4/3 compares 9 with 8 and is true; equal ratios give false.
bool above(int a1, int j1, int a2, int j2) {
  return static_cast<long long>(a1) * j2 > static_cast<long long>(a2) * j1;
}

bool countTry(Tally& t, const TryResult& r) {
  if (!r.fatal.empty()) {
    // The first fatal reason stays; later ones still end the hunt but do not replace it.
    if (t.fatal.empty()) t.fatal = r.fatal;
    return false;
  }
  // Leaves before either counter moves, so `tries` stays the sum of `counts`.
  if (r.interrupted) return false;
  ++t.tries;
  ++t.counts[static_cast<int>(r.kind)];
  // A tie keeps the earlier pair: after 2/1, a try of 4/2 compares 4 with 4 and changes nothing.
  if (scored(r) && above(r.depth, r.jury, t.worstA, t.worstJ)) {
    t.worstA = r.depth;
    t.worstJ = r.jury;
  }
  return true;
}

void showProgress(const HuntOptions& o, Tally& t, bool last) {
  if (o.quiet || isatty(STDERR_FILENO) != 1) return;
  std::string line;
  {
    // Held while the text is built and released before the write, so a slow terminal does not keep
    // the jobs waiting for the tally.
    const std::lock_guard<std::mutex> lock(t.m);
    const double s = secondsSince(t.start);
    // A few times a second, however often the workers wake the display.
    if (!last && s - t.shownAt < 0.2) return;
    // It starts at -1, so the first call passes the 0.2 s test even at time zero.
    t.shownAt = s;
    char text[200];
    std::snprintf(text, sizeof text, "\rtries %llu (%.0f/s)  findings %zu  worst A/J %d/%d",
                  static_cast<unsigned long long>(t.tries), s > 0 ? static_cast<double>(t.tries) / s : 0.0,
                  t.findings.size(), t.worstA, t.worstJ);
    line = text;
    if (o.seconds != 0) {
      std::snprintf(text, sizeof text, "  left %.0f s", std::max(0.0, o.seconds - s));
      line += text;
    }
    // Erases to the end of the line, or the tail of a longer earlier text would remain.
    line += "\x1b[K";
    if (last) line = "\r\x1b[K";
    // With no line ever drawn there is nothing to clear, and nothing is written.
    if (last && !t.shown) return;
    t.shown = true;
  }
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

void showShrinking(const HuntOptions& o, Tally& t, const Finding& f, int vertices) {
  if (o.quiet || isatty(STDERR_FILENO) != 1) return;
  const double s = secondsSince(t.start);
  if (s - t.shownAt < 0.2) return;
  t.shownAt = s;
  t.shown = true;
  // Found by address, so `f` must be an element of `t.findings`. The third of five gives k = 2 and
  // prints "3 of 5"; a copy would match nothing and print "6 of 5".
  const std::size_t k = static_cast<std::size_t>(
      std::find_if(t.findings.begin(), t.findings.end(), [&f](const Finding& g) { return &g == &f; }) -
      t.findings.begin());
  char text[160];
  std::snprintf(text, sizeof text, "\rshrinking finding %zu of %zu: %d vertices, from %d\x1b[K", k + 1,
                t.findings.size(), vertices, f.original.n);
  if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

namespace {

// --maximize's part of the summary: the records, then the trees kept.
std::string maximizeSummary(const HuntOptions& o, const Tally& t) {
  std::string s = "largest A/J over time:";
  char text[200];
  for (const Record& r : t.records) {
    std::snprintf(text, sizeof text, " %d/%d at %.1f s (%llu tries);", r.depth, r.jury, r.seconds,
                  static_cast<unsigned long long>(r.tries));
    s += text;
  }
  // The last record's semicolon becomes the line end; with no records the text still ends in a
  // colon, and the next line completes it.
  if (s.back() == ';') s.back() = '\n';
  if (t.records.empty()) s += " none (no valid order with J > 0)\n";
  std::snprintf(text, sizeof text, "%zu tree%s kept in %s/, largest A/J first:\n", t.findings.size(),
                t.findings.size() == 1 ? "" : "s", o.out.c_str());
  s += text;
  // Nothing here sorts: the heading's order holds only if `t.findings` already runs from the
  // largest A/J down.
  for (const Finding& f : t.findings) {
    s += "  " + findingName(o, f) + ": " + std::to_string(f.shrunk.n) + " vertices, A " +
         std::to_string(f.last.depth) + ", J " + std::to_string(f.last.jury) + ", points " +
         points(f.last.jury, f.last.depth) + "\n";
  }
  return s;
}

}  // namespace

void printSummary(const Setup& setup, const Tally& t, bool interrupted) {
  const HuntOptions& o = setup.opt;
  std::string s;
  char text[200];
  std::snprintf(text, sizeof text, "%llu tries in %.1f s (%.0f tries/s), %u jobs%s\n",
                static_cast<unsigned long long>(t.tries), t.searchSeconds,
                t.searchSeconds > 0 ? static_cast<double>(t.tries) / t.searchSeconds : 0.0,
                static_cast<unsigned>(setup.jobs), interrupted ? ", interrupted" : "");
  s += text;
  for (int k = 0; k < kKinds; ++k) {
    std::snprintf(text, sizeof text, "  %-14s %llu\n", kindName(static_cast<Kind>(k)),
                  static_cast<unsigned long long>(t.counts[k]));
    s += text;
  }
  if (o.maximize) {
    s += maximizeSummary(o, t);
  } else if (t.findings.empty()) {
    s += "no finding\n";
  } else {
    // The list is not empty in this branch, so the iterator can be dereferenced; among equal sizes
    // the first finding is named.
    const Finding* small = &*std::min_element(
        t.findings.begin(), t.findings.end(),
        [](const Finding& x, const Finding& y) { return x.shrunk.n < y.shrunk.n; });
    const auto count = [&t](bool (*which)(const Finding&)) {
      return static_cast<std::size_t>(std::count_if(t.findings.begin(), t.findings.end(), which));
    };
    const std::size_t shrunk = count([](const Finding& f) { return f.stage == Finding::Stage::whole; });
    // Counted over all findings, not as a third share beside shrunk and not shrunk, which alone
    // add up to the total.
    const std::size_t flaky = count([](const Finding& f) { return f.flaky(); });
    std::snprintf(text, sizeof text,
                  "%zu finding%s kept in %s/ (%zu shrunk, %zu not shrunk%s), shrinking %llu runs (at most "
                  "%llu each)\n",
                  t.findings.size(), t.findings.size() == 1 ? "" : "s", o.out.c_str(), shrunk,
                  t.findings.size() - shrunk, flaky == 0 ? "" : (", " + std::to_string(flaky) + " flaky").c_str(),
                  static_cast<unsigned long long>(t.shrinkRuns),
                  static_cast<unsigned long long>(kShrinkRuns));
    s += text;
    s += "smallest: " + o.out + "/" + findingName(o, *small) + ": " + std::to_string(small->shrunk.n) +
         " vertices (from " + std::to_string(small->original.n) + "), " + kindName(small->last.kind) +
         ": " + small->last.detail + "\n";
  }
  std::fputs(s.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace hunt

#endif
