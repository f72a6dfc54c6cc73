// A job's control groups, made below the hunt's own where it may (root, or
// a delegated group; cgroup v1 or v2): pids caps a run's processes, cpu
// counts its cpu time, memory holds its memory limit and counts the hits.
#pragma once

#ifndef _WIN32

#include <string>

namespace hunt {

// One group of a job in one hierarchy: its folder, and its cgroup.procs
// open (closed on exec) for the job's programs to join; procs < 0 when the
// job has no such group.
struct Group {
  std::string dir;
  int procs = -1;
  bool v2 = false;
};

// The groups of one job, and the memory limit its memory group holds.
struct JobGroups {
  Group pids, cpu, memory;
  long memoryMiB = 0;
};

// Makes the groups of the job `name`, pids capped at `processes`; those
// that cannot be made are left out.
JobGroups makeJobGroups(const std::string& name, long processes);
// Closes and removes them, once no process is in them.
void removeJobGroups(JobGroups& g);
// Sets the memory group's limit to `memoryMiB`; false where the job has no
// memory group or the limit cannot be set.
bool holdMemory(JobGroups& g, long memoryMiB);
// Nanoseconds of cpu time used in the cpu group so far, or -1.
long long cpuNanos(const JobGroups& g);
// The memory group's count of processes killed at its limit so far (0
// without one).
long long memoryKills(const JobGroups& g);

// The whole of the small file `path` (a control file of /proc or of a
// group), "" when it cannot be read.
std::string readControl(const std::string& path);
// Writes `text` into the existing file `path` (a control file of /proc or
// of a group) in one write; false if it could not.
bool writeControl(const std::string& path, const std::string& text);

}  // namespace hunt

#endif
