#include "explain_text.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "depth_best.hpp"
#include "chkInput.hpp"
#include "conquer.hpp"
#include "engine.hpp"

namespace explain {

namespace {

// The column names of the orders, in the order the text shows them.
const char* const kName[] = {"your", "std", "best"};

// The steps' work: walks of at most kWalkTimes times the tree's vertices
// (at least kWalkFloor) and searches of at most kSearchTimes times them (at
// least kSearchFloor), so small trees are always worked out whole.
constexpr long long kWalkTimes = 1024;
constexpr long long kWalkFloor = 1 << 18;
constexpr long long kSearchTimes = 64;
constexpr long long kSearchFloor = 1 << 16;

// ANSI bold, bold red and back to plain.
const char kBold[] = "\033[1m";
const char kRed[] = "\033[1;31m";
const char kPlain[] = "\033[0m";

// An edge, vertex or level as an index of the tables here.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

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

// The edges (key min * N + max, input position) sorted by key.
std::vector<std::pair<long long, int>> sortedByPair() {
  std::vector<std::pair<long long, int>> byPair;
  for (int i = 1; i < n; ++i) {
    byPair.emplace_back(static_cast<long long>(std::min(X[i], Y[i])) * N + std::max(X[i], Y[i]), i);
  }
  std::sort(byPair.begin(), byPair.end());
  return byPair;
}

// The input position of the edge a-b (either way round) in `byPair`.
int edgeNumbered(const std::vector<std::pair<long long, int>>& byPair, int a, int b) {
  const long long key = static_cast<long long>(std::min(a, b)) * N + std::max(a, b);
  return std::lower_bound(byPair.begin(), byPair.end(), std::make_pair(key, 0))->second;
}

// One component of the listed order's chain as a search from a root visits
// it, neighbours in input order as the std search takes them.
struct Walk {
  // The edges at v are arcTo[j] (the neighbour) and arcEdge[j] (the input
  // position) for j in first[v] .. first[v + 1] - 1, in input order.
  std::vector<int> first, arcTo, arcEdge;
  // cutAt[i]: the step of the chain that cuts edge i; INT_MAX off the chain.
  std::vector<int> cutAt;
  // The vertices of the latest walk, each after every vertex below it.
  std::vector<int> post;
  // Per vertex of the latest walk: the edge up to its parent (0 at the
  // root), the parent, its subtree's vertex count, its preorder number and
  // the largest preorder number below it.
  std::vector<int> upEdge, parent, size, tin, tout;

  // The tree in n, X, Y with `chain` cut at its steps, each vertex's edges
  // in the order of g, which the std search takes.
  explicit Walk(const std::vector<int>& chain)
      : first(at(n) + 2, 0), arcTo(at(2 * n)), arcEdge(at(2 * n)), cutAt(at(n), INT_MAX) {
    const std::vector<std::pair<long long, int>> byPair = sortedByPair();
    for (int v = 1; v <= n; ++v) {
      first[at(v) + 1] = first[at(v)] + static_cast<int>(g[v].size());
      auto j = at(first[at(v)]);
      for (const int u : g[v]) {
        arcTo[j] = u;
        arcEdge[j++] = edgeNumbered(byPair, v, u);
      }
    }
    for (std::size_t k = 0; k < chain.size(); ++k) cutAt[at(chain[k])] = static_cast<int>(k);
    for (std::vector<int>* v : {&upEdge, &parent, &size, &tin, &tout}) v->assign(at(n) + 1, 0);
    post.reserve(at(n));
  }

  // Visits the component of r that the steps before step k leave: the edges
  // not cut by one of them.
  void from(int r, int k) {
    post.clear();
    int clock = 0;
    // The path down to the current vertex, each with its next arc.
    struct Frame {
      int v, next;
    };
    static std::vector<Frame> stack;
    stack.clear();
    const auto enter = [&](int v, int p, int e) {
      parent[at(v)] = p;
      upEdge[at(v)] = e;
      size[at(v)] = 1;
      tin[at(v)] = clock++;
      stack.push_back({v, first[at(v)]});
    };
    enter(r, 0, 0);
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < first[at(f.v) + 1]) {
        const auto j = at(f.next++);
        if (cutAt[at(arcEdge[j])] < k || arcTo[j] == parent[at(f.v)]) continue;
        enter(arcTo[j], f.v, arcEdge[j]);
        continue;
      }
      const int v = f.v;
      tout[at(v)] = clock - 1;
      post.push_back(v);
      if (parent[at(v)] != 0) size[at(parent[at(v)])] += size[at(v)];
      stack.pop_back();
    }
  }

