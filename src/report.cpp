#include "report.hpp"

#include <cstddef>
#include <utility>
#include <vector>

#include "judge_order.hpp"
#include "depth_best.hpp"
#include "explain_dot.hpp"
#include "report_emit.hpp"
#include "explain_text.hpp"
#include "fd_io.hpp"
#include "judge_files.hpp"
#include "engine.hpp"
#include "tree.hpp"
#include "tree_read.hpp"

std::string explanation(const Tree& t, std::vector<explain::Cuts> orders, const ListingOptions& opt,
                        bool colour) {
  // The best order's levels are the cut-order evaluation's on its listing;
  // the listed order's records are taken before that rerun.
  if (opt.best) {
    std::vector<int> rank;
    best::rankEdges(t, rank);
    orders.push_back(explain::ranked(t, rank));
  }
  const explain::Steps walk = explain::steps(orders[0], explain::chain(orders[0]));
  // Escapes have no place in a graph file, even as comments.
  const std::string text =
      opt.explain ? explain::text(orders, walk, opt.summary, colour && !opt.dot) : "";
  return opt.dot ? dot::graph(orders, walk, text) : text;
}

int explainFiles(const ListingOptions& opt, std::string& out, std::string& err, bool colour) {
  out.clear();
  err.clear();
  std::string failure;
  Tree test;
  if (!readTestInput(opt.files[0], test, failure)) {
    err = failure + "\n";
    return 1;
  }
  // The std of IN's listing, as the judge takes it.
  engine::stdDepth(test);
  const explain::Cuts ref = explain::reference();
  OrderFile read;
  {
    const OpenFile file(openToRead(opt.files[1], "output file", failure));
    if (file.fd < 0) {
      err = failure + "\n";
      return 1;
    }
    read = readOutput(file.fd, fileNamed("output file", opt.files[1]), test.n,
                      opt.output == ListingOptions::Output::listing, edgeKeys(test));
  }
  if (!read.failure.empty()) {
    err = read.failure + "\n";
    return 1;
  }
  if (read.listing.defect != Listing::Defect::ok) {
    err = "output file: " + read.listing.reason + "\n";
    return 1;
  }
  // IN's tree in OUT's order, its neighbours still in IN's order, which the
  // std search of any component follows; as a permutation of a tree's edges
  // it holds no cycle.
  const Tree mine = relisted(test, read.listing.pairs);
  explain::Cuts std = explain::relisted(ref, mine.pairs);
  engine::orderDepth(mine, mine.pairs);
  out = explanation(mine, {explain::listed(), std::move(std)}, opt, colour);
  return 0;
}

int runListing(std::streambuf& in, std::string& out, std::string& err, const ListingOptions& opt,
               bool colour) {
  out.clear();
  err.clear();
  // Every number is read and checked before the tree check, so a malformed
  // token is reported as such even after a cycle.
  Tree t;
  if (!readTree(in, t, err)) {
    err += '\n';
    return 1;
  }
  const int yours = engine::orderDepth(t, t.pairs);
  if (yours < 0) {
    err = "not a tree\n";
    return 1;
  }
  // The best order is searched only when asked for, so the bare report
  // never pays for it; its listing needs no reference decomposition.
  if (opt.emit == ListingOptions::Emit::best) {
    std::vector<int> rank;
    best::rankEdges(t, rank);
    out = emit::bestListing(t, rank, opt.output != ListingOptions::Output::pairs);
    return 0;
  }
  if (opt.explain || opt.dot) {
    // The listed order's records first: the std's own search leaves them.
    engine::stdDepth(t);
    out = explanation(t, {explain::listed(), explain::reference()}, opt, colour);
    return 0;
  }
  const int std = engine::stdDepth(t);
  if (opt.emit == ListingOptions::Emit::std) {
    out = emit::stdListing(t, opt.output != ListingOptions::Output::pairs);
    return 0;
  }
  out = "Recursion depth of your solution: " + std::to_string(yours) +
        "\nRecursion depth of std solution: " + std::to_string(std);
  if (opt.best) {
    std::vector<int> rank;
    out += "\nRecursion depth of best solution: " + std::to_string(best::rankEdges(t, rank));
  }
  return 0;
}
