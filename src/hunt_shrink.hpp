// Shrinking a failing test: smaller trees made from it by removing leaves,
// dropping whole subtrees and contracting edges, tried in a fixed order,
// so that the same tree and the same program always shrink the same way;
// and the rounds that run them on a finding.
#pragma once

#ifndef _WIN32

#include <cstdint>
#include <functional>
#include <vector>

#include "hunt_try.hpp"

namespace hunt {

struct Setup;
struct Tally;
struct Finding;

// One way to make a test smaller.
struct Move {
  // side: keep the side of `from` that cutting pair `at` leaves; leaves:
  // drop the leaves at places at..at+count-1 of the list of leaves by
  // label; contract: merge the ends of pair `at` into its smaller label.
  enum class Kind { side, leaves, contract };
  Kind kind = Kind::side;
  std::size_t at = 0;
  int from = 0;
  std::size_t count = 0;
  // The vertex count of the test it makes.
  int size = 0;
};

// The number of leaves of `t` (vertices with one pair).
std::size_t leafCount(const Test& t);

// The moves one shrinking round tries: those that halve the tree first,
// then ever further from half its size (smaller ones first among equals)
// and, among equal sizes, in a fixed order: each side that cutting a pair
// leaves, the tree without groups of its leaves (halves, quarters, ... of
// them), the tree with one pair contracted.
std::vector<Move> movesOf(const Test& t);

// The test that `m` makes of `t`: its labels renumbered 1..n in their
// order, the pairs left in their order and orientation.
Test applyMove(const Test& t, const Move& m);

// Of `tests`, the position of the first that still fails the same way, -1
// when none does, or kStopShrinking when the hunt is ending (the batch
// then counts no runs); the tests may be run at once, but only the first
// failing one counts. Adds to `again` the runs made to confirm failures of
// the tests up to that one, which count as runs too.
using FirstFailing = std::function<int(const std::vector<Test>&, std::uint64_t& again)>;
constexpr int kStopShrinking = -2;

// The k-th fresh test of `size` vertices drawn for one finding, in `out`;
// false when that draw makes none (its shape takes no such count).
using FreshTest = std::function<bool(int size, std::uint64_t k, Test& out)>;

// The fresh draws that each size below a stuck test gets.
constexpr std::uint64_t kFreshDraws = 200;

// Shrinks `start`: each round takes the first smaller test that one move
// makes and that still fails, until a round finds none; then, the next size
// down first, the fresh tests of each smaller size (each distinct one run
// once), and the first that fails starts the rounds again. Ends when no
// fresh test fails either, `budget` runs are spent, or `firstFailing` says
// to stop. Tests are handed to `firstFailing` up to `width` at a time;
// `runs` counts the runs a
// one-at-a-time search would have made (the tests up to and including the
// first failing one of a batch), so the result does not depend on `width`.
Test shrinkTest(const Test& start, const FirstFailing& firstFailing, const FreshTest& fresh,
                std::size_t width, std::uint64_t budget, std::uint64_t& runs);

// Shrinks the finding `f` from its first run, each batch of candidates run
// side by side on the jobs of `s`: the first that fails with the kind of `f`
// in every one of its runs replaces it, and its files are written again;
// the fresh tests are of the hunt's shapes. A time limit and a flaky
// failure are kept as found; a stop or a fatal run (into `t.fatal`) keeps
// the tree as it stands.
void shrinkFinding(const Setup& s, Tally& t, Finding& f);

}  // namespace hunt

#endif