  // The component's edges on the labels 1..post.size() (a vertex's place in
  // post), for a best search of the component alone; inputEdge[j]: the input
  // position of edges[j].
  std::vector<std::pair<int, int>> relabelled(std::vector<int>& inputEdge) const {
    std::vector<int> label(upEdge.size(), 0);
    for (std::size_t j = 0; j < post.size(); ++j) label[at(post[j])] = static_cast<int>(j) + 1;
    std::vector<std::pair<int, int>> edges;
    inputEdge.clear();
    for (const int v : post) {
      if (parent[at(v)] == 0) continue;
      edges.emplace_back(label[at(parent[at(v)])], label[at(v)]);
      inputEdge.push_back(upEdge[at(v)]);
    }
    return edges;
  }
};

// The index in `edges` of the edge that a best ranking of the tree on
// 1..count with those edges ranks highest.
std::size_t topRanked(int count, const std::vector<std::pair<int, int>>& edges) {
  std::vector<int> ranks;
  best::rankOf(count, edges, ranks);
  return static_cast<std::size_t>(std::max_element(ranks.begin(), ranks.end()) - ranks.begin());
}

// The least k with 2^k >= v, for v >= 1.
int ceilLog2(int v) {
  int k = 0;
  while ((1LL << k) < v) ++k;
  return k;
}

// height[i]: how deep the cuts go from edge i's down, 1 for a cut whose
// sides are single vertices: the depth of the order on the component it cuts.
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

// How many decimal digits v >= 0 has.
int digits(int v) {
  int d = 1;
  for (; v >= 10; v /= 10) ++d;
  return d;
}

// s right-aligned in a field of w characters.
std::string pad(const std::string& s, int w) {
  const auto len = static_cast<int>(s.size());
  return len >= w ? s : std::string(at(w - len), ' ') + s;
}

// v in decimal, right-aligned in w characters.
std::string pad(int v, int w) { return pad(std::to_string(v), w); }

// `s` in the escape `on` when colour is asked for.
std::string paint(const std::string& s, const char* on, bool colour) {
  return colour ? on + s + kPlain : s;
}

// How many edges sit at each level, runs of equal counts merged:
// "1: 1, 2-3: 2 each, 4: 1".
std::string perLevel(const Cuts& c) {
  std::vector<int> count(at(c.depth) + 1, 0);
  for (int i = 1; i < n; ++i) ++count[at(c.level[at(i)])];
  std::string s;
  for (int a = 1; a <= c.depth;) {
    int b = a;
    while (b < c.depth && count[at(b + 1)] == count[at(a)]) ++b;
    if (!s.empty()) s += ", ";
    s += std::to_string(a);
    if (b > a) s += "-" + std::to_string(b);
    s += ": " + std::to_string(count[at(a)]);
    if (b > a) s += " each";
    a = b + 1;
  }
  return s;
}

}  // namespace

Cuts listed() {
  std::vector<int> edgeAt(at(n));
  for (int i = 0; i < n; ++i) edgeAt[at(i)] = i;
  return fromPass(edgeAt);
}

