// --maximize: a local search for the trees of largest A/J, from the worst
// of the generated trees by small random moves, each one run and judged.
#pragma once

#ifndef _WIN32

#include "hunt_progress.hpp"

namespace hunt {

// The moves of one chain of the search before it starts again from a
// generated tree.
constexpr std::uint64_t kChainMoves = 100;

// Spends the budget (--tries, --time) on judging a tree of every shape and
// as many tries, then on chains of moves from them, largest A/J first (from
// the tries' trees when none has an A/J); keeps in `t.findings` the
// --findings distinct tests of largest A/J, largest first, and in
// `t.records` each new largest.
void maximize(const Setup& s, Tally& t);

}  // namespace hunt

#endif
