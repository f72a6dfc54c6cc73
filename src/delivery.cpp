/*
 * Writes the files in order, then the output and error texts; one entry point stops at the first
 * failed file or output write, the other carries on regardless.
 */
#include "delivery.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "fdbuf.hpp"

namespace {

// Writes one file; false with errno when it cannot be opened or written.
bool writeFile(const FileWrite& f) {
  const OpenFile file(openAbove2(f.path.c_str(), O_WRONLY | O_CREAT | (f.append ? O_APPEND : O_TRUNC)));
  return file.fd >= 0 && writeAll(file.fd, f.text);
}

}  // namespace

int deliver(const Delivery& d, int outFd, int errFd) {
  auto cannot = [&d, errFd](const std::string& name) {
    writeAll(errFd, "FAIL cannot write " + name + ": " + std::strerror(errno) + "\n");
    return d.failStatus;
  };
  for (const FileWrite& f : d.files) {
    // Files already written stay as they are, while later files and both texts are skipped.
    if (!writeFile(f)) return cannot(f.name);
  }
  if (!d.out.empty() && !writeAll(outFd, d.out)) return cannot(d.outName);
  // A failed write here does not change the returned status.
  if (!d.err.empty()) writeAll(errFd, d.err);
  return d.status;
}

void deliverQuietly(const Delivery& d, int outFd, int errFd) {
  for (const FileWrite& f : d.files) writeFile(f);
  if (!d.out.empty()) writeAll(outFd, d.out);
  if (!d.err.empty()) writeAll(errFd, d.err);
}