Cuts ranked(const std::vector<int>& rank) {
  std::vector<int> edgeAt(at(n));
  for (int i = 0; i < n; ++i) edgeAt[at(i)] = i;
  std::stable_sort(edgeAt.begin() + 1, edgeAt.end(),
                   [&rank](int a, int b) { return rank[at(a)] > rank[at(b)]; });
  std::vector<int> xs(at(n), 0);
  std::vector<int> ys(at(n), 0);
  for (int j = 1; j < n; ++j) {
    xs[at(j)] = X[edgeAt[at(j)]];
    ys[at(j)] = Y[edgeAt[at(j)]];
  }
  // The same tree in another order: the pass cannot meet a cycle.
  chkInput::pass(xs.data(), ys.data());
  return fromPass(edgeAt);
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

namespace {

// other[k]: how deep the listed order `yours` takes the side of step k of
// `chain` that the chain leaves, 0 for a single vertex; its best depth is no
// more.
std::vector<int> otherDepths(const Cuts& yours, const std::vector<int>& chain,
                             const std::vector<int>& cutAt) {
  const int depth = static_cast<int>(chain.size());
  const std::vector<int> height = heights(yours);
  std::vector<int> other(at(depth), 0);
  for (int i = 1; i < n; ++i) {
    const int p = yours.up[at(i)];
    if (p == 0 || cutAt[at(p)] == INT_MAX) continue;
    const int k = cutAt[at(p)];
    const bool down = k + 1 < depth && chain[at(k + 1)] == i;
    if (!down) other[at(k)] = std::max(other[at(k)], height[at(i)]);
  }
  return other;
}

// root[k]: K_k's end of the cut above it (vertex 1 for the whole tree), where
// the std search of K_k starts. With the tree searched from vertex 1, a
// vertex of K_k lies on the side of the lower end of the cut exactly when it
// lies below that end: K_k enters that subtree by the cut edge alone.
std::vector<int> chainRoots(const std::vector<int>& chain, Walk& walk) {
  walk.from(1, 0);
  std::vector<int> root(chain.size(), 1);
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    const int e = chain[k];
    const int lowEnd = walk.upEdge[at(X[e])] == e ? X[e] : Y[e];
    const auto x = at(X[chain[k + 1]]);
    const bool below = walk.tin[at(lowEnd)] <= walk.tin[x] && walk.tin[x] <= walk.tout[at(lowEnd)];
    root[k + 1] = below ? lowEnd : walk.parent[at(lowEnd)];
  }
  return root;
}

// The balanced edge of the component of `count` vertices that the latest
// walk visited, into step k of `w`. Every edge is weighed right after the
// subtree below it, and only a strictly smaller larger side replaces the edge
// kept: the std search's order.
void keepBalanced(const Walk& walk, int count, std::size_t k, Steps& w) {
  int kept = INT_MAX;
  for (const int v : walk.post) {
    if (walk.parent[at(v)] == 0) continue;
    const int below = walk.size[at(v)];
    const int value = std::max(below, count - below);
    if (value >= kept) continue;
    kept = value;
    const int e = walk.upEdge[at(v)];
    const bool xBelow = X[e] == v;
    w.balanced[k] = e;
    w.balancedSide[0][k] = xBelow ? below : count - below;
    w.balancedSide[1][k] = xBelow ? count - below : below;
  }
}

// The best depths b_k of the chain's components, found with as few searches
// as their bounds allow and within the work's bound.
struct BestColumn {
  Walk& walk;
  const std::vector<int>& root;
  const std::vector<int>& count;
  const std::vector<int>& other;
  std::vector<int>& best;
  long long searchLeft;
  // The input positions of the latest relabelled component's edges.
  std::vector<int> inputEdge;

  int depth() const { return static_cast<int>(best.size()); }

  // As b_k <= 1 + max(b_k+1, other[k]), a step whose other side goes less
  // deep than b_k - 1 lowers b by one at most: from a known b_i,
  // b_i+t >= b_i - t while every side left on the way is that shallow.
  int fromAbove(int i, int k) const {
    for (int t = 0; i + t < k; ++t) {
      if (other[at(i + t)] > best[at(i)] - t - 2) return 0;
    }
    return best[at(i)] - (k - i);
  }

  // b_k, known to lie in lo..hi: a search only when the bounds leave a
  // choice (a cut at most halves a component, and the listed order itself
  // takes K_k to depth - k), and only within the budget.
  int of(int k, int lo, int hi) {
    lo = std::max(lo, ceilLog2(count[at(k)]));
    hi = std::min(hi, depth() - k);
    if (lo >= hi) return hi;
    if (searchLeft < count[at(k)]) return kUnknown;
    searchLeft -= count[at(k)];
    walk.from(root[at(k)], k);
    return best::depthOf(count[at(k)], walk.relabelled(inputEdge));
  }

  // While every side that the chain leaves above step k goes less deep than
  // b - 1, each step lowers b by one at most, so b_k = b_0 - k + (the lost
  // steps above k), a count that never decreases down the chain: halving
  // finds the first lost step there with about log2 D searches (each value
  // searched is exact, as its bounds are true ones). Returns how many top
  // steps are known, the first lost one last when it is found.
  int shallowTop() {
    int reach = 0;
    while (reach + 1 < depth() && other[at(reach)] <= best[0] - reach - 2) ++reach;
    int clean = 0;
    int lost = reach;
    best[at(reach)] = of(reach, best[0] - reach, best[0]);
    if (best[at(reach)] == kUnknown) return 1;
    if (best[at(reach)] == best[0] - reach) {
      clean = reach;
    } else {
      while (lost - clean > 1) {
        const int mid = clean + (lost - clean) / 2;
        best[at(mid)] = of(mid, best[0] - mid, best[at(clean)]);
        if (best[at(mid)] == kUnknown) break;
        (best[at(mid)] == best[0] - mid ? clean : lost) = mid;
      }
    }
    for (int k = 1; k <= clean; ++k) best[at(k)] = best[0] - k;
    return lost == clean + 1 && best[at(lost)] != kUnknown ? lost + 1 : clean + 1;
  }

  // From the top down to the first lost step or the first unknown one;
  // returns how many steps are known.
  int fromTop() {
    best[0] = of(0, 0, depth());
    int k = shallowTop();
    if (k > 1 && best[at(k - 1)] == best[at(k - 2)]) return k;
    for (int hi = best[at(k - 1)]; k < depth(); ++k) {
      best[at(k)] = of(k, fromAbove(k - 1, k), hi);
      if (best[at(k)] == kUnknown) return k;
      if (best[at(k)] == best[at(k - 1)]) return k + 1;
      hi = best[at(k)];
    }
    return k;
  }

  // Below step `from`, known: halving the spans between unequal values, as
  // between two equal values every value is that value. That searches about
  // C log D components at most. The last step cuts a single edge (b = 1).
  void halving(int from) {
    best.back() = 1;
    std::vector<std::pair<int, int>> spans{{from, depth() - 1}};
    while (!spans.empty()) {
      const auto [i, j] = spans.back();
      spans.pop_back();
      if (j - i < 2) continue;
      if (best[at(i)] == best[at(j)]) {
        std::fill(best.begin() + i + 1, best.begin() + j, best[at(i)]);
        continue;
      }
      const int mid = i + (j - i) / 2;
      best[at(mid)] = of(mid, std::max(best[at(j)], fromAbove(i, mid)), best[at(i)]);
      if (best[at(mid)] == kUnknown) continue;
      spans.emplace_back(mid, j);
      spans.emplace_back(i, mid);
    }
  }
};

// The lost steps of `w` among the known ones, the first of them within the
// known top `known` steps. Below the last step lies a single vertex, of
// depth 0.
void markLost(Steps& w) {
  const auto depth = w.best.size();
  for (std::size_t k = 0; k < depth; ++k) {
    const int after = k + 1 < depth ? w.best[k + 1] : 0;
    const bool lost = w.best[k] != kUnknown && after == w.best[k];
    if (!lost) continue;
    ++w.lost;
    if (w.firstLost < 0 && static_cast<int>(k) + 1 < w.known) w.firstLost = static_cast<int>(k);
  }
}

}  // namespace

