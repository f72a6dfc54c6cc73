// Test-only: the base of every seed of the random tests, CHECKER_SEED (a
// decimal number) or 1 when it is not set. Every random test derives its own
// seeds from it, so a failure is replayed by the base seed and the test's
// name. Anything but decimal digits that fit in 64 bits stops the test binary
// before its first test, so a mistyped seed never runs other data unnoticed.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// Reads the seed as the tests start, not at the first random test, so that a
// bad seed stops the whole binary at once. (Listing the tests does not read it.)
class SeedCheck : public ::testing::Environment {
 public:
  void SetUp() override { baseSeed(); }
};
inline ::testing::Environment* const seedCheck =
    ::testing::AddGlobalTestEnvironment(new SeedCheck);
