/*
 * Builds a tree's neighbour lists with a counting sort over its pairs, from which relistings and
 * sorted edge keys are then derived.
 */
#include "tree.hpp"

#include <algorithm>
#include <atomic>

Tree treeOf(int n, Pairs pairs) {
  // Trees may be made by several threads of one process.
  static std::atomic<std::uint64_t> made{0};
  Tree t;
  t.n = n;
  // Ids start at 1, so 0 stays the mark of a default-made Tree.
  t.id = ++made;
  // Count each vertex's entries, then place them in input order.
  const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
  t.start.assign(count + 2, 0);
  for (const auto& [a, b] : pairs) {
    ++t.start[static_cast<std::size_t>(a) + 1];
    ++t.start[static_cast<std::size_t>(b) + 1];
  }
  // Counts sit one slot up, so the sums give starts: pairs (1,2), (2,3) with n = 3 give 0, 0, 1,
  // 3, 4, and vertex 2 owns to[1..3).
  for (std::size_t v = 1; v < t.start.size(); ++v) t.start[v] += t.start[v - 1];
  t.to.resize(2 * pairs.size());
  // A moving copy, since start must keep the list bounds.
  std::vector<int> next(t.start.begin(), t.start.end() - 1);
  for (const auto& [a, b] : pairs) {
    t.to[static_cast<std::size_t>(next[static_cast<std::size_t>(a)]++)] = b;
    t.to[static_cast<std::size_t>(next[static_cast<std::size_t>(b)]++)] = a;
  }
  t.pairs = std::move(pairs);
  return t;
}

Tree relisted(const Tree& t, Pairs order) {
  Tree r = t;
  r.pairs = std::move(order);
  return r;
}

std::vector<int> edgeKeys(const Tree& t) {
  std::vector<int> keys;
  keys.reserve(t.pairs.size());
  for (const auto& [a, b] : t.pairs) keys.push_back(edgeKey(a, b));
  std::sort(keys.begin(), keys.end());
  return keys;
}
