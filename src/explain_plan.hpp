// Plans of moves for one component of the listing: how many moves it takes
// to bring the listed order of a component within a depth, moving one edge
// to the front of a component at a time, and so which first cut leaves its
// sides the fewest moves to make.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace explain {

// A component as a tree of its own: vertices 1..count and its edges in the
// order of the listing, edges[j] listed at place[j] (ascending).
struct Part {
  int count = 1;
  std::vector<std::pair<int, int>> edges;
  std::vector<int> place;
};

// The least k with 2^k >= v, for v >= 1: a cut at most halves a component,
// so a component of v vertices needs depth k at least.
int ceilLog2(int v);

// The two sides that cutting edges[j] leaves, each a Part in listed order,
// side 0 the one of edges[j].first.
std::pair<Part, Part> sidesOf(const Part& part, std::size_t j);

// The moves of the greedy plan that brings `part`'s listed order within
// depth `budget` (at least the part's least depth): in each component, the
// first listed edge is kept where both its sides can still reach the budget
// less one, and otherwise the most balanced edge that lets them is moved to
// the front. It stops at `cap` moves, as more are not wanted; -1 when it
// would visit more than `work` vertices, which is lowered by what it visits.
int greedyMoves(const Part& part, int budget, long long& work, int cap);

// The edge of `part` to cut first so that an order of it reaches depth
// `reach`, as an index into part.edges: of the `width` most balanced edges
// that let it (the larger side smallest, of equal ones the first listed),
// the one whose sides the greedy plan brings within reach - 1 in the
// fewest moves, of equal ones the more balanced. part.edges.size() when
// none is found within `work` visited vertices.
std::size_t firstCut(const Part& part, int reach, int width, long long work);

}  // namespace explain
