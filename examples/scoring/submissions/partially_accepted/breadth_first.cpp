// A contestant's solution that cuts the edges in the order a breadth-first
// search from vertex 1 meets them: shallow on a star, as deep as the tree
// is long on a path from vertex 1, so it earns some of the points.
#include <cstdio>
#include <vector>

int main() {
  int n = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  std::vector<std::vector<int>> around(static_cast<size_t>(n) + 1);
  for (int i = 1; i < n; ++i) {
    int a = 0;
    int b = 0;
    if (std::scanf("%d %d", &a, &b) != 2) return 1;
    around[a].push_back(b);
    around[b].push_back(a);
  }
  std::vector<bool> seen(static_cast<size_t>(n) + 1, false);
  std::vector<int> queue = {1};
  seen[1] = true;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int v = queue[head];
    for (const int w : around[v]) {
      if (seen[w]) continue;
      seen[w] = true;
      queue.push_back(w);
      std::printf("%d %d\n", v, w);
    }
  }
  return 0;
}
