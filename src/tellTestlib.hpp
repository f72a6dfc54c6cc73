// How a testlib-based judge is told a verdict: the exit status, and the
// verdict line on standard error or in the RESULT file.
#pragma once

#include "delivery.hpp"
#include "judgeargs.hpp"
#include "verdict.hpp"

// testlib's channels for `v` under the command line `a`.
Delivery tellTestlib(const JudgeArgs& a, const Verdict& v);
