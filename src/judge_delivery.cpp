#include "judge_delivery.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common.hpp"
#include "fd_io.hpp"

namespace {

// Writes one file; false with errno when it cannot be opened or written.
bool writeOne(const FileWrite& f) { return writeFile(f.path, f.text, f.append); }

}  // namespace

int deliver(const Delivery& d, int outFd, int errFd) {
  auto cannot = [&d, errFd](const std::string& name) {
    writeAll(errFd, "FAIL cannot write " + name + ": " + std::strerror(errno) + "\n");
    return d.failStatus;
  };
  // Files are written in order, and the first that fails stops the rest.
  const auto failed =
      std::find_if(d.files.begin(), d.files.end(), [](const FileWrite& f) { return !writeOne(f); });
  if (failed != d.files.end()) return cannot(failed->name);
  if (!d.out.empty() && !writeAll(outFd, d.out)) return cannot(d.outName);
  if (!d.err.empty()) writeAll(errFd, d.err);
  return d.status;
}

void deliverQuietly(const Delivery& d, int outFd, int errFd) {
  for (const FileWrite& f : d.files) writeOne(f);
  if (!d.out.empty()) writeAll(outFd, d.out);
  if (!d.err.empty()) writeAll(errFd, d.err);
}
