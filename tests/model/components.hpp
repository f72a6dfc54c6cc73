// The model's view of one component of a tree whose pairs are partly cut:
// the component as a tree of its own (for its best depth by brute force) and
// its balanced edge as the reference's search from a given vertex finds it.
// Used only by the tests, on top of model.hpp.
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "model.hpp"

namespace model {

// The component of v over the pairs i with cut[i] false: `edges` holds the
// indices (0-based, ascending) of its pairs and `tree` the component on the
// labels 1..size, its pairs in the same order.
struct Component {
  std::vector<size_t> edges;
  Tree tree;
};

inline Component componentOf(const Tree& t, const std::vector<bool>& cut, int v) {
  detail::Graph gr(t);
  gr.cut = cut;
  std::map<int, int> label{{v, 1}};
  std::vector<int> stack{v};
  std::vector<size_t> edges;
  while (!stack.empty()) {
    const int u = stack.back();
    stack.pop_back();
    for (const auto& e : gr.at(u)) {
      if (gr.cut[e.edge] || label.count(e.to) != 0) continue;
      label.emplace(e.to, static_cast<int>(label.size()) + 1);
      edges.push_back(e.edge);
      stack.push_back(e.to);
    }
  }
  std::sort(edges.begin(), edges.end());
  Component c{edges, {static_cast<int>(label.size()), {}}};
  for (const size_t i : edges)
    c.tree.edges.emplace_back(label[t.edges[i].first], label[t.edges[i].second]);
  return c;
}

// The balanced edge of the component of r as the reference's search from r
// finds it: of the edges whose larger side has the fewest vertices, the first
// one the search evaluates. Its index (0-based) and the vertex counts of the
// sides of its first and of its second label; edge = t.edges.size() for a
// single vertex.
struct Balanced {
  size_t edge;
  int sideFirst;
  int sideSecond;
};

inline Balanced balancedEdge(const Tree& t, const std::vector<bool>& cut, int r) {
  detail::Graph gr(t);
  gr.cut = cut;
  std::vector<detail::Evaluated> order;
  const int size = detail::search(gr, r, gr.cut.size(), order);
  Balanced out{t.edges.size(), 0, 0};
  int bestValue = size + 1;
  for (const detail::Evaluated& e : order) {
    const int value = std::max(e.below, size - e.below);
    if (value >= bestValue) continue;
    bestValue = value;
    const bool childFirst = t.edges[e.edge].first == e.child;
    out = {e.edge, childFirst ? e.below : size - e.below, childFirst ? size - e.below : e.below};
  }
  return out;
}

// The two sides that cutting pair j of t leaves, each as a component (the
// side of its first label, then of its second), and the larger side's
// vertex count.
struct Cut {
  Component sides[2];
  int larger;
};

inline Cut cutOf(const Tree& t, size_t j) {
  std::vector<bool> cut(t.edges.size(), false);
  cut[j] = true;
  Cut c{{componentOf(t, cut, t.edges[j].first), componentOf(t, cut, t.edges[j].second)}, 0};
  c.larger = std::max(c.sides[0].tree.n, c.sides[1].tree.n);
  return c;
}

// The least depth of a tree of at most 20 vertices, each tree (as labelled
// and listed) searched once: the plans below ask for the same sides often.
inline int leastDepthOf(const Tree& t) {
  static std::map<std::pair<int, std::vector<std::pair<int, int>>>, int> known;
  const auto key = std::make_pair(t.n, t.edges);
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  return known[key] = bestDepth(t);
}

// The pairs (0-based) that t can be cut at first so that an order of it
// still reaches depth `reach`, those whose two sides each have least depth
// reach - 1 at most; the most balanced first (the larger side has the fewest
// vertices), of equal ones the first listed.
inline std::vector<size_t> firstCutsWithin(const Tree& t, int reach) {
  std::vector<std::pair<int, size_t>> byLarger;
  for (size_t j = 0; j < t.edges.size(); ++j) {
    const Cut c = cutOf(t, j);
    if (leastDepthOf(c.sides[0].tree) > reach - 1 || leastDepthOf(c.sides[1].tree) > reach - 1) {
      continue;
    }
    byLarger.emplace_back(c.larger, j);
  }
  std::sort(byLarger.begin(), byLarger.end());
  std::vector<size_t> out;
  for (const auto& [larger, j] : byLarger) out.push_back(j);
  return out;
}

// The fewest moves of the plans that bring t's listing within depth
// `budget` (at least t's least depth), each component cut either at its
// first listed pair, when both its sides can reach budget - 1, or at one of
// the two most balanced pairs that let them, moved to the front (one move);
// each side then likewise in the order the listing gives it, within
// budget - 1. The tool plans its components of at most 64 vertices so, and
// every tree here is smaller.
inline int planMoves(const Tree& t, int budget) {
  if (t.edges.empty()) return 0;
  static std::map<std::pair<std::pair<int, std::vector<std::pair<int, int>>>, int>, int> known;
  const auto key = std::make_pair(std::make_pair(t.n, t.edges), budget);
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  const auto sides = [budget](const Cut& c) {
    return planMoves(c.sides[0].tree, budget - 1) + planMoves(c.sides[1].tree, budget - 1);
  };
  const Cut listed = cutOf(t, 0);
  int fewest = 1 << 30;
  if (leastDepthOf(listed.sides[0].tree) <= budget - 1 &&
      leastDepthOf(listed.sides[1].tree) <= budget - 1) {
    fewest = sides(listed);
  }
  const std::vector<size_t> fit = firstCutsWithin(t, budget);
  for (size_t k = 0; k < fit.size() && k < 2; ++k) {
    if (fit[k] != 0) fewest = std::min(fewest, 1 + sides(cutOf(t, fit[k])));
  }
  return known[key] = fewest;
}

// The pair (0-based) to cut first in t (a tree of at most 20 vertices,
// listed in the order the listing cuts it) so that an order of it reaches
// depth `reach`: of the eight most balanced pairs that let it, the one whose
// two sides the plans above bring within reach - 1 in the fewest moves, of
// equal ones the more balanced; with that count of moves.
struct Planned {
  size_t pair;
  int moves;
};
inline Planned plannedFirstCut(const Tree& t, int reach) {
  const std::vector<size_t> fit = firstCutsWithin(t, reach);
  Planned chosen{t.edges.size(), 0};
  for (size_t k = 0; k < fit.size() && k < 8; ++k) {
    const Cut c = cutOf(t, fit[k]);
    const int moves = planMoves(c.sides[0].tree, reach - 1) + planMoves(c.sides[1].tree, reach - 1);
    if (chosen.pair != t.edges.size() && moves >= chosen.moves) continue;
    chosen = {fit[k], moves};
  }
  return chosen;
}

// The hint for a listing of least depth `least` whose deepest chain cuts the
// components `parts`, from the top: the step whose component it is for and
// the pair (0-based, of that component's tree) to move to its front. Down
// the chain, a step's cut is kept while both its sides fit in the depth the
// cuts above leave less one and the plans of those sides make no
// more moves than the planned first cut's sides plus the move; the first
// step where not is the hint's.
inline std::pair<size_t, size_t> plannedHint(const std::vector<Component>& parts, int least) {
  for (size_t k = 0; k < parts.size(); ++k) {
    const Tree& t = parts[k].tree;
    const int budget = least - static_cast<int>(k);
    const Cut listed = cutOf(t, 0);
    const bool fits = leastDepthOf(listed.sides[0].tree) <= budget - 1 &&
                      leastDepthOf(listed.sides[1].tree) <= budget - 1;
    const int kept = fits ? planMoves(listed.sides[0].tree, budget - 1) +
                                planMoves(listed.sides[1].tree, budget - 1)
                          : -1;
    if (kept == 0) continue;
    const Planned moved = plannedFirstCut(t, budget);
    if (kept > 0 && moved.moves + 1 >= kept) continue;
    return {k, moved.pair};
  }
  return {parts.size(), 0};
}

}  // namespace model