Steps steps(const Cuts& yours, const std::vector<int>& chain) {
  Steps w;
  const int depth = static_cast<int>(chain.size());
  if (depth == 0) return w;
  Walk walk(chain);
  const std::vector<int> other = otherDepths(yours, chain, walk.cutAt);
  const std::vector<int> root = chainRoots(chain, walk);
  std::vector<int> count(at(depth), 0);
  for (std::size_t k = 0; k < chain.size(); ++k) {
    count[k] = yours.side[0][at(chain[k])] + yours.side[1][at(chain[k])];
  }
  // The work is bounded by the vertices that the walks and the searches
  // visit, each at most a fixed multiple of the tree's: beyond it a step's
  // balanced edge or best depth is left unknown.
  long long walkLeft = std::max(kWalkTimes * n, kWalkFloor);
  w.balanced.assign(at(depth), 0);
  w.balancedSide[0].assign(at(depth), 0);
  w.balancedSide[1].assign(at(depth), 0);
  for (std::size_t k = 0; k < chain.size() && walkLeft >= count[k]; ++k) {
    walkLeft -= count[k];
    walk.from(root[k], static_cast<int>(k));
    keepBalanced(walk, count[k], k, w);
  }
  w.best.assign(at(depth), kUnknown);
  BestColumn column{walk, root, count, other, w.best, std::max(kSearchTimes * n, kSearchFloor), {}};
  w.known = column.fromTop();
  if (w.known > 0 && w.known < depth) column.halving(w.known - 1);
  while (w.known < depth && w.best[at(w.known)] != kUnknown) ++w.known;
  markLost(w);
  if (w.firstLost >= 0) {
    const auto k = at(w.firstLost);
    walk.from(root[k], w.firstLost);
    const std::vector<std::pair<int, int>> edges = walk.relabelled(column.inputEdge);
    w.suggested = column.inputEdge[topRanked(count[k], edges)];
  }
  return w;
}

