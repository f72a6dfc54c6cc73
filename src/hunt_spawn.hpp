// Starting a program where its job has no keeper (no Linux, or a keeper
// killed by a program): vfork and exec from the hunt itself, in a session
// of its own, with descriptors 0, 1, 2 alone and the limits.
#pragma once

#ifndef _WIN32

#include <sys/resource.h>
#include <sys/types.h>

#include <vector>

namespace hunt {

// Everything the child needs, made before the fork: after it, in a process
// with other threads, only async-signal-safe calls are allowed.
struct ChildPlan {
  std::vector<char*> argv;
  const char* path;
  const char* dir;
  rlim_t cpu;
  rlim_t as;
  rlim_t fsize;
  int in, out, err;
};

// Makes the three pipes of a run, every end closed on exec, so that no
// other run's program inherits one; false with errno set.
bool pipesCloexec(int in[2], int out[2], int err[2]);

// Starts `plan`; its pid, or -1 with `error` the errno of the fork, or of
// the exec with `execFailed` (the child then reaped).
pid_t spawnDirect(const ChildPlan& plan, int& error, bool& execFailed);

}  // namespace hunt

#endif
