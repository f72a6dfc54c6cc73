// --explain and --dot against the brute-force model: every level, side size
// and deepest chain that a person reads, on random trees of every shape.
#include "explain_text.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../model/components.hpp"
#include "../model/gen.hpp"
#include "../model/model.hpp"
#include "../support/explained.hpp"
#include "../support/families.hpp"
#include "../support/seed.hpp"
#include "depth_best.hpp"
#include "explain_dot.hpp"
#include "report.hpp"
#include "setter_generate.hpp"

namespace {

using model::Tree;
using families::familyTree;
using families::kFamily;

// What the tool prints for t with the given options.
std::string run(const Tree& t, bool explain, bool dot, bool colour = false,
                bool summary = false) {
  std::stringbuf in(model::format(t));
  ListingOptions opt;
  opt.explain = explain;
  opt.dot = dot;
  opt.summary = summary;
  std::string out;
  std::string err;
  EXPECT_EQ(runListing(in, out, err, opt, colour), 0) << err;
  return out;
}

// The report's two depths, read back.
std::vector<int> reportDepths(const Tree& t) {
  const std::string out = run(t, false, false);
  int a = -1;
  int b = -1;
  EXPECT_EQ(std::sscanf(out.c_str(),
                        "Recursion depth of your solution: %d\nRecursion depth of std solution: %d",
                        &a, &b),
            2)
      << out;
  return {a, b};
}

// A random tree of a random shape with 1..60 vertices.
Tree randomTree(gen::Rng& rng) {
  const auto shape = static_cast<gen::Shape>(rng.uniform(0, 7));
  return gen::shaped(shape, rng.uniform(1, 60), rng);
}

// The best depth on the third line of the --best report of t; -1, with a
// failure, if the run refuses it.
int reportedBest(const Tree& t, const std::string& what) {
  ListingOptions opt;
  opt.best = true;
  std::string report;
  std::string err;
  std::stringbuf in(model::format(t));
  const int status = runListing(in, report, err, opt);
  if (status != 0) {
    ADD_FAILURE() << what << err;
    return -1;
  }
  const std::string line = "\nRecursion depth of best solution: ";
  return std::stoi(report.substr(report.find(line) + line.size()));
}

// Holds one order's table against the model's places and its depth on the
// report; `what` names the order and the tree.
void expectOrder(const explain::Cuts& c, const ExplainedOrder& shown,
                 const std::vector<model::Place>& want, int reportDepth, const std::string& what) {
  const int m = static_cast<int>(want.size());
  int deepest = 0;
  for (int i = 1; i <= m; ++i) {
    const model::Place& p = want[static_cast<size_t>(i - 1)];
    const auto e = static_cast<size_t>(i);
    ASSERT_EQ(c.level[e], p.level) << what << ", edge " << i;
    ASSERT_EQ(static_cast<size_t>(c.up[e]), p.up) << what << ", edge " << i;
    ASSERT_EQ(c.side[0][e], p.sideFirst) << what << ", edge " << i;
    ASSERT_EQ(c.side[1][e], p.sideSecond) << what << ", edge " << i;
    ASSERT_EQ(shown.level[e - 1], p.level) << what << ", edge " << i;
    deepest = std::max(deepest, p.level);
  }
  EXPECT_EQ(shown.depth, reportDepth) << what;
  EXPECT_EQ(c.depth, reportDepth) << what;
  EXPECT_EQ(deepest, reportDepth) << what;
  // The chain: from the first cut down, each cut the first listed of the
  // deepest ones inside the cut before, as long as the depth, its sides those
  // of the model.
  ASSERT_EQ(static_cast<int>(shown.chainEdge.size()), reportDepth) << what;
  std::vector<int> height(static_cast<size_t>(m) + 1, 1);
  for (int pass = 0; pass < m; ++pass) {
    for (int i = 1; i <= m; ++i) {
      const size_t up = want[static_cast<size_t>(i - 1)].up;
      if (up != 0) height[up] = std::max(height[up], height[static_cast<size_t>(i)] + 1);
    }
  }
  size_t above = 0;
  for (const int e : shown.chainEdge) {
    int first = 0;
    for (int i = m; i >= 1; --i) {
      const bool under = want[static_cast<size_t>(i - 1)].up == above;
      if (under &&
          (first == 0 || height[static_cast<size_t>(i)] >= height[static_cast<size_t>(first)])) {
        first = i;
      }
    }
    ASSERT_EQ(e, first) << what;
    above = static_cast<size_t>(e);
  }
  for (size_t k = 0; k < shown.chainEdge.size(); ++k) {
    const int e = shown.chainEdge[k];
    ASSERT_TRUE(e >= 1 && e <= m) << what;
    const model::Place& p = want[static_cast<size_t>(e - 1)];
    EXPECT_EQ(shown.chainLevel[k], static_cast<int>(k) + 1) << what;
    EXPECT_EQ(p.level, static_cast<int>(k) + 1) << what;
    EXPECT_EQ(p.up, k == 0 ? 0 : static_cast<size_t>(shown.chainEdge[k - 1])) << what;
    EXPECT_EQ(shown.chainSideFirst[k], p.sideFirst) << what;
    EXPECT_EQ(shown.chainSideSecond[k], p.sideSecond) << what;
  }
}

// The components K_k that the listed chain `edges` (input positions) cuts
// one after the other: the whole tree, then the side of each cut that the
// next cut lies in; roots[k] is K_k's end of the cut above (vertex 1 first).
std::vector<model::Component> chainParts(const Tree& t, const std::vector<int>& edges,
                                         std::vector<int>& roots) {
  std::vector<bool> cut(t.edges.size(), false);
  std::vector<model::Component> parts;
  roots.assign(1, 1);
  for (size_t k = 0; k < edges.size(); ++k) {
    parts.push_back(model::componentOf(t, cut, roots.back()));
    const size_t e = static_cast<size_t>(edges[k] - 1);
    cut[e] = true;
    if (k + 1 == edges.size()) break;
    const size_t next = static_cast<size_t>(edges[k + 1] - 1);
    const model::Component first = model::componentOf(t, cut, t.edges[e].first);
    const bool onFirst = std::binary_search(first.edges.begin(), first.edges.end(), next);
    roots.push_back(onFirst ? t.edges[e].first : t.edges[e].second);
  }
  return parts;
}

// The listed chain's steps against the model, on a tree of `shown`'s
// explanation: each step's component K_k (the whole tree, then the side of
// each cut that the next cut lies in), its balanced edge as the reference's
// search from its end of the cut above finds it, its best depth by brute
// force up to `bruteUpTo` vertices, the lost marks and the summary's first
// lost cut and suggestion.
// The std search follows the neighbour order of `searched`, the same tree
// listed in an order of its own (t itself but for the judge's view, where
// it is the test's listing).
void expectSteps(const Tree& t, const Explained& shown, int bruteUpTo, const std::string& what,
                 const Tree& searched) {
  const ExplainedOrder& yours = shown.orders[0];
  const size_t depth = yours.chainEdge.size();
  ASSERT_EQ(yours.chainBest.size(), depth) << what;
  ASSERT_EQ(shown.least, depth == 0 ? 0 : yours.chainBest[0]) << what;
  std::vector<int> roots;
  const std::vector<model::Component> parts = chainParts(t, yours.chainEdge, roots);
  // placeIn[i]: the place in t of pair i of `searched`.
  std::map<std::pair<int, int>, size_t> placeOf;
  for (size_t i = 0; i < t.edges.size(); ++i) {
    placeOf[std::minmax(t.edges[i].first, t.edges[i].second)] = i;
  }
  std::vector<size_t> placeIn(searched.edges.size());
  for (size_t i = 0; i < searched.edges.size(); ++i) {
    placeIn[i] = placeOf.at(std::minmax(searched.edges[i].first, searched.edges[i].second));
  }
  std::vector<bool> cut(t.edges.size(), false);
  int lost = 0;
  int firstLost = -1;
  for (size_t k = 0; k < depth; ++k) {
    const model::Component& part = parts[k];
    const size_t e = static_cast<size_t>(yours.chainEdge[k] - 1);
    ASSERT_TRUE(std::binary_search(part.edges.begin(), part.edges.end(), e)) << what << k;
    std::vector<bool> cutThere(cut.size(), false);
    for (size_t i = 0; i < cut.size(); ++i) cutThere[i] = cut[placeIn[i]];
    const model::Balanced balanced = model::balancedEdge(searched, cutThere, roots[k]);
    ASSERT_LT(balanced.edge, placeIn.size()) << what << "step " << k;
    const size_t here = placeIn[balanced.edge];
    // A pair listed the other way round has its sides the other way too.
    const bool same = t.edges[here].first == searched.edges[balanced.edge].first;
    EXPECT_EQ(yours.chainBalanced[k], static_cast<int>(here) + 1) << what << "step " << k;
    EXPECT_EQ(yours.chainBalancedFirst[k], same ? balanced.sideFirst : balanced.sideSecond)
        << what << "step " << k;
    EXPECT_EQ(yours.chainBalancedSecond[k], same ? balanced.sideSecond : balanced.sideFirst)
        << what << "step " << k;
    const int b = yours.chainBest[k];
    // Larger components against a search of the component alone: most of
    // the column is inferred from bounds, not searched.
    if (part.tree.n <= bruteUpTo) {
      EXPECT_EQ(b, model::bestDepth(part.tree)) << what << "step " << k;
    } else {
      EXPECT_EQ(b, best::depthOf(part.tree.n, part.tree.edges)) << what << "step " << k;
    }
    const int after = k + 1 < depth ? yours.chainBest[k + 1] : 0;
    // b never increases down the chain, and reaches 0 below it.
    EXPECT_LE(after, b) << what << "step " << k;
    // An order of the least depth has no lost step, whatever b shows.
    const bool isLost = after == b && static_cast<int>(depth) > shown.least;
    EXPECT_EQ(yours.chainLost[k], isLost ? 1 : 0) << what << "step " << k;
    if (isLost) {
      ++lost;
      if (firstLost < 0) firstLost = static_cast<int>(k);
    }
    cut[e] = true;
  }
  EXPECT_FALSE(shown.lostAtLeast) << what;
  // The summary says the order has the least depth exactly when it has, and
  // then counts no lost cut and gives no hint.
  EXPECT_EQ(shown.leastLine, static_cast<int>(depth) == shown.least) << what;
  if (shown.leastLine) {
    EXPECT_EQ(shown.lost, -1) << what;
    EXPECT_EQ(shown.firstLostLevel, 0) << what;
    EXPECT_FALSE(shown.againLine) << what;
    return;
  }
  EXPECT_EQ(shown.lost, lost) << what;
  // A chain of D steps from a tree of best depth C holds D - C lost steps at least.
  EXPECT_GE(lost, static_cast<int>(depth) - yours.chainBest[0]) << what;
  ASSERT_GE(firstLost, 0) << what;
  EXPECT_EQ(shown.firstLostLevel, firstLost + 1) << what;
  EXPECT_EQ(shown.firstLostEdge, yours.chainEdge[static_cast<size_t>(firstLost)]) << what;
  EXPECT_TRUE(shown.againLine) << what;
  // The hint is for a step of the chain, whose cut the moved edge goes just
  // before, in a component that the listed order takes deeper than the
  // depth the cuts above leave it, least - step.
  const auto onChain = std::find(yours.chainEdge.begin(), yours.chainEdge.end(), shown.moveBefore);
  ASSERT_TRUE(onChain != yours.chainEdge.end()) << what;
  const auto h = static_cast<size_t>(onChain - yours.chainEdge.begin());
  EXPECT_EQ(shown.reach, yours.chainBest[h]) << what;
  EXPECT_GT(static_cast<int>(depth), shown.least) << what;
  // The moved edge lies in that component, and cut first there it leaves
  // two sides that fit in one level less; on small trees, the step and the
  // edge are the model's plan's.
  const model::Component& part = parts[h];
  const size_t s = static_cast<size_t>(shown.suggested - 1);
  const auto at = std::lower_bound(part.edges.begin(), part.edges.end(), s);
  ASSERT_TRUE(at != part.edges.end() && *at == s) << what;
  const size_t j = static_cast<size_t>(at - part.edges.begin());
  if (t.n <= bruteUpTo) {
    EXPECT_EQ(model::plannedHint(parts, shown.least), std::make_pair(h, j)) << what;
  } else {
    const model::Cut sides = model::cutOf(part.tree, j);
    const int below = shown.least - static_cast<int>(h) - 1;
    EXPECT_LE(best::depthOf(sides.sides[0].tree.n, sides.sides[0].tree.edges), below) << what;
    EXPECT_LE(best::depthOf(sides.sides[1].tree.n, sides.sides[1].tree.edges), below) << what;
  }
}

// Every tree up to 5 vertices in every order, then random trees of every
// shape up to 60 vertices and three large ones: the levels, sides and chains
// that --explain shows and the tool's trees of cuts are the model's, and
// each order's largest level is the depth on the report's line.
TEST(Explain, AgreesWithTheModel) {
  const uint64_t seed = baseSeed() * 1000 + 300;
  gen::Rng rng(seed);
  std::vector<Tree> trees;
  for (int k = 0; k < 1500; ++k) trees.push_back(randomTree(rng));
  trees.push_back(gen::shaped(gen::Shape::kPath, 5004, rng));
  trees.push_back(gen::shaped(gen::Shape::kRandom, 5004, rng));
  trees.push_back(gen::shaped(gen::Shape::kSpider, 2000, rng));
  for (const Tree& t : trees) {
    const std::vector<int> depth = reportDepths(t);
    const std::string text = run(t, true, false);
    const explain::Cuts yours = explain::listed();
    const explain::Cuts ref = explain::reference();
    const std::string what = "seed " + std::to_string(seed) + ", tree\n" + model::format(t);
    Explained shown;
    ASSERT_EQ(readExplained(text, shown), "") << what << text;
    ASSERT_EQ(shown.orders.size(), 2U) << what;
    EXPECT_EQ(shown.orders[0].name, "your");
    EXPECT_EQ(shown.orders[1].name, "std");
    const std::vector<model::Place> wantYours = model::cutOrderPlaces(t);
    const std::vector<model::Place> wantRef = model::referencePlaces(t);
    expectOrder(yours, shown.orders[0], wantYours, depth[0], "your solution, " + what);
    expectOrder(ref, shown.orders[1], wantRef, depth[1], "std solution, " + what);
    int deeper = 0;
    for (size_t i = 0; i < t.edges.size(); ++i) {
      const int d = wantYours[i].level - wantRef[i].level;
      EXPECT_EQ(shown.marked[i], d > 0 ? d : 0) << what << "edge " << i + 1;
      EXPECT_EQ(shown.pairs[i], t.edges[i]) << what;
      deeper += d > 0 ? 1 : 0;
    }
    EXPECT_EQ(shown.deeper, deeper) << what;
    EXPECT_EQ(shown.against, "std") << what;
    EXPECT_EQ(shown.deeperHeader, "deeper") << what;
    ASSERT_EQ(shown.summaryDepth.size(), 2U) << what;
    EXPECT_EQ(shown.summaryDepth[0], std::make_pair(std::string("your"), depth[0])) << what;
    EXPECT_EQ(shown.summaryDepth[1], std::make_pair(std::string("std"), depth[1])) << what;
    if (t.n <= 60) expectSteps(t, shown, 12, what, t);
    if (HasFailure()) return;
  }
}

// Deep chains on every shape, up to 256 vertices (where nothing is left
// unknown): the edges listed breadth first from a vertex, and the other way
// round (leaves first, so that the chain peels them one by one). Every step's
// best depth, inferred from bounds or searched, is that of a search of the
// component alone; balanced edges, lost marks and the suggestion as above.
TEST(Explain, StepsOfDeepChainsAreTheirComponents) {
  const uint64_t seed = baseSeed() * 1000 + 308;
  gen::Rng rng(seed);
  for (int s = 0; s <= static_cast<int>(gen::Shape::kStars4); ++s) {
    for (const bool leavesFirst : {false, true}) {
      const Tree shaped = gen::shaped(static_cast<gen::Shape>(s), rng.uniform(150, 256), rng);
      // Breadth first from the first pair's first label.
      std::vector<std::vector<std::pair<int, int>>> at(static_cast<size_t>(shaped.n) + 1);
      for (const auto& [a, b] : shaped.edges) {
        at[static_cast<size_t>(a)].emplace_back(a, b);
        at[static_cast<size_t>(b)].emplace_back(b, a);
      }
      Tree t{shaped.n, {}};
      std::vector<bool> seen(at.size(), false);
      std::vector<int> queue{shaped.edges.empty() ? 1 : shaped.edges[0].first};
      seen[static_cast<size_t>(queue[0])] = true;
      for (size_t q = 0; q < queue.size(); ++q) {
        for (const auto& [a, b] : at[static_cast<size_t>(queue[q])]) {
          if (seen[static_cast<size_t>(b)]) continue;
          seen[static_cast<size_t>(b)] = true;
          queue.push_back(b);
          t.edges.emplace_back(a, b);
        }
      }
      if (leavesFirst) std::reverse(t.edges.begin(), t.edges.end());
      const std::string what = "seed " + std::to_string(seed) + ", shape " +
                               gen::name(static_cast<gen::Shape>(s)) + ", tree\n" +
                               model::format(t);
      const std::string text = run(t, true, false);
      Explained shown;
      ASSERT_EQ(readExplained(text, shown), "") << what << text;
      EXPECT_EQ(shown.orders[0].depth, model::cutOrderDepth(t)) << what;
      expectSteps(t, shown, 12, what, t);
      if (HasFailure()) return;
    }
  }
}

// One tree of each shape on n vertices (n from 2 to 8): the trees that the
// Pruefer sequences give, one of each class of trees that relabelling makes
// equal, told apart by the least, over the roots, of the rooted tree's
// canonical string ("(" + the children's strings sorted + ")").
std::vector<Tree> everyShape(int n) {
  std::vector<Tree> out;
  std::vector<std::string> seen;
  std::vector<int> seq(static_cast<size_t>(n - 2), 1);
  for (;;) {
    const Tree t{n, n == 2 ? std::vector<std::pair<int, int>>{{1, 2}} : gen::fromPruefer(seq)};
    std::vector<std::vector<int>> adj(static_cast<size_t>(n) + 1);
    for (const auto& [a, b] : t.edges) {
      adj[static_cast<size_t>(a)].push_back(b);
      adj[static_cast<size_t>(b)].push_back(a);
    }
    const std::function<std::string(int, int)> canon = [&](int v, int p) {
      std::vector<std::string> kids;
      for (const int u : adj[static_cast<size_t>(v)]) {
        if (u != p) kids.push_back(canon(u, v));
      }
      std::sort(kids.begin(), kids.end());
      std::string c = "(";
      for (const std::string& k : kids) c += k;
      return c + ")";
    };
    std::string least;
    for (int r = 1; r <= n; ++r) {
      const std::string c = canon(r, 0);
      if (least.empty() || c < least) least = c;
    }
    if (std::find(seen.begin(), seen.end(), least) == seen.end()) {
      seen.push_back(least);
      out.push_back(t);
    }
    // The next sequence, as a number in base n with digits 1..n.
    size_t i = 0;
    while (i < seq.size() && seq[i] == n) seq[i++] = 1;
    if (i == seq.size()) break;
    ++seq[i];
  }
  return out;
}

// A pair's key that does not change when the pairs are reordered: the
// smaller label times 64 plus the larger (labels up to 12 here).
size_t at(const Tree& t, size_t i) {
  return static_cast<size_t>(std::min(t.edges[i].first, t.edges[i].second)) * 64 +
         static_cast<size_t>(std::max(t.edges[i].first, t.edges[i].second));
}

// What the summary says of listing t, held against the brute force: the
// least-depth line exactly when the listed order's depth is the least of any
// order; otherwise a lost cut on the deepest chain, and the hint of the
// model's plan: the step of the chain it is for, and the edge moved to just
// before that step's cut.
// `known` keeps the least depth of each component of the tree (by its pairs'
// indices), which the listings share.
using KnownParts = std::map<std::vector<size_t>, int>;
void expectSummaryOf(const Tree& t, int least, KnownParts& known, const std::string& what) {
  const std::string text = run(t, true, false, false, true);
  // The summary alone, and the chain that its first lost cut lies on.
  const std::vector<int> chain = explain::chain(explain::listed());
  Explained shown;
  std::istringstream lines(text);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line) && line == "summary") << what << text;
  while (std::getline(lines, line)) ASSERT_TRUE(readSummaryLine(line, shown)) << what << line;
  const int depth = model::cutOrderDepth(t);
  ASSERT_EQ(shown.least, least) << what;
  ASSERT_EQ(shown.leastLine, depth == least) << what << text;
  if (depth == least) return;
  ASSERT_GT(shown.firstLostLevel, 0) << what << text;
  ASSERT_EQ(chain[static_cast<size_t>(shown.firstLostLevel - 1)], shown.firstLostEdge) << what;
  std::vector<int> roots;
  const std::vector<model::Component> parts = chainParts(t, chain, roots);
  // The step and the edge of the model's plan.
  const auto [h, j] = model::plannedHint(parts, least);
  ASSERT_LT(h, parts.size()) << what << text;
  const model::Component& part = parts[h];
  // The pairs of t as the tree first listed them, so that `known` holds
  // for every listing of it.
  std::vector<size_t> key;
  for (const size_t i : part.edges) key.push_back(at(t, i));
  std::sort(key.begin(), key.end());
  auto found = known.find(key);
  if (found == known.end()) found = known.emplace(key, model::bestDepth(part.tree)).first;
  const int reach = found->second;
  ASSERT_EQ(shown.reach, reach) << what << text;
  // The listing restricted to the component is the order it is cut in.
  ASSERT_GT(model::cutOrderDepth(part.tree), reach) << what << text;
  ASSERT_EQ(shown.moveBefore, static_cast<int>(part.edges.front()) + 1) << what << text;
  ASSERT_EQ(shown.suggested, static_cast<int>(part.edges[j]) + 1) << what << text;
}

