// A finding and its four files in the folder of --out: the test, the
// jury's answer, the program's output and what the hunt knows of it,
// written when the finding is found and again as it shrinks.
#pragma once

#ifndef _WIN32

#include <cstdint>
#include <string>

#include "hunt_try.hpp"

namespace hunt {

// The runs one finding may spend on shrinking.
constexpr std::uint64_t kShrinkRuns = 1000;

// The runs of a failing test after the one that failed, before it is kept:
// a failure that does not come back every time is flaky.
constexpr int kRepeats = 3;

// A failing try, then shrunk; or, with --maximize, a tree of large A/J.
struct Finding : Try {
  TryResult first;
  Test shrunk;
  TryResult last;
  // The shrinking runs so far, and how far it went: not yet, stopped under
  // way (the hunt was interrupted), or to its end.
  std::uint64_t runs = 0;
  enum class Stage { none, partial, whole };
  Stage stage = Stage::none;
  // The runs of the try's test (the try and its repeats) and how many of
  // them failed with the try's kind.
  int tested = 1;
  int failed = 1;
  // For --maximize: the moves that led here from the generated tree;
  // `ownOrder`: that tree in its shape's own labels and order, unshuffled.
  bool maximized = false;
  std::uint64_t moves = 0;
  bool ownOrder = false;
  // A failure that did not come back in every run of its test.
  bool flaky() const { return failed < tested; }
};

// The finding's name in --out: seedS-tryI.
std::string findingName(const HuntOptions& o, const Finding& f);

// Writes the finding's four files, each under a temporary name first and
// then renamed over the last one, so that a file there is always whole; the
// jury's answer from job `slot`'s judge. False with one line in `err`.
bool keepFinding(const Setup& s, const Finding& f, std::size_t slot, std::string& err);

// Removes the files of a finding that another replaced.
void dropFinding(const Setup& s, const Finding& f);

// The folder `data` of a package (beside its problem.yaml) that the folder
// `out` is in or below, or "" for none: the judge would read the findings'
// .out and .txt files there as parts of tests.
std::string packageData(const std::string& out);

// Makes the folder `path` and those above it; false with errno when it
// cannot be made or written.
bool makeFolders(const std::string& path);

}  // namespace hunt

#endif
