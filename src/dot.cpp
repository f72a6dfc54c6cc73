#include "dot.hpp"

#include <cstddef>

#include "tree.hpp"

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
  s += "  label=\"edge labels: cut level in " + names +
       "\\lcolour: level in your solution, light first to dark deepest\\l"
       "bold: your deepest chain\\l\";\n";
  s += "  node [shape=circle];\n";
  s += "  edge [colorscheme=ylorrd9];\n";
  for (int v = 1; v <= n; ++v)
    s += "  " + std::to_string(v) + " [label=\"" + std::to_string(v) + "\"];\n";
  const explain::Cuts& yours = orders[0];
  std::vector<bool> bold(static_cast<std::size_t>(n), false);
  for (const int e : explain::chain(yours)) bold[static_cast<std::size_t>(e)] = true;
  for (int i = 1; i < n; ++i) {
    const auto e = static_cast<std::size_t>(i);
    std::string label;
    for (std::size_t k = 0; k < orders.size(); ++k) {
      label += (k == 0 ? "" : " / ") + std::to_string(orders[k].level[e]);
    }
    // Classes 3..9 of the nine: the two lightest barely show on white. The
    // deepest level always gets the darkest.
    const int colour = 3 + 6 * yours.level[e] / yours.depth;
    s += "  " + std::to_string(X[i]) + " -- " + std::to_string(Y[i]) + " [label=\"" + label +
         "\", color=" + std::to_string(colour) + (bold[e] ? ", style=bold, penwidth=3" : "") +
         "];\n";
  }
  s += "}\n";
  return s;
}

}  // namespace dot