// Every listing of every tree up to 8 vertices (each order of its pairs, one
// tree of each shape), and random listings of random trees of 9 to 12.
TEST(Explain, LeastDepthIsSaidExactlyWhenItIs) {
  for (int n = 1; n <= 8; ++n) {
    for (Tree t : n == 1 ? std::vector<Tree>{Tree{1, {}}} : everyShape(n)) {
      const int least = model::bestDepth(t);
      std::sort(t.edges.begin(), t.edges.end());
      KnownParts known;
      do {
        expectSummaryOf(t, least, known, "tree\n" + model::format(t));
        if (HasFailure()) return;
      } while (std::next_permutation(t.edges.begin(), t.edges.end()));
    }
  }
  const uint64_t seed = baseSeed() * 1000 + 309;
  gen::Rng rng(seed);
  for (int k = 0; k < 3000; ++k) {
    const Tree t = gen::shaped(gen::Shape::kRandom, rng.uniform(9, 12), rng);
    KnownParts known;
    expectSummaryOf(t, model::bestDepth(t), known, "seed " + std::to_string(seed) + ", tree\n" +
                                                model::format(t));
    if (HasFailure()) return;
  }
}

// Writes `text` to the file at `path`.
void writeFile(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// The explanation of `order` as checker --explain IN OUT gives it, IN the
// listing `test`, OUT the pairs of `order` alone.
std::string explainedFiles(const Tree& test, const Tree& order) {
  const std::string dir = ::testing::TempDir();
  ListingOptions opt;
  opt.explain = true;
  // The process's own names: builds of other presets may run this test at
  // the same time.
  const std::string pid = std::to_string(::getpid());
  opt.files = {dir + "/explain_test_hint_in." + pid, dir + "/explain_test_hint_out." + pid};
  writeFile(opt.files[0], model::format(test));
  const std::string pairs = model::format(order);
  writeFile(opt.files[1], pairs.substr(pairs.find('\n') + 1));
  std::string text;
  std::string err;
  EXPECT_EQ(explainFiles(opt, text, err, false), 0) << err;
  std::remove(opt.files[0].c_str());
  std::remove(opt.files[1].c_str());
  return text;
}

// The middle of `v` (the upper one of two), which it sorts.
template <typename T>
T median(std::vector<T>& v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? T() : v[v.size() / 2];
}

// Following the hints as the summary words them: move edge F to just before
// edge E, explain the new order again, and so on until the summary says that
// the order has the least depth. From random listings of every family, up to
// 300 vertices, on standard input and as checker --explain IN OUT (IN the
// first listing), it ends at the least depth C within 3(n - 1) moves; a move
// deepens the order by one at most. Prints the median moves per family and
// the median and largest share of n - 1 they are, for the docs.
TEST(Explain, FollowingTheHintsEndsAtTheLeastDepth) {
  const uint64_t seed = baseSeed() * 1000 + 305;
  gen::Rng rng(seed);
  std::string figures;
  for (int f = 0; f < 5; ++f) {
    for (const bool files : {false, true}) {
      std::vector<int> moveCounts;
      std::vector<double> shares;
      int deepened = 0;
      int allMoves = 0;
      double most = 0;
      for (int k = 0; k < 40; ++k) {
        const Tree test = familyTree(f, rng.uniform(2, 300), rng);
        const std::string what = "seed " + std::to_string(seed) + ", " + kFamily[f] +
                                 (files ? " as IN OUT" : " on standard input") + ", tree\n" +
                                 model::format(test);
        const int best = reportedBest(test, what);
        Tree t = test;
        int moves = 0;
        int before = -1;
        for (;; ++moves) {
          const std::string text = files ? explainedFiles(test, t) : run(t, true, false);
          Explained shown;
          ASSERT_EQ(readExplained(text, shown), "") << what << text;
          const int depth = shown.orders[0].depth;
          ASSERT_EQ(depth, model::cutOrderDepth(t)) << what;
          ASSERT_EQ(shown.least, best) << what;
          if (before >= 0) {
            EXPECT_LE(depth, before + 1) << what;
            deepened += depth > before ? 1 : 0;
          }
          before = depth;
          if (shown.leastLine) {
            EXPECT_EQ(depth, best) << what;
            break;
          }
          ASSERT_LT(moves, 3 * (t.n - 1)) << what << "now:\n" << model::format(t);
          ASSERT_GT(shown.firstLostLevel, 0) << what << text;
          const auto from = static_cast<std::ptrdiff_t>(shown.suggested - 1);
          const auto to = static_cast<std::ptrdiff_t>(shown.moveBefore - 1);
          ASSERT_LT(to, from) << what << text;
          std::rotate(t.edges.begin() + to, t.edges.begin() + from, t.edges.begin() + from + 1);
        }
        moveCounts.push_back(moves);
        allMoves += moves;
        shares.push_back(static_cast<double>(moves) / (test.n - 1));
        most = std::max(most, shares.back());
        if (HasFailure()) return;
      }
      const double share = median(shares);
      char line[200];
      std::snprintf(line, sizeof line,
                    "%s%s: median moves %d, median share of n - 1 %.3f, largest %.3f, "
                    "deepening moves %d of %d\n",
                    kFamily[f], files ? " (IN OUT)" : "", median(moveCounts), share, most,
                    deepened, allMoves);
      figures += line;
    }
  }
  std::printf("%s", figures.c_str());
}

// Follows the hints from listing t to the least depth; every listing above
// it must name a move. Returns how many of the summaries named a lost cut
// below the top that the searches let through.
int followToTheLeast(Tree t, const std::string& what) {
  int belowTheTop = 0;
  for (int moves = 0;; ++moves) {
    Explained shown;
    std::istringstream lines(run(t, true, false, false, true));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      EXPECT_TRUE(readSummaryLine(line, shown)) << what << line;
      if (!readSummaryLine(line, shown)) return belowTheTop;
    }
    if (shown.leastLine) break;
    EXPECT_LT(moves, 3 * (t.n - 1)) << what;
    EXPECT_GT(shown.suggested, 0) << what << ", after " << moves << " moves";
    if (moves >= 3 * (t.n - 1) || shown.suggested <= 0) return belowTheTop;
    belowTheTop += shown.firstLostSure ? 0 : 1;
    const auto from = static_cast<std::ptrdiff_t>(shown.suggested - 1);
    const auto to = static_cast<std::ptrdiff_t>(shown.moveBefore - 1);
    EXPECT_LT(to, from) << what;
    if (to >= from) return belowTheTop;
    std::rotate(t.edges.begin() + to, t.edges.begin() + from, t.edges.begin() + from + 1);
  }
  EXPECT_EQ(model::cutOrderDepth(t), reportedBest(t, what)) << what;
  return belowTheTop;
}

