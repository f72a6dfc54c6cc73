#include "hunt_keeper.hpp"

#if defined(__linux__)

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "hunt_box.hpp"

namespace hunt {

namespace {

// The signals the keeper ignores, and each program gets back at their
// defaults (ignored signals stay ignored across exec).
constexpr int kIgnored[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

// What the keeper knows of its job: where its runs are, and the groups'
// cgroup.procs for its programs to join (pids, cpu, memory; -1 for none).
struct KeeperSetup {
  bool pidNamespace;
  bool userNamespace;
  int procs[3];
};

double cpuOf(const rusage& r) {
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

}  // namespace

// In /proc, as a process started with setsid has left every group its
// parent knows.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> found;
  DIR* d = opendir("/proc");
  if (d == nullptr) return found;
  while (const dirent* e = readdir(d)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    const std::string stat = readControl(std::string("/proc/") + e->d_name + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size()) continue;
    if (std::atol(stat.c_str() + close + 4) == parent) found.push_back(std::atoi(e->d_name));
  }
  closedir(d);
  return found;
}

namespace {

// Kills every process of the run and reaps them all: in a PID namespace
// every process but the keeper; else the program's session and every
// process that was orphaned to the keeper, until none is left.
void sweep(pid_t program, bool pidNamespace, int sigfd) {
  if (program > 0) kill(-program, SIGKILL);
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
[[noreturn]] void execProgram(const KeeperSetup& b, const BoxPlan& plan, const std::vector<char*>& argv,
                                const int fds[3], volatile int& failed) {
  setsid();
  // Into the job's groups. A group that is gone (removed as stale by
  // another hunt that could not see this one's process) leaves the run
  // without its cap or count, not without its run.
  for (const int procs : b.procs) {
    if (procs < 0) continue;
    [[maybe_unused]] const ssize_t joined = write(procs, "0", 1);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (const int s : kIgnored) sigaction(s, &dfl, nullptr);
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
  if (failed == 0 && b.procs[0] < 0 && b.userNamespace) setrlimit(RLIMIT_NPROC, &nproc);
  if (failed == 0) {
    execv(plan.path.c_str(), argv.data());
    failed = errno;
  }
  _exit(127);
}

// Reads one request: the plan, and the three descriptors with it, in the
// layout of hunt_box's encodeRequest.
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
  } while ((got < 0 && errno == EINTR) || (got == 1 && buf[0] == kKillRequest));
  if (got <= 0 || buf[0] != kRunRequest) return false;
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

void answer(int sock, const KeeperAnswer& a) {
  while (send(sock, &a, sizeof a, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// The keeper's own state before its first run: its name and death with
// the hunt, its signals, and no descriptor of the hunt's but `sock` and
// the groups'. Returns the descriptor that SIGCHLD makes readable.
int settle(const KeeperSetup& b, int sock) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  prctl(PR_SET_NAME, "checker-keeper");
  // Outside a namespace of its own, what the programs orphan comes here.
  if (!b.pidNamespace) prctl(PR_SET_CHILD_SUBREAPER, 1);
  // A program's signals are not the keeper's to obey; the first process
  // of a namespace gets none from inside it anyway.
  for (const int s : kIgnored) signal(s, SIG_IGN);
  sigset_t chld;
  sigemptyset(&chld);
  sigaddset(&chld, SIGCHLD);
  sigprocmask(SIG_BLOCK, &chld, nullptr);
  const int sigfd = signalfd(-1, &chld, SFD_CLOEXEC | SFD_NONBLOCK);
  // Its standard descriptors are /dev/null, and every other is closed but
  // its own: no reader of the hunt's pipes waits for a keeper.
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int k = 0; k < 3 && null >= 0; ++k) dup2(null, k);
  std::vector<int> open;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (const dirent* e = readdir(d)) open.push_back(std::atoi(e->d_name));
    closedir(d);
  }
  const int kept[] = {sock, sigfd, b.procs[0], b.procs[1], b.procs[2]};
  for (const int fd : open) {
    if (fd > 2 && std::find(std::begin(kept), std::end(kept), fd) == std::end(kept)) close(fd);
  }
  return sigfd;
}

// Reaps every child that has died; true with the program's status and
// usage once it is among them (its session killed first, while its number
// still names it).
bool reapDead(pid_t program, int& status, rusage& ru) {
  for (;;) {
    siginfo_t si{};
    if (waitid(P_ALL, 0, &si, WEXITED | WNOHANG | WNOWAIT | __WALL) != 0 || si.si_pid == 0) {
      return false;
    }
    if (si.si_pid == program) {
      kill(-program, SIGKILL);
      return wait4(program, &status, 0, &ru) == program;
    }
    waitpid(si.si_pid, nullptr, __WALL);
  }
}

// Waits for the end of the program `pid`, killing its run when the hunt
// asks; ends the keeper when the hunt is gone.
void awaitEnd(const KeeperSetup& b, int sock, int sigfd, pid_t pid, int& status, rusage& ru) {
  for (;;) {
    pollfd p[2] = {{sock, POLLIN, 0}, {sigfd, POLLIN, 0}};
    if (poll(p, 2, -1) < 0) continue;
    signalfd_siginfo info;
    while (read(sigfd, &info, sizeof info) > 0) {
    }
    if (reapDead(pid, status, ru)) return;
    if ((p[0].revents & POLLIN) == 0) continue;
    char command = 0;
    const ssize_t got = recv(sock, &command, 1, 0);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
      sweep(pid, b.pidNamespace, sigfd);
      _exit(0);
    }
    if (command == kKillRequest) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
    }
  }
}

// The keeper: one run at a time, until the hunt closes its end.
[[noreturn]] void keep(const KeeperSetup& b, int sock) {
  const int sigfd = settle(b, sock);
  for (;;) {
    BoxPlan plan;
    int fds[3] = {-1, -1, -1};
    if (!receive(sock, plan, fds)) {
      sweep(-1, b.pidNamespace, sigfd);
      _exit(0);
    }
    std::vector<char*> argv(plan.argv.size() + 1, nullptr);
    std::transform(plan.argv.begin(), plan.argv.end(), argv.begin(), [](std::string& w) { return w.data(); });
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    volatile int failed = 0;
    const pid_t pid = vfork();
    if (pid == 0) execProgram(b, plan, argv, fds, failed);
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
    awaitEnd(b, sock, sigfd, pid, status, ru);
    // The run ends with its program: what it left is killed.
    sweep(pid, b.pidNamespace, sigfd);
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    answer(sock, {'e', 0, status, cpuOf(after) - cpuOf(before), ru.ru_maxrss});
  }
}

}  // namespace

pid_t forkKeeper(const JobGroups& groups, int sock, int other, bool& pidNamespace) {
  KeeperSetup b{false, false, {groups.pids.procs, groups.cpu.procs, groups.memory.procs}};
  // The user namespace's one user is the hunt's: root inside, for the
  // rights over the PID namespace alone.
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
    const bool mapped = writeControl(proc + "/uid_map", "0 " + std::to_string(uid) + " 1") &&
                        writeControl(proc + "/setgroups", "deny") &&
                        writeControl(proc + "/gid_map", "0 " + std::to_string(gid) + " 1");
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
    pidNamespace = true;
    return pid;
  }
  const pid_t plain = fork();
  if (plain == 0) {
    close(other);
    keep(b, sock);
  }
  pidNamespace = false;
  return plain;
}

}  // namespace hunt

#endif
