// How Kattis and DOMjudge are told a verdict: the exit status (42 accepted,
// 43 rejected, 1 a FAIL) and the files of the feedback directory:
// judgemessage.txt for the jury, teammessage.txt for the team, and the
// points in score.txt (or score_multiplier.txt).
#pragma once

#include "judge_delivery.hpp"
#include "cli.hpp"
#include "judge_words.hpp"

namespace kattis {
// Kattis' exit statuses, of its output validator and of its input validator:
// accepted, rejected, and a judge error.
constexpr int kAccepted = 42, kRejected = 43, kFail = 1;
}  // namespace kattis

// The output validator's channels for `v` under the command line `a`.
Delivery tellKattis(const JudgeOptions& a, const Verdict& v);
