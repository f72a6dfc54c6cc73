// The tree as one value: what a listing holds, read once and handed to
// everything that judges it, with the orders it judges as values of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "limits.hpp"

// An order of edges: pair j is edge j + 1 of the order, its two labels as written.
using Pairs = std::vector<std::pair<int, int>>;

// The neighbours of one vertex, a view into the tree that holds them.
struct Neighbours {
  const int* first;
  const int* last;
  const int* begin() const { return first; }
  const int* end() const { return last; }
  std::size_t size() const { return static_cast<std::size_t>(last - first); }
};

// A tree as listed: its count, its pairs in the listed order, and the
// neighbours of each vertex in the order the pairs name them, which the
// balanced-edge search follows and breaks its ties by.
struct Tree {
  // The vertex count, 1..kMaxN; every label lies in 1..n.
  int n = 0;
  // The n - 1 pairs as listed.
  Pairs pairs;
  // The neighbours of all vertices in one array, as one allocation: v's are
  // to[start[v]..start[v + 1]), one per pair that names v, in input order
  // (for pair (a, b), b comes into a's before a into b's).
  std::vector<int> start;
  std::vector<int> to;
  // Names the neighbour lists: trees made apart have different ids, and a
  // copy, or the same tree relisted, keeps its id, so that the engine loads
  // the lists once for all the questions about one tree.
  std::uint64_t id = 0;
  // v's neighbours, v in 1..n.
  Neighbours adj(int v) const {
    const auto at = static_cast<std::size_t>(v);
    return {to.data() + start[at], to.data() + start[at + 1]};
  }
};

// The tree of `n` vertices listed as `pairs`, its neighbours in their order.
Tree treeOf(int n, Pairs pairs);

// The same tree listed in `order` (each pair an edge of `t`, each once):
// the neighbours keep t's order, so that a search of it still breaks its
// ties as it does on the listing that `t` came from.
Tree relisted(const Tree& t, Pairs order);

// The key of the edge a-b, whichever way round it is written.
inline int edgeKey(int a, int b) { return a < b ? a * N + b : b * N + a; }

// The keys of t's edges, sorted: every pair of an order is looked up here.
std::vector<int> edgeKeys(const Tree& t);
