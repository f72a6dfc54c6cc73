/*
 * Refills the used-up buffer with a single successful read, however short, retrying those a signal
 * interrupts.
 */
#include "fdbuf.hpp"

#include <unistd.h>

#include <cerrno>

FdBuf::int_type FdBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // A failure is final: no later read can replace its errno.
  if (error_ != 0) return traits_type::eof();
  for (;;) {
    const ssize_t got = ::read(fd_, buf_, sizeof buf_);
    if (got > 0) {
      setg(buf_, buf_, buf_ + got);
      return traits_type::to_int_type(*gptr());
    }
    // The end is not remembered: another call reads again.
    if (got == 0) return traits_type::eof();
    if (errno != EINTR) {
      error_ = errno;
      return traits_type::eof();
    }
  }
}
