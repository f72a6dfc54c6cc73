// Whole runs of the tool, in process, against the brute-force model: every
// small listing there is, a wide sample of the next sizes, and trees of named
// shapes up to the largest count.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../model/gen.hpp"
#include "../model/model.hpp"
#include "../support/seed.hpp"
#include "report.hpp"

namespace {

using model::Tree;

// The path of this test binary, for the replay command.
std::string selfPath() {
  std::string path(4096, '\0');
  const ssize_t len = readlink("/proc/self/exe", path.data(), path.size());
  if (len <= 0 || static_cast<size_t>(len) >= path.size()) {
    return "build/release/tests/differential/differential_test";
  }
  path.resize(static_cast<size_t>(len));
  return path;
}

// The command that reruns the current test on the same data, and, for
// information, the case's own generator seed derived from the base seed
// (0 where the test's data does not depend on the seed).
std::string replay(uint64_t derived) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::ostringstream s;
  s << "replay: CHECKER_SEED=" << baseSeed() << " " << selfPath()
    << " --gtest_filter=" << test->test_suite_name() << "." << test->name();
  if (derived != 0) {
    s << "\n(derived seed " << derived << " of this case, from CHECKER_SEED)";
  } else {
    s << "\n(this test's data does not depend on CHECKER_SEED)";
  }
  return s.str();
}

model::Expected runTool(const Tree& t) {
  std::stringbuf in(model::format(t));
  model::Expected got;
  got.status = runListing(in, got.out, got.err);
  return got;
}

// Empty when the tool agrees with the model on t, else both sides.
std::string disagreement(const Tree& t) {
  const model::Expected want = model::expected(t);
  const model::Expected got = runTool(t);
  if (got.status == want.status && got.out == want.out && got.err == want.err) return "";
  std::ostringstream s;
  s << "expected status " << want.status << ", stdout \"" << want.out << "\", stderr \"" << want.err
    << "\"\n     got status " << got.status << ", stdout \"" << got.out << "\", stderr \""
    << got.err << "\"";
  return s.str();
}

// t without the leaf v, the labels above v moved down by one.
Tree withoutLeaf(const Tree& t, int v) {
  Tree s;
  s.n = t.n - 1;
  for (auto [a, b] : t.edges) {
    if (a == v || b == v) continue;
    s.edges.emplace_back(a - (a > v ? 1 : 0), b - (b > v ? 1 : 0));
  }
  return s;
}

// Drops leaves from a failing tree as long as it keeps failing.
Tree shrink(Tree t) {
  for (bool smaller = true; smaller && t.n > 1;) {
    smaller = false;
    std::vector<int> degree(static_cast<size_t>(t.n) + 1, 0);
    for (auto [a, b] : t.edges) {
      ++degree[static_cast<size_t>(a)];
      ++degree[static_cast<size_t>(b)];
    }
    for (int v = 1; v <= t.n && !smaller; ++v) {
      if (degree[static_cast<size_t>(v)] != 1) continue;
      Tree s = withoutLeaf(t, v);
      if (!disagreement(s).empty()) {
        t = s;
        smaller = true;
      }
    }
  }
  return t;
}

// Runs t through the tool and the model; on a disagreement records a failure
// with the command that replays it and the smallest failing input that leaf
// removal finds. seed is the case's derived seed, 0 if it has none.
// Returns whether they agreed, so that a loop can stop at its first failure.
bool agrees(const Tree& t, const std::string& what, uint64_t seed) {
  const std::string d = disagreement(t);
  if (d.empty()) return true;
  // Shrinking reruns both sides once per leaf tried: cheap only while small.
  const Tree small = model::isTree(t) && t.n <= 300 ? shrink(t) : t;
  ADD_FAILURE() << what << " (n = " << t.n << ")\n"
                << replay(seed) << "\n"
                << (small.n <= 300 ? "smallest failing input:\n" + model::format(small)
                                   : "input too large to print\n")
                << disagreement(small);
  return false;
}

Tree listing(int n, std::vector<std::pair<int, int>> edges) { return Tree{n, std::move(edges)}; }

