#include "judge_verdict.hpp"

#include <cstdio>
#include <utility>
#include <vector>

#include "judge_order.hpp"
#include "depth_best.hpp"
#include "echo.hpp"
#include "engine.hpp"
#include "fd_io.hpp"
#include "judge_files.hpp"
#include "tree.hpp"

std::string points(int jury, int depth) {
  if (depth <= jury) return "1.0";
  // testlib's form: printf's %.10f of the double, so that the digits are
  // the ones a testlib checker prints for the same quotient, its rounding
  // of an exact tie included; then trailing zeros down to one digit.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.10f", static_cast<double>(jury) / depth);
  std::string f = digits;
  while (f.size() > 3 && f.back() == '0') f.pop_back();
  return f;
}

namespace {

// A FAIL on the file at `path`, which its reason may name whole.
Verdict failedOn(std::string reason, const std::string& path) {
  return failed(std::move(reason), quotedPath(path).size());
}

}  // namespace

Verdict judgement(const JudgeOptions& a, int inFd) {
  std::string failure;
  Tree test;
  if (!readTestInput(a.in(), test, failure)) return failedOn(failure, a.in());
  const std::vector<int> keys = edgeKeys(test);

  // The jury value.
  int jury = 0;
  std::string juryName = "std";
  if (a.against == Against::best) {
    std::vector<int> rank;
    jury = best::rankEdges(test, rank);
    juryName = "best";
  } else {
    jury = engine::stdDepth(test);
  }
  {
    // ANS must exist whatever the jury value is; it is read only for the
    // answer's order.
    const OpenFile ans(openToRead(a.ans(), "answer file", failure));
    if (ans.fd < 0) return failedOn(failure, a.ans());
    if (a.against == Against::answer || a.against == Against::answerOrStd) {
      const OrderFile r =
          readAnswer(ans.fd, a.ans(), test.n, a.listing, a.against == Against::answerOrStd,
                     keys);
      if (!r.failure.empty()) return failedOn(r.failure, a.ans());
      if (!r.empty) {
        if (r.listing.defect != Listing::Defect::ok) return failed("answer file: " + r.listing.reason);
        jury = engine::orderDepth(test, r.listing.pairs);
        juryName = "answer";
      }
    }
  }

  OrderFile read;
  if (a.protocol == Judge::kattis) {
    read = readOutput(inFd, "output from standard input", test.n, a.listing, keys, a.exactSpace);
  } else {
    const OpenFile out(openToRead(a.out(), "output file", failure));
    if (out.fd < 0) return failedOn(failure, a.out());
    read = readOutput(out.fd, fileNamed("output file", a.out()), test.n, a.listing, keys);
  }
  // Kattis' output comes on standard input, which no path names.
  if (!read.failure.empty()) {
    return a.protocol == Judge::kattis ? failed(read.failure) : failedOn(read.failure, a.out());
  }
  const Listing& mine = read.listing;
  if (mine.defect == Listing::Defect::format) return {Verdict::Kind::format, mine.reason, ""};
  if (mine.defect == Listing::Defect::wrong) return {Verdict::Kind::wrong, mine.reason, ""};

  const int depth = engine::orderDepth(test, mine.pairs);
  std::string body = "your depth " + std::to_string(depth) + ", " + juryName + " depth " +
                     std::to_string(jury);
  if (a.score) return {Verdict::Kind::points, std::move(body), points(jury, depth)};
  return {depth <= jury ? Verdict::Kind::ok : Verdict::Kind::wrong, std::move(body), ""};
}
