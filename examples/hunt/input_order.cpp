// A wrong solution: it cuts the edges in the order it reads them.
#include <cstdio>

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 1; i < n; ++i) {
    int a = 0, b = 0;
    if (std::scanf("%d %d", &a, &b) != 2) return 1;
    std::printf("%d %d\n", a, b);
  }
}