// Large double brooms, where the chain peels bristles one by one and the
// work's bound can stop the walk down it long before its first lost step:
// from random listings of two, and from a listing where the bound does stop
// it, every listing above the least depth still names a move, and following
// them ends at the least depth.
TEST(Explain, HintsOnLargeDoubleBroomsEndAtTheLeastDepth) {
  gen::Rng rng(3);
  for (int k = 0; k < 2; ++k) {
    const int n = rng.uniform(1000, 2000);
    followToTheLeast(familyTree(2, n, rng), "double broom " + std::to_string(k) + " of seed 3, " +
                                                 std::to_string(n) + " vertices");
  }
  // A listing of 1817 vertices whose chain the searches cannot follow down
  // to its first lost cut: 69 cuts are known not to be lost, and the summary
  // names a lost cut below them, with a move from there.
  std::ifstream in(DATA_DIR "/double_broom_below_the_top.txt");
  Tree t;
  ASSERT_TRUE(in >> t.n) << "cannot read " DATA_DIR "/double_broom_below_the_top.txt";
  for (int a = 0, b = 0; in >> a >> b;) t.edges.emplace_back(a, b);
  ASSERT_EQ(t.edges.size(), static_cast<size_t>(t.n - 1));
  EXPECT_GT(followToTheLeast(t, "double_broom_below_the_top.txt"), 0);
}

