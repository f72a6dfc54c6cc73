#include "hunt_judge.hpp"

#ifndef _WIN32

#include <mutex>
#include <sstream>
#include <vector>

#include "depth_best.hpp"
#include "engine.hpp"
#include "judge_order.hpp"
#include "report_emit.hpp"
#include "tree.hpp"

namespace hunt {

namespace {

std::mutex engineLock;

Listing readOrder(const std::string& bytes, int n, const std::vector<int>& keys, bool skipBom) {
  std::stringbuf buf(bytes, std::ios_base::in);
  return readListing(buf, n, false, keys, skipBom);
}

}  // namespace

Judged judgeOutput(int count, const generate::Pairs& pairs, const std::string& output, Jury jury,
                   const std::string& reference, bool withAnswer) {
  Judged r;
  // The test is a tree by construction: no check of it is needed.
  const Tree test = treeOf(count, pairs);
  const std::vector<int> keys = edgeKeys(test);
  // Reading the outputs and the best search keep their state in values of
  // their own, so the jobs run them side by side; only the engine's
  // questions share its one set of tables.
  const Listing mine = readOrder(output, count, keys, true);
  Listing ref;
  if (jury == Jury::best) {
    std::vector<int> rank;
    r.jury = best::rankEdges(test, rank);
    if (withAnswer) r.answer = emit::bestListing(test, rank, false);
  } else if (jury == Jury::answer) {
    if (withAnswer) r.answer = reference;
    ref = readOrder(reference, count, keys, false);
    if (ref.defect != Listing::Defect::ok) {
      r.juryBroken = true;
      r.juryReason = ref.reason;
    }
  }
  if (mine.defect != Listing::Defect::ok) {
    r.kind = mine.defect == Listing::Defect::format ? Judged::Kind::format : Judged::Kind::wrong;
    r.reason = mine.reason;
  }
  const std::lock_guard<std::mutex> lock(engineLock);
  if (jury == Jury::std) {
    r.jury = engine::stdDepth(test);
    // The std order is read from the cuts that stdDepth left.
    if (withAnswer) r.answer = emit::stdListing(test, false);
  } else if (jury == Jury::answer && !r.juryBroken) {
    r.jury = engine::orderDepth(test, ref.pairs);
  }
  if (mine.defect == Listing::Defect::ok) r.depth = engine::orderDepth(test, mine.pairs);
  return r;
}

}  // namespace hunt

#endif
