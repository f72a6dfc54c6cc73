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
#else
#include <unistd.h>

#include <csignal>
#endif

// Opens `path` with `flags` (mode 0644 if created) onto a descriptor that
// no program the tool runs inherits; on Windows with the bytes as they are
// (no CR added or dropped, no Ctrl-Z as the end), and a directory refused as
// one (EISDIR), where Windows would say only EACCES. -1 with errno on
// failure.
inline int openFile(const char* path, int flags) {
#ifdef _WIN32
  const int fd = ::_open(path, flags | O_BINARY | O_NOINHERIT, 0644);
  struct _stat64 st = {};
  if (fd < 0 && errno == EACCES && ::_stat64(path, &st) == 0 && (st.st_mode & _S_IFDIR) != 0) errno = EISDIR;
  return fd;
#else
  return ::open(path, flags | O_CLOEXEC, 0644);
#endif
}

// A copy of `fd` on the lowest free descriptor above 2 (close-on-exec where
// that exists); `fd` stays open. -1 with errno on failure.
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

// Whether `fd` is a terminal that shows colour escapes as colours. On
// Windows none is taken for one: its console writes them raw unless told
// otherwise, and the null device passes for a terminal there.
inline bool colourTerminal(int fd) {
#ifdef _WIN32
  static_cast<void>(fd);
  return false;
#else
  return ::isatty(fd) == 1;
#endif
}

// Readies the standard descriptors, before any byte passes: on Windows
// binary mode on all three (no CR written, a CR read as any other byte);
// on POSIX SIGPIPE ignored, so that a reader who has gone away makes the
// write fail with EPIPE, reported like any other failed write, instead of
// killing the process (Windows has no such signal: the write fails there).
inline void prepareStandardStreams() {
#ifdef _WIN32
  // A descriptor that is closed stays closed; its reads and writes fail.
  for (int fd = 0; fd <= 2; ++fd) static_cast<void>(::_setmode(fd, O_BINARY));
#else
  std::signal(SIGPIPE, SIG_IGN);
#endif
}
