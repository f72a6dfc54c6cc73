#include "judge_kattis.hpp"

#include <string>

#include "echo.hpp"

Delivery tellKattis(const JudgeOptions& a, const Verdict& v) {
  const bool rejected = v.kind == Verdict::Kind::wrong || v.kind == Verdict::Kind::format;
  Delivery d;
  d.failStatus = kattis::kFail;
  // Without its three file arguments the run is a usage FAIL, and there is
  // no feedback directory to write to.
  if (a.files.size() == 3) {
    const std::string dir = a.files[2] + "/";
    // A failed write names the feedback directory whole.
    const std::string in = " in the feedback directory " + quotedPath(a.files[2]);
    // The judge may have written there before: the line is appended.
    d.files.push_back({dir + "judgemessage.txt", verdictLine(v), true,
                       "judgemessage.txt" + in});
    if (rejected) {
      d.files.push_back({dir + "teammessage.txt", message(v) + "\n", false,
                         "teammessage.txt" + in});
    }
    // Points only on an accepted output, in one file: the verifiers make a
    // judge error of a score next to a rejection, and of both files.
    if (v.kind == Verdict::Kind::points) {
      const bool multiplier = a.scoreFile == JudgeOptions::ScoreFile::multiplier;
      const std::string name = multiplier ? "score_multiplier.txt" : "score.txt";
      d.files.push_back({dir + name, v.points + "\n", false, name + in});
    }
  }
  if (v.kind == Verdict::Kind::fail) {
    d.status = kattis::kFail;
    d.err = verdictLine(v);
  } else {
    d.status = rejected ? kattis::kRejected : kattis::kAccepted;
  }
  return d;
}