// Every labelled tree on 1..n, one per Pruefer sequence (n^(n-2) of them).
std::vector<Tree> everyTree(int n) {
  if (n == 1) return {listing(1, {})};
  std::vector<Tree> all;
  std::vector<int> seq(static_cast<size_t>(n - 2), 1);
  for (;;) {
    all.push_back(listing(n, gen::fromPruefer(seq)));
    size_t k = 0;
    while (k < seq.size() && seq[k] == n) seq[k++] = 1;
    if (k == seq.size()) break;
    ++seq[k];
  }
  return all;
}

// The worked examples, with the depths that the definitions give for them
// (-1 where a depth is not stated). They pin the model itself, and the tool
// with it.
TEST(WorkedExamples, ModelAndToolGiveTheStatedDepths) {
  struct Case {
    const char* what;
    Tree t;
    int cutOrder;
    int reference;
  };
  const Case cases[] = {
      {"single vertex", listing(1, {}), 0, 0},
      {"one edge", listing(2, {{1, 2}}), 1, 1},
      {"one edge, reversed", listing(2, {{2, 1}}), 1, 1},
      {"path of 4 in order", listing(4, {{1, 2}, {2, 3}, {3, 4}}), 3, 2},
      {"path of 4 from the middle", listing(4, {{2, 3}, {1, 2}, {3, 4}}), 2, 2},
      {"path of 5 in order", listing(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}}), 4, 3},
      {"star, centre 1", listing(5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}), 4, 4},
      {"star, centre 2", listing(4, {{1, 2}, {2, 3}, {2, 4}}), 3, 3},
      {"path of 7, balanced order", listing(7, {{4, 5}, {2, 3}, {6, 7}, {3, 4}, {1, 2}, {5, 6}}), 3,
       3},
      {"tie that decides the result", listing(7, {{1, 2}, {1, 3}, {2, 4}, {4, 5}, {5, 6}, {5, 7}}),
       -1, 3},
      {"input order decides, first listing",
       listing(7, {{1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {3, 7}}), -1, 4},
      {"input order decides, second listing",
       listing(7, {{3, 7}, {3, 1}, {3, 5}, {1, 2}, {4, 6}, {4, 2}}), -1, 3},
      {"reference deeper than the listing",
       listing(7, {{1, 2}, {3, 4}, {1, 5}, {2, 3}, {4, 7}, {1, 6}}), 3, 4},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(model::isTree(c.t)) << c.what;
    if (c.cutOrder >= 0) {
      EXPECT_EQ(model::cutOrderDepth(c.t), c.cutOrder) << c.what;
    }
    EXPECT_EQ(model::referenceDepth(c.t), c.reference) << c.what;
    agrees(c.t, c.what, 0);
  }
}

// The worked examples that say which edges are cut and in what order, each
// cut as (the endpoint searched first, the other): the tie-breaks and the
// search roots of both sides, which the depth alone need not reveal.
TEST(WorkedExamples, ModelCutsTheStatedEdgesInOrder) {
  using Cuts = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    Tree t;
    Cuts cuts;  // the stated prefix of the cut sequence
  };
  const Case cases[] = {
      {"one edge", listing(2, {{1, 2}}), {{1, 2}}},
      {"one edge, reversed", listing(2, {{2, 1}}), {{1, 2}}},
      {"path of 5: parent side searched from 3, not 1",
       listing(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}}),
       {{3, 4}, {4, 5}, {2, 1}, {2, 3}}},
      {"star, centre 1, leaves in list order",
       listing(5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}),
       {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
      {"star, centre 2", listing(4, {{1, 2}, {2, 3}, {2, 4}}), {{2, 3}, {2, 1}, {2, 4}}},
      {"tie that decides the result",
       listing(7, {{1, 2}, {1, 3}, {2, 4}, {4, 5}, {5, 6}, {5, 7}}),
       {{4, 5}}},
      {"input order decides, first listing",
       listing(7, {{1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {3, 7}}),
       {{1, 2}}},
      {"input order decides, second listing",
       listing(7, {{3, 7}, {3, 1}, {3, 5}, {1, 2}, {4, 6}, {4, 2}}),
       {{1, 3}}},
      {"reference deeper than the listing",
       listing(7, {{1, 2}, {3, 4}, {1, 5}, {2, 3}, {4, 7}, {1, 6}}),
       {{2, 3}}},
  };
  for (const Case& c : cases) {
    Cuts cuts = model::referenceCuts(c.t);
    ASSERT_GE(cuts.size(), c.cuts.size()) << c.what;
    cuts.resize(c.cuts.size());
    EXPECT_EQ(cuts, c.cuts) << c.what;
  }
}

