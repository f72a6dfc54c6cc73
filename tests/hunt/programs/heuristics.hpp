// Wrong heuristics planted for the hunt to find, each an order of a test's
// pairs. The programs print them; the shrinking test searches every small
// tree for the least that breaks them.
#pragma once

#include <algorithm>
#include <climits>
#include <functional>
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

// The orders below read the tree alone, not its listing: they start from
// the pairs sorted by label, so the least tree that breaks them is found
// by searching the labelled trees, one listing each.

// The order that cuts the piece of vertex 1 at the pair `choose` picks
// (its position, given a vertex of the piece and the pairs cut so far;
// pairs.size() for a piece of one vertex), then orders each side alike:
// in every piece, the first pair listed is its cut.
using Chooser = std::function<std::size_t(int, const std::vector<char>&)>;
inline std::vector<std::pair<int, int>> cutPieces(const std::vector<std::pair<int, int>>& pairs,
                                                  const Chooser& choose) {
  std::vector<char> cut(pairs.size(), 0);
  std::vector<std::pair<int, int>> out;
  std::function<void(int)> piece = [&](int r) {
    const std::size_t e = choose(r, cut);
    if (e == pairs.size()) return;
    cut[e] = 1;
    out.push_back(pairs[e]);
    piece(pairs[e].first);
    piece(pairs[e].second);
  };
  piece(1);
  return out;
}

// Each piece cut at the pair whose larger side is smallest, as the std
// does, but with the sides counted once, on the whole tree hung from
// vertex 1: a side that earlier cuts have shrunk still counts what it had.
inline std::vector<std::pair<int, int>> staleSizes(const TestTree& t) {
  const std::vector<std::pair<int, int>> pairs = sortedPairs(t);
  const auto nv = static_cast<std::size_t>(t.n) + 1;
  std::vector<std::vector<int>> adj(nv);
  for (const auto& [a, b] : pairs) {
    adj[static_cast<std::size_t>(a)].push_back(b);
    adj[static_cast<std::size_t>(b)].push_back(a);
  }
  std::vector<int> parent(nv, 0), below(nv, 1), order{1};
  parent[1] = -1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int u = order[k];
    for (const int v : adj[static_cast<std::size_t>(u)]) {
      if (v == parent[static_cast<std::size_t>(u)]) continue;
      parent[static_cast<std::size_t>(v)] = u;
      order.push_back(v);
    }
  }
  for (std::size_t k = order.size(); k-- > 1;) {
    below[static_cast<std::size_t>(parent[static_cast<std::size_t>(order[k])])] +=
        below[static_cast<std::size_t>(order[k])];
  }
  return cutPieces(pairs, [&](int r, const std::vector<char>& cut) {
    std::vector<char> in(nv, 0);
    in[static_cast<std::size_t>(r)] = 1;
    int size = 1;
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        if (cut[i] != 0 || in[static_cast<std::size_t>(a)] == in[static_cast<std::size_t>(b)]) continue;
        in[static_cast<std::size_t>(a)] = in[static_cast<std::size_t>(b)] = 1;
        ++size;
        grew = true;
      }
    }
    std::size_t best = pairs.size();
    int bestSide = INT_MAX;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const auto [a, b] = pairs[i];
      if (cut[i] != 0 || in[static_cast<std::size_t>(a)] == 0) continue;
      const int low = below[static_cast<std::size_t>(parent[static_cast<std::size_t>(a)] == b ? a : b)];
      if (std::max(low, size - low) < bestSide) {
        bestSide = std::max(low, size - low);
        best = i;
      }
    }
    return best;
  });
}

// Each piece cut at the middle pair of a longest path: the path from the
// vertex farthest from the piece's least label to the vertex farthest
// from that one (the least label among the farthest).
inline std::vector<std::pair<int, int>> diameterMiddle(const TestTree& t) {
  const std::vector<std::pair<int, int>> pairs = sortedPairs(t);
  const auto nv = static_cast<std::size_t>(t.n) + 1;
  std::vector<int> via(nv), dist(nv);
  // The farthest vertex from s, each vertex's pair towards s in `via`.
  const auto farthest = [&](int s, const std::vector<char>& cut) {
    std::fill(dist.begin(), dist.end(), -1);
    dist[static_cast<std::size_t>(s)] = 0;
    std::vector<int> queue{s};
    int far = s;
    for (std::size_t k = 0; k < queue.size(); ++k) {
      const int u = queue[k];
      const int du = dist[static_cast<std::size_t>(u)];
      if (du > dist[static_cast<std::size_t>(far)] || (du == dist[static_cast<std::size_t>(far)] && u < far)) far = u;
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        const int v = a == u ? b : b == u ? a : 0;
        if (cut[i] != 0 || v == 0 || dist[static_cast<std::size_t>(v)] >= 0) continue;
        dist[static_cast<std::size_t>(v)] = du + 1;
        via[static_cast<std::size_t>(v)] = static_cast<int>(i);
        queue.push_back(v);
      }
    }
    return far;
  };
  return cutPieces(pairs, [&](int r, const std::vector<char>& cut) {
    const int from = farthest(r, cut);
    int v = farthest(from, cut);
    std::vector<std::size_t> path;
    while (v != from) {
      const auto i = static_cast<std::size_t>(via[static_cast<std::size_t>(v)]);
      path.push_back(i);
      v = pairs[i].first == v ? pairs[i].second : pairs[i].first;
    }
    return path.empty() ? pairs.size() : path[(path.size() - 1) / 2];
  });
}

// A best order, except on odd counts from 7 up, where the pairs are sorted.
inline std::vector<std::pair<int, int>> oddSizes(const TestTree& t) {
  if (t.n >= 7 && t.n % 2 == 1) return sortedPairs(t);
  return BestOrder(t).order();
}

// A best order while every vertex has at most two neighbours; once one has
// three, the breadth-first order of the pairs sorted by label.
inline std::vector<std::pair<int, int>> branchBreadthFirst(const TestTree& t) {
  std::vector<int> degree(static_cast<std::size_t>(t.n) + 1, 0);
  for (const auto& [a, b] : t.pairs) {
    ++degree[static_cast<std::size_t>(a)];
    ++degree[static_cast<std::size_t>(b)];
  }
  if (*std::max_element(degree.begin(), degree.end()) < 3) return BestOrder(t).order();
  return breadthFirst(TestTree{t.n, sortedPairs(t)});
}
