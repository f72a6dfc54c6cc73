// The judgement of judge mode: the test's tree, the jury value J and the
// contestant's order, weighed into one verdict.
#pragma once

#include <string>

#include "cli.hpp"
#include "judge_words.hpp"

// Reads IN, ANS and OUT (Kattis' OUT from `inFd`) as `a` names them and
// judges the order: the depth A of OUT's order at most J is accepted, else
// a wrong answer; with a.score, points f = min(1, J / A). A defect of IN or
// ANS, or a file that cannot be read, is a FAIL. `a` has no usage error.
Verdict judgement(const JudgeOptions& a, int inFd);

// f = min(1, jury / depth) as testlib writes points: printf's %.10f, then
// trailing zeros removed down to one digit after the point ("1.0", "0.8",
// "0.6666666667"); 1 when depth = 0.
std::string points(int jury, int depth);
