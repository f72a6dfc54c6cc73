// Takes the compiler several seconds: a deep recursion of templates,
// each instance unrolled, for a hunt to be stopped while it builds.
#include <cstdio>
template <int N>
struct Slow {
  static long value(long x) {
    long s = Slow<N - 1>::value(x);
#define STEP s = s * 31 + (x ^ N); s ^= s >> 7;
#define STEP8 STEP STEP STEP STEP STEP STEP STEP STEP
    STEP8 STEP8 STEP8 STEP8
    return s;
  }
};
template <>
struct Slow<0> {
  static long value(long x) { return x; }
};
int main() { std::printf("%ld\n", Slow<600>::value(7)); }