namespace {

// The widths of the columns that every section of the text shares.
struct Widths {
  int label = digits(n);                      // a label or a side count
  int pair = std::max(4, 2 * label + 1);      // "a b"
  int edge = std::max(4, digits(n - 1));      // an input position
  int sides = std::max(5, 2 * label + 3);     // "s | t"
  int balanced = std::max(8, digits(n - 1));  // the balanced edge's position

  // Edge i's pair as listed, in its column.
  std::string pairOf(int i) const { return pad(pad(X[i], label) + " " + pad(Y[i], label), pair); }
  // Two side counts, in their column.
  std::string sidesOf(int a, int b) const {
    return pad(pad(a, label) + " | " + pad(b, label), sides);
  }
};

// "edge E (a b)": edge e as the summary names it.
std::string named(int e) {
  return "edge " + std::to_string(e) + " (" + std::to_string(X[e]) + " " + std::to_string(Y[e]) +
         ")";
}

// How many edges sit deeper in `yours` than in `ref`, and by how much the
// deepest of them.
std::pair<int, int> deeperEdges(const Cuts& yours, const Cuts& ref) {
  int deeper = 0;
  int widest = 0;
  for (int i = 1; i < n; ++i) {
    const int d = yours.level[at(i)] - ref.level[at(i)];
    if (d <= 0) continue;
    ++deeper;
    widest = std::max(widest, d);
  }
  return {deeper, widest};
}

// The summary's lines about the lost cuts of the listed chain `yourChain`.
std::string lostLines(const Cuts& yours, const std::vector<int>& yourChain, const Steps& walk,
                      bool colour) {
  const int least = walk.best.empty() ? 0 : walk.best[0];
  const bool whole = walk.known == yours.depth;
  // Every step lost or not is known only when every b is; short of that,
  // a chain of D steps still holds at least D - C lost ones.
  const int atLeast = std::max(walk.lost, yours.depth - least);
  std::string s = "  lost cuts on your deepest chain: " +
                  (whole && walk.lost == atLeast ? "" : std::string("at least ")) +
                  std::to_string(atLeast) + " of " + std::to_string(yours.depth) + "\n";
  if (walk.firstLost < 0) {
    return s + (whole ? "  no lost cut: your solution has the least possible depth\n"
                      : "  no lost cut in the first " + std::to_string(walk.known) +
                            " cuts, as far as the search goes\n");
  }
  const auto k = at(walk.firstLost);
  const auto e = at(yourChain[k]);
  // A lost step leaves a side of best depth at least 1, so the chain goes on
  // into it: the next cut's component is that side.
  const auto next = at(yourChain[k + 1]);
  const int side = yours.side[0][next] + yours.side[1][next];
  s += "  " + paint("first lost cut", kRed, colour) + ": level " + std::to_string(k + 1) + ", " +
       named(yourChain[k]) + ", sides " + std::to_string(yours.side[0][e]) + " | " +
       std::to_string(yours.side[1][e]) + "; the side of " + std::to_string(side) +
       " still needs depth " + std::to_string(walk.best[k]) + "\n";
  s += "  better: cut " + named(walk.suggested) + " first in that component of " +
       std::to_string(yours.side[0][e] + yours.side[1][e]) + ", which can reach depth " +
       std::to_string(walk.best[k]) + " (yours: " + std::to_string(yours.depth - walk.firstLost) +
       ")\n";
  return s;
}

// The extra columns of step j of the listed chain: best, lost, balanced.
std::string stepColumns(const Steps& walk, std::size_t j, const Widths& w, bool colour) {
  const int b = walk.best[j];
  const int after = j + 1 < walk.best.size() ? walk.best[j + 1] : 0;
  std::string lost = "    ";
  if (b == kUnknown || after == kUnknown) {
    lost = "   ?";
  } else if (after == b) {
    lost = paint("lost", kRed, colour);
  }
  const int wBest = std::max(4, digits(walk.best[0]));
  std::string s = "  " + pad(b == kUnknown ? "?" : std::to_string(b), wBest) + "  " + lost + "  ";
  const int e = walk.balanced[j];
  if (e == 0) return s + pad("?", w.balanced) + "  " + pad("?", w.pair) + "  " + pad("?", w.sides);
  return s + pad(e, w.balanced) + "  " + w.pairOf(e) + "  " +
         w.sidesOf(walk.balancedSide[0][j], walk.balancedSide[1][j]);
}

// One order's section of the details: its depth, edges per level and chain,
// with the steps' columns when `walk` is given (the listed order).
std::string orderPart(const char* name, const Cuts& c, const Steps* walk, const Widths& w,
                      bool colour) {
  std::string s =
      paint(std::string(name) + " solution: depth " + std::to_string(c.depth), kBold, colour) +
      "\n";
  if (c.depth == 0) return s + "  a single vertex: no cuts\n\n";
  s += "  edges per level: " + perLevel(c) + "\n";
  const int wLevel = std::max(5, digits(c.depth));
  std::string head = pad("level", wLevel) + "  " + pad("edge", w.edge) + "  " +
                     pad("pair", w.pair) + "  " + pad("sides", w.sides);
  if (walk == nullptr) {
    s += "  deepest chain, from the first cut down:\n";
  } else {
    s += "  deepest chain, from the first cut down (best: the least depth of the component\n"
         "  it cuts; lost: its deeper side needs as much; balanced: that component's own):\n";
    head += "  " + pad("best", std::max(4, digits(walk->best[0]))) + "  lost  " +
            pad("balanced", w.balanced) + "  " + pad("pair", w.pair) + "  " + pad("sides", w.sides);
  }
  s += "    " + head + "\n";
  const std::vector<int> cuts = chain(c);
  for (std::size_t j = 0; j < cuts.size(); ++j) {
    const auto i = at(cuts[j]);
    s += "    " + pad(c.level[i], wLevel) + "  " + pad(cuts[j], w.edge) + "  " + w.pairOf(cuts[j]) +
         "  " + w.sidesOf(c.side[0][i], c.side[1][i]);
    if (walk != nullptr) s += stepColumns(*walk, j, w, colour);
    s += "\n";
  }
  return s + "\n";
}

// The table of every edge: its levels in each order and how much deeper it
// sits in yours than in orders[against].
std::string edgeTable(const std::vector<Cuts>& orders, std::size_t against, int widest,
                      const Widths& w, bool colour) {
  std::vector<int> wOrder;
  std::string head = pad("edge", w.edge) + "  " + pad("pair", w.pair);
  for (std::size_t k = 0; k < orders.size(); ++k) {
    wOrder.push_back(std::max(static_cast<int>(std::char_traits<char>::length(kName[k])),
                              digits(orders[k].depth)));
    head += "  " + pad(kName[k], wOrder.back());
  }
  const std::string mark = against == 2 ? "deeper than best" : "deeper";
  const int wMark = std::max(static_cast<int>(mark.size()), 1 + digits(widest));
  std::string s = paint(head + "  " + pad(mark, wMark), kBold, colour) + "\n";
  for (int i = 1; i < n; ++i) {
    const auto e = at(i);
    std::string row = pad(i, w.edge) + "  " + w.pairOf(i);
    for (std::size_t k = 0; k < orders.size(); ++k)
      row += "  " + pad(orders[k].level[e], wOrder[k]);
    const int d = orders[0].level[e] - orders[against].level[e];
    if (d > 0) row += "  " + paint(pad("+" + std::to_string(d), wMark), kRed, colour);
    s += row + "\n";
  }
  return s;
}

}  // namespace

