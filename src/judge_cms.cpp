#include "judge_cms.hpp"

Delivery tellCms(const Verdict& v) {
  Delivery d;
  d.failStatus = cms::kFail;
  d.err = verdictLine(v);
  // A FAIL is a judge's error: no score at all, and the status says so.
  if (v.kind == Verdict::Kind::fail) {
    d.status = cms::kFail;
    return d;
  }
  d.status = cms::kScored;
  d.out = v.kind == Verdict::Kind::points ? v.points : v.kind == Verdict::Kind::ok ? "1.0" : "0.0";
  d.out += "\n";
  d.outName = "the score to standard output";
  return d;
}
