// A finding and its four files in the folder of --out: the test, the
// jury's answer, the program's output and what the hunt knows of it.
#pragma once

#ifndef _WIN32

#include <cstdint>
#include <string>

#include "hunt_try.hpp"

namespace hunt {

// The runs one finding may spend on shrinking.
constexpr std::uint64_t kShrinkRuns = 1000;

// A failing try, then shrunk; or, with --maximize, a tree of large A/J.
struct Finding : Try {
  TryResult first;
  Test shrunk;
  TryResult last;
  std::uint64_t runs = 0;
  // For --maximize: the moves that led here from the generated tree;
  // `ownOrder`: that tree in its shape's own labels and order, unshuffled.
  bool maximized = false;
  std::uint64_t moves = 0;
  bool ownOrder = false;
};

// The finding's name in --out: seedS-tryI.
std::string findingName(const HuntOptions& o, const Finding& f);

// Writes the finding's files; false with one line in `err` when one cannot
// be written. The jury's answer comes from the first job's judge.
bool keepFinding(const Setup& s, const Finding& f, std::string& err);

// Makes the folder `path` and those above it; false with errno when it
// cannot be made or written.
bool makeFolders(const std::string& path);

}  // namespace hunt

#endif
