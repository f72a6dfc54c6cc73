// How Kattis and DOMjudge are told a verdict: the exit status and the files
// of the feedback directory.
#pragma once

#include "delivery.hpp"
#include "judgeargs.hpp"
#include "verdict.hpp"

// The output validator's channels for `v` under the command line `a`.
Delivery tellKattis(const JudgeArgs& a, const Verdict& v);