// The fewest moves (one pair taken out and put back at any place) that turn
// the listing t into one of depth `least`: a breadth-first search over
// listings, each cut as the model cuts it.
int fewestMoves(const Tree& t, int least) {
  std::vector<std::vector<std::pair<int, int>>> level{t.edges};
  std::set<std::vector<std::pair<int, int>>> seen{t.edges};
  for (int moves = 0;; ++moves) {
    std::vector<std::vector<std::pair<int, int>>> next;
    for (const auto& edges : level) {
      if (model::cutOrderDepth(Tree{t.n, edges}) == least) return moves;
      for (size_t from = 0; from < edges.size(); ++from) {
        for (size_t to = 0; to < edges.size(); ++to) {
          if (to == from) continue;
          auto moved = edges;
          moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(from));
          moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(to), edges[from]);
          if (seen.insert(moved).second) next.push_back(std::move(moved));
        }
      }
    }
    level.swap(next);
  }
}

// How many hints, followed as the summary words them, take the listing t to
// the least depth.
int movesFollowingHints(Tree t) {
  for (int moves = 0;; ++moves) {
    const std::string text = run(t, true, false);
    Explained shown;
    EXPECT_EQ(readExplained(text, shown), "") << text;
    if (shown.leastLine || shown.suggested < 1 || moves > 3 * t.n) return moves;
    const auto from = static_cast<std::ptrdiff_t>(shown.suggested - 1);
    const auto to = static_cast<std::ptrdiff_t>(shown.moveBefore - 1);
    std::rotate(t.edges.begin() + to, t.edges.begin() + from, t.edges.begin() + from + 1);
  }
}