// The deepest find: edge 1 is (n, 1) and edge i is (i + 1, i), a path whose
// union-find chain runs through every vertex. Its cut-order depth is n - 1,
// and as a path its reference depth is ceil(log2 n).
TEST(WorkedExamples, DeepestFind) {
  for (const auto& [n, reference] : {std::pair{40, 6}, std::pair{5004, 13}}) {
    Tree t = listing(n, {{n, 1}});
    for (int i = 2; i < n; ++i) t.edges.emplace_back(i + 1, i);
    EXPECT_EQ(model::cutOrderDepth(t), n - 1);
    EXPECT_EQ(model::referenceDepth(t), reference);
    agrees(t, "deepest find", 0);
  }
}

TEST(WorkedExamples, CyclesAreNotTrees) {
  for (const Tree& t : {listing(3, {{1, 2}, {2, 1}}), listing(3, {{1, 1}, {2, 3}}),
                        listing(4, {{1, 2}, {2, 3}, {3, 1}})}) {
    EXPECT_FALSE(model::isTree(t)) << model::format(t);
    agrees(t, "cycle", 0);
  }
}

// The exhaustive tests below claim every labelled tree; that holds only if the
// enumeration yields n^(n-2) distinct edge sets, each a tree.
TEST(Enumeration, YieldsEveryLabelledTreeOnce) {
  for (int n = 2; n <= 7; ++n) {
    int expected = 1;
    for (int k = 0; k < n - 2; ++k) expected *= n;
    std::vector<std::vector<std::pair<int, int>>> sets;
    for (Tree& t : everyTree(n)) {
      ASSERT_TRUE(model::isTree(t)) << model::format(t);
      for (auto& [a, b] : t.edges) {
        if (a > b) std::swap(a, b);
      }
      std::sort(t.edges.begin(), t.edges.end());
      sets.push_back(t.edges);
    }
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(std::unique(sets.begin(), sets.end()) - sets.begin(), expected) << "n = " << n;
  }
}

