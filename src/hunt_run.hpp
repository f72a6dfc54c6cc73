// Running another person's program once on one test: through the keeper
// of its slot (hunt_box), in a session of its own, a fresh empty working
// folder, resource limits, cpu and wall-clock limits, and nothing of it
// left behind afterwards. Limits, not a sandbox: the program runs with the
// user's rights.
#pragma once

#ifndef _WIN32

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "hunt_program.hpp"

namespace hunt {

// What a program run may take.
struct Limits {
  // Cpu seconds of the whole run, all its processes and threads.
  double seconds = 2;
  // Wall-clock seconds.
  double wallSeconds = 5;
  // Processes and threads of the run at once.
  long processes = 64;
  // Address space in MiB (RLIMIT_AS); 0 for none.
  long memoryMiB = 256;
  // Bytes of standard output kept; more is an output limit.
  std::size_t outputCap = std::size_t{16} << 20;
};

// How one run ended.
struct Outcome {
  enum class End { exited, signalled, timeLimit, memoryLimit, outputLimit, interrupted, noStart };
  End end = End::noStart;
  // For exited: the exit status; for signalled: the signal.
  int code = 0;
  // What the program printed on standard output, at most the cap.
  std::string out;
  // The first bytes of its standard error, for telling a failed allocation.
  std::string err;
  // Wall-clock seconds from the start to the end of the run.
  double wall = 0;
  // Cpu seconds of the run's processes that ended.
  double cpu = 0;
};

// Runs `p` with `input` on its standard input, under `lim`, in `folder` (an
// empty folder that no other run uses at the same time, emptied again when
// the run ends), and waits for it and every process it started. Safe to
// call from several threads at once.
// `meanwhile`, when given, is called once the program runs and holds as
// much of its input as its pipe takes: work of the caller's that needs no
// output, done while the program works.
Outcome runProgram(const Program& p, const std::string& input, const Limits& lim,
                   const std::string& folder, const std::function<void()>& meanwhile = nullptr);

}  // namespace hunt

#endif
