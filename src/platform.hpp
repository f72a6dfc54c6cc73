// What differs between the systems the tool is built on: POSIX, and
// Windows as MinGW-w64 builds for it (Polygon and Codeforces build the
// one-file sources there). Everything else in src/ is written once for
// both; the differences live here alone.
#pragma once

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#else
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#endif

// open(path, flags, 0644), the descriptor not inherited, bytes untranslated.
inline int openFile(const char* path, int flags) {
#ifdef _WIN32
  // Binary, or Windows would drop a CR before LF and stop at a Ctrl-Z.
  const int fd = ::_open(path, flags | O_BINARY | O_NOINHERIT, 0644);
  // Windows opens no directory as a file and says only EACCES: name the
  // cause as Linux does.
  struct _stat64 st = {};
  if (fd < 0 && errno == EACCES && ::_stat64(path, &st) == 0 && (st.st_mode & _S_IFDIR) != 0) errno = EISDIR;
  return fd;
#else
  return ::open(path, flags | O_CLOEXEC, 0644);
#endif
}

// A copy of `fd` on the lowest free descriptor above 2; -1 with errno.
inline int dupAbove2(int fd) {
#ifdef _WIN32
  // No F_DUPFD here: take copies until one lands above 2, then give back
  // the standard descriptors taken on the way (at most three are free).
  int taken[3] = {-1, -1, -1};
  int high = ::_dup(fd);
  for (int k = 0; high >= 0 && high <= 2 && k < 3; ++k) {
    taken[k] = high;
    high = ::_dup(fd);
  }
  const int saved = errno;
  for (const int t : taken) {
    if (t >= 0) ::_close(t);
  }
  errno = saved;
  return high;
#else
  return ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
#endif
}

// Whether `fd` is a terminal that shows colour escapes as colours.
inline bool colourTerminal(int fd) {
#ifdef _WIN32
  // None is on Windows: its console writes the escapes raw unless told
  // otherwise, and the null device passes for a terminal there.
  static_cast<void>(fd);
  return false;
#else
  return ::isatty(fd) == 1;
#endif
}

// Readies the standard descriptors before any byte passes through them.
inline void prepareStandardStreams() {
#ifdef _WIN32
  // Binary: no CR written before a LF, a CR read as any other byte. A
  // descriptor that is closed stays closed. Windows has no SIGPIPE: a write
  // to a reader that has gone away fails there as it is.
  for (int fd = 0; fd <= 2; ++fd) static_cast<void>(::_setmode(fd, O_BINARY));
#else
  // A reader that has gone away makes the write fail with EPIPE instead of
  // killing the process: judge mode tells it on its protocol's channels,
  // and the hunt writes into programs that may leave early. Where the
  // report or a tree meets it, endAtClosedPipe ends the run.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Ends the process as a tool ends whose reader has gone away: by SIGPIPE,
// saying nothing, so that a shell reports 141 and `set -o pipefail` sees
// what it sees of `seq` or `cat` in the same place.
[[noreturn]] inline void endAtClosedPipe() {
#ifdef _WIN32
  // No signals there: the status a POSIX shell would report.
  std::_Exit(141);
#else
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &sigpipe, nullptr);
  raise(SIGPIPE);
  // Not reached: the default action of SIGPIPE ends the process.
  std::_Exit(128 + SIGPIPE);
#endif
}
