#include "hunt_judge.hpp"

#ifndef _WIN32

#include <mutex>
#include <sstream>
#include <vector>

#include "chkInput.hpp"
#include "conquer.hpp"
#include "depth_best.hpp"
#include "judge_order.hpp"
#include "report_emit.hpp"
#include "tree.hpp"

namespace hunt {

namespace {

std::mutex engineLock;

// Puts the tables back as they were at start-up for the tree of the latest
// call: every cut is of an edge in the lists, so clearing the entries the
// lists name clears the whole cut table.
void clearTables() {
  for (int u = 0; u <= n && u < N; ++u) {
    for (const int v : g[u]) conquer::mark[u][v] = 0;
    g[u].clear();
  }
  n = inputDep = stdDep = 0;
}

// Loads the listing into n, X, Y and g as the reader would.
void loadTree(int count, const generate::Pairs& pairs) {
  clearTables();
  n = count;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const int a = pairs[i].first;
    const int b = pairs[i].second;
    X[i + 1] = a;
    Y[i + 1] = b;
    g[a].push_back(b);
    g[b].push_back(a);
  }
}

// The depth of a valid order of the loaded tree's edges; X and Y are left
// holding that order.
int orderDepth(const Listing& l) {
  for (std::size_t i = 0; i < l.pairs.size(); ++i) {
    X[i + 1] = l.pairs[i].first;
    Y[i + 1] = l.pairs[i].second;
  }
  // A permutation of the edges of a tree: always a tree.
  chkInput::solve();
  return inputDep;
}

Listing readOrder(const std::string& bytes, const std::vector<int>& keys, bool skipBom) {
  std::stringbuf buf(bytes, std::ios_base::in);
  return readListing(buf, false, keys, skipBom);
}

}  // namespace

Judged judgeOutput(int count, const generate::Pairs& pairs, const std::string& output, Jury jury,
                   const std::string& reference, bool withAnswer) {
  const std::lock_guard<std::mutex> lock(engineLock);
  Judged r;
  // The test is a tree by construction: no check of it is needed.
  loadTree(count, pairs);
  conquer::solve();
  const std::vector<int> keys = edgeKeys();
  if (jury == Jury::std) {
    r.jury = stdDep;
    if (withAnswer) r.answer = emit::stdListing(false);
  } else if (jury == Jury::best) {
    // While X and Y still hold the test's order, which best::solve() reads.
    r.jury = best::solve();
    if (withAnswer) r.answer = emit::bestListing(false);
  } else {
    if (withAnswer) r.answer = reference;
    const Listing ref = readOrder(reference, keys, false);
    if (ref.defect != Listing::Defect::ok) {
      r.juryBroken = true;
      r.juryReason = ref.reason;
    } else {
      r.jury = orderDepth(ref);
    }
  }
  const Listing mine = readOrder(output, keys, true);
  if (mine.defect != Listing::Defect::ok) {
    r.kind = mine.defect == Listing::Defect::format ? Judged::Kind::format : Judged::Kind::wrong;
    r.reason = mine.reason;
  } else {
    r.depth = orderDepth(mine);
  }
  return r;
}

}  // namespace hunt

#endif
