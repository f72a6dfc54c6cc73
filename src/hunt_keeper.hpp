// The keeper's own side: the process that starts each program of one job,
// holds it and everything it starts, and kills and reaps them all when the
// run ends (hunt_box is the hunt's side of it). Linux.
#pragma once

#if defined(__linux__)

#include <sys/types.h>

#include <vector>

#include "hunt_cgroup.hpp"

namespace hunt {

// A request of the hunt to its keeper: a run (the plan, and the program's
// three descriptors beside it), or a kill of the run in progress.
enum : char { kRunRequest = 'r', kKillRequest = 'k' };

// A keeper's answer: the run started ('s'), its fork failed ('f') or its
// exec ('x', `error` the errno), or it ended ('e', its wait status, the
// cpu seconds of all its processes, the peak resident set in KiB).
struct KeeperAnswer {
  char kind;
  int error;
  int status;
  double cpu;
  long maxrss;
};

// Forks the keeper of a job whose groups are `groups`, talking on `sock`
// (`other`, the hunt's end, closed in it): the first process of a PID
// namespace of its own where the kernel allows one (as root directly,
// otherwise inside a user namespace of its own), a plain fork otherwise.
// To be called while the hunt runs one thread. -1 when no fork works.
pid_t forkKeeper(const JobGroups& groups, int sock, int other, bool& pidNamespace);

// The live children of `parent`, found in /proc.
std::vector<pid_t> childrenOf(pid_t parent);

}  // namespace hunt

#endif
