/*
 * Turns judge mode's files into a tree or an order, with any failure put into words for the
 * verdict. The test's listing is read first, because the order readers check their pairs against
 * its vertex count and edge keys. Output and answer share one reader and differ only in the flags
 * passed to it.
 */
#include "judge_files.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "echo.hpp"
#include "engine.hpp"
#include "fd_io.hpp"
#include "tree_read.hpp"

namespace {

// Reads an order from `fd`; see readOutput and readAnswer.
OrderFile readOrder(int fd, const std::string& name, int count, bool withCount, bool mayBeEmpty,
                    bool skipBom, bool exactSpace, const std::vector<int>& keys) {
  const auto buf = std::make_unique<FdBuf>(fd);
  OrderFile r;
  // This check consumes the leading white space, so the exact-space test could no longer see it;
  // no caller asks for both.
  if (mayBeEmpty && onlySpaceLeft(*buf)) {
    r.empty = true;
  } else {
    r.listing = readListing(*buf, count, withCount, keys, skipBom, exactSpace);
  }
  // A read that failed ends the stream, whatever the reader made of it.
  if (buf->error() != 0) {
    r.failure = "cannot read the " + name + ": " + std::strerror(buf->error());
  }
  return r;
}

}  // namespace

std::string fileNamed(const char* name, const std::string& path) {
  return std::string(name) + " " + quotedPath(path);
}

bool readTestInput(const std::string& path, Tree& t, std::string& failure) {
  const OpenFile in(openToRead(path, "input file", failure));
  if (in.fd < 0) return false;
  const auto buf = std::make_unique<FdBuf>(in.fd);
  std::string err;
  const bool read = readTree(*buf, t, err);
  // Tested before the parse result, since a failed read looks like an early end and would be
  // blamed on the text.
  if (buf->error() != 0) {
    failure =
        "cannot read the " + fileNamed("input file", path) + ": " + std::strerror(buf->error());
  } else if (!read) {
    failure = "input file: " + err;
  } else if (engine::orderDepth(t, t.pairs) < 0) {
    failure = "input file: not a tree";
  } else {
    return true;
  }
  return false;
}

int openToRead(const std::string& path, const char* name, std::string& failure) {
  const int fd = openAbove2(path.c_str(), O_RDONLY);
  if (fd < 0) {
    // Saved first, because building the message may change errno.
    const int e = errno;
    failure = "cannot open the " + fileNamed(name, path) + ": " + std::strerror(e);
  }
  return fd;
}

OrderFile readOutput(int fd, const std::string& name, int count, bool withCount,
                     const std::vector<int>& keys, bool exactSpace) {
  // With one vertex and no count line, an output of white space alone is a valid order of zero
  // pairs.
  return readOrder(fd, name, count, withCount, false, true, exactSpace, keys);
}

OrderFile readAnswer(int fd, const std::string& path, int count, bool withCount, bool mayBeEmpty,
                     const std::vector<int>& keys) {
  return readOrder(fd, fileNamed("answer file", path), count, withCount, mayBeEmpty, false, false,
                   keys);
}
