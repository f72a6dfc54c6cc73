// Every order's tree of cuts, taken from the records that its evaluation
// leaves (chkInput's pass, conquer's cuts), and its deepest chain.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "tree.hpp"

namespace explain {

// An edge, vertex, level or step as an index of the explanation's tables.
inline std::size_t at(int i) { return static_cast<std::size_t>(i); }

// One order's tree of cuts over the input edges 1..n-1 (entry 0 unused).
struct Cuts {
  // The largest cut level: the order's depth, 0 for a single vertex.
  int depth = 0;
  // level[i]: the cut level of edge i, 1 for the first cut.
  std::vector<int> level;
  // up[i]: the edge whose cut made the component that edge i cuts; 0 for the first cut.
  std::vector<int> up;
  // side[0][i], side[1][i]: vertex counts of the sides of X[i] and of Y[i] that cutting edge i
  // leaves.
  std::vector<int> side[2];
};

// The order last evaluated, from the records that a successful engine::orderDepth leaves.
Cuts listed();
// The balanced-edge decomposition, from the records that engine::stdDepth leaves.
Cuts reference();
// The order that lists t's edges by decreasing rank[i], equal ranks by input
// position, as the cut-order evaluation finds it; t must be the tree whose
// listing the engine evaluated last, and its listing is in the tables again
// afterwards.
Cuts ranked(const Tree& t, const std::vector<int>& rank);
// The same tree of cuts over the edges listed as `pairs` (each an edge of
// the tree in X, Y, each once, in either orientation): entry j is pair j's.
Cuts relisted(const Cuts& c, const std::vector<std::pair<int, int>>& pairs);
// The deepest chain of cuts from the first cut down: at each cut the side
// that goes deeper, of two as deep the one whose first cut is listed first.
std::vector<int> chain(const Cuts& c);
// height[i]: how deep the cuts of `c` go from edge i's down, 1 for a cut
// whose sides are single vertices: the depth of the order on the component it cuts.
std::vector<int> heights(const Cuts& c);
// The edges of X, Y as (key min * N + max, input position), sorted by key.
std::vector<std::pair<long long, int>> sortedByPair();
// The input position of the edge a-b (either way round) in `byPair`.
int edgeNumbered(const std::vector<std::pair<long long, int>>& byPair, int a, int b);

}  // namespace explain
