// How a testlib-based judge is told a verdict: the exit status, and the
// verdict line on standard error, or the message in the RESULT file (its XML
// form with -appes) and a pointer to that file on standard error.
#pragma once

#include "judge_delivery.hpp"
#include "judge_args.hpp"
#include "judge_words.hpp"

// testlib's channels for `v` under the command line `a`.
Delivery tellTestlib(const JudgeArgs& a, const Verdict& v);
