// Descriptors as judge mode uses them: opened above the standard three,
// read through a stream buffer that keeps the reason a read failed, and
// written in full.
#pragma once

#include <streambuf>
#include <string>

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

// A descriptor that is closed when it goes out of scope (-1: none).
struct OpenFile {
  int fd = -1;
  OpenFile() = default;
  explicit OpenFile(int f) : fd(f) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();
};

// Opens `path` with `flags` (mode 0644 if created) onto a descriptor above
// 2, close-on-exec and blocking, as fopen opens it: a FIFO waits here for
// its other end. -1 with errno on failure.
int openAbove2(const char* path, int flags);

// Writes all of `s` to `fd`; false with errno if any of it could not be.
bool writeAll(int fd, const std::string& s);
