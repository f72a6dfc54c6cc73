#include "judge_files.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "chkInput.hpp"
#include "fd_io.hpp"
#include "tree.hpp"

namespace {

// Reads an order from `fd`; see readOutput and readAnswer.
OrderFile readOrder(int fd, const char* name, bool withCount, bool mayBeEmpty, bool skipBom,
                    const std::vector<int>& keys) {
  const auto buf = std::make_unique<FdBuf>(fd);
  OrderFile r;
  if (mayBeEmpty && onlySpaceLeft(*buf)) {
    r.empty = true;
  } else {
    r.listing = readListing(*buf, withCount, keys, skipBom);
  }
  // A read that failed ends the stream, whatever the reader made of it.
  if (buf->error() != 0) {
    r.failure = std::string("cannot read the ") + name + ": " + std::strerror(buf->error());
  }
  return r;
}

}  // namespace

bool readTestInput(const std::string& path, std::string& failure) {
  const OpenFile in(openToRead(path, "input file", failure));
  if (in.fd < 0) return false;
  const auto buf = std::make_unique<FdBuf>(in.fd);
  std::string err;
  const bool read = readTree(*buf, err);
  if (buf->error() != 0) {
    failure = std::string("cannot read the input file: ") + std::strerror(buf->error());
  } else if (!read) {
    failure = "input file: " + err;
  } else if (!chkInput::solve()) {
    failure = "input file: not a tree";
  } else {
    return true;
  }
  return false;
}

int openToRead(const std::string& path, const char* name, std::string& failure) {
  const int fd = openAbove2(path.c_str(), O_RDONLY);
  if (fd < 0) failure = std::string("cannot open the ") + name + ": " + std::strerror(errno);
  return fd;
}

OrderFile readOutput(int fd, const char* name, bool withCount, const std::vector<int>& keys) {
  return readOrder(fd, name, withCount, false, true, keys);
}

OrderFile readAnswer(int fd, bool withCount, bool mayBeEmpty, const std::vector<int>& keys) {
  return readOrder(fd, "answer file", withCount, mayBeEmpty, false, keys);
}
