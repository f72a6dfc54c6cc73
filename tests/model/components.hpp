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

// The pair (0-based) to cut first in t (a tree of at most 20 vertices) so
// that an order of it can still reach its least depth C, the most balanced
// one: of the pairs whose two sides each have least depth C - 1 at most, the
// one whose larger side has the fewest vertices, of equal ones the first
// listed; t.edges.size() for a single vertex. By brute force.
inline size_t mostBalancedFirstCut(const Tree& t) {
  const int least = bestDepth(t);
  size_t chosen = t.edges.size();
  int chosenLarger = t.n + 1;
  for (size_t j = 0; j < t.edges.size(); ++j) {
    const Cut c = cutOf(t, j);
    if (c.larger >= chosenLarger) continue;
    if (bestDepth(c.sides[0].tree) > least - 1 || bestDepth(c.sides[1].tree) > least - 1) continue;
    chosen = j;
    chosenLarger = c.larger;
  }
  return chosen;
}

}  // namespace model
