// How CMS is told a verdict: the score on standard output, the verdict line
// on standard error.
#pragma once

#include "judge_delivery.hpp"
#include "judge_words.hpp"

namespace cms {
// CMS's exit statuses: a score was given, or the checker failed.
constexpr int kScored = 0, kFail = 1;
}  // namespace cms

// CMS's channels for `v`.
Delivery tellCms(const Verdict& v);
