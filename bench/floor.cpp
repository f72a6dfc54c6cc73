// The floor of the benchmark: starts like checker, reads the same input in one
// buffered pass and converts every number, and does nothing else. It prints
// the count of numbers and their sum so that the reading cannot be optimised
// away.
#include <cstdio>
#include <iostream>

int main() {
  std::ios::sync_with_stdio(false);
  std::streambuf* in = std::cin.rdbuf();
  static char buf[1 << 16];
  long long count = 0, sum = 0, value = 0;
  bool inNumber = false, negative = false;
  for (;;) {
    const std::streamsize got = in->sgetn(buf, sizeof buf);
    for (std::streamsize i = 0; i < got; i++) {
      const char c = buf[i];
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        inNumber = true;
      } else {
        if (inNumber) {
          sum += negative ? -value : value;
          count++;
        }
        value = 0;
        inNumber = false;
        negative = c == '-';
      }
    }
    if (got < static_cast<std::streamsize>(sizeof buf)) break;
  }
  if (inNumber) {
    sum += negative ? -value : value;
    count++;
  }
  std::printf("%lld numbers, sum %lld\n", count, sum);
  return 0;
}
