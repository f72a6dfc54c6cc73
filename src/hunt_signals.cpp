#include "hunt_signals.hpp"

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>

namespace hunt {

namespace {

// Lock-free, so that the handler may raise it.
std::atomic<int> level{0};

// The parent of `pid` from /proc/PID/stat ("pid (name) state ppid ..."),
// or 0 when it cannot be read; open and read are safe in a handler.
pid_t parentOf(pid_t pid) {
  char path[32] = "/proc/";
  char digits[16];
  int k = 0;
  for (pid_t v = pid; v > 0 && k < 15; v /= 10) digits[k++] = static_cast<char>('0' + v % 10);
  int at = 6;
  while (k > 0) path[at++] = digits[--k];
  const char tail[] = "/stat";
  for (const char c : tail) path[at++] = c;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buf[512];
  const ssize_t got = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (got <= 0) return 0;
  // The name may hold spaces and parentheses: the state follows the last ')'.
  ssize_t close = got - 1;
  while (close >= 0 && buf[close] != ')') --close;
  ssize_t i = close + 4;
  pid_t ppid = 0;
  for (; i < got && buf[i] >= '0' && buf[i] <= '9'; ++i) ppid = ppid * 10 + (buf[i] - '0');
  return ppid;
}

// A process of a run: one below the hunt, as every process a run starts
// is (the hunt is the subreaper of what they orphan), where no process of
// the user's is. Where a keeper holds its runs in a PID namespace of its
// own, none of them can signal the hunt at all.
bool fromARun(pid_t sender) {
  const pid_t self = getpid();
  if (sender == self) return false;
  for (int depth = 0; sender > 1 && depth < 64; ++depth) {
    sender = parentOf(sender);
    if (sender == self) return true;
  }
  return false;
}

void onStopSignal(int /*signal*/, siginfo_t* info, void* /*context*/) {
  const int saved = errno;
  const bool sent = info != nullptr && info->si_code <= 0;
  if (!sent || !fromARun(info->si_pid)) raiseStop(level.load() + 1);
  errno = saved;
}

}  // namespace

int stopLevel() { return level.load(); }

void raiseStop(int wanted) {
  int now = level.load();
  while (now < wanted && now < 2 && !level.compare_exchange_weak(now, wanted > 2 ? 2 : wanted)) {
  }
}

void catchStopSignals() {
  struct sigaction sa {};
  sa.sa_sigaction = onStopSignal;
  sigemptyset(&sa.sa_mask);
  // Not reset after the first: the second signal is the one that ends the
  // hunt at once, with its files kept and its folders removed. Not
  // restarted either, so that a wait for the compiler sees it.
  sa.sa_flags = SA_SIGINFO;
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
  // A program that closes its input early is its own business.
  signal(SIGPIPE, SIG_IGN);
}

void occupyStandardFds() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // open takes the lowest free descriptor: this one.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) close(null);
  }
}

}  // namespace hunt

#endif
