#include "hunt_spawn.hpp"

#ifndef _WIN32

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <mutex>

namespace hunt {

namespace {

// Without pipe2, pipes are made and processes started under this lock: a
// pipe end made while another thread forks would otherwise leak into that
// child, and a program that inherits another run's output pipe keeps it
// from ending.
std::mutex spawnLock;

// Both ends closed on exec, so that no other run's program inherits them.
// Where pipe2 sets the flag with the pipe, no lock is needed for that.
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
constexpr bool kAtomicCloexec = true;
bool pipeCloexec(int fds[2]) { return pipe2(fds, O_CLOEXEC) == 0; }
#else
constexpr bool kAtomicCloexec = false;
bool pipeCloexec(int fds[2]) {
  if (pipe(fds) != 0) return false;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  return true;
}
#endif

// Closes every descriptor from 3 up but `keep`, whatever the hunt's caller
// left open: the program starts with 0, 1 and 2 alone.
void closeFrom3(int keep) {
#if defined(__linux__) && defined(SYS_close_range)
  if ((keep <= 3 || syscall(SYS_close_range, 3, keep - 1, 0) == 0) &&
      syscall(SYS_close_range, keep < 3 ? 3 : keep + 1, ~0U, 0) == 0) {
    return;
  }
#endif
  const long most = sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < (most > 0 && most < 65536 ? most : 65536); ++fd) {
    if (fd != keep) close(fd);
  }
}

// The child of vfork() where the slot has no keeper: it shares the hunt's
// memory until it execs, so it writes nothing but its own stack and makes
// system calls alone.
[[noreturn]] void becomeProgram(const ChildPlan& c, int report) {
  // A session of its own: the run is killed whole by its number, and a
  // signal to its group (kill(0, ...)) reaches no process of the hunt.
  setsid();
  // Ignored signals stay ignored across exec, and the hunt's handlers must
  // not run here: the program gets the defaults, then its signals.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (const int s : {SIGPIPE, SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaction(s, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef __linux__
  // Should the hunt itself die, the program goes with it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  int e = 0;
  if (dup2(c.in, 0) < 0 || dup2(c.out, 1) < 0 || dup2(c.err, 2) < 0 || chdir(c.dir) != 0) e = errno;
  closeFrom3(report);
  const rlimit cpu{c.cpu, c.cpu + 1};
  const rlimit core{0, 0};
  const rlimit fsize{c.fsize, c.fsize};
  const rlimit as{c.as, c.as};
  if (e == 0 && (setrlimit(RLIMIT_CPU, &cpu) != 0 || setrlimit(RLIMIT_CORE, &core) != 0 ||
                 setrlimit(RLIMIT_FSIZE, &fsize) != 0 || setrlimit(RLIMIT_AS, &as) != 0)) {
    e = errno;
  }
  if (e == 0) {
    execv(c.path, c.argv.data());
    e = errno;
  }
  if (write(report, &e, sizeof e) < 0) _exit(127);
  _exit(127);
}

// Starts the child of `plan` with vfork, with every signal held until the
// child has its own handlers; -1 when it cannot.
pid_t vforkProgram(const ChildPlan& plan, int report) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  // vfork, not fork: the hunt's tables are large, and a fork would copy
  // their page tables and make every later write to them a fault.
  const pid_t pid = vfork();
  if (pid == 0) becomeProgram(plan, report);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return pid;
}

}  // namespace

bool pipesCloexec(int in[2], int out[2], int err[2]) {
  std::unique_lock<std::mutex> lock(spawnLock, std::defer_lock);
  if (!kAtomicCloexec) lock.lock();
  return pipeCloexec(in) && pipeCloexec(out) && pipeCloexec(err);
}

pid_t spawnDirect(const ChildPlan& plan, int& error, bool& execFailed) {
  execFailed = false;
  int report[2] = {-1, -1};
  pid_t pid = -1;
  {
    std::unique_lock<std::mutex> lock(spawnLock, std::defer_lock);
    if (!kAtomicCloexec) lock.lock();
    if (!pipeCloexec(report)) {
      error = errno;
      return -1;
    }
    pid = vforkProgram(plan, report[1]);
    error = errno;
    close(report[1]);
  }
  if (pid < 0) {
    close(report[0]);
    return -1;
  }
  // The report pipe closes on exec: nothing to read is a program started.
  int execErrno = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &execErrno, sizeof execErrno);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got != static_cast<ssize_t>(sizeof execErrno)) return pid;
  waitpid(pid, nullptr, 0);
  error = execErrno;
  execFailed = true;
  return -1;
}

}  // namespace hunt

#endif