// How close the hints come to the fewest moves that any change of the
// listing needs, where a search over every listing is small enough: random
// listings of Pruefer trees and caterpillars of 6 to 10 vertices. The hints
// never take fewer (that would be a fault of one of the two counts) and at
// most two more. Prints both medians as shares of n - 1, for the docs: a
// bound on the share that the fewest moves exceed cannot be met by any hint.
TEST(Explain, HintsTakeAboutTheFewestMoves) {
  const uint64_t seed = baseSeed() * 1000 + 310;
  gen::Rng rng(seed);
  std::string figures;
  for (const int f : {0, 1}) {
    std::vector<double> fewest;
    std::vector<double> hinted;
    int more = 0;
    for (int k = 0; k < 60; ++k) {
      const Tree t = familyTree(f, rng.uniform(6, 10), rng);
      const std::string what = "seed " + std::to_string(seed) + ", tree\n" + model::format(t);
      const int least = model::bestDepth(t);
      const int few = fewestMoves(t, least);
      const int hints = movesFollowingHints(t);
      EXPECT_GE(hints, few) << what;
      EXPECT_LE(hints, few + 2) << what;
      more += hints - few;
      fewest.push_back(static_cast<double>(few) / (t.n - 1));
      hinted.push_back(static_cast<double>(hints) / (t.n - 1));
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s, 6 to 10 vertices: median share of n - 1, fewest moves %.3f, "
                  "following the hints %.3f; %d moves more in all\n",
                  kFamily[f], median(fewest), median(hinted), more);
    figures += line;
  }
  std::printf("%s", figures.c_str());
}

