// Best depth: the least cut-order depth over all orders of the tree's edges,
// which is the edge-ranking number of the tree, with one ranking that reaches
// it. Listing the edges by decreasing rank (ties in any order) is an order of
// that depth: in every component the edge of the largest rank is unique, so it
// is the first listed there and is cut first.
//
// Exact because every vertex, bottom-up, keeps a ranking of its subtree whose
// visible set (the ranks seen from the vertex through smaller ones) is least as
// a binary number: a child at its least set never hurts an ancestor, so only
// the ranks of the child edges are chosen, retiring the children top-down,
// each at the lowest level from which all the others can still retire.
//
// Cost: at a vertex of d >= 2 children, at least two of them with a
// non-empty visible set, s levels in those sets, g distinct sets and
// K = (the highest level) + d: d rounds of O(log K) feasibility walks of
// O(K/64 + g + s) each, plus sorting the children and the holders of each
// level once, O((d + s) log(d + s)) comparisons of up to C levels each (C: the
// depth). A vertex with one non-empty child costs what that child's edge
// hides. Over the tree the walks are O(n^2 log n) and the sorting, crudely
// bounded, O(n^3 log n) in the worst case; no tree tried comes near it (at
// n = 5004 every benchmark shape takes under a millisecond). Memory O(n).
// Explicit stacks only: no recursion.
#pragma once

#include <utility>
#include <vector>

namespace best {

// rank[i]: the rank of edge i (1..n-1) in the ranking of the latest solve();
// rank[0] is unused. Ranks run from 1 to the returned depth.
extern std::vector<int> rank;

// Ranks the edges of the tree in n, X, Y and g, which chkInput::solve() must
// have accepted, fills rank and returns the best depth (0 for one vertex).
int solve();

// The best depth of another tree, on vertices 1..count with the count - 1
// `edges`, such as one component of the tree in the tables; rank and the
// tables are left as they were.
int depthOf(int count, const std::vector<std::pair<int, int>>& edges);

}  // namespace best
