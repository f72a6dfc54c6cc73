// What the end-to-end table cannot see: the tree value the reader hands on,
// how much of the input stream it takes, the engine's answers asked again and
// again in one process, and the records the explanation is built from.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "depth_best.hpp"
#include "engine.hpp"
#include "explain_text.hpp"
#include "report.hpp"
#include "report_emit.hpp"
#include "tree.hpp"
#include "tree_read.hpp"

namespace {

Tree read(const std::string& text) {
  std::istringstream in(text);
  std::string err;
  Tree t;
  EXPECT_TRUE(readTree(*in.rdbuf(), t, err)) << err;
  return t;
}

// The README's example: std cuts 2-3 first, the listed order 1-2.
const char kT7[] = "7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n";

TEST(TreeValue, HoldsThePairsAsListedAndNeighboursInInputOrder) {
  const Tree t = read("4\n1 2\n3 1\n1 4\n");
  EXPECT_EQ(t.n, 4);
  EXPECT_EQ(t.pairs, (Pairs{{1, 2}, {3, 1}, {1, 4}}));
  const auto list = [](const Tree& tree, int v) {
    return std::vector<int>(tree.adj(v).begin(), tree.adj(v).end());
  };
  EXPECT_EQ(list(t, 1), (std::vector<int>{2, 3, 4}));
  for (int v : {2, 3, 4}) EXPECT_EQ(list(t, v), std::vector<int>{1});
  EXPECT_EQ(list(read("4\n1 4\n1 2\n3 1\n"), 1), (std::vector<int>{4, 2, 3}));
}

TEST(Reader, StopsRightAfterTheLastLabel) {
  struct Case {
    const char* input;
    const char* unread;
  };
  for (const Case& c : {Case{"2\n1 2xyz", "xyz"}, Case{"2\n1 2\n3 4\n", "\n3 4\n"},
                        Case{"1 5", " 5"}, Case{"3 1 2 2 3", ""}}) {
    std::istringstream in(c.input);
    std::string out, err;
    EXPECT_EQ(runListing(*in.rdbuf(), out, err), 0) << c.input << err;
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.unread) << c.input;
  }
}

// Depths worked by hand: the path in order loses one vertex a cut; from the
// middle it halves; every order of a star cuts one leaf at a time.
TEST(Engine, OrderDepthOfListingsAndOfOtherOrders) {
  const Tree path = read("4\n1 2\n2 3\n3 4\n");
  EXPECT_EQ(engine::orderDepth(path, path.pairs), 3);
  EXPECT_EQ(engine::orderDepth(path, {{2, 3}, {1, 2}, {3, 4}}), 2);
  EXPECT_EQ(engine::orderDepth(path, {{3, 2}, {2, 1}, {4, 3}}), 2);
  const Tree star = read("5\n1 2\n1 3\n1 4\n1 5\n");
  EXPECT_EQ(engine::orderDepth(star, {{1, 5}, {1, 3}, {1, 2}, {1, 4}}), 4);
  EXPECT_EQ(engine::orderDepth(read("2\n2 1\n"), {{2, 1}}), 1);
  EXPECT_EQ(engine::orderDepth(read("3\n1 2\n2 1\n"), {{1, 2}, {2, 1}}), -1);
  EXPECT_EQ(engine::orderDepth(read("1\n"), {}), 0);
}

TEST(Engine, DeepestFindChainNeedsNoDeepStack) {
  std::string text = "5004\n5004 1\n";
  for (int i = 2; i < 5004; ++i) text += std::to_string(i + 1) + " " + std::to_string(i) + "\n";
  const Tree t = read(text);
  EXPECT_EQ(engine::orderDepth(t, t.pairs), 5003);
}

