// checker: reads a tree from standard input and reports the recursion depth
// of cutting its edges in the listed order and of the balanced-edge
// decomposition.
#include <cstdio>
#include <iostream>
#include <string>

#include "judge.hpp"

int main() {
  // Unsynchronised, std::cin reads through a buffer of its own, which the
  // reader takes in chunks.
  std::ios::sync_with_stdio(false);
  std::string out;
  std::string err;
  const int status = judge(*std::cin.rdbuf(), out, err);
  if (status != 0) {
    std::fputs(err.c_str(), stderr);
    return status;
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fputs("cannot write the report to standard output\n", stderr);
    return 1;
  }
  return 0;
}
