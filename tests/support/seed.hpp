// Test-only: the base of every seed of the random tests, CHECKER_SEED (a
// decimal number) or 1 when it is not set. Every random test derives its own
// seeds from it, so a failure is replayed by the base seed and the test's
// name. Anything but decimal digits that fit in 64 bits stops the test binary
// before it prints anything (seed_main.cpp reads the seed first), so a
// mistyped seed never runs other data unnoticed.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// CHECKER_SEED as a number, 1 when it is unset; any other text ends the
// process with one line and status 2.
inline uint64_t parseSeed() {
  const char* s = std::getenv("CHECKER_SEED");
  if (s == nullptr) return 1;
  const std::string text(s);
  bool digits = !text.empty();
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  errno = 0;
  const unsigned long long value = digits ? std::strtoull(s, nullptr, 10) : 0;
  if (!digits || errno == ERANGE) {
    std::fprintf(stderr, "CHECKER_SEED='%s' is not a decimal number below 2^64\n", s);
    std::exit(2);
  }
  return value;
}

// The base seed, read once.
inline uint64_t baseSeed() {
  static const uint64_t seed = parseSeed();
  return seed;
}
