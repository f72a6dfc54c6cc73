#include "explain_lost.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "depth_best.hpp"
#include "engine.hpp"
#include "explain_plan.hpp"

namespace explain {

namespace {

// The steps' work: walks of at most kWalkTimes times the tree's vertices
// (at least kWalkFloor) and searches of at most kSearchTimes times them (at
// least kSearchFloor), so small trees are always worked out whole.
constexpr long long kWalkTimes = 1024;
constexpr long long kWalkFloor = 1 << 18;
constexpr long long kSearchTimes = 64;
constexpr long long kSearchFloor = 1 << 16;
// The hint's move is chosen among a step's kLookWidth first candidates by
// the plans of the sides they leave, which visit at most kPlanTimes times
// the tree's vertices in all (at least kPlanFloor).
constexpr int kLookWidth = 8;
constexpr long long kPlanTimes = 64;
constexpr long long kPlanFloor = 1 << 18;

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

  // A lost step at or below step `from`, whose component the listed order
  // takes deeper than it needs, when the steps down to `from` are known and
  // none above it is lost. With g(k) = (depth - k) - b_k, the excess of the
  // listed order over the least on K_k, g(from) >= g(0) >= 1 (a step that is
  // not lost lowers b by one at least, so g does not decrease there) and
  // g(depth) = 0, as below the last step lies a single vertex. A step that
  // lowers g is lost, as g(k) - g(k + 1) = 1 - (b_k - b_k+1); halving a span
  // whose first g is larger than its last keeps a span with that property,
  // the upper half only when the lower one lacks it, so about log2 D
  // searches end on such a step, of excess one at least. The searches are
  // made whatever the work's bound: they are what names a move.
  int lostBelow(int from) {
    const auto excess = [this](int k) { return k == depth() ? 0 : depth() - k - best[at(k)]; };
    int i = from;
    int j = depth();
    while (j - i > 1) {
      const int mid = i + (j - i) / 2;
      if (best[at(mid)] == kUnknown) {
        searchLeft = std::max(searchLeft, static_cast<long long>(count[at(mid)]));
        const int below = j == depth() ? 0 : best[at(j)];
        best[at(mid)] = of(mid, std::max(below, fromAbove(i, mid)), best[at(i)]);
      }
      (excess(i) > excess(mid) ? j : i) = mid;
    }
    return i;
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

// The lost steps of `w` among the known ones, and how many steps from the
// top are known not to be lost. Below the last step lies a single vertex, of
// depth 0.
void markLost(Steps& w) {
  const auto depth = w.best.size();
  w.clear = -1;
  for (std::size_t k = 0; k < depth; ++k) {
    const int after = k + 1 < depth ? w.best[k + 1] : 0;
    const bool lost = w.best[k] != kUnknown && after == w.best[k];
    if (w.clear < 0 && (lost || w.best[k] == kUnknown || after == kUnknown)) {
      w.clear = static_cast<int>(k);
    }
    if (lost) ++w.lost;
  }
}

// The component that the latest walk of `walk` visited (of `count`
// vertices), its edges in the order of the listing.
Part partOf(const Walk& walk, int count) {
  std::vector<int> inputEdge;
  const std::vector<std::pair<int, int>> edges = walk.relabelled(inputEdge);
  std::vector<std::size_t> byPlace(edges.size());
  for (std::size_t j = 0; j < byPlace.size(); ++j) byPlace[j] = j;
  std::sort(byPlace.begin(), byPlace.end(),
            [&inputEdge](std::size_t x, std::size_t y) { return inputEdge[x] < inputEdge[y]; });
  Part part;
  part.count = count;
  part.vertex.assign(1, 0);
  part.vertex.insert(part.vertex.end(), walk.post.begin(), walk.post.end());
  for (const std::size_t j : byPlace) {
    part.edges.push_back(edges[j]);
    part.place.push_back(inputEdge[j]);
  }
  return part;
}

// What the plan does at a step of the chain whose component is `part`, within
// the depth `budget` that the cuts above leave: kKeep keeps the step's cut,
// which it does while the cut fits the budget and keeping it leaves fewer
// moves than moving another edge there, by the move itself; otherwise the
// index in part.edges of the edge to move to just before it. Each such move
// lowers the plan's count (Planner::greedy) of the whole listing, which is 0
// exactly at an order of the least depth, so following the moves ends
// there. Once the plans' bound is spent, the step is that of the greedy
// plan without the searches of small components: the cut is kept where it
// fits, and otherwise its first candidate moved, which lowers that plan's
// count by one.
constexpr int kKeep = -1;
int planned(Planner& planner, Planner& searches, const Part& part, int budget) {
  // A plan visits about the part's vertices on each of its levels: one
  // that the bound cannot pay for is not begun.
  const bool affordable = planner.work > static_cast<long long>(part.count) * budget;
  const int kept = affordable ? planner.keep(part, budget) : -2;
  if (kept == 0) return kKeep;
  int moves = -1;
  const std::size_t j =
      kept == -2 ? part.edges.size() : planner.firstCut(part, budget, kLookWidth, moves);
  if (moves >= 0 && j < part.edges.size())
    return kept > 0 && moves + 1 >= kept ? kKeep : static_cast<int>(j);
  if (kept > 0) return kKeep;
  std::pair<Part, Part> split;
  if (kept == -2 && searches.fits(part, 0, budget - 1, split)) return kKeep;
  return static_cast<int>(searches.candidates(part, budget, 1).front());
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
  // An order of the least depth loses nothing that costs depth, whatever
  // its chain's b column shows; above it, every chain of depth D holds
  // D - C lost steps at least, the first of them in a component that the
  // listed order takes deeper than it needs.
  if (depth == w.best[0]) return w;
  markLost(w);
  // The first lost step when the steps above it are known; else, below the
  // known top, a lost step of a component that the order takes too deep.
  const bool first = w.clear >= 0 && w.best[at(w.clear)] != kUnknown &&
                     w.best[at(w.clear)] == (w.clear + 1 < depth ? w.best[at(w.clear + 1)] : 0);
  w.firstLost = first ? w.clear : column.lostBelow(w.known - 1);
  if (!first) {
    w.lost = 0;
    markLost(w);
  }
  {
    const auto k = at(w.firstLost);
    w.sideVertex = root[k + 1];
  }
  // The hint: down the chain from the top, the first step where the plan
  // does not keep the cut.
  Planner planner(std::max(kPlanTimes * n, kPlanFloor));
  Planner searches(std::max(kSearchTimes * n, kSearchFloor));
  for (int k = 0; k < depth && searches.work > 0; ++k) {
    walk.from(root[at(k)], k);
    searches.work -= count[at(k)];
    const Part part = partOf(walk, count[at(k)]);
    const int j = planned(planner, searches, part, w.best[0] - k);
    if (j == kKeep) continue;
    w.hintStep = k;
    w.suggested = part.place[at(j)];
    w.hintBest = w.best[at(k)] != kUnknown ? w.best[at(k)] : searches.least(part);
    return w;
  }
  // Beyond the bounds, the first lost step's most balanced edge that fits.
  const auto k = at(w.firstLost);
  walk.from(root[k], w.firstLost);
  w.hintStep = w.firstLost;
  w.hintBest = w.best[k];
  // candidates() answers whatever is left of the bound.
  const Part part = partOf(walk, count[k]);
  w.suggested = part.place[searches.candidates(part, w.best[k], 1).front()];
  return w;
}

}  // namespace explain
