#include "fd_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform.hpp"

FdBuf::int_type FdBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (error_ != 0) return traits_type::eof();
  for (;;) {
    const ssize_t got = ::read(fd_, buf_, sizeof buf_);
    if (got > 0) {
      setg(buf_, buf_, buf_ + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) return traits_type::eof();
    if (errno != EINTR) {
      error_ = errno;
      return traits_type::eof();
    }
  }
}

OpenFile::~OpenFile() {
  if (fd >= 0) ::close(fd);
}

int openAbove2(const char* path, int flags) {
  int fd = -1;
  do {
    // A FIFO blocks here until its other end opens; a signal may cut that.
    fd = openFile(path, flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 || fd > 2) return fd;
  // A standard descriptor was closed: leave it closed, so that reading or
  // writing it fails as it should, instead of meeting this file.
  const int high = dupAbove2(fd);
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return high;
}

bool writeAll(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t put = ::write(fd, s.data() + done, s.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}
