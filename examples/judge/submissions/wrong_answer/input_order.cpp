// A contestant's solution that prints the edges in the order of the input:
// its depth is the input order's, deeper than the std's on most trees (a
// path listed from one end takes one vertex off at each cut).
#include <cstdio>

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 1; i < n; ++i) {
    int a = 0;
    int b = 0;
    if (std::scanf("%d %d", &a, &b) != 2) return 1;
    std::printf("%d %d\n", a, b);
  }
  return 0;
}
