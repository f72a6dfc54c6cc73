#include "engine.hpp"

#include "chkInput.hpp"
#include "conquer.hpp"

int n;
std::vector<int> g[N];
int X[N], Y[N];
int inputDep;
int stdDep;

namespace engine {

namespace {

// Puts t's count and neighbours in n and g, unless they are there already.
// A cut is only ever made along an edge that g holds, so clearing the entries
// that g names clears the whole cut table without touching its 100 MB.
void loadTree(const Tree& t) {
  bool same = n == t.n;
  for (int v = 1; same && v <= n; ++v) same = g[v] == t.adj[static_cast<std::size_t>(v)];
  if (same) return;
  for (int u = 1; u <= n; ++u) {
    for (const int v : g[u]) conquer::mark[u][v] = 0;
    g[u].clear();
  }
  n = t.n;
  for (int v = 1; v <= n; ++v) g[v] = t.adj[static_cast<std::size_t>(v)];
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
  // A decomposition starts from an uncut tree: undo what an earlier one cut.
  for (int u = 1; u <= n; ++u) {
    for (const int v : g[u]) conquer::mark[u][v] = 0;
  }
  conquer::solve();
  return stdDep;
}

}  // namespace engine
