#include "hunt_run.hpp"

#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace hunt {

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> stopAll{false};

// Without pipe2, pipes are made and processes started under this lock: a
// pipe end made while another thread forks would otherwise leak into that
// child, and a program that inherits another run's output pipe keeps it
// from ending.
std::mutex spawnLock;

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

// The executable `name` is found as execvp would find it, or "".
std::string searchPath(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    char* real = realpath(name.c_str(), nullptr);
    if (real == nullptr) return "";
    std::string s = real;
    std::free(real);
    return access(s.c_str(), X_OK) == 0 ? s : "";
  }
  const char* env = std::getenv("PATH");
  const std::string path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = path.find(':', from);
    std::string dir = path.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    if (dir.empty()) dir = ".";
    dir += "/";
    const std::string candidate = dir + name;
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return searchPath(candidate);
    }
    if (colon == std::string::npos) return "";
    from = colon + 1;
  }
}

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t k = std::strlen(tail);
  return s.size() > k && s.compare(s.size() - k, k, tail) == 0;
}

// Runs the compiler on `source` into `binary` and waits for it; its
// diagnostics go to our standard error.
bool compile(const std::string& source, const std::string& binary, std::string& err) {
  const pid_t pid = fork();
  if (pid < 0) {
    err = std::string("cannot start the compiler: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // $CXX may hold words ("ccache g++"), so the shell splits it.
    execl("/bin/sh", "sh", "-c", "exec ${CXX:-g++} -std=c++17 -O2 -o \"$1\" \"$2\"", "sh",
          binary.c_str(), source.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  err = "cannot compile '" + source + "': the compiler " +
        (WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                           : "was killed by " + signalName(WTERMSIG(status)));
  return false;
}

// Everything the child needs, made before the fork: after it, in a process
// with other threads, only async-signal-safe calls are allowed.
struct ChildPlan {
  std::vector<char*> argv;
  const char* path;
  const char* dir;
  rlim_t cpu;
  rlim_t as;
  rlim_t fsize;
  int in, out, err, report;
};

// The child of vfork(): it shares the hunt's memory until it execs, so it
// writes nothing but its own stack and makes system calls alone.
[[noreturn]] void becomeProgram(const ChildPlan& c) {
  setpgid(0, 0);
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
  const rlimit cpu{c.cpu, c.cpu + 1};
  const rlimit core{0, 0};
  const rlimit fsize{c.fsize, c.fsize};
  if (e == 0 && (setrlimit(RLIMIT_CPU, &cpu) != 0 || setrlimit(RLIMIT_CORE, &core) != 0 ||
                 setrlimit(RLIMIT_FSIZE, &fsize) != 0)) {
    e = errno;
  }
  if (e == 0 && c.as != 0) {
    const rlimit as{c.as, c.as};
    if (setrlimit(RLIMIT_AS, &as) != 0) e = errno;
  }
  if (e == 0) {
    execv(c.path, c.argv.data());
    e = errno;
  }
  if (write(c.report, &e, sizeof e) < 0) _exit(127);
  _exit(127);
}

}  // namespace

void interruptRuns() { stopAll.store(true); }

std::string signalName(int sig) {
  struct Named {
    int sig;
    // cppcheck-suppress unusedStructMember
    const char* name;  // read through the iterator that find_if returns
  };
  static const Named kNames[] = {{SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},
                {SIGILL, "SIGILL"},   {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"},
                {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},   {SIGKILL, "SIGKILL"},
                {SIGUSR1, "SIGUSR1"}, {SIGSEGV, "SIGSEGV"}, {SIGUSR2, "SIGUSR2"},
                {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},
                {SIGXCPU, "SIGXCPU"}, {SIGXFSZ, "SIGXFSZ"}, {SIGSYS, "SIGSYS"}};
  const auto* k = std::find_if(std::begin(kNames), std::end(kNames),
                               [sig](const Named& e) { return e.sig == sig; });
  return k != std::end(kNames) ? k->name : "signal " + std::to_string(sig);
}

std::string tempBase() {
  const char* env = std::getenv("TMPDIR");
  return env != nullptr && *env != '\0' ? env : "/tmp";
}

std::string makeTempFolder(const std::string& base, const char* prefix) {
  std::string templ = base + "/" + prefix + "XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) return "";
  return buf.data();
}

namespace {

// The names in the folder `path`, after making it readable and writable.
std::vector<std::string> entries(const std::string& path) {
  std::vector<std::string> names;
  // A program may leave a folder without the rights to list or empty it.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & 07777) != S_IRWXU) chmod(path.c_str(), S_IRWXU);
  if (DIR* d = opendir(path.c_str())) {
    while (const dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
        names.emplace_back(e->d_name);
      }
    }
    closedir(d);
  }
  return names;
}

}  // namespace

bool removeTree(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
  const std::string prefix = path + "/";
  for (const std::string& name : entries(path)) removeTree(prefix + name);
  return rmdir(path.c_str()) == 0;
}

bool emptyFolder(const std::string& path) {
  bool all = true;
  const std::string prefix = path + "/";
  for (const std::string& name : entries(path)) all = removeTree(prefix + name) && all;
  return all;
}

namespace {

// The words after the first, each after a space.
std::string restOf(const std::vector<std::string>& words) {
  std::string s;
  for (std::size_t k = 1; k < words.size(); ++k) s += " " + words[k];
  return s;
}

// A .py or .cpp file: run with python3, or built into `buildDir`.
bool prepareSource(const std::vector<std::string>& words, const std::string& buildDir,
                   Program& p, std::string& err) {
  const std::string& first = words[0];
  struct stat st {};
  char* real = realpath(first.c_str(), nullptr);
  const std::string abs = real != nullptr ? real : "";
  std::free(real);
  if (abs.empty() || stat(abs.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    err = "cannot read the program '" + first + "'";
    return false;
  }
  p.argv = words;
  if (endsWith(first, ".py")) {
    p.path = searchPath("python3");
    if (p.path.empty()) {
      err = "cannot run '" + first + "': python3 is not in PATH";
      return false;
    }
    p.argv[0] = abs;
    p.argv.insert(p.argv.begin(), "python3");
    p.rerun = "python3 " + abs + restOf(words);
    return true;
  }
  p.path = buildDir + "/program";
  if (!compile(abs, p.path, err)) return false;
  p.argv[0] = p.path;
  p.rerun = "${CXX:-g++} -std=c++17 -O2 -o program " + abs + " && ./program" + restOf(words);
  return true;
}

}  // namespace

bool prepareProgram(const std::vector<std::string>& words, const std::string& buildDir,
                    Program& p, std::string& err) {
  if (words.empty()) {
    err = "--hunt needs a program after '--': checker --hunt [OPTIONS] -- PROGRAM [ARGS...]";
    return false;
  }
  p = Program{};
  for (const std::string& w : words) p.shown += (p.shown.empty() ? "" : " ") + w;
  const std::string& first = words[0];
  if (endsWith(first, ".py") || endsWith(first, ".cpp")) return prepareSource(words, buildDir, p, err);
  p.path = searchPath(first);
  if (p.path.empty()) {
    err = "cannot run the program '" + first + "': " +
          (first.find('/') == std::string::npos ? "not found in PATH" : "no executable file there");
    return false;
  }
  p.argv = words;
  // In the folder of the findings, where the names of their files work.
  p.rerun = (first.find('/') == std::string::npos ? first : p.path) + restOf(words);
  return true;
}

namespace {

// One run in progress: the hunt's ends of the program's pipes, its group,
// and why it ended.
class Run {
 public:
  Run(const std::string& input, const Limits& lim, Outcome& o) : input_(input), lim_(lim), o_(o) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run() {
    for (int* fd : {&in_, &out_, &err_}) closeFd(*fd);
  }

  // Starts `p` in `dir`; false with the reason in o.err.
  bool start(const Program& p, const std::string& dir);
  // Feeds the input and reads the output until the program and its group
  // have ended, or a limit or an interruption ended them.
  void pump();
  // Kills what is left of the group, reads what the pipes still hold,
  // reaps the program and tells how it ended.
  void finish();

 private:
  enum class Why { none, time, output, interrupt };
  void killGroup(Why w);
  void noteExit();
  bool ended(double t) const;
  void waitForData(double t);
  void feed();
  void take(int& fd);
  void drain(int fd);
  std::string& into(int fd) const { return fd == out_ ? o_.out : o_.err; }
  std::size_t keep(int fd) const { return fd == out_ ? lim_.outputCap + 1 : kErrKept; }
  void classify(int status, const rusage& ru);

  const std::string& input_;
  const Limits& lim_;
  Outcome& o_;
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::size_t written_ = 0;
  double deadline_ = 0;
  bool exited_ = false;
  bool killed_ = false;
  double killedAt_ = 0;
  double nap_ = 50e-6;
  Why why_ = Why::none;
  char buf_[65536] = {};
};

// Starts the child of `plan` with vfork, with every signal held until the
// child has its own handlers; -1 when it cannot.
pid_t spawn(const ChildPlan& plan) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  // vfork, not fork: the hunt's tables are large, and a fork would copy
  // their page tables and make every later write to them a fault.
  const pid_t pid = vfork();
  if (pid == 0) becomeProgram(plan);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return pid;
}

bool Run::start(const Program& p, const std::string& dir) {
  ChildPlan plan{};
  for (const std::string& w : p.argv) plan.argv.push_back(const_cast<char*>(w.c_str()));
  plan.argv.push_back(nullptr);
  plan.path = p.path.c_str();
  plan.dir = dir.c_str();
  plan.cpu = static_cast<rlim_t>(std::ceil(lim_.seconds));
  plan.as = static_cast<rlim_t>(lim_.memoryMiB) << 20;
  plan.fsize = static_cast<rlim_t>(lim_.outputCap);
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  int report[2] = {-1, -1};
  {
    std::unique_lock<std::mutex> lock(spawnLock, std::defer_lock);
    if (!kAtomicCloexec) lock.lock();
    if (pipeCloexec(in) && pipeCloexec(out) && pipeCloexec(err) && pipeCloexec(report)) {
      plan.in = in[0];
      plan.out = out[1];
      plan.err = err[1];
      plan.report = report[1];
      pid_ = spawn(plan);
    }
  }
  const int spawnErrno = errno;
  for (int* fd : {&in[0], &out[1], &err[1], &report[1]}) closeFd(*fd);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  if (pid_ < 0) {
    closeFd(report[0]);
    o_.err = std::string("cannot start the program: ") + std::strerror(spawnErrno);
    return false;
  }
  // Both sides set the group, so that it exists before either goes on.
  setpgid(pid_, pid_);
  int execErrno = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &execErrno, sizeof execErrno);
  } while (got < 0 && errno == EINTR);
  closeFd(report[0]);
  if (got == static_cast<ssize_t>(sizeof execErrno)) {
    int status = 0;
    waitpid(pid_, &status, 0);
    o_.err = "cannot start '" + p.shown + "': " + std::strerror(execErrno);
    return false;
  }
  fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
  deadline_ = monotonic() + lim_.seconds;
  if (input_.empty()) closeFd(in_);
  return true;
}

void Run::killGroup(Why w) {
  if (why_ == Why::none) why_ = w;
  if (killed_) return;
  // The group is the program's and every process it started: its leader is
  // not reaped yet, so the group's number cannot have been reused.
  kill(-pid_, SIGKILL);
  killed_ = true;
  killedAt_ = monotonic();
}

void Run::noteExit() {
  if (exited_) return;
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
  // After the leader, what is left of the group gets a moment to die and
  // close the pipes; one that escaped the group does not hold the run.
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
  pollfd fds[3];
  nfds_t k = 0;
  if (in_ >= 0) fds[k++] = {in_, POLLOUT, 0};
  if (out_ >= 0) fds[k++] = {out_, POLLIN, 0};
  if (err_ >= 0) fds[k++] = {err_, POLLIN, 0};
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
    if (fds[i].fd == in_) {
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
    if (stopAll.load()) killGroup(Why::interrupt);
    if (t >= deadline_ && !exited_) killGroup(Why::time);
    if (o_.out.size() > lim_.outputCap) killGroup(Why::output);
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
  kill(-pid_, SIGKILL);
  // What the program wrote before it ended is in the pipes whenever the loop
  // left off, late on a loaded machine: it is read to the end (or the cap).
  drain(out_);
  drain(err_);
  int status = 0;
  rusage ru{};
  while (wait4(pid_, &status, 0, &ru) < 0 && errno == EINTR) {
  }
  // The rest of the group, now the hunt's children (it is their reaper):
  // reaped so that none is left a zombie.
  while (waitpid(-pid_, nullptr, 0) > 0) {
  }
  classify(status, ru);
}

void Run::classify(int status, const rusage& ru) {
  const bool signalled = WIFSIGNALED(status);
  const int sig = signalled ? WTERMSIG(status) : 0;
  const bool failed = signalled || WEXITSTATUS(status) != 0;
  const double limit = static_cast<double>(static_cast<rlim_t>(lim_.memoryMiB) << 20);
  const bool nearLimit = static_cast<double>(ru.ru_maxrss) * 1024 >= 0.9 * limit;
  if (why_ == Why::interrupt) {
    o_.end = Outcome::End::interrupted;
  } else if (why_ == Why::output || sig == SIGXFSZ) {
    o_.end = Outcome::End::outputLimit;
  } else if (why_ == Why::time || sig == SIGXCPU || cpuSeconds(ru) > lim_.seconds) {
    o_.end = Outcome::End::timeLimit;
  } else if (failed && lim_.memoryMiB != 0 && (saysOutOfMemory(o_.err) || nearLimit)) {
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
                   const std::string& folder) {
  Outcome o;
  const double start = monotonic();
  {
    Run run(input, lim, o);
    if (run.start(p, folder)) {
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
