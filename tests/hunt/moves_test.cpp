// The smaller trees of one shrinking step, worked by hand on a path and a
// star: which moves a round lists, in which order, and the test each makes
// (labels renumbered in their order, pairs kept in their order and
// orientation).
#include <gtest/gtest.h>

#include "hunt_shrink.hpp"

namespace {

using hunt::Move;
using HuntTest = hunt::Test;

// The path 1-2-3-4, listed from vertex 1, the pair 3-4 turned round.
const HuntTest kPath{4, {{1, 2}, {2, 3}, {4, 3}}};

TEST(HuntMoves, PathRoundHalvesFirstThenFurtherFromHalf) {
  // Sides: pair 0 leaves {1} and {2,3,4}; pair 1 {1,2} and {3,4}; pair 2
  // {4} and {1,2,3}. The leaves 1 and 4 go together (2 vertices left), and
  // each of the 3 contractions leaves 3. Half of 4 is 2: the sizes 2 come
  // first, then 3 (the ratio 6/4 to 2 is nearer than 4/2 from 1), then 1.
  const std::vector<Move> moves = hunt::movesOf(kPath);
  std::vector<int> sizes;
  for (const Move& m : moves) sizes.push_back(m.size);
  EXPECT_EQ(sizes, (std::vector<int>{2, 2, 2, 3, 3, 3, 3, 3, 1, 1}));
  ASSERT_EQ(moves.size(), 10u);
  EXPECT_EQ(moves[0].kind, Move::Kind::side);
  EXPECT_EQ(moves[0].at, 1u);
  EXPECT_EQ(moves[0].from, 2);
  EXPECT_EQ(moves[2].kind, Move::Kind::leaves);
  EXPECT_EQ(moves[5].kind, Move::Kind::contract);
}

TEST(HuntMoves, SideKeepsOrderAndOrientation) {
  // The side of 4 when 2-3 is cut: {3, 4}, renumbered 3 -> 1, 4 -> 2, the
  // pair 4 3 still turned round.
  const HuntTest t = hunt::applyMove(kPath, {Move::Kind::side, 1, 4, 0, 2});
  EXPECT_EQ(t.n, 2);
  EXPECT_EQ(t.pairs, (generate::Pairs{{2, 1}}));
}

TEST(HuntMoves, ContractMergesIntoTheSmallerLabel) {
  // 2-3 contracted into 2: 1 2 stays, 4 3 becomes 4 2, then 4 -> 3.
  const HuntTest t = hunt::applyMove(kPath, {Move::Kind::contract, 1, 0, 0, 3});
  EXPECT_EQ(t.n, 3);
  EXPECT_EQ(t.pairs, (generate::Pairs{{1, 2}, {3, 2}}));
}

TEST(HuntMoves, LeavesByLabel) {
  // The leaves by label are 1 and 4; the first alone goes: 2 3 4 become
  // 1 2 3.
  const HuntTest t = hunt::applyMove(kPath, {Move::Kind::leaves, 0, 0, 1, 3});
  EXPECT_EQ(t.n, 3);
  EXPECT_EQ(t.pairs, (generate::Pairs{{1, 2}, {3, 2}}));
  EXPECT_EQ(hunt::leafCount(kPath), 2u);
}

TEST(HuntMoves, StarLeavesInHalvesNeverAll) {
  // The star of centre 1 and leaves 2..5: removing all 4 leaves would leave
  // the centre, which is allowed (1 vertex); groups of 4 and of 2.
  const HuntTest star{5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}};
  int groups = 0;
  for (const Move& m : hunt::movesOf(star)) groups += m.kind == Move::Kind::leaves ? 1 : 0;
  EXPECT_EQ(groups, 3);
  // A single pair: both ends are leaves, and dropping both would leave
  // nothing, so no group is listed.
  const HuntTest edge{2, {{2, 1}}};
  for (const Move& m : hunt::movesOf(edge)) EXPECT_NE(m.kind, Move::Kind::leaves);
  EXPECT_TRUE(hunt::movesOf(HuntTest{1, {}}).empty());
}