// The edge the std cuts first heads its listing: of equally balanced edges,
// the one farther from vertex 1 on one path, the earlier neighbour at one
// vertex.
TEST(Engine, StdCutsTheFirstMostBalancedEdgeFirst) {
  struct Case {
    const char* input;
    int a, b;
  };
  const Case cases[] = {
      {"5\n1 2\n2 3\n3 4\n4 5\n", 3, 4},
      {"7\n1 2\n1 3\n2 4\n4 5\n5 6\n5 7\n", 4, 5},
      {"4\n1 2\n2 3\n2 4\n", 2, 3},
      {kT7, 2, 3},
      {"7\n3 7\n3 1\n3 5\n1 2\n4 6\n4 2\n", 3, 1},
      {"7\n1 2\n1 3\n2 4\n3 5\n4 6\n3 7\n", 1, 2},
  };
  for (const Case& c : cases) {
    const Tree t = read(c.input);
    engine::stdDepth(t);
    const std::string listing = emit::stdListing(t, false);
    EXPECT_EQ(listing.substr(0, listing.find('\n')),
              std::to_string(c.a) + " " + std::to_string(c.b))
        << c.input;
  }
}

// T7's std: 2-3 at level 1; 4-7 and 1-5 at 2 (1-5, 1-6 and 2-1 all leave 3
// vertices of {1, 2, 5, 6}; 1-5 is weighed first); 3-4 and 1-2 at 3; 1-6 at 4.
TEST(Engine, StdListingIsByCutLevelThenInputPosition) {
  const Tree t = read(kT7);
  EXPECT_EQ(engine::stdDepth(t), 4);
  EXPECT_EQ(emit::stdListing(t), "7\n2 3\n1 5\n4 7\n1 2\n3 4\n1 6\n");
}

// One process, many questions: each answer is what a fresh process gives,
// whatever was asked before and in whatever order.
TEST(Engine, AnswersDoNotDependOnEarlierQuestions) {
  const Tree t7 = read(kT7);
  const Tree star = read("5\n2 1\n2 3\n2 4\n2 5\n");
  const Tree path = read("8\n1 2\n2 3\n3 4\n4 5\n5 6\n6 7\n7 8\n");
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(engine::stdDepth(t7), 4);
    EXPECT_EQ(engine::orderDepth(t7, t7.pairs), 3);
    EXPECT_EQ(engine::stdDepth(star), 4);
    EXPECT_EQ(engine::stdDepth(path), 3);
    EXPECT_EQ(engine::orderDepth(path, path.pairs), 7);
    EXPECT_EQ(engine::stdDepth(path), 3);
    EXPECT_EQ(emit::stdListing(path, false), "4 5\n2 3\n6 7\n1 2\n3 4\n5 6\n7 8\n");
  }
}

// The records of the listed order and of the std on T7, as the explanation
// reads them: the edge whose cut made each edge's component. Listed: 1-2
// first leaves 3-4 and 1-5 on its two sides; 3-4 leaves 2-3 and 4-7; 1-5
// leaves 1-6. Std: 2-3, then 4-7 and 1-5; 4-3 under 4-7; 1-2 under 1-5; 1-6
// under 1-2.
TEST(Engine, RecordsTheCutThatMadeEachComponent) {
  const Tree t = read(kT7);
  ASSERT_EQ(engine::orderDepth(t, t.pairs), 3);
  EXPECT_EQ(explain::listed().up, (std::vector<int>{0, 0, 1, 1, 2, 2, 3}));
  engine::stdDepth(t);
  EXPECT_EQ(explain::reference().up, (std::vector<int>{0, 3, 5, 4, 0, 4, 1}));
}

TEST(Best, DepthOfSmallTreesAndARanking) {
  // A path of 5 vertices halves to depth 3 (no order of 4 edges does better
  // than ceil(log2 5)); a path of 3 needs 2; one vertex needs none; a star
  // of 5 needs its 4 leaves one after another.
  EXPECT_EQ(best::depthOf(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}}), 3);
  EXPECT_EQ(best::depthOf(3, {{3, 1}, {1, 2}}), 2);
  EXPECT_EQ(best::depthOf(1, {}), 0);
  std::vector<int> rank;
  EXPECT_EQ(best::rankEdges(read("5\n1 2\n1 3\n1 4\n1 5\n"), rank), 4);
  std::vector<int> ranks(rank.begin() + 1, rank.end());
  std::sort(ranks.begin(), ranks.end());
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
