#include "explain.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "chkInput.hpp"
#include "conquer.hpp"
#include "tree.hpp"

namespace explain {

namespace {

// The column names of the orders, in the order the text shows them.
const char* const kName[] = {"your", "std", "best"};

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
  // Each cut's input edge, found by its unordered pair among the edges
  // sorted by pair.
  std::vector<std::pair<long long, int>> byPair;
  const auto key = [](int a, int b) {
    return static_cast<long long>(std::min(a, b)) * N + std::max(a, b);
  };
  for (int i = 1; i < n; ++i) byPair.emplace_back(key(X[i], Y[i]), i);
  std::sort(byPair.begin(), byPair.end());
  std::vector<int> edgeOf(at(conquer::cutCount) + 1, 0);
  for (int k = 1; k <= conquer::cutCount; ++k) {
    const conquer::Cut& cut = conquer::cuts[k];
    edgeOf[at(k)] =
        std::lower_bound(byPair.begin(), byPair.end(), std::make_pair(key(cut.a, cut.b), 0))
            ->second;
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

std::vector<int> chain(const Cuts& c) {
  const int m = n - 1;
  if (m == 0) return {};
  // Heights bottom-up: every cut below another has a larger level.
  std::vector<int> byLevel(at(m));
  for (int i = 0; i < m; ++i) byLevel[at(i)] = i + 1;
  std::sort(byLevel.begin(), byLevel.end(),
            [&c](int a, int b) { return c.level[at(a)] > c.level[at(b)]; });
  std::vector<int> height(at(n), 1);
  int first = 0;
  for (const int e : byLevel) {
    const int p = c.up[at(e)];
    if (p == 0) {
      first = e;
    } else {
      height[at(p)] = std::max(height[at(p)], height[at(e)] + 1);
    }
  }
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

std::string text(const std::vector<Cuts>& orders, bool colour) {
  const int m = n - 1;
  const int wl = digits(n);
  const int wPair = std::max(4, 2 * wl + 1);
  const int wEdge = std::max(4, digits(m));
  const auto pair = [&](int i) { return pad(pad(X[i], wl) + " " + pad(Y[i], wl), wPair); };
  std::string s;
  for (std::size_t k = 0; k < orders.size(); ++k) {
    const Cuts& c = orders[k];
    s +=
        paint(std::string(kName[k]) + " solution: depth " + std::to_string(c.depth), kBold, colour);
    s += "\n";
    if (c.depth == 0) {
      s += "  a single vertex: no cuts\n\n";
      continue;
    }
    s += "  edges per level: " + perLevel(c) + "\n";
    s += "  deepest chain, from the first cut down:\n";
    const int wLevel = std::max(5, digits(c.depth));
    const int wSides = std::max(5, 2 * wl + 3);
    s += "    " + pad("level", wLevel) + "  " + pad("edge", wEdge) + "  " + pad("pair", wPair) +
         "  " + pad("sides", wSides) + "\n";
    for (const int e : chain(c)) {
      const auto i = at(e);
      s += "    " + pad(c.level[i], wLevel) + "  " + pad(e, wEdge) + "  " + pair(e) + "  " +
           pad(pad(c.side[0][i], wl) + " | " + pad(c.side[1][i], wl), wSides) + "\n";
    }
    s += "\n";
  }
  const Cuts& yours = orders[0];
  const Cuts& ref = orders[1];
  int deeper = 0;
  int widest = 0;
  for (int i = 1; i <= m; ++i) {
    const int d = yours.level[at(i)] - ref.level[at(i)];
    if (d > 0) {
      ++deeper;
      widest = std::max(widest, d);
    }
  }
  s += "edges deeper in your solution than in std's: " + std::to_string(deeper) + " of " +
       std::to_string(m) + "\n\n";
  std::vector<int> wOrder;
  std::string head = pad("edge", wEdge) + "  " + pad("pair", wPair);
  for (std::size_t k = 0; k < orders.size(); ++k) {
    wOrder.push_back(std::max(static_cast<int>(std::char_traits<char>::length(kName[k])),
                              digits(orders[k].depth)));
    head += "  " + pad(kName[k], wOrder.back());
  }
  const int wMark = std::max(6, 1 + digits(widest));
  head += "  " + pad("deeper", wMark);
  s += paint(head, kBold, colour) + "\n";
  for (int i = 1; i <= m; ++i) {
    const auto e = at(i);
    std::string row = pad(i, wEdge) + "  " + pair(i);
    for (std::size_t k = 0; k < orders.size(); ++k)
      row += "  " + pad(orders[k].level[e], wOrder[k]);
    const int d = yours.level[e] - ref.level[e];
    if (d > 0) row += "  " + paint(pad("+" + std::to_string(d), wMark), kRed, colour);
    s += row + "\n";
  }
  return s;
}

}  // namespace explain
