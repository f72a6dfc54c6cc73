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
// Cost: at a vertex of d >= 2 children with s visible ranks between them, not
// all on one child, and K = (their highest rank) + d levels: d rounds of
// O(log K) feasibility walks of O(g + K/64 + s) each (g: the distinct child
// sets), plus sorting the children and the levels' holders once, O(s log s)
// comparisons of up to O(s) each. Vertices with one non-empty child cost
// O(the ranks it hides). In all O(n^2 log n) for the walks and O(n s^2 log s)
// for the sorting in the worst case; trees of 5004 vertices take a few
// milliseconds. Memory O(n).
#pragma once

#include <vector>

namespace best {

// rank[i]: the rank of edge i (1..n-1) in the ranking of the latest solve();
// rank[0] is unused. Ranks run from 1 to the returned depth.
extern std::vector<int> rank;

// Ranks the edges of the tree in n, X, Y and g, which chkInput::solve() must
// have accepted, fills rank and returns the best depth (0 for one vertex).
int solve();

}  // namespace best