TEST(HuntMoves, ShrinkingCountsRunsAsOneJobWould) {
  // A test "fails" while it has at least 3 vertices; the first failing
  // test of each batch is taken. The result and the count are the same
  // whatever the width of the batches.
  const auto fails = [](const std::vector<HuntTest>& batch, std::uint64_t&) {
    for (std::size_t k = 0; k < batch.size(); ++k) {
      if (batch[k].n >= 3) return static_cast<int>(k);
    }
    return -1;
  };
  const auto none = [](int, std::uint64_t, HuntTest&) { return false; };
  std::uint64_t one = 0;
  std::uint64_t eight = 0;
  const HuntTest a = hunt::shrinkTest(kPath, fails, none, 1, 1000, one);
  const HuntTest b = hunt::shrinkTest(kPath, fails, none, 8, 1000, eight);
  EXPECT_EQ(a.n, 3);
  EXPECT_EQ(a.pairs, b.pairs);
  EXPECT_EQ(one, eight);
  // From the path of 4: the round's first test of 3 vertices is its 4th
  // (the side of 2 when 1-2 is cut), the path 1-2-3. Its round has 7 moves:
  // the two sides of 2 vertices and the 2 contractions (2 is nearer to half
  // of 3 than 1: 4/3 against 3/2), then the two sides of 1 vertex and its
  // two leaves together; none keeps 3 vertices: 4 + 7 runs.
  EXPECT_EQ(one, 11u);
}

TEST(HuntMoves, RunsThatConfirmAFailureCount) {
  // As above, each failure confirmed by 3 runs more: the one step taken,
  // to the path 1-2-3, costs 3 runs beside the 11.
  const auto confirmed = [](const std::vector<HuntTest>& batch, std::uint64_t& again) {
    for (std::size_t k = 0; k < batch.size(); ++k) {
      if (batch[k].n < 3) continue;
      again += 3;
      return static_cast<int>(k);
    }
    return -1;
  };
  const auto none = [](int, std::uint64_t, HuntTest&) { return false; };
  for (const std::size_t width : {std::size_t{1}, std::size_t{8}}) {
    std::uint64_t runs = 0;
    EXPECT_EQ(hunt::shrinkTest(kPath, confirmed, none, width, 1000, runs).n, 3);
    EXPECT_EQ(runs, 14u) << "width " << width;
  }
}

TEST(HuntMoves, FreshTestsReachWhatNoMoveDoes) {
  // The star of centre 1 and leaves 2, 3, 4 fails, and so does the single
  // pair listed 2 1, which no move makes of it: its sides keep 3 vertices
  // or 1, its leaves go all at once, its contractions keep 3, and every
  // pair it keeps stays smaller label first. The fresh tests of size n are
  // the path from 1, the single pair turned round on odd draws.
  const HuntTest star{4, {{1, 2}, {1, 3}, {1, 4}}};
  const HuntTest turned{2, {{2, 1}}};
  const auto fails = [&](const std::vector<HuntTest>& batch, std::uint64_t&) {
    for (std::size_t k = 0; k < batch.size(); ++k) {
      const HuntTest& t = batch[k];
      if ((t.n == 4 && t.pairs == star.pairs) || (t.n == 2 && t.pairs == turned.pairs)) {
        return static_cast<int>(k);
      }
    }
    return -1;
  };
  const auto path = [](int size, std::uint64_t k, HuntTest& t) {
    t = HuntTest{size, {}};
    for (int v = 1; v < size; ++v) t.pairs.emplace_back(v, v + 1);
    if (size == 2 && k % 2 == 1) t.pairs[0] = {2, 1};
    return true;
  };
  for (const std::size_t width : {std::size_t{1}, std::size_t{8}}) {
    std::uint64_t runs = 0;
    const HuntTest t = hunt::shrinkTest(star, fails, path, width, 1000, runs);
    EXPECT_EQ(t.n, 2);
    EXPECT_EQ(t.pairs, turned.pairs);
    // The star's round: 6 sides, 1 group of leaves, 3 contractions; the
    // one distinct path of 3; 1 2, then 2 1; the round of 2 1: 2 sides and
    // 1 contraction; the one test of size 1.
    EXPECT_EQ(runs, 10u + 1u + 2u + 3u + 1u) << "width " << width;
  }
}

TEST(HuntMoves, StopEndsShrinkingWithoutCountingTheBatch) {
  // The first batch's first test fails; the hunt is ending at the second
  // batch, which counts no runs: the tree is the first round's first test,
  // the side of 2 when 2-3 is cut, after 1 run.
  int calls = 0;
  const auto stopSecond = [&calls](const std::vector<HuntTest>&, std::uint64_t&) {
    return ++calls == 1 ? 0 : hunt::kStopShrinking;
  };
  const auto path = [](int size, std::uint64_t, HuntTest& t) {
    t = HuntTest{size, {}};
    for (int v = 1; v < size; ++v) t.pairs.emplace_back(v, v + 1);
    return true;
  };
  std::uint64_t runs = 0;
  const HuntTest t = hunt::shrinkTest(kPath, stopSecond, path, 1, 1000, runs);
  EXPECT_EQ(t.n, 2);
  EXPECT_EQ(t.pairs, (generate::Pairs{{1, 2}}));
  EXPECT_EQ(runs, 1u);
  EXPECT_EQ(calls, 2);
}

}  // namespace
