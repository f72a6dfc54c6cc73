/*
 * Stateless helpers that share no data: a bit mixer, a bounded digit parser and a file writer.
 */
#include "common.hpp"

#include <fcntl.h>

#include "fd_io.hpp"

std::uint64_t splitmix64(std::uint64_t z) {
  z += kSplitmixStep;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

bool readDigits(const char* s, std::uint64_t lo, std::uint64_t hi, std::uint64_t& value) {
  if (*s == '\0') return false;
  // Overwritten even when a later character makes the call fail.
  value = 0;
  for (; *s != '\0'; ++s) {
    if (*s < '0' || *s > '9') return false;
    // With hi = 25, "26" fails at the 6: value is 2, but (25 - 6) / 10 is 1.
    const auto digit = static_cast<std::uint64_t>(*s - '0');
    // value * 10 + digit <= hi, without overflow.
    if (digit > hi || value > (hi - digit) / 10) return false;
    value = value * 10 + digit;
  }
  // Checked last, since a prefix may be below lo.
  return value >= lo;
}

bool writeFile(const std::string& path, const std::string& bytes, bool append) {
  const OpenFile file(openAbove2(path.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC)));
  return file.fd >= 0 && writeAll(file.fd, bytes);
}
