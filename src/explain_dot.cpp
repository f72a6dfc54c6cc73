#include "explain_dot.hpp"

#include <cstddef>

#include "engine.hpp"

namespace dot {

namespace {

// How the orders are named in the legend, in the order of the labels.
const char* const kLegendName[] = {"your solution", "std solution", "best solution"};

// The first lost cut's box, and the blue of the edge to move and of its box:
// both far from the yellow to red of the levels.
const char kLostBox[] = "#cb181d";
const char kMoveBlue[] = "#2171b5";

// A label cell of white `text` on `ground`.
std::string whiteOn(const std::string& ground, const std::string& text) {
  return "<td bgcolor=\"" + ground + "\"><font color=\"#ffffff\">" + text + "</font></td>";
}

// `comment`, each line as a `//` comment line.
std::string commented(const std::string& comment) {
  std::string s;
  for (std::size_t from = 0; from < comment.size();) {
    std::size_t to = comment.find('\n', from);
    if (to == std::string::npos) to = comment.size();
    s += to == from ? "//\n" : "// " + comment.substr(from, to - from) + "\n";
    from = to + 1;
  }
  return s;
}

// The line of edge i: its label and its colour and style. `step`: its step
// on your deepest chain, 0 off it; `lost`, `moved`: whether it is the first
// lost cut or the edge to move just before it.
std::string edgeLine(const std::vector<explain::Cuts>& orders, int i, int step, bool lost,
                     bool moved) {
  const explain::Cuts& yours = orders[0];
  const auto e = static_cast<std::size_t>(i);
  std::string levels;
  for (std::size_t k = 0; k < orders.size(); ++k) {
    levels += (k == 0 ? "" : " / ") + std::to_string(orders[k].level[e]);
  }
  // One boxed label on a white ground: where labels of neighbouring edges
  // meet, their borders keep them apart. The chain's step comes first, in
  // a black box, so that the chain reads as a sequence.
  std::string cells;
  if (step != 0) cells += whiteOn("#000000", std::to_string(step));
  if (lost) cells += whiteOn(kLostBox, "lost");
  if (moved) cells += whiteOn(kMoveBlue, "move");
  cells += "<td>#" + std::to_string(i) + "</td><td>" + levels + "</td>";
  // Classes 3..9 of the nine: the two lightest barely show on white. The
  // deepest level always gets the darkest. The scheme is named in each
  // colour, not as the edges' colorscheme, which the label's table would
  // take for its own colours too.
  const std::string colour =
      moved ? kMoveBlue : "/ylorrd9/" + std::to_string(3 + 6 * yours.level[e] / yours.depth);
  // The edge to move is drawn as heavy as the chain's, so it is found as
  // quickly; it is never the chain's first lost cut, which it replaces.
  const char* style = lost                 ? ", style=\"bold,dashed\", penwidth=3"
                      : step != 0 || moved ? ", style=bold, penwidth=3"
                                           : "";
  return "  " + std::to_string(X[i]) + " -- " + std::to_string(Y[i]) +
         " [label=<<table border=\"0\" cellborder=\"1\" cellspacing=\"0\" cellpadding=\"1\" "
         "bgcolor=\"#ffffff\" color=\"#666666\"><tr>" +
         cells + "</tr></table>>, color=\"" + colour + "\"" + style + "];\n";
}

}  // namespace

std::string graph(const std::vector<explain::Cuts>& orders, const explain::Steps& walk,
                  const std::string& comment) {
  std::string s = commented(comment);
  std::string names;
  for (std::size_t k = 0; k < orders.size(); ++k)
    names += (k == 0 ? "" : " / ") + std::string(kLegendName[k]);
  const std::vector<int> chain = explain::chain(orders[0]);
  // The hint's two edges, 0 when there is no lost cut to show.
  const int lost = walk.firstLost < 0 ? 0 : chain[static_cast<std::size_t>(walk.firstLost)];
  s += "graph checker {\n";
  // The legend: one left-aligned line (a \\l) a key, under the tree.
  s += "  label=\"edge labels: #position in the listing, then the cut level in " + names +
       "\\lblack box: the cut's step on your deepest chain, 1 first\\l"
       "colour: level in your solution, light first to dark deepest\\l" +
       (lost == 0 ? ""
        : walk.clear == walk.firstLost
            ? "dashed, red box lost: the first lost cut on your deepest chain\\l"
            : "dashed, red box lost: a lost cut on your deepest chain, below its first " +
                  std::to_string(walk.clear) + " cuts, which are not lost\\l") +
       (lost == 0 ? ""
        : walk.hintStep == walk.firstLost
            ? "blue, blue box move: the edge to move to just before it\\l"
            : "blue, blue box move: the edge to move to just before the cut of step " +
                  std::to_string(walk.hintStep + 1) + "\\l") +
       "\";\n";
  // Room between neighbours, so that the labels of edges side by side do not
  // touch.
  s += "  nodesep=0.4;\n";
  s += "  node [shape=circle];\n";
  for (int v = 1; v <= n; ++v)
    s += "  " + std::to_string(v) + " [label=\"" + std::to_string(v) + "\"];\n";
  std::vector<int> step(static_cast<std::size_t>(n), 0);
  for (std::size_t k = 0; k < chain.size(); ++k)
    step[static_cast<std::size_t>(chain[k])] = static_cast<int>(k) + 1;
  for (int i = 1; i < n; ++i)
    s += edgeLine(orders, i, step[static_cast<std::size_t>(i)], i == lost, i == walk.suggested);
  s += "}\n";
  return s;
}

}  // namespace dot
