// How a testlib-based judge is told a verdict: the exit status, and the
// verdict line on standard error, or the message in the RESULT file (its XML
// form with -appes) and a pointer to that file on standard error.
#pragma once

#include "judge_delivery.hpp"
#include "cli.hpp"
#include "judge_words.hpp"

namespace testlib {
// testlib's exit statuses: its checker's verdicts, and its validator's.
constexpr int kOk = 0, kWrong = 1, kFormat = 2, kFail = 3, kPoints = 7;
constexpr int kValid = 0, kInvalid = 3;
}  // namespace testlib

// testlib's channels for `v` under the command line `a`.
Delivery tellTestlib(const JudgeOptions& a, const Verdict& v);
