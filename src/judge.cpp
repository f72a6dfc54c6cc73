#include "judge.hpp"

#include "chkInput.hpp"
#include "conquer.hpp"
#include "tree.hpp"

int judge(std::streambuf& in, std::string& out, std::string& err) {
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
  out = "Recursion depth of your solution: " + std::to_string(inputDep) +
        "\nRecursion depth of std solution: " + std::to_string(stdDep);
  return 0;
}
