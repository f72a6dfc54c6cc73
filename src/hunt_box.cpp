#include "hunt_box.hpp"

#if !defined(_WIN32)

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sched.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "hunt_signals.hpp"

namespace hunt {

// A control group of one slot in one hierarchy: its folder, and its
// cgroup.procs open for the keeper's programs to join.
struct Group {
  std::string dir;
  int procs = -1;
};

struct Box {
  std::string folder;
  pid_t keeper = -1;
  // The keeper answers; a keeper killed by its program does not.
  bool alive = true;
  int sock = -1;
  bool pidNamespace = false;
  // The keeper's user namespace is its own: RLIMIT_NPROC counts its runs alone.
  bool userNamespace = false;
  Group pids, cpu, memory;
  // v2 names its files apart from v1.
  bool pidsV2 = false, cpuV2 = false, memoryV2 = false;
  long memoryMiB = 0;
  // Counts read as the run started.
  long long cpuAtStart = 0;
  long long memoryFailsAtStart = 0;
  long long pidsRefusedAtStart = 0;
};

namespace {

std::vector<std::unique_ptr<Box>> boxes;

// Requests and answers between the hunt and a keeper.
enum : char { kRun = 'r', kKill = 'k' };
struct Answer {
  char kind;  // 's' started, 'f' failed to fork, 'x' failed to exec, 'e' ended
  int error;
  int status;
  double cpu;
  long maxrss;
};

std::string readText(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool writeText(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// The number after `key` in a file of "key value" lines, or after nothing
// for a file of one number; -1 when absent.
long long numberIn(const std::string& path, const char* key) {
  const std::string text = readText(path);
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
  std::string mountPoint, mountRoot;
  v2 = false;
  while (std::getline(mounts, line)) {
    std::istringstream w(line);
    std::string id, parent, dev, root, point, rest;
    w >> id >> parent >> dev >> root >> point;
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    std::istringstream tail(line.substr(dash + 3));
    std::string type, source, options;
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
bool makeGroup(const std::string& controller, const char* fileV1, const char* fileV2,
               const std::string& name, Group& g, bool& v2) {
  const std::string base = ownGroup(controller, v2);
  if (base.empty()) return false;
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

// ---- the keeper's side --------------------------------------------------

double cpuOf(const rusage& r) {
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The children of the keeper that are still alive, found in /proc (a
// process started with setsid has left every group the keeper knows).
std::vector<pid_t> childrenOf(pid_t self) {
  std::vector<pid_t> found;
  DIR* d = opendir("/proc");
  if (d == nullptr) return found;
  while (const dirent* e = readdir(d)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    const std::string stat = readText(std::string("/proc/") + e->d_name + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size()) continue;
    if (std::atol(stat.c_str() + close + 4) == self) found.push_back(std::atoi(e->d_name));
  }
  closedir(d);
  return found;
}

// Kills every process of the run and reaps them all: in a PID namespace
// every process but the keeper; else the program's session and every
// process that was orphaned to the keeper, until none is left.
void sweep(pid_t program, bool pidNamespace, int sigfd) {
  if (program > 0) kill(-program, SIGKILL);
  if (pidNamespace) kill(-1, SIGKILL);
  for (;;) {
    const pid_t r = waitpid(-1, nullptr, WNOHANG | __WALL);
    if (r > 0) continue;
    if (r < 0 && errno == ECHILD) return;
    if (r < 0 && errno == EINTR) continue;
    // Some still live: kill them (each is the keeper's child and unreaped,
    // so its number names no other process), then wait for one to end.
    if (pidNamespace) {
      kill(-1, SIGKILL);
    } else {
      for (const pid_t c : childrenOf(getpid())) kill(c, SIGKILL);
    }
    pollfd p{sigfd, POLLIN, 0};
    poll(&p, 1, 5);
    signalfd_siginfo info;
    while (read(sigfd, &info, sizeof info) > 0) {
    }
  }
}

// The program's side of the keeper's vfork: its own session, the run's
// groups, its descriptors, limits and signals, then the program.
[[noreturn]] void becomeProgram(const Box& b, const BoxPlan& plan, const std::vector<char*>& argv,
                                const int fds[3], volatile int& failed) {
  setsid();
  for (const Group* g : {&b.pids, &b.cpu, &b.memory}) {
    if (g->procs >= 0 && write(g->procs, "0", 1) != 1) failed = errno;
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (const int s : {SIGPIPE, SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGCHLD}) sigaction(s, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  for (int k = 0; k < 3 && failed == 0; ++k) {
    if (dup2(fds[k], k) < 0) failed = errno;
  }
  if (failed == 0 && chdir(plan.dir.c_str()) != 0) failed = errno;
  const rlimit cpu{plan.cpu, plan.cpu == RLIM_INFINITY ? RLIM_INFINITY : plan.cpu + 1};
  const rlimit core{0, 0};
  const rlimit fsize{plan.fsize, plan.fsize};
  const rlimit as{plan.as, plan.as};
  // In a user namespace of its own the run's processes are the only ones
  // of their user: the cap counts them and the keeper.
  const rlim_t n = static_cast<rlim_t>(plan.processes) + 1;
  const rlimit nproc{n, n};
  if (failed == 0 && (setrlimit(RLIMIT_CPU, &cpu) != 0 || setrlimit(RLIMIT_CORE, &core) != 0 ||
                      setrlimit(RLIMIT_FSIZE, &fsize) != 0 || setrlimit(RLIMIT_AS, &as) != 0)) {
    failed = errno;
  }
  if (failed == 0 && b.pids.procs < 0 && b.userNamespace) setrlimit(RLIMIT_NPROC, &nproc);
  if (failed == 0) {
    execv(plan.path.c_str(), argv.data());
    failed = errno;
  }
  _exit(127);
}

// Reads one request: the plan, and the three descriptors with it.
bool receive(int sock, BoxPlan& plan, int fds[3]) {
  static char buf[1 << 16];
  char control[CMSG_SPACE(3 * sizeof(int))];
  iovec io{buf, sizeof buf};
  msghdr m{};
  m.msg_iov = &io;
  m.msg_iovlen = 1;
  m.msg_control = control;
  m.msg_controllen = sizeof control;
  ssize_t got = 0;
  // A kill that came after its run had ended is no request.
  do {
    got = recvmsg(sock, &m, MSG_CMSG_CLOEXEC);
  } while ((got < 0 && errno == EINTR) || (got == 1 && buf[0] == kKill));
  if (got <= 0 || buf[0] != kRun) return false;
  const cmsghdr* c = CMSG_FIRSTHDR(&m);
  if (c == nullptr || c->cmsg_type != SCM_RIGHTS || c->cmsg_len != CMSG_LEN(3 * sizeof(int))) return false;
  std::memcpy(fds, CMSG_DATA(c), 3 * sizeof(int));
  std::size_t at = 1;
  const auto take = [&](void* into, std::size_t k) {
    std::memcpy(into, buf + at, k);
    at += k;
  };
  take(&plan.cpu, sizeof plan.cpu);
  take(&plan.as, sizeof plan.as);
  take(&plan.fsize, sizeof plan.fsize);
  take(&plan.processes, sizeof plan.processes);
  std::vector<std::string> words;
  while (at < static_cast<std::size_t>(got)) {
    const std::size_t len = std::strlen(buf + at);
    words.emplace_back(buf + at, len);
    at += len + 1;
  }
  if (words.size() < 3) return false;
  plan.path = words[0];
  plan.dir = words[1];
  plan.argv.assign(words.begin() + 2, words.end());
  return true;
}

void answer(int sock, const Answer& a) {
  while (send(sock, &a, sizeof a, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// The keeper: one run at a time, until the hunt closes its end.
[[noreturn]] void keep(const Box& b, int sock) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  prctl(PR_SET_NAME, "checker-keeper");
  // Outside a namespace of its own, what the programs orphan comes here.
  if (!b.pidNamespace) prctl(PR_SET_CHILD_SUBREAPER, 1);
  // A program's signals are not the keeper's to obey; the first process
  // of a namespace gets none from inside it anyway.
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM}) {
    signal(s, SIG_IGN);
  }
  sigset_t chld;
  sigemptyset(&chld);
  sigaddset(&chld, SIGCHLD);
  sigprocmask(SIG_BLOCK, &chld, nullptr);
  const int sigfd = signalfd(-1, &chld, SFD_CLOEXEC | SFD_NONBLOCK);
  // The keeper holds nothing of the hunt's: its standard descriptors are
  // /dev/null, and every other is closed but its own.
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int k = 0; k < 3 && null >= 0; ++k) dup2(null, k);
  std::vector<int> open;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] >= '0' && e->d_name[0] <= '9') open.push_back(std::atoi(e->d_name));
    }
    closedir(d);
  }
  for (const int fd : open) {
    if (fd > 2 && fd != sock && fd != sigfd && fd != b.pids.procs && fd != b.cpu.procs && fd != b.memory.procs) {
      close(fd);
    }
  }
  for (;;) {
    BoxPlan plan;
    int fds[3] = {-1, -1, -1};
    if (!receive(sock, plan, fds)) {
      sweep(-1, b.pidNamespace, sigfd);
      _exit(0);
    }
    std::vector<char*> argv;
    for (std::string& w : plan.argv) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    volatile int failed = 0;
    const pid_t pid = vfork();
    if (pid == 0) becomeProgram(b, plan, argv, fds, failed);
    const int forkErrno = errno;
    for (const int fd : fds) close(fd);
    if (pid < 0 || failed != 0) {
      if (pid > 0) sweep(pid, b.pidNamespace, sigfd);
      answer(sock, {pid < 0 ? 'f' : 'x', pid < 0 ? forkErrno : failed, 0, 0, 0});
      continue;
    }
    answer(sock, {'s', 0, 0, 0, 0});
    int status = 0;
    rusage ru{};
    bool ended = false;
    while (!ended) {
      pollfd p[2] = {{sock, POLLIN, 0}, {sigfd, POLLIN, 0}};
      if (poll(p, 2, -1) < 0) continue;
      signalfd_siginfo info;
      while (read(sigfd, &info, sizeof info) > 0) {
      }
      // Whatever ended, the program is looked at first, then every other
      // child that has died is reaped.
      for (;;) {
        siginfo_t si{};
        if (waitid(P_ALL, 0, &si, WEXITED | WNOHANG | WNOWAIT | __WALL) != 0 || si.si_pid == 0) break;
        if (si.si_pid == pid) {
          ended = wait4(pid, &status, 0, &ru) == pid;
          break;
        }
        waitpid(si.si_pid, nullptr, __WALL);
      }
      if (ended || (p[0].revents & POLLIN) == 0) continue;
      char command = 0;
      const ssize_t got = recv(sock, &command, 1, 0);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        sweep(pid, b.pidNamespace, sigfd);
        _exit(0);
      }
      if (command == kKill) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
      }
    }
    // The run ends with its program: what it left is killed.
    sweep(pid, b.pidNamespace, sigfd);
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    answer(sock, {'e', 0, status, cpuOf(after) - cpuOf(before), ru.ru_maxrss});
  }
}

// Forks the keeper of `b`, in a PID namespace of its own where the kernel
// allows one: as root directly, otherwise inside a user namespace of its
// own whose one user is the hunt's. Plain fork where neither works.
pid_t forkKeeper(Box& b, int sock, int other) {
#ifdef __linux__
  const bool root = geteuid() == 0;
  const long flags = CLONE_NEWPID | (root ? 0 : CLONE_NEWUSER) | SIGCHLD;
  int go[2] = {-1, -1};
  if (!root && pipe2(go, O_CLOEXEC) != 0) return -1;
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  // The hunt has one thread here, so a raw clone is a fork.
  pid_t pid = static_cast<pid_t>(syscall(SYS_clone, flags, nullptr, nullptr, nullptr, nullptr));
  if (pid == 0) {
    close(other);
    b.pidNamespace = true;
    b.userNamespace = !root;
    char c = 0;
    if (!root) {
      close(go[1]);
      if (read(go[0], &c, 1) != 1) _exit(1);
    }
    keep(b, sock);
  }
  if (pid > 0 && !root) {
    close(go[0]);
    const std::string proc = "/proc/" + std::to_string(pid);
    const bool mapped = writeText(proc + "/uid_map", "0 " + std::to_string(uid) + " 1") &&
                        writeText(proc + "/setgroups", "deny") &&
                        writeText(proc + "/gid_map", "0 " + std::to_string(gid) + " 1");
    if (!mapped || write(go[1], "g", 1) != 1) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
    close(go[1]);
  } else if (!root) {
    close(go[0]);
    close(go[1]);
  }
  if (pid > 0) {
    b.pidNamespace = true;
    b.userNamespace = !root;
    return pid;
  }
#endif
  pid_t plain = fork();
  if (plain == 0) {
    close(other);
    b.pidNamespace = false;
    keep(b, sock);
  }
  return plain;
}

}  // namespace

void openBoxes(const std::vector<std::string>& folders, long processes) {
  for (std::size_t k = 0; k < folders.size(); ++k) {
    auto b = std::make_unique<Box>();
    b->folder = folders[k];
    const std::string name = "checker-hunt-" + std::to_string(getpid()) + "-" + std::to_string(k);
    if (makeGroup("pids", "pids.max", "pids.max", name, b->pids, b->pidsV2) &&
        !writeText(b->pids.dir + "/pids.max", std::to_string(processes))) {
      removeGroup(b->pids);
    }
    makeGroup("cpuacct", "cpuacct.usage", "cpu.stat", name, b->cpu, b->cpuV2);
    makeGroup("memory", "memory.limit_in_bytes", "memory.max", name, b->memory, b->memoryV2);
    int sv[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) == 0) {
      b->keeper = forkKeeper(*b, sv[1], sv[0]);
      close(sv[1]);
      b->sock = sv[0];
    }
    if (b->keeper <= 0) {
      if (b->sock >= 0) close(b->sock);
      for (Group* g : {&b->pids, &b->cpu, &b->memory}) removeGroup(*g);
      continue;
    }
    noteKeeper(static_cast<unsigned>(k), b->keeper);
    boxes.push_back(std::move(b));
  }
}

void closeBoxes() {
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    Box& b = *boxes[k];
    close(b.sock);
    while (waitpid(b.keeper, nullptr, 0) < 0 && errno == EINTR) {
    }
    noteKeeper(static_cast<unsigned>(k), 0);
    for (Group* g : {&b.pids, &b.cpu, &b.memory}) removeGroup(*g);
  }
  boxes.clear();
}

void sweepOrphans() {
  for (;;) {
    const pid_t r = waitpid(-1, nullptr, WNOHANG | __WALL);
    if (r > 0) continue;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return;
    for (const pid_t c : childrenOf(getpid())) kill(c, SIGKILL);
    usleep(2000);
  }
}

Box* boxFor(const std::string& folder) {
  for (const auto& b : boxes) {
    if (b->folder == folder && b->alive) return b.get();
  }
  return nullptr;
}

std::string boxDescription() {
  if (boxes.empty()) return "no keeper: each run in a session of its own, swept by the hunt";
  const Box& b = *boxes[0];
  std::string s = b.pidNamespace ? "a keeper in a PID namespace of its own" : "a keeper (subreaper), no PID namespace";
  std::string groups;
  if (b.pids.procs >= 0) groups += " pids";
  if (b.cpu.procs >= 0) groups += " cpu";
  if (b.memory.procs >= 0) groups += " memory";
  return s + (groups.empty() ? ", no control group" : ", control groups:" + groups);
}

namespace {

long long pidsRefused(const Box& b) {
  return b.pids.procs < 0 ? 0 : numberIn(b.pids.dir + "/pids.events", "max ");
}

long long memoryFails(const Box& b) {
  if (b.memory.procs < 0) return 0;
  return b.memoryV2 ? numberIn(b.memory.dir + "/memory.events", "max ") +
                          numberIn(b.memory.dir + "/memory.events", "oom_kill ")
                    : numberIn(b.memory.dir + "/memory.failcnt", "");
}

// Nanoseconds of cpu the group has used.
long long cpuNanos(const Box& b) {
  if (b.cpu.procs < 0) return -1;
  return b.cpuV2 ? numberIn(b.cpu.dir + "/cpu.stat", "usage_usec ") * 1000
                 : numberIn(b.cpu.dir + "/cpuacct.usage", "");
}

}  // namespace

bool boxHoldsMemory(const Box& b, long memoryMiB) {
  if (b.memory.procs < 0 || memoryMiB <= 0) return false;
  if (b.memoryMiB == memoryMiB) return true;
  const std::string bytes = std::to_string(static_cast<long long>(memoryMiB) << 20);
  const bool ok = b.memoryV2 ? writeText(b.memory.dir + "/memory.max", bytes) &&
                                   writeText(b.memory.dir + "/memory.swap.max", "0")
                             : writeText(b.memory.dir + "/memory.limit_in_bytes", bytes);
  if (!b.memoryV2) writeText(b.memory.dir + "/memory.memsw.limit_in_bytes", bytes);
  if (ok) const_cast<Box&>(b).memoryMiB = memoryMiB;
  return ok;
}

int boxStart(Box& b, const BoxPlan& plan, int in, int out, int err, bool& execFailed) {
  std::string msg(1, kRun);
  const auto put = [&msg](const void* p, std::size_t k) { msg.append(static_cast<const char*>(p), k); };
  put(&plan.cpu, sizeof plan.cpu);
  put(&plan.as, sizeof plan.as);
  put(&plan.fsize, sizeof plan.fsize);
  put(&plan.processes, sizeof plan.processes);
  for (const std::string* w : {&plan.path, &plan.dir}) msg += *w + '\0';
  for (const std::string& w : plan.argv) msg += w + '\0';
  b.cpuAtStart = cpuNanos(b);
  b.memoryFailsAtStart = memoryFails(b);
  b.pidsRefusedAtStart = pidsRefused(b);
  const int fds[3] = {in, out, err};
  char control[CMSG_SPACE(sizeof fds)] = {};
  iovec io{&msg[0], msg.size()};
  msghdr m{};
  m.msg_iov = &io;
  m.msg_iovlen = 1;
  m.msg_control = control;
  m.msg_controllen = sizeof control;
  cmsghdr* c = CMSG_FIRSTHDR(&m);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof fds);
  std::memcpy(CMSG_DATA(c), fds, sizeof fds);
  execFailed = false;
  ssize_t sent = 0;
  while ((sent = sendmsg(b.sock, &m, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  if (sent < 0) return errno;
  Answer a{};
  ssize_t got = 0;
  while ((got = recv(b.sock, &a, sizeof a, 0)) < 0 && errno == EINTR) {
  }
  if (got != static_cast<ssize_t>(sizeof a)) {
    b.alive = false;
    return EPIPE;
  }
  if (a.kind == 's') return 0;
  execFailed = a.kind == 'x';
  return a.error;
}

int boxFd(const Box& b) { return b.sock; }

void boxKill(Box& b) {
  const char k = kKill;
  while (send(b.sock, &k, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

bool boxEnded(Box& b, BoxEnd& end) {
  Answer a{};
  ssize_t got = 0;
  while ((got = recv(b.sock, &a, sizeof a, 0)) < 0 && errno == EINTR) {
  }
  if (got != static_cast<ssize_t>(sizeof a) || a.kind != 'e') {
    b.alive = false;
    return false;
  }
  end.status = a.status;
  end.cpu = a.cpu;
  end.maxrssKiB = a.maxrss;
  const long long nanos = cpuNanos(b);
  if (nanos >= 0 && b.cpuAtStart >= 0) end.cpu = std::max(end.cpu, static_cast<double>(nanos - b.cpuAtStart) / 1e9);
  return true;
}

double boxCpu(const Box& b) {
  const long long nanos = cpuNanos(b);
  return nanos < 0 || b.cpuAtStart < 0 ? -1 : static_cast<double>(nanos - b.cpuAtStart) / 1e9;
}

bool boxMemoryHit(const Box& b) { return memoryFails(b) > b.memoryFailsAtStart; }

bool boxProcessesHit(const Box& b) { return pidsRefused(b) > b.pidsRefusedAtStart; }

}  // namespace hunt

#endif
