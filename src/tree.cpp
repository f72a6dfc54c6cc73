#include "tree.hpp"

#include <algorithm>

Tree treeOf(int n, Pairs pairs) {
  Tree t;
  t.n = n;
  t.adj.resize(static_cast<std::size_t>(std::max(n, 0)) + 1);
  for (const auto& [a, b] : pairs) {
    t.adj[static_cast<std::size_t>(a)].push_back(b);
    t.adj[static_cast<std::size_t>(b)].push_back(a);
  }
  t.pairs = std::move(pairs);
  return t;
}

Tree relisted(const Tree& t, Pairs order) {
  Tree r;
  r.n = t.n;
  r.pairs = std::move(order);
  r.adj = t.adj;
  return r;
}

std::vector<int> edgeKeys(const Tree& t) {
  std::vector<int> keys;
  keys.reserve(t.pairs.size());
  for (const auto& [a, b] : t.pairs) keys.push_back(edgeKey(a, b));
  std::sort(keys.begin(), keys.end());
  return keys;
}
