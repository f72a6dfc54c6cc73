// One try of the hunt: the tree that its number draws, the program run on
// it, and the verdict of that run.
#pragma once

#ifndef _WIN32

#include <cstdint>
#include <string>
#include <vector>

#include "hunt_options.hpp"
#include "hunt_run.hpp"
#include "setter_generate.hpp"

namespace hunt {

// A test: n vertices, the pairs in their listed order and orientation.
struct Test {
  int n = 1;
  generate::Pairs pairs;
};

// The verdict of one run, from the best to the worst kept apart.
enum class Kind { accepted, wrongAnswer, wrongOutput, runtimeError, timeLimit, memoryLimit, outputLimit };
// The number of kinds.
constexpr int kKinds = 7;

// The kind's name as the summary and a finding's files give it ("wrong answer").
const char* kindName(Kind k);

// What one run of the program on one test came to.
struct TryResult {
  Kind kind = Kind::accepted;
  // The verdict's details: the depths, the reason, the status or signal.
  std::string detail;
  int depth = 0;
  int jury = 0;
  std::string out;
  // With --answer: what the reference program printed on the same test.
  std::string reference;
  // The hunt cannot go on (`fatal` says why), or was interrupted.
  std::string fatal;
  bool interrupted = false;
};

// An order with J > 0: its A/J counts for the worst seen and --maximize.
bool scored(const TryResult& r);

// The tree of a try.
struct Try {
  std::uint64_t index = 0;
  std::string shape;
  int n = 0;
  std::uint64_t treeSeed = 0;
  Test original;
};

// What every run of one hunt shares, fixed before the first try.
struct Setup {
  HuntOptions opt;
  Program program;
  Program reference;
  Limits lim;
  // The working folder of each job: empty whenever no run is in it.
  std::vector<std::string> folders;
  std::size_t jobs = 1;
};

// The tree of try i: its shape, vertex count and generator seed come from
// the hunt's seed and i alone; false when no shape of the hunt takes a
// count in range (never after the shapes are checked).
bool tryTree(const HuntOptions& o, std::uint64_t i, Try& t);

// Runs the program (and the reference, with --answer) on `t` in job
// `slot`'s folder and judges what it printed.
TryResult runTest(const Setup& s, const Test& t, std::size_t slot);

// Runs `t` `times` more in job `slot`'s folder, stopping early at a stop or
// a fatal run; how many of those runs there were into `ran`, and how many
// failed with `kind`.
int repeatFailures(const Setup& s, const Test& t, Kind kind, int times, std::size_t slot, int& ran);

}  // namespace hunt

#endif