// n <= 5: every labelled tree, in every edge order, with every orientation of
// its pairs.
TEST(Exhaustive, EveryTreeEveryOrderEveryOrientationUpTo5) {
  for (int n = 1; n <= 5; ++n) {
    for (const Tree& tree : everyTree(n)) {
      std::vector<size_t> order(tree.edges.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      do {
        for (unsigned flip = 0; flip < (1U << order.size()); ++flip) {
          Tree t = listing(n, {});
          for (size_t i = 0; i < order.size(); ++i) {
            auto [a, b] = tree.edges[order[i]];
            if ((flip >> i & 1U) != 0) std::swap(a, b);
            t.edges.emplace_back(a, b);
          }
          if (!agrees(t, "exhaustive", 0)) return;
        }
      } while (std::next_permutation(order.begin(), order.end()));
    }
  }
}

// n <= 4: every list of n - 1 pairs of labels in 1..n, trees or not: loops,
// repeated pairs and longer cycles must all be refused.
TEST(Exhaustive, EveryListOfPairsUpTo4) {
  for (int n = 1; n <= 4; ++n) {
    const int pairs = n - 1;
    int lists = 1;
    for (int k = 0; k < 2 * pairs; ++k) lists *= n;
    for (int code = 0; code < lists; ++code) {
      Tree t = listing(n, {});
      for (int k = 0, c = code; k < pairs; ++k, c /= n * n) {
        t.edges.emplace_back(c % n + 1, c / n % n + 1);
      }
      if (!agrees(t, "every list of pairs", 0)) return;
    }
  }
}

// n = 6 and 7: every labelled tree in random edge orders and orientations.
TEST(Sampled, EveryTreeInRandomOrdersAt6And7) {
  for (const auto& [n, orders] : {std::pair{6, 40}, std::pair{7, 4}}) {
    const uint64_t seed = baseSeed() * 1000 + static_cast<uint64_t>(n);
    gen::Rng rng(seed);
    for (const Tree& tree : everyTree(n)) {
      for (int k = 0; k < orders; ++k) {
        Tree t = tree;
        for (auto& [a, b] : t.edges) {
          if (rng.coin()) std::swap(a, b);
        }
        rng.shuffle(t.edges);
        if (!agrees(t, "random order", seed)) return;
      }
    }
  }
}

// n = 8 to 40, smallest first so that a fault shows on its smallest tree:
// uniformly random labelled trees, and random trees of degree at most 3,
// whose many near-balanced edges make ties common.
TEST(Sampled, RandomTrees8To40) {
  const uint64_t seed = baseSeed() * 1000 + 200;
  gen::Rng rng(seed);
  for (int n = 8; n <= 40; ++n) {
    for (int k = 0; k < 1200; ++k) {
      const gen::Shape shape = k % 2 == 0 ? gen::Shape::kRandom : gen::Shape::kDegree3;
      if (!agrees(gen::shaped(shape, n, rng), gen::name(shape), seed)) return;
    }
  }
}

// Trees with one pair replaced by a random one: mostly cycles, sometimes
// still a tree, and the tool must tell which.
TEST(Sampled, OnePairReplaced) {
  const uint64_t seed = baseSeed() * 1000 + 100;
  gen::Rng rng(seed);
  for (int k = 0; k < 20000; ++k) {
    const int n = rng.uniform(2, 12);
    Tree t = gen::shaped(gen::Shape::kRandom, n, rng);
    t.edges[static_cast<size_t>(rng.uniform(0, n - 2))] = {rng.uniform(1, n), rng.uniform(1, n)};
    if (!agrees(t, "one pair replaced", seed)) return;
  }
}

int ceilLog2(int n) {
  int k = 0;
  while ((1 << k) < n) ++k;
  return k;
}

// Named shapes from the smallest sizes up to the largest count, each with
// fresh labels, edge order and orientations. Paths and stars also have
// depths that hold for every listing, checked on the model.
TEST(Shapes, AgreeFromSmallToLargest) {
  const gen::Shape shapes[] = {gen::Shape::kPath,   gen::Shape::kStar,   gen::Shape::kCaterpillar,
                               gen::Shape::kBroom,  gen::Shape::kSpider, gen::Shape::kBinary,
                               gen::Shape::kRandom, gen::Shape::kDegree3};
  const int sizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17, 31, 64, 100, 255, 1000, 2048, 5004};
  uint64_t caseSeed = baseSeed() * 1000000;
  for (gen::Shape shape : shapes) {
    for (int n : sizes) {
      const int rounds = n <= 100 ? 20 : n < 5004 ? 3 : 1;
      for (int r = 0; r < rounds; ++r) {
        const uint64_t seed = ++caseSeed;
        gen::Rng rng(seed);
        const Tree t = gen::shaped(shape, n, rng);
        const std::string what = std::string(gen::name(shape)) + " of " + std::to_string(n);
        if (shape == gen::Shape::kPath) {
          EXPECT_EQ(model::referenceDepth(t), ceilLog2(n)) << what << "\n" << replay(seed);
        }
        if (shape == gen::Shape::kStar) {
          EXPECT_EQ(model::referenceDepth(t), n - 1) << what << "\n" << replay(seed);
          EXPECT_EQ(model::cutOrderDepth(t), n - 1) << what << "\n" << replay(seed);
        }
        if (!agrees(t, what, seed)) break;
      }
    }
  }
}

}  // namespace
