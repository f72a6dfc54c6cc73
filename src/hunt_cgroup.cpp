#include "hunt_cgroup.hpp"

#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace hunt {

bool writeControl(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

std::string readControl(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

namespace {

// The number after `key` in a file of "key value" lines, or after nothing
// for a file of one number; -1 when absent.
long long numberIn(const std::string& path, const char* key) {
  const std::string text = readControl(path);
  std::size_t at = 0;
  if (*key != '\0') {
    at = text.find(key);
    if (at == std::string::npos) return -1;
    at += std::strlen(key);
  }
  if (text.compare(at, 3, "max") == 0) return -1;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str() + at, &end, 10);
  return end == text.c_str() + at ? -1 : v;
}

// Where the hierarchy of `controller` is mounted and this process's group
// in it, as one folder; "" when it is not mounted. "" for the controller
// names the unified (v2) hierarchy.
std::string ownGroup(const std::string& controller, bool& v2) {
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line;
  std::string mountPoint;
  std::string mountRoot;
  v2 = false;
  while (std::getline(mounts, line)) {
    std::istringstream w(line);
    std::string id;
    std::string parent;
    std::string dev;
    std::string root;
    std::string point;
    w >> id >> parent >> dev >> root >> point;
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    std::istringstream tail(line.substr(dash + 3));
    std::string type;
    std::string source;
    std::string options;
    tail >> type >> source >> options;
    const bool match = type == "cgroup" ? ("," + options + ",").find("," + controller + ",") != std::string::npos
                                        : type == "cgroup2";
    if (!match || (type == "cgroup2" && !mountPoint.empty())) continue;
    mountPoint = point;
    mountRoot = root;
    v2 = type == "cgroup2";
    if (!v2) break;
  }
  if (mountPoint.empty()) return "";
  std::ifstream groups("/proc/self/cgroup");
  while (std::getline(groups, line)) {
    const std::size_t a = line.find(':');
    const std::size_t b = line.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    const std::string names = line.substr(a + 1, b - a - 1);
    const bool mine = v2 ? names.empty() : ("," + names + ",").find("," + controller + ",") != std::string::npos;
    if (!mine) continue;
    std::string path = line.substr(b + 1);
    if (mountRoot != "/" && path.compare(0, mountRoot.size(), mountRoot) == 0) path = path.substr(mountRoot.size());
    return mountPoint + (path == "/" ? "" : path);
  }
  return "";
}

// A fresh group of the slot under this process's own, with `file` in it
// (the controller is there); closed and removed otherwise.
// Removes the empty groups that a hunt killed with SIGKILL left in `base`
// (named checker-hunt-PID-K, PID no longer a process).
void removeStale(const std::string& base) {
  DIR* d = opendir(base.c_str());
  if (d == nullptr) return;
  const std::string prefix = "checker-hunt-";
  std::vector<std::string> stale;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const long pid = std::atol(name.c_str() + prefix.size());
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.push_back(name);
  }
  closedir(d);
  for (const std::string& name : stale) rmdir((base + "/").append(name).c_str());
}

bool makeGroup(const std::string& controller, const char* fileV1, const char* fileV2,
               const std::string& name, Group& g) {
  bool v2 = false;
  const std::string base = ownGroup(controller, v2);
  g.v2 = v2;
  if (base.empty()) return false;
  removeStale(base);
  g.dir = base + "/" + name;
  if (mkdir(g.dir.c_str(), 0755) != 0 && errno != EEXIST) {
    g.dir.clear();
    return false;
  }
  struct stat st {};
  if (stat((g.dir + "/" + (v2 ? fileV2 : fileV1)).c_str(), &st) != 0) {
    rmdir(g.dir.c_str());
    g.dir.clear();
    return false;
  }
  g.procs = open((g.dir + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
  if (g.procs < 0) {
    rmdir(g.dir.c_str());
    g.dir.clear();
    return false;
  }
  return true;
}

void removeGroup(Group& g) {
  if (g.procs >= 0) close(g.procs);
  g.procs = -1;
  // Empty once the keeper has reaped every process of its runs; a process
  // still dying may hold it a moment.
  for (int k = 0; !g.dir.empty() && k < 100 && rmdir(g.dir.c_str()) != 0 && errno == EBUSY; ++k) {
    usleep(10000);
  }
  g.dir.clear();
}


}  // namespace

JobGroups makeJobGroups(const std::string& name, long processes) {
  JobGroups g;
  if (makeGroup("pids", "pids.max", "pids.max", name, g.pids) &&
      !writeControl(g.pids.dir + "/pids.max", std::to_string(processes))) {
    removeGroup(g.pids);
  }
  makeGroup("cpuacct", "cpuacct.usage", "cpu.stat", name, g.cpu);
  makeGroup("memory", "memory.limit_in_bytes", "memory.max", name, g.memory);
  return g;
}

void removeJobGroups(JobGroups& g) {
  for (Group* k : {&g.pids, &g.cpu, &g.memory}) removeGroup(*k);
}

bool holdMemory(JobGroups& g, long memoryMiB) {
  if (g.memory.procs < 0 || memoryMiB <= 0) return false;
  if (g.memoryMiB == memoryMiB) return true;
  const std::string bytes = std::to_string(static_cast<long long>(memoryMiB) << 20);
  const std::string& dir = g.memory.dir;
  bool ok = false;
  if (g.memory.v2) {
    ok = writeControl(dir + "/memory.max", bytes);
    writeControl(dir + "/memory.swap.max", "0");
  } else {
    // Without swap accounting the group would swap rather than refuse.
    writeControl(dir + "/memory.swappiness", "0");
    ok = writeControl(dir + "/memory.limit_in_bytes", bytes);
    writeControl(dir + "/memory.memsw.limit_in_bytes", bytes);
  }
  if (ok) g.memoryMiB = memoryMiB;
  return ok;
}

long long cpuNanos(const JobGroups& g) {
  if (g.cpu.procs < 0) return -1;
  return g.cpu.v2 ? numberIn(g.cpu.dir + "/cpu.stat", "usage_usec ") * 1000
                  : numberIn(g.cpu.dir + "/cpuacct.usage", "");
}

long long memoryKills(const JobGroups& g) {
  if (g.memory.procs < 0) return 0;
  return numberIn(g.memory.dir + (g.memory.v2 ? "/memory.events" : "/memory.oom_control"), "oom_kill ");
}

}  // namespace hunt

#endif
