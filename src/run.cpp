#include "run.hpp"

#include <vector>

#include "best.hpp"
#include "chkInput.hpp"
#include "conquer.hpp"
#include "dot.hpp"
#include "emit.hpp"
#include "explain.hpp"
#include "tree.hpp"

int runOnce(std::streambuf& in, std::string& out, std::string& err, const Options& opt, bool colour) {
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
  // The best order is searched only when asked for, so the bare report
  // never pays for it; its listing needs no reference decomposition.
  if (opt.emit == Options::Emit::best) {
    best::solve();
    out = emit::bestListing(opt.output != Options::Output::pairs);
    return 0;
  }
  conquer::solve();
  if (opt.emit == Options::Emit::std) {
    out = emit::stdListing(opt.output != Options::Output::pairs);
    return 0;
  }
  if (opt.explain || opt.dot) {
    std::vector<explain::Cuts> orders = {explain::listed(), explain::reference()};
    // The best order's levels are the cut-order evaluation's on its listing;
    // the listed order's records are taken above, before that rerun.
    if (opt.best) {
      best::solve();
      orders.push_back(explain::ranked(best::rank));
    }
    // Escapes have no place in a graph file, even as comments.
    const explain::Steps walk = explain::steps(orders[0], explain::chain(orders[0]));
    const std::string text =
        opt.explain ? explain::text(orders, walk, opt.summary, colour && !opt.dot) : "";
    out = opt.dot ? dot::graph(orders, text) : text;
    return 0;
  }
  out = "Recursion depth of your solution: " + std::to_string(inputDep) +
        "\nRecursion depth of std solution: " + std::to_string(stdDep);
  if (opt.best) out += "\nRecursion depth of best solution: " + std::to_string(best::solve());
  return 0;
}
