// A brute-force model of the two depths, used only by the tests. It shares no
// code and no tables with the tool: it simulates the cuts one at a time on its
// own copy of the tree, trading speed for being easy to check by reading.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace model {

// A listing of pairs as the tool reads it: n, then the pairs in input order.
// Pair i (0-based here) is edge i + 1 of the tool.
struct Tree {
  int n = 0;
  std::vector<std::pair<int, int>> edges;
};

// The input text of a listing: the count on its own line, one pair a line.
inline std::string format(const Tree& t) {
  std::string s = std::to_string(t.n) + "\n";
  for (const auto& [a, b] : t.edges) {
    s += std::to_string(a) + " " + std::to_string(b) + "\n";
  }
  return s;
}

// True when the pairs form a tree on 1..n. With exactly n - 1 pairs, all in
// range, they form a tree exactly when they connect every vertex: a cycle
// (a repeated pair or a loop included) would waste a pair and leave a vertex out.
inline bool isTree(const Tree& t) {
  if (t.n < 1 || t.edges.size() != static_cast<size_t>(t.n - 1)) return false;
  std::vector<std::vector<int>> adj(static_cast<size_t>(t.n) + 1);
  for (const auto& [a, b] : t.edges) {
    if (a < 1 || a > t.n || b < 1 || b > t.n) return false;
    adj[static_cast<size_t>(a)].push_back(b);
    adj[static_cast<size_t>(b)].push_back(a);
  }
  std::vector<bool> seen(adj.size(), false);
  std::vector<int> stack{1};
  seen[1] = true;
  int reached = 1;
  while (!stack.empty()) {
    int u = stack.back();
    stack.pop_back();
    for (int v : adj[static_cast<size_t>(u)]) {
      if (!seen[static_cast<size_t>(v)]) {
        seen[static_cast<size_t>(v)] = true;
        ++reached;
        stack.push_back(v);
      }
    }
  }
  return reached == t.n;
}

namespace detail {

// Neighbour lists that remember which pair each entry came from, so that a
// cut is a flag on the pair and the lists themselves never change.
struct Graph {
  struct Entry {
    int to;
    size_t edge;
  };
  std::vector<std::vector<Entry>> adj;
  std::vector<bool> cut;

  // For each pair (a, b) in input order, a's list gets b and then b's list
  // gets a; every list thus holds its neighbours in the input order.
  explicit Graph(const Tree& t) : adj(static_cast<size_t>(t.n) + 1), cut(t.edges.size(), false) {
    for (size_t i = 0; i < t.edges.size(); ++i) {
      const auto& [a, b] = t.edges[i];
      adj[static_cast<size_t>(a)].push_back({b, i});
      adj[static_cast<size_t>(b)].push_back({a, i});
    }
  }
  const std::vector<Entry>& at(int v) const { return adj[static_cast<size_t>(v)]; }
};

// Depth of the component of v when each component cuts its earliest listed
// uncut pair.
inline int cutOrder(const Tree& t, Graph& gr, int v) {
  // Collect the component and the smallest pair number inside it.
  std::vector<bool> seen(gr.adj.size(), false);
  std::vector<int> stack{v};
  seen[static_cast<size_t>(v)] = true;
  size_t first = t.edges.size();
  while (!stack.empty()) {
    int u = stack.back();
    stack.pop_back();
    for (const auto& e : gr.at(u)) {
      if (gr.cut[e.edge]) continue;
      first = std::min(first, e.edge);
      if (!seen[static_cast<size_t>(e.to)]) {
        seen[static_cast<size_t>(e.to)] = true;
        stack.push_back(e.to);
      }
    }
  }
  if (first == t.edges.size()) return 0;  // a single vertex
  gr.cut[first] = true;
  const auto& [a, b] = t.edges[first];
  return 1 + std::max(cutOrder(t, gr, a), cutOrder(t, gr, b));
}

// One evaluated edge of a search: `child` is the endpoint farther from the
// search root, `below` the number of vertices on its side.
struct Evaluated {
  int parent;
  int child;
  size_t edge;
  int below;
};

// Depth-first search from u, which was entered over pair `via` (none at the
// root). Appends each edge to `order` right after its child's subtree is
// done and returns the size of u's subtree.
inline int search(const Graph& gr, int u, size_t via, std::vector<Evaluated>& order) {
  int size = 1;
  for (const auto& e : gr.at(u)) {
    if (gr.cut[e.edge] || e.edge == via) continue;
    int below = search(gr, e.to, e.edge, order);
    size += below;
    order.push_back({u, e.to, e.edge, below});
  }
  return size;
}

// Depth of the component of r under the balanced-edge rule, searched from r.
// Each cut is appended to `cuts` as (parent endpoint, child endpoint).
inline int balanced(Graph& gr, int r, std::vector<std::pair<int, int>>& cuts) {
  std::vector<Evaluated> order;
  const int size = search(gr, r, gr.cut.size(), order);
  if (order.empty()) return 0;  // a single vertex
  // The first edge, in evaluation order, whose larger side is smallest.
  size_t best = 0;
  int bestValue = size + 1;
  for (size_t i = 0; i < order.size(); ++i) {
    const int value = std::max(order[i].below, size - order[i].below);
    if (value < bestValue) {
      bestValue = value;
      best = i;
    }
  }
  const Evaluated chosen = order[best];
  gr.cut[chosen.edge] = true;
  cuts.emplace_back(chosen.parent, chosen.child);
  // The child's side is searched from the child, the rest from the parent
  // endpoint of the cut edge.
  const int childSide = balanced(gr, chosen.child, cuts);
  const int parentSide = balanced(gr, chosen.parent, cuts);
  return 1 + std::max(childSide, parentSide);
}

}  // namespace detail

