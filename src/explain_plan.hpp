// Plans of moves for one component of the listing: how many moves it takes
// to bring the listed order of a component within a depth, moving one edge
// to the front of a component at a time, and so which first cut leaves its
// sides the fewest moves to make.
#pragma once

#include <cstddef>
#include <unordered_map>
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

// The searches of the plans for one hint, which share what they found: the
// same component comes up again under other cuts tried above it. Every
// search counts the vertices it visits against one bound.
class Planner {
 public:
  explicit Planner(long long bound) : work(bound) {}

  // What is left of the bound; below 0 when it is spent, and then the
  // answers below are -1 (greedy) or partial (firstCut).
  long long work;

  // The least depth of any order of `part`.
  int least(const Part& part);

  // Whether some order of `part` reaches depth `reach`: a cut at most halves
  // a component, and no order needs more than the listed one.
  bool reaches(const Part& part, int reach);

  // Whether both sides of cutting part.edges[j] reach `reach`, into `split`.
  bool fits(const Part& part, std::size_t j, int reach, std::pair<Part, Part>& split);

  // The moves of the greedy plan that brings `part`'s listed order within
  // depth `budget` (at least the part's least depth): in each component,
  // the first listed edge is kept where both its sides can still reach the
  // budget less one, and otherwise the most balanced edge that lets them is
  // moved to the front. It stops at `cap` moves, as more are not wanted.
  int greedy(const Part& part, int budget, int cap);

  // The moves the greedy plan makes in the sides of part's first listed
  // edge, kept as its first cut, within `budget` - 1: -1 when that edge
  // does not fit, -2 when the bound is spent.
  int keep(const Part& part, int budget);

  // The edge of `part` to cut first so that an order of it reaches depth
  // `reach`, as an index into part.edges: of the `width` most balanced
  // edges that let it (the larger side smallest, of equal ones the first
  // listed), the one whose sides the greedy plan brings within reach - 1 in
  // the fewest moves, of equal ones the more balanced; `moves` is that
  // count (-1 when the bound cut the choice short). part.edges.size() when
  // none is found.
  std::size_t firstCut(const Part& part, int reach, int width, int& moves);

 private:
  // A component is its set of edges, and their places name them.
  struct Hash {
    std::size_t operator()(const std::vector<int>& place) const;
  };
  std::unordered_map<std::vector<int>, int, Hash> least_;
};

}  // namespace explain
