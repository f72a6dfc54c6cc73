#include "report.hpp"

#include <cstddef>
#include <utility>
#include <vector>

#include "judge_order.hpp"
#include "depth_best.hpp"
#include "chkInput.hpp"
#include "conquer.hpp"
#include "explain_dot.hpp"
#include "report_emit.hpp"
#include "explain_text.hpp"
#include "fd_io.hpp"
#include "judge_files.hpp"
#include "tree.hpp"

std::string explanation(std::vector<explain::Cuts> orders, const Options& opt, bool colour) {
  // The best order's levels are the cut-order evaluation's on its listing;
  // the listed order's records are taken before that rerun.
  if (opt.best) {
    best::solve();
    orders.push_back(explain::ranked(best::rank));
  }
  const explain::Steps walk = explain::steps(orders[0], explain::chain(orders[0]));
  // Escapes have no place in a graph file, even as comments.
  const std::string text =
      opt.explain ? explain::text(orders, walk, opt.summary, colour && !opt.dot) : "";
  return opt.dot ? dot::graph(orders, walk, text) : text;
}

int explainFiles(const Options& opt, std::string& out, std::string& err, bool colour) {
  out.clear();
  err.clear();
  std::string failure;
  if (!readTestInput(opt.files[0], failure)) {
    err = failure + "\n";
    return 1;
  }
  // The std of IN's listing, as the judge takes it, before OUT's order
  // replaces IN's in X and Y; g keeps IN's order, which the std search of
  // any component follows.
  conquer::solve();
  const explain::Cuts ref = explain::reference();
  OrderFile read;
  {
    const OpenFile file(openToRead(opt.files[1], "output file", failure));
    if (file.fd < 0) {
      err = failure + "\n";
      return 1;
    }
    read = readOutput(file.fd, "output file", opt.output == Options::Output::listing, edgeKeys());
  }
  if (!read.failure.empty()) {
    err = read.failure + "\n";
    return 1;
  }
  if (read.listing.defect != Listing::Defect::ok) {
    err = "output file: " + read.listing.reason + "\n";
    return 1;
  }
  const std::vector<std::pair<int, int>>& pairs = read.listing.pairs;
  explain::Cuts std = explain::relisted(ref, pairs);
  for (int j = 1; j < n; ++j) {
    X[j] = pairs[static_cast<std::size_t>(j - 1)].first;
    Y[j] = pairs[static_cast<std::size_t>(j - 1)].second;
  }
  // The same tree in OUT's order: the pass cannot meet a cycle.
  chkInput::solve();
  out = explanation({explain::listed(), std::move(std)}, opt, colour);
  return 0;
}

int runOnce(std::streambuf& in, std::string& out, std::string& err, const Options& opt,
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
    out = explanation({explain::listed(), explain::reference()}, opt, colour);
    return 0;
  }
  out = "Recursion depth of your solution: " + std::to_string(inputDep) +
        "\nRecursion depth of std solution: " + std::to_string(stdDep);
  if (opt.best) out += "\nRecursion depth of best solution: " + std::to_string(best::solve());
  return 0;
}