// On the path of 5004 vertices listed from an end, the summary comes first:
// b_k is ceil(log2) of the 5005 - k vertices left, which drops by one exactly
// 13 times, so 4990 of the 5003 cuts are lost, the first one at the top, and
// the edges that reach 13 there leave two sides of at most 4096 vertices
// each (edges 908 to 4096), of which edge 2502 leaves 2502 | 2502.
TEST(Explain, SummaryComesFirstOnALongChain) {
  gen::Rng rng(baseSeed() * 1000 + 306);
  const Tree t = gen::shaped(gen::Shape::kPath, 5004, rng);
  Tree listed{t.n, {}};
  for (int i = 1; i < t.n; ++i) listed.edges.emplace_back(i, i + 1);
  const std::string text = run(listed, true, false);
  Explained shown;
  ASSERT_EQ(readExplained(text, shown), "");
  EXPECT_LE(shown.summaryLines, 10);
  EXPECT_EQ(shown.least, 13);
  EXPECT_EQ(shown.lost, 4990);
  EXPECT_FALSE(shown.lostAtLeast);
  EXPECT_EQ(shown.firstLostLevel, 1);
  EXPECT_EQ(shown.reach, 13);
  EXPECT_EQ(shown.suggested, 2502);
  EXPECT_EQ(shown.moveBefore, 1);
  const std::string summary = run(listed, true, false, false, true);
  EXPECT_LT(std::count(summary.begin(), summary.end(), '\n'), 20);
  EXPECT_EQ(text.compare(0, summary.size(), summary), 0);
}

// Every shape of --generate at 5004 vertices (or the largest count below it
// that the shape takes), as generated and relabelled and shuffled: no line
// of --explain is wider than 200 characters, whatever the depth, the chain
// or the labels. Prints the widest line found, for the docs.
TEST(Explain, NoLineIsWiderThan200OnEveryShape) {
  std::istringstream names(generate::list());
  size_t widest = 0;
  std::string where;
  for (std::string line; std::getline(names, line);) {
    const std::string shape = line.substr(0, line.find(' '));
    for (const bool shuffle : {false, true}) {
      generate::Pairs pairs;
      std::string err;
      int count = 5004;
      while (count > 4990 && !generate::pairs(shape, count, 7, shuffle, pairs, err)) --count;
      ASSERT_GT(count, 4990) << shape << ": " << err;
      std::stringbuf in(generate::text(count, pairs));
      ListingOptions opt;
      opt.explain = true;
      std::string text;
      ASSERT_EQ(runListing(in, text, err, opt), 0) << shape << ": " << err;
      Explained shown;
      ASSERT_EQ(readExplained(text, shown), "") << shape;
      EXPECT_LE(shown.widest, 200U) << shape << (shuffle ? ", shuffled" : ", as generated");
      if (shown.widest > widest) {
        widest = shown.widest;
        where = shape + (shuffle ? ", shuffled" : ", as generated");
      }
    }
  }
  std::printf("widest line: %zu characters (%s)\n", widest, where.c_str());
}

