#include "hunt_run.hpp"

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

#include "hunt_box.hpp"
#include "hunt_signals.hpp"
#include "hunt_spawn.hpp"

namespace hunt {

namespace {

// The first bytes of standard error kept, enough to tell a failed
// allocation by its message.
constexpr std::size_t kErrKept = 4096;

double monotonic() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void pauseFor(double seconds) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
  nanosleep(&t, nullptr);
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

double cpuSeconds(const rusage& ru) {
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The words of a failed allocation in the runtimes a contestant uses: C++'s
// exception, Python's, the C library's and the kernel's messages.
bool saysOutOfMemory(const std::string& err) {
  static const char* const kWords[] = {"bad_alloc", "MemoryError", "Cannot allocate memory",
                                       "out of memory", "Out of memory"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&err](const char* w) { return err.find(w) != std::string::npos; });
}

// One run in progress: the hunt's ends of the program's pipes, its keeper
// (or its session, where the slot has none), and why it ended.
class Run {
 public:
  Run(const std::string& input, const Limits& lim, Outcome& o, Box* box)
      : input_(input), lim_(lim), o_(o), box_(box) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run() {
    for (int* fd : {&in_, &out_, &err_}) closeFd(*fd);
  }

  // Starts `p` in `dir`; false with the reason in o.err.
  bool start(const Program& p, const std::string& dir);
  // Writes as much of the input as the pipe takes, without waiting.
  void feedAll();
  // Feeds the input and reads the output until the program and everything
  // it started have ended, or a limit or an interruption ended them.
  void pump();
  // Kills what is left of the run, reads what the pipes still hold, reaps
  // the program and tells how it ended.
  void finish();

 private:
  enum class Why { none, time, output, interrupt };
  bool startDirect(const Program& p, const std::string& dir, int in, int out, int err);
  bool startInBox(const Program& p, const std::string& dir, int in, int out, int err);
  void killRun(Why w);
  void noteExit();
  void boxDone();
  bool ended(double t) const;
  void waitForData(double t);
  void feed();
  void take(int& fd);
  void drain(int fd);
  std::string& into(int fd) const { return fd == out_ ? o_.out : o_.err; }
  std::size_t keep(int fd) const { return fd == out_ ? lim_.outputCap + 1 : kErrKept; }
  void classify(int status, double cpu, long maxrssKiB);

