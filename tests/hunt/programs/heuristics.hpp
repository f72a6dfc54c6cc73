// Wrong heuristics planted for the hunt to find, each an order of a test's
// pairs. The programs print them; the shrinking test searches every small
// tree for the least that breaks them.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "best_order.hpp"

// The pairs in input order.
inline std::vector<std::pair<int, int>> inputOrder(const TestTree& t) { return t.pairs; }

// The pairs by their smaller label, then their larger.
inline std::vector<std::pair<int, int>> sortedPairs(const TestTree& t) {
  std::vector<std::pair<int, int>> out = t.pairs;
  const auto key = [](const std::pair<int, int>& p) {
    return std::make_pair(std::min(p.first, p.second), std::max(p.first, p.second));
  };
  std::sort(out.begin(), out.end(), [&key](const auto& a, const auto& b) { return key(a) < key(b); });
  return out;
}

// The pairs as a breadth-first search from vertex 1 meets them, the
// neighbours of each vertex in the order of its pairs.
inline std::vector<std::pair<int, int>> breadthFirst(const TestTree& t) {
  std::vector<std::vector<std::size_t>> at(static_cast<std::size_t>(t.n) + 1);
  for (std::size_t i = 0; i < t.pairs.size(); ++i) {
    at[static_cast<std::size_t>(t.pairs[i].first)].push_back(i);
    at[static_cast<std::size_t>(t.pairs[i].second)].push_back(i);
  }
  std::vector<std::pair<int, int>> out;
  std::vector<char> seen(static_cast<std::size_t>(t.n) + 1, 0);
  std::vector<int> queue{1};
  seen[1] = 1;
  for (std::size_t k = 0; k < queue.size(); ++k) {
    for (const std::size_t i : at[static_cast<std::size_t>(queue[k])]) {
      const int other = t.pairs[i].first == queue[k] ? t.pairs[i].second : t.pairs[i].first;
      if (seen[static_cast<std::size_t>(other)] != 0) continue;
      seen[static_cast<std::size_t>(other)] = 1;
      out.push_back(t.pairs[i]);
      queue.push_back(other);
    }
  }
  return out;
}
