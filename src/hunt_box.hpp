// The keeper of a run slot: a small process, forked from the hunt before
// its threads start, that starts each program of the slot, holds it and
// everything it starts, and kills and reaps them all when the run ends.
// Where the kernel allows it the keeper is the first process of a PID
// namespace of its own, so that no process of a run can see or signal
// anything outside; and each slot has control groups of its own, which cap
// its processes, count its cpu time and its memory.
#pragma once

#ifndef _WIN32

#include <sys/resource.h>

#include <string>
#include <vector>

namespace hunt {

// What a run asks of its keeper, besides the program's three descriptors.
struct BoxPlan {
  // The executable, its words (argv[0] first), and the run's folder.
  std::string path;
  std::vector<std::string> argv;
  std::string dir;
  // RLIMIT_CPU (seconds, for each process), RLIMIT_AS and RLIMIT_FSIZE
  // (bytes) of the program.
  rlim_t cpu = RLIM_INFINITY;
  rlim_t as = RLIM_INFINITY;
  rlim_t fsize = RLIM_INFINITY;
  // Processes and threads of the run, at most.
  long processes = 64;
};

// How a run ended, as the keeper saw it.
struct BoxEnd {
  // The program's wait status.
  int status = 0;
  // Cpu seconds of every process of the run that has ended.
  double cpu = 0;
  // The largest resident set of the program and the children it reaped,
  // in KiB.
  long maxrssKiB = 0;
};

// One slot's keeper and control groups; nullptr from boxFor where the slot
// has none, and its runs are started by the hunt itself.
struct Box;

// Starts a keeper for each working folder, each with `processes` as the
// cap of its runs. To be called while the hunt runs no other thread, as it
// forks.
void openBoxes(const std::vector<std::string>& folders, long processes);
// Ends the keepers, which kills whatever their runs left, and removes the
// control groups.
void closeBoxes();
// Kills and reaps every child of the hunt that is left: to be called once
// no run, judge or keeper is, so that every child is a run's leftover.
void sweepOrphans();
// The box of the working folder `folder`, or nullptr.
Box* boxFor(const std::string& folder);
// Starts `plan` in `b` with `in`, `out` and `err` as its descriptors 0, 1
// and 2; 0 on success, else the errno of the fork or the exec, with
// `execFailed` telling which.
int boxStart(Box& b, const BoxPlan& plan, int in, int out, int err, bool& execFailed);
// The descriptor that becomes readable when the run has ended.
int boxFd(const Box& b);
// Kills every process of the run now.
void boxKill(Box& b);
// Waits for the end of the run and reads it; false when the keeper died
// (its runs died with it).
bool boxEnded(Box& b, BoxEnd& end);
// The cpu seconds the run has used so far, all its processes and threads,
// or -1 where no control group counts them.
double boxCpu(const Box& b);
// The run, which failed, was killed at the slot's memory limit (the memory
// group's count of such kills grew since the last failed run asked);
// false where no control group counts them. A run that did not fail need
// not ask: no process of it was killed there.
bool boxMemoryHit(Box& b);
// Does the slot's memory control group hold the memory limit? Then the
// run's address space need not be capped too.
bool boxHoldsMemory(Box& b, long memoryMiB);

}  // namespace hunt

#endif
