#include "engine.hpp"

#include <cstdint>

#include "chkInput.hpp"
#include "conquer.hpp"

int n;
std::vector<int> g[N];
int X[N], Y[N];
int inputDep;
int stdDep;

namespace engine {

namespace {

// The id of the tree whose count and neighbours n and g hold; 0 for none.
std::uint64_t loaded = 0;

// Puts t's count and neighbours in n and g, unless they are there already.
// The cut table needs no clearing here: only entries along the edges in g
// are ever read, and conquer::solve() zeroes those before it cuts.
void loadTree(const Tree& t) {
  if (t.id != 0 && t.id == loaded) return;
  for (int v = t.n + 1; v <= n; ++v) g[v].clear();
  n = t.n;
  for (int v = 1; v <= n; ++v) {
    const Neighbours adj = t.adj(v);
    g[v].assign(adj.begin(), adj.end());
  }
  loaded = t.id;
}

// Puts `order` in X, Y.
void loadOrder(const Pairs& order) {
  for (std::size_t j = 0; j < order.size(); ++j) {
    X[j + 1] = order[j].first;
    Y[j + 1] = order[j].second;
  }
}

}  // namespace

int orderDepth(const Tree& t, const Pairs& order) {
  loadTree(t);
  loadOrder(order);
  return chkInput::solve() ? inputDep : -1;
}

int stdDepth(const Tree& t) {
  loadTree(t);
  loadOrder(t.pairs);
  conquer::solve();
  return stdDep;
}

}  // namespace engine
