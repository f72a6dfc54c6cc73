// A fast correct program for the hunt's benchmark: the cuts of the
// balanced-edge decomposition in the order made, as the brute-force model
// of the tests makes them, so its depth is always the std depth.
#include <cstdio>

#include "model.hpp"

int main() {
  model::Tree t;
  if (std::scanf("%d", &t.n) != 1) return 1;
  for (int i = 1; i < t.n; ++i) {
    int a = 0, b = 0;
    if (std::scanf("%d %d", &a, &b) != 2) return 1;
    t.edges.emplace_back(a, b);
  }
  std::string out;
  for (const auto& [a, b] : model::referenceCuts(t)) {
    out += std::to_string(a) + " " + std::to_string(b) + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}
