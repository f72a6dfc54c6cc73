// Reference depth: the balanced-edge decomposition, which always cuts the
// edge whose larger side has the fewest vertices.
#pragma once

#include "limits.hpp"

namespace conquer {

// mark[u][v] != 0: the edge u-v has been cut, and the value is its cut level
// (1 for the first cut, else 1 + the level of the cut that made its
// component); always set in both directions.
extern int mark[N][N];
// sz[u]: size of u's subtree in the latest search that visited u.
extern int sz[N];
// The best edge of the current search: Ea nearer the search root, Eb the
// child whose subtree a cut separates.
extern int Ea, Eb;
// The value max(side sizes) of the best edge; 1000000000 before any edge.
extern int num;
// One cut of the decomposition: the edge a-b (a the endpoint nearer the
// search root), the number of the cut that made its component (0 for the
// first cut), and the vertex counts of the sides of a and of b.
struct Cut {
  int a, b, up, sideA, sideB;
};
// cuts[k]: the k-th cut of the latest partation, in the order made.
extern Cut cuts[N];
// How many cuts the latest partation made: n - 1 for a whole tree.
extern int cutCount;

// Searches the component of u (parent p, 0 at the search root, T vertices),
// sets sz below u and keeps in num, Ea, Eb the first edge, in post-order of
// child endpoints, whose larger side is smallest.
void getroot(int u, int p, int T);
// Decomposes the component of r (T vertices), Eb's side before Ea's, and
// returns its depth: 0 for a single vertex.
int partation(int r, int T);
// Decomposes the whole tree from vertex 1 and sets stdDep.
void solve();

}  // namespace conquer
