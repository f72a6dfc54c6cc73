#include "explain_cuts.hpp"

#include <algorithm>
#include <utility>

#include "chkInput.hpp"
#include "conquer.hpp"
#include "engine.hpp"

namespace explain {

namespace {

// A tree of cuts with every entry 0, for the current n.
Cuts sized() {
  Cuts c;
  const auto size = at(n);
  c.level.assign(size, 0);
  c.up.assign(size, 0);
  c.side[0].assign(size, 0);
  c.side[1].assign(size, 0);
  return c;
}

// The tree of cuts that the latest chkInput::pass recorded, for a listing
// whose position j holds input edge edgeAt[j].
Cuts fromPass(const std::vector<int>& edgeAt) {
  Cuts c = sized();
  const int m = n - 1;
  if (m == 0) return c;
  // A side's first cut is listed after the cut that made the side, so edge
  // counts go bottom-up from the last position and levels top-down from the
  // first, which is cut first.
  std::vector<int> edges(at(n), 0);
  for (int j = m; j >= 1; --j) {
    edges[at(j)] = 1 + edges[at(chkInput::kid[j][0])] + edges[at(chkInput::kid[j][1])];
  }
  std::vector<int> level(at(n), 0);
  level[1] = 1;
  for (int j = 1; j <= m; ++j) {
    const int e = edgeAt[at(j)];
    c.level[at(e)] = level[at(j)];
    c.depth = std::max(c.depth, level[at(j)]);
    for (int s = 0; s < 2; ++s) {
      const int k = chkInput::kid[j][s];
      c.side[s][at(e)] = edges[at(k)] + 1;
      if (k == 0) continue;
      level[at(k)] = level[at(j)] + 1;
      c.up[at(edgeAt[at(k)])] = e;
    }
  }
  return c;
}

}  // namespace

std::vector<std::pair<long long, int>> sortedByPair() {
  std::vector<std::pair<long long, int>> byPair;
  for (int i = 1; i < n; ++i) {
    byPair.emplace_back(static_cast<long long>(std::min(X[i], Y[i])) * N + std::max(X[i], Y[i]), i);
  }
  std::sort(byPair.begin(), byPair.end());
  return byPair;
}

int edgeNumbered(const std::vector<std::pair<long long, int>>& byPair, int a, int b) {
  const long long key = static_cast<long long>(std::min(a, b)) * N + std::max(a, b);
  return std::lower_bound(byPair.begin(), byPair.end(), std::make_pair(key, 0))->second;
}

std::vector<int> heights(const Cuts& c) {
  const int m = n - 1;
  // Bottom-up: every cut below another has a larger level.
  std::vector<int> byLevel(at(m));
  for (int i = 0; i < m; ++i) byLevel[at(i)] = i + 1;
  std::sort(byLevel.begin(), byLevel.end(),
            [&c](int a, int b) { return c.level[at(a)] > c.level[at(b)]; });
  std::vector<int> height(at(n), 1);
  for (const int e : byLevel) {
    const int p = c.up[at(e)];
    if (p != 0) height[at(p)] = std::max(height[at(p)], height[at(e)] + 1);
  }
  return height;
}

Cuts listed() {
  std::vector<int> edgeAt(at(n));
  for (int i = 0; i < n; ++i) edgeAt[at(i)] = i;
  return fromPass(edgeAt);
}

Cuts ranked(const Tree& t, const std::vector<int>& rank) {
  std::vector<int> edgeAt(at(t.n));
  for (int i = 0; i < t.n; ++i) edgeAt[at(i)] = i;
  std::stable_sort(edgeAt.begin() + 1, edgeAt.end(),
                   [&rank](int a, int b) { return rank[at(a)] > rank[at(b)]; });
  Pairs order;
  for (int j = 1; j < t.n; ++j) order.push_back(t.pairs[at(edgeAt[at(j)] - 1)]);
  // The same tree in another order: the evaluation cannot meet a cycle.
  engine::orderDepth(t, order);
  Cuts c = fromPass(edgeAt);
  // The listing back in the tables, where the explanation reads it.
  engine::orderDepth(t, t.pairs);
  return c;
}

Cuts reference() {
  Cuts c = sized();
  const std::vector<std::pair<long long, int>> byPair = sortedByPair();
  std::vector<int> edgeOf(at(conquer::cutCount) + 1, 0);
  for (int k = 1; k <= conquer::cutCount; ++k) {
    const conquer::Cut& cut = conquer::cuts[k];
    edgeOf[at(k)] = edgeNumbered(byPair, cut.a, cut.b);
  }
  for (int k = 1; k <= conquer::cutCount; ++k) {
    const conquer::Cut& cut = conquer::cuts[k];
    const int i = edgeOf[at(k)];
    const auto e = at(i);
    c.level[e] = conquer::mark[X[i]][Y[i]];
    c.depth = std::max(c.depth, c.level[e]);
    c.up[e] = edgeOf[at(cut.up)];
    const bool xIsA = X[i] == cut.a;
    c.side[0][e] = xIsA ? cut.sideA : cut.sideB;
    c.side[1][e] = xIsA ? cut.sideB : cut.sideA;
  }
  return c;
}

Cuts relisted(const Cuts& c, const std::vector<std::pair<int, int>>& pairs) {
  Cuts r = sized();
  r.depth = c.depth;
  const std::vector<std::pair<long long, int>> byPair = sortedByPair();
  // placeOf[i]: the place in `pairs` of edge i.
  std::vector<int> edgeAt(at(n), 0);
  std::vector<int> placeOf(at(n), 0);
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    edgeAt[j + 1] = edgeNumbered(byPair, pairs[j].first, pairs[j].second);
    placeOf[at(edgeAt[j + 1])] = static_cast<int>(j) + 1;
  }
  for (int j = 1; j < n; ++j) {
    const auto i = at(edgeAt[at(j)]);
    r.level[at(j)] = c.level[i];
    r.up[at(j)] = placeOf[at(c.up[i])];
    // A pair listed the other way round has its sides the other way too.
    const bool same = X[i] == pairs[at(j - 1)].first;
    r.side[0][at(j)] = c.side[same ? 0 : 1][i];
    r.side[1][at(j)] = c.side[same ? 1 : 0][i];
  }
  return r;
}

std::vector<int> chain(const Cuts& c) {
  const int m = n - 1;
  if (m == 0) return {};
  const std::vector<int> height = heights(c);
  int first = 0;
  for (int e = 1; e <= m; ++e) first = c.up[at(e)] == 0 ? e : first;
  // Under each cut, the first listed of the deepest cuts it leaves.
  std::vector<int> next(at(n), 0);
  for (int e = 1; e <= m; ++e) {
    const int p = c.up[at(e)];
    if (p != 0 && next[at(p)] == 0 && height[at(e)] + 1 == height[at(p)]) next[at(p)] = e;
  }
  std::vector<int> out;
  for (int e = first; e != 0; e = next[at(e)]) out.push_back(e);
  return out;
}

}  // namespace explain
