// Reading a file descriptor through a stream buffer that keeps the reason a
// read failed, rather than throwing or passing the failure off as the end.
#pragma once

#include <streambuf>

// A read-only stream buffer over an open descriptor, which it does not own.
// A failed read ends the stream; error() then holds its errno (0 while every
// read has succeeded). Each read takes what the descriptor has ready, so a
// pipe that stays open cannot hold back bytes that have already arrived.
class FdBuf : public std::streambuf {
 public:
  explicit FdBuf(int fd) : fd_(fd) {}
  // The errno of the read that failed, or 0.
  int error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int error_ = 0;
  char buf_[1 << 16] = {};
};
