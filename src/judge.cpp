#include "judge.hpp"

#include "best.hpp"
#include "chkInput.hpp"
#include "conquer.hpp"
#include "emit.hpp"
#include "tree.hpp"

int judge(std::streambuf& in, std::string& out, std::string& err, const Options& opt) {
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
    out = emit::bestListing();
    return 0;
  }
  conquer::solve();
  if (opt.emit == Options::Emit::std) {
    out = emit::stdListing();
    return 0;
  }
  out = "Recursion depth of your solution: " + std::to_string(inputDep) +
        "\nRecursion depth of std solution: " + std::to_string(stdDep);
  if (opt.best) out += "\nRecursion depth of best solution: " + std::to_string(best::solve());
  return 0;
}
