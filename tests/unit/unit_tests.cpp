// What the end-to-end table cannot see: the tables themselves, and how much
// of the input stream the reader takes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "depth_best.hpp"
#include "chkInput.hpp"
#include "conquer.hpp"
#include "report.hpp"
#include "reset.hpp"
#include "tree.hpp"

namespace {

class Tables : public ::testing::Test {
 protected:
  void SetUp() override { resetTables(); }
  void TearDown() override { resetTables(); }

  void read(const std::string& text) {
    std::istringstream in(text);
    std::string err;
    ASSERT_TRUE(readTree(*in.rdbuf(), err)) << err;
  }
};

TEST_F(Tables, ListsHoldNeighboursInInputOrder) {
  read("4\n1 2\n3 1\n1 4\n");
  EXPECT_EQ(g[1], (std::vector<int>{2, 3, 4}));
  for (int v : {2, 3, 4}) EXPECT_EQ(g[v], std::vector<int>{1});
  EXPECT_EQ((std::vector<int>{X[1], X[2], X[3]}), (std::vector<int>{1, 3, 1}));
  EXPECT_EQ((std::vector<int>{Y[1], Y[2], Y[3]}), (std::vector<int>{2, 1, 4}));
  resetTables();
  read("4\n1 4\n1 2\n3 1\n");
  EXPECT_EQ(g[1], (std::vector<int>{4, 2, 3}));
}

TEST(Reader, StopsRightAfterTheLastLabel) {
  struct Case {
    const char* input;
    const char* unread;
  };
  for (const Case& c : {Case{"2\n1 2xyz", "xyz"}, Case{"2\n1 2\n3 4\n", "\n3 4\n"},
                        Case{"1 5", " 5"}, Case{"3 1 2 2 3", ""}}) {
    resetTables();
    std::istringstream in(c.input);
    std::string out, err;
    EXPECT_EQ(runOnce(*in.rdbuf(), out, err), 0) << c.input << err;
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.unread) << c.input;
  }
  resetTables();
}

// The union-find links after the pass: the direction of every join and the
// path compression show here, not in the depth.
TEST_F(Tables, UnionFindLinksAfterThePass) {
  struct Case {
    const char* input;
    std::vector<int> fa;  // fa[1..n]
    int root;
    int depth;
  };
  const Case cases[] = {
      {"4\n1 2\n2 3\n3 4\n", {4, 4, 4, 4}, 4, 3},
      {"4\n2 3\n1 2\n3 4\n", {2, 4, 4, 4}, 4, 2},
      {"5\n1 2\n1 3\n1 4\n1 5\n", {3, 2, 2, 3, 4}, 2, 4},
      {"2\n2 1\n", {1, 1}, 1, 1},
  };
  for (const Case& c : cases) {
    resetTables();
    read(c.input);
    ASSERT_TRUE(chkInput::solve());
    EXPECT_EQ(std::vector<int>(chkInput::fa + 1, chkInput::fa + 1 + n), c.fa) << c.input;
    EXPECT_EQ(chkInput::dep[c.root], c.depth) << c.input;
    EXPECT_EQ(inputDep, c.depth) << c.input;
  }
}

TEST_F(Tables, DeepestFindChainIsCompressedWithoutRecursion) {
  std::string text = "5004\n5004 1\n";
  for (int i = 2; i < 5004; ++i) text += std::to_string(i + 1) + " " + std::to_string(i) + "\n";
  read(text);
  ASSERT_TRUE(chkInput::solve());
  EXPECT_EQ(inputDep, 5003);
  // The find of 5004 at edge 1 walked the chain 5004 -> ... -> 2 and hung
  // every vertex on it under the root 2, which was then hung under 1.
  for (int v = 3; v <= 5004; ++v) ASSERT_EQ(chkInput::fa[v], 2) << v;
  EXPECT_EQ(chkInput::fa[2], 1);
}

// The edge that the first search picks, with its tie-breaks.
TEST_F(Tables, FirstSearchPicksTheFirstMostBalancedEdge) {
  struct Case {
    const char* input;
    int a, b, value, side;
  };
  const Case cases[] = {
      // Equal edges on one path: the one farther from the root.
      {"5\n1 2\n2 3\n3 4\n4 5\n", 3, 4, 3, 2},
      {"7\n1 2\n1 3\n2 4\n4 5\n5 6\n5 7\n", 4, 5, 4, 3},
      // Equal edges at one vertex: the earlier neighbour in its list.
      {"4\n1 2\n2 3\n2 4\n", 2, 3, 3, 1},
      {"7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n", 2, 3, 4, 3},
      {"7\n3 7\n3 1\n3 5\n1 2\n4 6\n4 2\n", 1, 3, 4, 3},
      {"7\n1 2\n1 3\n2 4\n3 5\n4 6\n3 7\n", 1, 2, 4, 3},
  };
  for (const Case& c : cases) {
    resetTables();
    read(c.input);
    conquer::num = 1000000000;
    conquer::getroot(1, 0, n);
    EXPECT_EQ(conquer::Ea, c.a) << c.input;
    EXPECT_EQ(conquer::Eb, c.b) << c.input;
    EXPECT_EQ(conquer::num, c.value) << c.input;
    EXPECT_EQ(conquer::sz[conquer::Eb], c.side) << c.input;
    EXPECT_EQ(conquer::sz[1], n) << c.input;
  }
}

