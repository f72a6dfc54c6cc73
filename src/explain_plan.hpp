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

// A component as a tree of its own: vertices 1..count, vertex[v] the tree's
// label of v (vertex[0] unused), and its edges in the order of the
// listing, edges[j] listed at place[j] (ascending).
struct Part {
  int count = 1;
  std::vector<int> vertex{0, 0};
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

  // The edges that may be cut first in `part` so that an order of it
  // reaches depth `reach`, at most `width` of them: of the kTried most
  // balanced edges (the larger side smallest, of equal ones the first
  // listed), those whose two sides reach reach - 1; when none does, the
  // top edge of a best ranking, which always can. Never empty.
  // With `splits`, the two sides of each edge returned are appended to it.
  std::vector<std::size_t> candidates(const Part& part, int reach, int width,
                                      std::vector<std::pair<Part, Part>>* splits = nullptr);

  // The moves of the greedy plan that brings `part`'s listed order within
  // depth `budget` (at least the part's least depth): in each component of
  // more than kFewestCount vertices, the first listed edge is kept where
  // both its sides can still reach the budget less one, and otherwise the
  // first of its candidates is moved to the front; a smaller component
  // takes fewest() moves. It stops at `cap` moves, as more are not wanted.
  int greedy(const Part& part, int budget, int cap);

  // The fewest moves of any plan that brings `part`'s listed order within
  // `budget`, each of whose components keeps its first listed edge where
  // it fits or moves one of its kFewestWidth first candidates to the front,
  // each side then planned alike; -1 when the bound is spent.
  int fewest(const Part& part, int budget);

  // The moves the greedy plan makes in the sides of part's first listed
  // edge, kept as its first cut, within `budget` - 1: -1 when that edge
  // does not fit, -2 when the bound is spent.
  int keep(const Part& part, int budget);

  // Of the `width` first candidates for part's first cut within `reach`,
  // the one whose sides the greedy plan brings within reach - 1 in the
  // fewest moves, of equal ones the first, as an index into part.edges;
  // `moves` is that count, or -1 when the bound cut the choice short.
  std::size_t firstCut(const Part& part, int reach, int width, int& moves);

  // How many of the most balanced edges are tried as candidates.
  static constexpr std::size_t kTried = 32;
  // The greedy plan's components of at most this many vertices are planned
  // by fewest(), which tries kFewestWidth candidates in each: small enough
  // that its searches stay within a few times the greedy plan's.
  static constexpr int kFewestCount = 64;
  static constexpr int kFewestWidth = 2;

 private:
  // A component is its set of edges, and their places name them.
  struct Hash {
    std::size_t operator()(const std::vector<int>& place) const;
  };
  std::unordered_map<std::vector<int>, int, Hash> least_;
  // fewest() of a component, its places followed by -1 - budget.
  std::unordered_map<std::vector<int>, int, Hash> fewest_;
};

}  // namespace explain
