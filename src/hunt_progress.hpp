// What the hunt has seen, counted as the jobs go: the progress line on a
// terminal, and the summary at the end.
#pragma once

#ifndef _WIN32

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "hunt_findings.hpp"

namespace hunt {

// A new largest A/J of --maximize, with the seconds and tries it took.
struct Record {
  double seconds;
  std::uint64_t tries;
  int depth, jury;
};

// The hunt's counts and findings, shared by its jobs: every field under `m`.
struct Tally {
  std::mutex m;
  // Woken by a job that ends, for the progress line to be refreshed.
  std::condition_variable wake;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::uint64_t tries = 0;
  std::uint64_t counts[kKinds] = {};
  // The largest A/J of a scored try.
  int worstA = 0;
  int worstJ = 1;
  std::vector<Finding> findings;
  // Why the hunt cannot go on; empty while it can.
  std::string fatal;
  std::vector<Record> records;
  double searchSeconds = 0;
  std::uint64_t shrinkRuns = 0;
  // The progress line: shown at all, and when last.
  bool shown = false;
  double shownAt = -1;
};

// The seconds since `t`.
double secondsSince(std::chrono::steady_clock::time_point t);

// a1/j1 > a2/j2, for positive j1 and j2.
bool above(int a1, int j1, int a2, int j2);

// Counts `r` (`t.m` held): false, with `t.fatal` set for a fatal one, when
// the try ends the hunt rather than counting.
bool countTry(Tally& t, const TryResult& r);

// On a terminal, unless --quiet: the tries, the rate, the findings, the
// worst A/J and the time left, a few times a second; `last` clears it.
void showProgress(const HuntOptions& o, Tally& t, bool last);

// On a terminal: the finding being shrunk and its size so far.
void showShrinking(const HuntOptions& o, Tally& t, const Finding& f, int vertices);

// The summary on standard output: the tries and their verdicts, the
// findings kept (for --maximize, the records and trees of largest A/J).
void printSummary(const Setup& s, const Tally& t, bool interrupted);

}  // namespace hunt

#endif