TEST_F(Tables, DecompositionCutsEveryEdgeOnceInBothDirectionsAtItsLevel) {
  read("7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n");
  conquer::solve();
  EXPECT_EQ(stdDep, 4);
  int set = 0;
  for (int u = 0; u < N; ++u) {
    for (int v = 0; v < N; ++v) set += conquer::mark[u][v] != 0;
  }
  EXPECT_EQ(set, 12);
  // 2-3 first; then 4-7 on the side {3, 4, 7} and 1-5 on {1, 2, 5, 6} (1-5,
  // 1-6 and 2-1 all leave 3 vertices; 1-5 is weighed first); then 3-4 and
  // 1-2; 1-6 last.
  const int level[] = {0, 3, 3, 2, 1, 2, 4};
  for (int i = 1; i < n; ++i) {
    EXPECT_EQ(conquer::mark[X[i]][Y[i]], level[i]) << "edge " << i;
    EXPECT_EQ(conquer::mark[Y[i]][X[i]], level[i]) << "edge " << i;
  }
}

// The trees of cuts that the evaluations record for the explanations, on
// the README example. The union-find: joining 1-6, 4-7, 2-3, then 1-5 finds
// 1-6's set on 1's side; 3-4 finds 2-3's and 4-7's sets; 1-2 finds 1-5's and
// 3-4's.
TEST_F(Tables, UnionFindRecordsTheFirstCutOfEachSide) {
  read("7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n");
  ASSERT_TRUE(chkInput::solve());
  const int kid[][2] = {{0, 0}, {3, 2}, {4, 5}, {6, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (int i = 1; i < n; ++i) {
    EXPECT_EQ(chkInput::kid[i][0], kid[i][0]) << "edge " << i;
    EXPECT_EQ(chkInput::kid[i][1], kid[i][1]) << "edge " << i;
  }
}

// The decomposition's cuts in the order made: 2-3 first; its child side
// {3, 4, 7} (4-7, then 4-3) before its parent side {1, 2, 5, 6} (1-5, 1-2,
// 1-6).
TEST_F(Tables, DecompositionRecordsEachCutWithItsParentAndSides) {
  read("7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n");
  conquer::solve();
  struct Cut {
    int a, b, up, sideA, sideB;
  };
  const Cut cuts[] = {{2, 3, 0, 4, 3}, {4, 7, 1, 2, 1}, {4, 3, 2, 1, 1},
                      {1, 5, 1, 3, 1}, {1, 2, 4, 2, 1}, {1, 6, 5, 1, 1}};
  ASSERT_EQ(conquer::cutCount, 6);
  for (int k = 1; k <= 6; ++k) {
    const conquer::Cut& got = conquer::cuts[k];
    const Cut& want = cuts[k - 1];
    EXPECT_EQ((std::vector<int>{got.a, got.b, got.up, got.sideA, got.sideB}),
              (std::vector<int>{want.a, want.b, want.up, want.sideA, want.sideB}))
        << "cut " << k;
  }
}

}  // namespace

// The best depth of a tree other than the one in the tables, such as one of
// its components, leaves the tables and the ranking as they were.
TEST_F(Tables, BestDepthOfAnotherTreeKeepsTheTables) {
  read("5\n1 2\n1 3\n1 4\n1 5\n");
  best::solve();
  const std::vector<int> rank = best::rank;
  // A path of 5 vertices halves to depth 3 (no order of 4 edges does better
  // than ceil(log2 5)); a path of 3 needs 2; one vertex needs none.
  EXPECT_EQ(best::depthOf(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}}), 3);
  EXPECT_EQ(best::depthOf(3, {{3, 1}, {1, 2}}), 2);
  EXPECT_EQ(best::depthOf(1, {}), 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(g[1], (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(g[2], std::vector<int>{1});
  EXPECT_EQ((std::vector<int>{X[1], Y[1], X[4], Y[4]}), (std::vector<int>{1, 2, 1, 5}));
  EXPECT_EQ(best::rank, rank);
}