  const std::string& input_;
  const Limits& lim_;
  Outcome& o_;
  Box* box_;
  BoxEnd end_;
  bool keeperDied_ = false;
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::size_t written_ = 0;
  double deadline_ = 0;
  double cpuCheckedAt_ = 0;
  bool exited_ = false;
  bool killed_ = false;
  double killedAt_ = 0;
  double nap_ = 50e-6;
  Why why_ = Why::none;
  char buf_[65536] = {};
};

// A start that fails for want of a process (EAGAIN: another run's fork
// bomb, say, holds the machine's table) is tried again for this long
// before the run is given up: the hunt does not stop for it.
constexpr double kRetryStart = 2;

bool Run::startInBox(const Program& p, const std::string& dir, int in, int out, int err) {
  BoxPlan plan;
  plan.path = p.path;
  plan.argv = p.argv;
  plan.dir = dir;
  plan.cpu = static_cast<rlim_t>(std::ceil(lim_.seconds));
  // Where the slot's control group holds the memory limit, the limit hit
  // is the group's, told by its count; else the address space is capped.
  const bool held = boxHoldsMemory(*box_, lim_.memoryMiB);
  plan.as = held || lim_.memoryMiB == 0 ? RLIM_INFINITY : static_cast<rlim_t>(lim_.memoryMiB) << 20;
  plan.fsize = static_cast<rlim_t>(lim_.outputCap);
  plan.processes = lim_.processes;
  const double giveUp = monotonic() + kRetryStart;
  for (double wait = 1e-3;; wait = std::min(wait * 2, 0.1)) {
    bool execFailed = false;
    const int e = boxStart(*box_, plan, in, out, err, execFailed);
    if (e == 0) return true;
    if (e == EPIPE && !execFailed) {
      // The keeper is gone (a program of an earlier run killed it): the
      // slot's runs start here from now on.
      box_ = nullptr;
      return startDirect(p, dir, in, out, err);
    }
    if (execFailed) {
      o_.err = "cannot start '" + p.shown + "': " + std::strerror(e);
      return false;
    }
    if (e != EAGAIN || monotonic() > giveUp) {
      o_.err = std::string("cannot start the program: ") + std::strerror(e);
      return false;
    }
    pauseFor(wait);
  }
}

bool Run::startDirect(const Program& p, const std::string& dir, int in, int out, int err) {
  ChildPlan plan{};
  for (const std::string& w : p.argv) plan.argv.push_back(const_cast<char*>(w.c_str()));
  plan.argv.push_back(nullptr);
  plan.path = p.path.c_str();
  plan.dir = dir.c_str();
  plan.cpu = static_cast<rlim_t>(std::ceil(lim_.seconds));
  plan.as = lim_.memoryMiB == 0 ? RLIM_INFINITY : static_cast<rlim_t>(lim_.memoryMiB) << 20;
  plan.fsize = static_cast<rlim_t>(lim_.outputCap);
  plan.in = in;
  plan.out = out;
  plan.err = err;
  const double giveUp = monotonic() + kRetryStart;
  for (double wait = 1e-3;; wait = std::min(wait * 2, 0.1)) {
    int e = 0;
    bool execFailed = false;
    pid_ = spawnDirect(plan, e, execFailed);
    if (pid_ >= 0) return true;
    if (execFailed) {
      o_.err = "cannot start '" + p.shown + "': " + std::strerror(e);
      return false;
    }
    if ((e != EAGAIN && e != EMFILE) || monotonic() > giveUp) {
      o_.err = std::string("cannot start the program: ") + std::strerror(e);
      return false;
    }
    pauseFor(wait);
  }
}

bool Run::start(const Program& p, const std::string& dir) {
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  bool ok = pipesCloexec(in, out, err);
  const int pipeErrno = errno;
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  if (!ok) {
    o_.err = std::string("cannot make the program's pipes: ") + std::strerror(pipeErrno);
  } else if (box_ != nullptr) {
    ok = startInBox(p, dir, in[0], out[1], err[1]);
  } else {
    ok = startDirect(p, dir, in[0], out[1], err[1]);
  }
  for (int* fd : {&in[0], &out[1], &err[1]}) closeFd(*fd);
  if (!ok) return false;
  fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
  cpuCheckedAt_ = monotonic();
  deadline_ = cpuCheckedAt_ + lim_.wallSeconds;
  if (input_.empty()) closeFd(in_);
  return true;
}

void Run::killRun(Why w) {
  if (why_ == Why::none) why_ = w;
  if (killed_) return;
  if (box_ != nullptr) {
    // The keeper kills every process of the run, and then says it ended.
    boxKill(*box_);
  } else {
    // The session is the program's and every process it started that did
    // not leave it: its leader is not reaped yet, so the number cannot
    // have been reused.
    kill(-pid_, SIGKILL);
  }
  killed_ = true;
  killedAt_ = monotonic();
}

void Run::boxDone() {
  if (exited_) return;
  keeperDied_ = !boxEnded(*box_, end_);
  exited_ = true;
  if (!killed_) {
    killed_ = true;
    killedAt_ = monotonic();
  }
}

void Run::noteExit() {
  if (exited_ || box_ != nullptr) return;
  siginfo_t si{};
  if (waitid(P_PID, static_cast<id_t>(pid_), &si, WEXITED | WNOHANG | WNOWAIT) != 0 ||
      si.si_pid != pid_) {
    return;
  }
  exited_ = true;
  // A child of the program that still holds its output would keep the pipe
  // open: the run ends with its leader.
  if (!killed_) {
    kill(-pid_, SIGKILL);
    killed_ = true;
    killedAt_ = monotonic();
  }
}

bool Run::ended(double t) const {
  if (!exited_) return false;
  // After the leader, what is left of the run gets a moment to die and
  // close the pipes; one that escaped it does not hold the run.
  return (out_ < 0 && err_ < 0) || t >= deadline_ || t - killedAt_ > 0.05;
}

void Run::feed() {
  const std::size_t chunk = std::min<std::size_t>(input_.size() - written_, 65536);
  const ssize_t w = write(in_, input_.data() + written_, chunk);
  if (w > 0) written_ += static_cast<std::size_t>(w);
  // A program that closed its input, or never reads it, has had all of it
  // that it will take; EPIPE is its business, not ours.
  if ((w < 0 && errno != EAGAIN && errno != EINTR) || written_ == input_.size()) closeFd(in_);
}

void Run::feedAll() {
  std::size_t before = written_ + 1;
  while (in_ >= 0 && written_ != before) {
    before = written_;
    feed();
  }
}

void Run::take(int& fd) {
  const ssize_t r = read(fd, buf_, sizeof buf_);
  if (r > 0) {
    std::string& s = into(fd);
    const std::size_t k = keep(fd);
    if (s.size() < k) s.append(buf_, std::min(static_cast<std::size_t>(r), k - s.size()));
  } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
    closeFd(fd);
  }
}

void Run::waitForData(double t) {
  pollfd fds[4];
  nfds_t k = 0;
  if (in_ >= 0) fds[k++] = {in_, POLLOUT, 0};
  if (out_ >= 0) fds[k++] = {out_, POLLIN, 0};
  if (err_ >= 0) fds[k++] = {err_, POLLIN, 0};
  const int keeper = box_ != nullptr && !exited_ ? boxFd(*box_) : -1;
  if (keeper >= 0) fds[k++] = {keeper, POLLIN, 0};
  if (k == 0) {
    // Nothing left to read: wait for the exit, in naps that grow from
    // microseconds, as most programs exit right after closing their output.
    pauseFor(std::min(nap_, std::max(0.0, deadline_ - t)));
    nap_ = std::min(nap_ * 2, 5e-3);
    return;
  }
  const double until = exited_ || killed_ ? std::min(deadline_, killedAt_ + 0.05) : deadline_;
  const int wait = static_cast<int>(std::min(20.0, std::ceil(std::max(0.0, until - t) * 1000)));
  if (poll(fds, k, wait) <= 0) return;
  for (nfds_t i = 0; i < k; ++i) {
    if (fds[i].revents == 0) continue;
    if (fds[i].fd == keeper) {
      boxDone();
    } else if (fds[i].fd == in_) {
      feed();
    } else {
      take(fds[i].fd == out_ ? out_ : err_);
    }
  }
}

void Run::pump() {
  for (;;) {
    noteExit();
    const double t = monotonic();
    // Asked to stop, the hunt keeps what it has: a run in progress would
    // only hold it up.
    if (stopLevel() > 0) killRun(Why::interrupt);
    if (t >= deadline_ && !exited_) killRun(Why::time);
    // The cpu time of all the run's processes, where a control group
    // counts it, looked at a hundred times a second from 10 ms on.
    if (box_ != nullptr && !exited_ && !killed_ && t - cpuCheckedAt_ >= 0.01) {
      cpuCheckedAt_ = t;
      if (boxCpu(*box_) > lim_.seconds) killRun(Why::time);
    }
    if (o_.out.size() > lim_.outputCap) killRun(Why::output);
    if (ended(t)) return;
    waitForData(t);
  }
}

void Run::drain(int fd) {
  if (fd < 0) return;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string& s = into(fd);
  const std::size_t k = keep(fd);
  while (s.size() < k) {
    const ssize_t r = read(fd, buf_, sizeof buf_);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    s.append(buf_, std::min(static_cast<std::size_t>(r), k - s.size()));
  }
}

void Run::finish() {
  if (box_ != nullptr) {
    if (!exited_) {
      killRun(Why::none);
      boxDone();
    }
  } else {
    kill(-pid_, SIGKILL);
  }
  // What the program wrote before it ended is in the pipes whenever the loop
  // left off, late on a loaded machine: it is read to the end (or the cap).
  drain(out_);
  drain(err_);
  if (box_ != nullptr) {
    // A keeper killed by its program took the run with it.
    if (keeperDied_) end_.status = SIGKILL;
    classify(end_.status, end_.cpu, end_.maxrssKiB);
    return;
  }
  int status = 0;
  rusage ru{};
  while (wait4(pid_, &status, 0, &ru) < 0 && errno == EINTR) {
  }
  // The rest of the session, now the hunt's children (it is their reaper):
  // reaped so that none is left a zombie.
  while (waitpid(-pid_, nullptr, 0) > 0) {
  }
  classify(status, cpuSeconds(ru), ru.ru_maxrss);
}

void Run::classify(int status, double cpu, long maxrssKiB) {
  const bool signalled = WIFSIGNALED(status);
  const int sig = signalled ? WTERMSIG(status) : 0;
  const bool failed = signalled || WEXITSTATUS(status) != 0;
  const double limit = static_cast<double>(static_cast<rlim_t>(lim_.memoryMiB) << 20);
  const bool nearLimit = static_cast<double>(maxrssKiB) * 1024 >= 0.9 * limit;
  const bool memoryHit = failed && box_ != nullptr && boxMemoryHit(*box_);
  o_.cpu = cpu;
  if (why_ == Why::interrupt) {
    o_.end = Outcome::End::interrupted;
  } else if (why_ == Why::output || sig == SIGXFSZ) {
    o_.end = Outcome::End::outputLimit;
  } else if (why_ == Why::time || sig == SIGXCPU || cpu > lim_.seconds) {
    o_.end = Outcome::End::timeLimit;
  } else if (failed && lim_.memoryMiB != 0 && (memoryHit || saysOutOfMemory(o_.err) || nearLimit)) {
    o_.end = Outcome::End::memoryLimit;
  } else if (signalled) {
    o_.end = Outcome::End::signalled;
    o_.code = sig;
  } else {
    o_.end = Outcome::End::exited;
    o_.code = WEXITSTATUS(status);
  }
  if (o_.out.size() > lim_.outputCap) o_.out.resize(lim_.outputCap);
}

}  // namespace

Outcome runProgram(const Program& p, const std::string& input, const Limits& lim,
                   const std::string& folder, const std::function<void()>& meanwhile) {
  Outcome o;
  const double start = monotonic();
  {
    Run run(input, lim, o, boxFor(folder));
    if (run.start(p, folder)) {
      if (meanwhile) {
        run.feedAll();
        meanwhile();
      }
      run.pump();
      run.finish();
    }
  }
  // Most programs write no file: then this reads the folder and no more,
  // where making and removing a folder per run would write the file
  // system's journal every time.
  emptyFolder(folder);
  o.wall = monotonic() - start;
  return o;
}

}  // namespace hunt

#endif
