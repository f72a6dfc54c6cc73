#include "explain_text.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine.hpp"

namespace explain {

namespace {

// The column names of the orders, in the order the text shows them.
const char* const kName[] = {"your", "std", "best"};

// ANSI bold, bold red and back to plain.
const char kBold[] = "\033[1m";
const char kRed[] = "\033[1;31m";
const char kPlain[] = "\033[0m";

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

// The widest line that the per-level counts fill before they wrap.
constexpr std::size_t kWrapAt = 80;

// The line "  edges per level: " with how many edges sit at each level, runs
// of equal counts merged ("1: 1, 2-3: 2 each, 4: 1"), wrapped after a comma
// onto lines indented by four spaces, so that no line is wider than kWrapAt
// (a deep order has thousands of levels). Ends in a newline.
std::string perLevel(const Cuts& c) {
  std::vector<int> count(at(c.depth) + 1, 0);
  for (int i = 1; i < n; ++i) ++count[at(c.level[at(i)])];
  std::string s = "  edges per level:";
  std::size_t lineStart = 0;
  for (int a = 1; a <= c.depth;) {
    int b = a;
    while (b < c.depth && count[at(b + 1)] == count[at(a)]) ++b;
    std::string item = std::to_string(a);
    if (b > a) item += "-" + std::to_string(b);
    item += ": " + std::to_string(count[at(a)]);
    if (b > a) item += " each";
    if (b < c.depth) item += ",";
    if (a > 1 && s.size() - lineStart + 1 + item.size() > kWrapAt) {
      s += "\n   ";
      lineStart = s.size() - 4;
    }
    s += " " + item;
    a = b + 1;
  }
  return s + "\n";
}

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
  if (yours.depth == least) return "  no lost cut: your solution has the least possible depth\n";
  const bool whole = std::find(walk.best.begin(), walk.best.end(), kUnknown) == walk.best.end();
  // Every step lost or not is known only when every b is; short of that,
  // a chain of D steps still holds at least D - C lost ones.
  const int atLeast = std::max(walk.lost, yours.depth - least);
  std::string s = "  lost cuts on your deepest chain: " +
                  (whole && walk.lost == atLeast ? "" : std::string("at least ")) +
                  std::to_string(atLeast) + " of " + std::to_string(yours.depth) + "\n";
  const auto k = at(walk.firstLost);
  const int e = yourChain[k];
  // A lost step leaves a side of best depth at least 1, so the chain goes on
  // into it: the next cut's component is that side.
  const auto next = at(yourChain[k + 1]);
  const int side = yours.side[0][next] + yours.side[1][next];
  const std::string which = walk.clear == walk.firstLost
                                ? paint("first lost cut", kRed, colour)
                                : paint("lost cut", kRed, colour) + " (the first " +
                                      std::to_string(walk.clear) + " cuts are not lost)";
  s += "  " + which + ": level " + std::to_string(k + 1) + ", " + named(e) + ", sides " +
       std::to_string(yours.side[0][at(e)]) + " | " + std::to_string(yours.side[1][at(e)]) +
       "; the side with vertex " + std::to_string(walk.sideVertex) + ", " + std::to_string(side) +
       " vertices, still needs depth " + std::to_string(walk.best[k]) + "\n";
  // Just before the component's first cut, the moved edge is cut first
  // there, and every cut above and outside the component stays as it was.
  const auto h = at(walk.hintStep);
  const int before = yourChain[h];
  s += "  hint: move " + named(walk.suggested) + " to just before " + named(before) +
       ", to cut it first in the component of " +
       std::to_string(yours.side[0][at(before)] + yours.side[1][at(before)]) +
       " vertices, whose least depth is " + std::to_string(walk.hintBest) +
       " (yours: " + std::to_string(yours.depth - walk.hintStep) + ")\n";
  return s + "  then explain the new order again and follow its hint, until none is left\n";
}

// The extra columns of step j of the listed chain: best, lost, balanced.
// `least`: the listed order has the least depth, so no step is lost.
std::string stepColumns(const Steps& walk, std::size_t j, bool least, const Widths& w,
                        bool colour) {
  const int b = walk.best[j];
  const int after = j + 1 < walk.best.size() ? walk.best[j + 1] : 0;
  std::string lost = "    ";
  if (!least && (b == kUnknown || after == kUnknown)) {
    lost = "   ?";
  } else if (!least && after == b) {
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
  s += perLevel(c);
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
    if (walk != nullptr) s += stepColumns(*walk, j, c.depth == walk->best[0], w, colour);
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
