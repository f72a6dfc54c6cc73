// The hunt's shrinking against an exhaustive search: for planted wrong
// heuristics, every tree the hunt keeps still breaks the heuristic, judged
// by the brute-force model (not the tool's engine), and has as few
// vertices as the smallest breaking tree of up to 9 vertices, at every
// seed tried.
//   shrink_test CHECKER PROGRAMS_DIR
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "model.hpp"
#include "programs/heuristics.hpp"

namespace {

std::string checker;
std::string programs;

using Order = std::function<std::vector<std::pair<int, int>>(const TestTree&)>;

struct Planted {
  const char* program;
  Order order;
  bool againstBest;
  // More options of the hunt, such as its shapes.
  std::string options = "";
};

// A listing breaks the heuristic when the depth of its order is above J:
// the std depth of the listing, or its least depth.
bool breaks(const TestTree& t, const Planted& p) {
  const model::Tree listing{t.n, t.pairs};
  const model::Tree printed{t.n, p.order(t)};
  const int jury = p.againstBest ? model::bestDepth(listing) : model::referenceDepth(listing);
  return model::cutOrderDepth(printed) > jury;
}

// The tree of a Pruefer sequence of n - 2 labels, its pairs (leaf, next)
// in the order the decoding makes them.
std::vector<std::pair<int, int>> fromPruefer(int n, const std::vector<int>& code) {
  std::vector<int> degree(static_cast<std::size_t>(n) + 1, 1);
  for (const int c : code) ++degree[static_cast<std::size_t>(c)];
  std::vector<std::pair<int, int>> pairs;
  for (const int c : code) {
    int leaf = 1;
    while (degree[static_cast<std::size_t>(leaf)] != 1) ++leaf;
    pairs.emplace_back(leaf, c);
    --degree[static_cast<std::size_t>(leaf)];
    --degree[static_cast<std::size_t>(c)];
  }
  int u = 0;
  for (int v = 1; v <= n; ++v) {
    if (degree[static_cast<std::size_t>(v)] != 1) continue;
    if (u == 0) {
      u = v;
    } else {
      pairs.emplace_back(u, v);
    }
  }
  return pairs;
}

// Every listing of every labelled tree of n vertices (every order and
// orientation of its pairs) for n <= 5; from 6 on, only the labelled trees
// in one order each, as the count of listings grows past millions. For the
// heuristics that read the tree alone, not its listing, one listing of
// each labelled tree is every case.
bool someListingBreaks(int n, const Planted& p) {
  if (n == 1) return breaks(TestTree{1, {}}, p);
  std::vector<int> code(static_cast<std::size_t>(n - 2), 1);
  for (;;) {
    TestTree t{n, fromPruefer(n, code)};
    if (n <= 5) {
      std::vector<std::size_t> perm(t.pairs.size());
      std::iota(perm.begin(), perm.end(), 0);
      do {
        for (unsigned flips = 0; flips < (1u << t.pairs.size()); ++flips) {
          TestTree l{n, {}};
          for (std::size_t k = 0; k < perm.size(); ++k) {
            auto e = t.pairs[perm[k]];
            if ((flips >> k & 1u) != 0) std::swap(e.first, e.second);
            l.pairs.push_back(e);
          }
          if (breaks(l, p)) return true;
        }
      } while (std::next_permutation(perm.begin(), perm.end()));
    } else if (breaks(t, p)) {
      return true;
    }
    std::size_t k = 0;
    while (k < code.size() && code[k] == n) code[k++] = 1;
    if (k == code.size()) return false;
    ++code[k];
  }
}

int smallestBreaking(const Planted& p) {
  for (int n = 1; n <= 9; ++n) {
    if (someListingBreaks(n, p)) return n;
  }
  return 0;
}

TestTree readTestFile(const std::string& path) {
  std::ifstream f(path);
  TestTree t;
  f >> t.n;
  for (int i = 1; i < t.n; ++i) {
    int a = 0, b = 0;
    f >> a >> b;
    t.pairs.emplace_back(a, b);
  }
  return t;
}

void huntAndCompare(const Planted& p) {
  const int least = smallestBreaking(p);
  ASSERT_GT(least, 0) << p.program << " breaks on no tree of up to 9 vertices";
  // Built once here, so that the hunts below run it as any executable.
  char bin[] = "/tmp/shrink_bin_XXXXXX";
  ASSERT_NE(mkdtemp(bin), nullptr);
  const std::string program = std::string(bin) + "/program";
  ASSERT_EQ(std::system(("g++ -std=c++17 -O2 -o '" + program + "' '" + programs + "/" +
                         p.program + "'").c_str()),
            0);
  for (const int seed : {1, 2, 3, 4, 5}) {
    char dir[] = "/tmp/shrink_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string cmd = "timeout -s KILL 50 '" + checker +
                            "' --hunt --quiet --seed=" + std::to_string(seed) +
                            " --n=8..12 --tries=300 --findings=2 --jobs=4 " + p.options +
                            (p.againstBest ? " --against=best" : "") + " --out=" + dir + " -- '" +
                            program + "' > /dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << cmd;
    int kept = 0;
    for (int k = 0; k < 1000; ++k) {
      // The findings are named by their try number; look for each.
      const std::string in = std::string(dir) + "/seed" + std::to_string(seed) + "-try" +
                             std::to_string(k) + ".in";
      if (access(in.c_str(), R_OK) != 0) continue;
      ++kept;
      const TestTree t = readTestFile(in);
      EXPECT_TRUE(breaks(t, p)) << in << " does not break " << p.program;
      EXPECT_EQ(t.n, least) << in << ": the smallest breaking tree has " << least << " vertices";
      std::printf("%s, seed %d: kept a tree of %d vertices; the least that breaks it has %d\n",
                  p.program, seed, t.n, least);
    }
    EXPECT_EQ(kept, 2) << cmd;
    ASSERT_EQ(std::system(("rm -rf '" + std::string(dir) + "'").c_str()), 0);
  }
  ASSERT_EQ(std::system(("rm -rf '" + std::string(bin) + "'").c_str()), 0);
}

TEST(HuntShrink, InputOrderAgainstStd) { huntAndCompare({"input_order.cpp", inputOrder, false}); }

TEST(HuntShrink, SortedPairsAgainstBest) { huntAndCompare({"sorted_pairs.cpp", sortedPairs, true}); }

TEST(HuntShrink, BreadthFirstAgainstBest) {
  huntAndCompare({"breadth_first.cpp", breadthFirst, true});
}

// Heuristics that no single step of shrinking takes down to their least
// tree from every tree that breaks them: trees of the least size break
// them rarely (stale sizes: 60 of the 1296 labelled trees of 6 vertices),
// or only every other size does (odd sizes), or only trees with a branch.
TEST(HuntShrink, StaleSizesAgainstBest) { huntAndCompare({"stale_sizes.cpp", staleSizes, true}); }

// No complete binary tree of fewer than 9 vertices breaks the stale sizes,
// however labelled, and the hunt draws only those: its least breaking tree
// of 6 vertices is reached all the same.
TEST(HuntShrink, StaleSizesFromBinaryTrees) {
  huntAndCompare({"stale_sizes.cpp", staleSizes, true, "--generate=binary"});
}

TEST(HuntShrink, DiameterMiddleAgainstBest) {
  huntAndCompare({"diameter_middle.cpp", diameterMiddle, true});
}

TEST(HuntShrink, OddSizesAgainstBest) { huntAndCompare({"odd_sizes.cpp", oddSizes, true}); }

TEST(HuntShrink, BranchBreadthFirstAgainstBest) {
  huntAndCompare({"branch_bfs.cpp", branchBreadthFirst, true});
}

// The breadth-first order's A/J against the least depth, with the model.
std::pair<int, int> breadthFirstRatio(const TestTree& t) {
  return {model::cutOrderDepth(model::Tree{t.n, breadthFirst(t)}),
          model::bestDepth(model::Tree{t.n, t.pairs})};
}

// The lines a command prints.
std::vector<std::string> linesOf(const std::string& cmd) {
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return lines;
  std::string line;
  for (int c = std::fgetc(p); c != EOF; c = std::fgetc(p)) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  pclose(p);
  return lines;
}

TEST(HuntMaximize, BreadthFirstAtLeastTheWorstShape) {
  constexpr int n = 12;
  char dir[] = "/tmp/maximize_test_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string d = dir;
  // The worst generated shape: each shape that takes 12 vertices, with
  // three seeds each, as --generate writes it.
  std::pair<int, int> worst{0, 1};
  std::string worstShape;
  for (const std::string& line : linesOf("'" + checker + "' --generate=list")) {
    const std::string shape = line.substr(0, line.find(' '));
    for (const int seed : {1, 2, 3, 4, 5}) {
      const std::string in = d + "/shape.in";
      const std::string cmd = "'" + checker + "' --generate=" + shape + " --n=" + std::to_string(n) +
                              " --seed=" + std::to_string(seed) + " > " + in + " 2> /dev/null";
      if (std::system(cmd.c_str()) != 0) continue;
      const auto r = breadthFirstRatio(readTestFile(in));
      if (static_cast<long long>(r.first) * worst.second > static_cast<long long>(worst.first) * r.second) {
        worst = r;
        worstShape = shape;
      }
    }
  }
  ASSERT_GT(worst.first, 0);
  const std::string program = d + "/program";
  ASSERT_EQ(std::system(("g++ -std=c++17 -O2 -o '" + program + "' '" + programs +
                         "/breadth_first.cpp'").c_str()),
            0);
  const std::string cmd = "timeout -s KILL 50 '" + checker + "' --hunt --maximize --quiet --n=" + std::to_string(n) +
                          " --tries=2000 --jobs=4 --against=best --out=" + d + "/out -- '" + program +
                          "' > /dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << cmd;
  std::vector<std::string> kept = linesOf("ls " + d + "/out/*.in");
  ASSERT_EQ(kept.size(), 1u);
  const TestTree t = readTestFile(kept[0]);
  EXPECT_EQ(t.n, n);
  const auto found = breadthFirstRatio(t);
  EXPECT_GE(static_cast<long long>(found.first) * worst.second,
            static_cast<long long>(worst.first) * found.second)
      << "the hunt's " << found.first << "/" << found.second << " is below " << worstShape << "'s "
      << worst.first << "/" << worst.second;
  std::printf("breadth_first.cpp at %d vertices: the search kept A/J = %d/%d; the worst shape, %s, "
              "has %d/%d\n", n, found.first, found.second, worstShape.c_str(), worst.first,
              worst.second);
  ASSERT_EQ(std::system(("rm -rf '" + d + "'").c_str()), 0);
}

// The least depth of a path of n vertices, from the definition: each cut
// of a path leaves two paths.
int pathBest(int n) {
  std::vector<int> best(static_cast<std::size_t>(n) + 1, 0);
  for (std::size_t m = 2; m < best.size(); ++m) {
    best[m] = static_cast<int>(m);
    for (std::size_t k = 1; k < m; ++k) best[m] = std::min(best[m], 1 + std::max(best[k], best[m - k]));
  }
  return best[static_cast<std::size_t>(n)];
}

// At 100 vertices no tree has an A/J above 99/7: an order has at most 99
// levels, one pair each at the least, and every order at least 7, as each
// cut leaves one side with half the vertices or more. The path listed from
// vertex 1 reaches it, and so must the search, whatever the shape it is
// given; it then beats or ties every generated shape.
TEST(HuntMaximize, BreadthFirstReachesTheBoundAtHundred) {
  constexpr int n = 100;
  char dir[] = "/tmp/maximize_test_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string d = dir;
  const std::string program = d + "/program";
  ASSERT_EQ(
      std::system(
          ("g++ -std=c++17 -O2 -o '" + program + "' '" + programs + "/breadth_first.cpp'").c_str()),
      0);
  for (const int seed : {1, 2, 3}) {
    const std::string out = d + "/out" + std::to_string(seed);
    const std::string cmd =
        "timeout -s KILL 50 '" + checker + "' --hunt --maximize --quiet --n=" + std::to_string(n) +
        " --seed=" + std::to_string(seed) + " --tries=300 --jobs=4 --against=best --out=" + out +
        " -- '" + program + "' > /dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << cmd;
    const std::vector<std::string> kept = linesOf("ls " + out + "/*.in");
    ASSERT_EQ(kept.size(), 1u);
    const TestTree t = readTestFile(kept[0]);
    ASSERT_EQ(t.n, n);
    std::vector<int> degree(static_cast<std::size_t>(n) + 1, 0);
    for (const auto& [a, b] : t.pairs) {
      ++degree[static_cast<std::size_t>(a)];
      ++degree[static_cast<std::size_t>(b)];
    }
    const int a = model::cutOrderDepth(model::Tree{n, breadthFirst(t)});
    const bool path = *std::max_element(degree.begin(), degree.end()) <= 2;
    EXPECT_EQ(a, n - 1) << kept[0];
    EXPECT_TRUE(path) << kept[0] << " is no path";
    std::printf("breadth_first.cpp at %d vertices, seed %d: the search kept A/J = %d/%d\n", n, seed, a,
                path ? pathBest(n) : 0);
    // A tree kept as generated, no move made: the generator call of its
    // .txt writes it again.
    const std::string txt = kept[0].substr(0, kept[0].size() - 3) + ".txt";
    const std::string from = " 0 moves from the tree of checker ";
    std::string call;
    for (const std::string& line : linesOf("cat '" + txt + "'")) {
      if (line.find(from) != std::string::npos) call = line.substr(line.find(from) + from.size());
    }
    ASSERT_FALSE(call.empty()) << txt << " names no tree kept as generated";
    EXPECT_EQ(linesOf("'" + checker + "' " + call), linesOf("cat '" + kept[0] + "'")) << call;
  }
  EXPECT_EQ(pathBest(n), 7);
  ASSERT_EQ(std::system(("rm -rf '" + d + "'").c_str()), 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: shrink_test CHECKER PROGRAMS_DIR\n");
    return 2;
  }
  checker = argv[1];
  programs = argv[2];
  return RUN_ALL_TESTS();
}