std::string text(const std::vector<Cuts>& orders, const Steps& walk, bool summaryOnly,
                 bool colour) {
  const Widths w;
  const Cuts& yours = orders[0];
  // The order that the deeper marks compare with: the best one when shown.
  const std::size_t against = orders.size() > 2 ? 2 : 1;
  const auto [deeper, widest] = deeperEdges(yours, orders[against]);
  std::string s = paint("summary", kBold, colour) + "\n";
  for (std::size_t k = 0; k < orders.size(); ++k)
    s +=
        "  " + std::string(kName[k]) + " solution: depth " + std::to_string(orders[k].depth) + "\n";
  s += "  least possible depth: " + std::to_string(walk.best.empty() ? 0 : walk.best[0]) + "\n";
  s += "  edges deeper in your solution than in " + std::string(kName[against]) +
       "'s: " + std::to_string(deeper) + " of " + std::to_string(n - 1) + "\n";
  s += lostLines(yours, chain(yours), walk, colour);
  if (summaryOnly) return s;
  s += "\n";
  for (std::size_t k = 0; k < orders.size(); ++k)
    s += orderPart(kName[k], orders[k], k == 0 ? &walk : nullptr, w, colour);
  return s + edgeTable(orders, against, widest, w, colour);
}

}  // namespace explain
