#include "explain_dot.hpp"

#include <cstddef>

#include "engine.hpp"

namespace dot {

namespace {

// How the orders are named in the legend, in the order of the labels.
const char* const kLegendName[] = {"your solution", "std solution", "best solution"};

}  // namespace

std::string graph(const std::vector<explain::Cuts>& orders, const std::string& comment) {
  std::string s;
  for (std::size_t from = 0; from < comment.size();) {
    std::size_t to = comment.find('\n', from);
    if (to == std::string::npos) to = comment.size();
    s += to == from ? "//\n" : "// " + comment.substr(from, to - from) + "\n";
    from = to + 1;
  }
  std::string names;
  for (std::size_t k = 0; k < orders.size(); ++k)
    names += (k == 0 ? "" : " / ") + std::string(kLegendName[k]);
  s += "graph checker {\n";
  // The legend: one left-aligned line (a \\l) a key, under the tree.
  s += "  label=\"edge labels: #position in the listing, then the cut level in " + names +
       "\\lblack box: the cut's step on your deepest chain, 1 first\\l"
       "colour: level in your solution, light first to dark deepest\\l\";\n";
  // Room between neighbours, so that the labels of edges side by side do not
  // touch.
  s += "  nodesep=0.4;\n";
  s += "  node [shape=circle];\n";
  for (int v = 1; v <= n; ++v)
    s += "  " + std::to_string(v) + " [label=\"" + std::to_string(v) + "\"];\n";
  const explain::Cuts& yours = orders[0];
  std::vector<int> step(static_cast<std::size_t>(n), 0);
  const std::vector<int> chain = explain::chain(yours);
  for (std::size_t k = 0; k < chain.size(); ++k)
    step[static_cast<std::size_t>(chain[k])] = static_cast<int>(k) + 1;
  for (int i = 1; i < n; ++i) {
    const auto e = static_cast<std::size_t>(i);
    std::string levels;
    for (std::size_t k = 0; k < orders.size(); ++k) {
      levels += (k == 0 ? "" : " / ") + std::to_string(orders[k].level[e]);
    }
    // One boxed label on a white ground: where labels of neighbouring edges
    // meet, their borders keep them apart. The chain's step comes first, in
    // a black box, so that the chain reads as a sequence.
    std::string cells;
    if (step[e] != 0) {
      cells += "<td bgcolor=\"#000000\"><font color=\"#ffffff\">" + std::to_string(step[e]) +
               "</font></td>";
    }
    cells += "<td>#" + std::to_string(i) + "</td><td>" + levels + "</td>";
    // Classes 3..9 of the nine: the two lightest barely show on white. The
    // deepest level always gets the darkest. The scheme is named in each
    // colour, not as the edges' colorscheme, which the label's table would
    // take for its own colours too.
    const int colour = 3 + 6 * yours.level[e] / yours.depth;
    s += "  " + std::to_string(X[i]) + " -- " + std::to_string(Y[i]) +
         " [label=<<table border=\"0\" cellborder=\"1\" cellspacing=\"0\" cellpadding=\"1\" "
         "bgcolor=\"#ffffff\" color=\"#666666\"><tr>" +
         cells + "</tr></table>>, color=\"/ylorrd9/" + std::to_string(colour) + "\"" +
         (step[e] != 0 ? ", style=bold, penwidth=3" : "") + "];\n";
  }
  s += "}\n";
  return s;
}

}  // namespace dot
