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
  const std::lock_guard<std::mutex> lock(engineLock);
  Judged r;
  // The test is a tree by construction: no check of it is needed.
  const Tree test = treeOf(count, pairs);
  const std::vector<int> keys = edgeKeys(test);
  if (jury == Jury::std) {
    r.jury = engine::stdDepth(test);
    if (withAnswer) r.answer = emit::stdListing(test, false);
  } else if (jury == Jury::best) {
    std::vector<int> rank;
    r.jury = best::rankEdges(test, rank);
    if (withAnswer) r.answer = emit::bestListing(test, rank, false);
  } else {
    if (withAnswer) r.answer = reference;
    const Listing ref = readOrder(reference, count, keys, false);
    if (ref.defect != Listing::Defect::ok) {
      r.juryBroken = true;
      r.juryReason = ref.reason;
    } else {
      r.jury = engine::orderDepth(test, ref.pairs);
    }
  }
  const Listing mine = readOrder(output, count, keys, true);
  if (mine.defect != Listing::Defect::ok) {
    r.kind = mine.defect == Listing::Defect::format ? Judged::Kind::format : Judged::Kind::wrong;
    r.reason = mine.reason;
  } else {
    r.depth = engine::orderDepth(test, mine.pairs);
  }
  return r;
}

}  // namespace hunt

#endif
