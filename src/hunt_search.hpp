// The search: the tries run by the jobs until the budget (--tries, --time,
// --findings) is spent, each job its own share of the try numbers, and a
// shard's tries alone with --shard.
#pragma once

#ifndef _WIN32

#include <cstddef>
#include <functional>

#include "hunt_progress.hpp"

namespace hunt {

// Runs `job` in one thread per job of `s`, the progress line kept fresh,
// until every one has returned; then the seconds it took into `t`.
void runJobs(const Setup& s, Tally& t, const std::function<void(std::size_t slot)>& job);

// Searches for failing tries: the findings are those of the lowest try
// numbers, at most --findings of them, unshrunk.
void search(const Setup& s, Tally& t);

}  // namespace hunt

#endif
