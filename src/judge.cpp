#include "judge.hpp"

#include <vector>

#include "chkInput.hpp"
#include "conquer.hpp"
#include "dot.hpp"
#include "explain.hpp"
#include "tree.hpp"

int judge(std::streambuf& in, std::string& out, std::string& err, const Options& opt,
          bool colour) {
  out.clear();
  err.clear();
  // Every number is read and checked before the tree check, so a malformed
  // token is reported as such even after a cycle.
  if (!readTree(in, err)) {
    err += '\n';
    return 1;
  }
  if (!chkInput::solve()) {
    err = "not a tree\n";
    return 1;
  }
  conquer::solve();
  if (opt.explain || opt.dot) {
    const std::vector<explain::Cuts> orders = {explain::listed(), explain::reference()};
    // Escapes have no place in a graph file, even as comments.
    const std::string text = opt.explain ? explain::text(orders, colour && !opt.dot) : "";
    out = opt.dot ? dot::graph(orders, text) : text;
    return 0;
  }
  out = "Recursion depth of your solution: " + std::to_string(inputDep) +
        "\nRecursion depth of std solution: " + std::to_string(stdDep);
  return 0;
}
