// How CMS is told a verdict: the score on standard output, the verdict line
// on standard error.
#pragma once

#include "judge_delivery.hpp"
#include "judge_words.hpp"

// CMS's channels for `v`.
Delivery tellCms(const Verdict& v);
