// Test-only: the main of every random test binary. The seed is read after
// GoogleTest has taken its flags and before it prints its first line, so a
// bad CHECKER_SEED is the only line of the run. Listing the tests, as the
// build does to register them, does not read it.
#include <gtest/gtest.h>

#include "seed.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests)) baseSeed();
  return RUN_ALL_TESTS();
}
