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
// Cost: the child with the most vertices below it hands its set to its
// parent in place, and the combine only sees a window of low levels: the
// other children's sets and the levels of the inherited set up to the others'
// highest, which a subtree that small pays for. A vertex whose other children
// show nothing costs what its heavy child's edge hides. With w levels in the
// window and d children, a combine sorts O(w + d) items and runs at most
// min(d, w) + 1 rounds of O(log n) walks of O(w + d) steps. Each vertex is
// below at most log2 n light children, so the windows add up to O(n log n)
// levels, and the whole search costs O(D n log^2 n) steps for a tree of
// largest degree D (which is at most the best depth). Memory O(n).
// Explicit stacks only: no recursion.
#pragma once

#include <utility>
#include <vector>

#include "tree.hpp"

namespace best {

// Ranks the edges of `t` (a tree: its pairs hold no cycle) and returns the
// best depth, 0 for one vertex. rank[i] is the rank of t.pairs[i - 1], from
// 1 to the depth; rank[0] is unused. The search follows t's neighbour order,
// so a tree listed the same way is ranked the same way.
int rankEdges(const Tree& t, std::vector<int>& rank);

// The best depth of the tree on vertices 1..count with the count - 1
// `edges`, such as one component of a larger tree relabelled.
int depthOf(int count, const std::vector<std::pair<int, int>>& edges);

// The same, with a best ranking of that tree: ranks[j] is the rank of edges[j].
int rankOf(int count, const std::vector<std::pair<int, int>>& edges, std::vector<int>& ranks);

}  // namespace best