// The cut-order depth of a tree (isTree(t) must hold): the listed order, read
// as the order of cuts.
inline int cutOrderDepth(const Tree& t) {
  detail::Graph gr(t);
  return detail::cutOrder(t, gr, 1);
}

// The cuts of the balanced-edge decomposition of a tree (isTree(t) must
// hold), started from vertex 1: (parent endpoint, child endpoint) in the order
// made, each component's cut before those of its child's side, and those
// before the parent side's.
inline std::vector<std::pair<int, int>> referenceCuts(const Tree& t) {
  detail::Graph gr(t);
  std::vector<std::pair<int, int>> cuts;
  detail::balanced(gr, 1, cuts);
  return cuts;
}

// The reference depth of a tree (isTree(t) must hold).
inline int referenceDepth(const Tree& t) {
  detail::Graph gr(t);
  std::vector<std::pair<int, int>> cuts;
  return detail::balanced(gr, 1, cuts);
}

// The least cut-order depth over all orders of a tree's edges (isTree(t) must
// hold, n <= 20), from the definition alone: over every connected vertex set
// S, 0 for one vertex, else 1 + the least, over the edges inside S, of the
// larger of the values of the two sides that cutting the edge leaves. Each
// set is solved once (memoised by its bitmask of vertices).
inline int bestDepth(const Tree& t) {
  const int n = t.n;
  std::vector<unsigned> adj(static_cast<size_t>(n), 0);
  for (const auto& [a, b] : t.edges) {
    adj[static_cast<size_t>(a - 1)] |= 1U << (b - 1);
    adj[static_cast<size_t>(b - 1)] |= 1U << (a - 1);
  }
  // The vertices of `allowed` that a path inside it reaches from v.
  const auto reach = [&](int v, unsigned allowed) {
    unsigned seen = 1U << v;
    for (unsigned grown = seen; grown != 0;) {
      unsigned next = 0;
      for (int u = 0; u < n; ++u) {
        if ((grown >> u & 1U) != 0) next |= adj[static_cast<size_t>(u)];
      }
      grown = next & allowed & ~seen;
      seen |= grown;
    }
    return seen;
  };
  std::vector<signed char> memo(size_t{1} << n, -1);
  // In a tree, the side of a that cutting a-b leaves is what a reaches
  // without b.
  std::function<int(unsigned)> depth = [&](unsigned set) -> int {
    signed char& m = memo[set];
    if (m >= 0) return m;
    int best = (set & (set - 1)) == 0 ? 0 : n;
    for (const auto& [a, b] : t.edges) {
      const unsigned ea = 1U << (a - 1);
      const unsigned eb = 1U << (b - 1);
      if ((set & ea) == 0 || (set & eb) == 0) continue;
      const unsigned side = reach(a - 1, set & ~eb);
      best = std::min(best, 1 + std::max(depth(side), depth(set & ~side)));
    }
    m = static_cast<signed char>(best);
    return best;
  };
  return depth((1U << n) - 1);
}

// What the tool must print for a listing of n in 1..5004 with every label in
// 1..n: the report, or the refusal on standard error.
struct Expected {
  int status;
  std::string out;
  std::string err;
};

inline Expected expected(const Tree& t) {
  if (!isTree(t)) return {1, "", "not a tree\n"};
  return {0,
          "Recursion depth of your solution: " + std::to_string(cutOrderDepth(t)) +
              "\nRecursion depth of std solution: " + std::to_string(referenceDepth(t)),
          ""};
}

}  // namespace model