// The judge's view: a random order of a random test, both written to files,
// is explained as the model cuts it, against the model's std of the test's
// listing, its edges as the order lists them, with the steps of the listed
// chain (balanced edges from the test's neighbour order) the model's too,
// and the hint the one the order gets on standard input.
TEST(Explain, JudgesViewIsTheModelsOfBothFiles) {
  const uint64_t seed = baseSeed() * 1000 + 307;
  gen::Rng rng(seed);
  const std::string dir = ::testing::TempDir();
  const std::string inPath = dir + "/explain_test_in";
  const std::string outPath = dir + "/explain_test_out";
  for (int k = 0; k < 300; ++k) {
    const Tree test = randomTree(rng);
    Tree order = test;
    for (size_t i = order.edges.size(); i > 1; --i) {
      std::swap(order.edges[i - 1],
                order.edges[static_cast<size_t>(rng.uniform(0, static_cast<int>(i) - 1))]);
    }
    for (auto& [a, b] : order.edges) {
      if (rng.uniform(0, 1) == 1) std::swap(a, b);
    }
    const bool listing = rng.uniform(0, 1) == 1;
    std::string outText = model::format(order);
    if (!listing) outText = outText.substr(outText.find('\n') + 1);
    {
      std::FILE* f = std::fopen(inPath.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs(model::format(test).c_str(), f);
      std::fclose(f);
      f = std::fopen(outPath.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs(outText.c_str(), f);
      std::fclose(f);
    }
    ListingOptions opt;
    opt.explain = true;
    opt.files = {inPath, outPath};
    if (listing) opt.output = ListingOptions::Output::listing;
    std::string text;
    std::string err;
    const std::string what = "seed " + std::to_string(seed) + ", test\n" + model::format(test) +
                             "order\n" + model::format(order);
    ASSERT_EQ(explainFiles(opt, text, err, false), 0) << what << err;
    Explained shown;
    ASSERT_EQ(readExplained(text, shown), "") << what << text;
    const std::vector<model::Place> yours = model::cutOrderPlaces(order);
    const std::vector<model::Place> ref = model::referencePlaces(test);
    std::map<std::pair<int, int>, size_t> inTest;
    for (size_t i = 0; i < test.edges.size(); ++i) {
      inTest[std::minmax(test.edges[i].first, test.edges[i].second)] = i;
    }
    int stdDepth = 0;
    for (size_t j = 0; j < order.edges.size(); ++j) {
      const model::Place& r =
          ref[inTest.at(std::minmax(order.edges[j].first, order.edges[j].second))];
      EXPECT_EQ(shown.orders[0].level[j], yours[j].level) << what << "edge " << j + 1;
      EXPECT_EQ(shown.orders[1].level[j], r.level) << what << "edge " << j + 1;
      EXPECT_EQ(shown.pairs[j], order.edges[j]) << what;
      stdDepth = std::max(stdDepth, r.level);
    }
    EXPECT_EQ(shown.orders[1].depth, model::referenceDepth(test)) << what;
    EXPECT_EQ(shown.orders[1].depth, stdDepth) << what;
    expectSteps(order, shown, 12, what, test);
    // The same order on standard input gets the same hint: it depends on
    // the order and the tree alone, not on the listing the std searches.
    Explained alone;
    ASSERT_EQ(readExplained(run(order, true, false), alone), "") << what;
    EXPECT_EQ(alone.leastLine, shown.leastLine) << what;
    EXPECT_EQ(alone.firstLostEdge, shown.firstLostEdge) << what;
    EXPECT_EQ(alone.suggested, shown.suggested) << what;
    if (HasFailure()) return;
  }
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
}

// The hook for an order given by ranks: listing the edges by decreasing rank
// rebuilds the tree of cuts of the order that the ranks come from.
TEST(Explain, RankedOrderRebuildsTheOrderItComesFrom) {
  const uint64_t seed = baseSeed() * 1000 + 301;
  gen::Rng rng(seed);
  for (int k = 0; k < 500; ++k) {
    const Tree t = randomTree(rng);
    run(t, false, false);
    const explain::Cuts yours = explain::listed();
    const explain::Cuts ref = explain::reference();
    const int m = t.n - 1;
    std::vector<int> byPosition(static_cast<size_t>(t.n), 0);
    std::vector<int> byLevel(static_cast<size_t>(t.n), 0);
    for (int i = 1; i <= m; ++i) {
      byPosition[static_cast<size_t>(i)] = m - i;
      byLevel[static_cast<size_t>(i)] = ref.depth - ref.level[static_cast<size_t>(i)];
    }
    const ::Tree listing = treeOf(t.n, t.edges);
    const explain::Cuts again = explain::ranked(listing, byPosition);
    const explain::Cuts refAgain = explain::ranked(listing, byLevel);
    // A third order, as --best will give it: its own summary and column.
    const explain::Steps walk = explain::steps(yours, explain::chain(yours));
    const std::string text = explain::text({yours, ref, refAgain}, walk, false, false);
    const std::string graph = dot::graph({yours, ref, refAgain}, walk, "");
    const std::vector<int> refChain = explain::chain(ref);
    const std::string what = "seed " + std::to_string(seed) + ", tree\n" + model::format(t);
    EXPECT_EQ(again.depth, yours.depth) << what;
    EXPECT_EQ(again.level, yours.level) << what;
    EXPECT_EQ(again.up, yours.up) << what;
    EXPECT_EQ(again.side[0], yours.side[0]) << what;
    EXPECT_EQ(again.side[1], yours.side[1]) << what;
    EXPECT_EQ(refAgain.depth, ref.depth) << what;
    EXPECT_EQ(refAgain.level, ref.level) << what;
    EXPECT_EQ(refAgain.up, ref.up) << what;
    EXPECT_EQ(refAgain.side[0], ref.side[0]) << what;
    EXPECT_EQ(refAgain.side[1], ref.side[1]) << what;
    Explained shown;
    ASSERT_EQ(readExplained(text, shown), "") << what << text;
    ASSERT_EQ(shown.orders.size(), 3U) << what;
    EXPECT_EQ(shown.orders[2].name, "best") << what;
    EXPECT_EQ(shown.orders[2].depth, ref.depth) << what;
    EXPECT_EQ(shown.orders[2].level, std::vector<int>(ref.level.begin() + 1, ref.level.end()))
        << what;
    EXPECT_EQ(shown.orders[2].chainEdge, refChain) << what;
    if (m >= 1) {
      const std::string first = "<td>#1</td><td>" + std::to_string(yours.level[1]) + " / " +
                                std::to_string(ref.level[1]) + " / " +
                                std::to_string(ref.level[1]) + "</td>";
      const size_t line = graph.find("  " + std::to_string(t.edges[0].first) + " -- " +
                                     std::to_string(t.edges[0].second) + " [label=<");
      ASSERT_NE(line, std::string::npos) << what << graph;
      EXPECT_EQ(graph.find(first, line), graph.find("<td>#1</td>", line)) << what << graph;
      EXPECT_NE(graph.find(first, line), std::string::npos) << what << graph;
    }
    if (HasFailure()) return;
  }
}

// Colours change nothing but the escapes, and never reach a graph.
TEST(Explain, ColourIsOnlyEscapes) {
  gen::Rng rng(baseSeed() * 1000 + 302);
  for (int k = 0; k < 50; ++k) {
    const Tree t = randomTree(rng);
    const std::string plain = run(t, true, false);
    const std::string coloured = run(t, true, false, true);
    const std::string graph = run(t, true, true, true);
    EXPECT_EQ(plain.find('\033'), std::string::npos);
    EXPECT_NE(coloured.find("\033[1m"), std::string::npos);
    EXPECT_EQ(graph.find('\033'), std::string::npos);
    std::string stripped;
    for (size_t i = 0; i < coloured.size(); ++i) {
      if (coloured[i] == '\033') {
        i = coloured.find('m', i);
      } else {
        stripped += coloured[i];
      }
    }
    EXPECT_EQ(stripped, plain) << model::format(t);
  }
}

// The graph: one node per vertex and one edge per pair as listed, each edge
// labelled with its two levels, coloured by the listed level, the chain bold.
TEST(Dot, EdgesCarryTheModelsLevels) {
  const uint64_t seed = baseSeed() * 1000 + 303;
  gen::Rng rng(seed);
  for (int k = 0; k < 500; ++k) {
    const Tree t = randomTree(rng);
    const std::string explained = run(t, true, false);
    const std::string graph = run(t, false, true);
    const std::string both = run(t, true, true);
    const std::string what = "seed " + std::to_string(seed) + ", tree\n" + model::format(t);
    Explained shown;
    ASSERT_EQ(readExplained(explained, shown), "") << what;
    const std::vector<int> chain = shown.orders[0].chainEdge;
    const std::vector<model::Place> yours = model::cutOrderPlaces(t);
    const std::vector<model::Place> ref = model::referencePlaces(t);
    const int depth = shown.orders[0].depth;
    std::istringstream lines(graph);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "graph checker {") << what;
    int nodes = 0;
    size_t edges = 0;
    std::string last;
    while (std::getline(lines, line)) {
      last = line;
      int a = 0;
      int b = 0;
      int l0 = 0;
      int l1 = 0;
      int colour = 0;
      int used = 0;
      if (std::sscanf(line.c_str(), "  %d -- %d [label=<%n", &a, &b, &used) == 2 && used > 0) {
        ASSERT_LT(edges, t.edges.size()) << what;
        EXPECT_EQ(std::make_pair(a, b), t.edges[edges]) << what;
        // The label's cells: the chain's step when on it, #position, levels.
        std::vector<std::string> cells;
        const size_t end = line.find("</table>>");
        ASSERT_NE(end, std::string::npos) << what << line;
        for (size_t at = line.find("<td"); at < end; at = line.find("<td", at + 1)) {
          std::string cell = line.substr(line.find('>', at) + 1);
          cell = cell.substr(0, cell.find("</td>"));
          if (cell.compare(0, 5, "<font") == 0) cell = cell.substr(cell.find('>') + 1);
          cells.push_back(cell.substr(0, cell.find('<')));
        }
        const int edge = static_cast<int>(edges) + 1;
        const auto onChain = std::find(chain.begin(), chain.end(), edge);
        const bool bold = onChain != chain.end();
        // The summary's edges: the first lost cut, a red box "lost" after
        // its step, dashed; the edge to move, a blue box "move", blue (the
        // hint can be for a step above the lost cut and move that cut).
        const bool lost = edge == shown.firstLostEdge;
        const bool moved = edge == shown.suggested;
        ASSERT_EQ(cells.size(), 2U + (bold ? 1U : 0U) + (lost ? 1U : 0U) + (moved ? 1U : 0U))
            << what << line;
        if (bold) {
          EXPECT_EQ(cells[0], std::to_string(onChain - chain.begin() + 1)) << what << line;
        }
        const size_t box = bold ? 1 : 0;
        if (lost) {
          EXPECT_EQ(cells[box], "lost") << what << line;
        }
        if (moved) {
          EXPECT_EQ(cells[box + (lost ? 1 : 0)], "move") << what << line;
        }
        EXPECT_EQ(cells[cells.size() - 2], "#" + std::to_string(edges + 1)) << what << line;
        l0 = -1;
        l1 = -1;
        EXPECT_EQ(std::sscanf(cells.back().c_str(), "%d / %d", &l0, &l1), 2) << what << line;
        EXPECT_EQ(l0, yours[edges].level) << what;
        EXPECT_EQ(l1, ref[edges].level) << what;
        const std::string blue = "</table>>, color=\"#2171b5\"";
        if (moved) {
          EXPECT_EQ(line.compare(end, blue.size(), blue), 0) << what << line;
          used = static_cast<int>(blue.size());
        } else {
          EXPECT_EQ(std::sscanf(line.c_str() + end, "</table>>, color=\"/ylorrd9/%d\"%n", &colour,
                                &used),
                    1)
              << what << line;
          EXPECT_EQ(colour, 3 + 6 * l0 / depth) << what;
        }
        EXPECT_EQ(line.substr(end + static_cast<size_t>(used)),
                  lost           ? ", style=\"bold,dashed\", penwidth=3];"
                  : bold || moved ? ", style=bold, penwidth=3];"
                                  : "];")
            << what;
        ++edges;
      } else if (std::sscanf(line.c_str(), "  %d [label=\"%d\"];", &a, &b) == 2) {
        EXPECT_EQ(a, ++nodes) << what;
        EXPECT_EQ(b, a) << what;
      }
    }
    EXPECT_EQ(last, "}") << what;
    // The legend names the hint's edges when there are any.
    EXPECT_EQ(graph.find("red box lost") != std::string::npos, shown.firstLostEdge != 0) << what;
    EXPECT_EQ(graph.find("blue box move") != std::string::npos, shown.firstLostEdge != 0) << what;
    EXPECT_EQ(nodes, t.n) << what;
    EXPECT_EQ(edges, t.edges.size()) << what;
    // With both options, the explanation comes first as comments.
    std::string commented;
    std::istringstream text(explained);
    while (std::getline(text, line)) commented += line.empty() ? "//\n" : "// " + line + "\n";
    EXPECT_EQ(both, commented + graph) << what;
    if (HasFailure()) return;
  }
}

// With --best, the third order is the listing of the edges by decreasing
// best::rankEdges (ties by input position) as the model cuts it; its depth is the
// third line of the --best report, and the brute force's least depth up to
// 9 vertices.
TEST(Explain, BestOrderIsItsListingAsTheModelCutsIt) {
  const uint64_t seed = baseSeed() * 1000 + 304;
  gen::Rng rng(seed);
  for (int k = 0; k < 500; ++k) {
    const Tree t = randomTree(rng);
    const std::string what = "seed " + std::to_string(seed) + ", tree\n" + model::format(t);
    const int best = reportedBest(t, what);
    ASSERT_GE(best, 0);
    ListingOptions opt;
    opt.best = true;
    std::string err;
    opt.explain = true;
    std::stringbuf again(model::format(t));
    std::string text;
    ASSERT_EQ(runListing(again, text, err, opt), 0) << what << err;
    // The ranking that the explanation's best order lists: the search's on
    // the same listing.
    std::vector<int> rank;
    best::rankEdges(treeOf(t.n, t.edges), rank);
    Explained shown;
    ASSERT_EQ(readExplained(text, shown), "") << what << text;
    ASSERT_EQ(shown.orders.size(), 3U) << what;
    EXPECT_EQ(shown.orders[2].name, "best") << what;
    EXPECT_EQ(shown.orders[2].depth, best) << what;
    if (t.n <= 9) {
      EXPECT_EQ(best, model::bestDepth(t)) << what;
    }
    std::vector<size_t> byRank(t.edges.size());
    for (size_t i = 0; i < byRank.size(); ++i) byRank[i] = i;
    std::stable_sort(byRank.begin(), byRank.end(),
                     [&rank](size_t a, size_t b) { return rank[a + 1] > rank[b + 1]; });
    Tree listed{t.n, {}};
    for (const size_t i : byRank) listed.edges.push_back(t.edges[i]);
    const std::vector<model::Place> places = model::cutOrderPlaces(listed);
    int deepest = 0;
    for (size_t j = 0; j < byRank.size(); ++j) {
      EXPECT_EQ(shown.orders[2].level[byRank[j]], places[j].level)
          << what << "edge " << byRank[j] + 1;
      deepest = std::max(deepest, places[j].level);
    }
    EXPECT_EQ(deepest, best) << what;
    if (HasFailure()) return;
  }
}

}  // namespace
