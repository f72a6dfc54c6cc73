// The best depth (best::rankEdges) against the brute force of the model on every
// rooted tree up to 12 vertices and on random trees up to 16, its ranking fed
// back through the tool's cut-order evaluation on named shapes up to the
// largest count, the identity that a best order's first cut leaves two sides
// each solved best on its own, the lower bounds, and the fixture values
// derived by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../model/gen.hpp"
#include "../model/model.hpp"
#include "../support/seed.hpp"
#include "depth_best.hpp"
#include "report.hpp"

namespace {

using model::Tree;


// The cut-order depth of a listing as the tool evaluates it (the first line
// of its report), or -1 when the tool refuses it.
int toolCutOrderDepth(const Tree& t) {
  std::stringbuf in(model::format(t));
  std::string out;
  std::string err;
  const int status = runListing(in, out, err);
  const std::string head = "Recursion depth of your solution: ";
  if (status != 0 || out.compare(0, head.size(), head) != 0) return -1;
  return std::atoi(out.c_str() + head.size());
}

// What best::rankEdges gives on a tree: the depth, and the listing of its edges
// by decreasing rank, ties by input index.
struct Best {
  int depth = -1;
  Tree order;
  std::vector<int> rank;  // rank[i]: the rank of pair i (0-based)
};

Best runBest(const Tree& t) {
  Best b;
  std::stringbuf in(model::format(t));
  std::string out;
  std::string err;
  if (runListing(in, out, err) == 0) {
    std::vector<int> rank;
    b.depth = best::rankEdges(treeOf(t.n, t.edges), rank);
    for (int i = 1; i < t.n; ++i) b.rank.push_back(rank[static_cast<size_t>(i)]);
  }
  std::vector<size_t> idx(b.rank.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::stable_sort(idx.begin(), idx.end(), [&](size_t x, size_t y) { return b.rank[x] > b.rank[y]; });
  b.order.n = t.n;
  for (size_t i : idx) b.order.edges.push_back(t.edges[i]);
  return b;
}

// Empty when the ranking is an order of depth `depth` with ranks in
// 1..depth, checked with the tool's own evaluation (and the model's where
// small); otherwise what is wrong.
std::string orderProblem(const Best& b) {
  for (int r : b.rank) {
    if (r < 1 || r > b.depth) return "rank " + std::to_string(r) + " outside 1.." + std::to_string(b.depth);
  }
  const int got = toolCutOrderDepth(b.order);
  if (got != b.depth) {
    return "the order by decreasing rank has depth " + std::to_string(got) + ", not " +
           std::to_string(b.depth);
  }
  if (b.order.n <= 200 && model::cutOrderDepth(b.order) != b.depth) {
    return "the model cuts the order by decreasing rank deeper";
  }
  return "";
}

// The same tree with shuffled labels (vertex `keep` keeps its label), pair
// order and orientations.
Tree scramble(const Tree& t, gen::Rng& rng, int keep = 0) {
  std::vector<int> label(static_cast<size_t>(t.n) + 1);
  for (int v = 0; v <= t.n; ++v) label[static_cast<size_t>(v)] = v;
  std::vector<int> rest;
  for (int v = 1; v <= t.n; ++v) {
    if (v != keep) rest.push_back(v);
  }
  rng.shuffle(rest);
  for (int v = 1, k = 0; v <= t.n; ++v) {
    if (v != keep) label[static_cast<size_t>(v)] = rest[static_cast<size_t>(k++)];
  }
  Tree s{t.n, {}};
  for (auto [a, b] : t.edges) {
    a = label[static_cast<size_t>(a)];
    b = label[static_cast<size_t>(b)];
    if (rng.coin()) std::swap(a, b);
    s.edges.emplace_back(a, b);
  }
  rng.shuffle(s.edges);
  return s;
}

// Every rooted unlabelled tree on n vertices, once each, as canonical level
// sequences (Beyer and Hedetniemi): from the path, the successor of a
// sequence copies, from its last vertex p below depth 1 on, the subtree
// pattern that starts at the last vertex q < p one level above p. The root
// is labelled 1.
std::vector<Tree> everyRootedTree(int n) {
  std::vector<Tree> all;
  std::vector<int> level(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) level[static_cast<size_t>(i)] = i;
  for (;;) {
    Tree t{n, {}};
    for (int i = 1; i < n; ++i) {
      int p = i - 1;
      while (level[static_cast<size_t>(p)] != level[static_cast<size_t>(i)] - 1) --p;
      t.edges.emplace_back(p + 1, i + 1);
    }
    all.push_back(t);
    int p = n - 1;
    while (p > 0 && level[static_cast<size_t>(p)] <= 1) --p;
    if (p == 0) break;
    int q = p - 1;
    while (level[static_cast<size_t>(q)] != level[static_cast<size_t>(p)] - 1) --q;
    for (int i = p; i < n; ++i) level[static_cast<size_t>(i)] = level[static_cast<size_t>(i - (p - q))];
  }
  return all;
}

// The brute force and best::rankEdges on t; records a failure and returns false
// when they differ or the ranking does not reach its depth.
bool bestAgrees(const Tree& t, const std::string& what) {
  const Best b = runBest(t);
  const int want = model::bestDepth(t);
  std::string problem = b.depth != want ? "depth " + std::to_string(b.depth) + ", the brute force " +
                                              std::to_string(want)
                                        : orderProblem(b);
  if (problem.empty()) return true;
  ADD_FAILURE() << what << ": " << problem << "\n" << model::format(t);
  return false;
}

// The rooted-tree counts of OEIS A000081, so that "every rooted tree" holds.
TEST(BestEnumeration, YieldsEveryRootedTreeOnce) {
  const int counts[] = {1, 1, 2, 4, 9, 20, 48, 115, 286, 719, 1842, 4766};
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(everyRootedTree(n).size(), static_cast<size_t>(counts[n - 1])) << "n = " << n;
  }
}

// Every tree up to 12 vertices rooted at each of its vertices (vertex 1 is
// where the search roots it), in a random pair order and orientation.
TEST(BestExhaustive, EveryRootedTreeUpTo12) {
  gen::Rng rng(baseSeed() * 1000 + 900);
  for (int n = 1; n <= 12; ++n) {
    for (const Tree& t : everyRootedTree(n)) {
      if (!bestAgrees(scramble(t, rng, 1), "rooted tree of " + std::to_string(n))) return;
    }
  }
}

// Random trees of 13 to 16 vertices, of every generator shape, smallest first.
TEST(BestSampled, RandomTrees13To16) {
  const uint64_t seed = baseSeed() * 1000 + 901;
  gen::Rng rng(seed);
  const gen::Shape shapes[] = {gen::Shape::kRandom,      gen::Shape::kDegree3,
                               gen::Shape::kCaterpillar, gen::Shape::kSpider,
                               gen::Shape::kStarOfStars, gen::Shape::kLegs2,
                               gen::Shape::kCherries,    gen::Shape::kPathLeavesStar};
  for (int n = 13; n <= 16; ++n) {
    for (int k = 0; k < 400; ++k) {
      const gen::Shape shape = k < 300 ? shapes[k % 2] : shapes[k % 8];
      const std::string what = std::string(gen::name(shape)) + ", seed " + std::to_string(seed);
      if (!bestAgrees(gen::shaped(shape, n, rng), what)) return;
    }
  }
}

// The shapes that slow down a combine carrying a large set up a spine, at
// every size up to 16, each in a few shuffles.
TEST(BestSampled, SlowShapesUpTo16) {
  const uint64_t seed = baseSeed() * 1000 + 905;
  gen::Rng rng(seed);
  const gen::Shape shapes[] = {gen::Shape::kSpineHub, gen::Shape::kSpineHub200, gen::Shape::kStarsUpTo99,
                               gen::Shape::kPathPendant2};
  for (gen::Shape shape : shapes) {
    for (int n = 1; n <= 16; ++n) {
      for (int k = 0; k < 4; ++k) {
        const std::string what = std::string(gen::name(shape)) + ", seed " + std::to_string(seed);
        if (!bestAgrees(gen::shaped(shape, n, rng), what)) return;
      }
    }
  }
  // The named spine and hub has no stars below 34 vertices: small ones with
  // 1 to 3 stars of 1 to 4 leaves.
  for (int stars = 1; stars <= 3; ++stars) {
    for (int leaves = 1; leaves <= 4; ++leaves) {
      for (int n = (leaves + 1) * stars + 1; n <= 16; ++n) {
        const std::vector<int> parent = gen::spineHub(n, stars, leaves);
        Tree t{n, {}};
        for (int v = 1; v < n; ++v) t.edges.emplace_back(parent[static_cast<size_t>(v)] + 1, v + 1);
        const std::string what = "spine and hub of " + std::to_string(n) + ", " + std::to_string(stars) +
                                 " stars of " + std::to_string(leaves) + ", seed " + std::to_string(seed);
        if (!bestAgrees(scramble(t, rng), what)) return;
      }
    }
  }
}

// Every named shape of the generator, those that stress the best search
// included.
const gen::Shape kShapes[] = {
    gen::Shape::kPath,        gen::Shape::kStar,           gen::Shape::kCaterpillar,
    gen::Shape::kBroom,       gen::Shape::kSpider,         gen::Shape::kBinary,
    gen::Shape::kRandom,      gen::Shape::kDegree3,        gen::Shape::kStarOfStars,
    gen::Shape::kPathLeaves,  gen::Shape::kPathLeavesStar, gen::Shape::kLegs2,
    gen::Shape::kLegs4,       gen::Shape::kCherries,       gen::Shape::kStars4,
    gen::Shape::kSpineHub,    gen::Shape::kSpineHub200,    gen::Shape::kStarsUpTo99,
    gen::Shape::kPathPendant2};

// Named shapes up to the largest count: the order by decreasing rank is
// evaluated by the tool itself and must reach the depth. Paths and stars
// also have their known depths.
TEST(BestShapes, OrderReachesTheDepth) {
  const int sizes[] = {2, 3, 17, 100, 1000, 5001, 5002, 5003, 5004};
  uint64_t caseSeed = baseSeed() * 1000000 + 500000;
  for (gen::Shape shape : kShapes) {
    for (int n : sizes) {
      const uint64_t seed = ++caseSeed;
      gen::Rng rng(seed);
      const Tree t = gen::shaped(shape, n, rng);
      const std::string what =
          std::string(gen::name(shape)) + " of " + std::to_string(n) + ", seed " + std::to_string(seed);
      const Best b = runBest(t);
      EXPECT_EQ(orderProblem(b), "") << what;
      if (shape == gen::Shape::kPath) {
        int log = 0;
        while ((2 << log) <= n - 1) ++log;
        EXPECT_EQ(b.depth, log + 1) << what;
      }
      if (shape == gen::Shape::kStar) {
        EXPECT_EQ(b.depth, n - 1) << what;
      }
    }
  }
}

// The fixture shapes, built on 1..n.
Tree path(int m) {
  Tree t{m + 1, {}};
  for (int v = 1; v <= m; ++v) t.edges.emplace_back(v, v + 1);
  return t;
}

Tree star(int m) {
  Tree t{m + 1, {}};
  for (int v = 2; v <= m + 1; ++v) t.edges.emplace_back(1, v);
  return t;
}

// k legs of l edges from vertex 1.
Tree spider(int k, int l) {
  Tree t{1 + k * l, {}};
  for (int leg = 0; leg < k; ++leg) {
    for (int j = 0; j < l; ++j) t.edges.emplace_back(j == 0 ? 1 : 2 + leg * l + j - 1, 2 + leg * l + j);
  }
  return t;
}

// A spine 1..s with a leaves on each spine vertex.
Tree caterpillar(int s, int a) {
  Tree t{s * (a + 1), {}};
  for (int v = 1; v < s; ++v) t.edges.emplace_back(v, v + 1);
  for (int v = 1; v <= s; ++v) {
    for (int j = 0; j < a; ++j) t.edges.emplace_back(v, s + (v - 1) * a + j + 1);
  }
  return t;
}

// The complete binary tree of height h in heap order.
Tree binary(int h) {
  Tree t{(2 << h) - 1, {}};
  for (int v = 2; v <= t.n; ++v) t.edges.emplace_back(v / 2, v);
  return t;
}

// A root with k children, each with k leaves.
Tree starOfStars(int k) {
  Tree t{1 + k + k * k, {}};
  for (int c = 2; c <= k + 1; ++c) {
    t.edges.emplace_back(1, c);
    for (int j = 0; j < k; ++j) t.edges.emplace_back(c, k + 2 + (c - 2) * k + j);
  }
  return t;
}

// A path of l edges 1..l+1 whose end l + 1 is the centre of k more leaves.
Tree broom(int l, int k) {
  Tree t = path(l);
  t.n = l + 1 + k;
  for (int j = 1; j <= k; ++j) t.edges.emplace_back(l + 1, l + 1 + j);
  return t;
}

int floorLog2(int m) {
  int k = 0;
  while ((2 << k) <= m) ++k;
  return k;
}

// The fixture values, each derived from the shape (see the comments); each
// tree is also scrambled, since the depth does not depend on labels or order.
TEST(BestFixtures, DerivedValues) {
  struct Case {
    std::string what;
    Tree t;
    int depth;
  };
  std::vector<Case> cases;
  cases.push_back({"one vertex", Tree{1, {}}, 0});
  cases.push_back({"one edge", path(1), 1});
  // The first cut leaves at least ceil((m - 1) / 2) edges on one side; rank
  // 1 + (trailing zeros of i) on edge i reaches it.
  for (int m : {2, 3, 4, 7, 8, 15, 16, 100, 4095, 4096, 5003}) {
    cases.push_back({"path of " + std::to_string(m) + " edges", path(m), floorLog2(m) + 1});
  }
  // All edges meet at the centre: all ranks differ.
  for (int m : {2, 3, 10, 5003}) cases.push_back({"star of " + std::to_string(m), star(m), m});
  // Legs of l edges: with u = l - 1 and B = floorLog2(u) + 1, k + B when u is
  // all ones, else k + B - 1; legs of one edge make a star.
  for (int k = 2; k <= 6; ++k) {
    for (int l = 1; l <= 9; ++l) {
      const int u = l - 1;
      const int b = u == 0 ? 0 : floorLog2(u) + 1;
      const int depth = l == 1 ? k : u == (1 << b) - 1 ? k + b : k + b - 1;
      cases.push_back({"spider of " + std::to_string(k) + " legs of " + std::to_string(l),
                       spider(k, l), depth});
    }
  }
  cases.push_back({"spider of 70 legs of 71", spider(70, 71), 70 + 7 - 1});
  cases.push_back({"spider of 2501 legs of 2", spider(2501, 2), 2502});
  // Leaves 1..a, then the spine as a path above them.
  for (int s : {2, 3, 4, 5, 8, 9, 16, 17, 32, 33}) {
    for (int a = 1; a <= 6; ++a) {
      cases.push_back({"caterpillar of spine " + std::to_string(s) + ", " + std::to_string(a) + " leaves",
                       caterpillar(s, a), a + floorLog2(s - 1) + 1});
    }
  }
  // V(h + 1) = combine(V(h), V(h)) by hand from V(1) = {1, 2}.
  const int binaryDepth[] = {0, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14};
  for (int h = 0; h <= 11; ++h) {
    cases.push_back({"complete binary of height " + std::to_string(h), binary(h), binaryDepth[h]});
  }
  // k equal sets {1..k}: one child keeps k + 1, the others take k + 2..2k.
  for (int k : {1, 2, 3, 10, 70}) {
    cases.push_back({"star of " + std::to_string(k) + " stars", starOfStars(k), 2 * k});
  }
  // The path child shows 1..k and takes k + 1 above the k leaves.
  for (int k = 1; k <= 12; ++k) {
    cases.push_back({"broom of 2^" + std::to_string(k) + " and " + std::to_string(k), broom(1 << k, k),
                     k + 1});
  }
  cases.push_back({"broom of 10 vertices", broom(6, 3), 4});

  gen::Rng rng(baseSeed() * 1000 + 902);
  for (const Case& c : cases) {
    for (const Tree& t : {c.t, scramble(c.t, rng)}) {
      const Best b = runBest(t);
      EXPECT_EQ(b.depth, c.depth) << c.what;
      EXPECT_EQ(orderProblem(b), "") << c.what;
      if (t.n <= 16) {
        EXPECT_EQ(model::bestDepth(t), c.depth) << c.what << " (brute force)";
      }
    }
  }
}

// Worked example 1: rooted at its centre, the 10-vertex broom ranks its path
// from the far end 1, 2, 1, 3, 1, 4 (a binary counter, then the edge that
// hides it), and its three leaves take 1, 2 and 3.
TEST(BestFixtures, BroomRanksOfTheWorkedExample) {
  // Vertex 1 is the centre, 8-7-6-5-4-3-1 the path, 2, 9 and 10 the leaves.
  const Tree t{10, {{8, 7}, {7, 6}, {6, 5}, {5, 4}, {4, 3}, {3, 1}, {1, 2}, {1, 9}, {1, 10}}};
  const Best b = runBest(t);
  EXPECT_EQ(b.depth, 4);
  ASSERT_EQ(b.rank.size(), 9U);
  EXPECT_EQ(std::vector<int>(b.rank.begin(), b.rank.begin() + 6), (std::vector<int>{1, 2, 1, 3, 1, 4}));
  std::vector<int> leaves(b.rank.begin() + 6, b.rank.end());
  std::sort(leaves.begin(), leaves.end());
  EXPECT_EQ(leaves, (std::vector<int>{1, 2, 3}));
}

// One whole run of the tool on a text under the given options.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome runText(const std::string& text, const ListingOptions& opt) {
  std::stringbuf in(text);
  Outcome r;
  r.status = runListing(in, r.out, r.err, opt);
  return r;
}

ListingOptions with(bool best, ListingOptions::Emit emit) {
  ListingOptions o;
  o.best = best;
  o.emit = emit;
  return o;
}

// The number after `label` in a report, or -1.
int reported(const std::string& out, const std::string& label) {
  const size_t at = out.find(label);
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + label.size());
}

// A listing as the tool writes it, read back: n on the first line, then one
// pair a line, a final newline; n = -1 when it is not laid out so.
Tree readListing(const std::string& text) {
  Tree t{-1, {}};
  std::istringstream in(text);
  std::string line;
  if (text.empty() || text.back() != '\n' || !std::getline(in, line)) return t;
  const int n = std::atoi(line.c_str());
  if (std::to_string(n) != line) return t;
  while (std::getline(in, line)) {
    std::istringstream pair(line);
    int a = 0;
    int b = 0;
    std::string rest;
    if (!(pair >> a >> b) || (pair >> rest) || line != std::to_string(a) + " " + std::to_string(b)) {
      return t;
    }
    t.edges.emplace_back(a, b);
  }
  t.n = n;
  return t;
}

// Both listings of every named shape: each is the input's pairs, as listed,
// in another order; fed back to the bare tool, the best listing reports the
// best depth on its first line and the std listing the std depth. --best
// adds its line to the bare report and changes nothing else.
TEST(BestListings, RoundTripOnEveryShape) {
  const int sizes[] = {1, 2, 3, 10, 100, 1000, 5002, 5004};
  uint64_t caseSeed = baseSeed() * 1000000 + 700000;
  const std::string your = "Recursion depth of your solution: ";
  for (gen::Shape shape : kShapes) {
    for (int n : sizes) {
      const uint64_t seed = ++caseSeed;
      gen::Rng rng(seed);
      const Tree t = gen::shaped(shape, n, rng);
      const std::string what =
          std::string(gen::name(shape)) + " of " + std::to_string(n) + ", seed " + std::to_string(seed);
      const std::string text = model::format(t);
      const Outcome bare = runText(text, ListingOptions());
      const Outcome withBest = runText(text, with(true, ListingOptions::Emit::none));
      ASSERT_EQ(bare.status, 0) << what;
      ASSERT_EQ(withBest.status, 0) << what;
      const std::string line = "\nRecursion depth of best solution: ";
      ASSERT_EQ(withBest.out.substr(0, bare.out.size() + line.size()), bare.out + line) << what;
      const int c = reported(withBest.out, line);
      EXPECT_EQ(withBest.out, bare.out + line + std::to_string(c)) << what;
      const int stdDepth = reported(bare.out, "std solution: ");
      std::vector<std::pair<int, int>> input = t.edges;
      std::sort(input.begin(), input.end());
      for (const auto& [emit, depth] :
           {std::pair{ListingOptions::Emit::best, c}, std::pair{ListingOptions::Emit::std, stdDepth}}) {
        const Outcome listed = runText(text, with(false, emit));
        ASSERT_EQ(listed.status, 0) << what;
        const Tree back = readListing(listed.out);
        EXPECT_EQ(back.n, n) << what << "\n" << listed.out.substr(0, 200);
        std::vector<std::pair<int, int>> pairs = back.edges;
        std::sort(pairs.begin(), pairs.end());
        EXPECT_EQ(pairs, input) << what << ": not the input's pairs as listed";
        EXPECT_EQ(reported(runText(listed.out, ListingOptions()).out, your), depth) << what;
      }
    }
  }
}

// Refusals are the bare tool's under every option: random listings with one
// pair replaced (mostly cycles) and texts cut short or spoiled.
TEST(BestListings, RefusalsDoNotDependOnTheOptions) {
  const uint64_t seed = baseSeed() * 1000 + 903;
  gen::Rng rng(seed);
  const ListingOptions options[] = {with(true, ListingOptions::Emit::none),
                                    with(false, ListingOptions::Emit::best),
                                    with(false, ListingOptions::Emit::std)};
  for (int k = 0; k < 3000; ++k) {
    const int n = rng.uniform(2, 12);
    Tree t = gen::shaped(gen::Shape::kRandom, n, rng);
    t.edges[static_cast<size_t>(rng.uniform(0, n - 2))] = {rng.uniform(1, n), rng.uniform(1, n)};
    std::string text = model::format(t);
    if (k % 3 == 1) text.resize(static_cast<size_t>(rng.uniform(0, static_cast<int>(text.size()))));
    if (k % 3 == 2) text[static_cast<size_t>(rng.uniform(0, static_cast<int>(text.size()) - 1))] = 'x';
    const Outcome bare = runText(text, ListingOptions());
    for (const ListingOptions& o : options) {
      const Outcome r = runText(text, o);
      if (bare.status != 0) {
        ASSERT_EQ(r.status, bare.status) << text;
        ASSERT_EQ(r.err, bare.err) << text;
        ASSERT_EQ(r.out, "") << text;
      } else {
        ASSERT_EQ(r.status, 0) << text;
      }
    }
  }
}

}  // namespace

namespace {

// Unoptimised and sanitised builds run the identity on fewer edges.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BEST_TEST_SLOW_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
#define BEST_TEST_SLOW_BUILD 1
#endif
#ifdef BEST_TEST_SLOW_BUILD
constexpr int kEveryEdgeUpTo = 120;  // trees this small try every first cut
constexpr int kSampledEdges = 3;     // larger ones this many more at random
#else
constexpr int kEveryEdgeUpTo = 400;
constexpr int kSampledEdges = 24;
#endif

// The two sides that cutting pair i of t leaves, each relabelled 1..k in the
// order of its old labels.
std::pair<Tree, Tree> sides(const Tree& t, size_t i) {
  std::vector<std::vector<int>> adj(static_cast<size_t>(t.n) + 1);
  for (size_t k = 0; k < t.edges.size(); ++k) {
    if (k == i) continue;
    const auto [a, b] = t.edges[k];
    adj[static_cast<size_t>(a)].push_back(b);
    adj[static_cast<size_t>(b)].push_back(a);
  }
  // side[v]: 1 for the side of the pair's first vertex, else 2.
  std::vector<int> side(adj.size(), 2);
  std::vector<int> stack{t.edges[i].first};
  side[static_cast<size_t>(stack[0])] = 1;
  while (!stack.empty()) {
    const int v = stack.back();
    stack.pop_back();
    for (int w : adj[static_cast<size_t>(v)]) {
      if (side[static_cast<size_t>(w)] == 2) {
        side[static_cast<size_t>(w)] = 1;
        stack.push_back(w);
      }
    }
  }
  std::vector<int> label(adj.size(), 0);
  Tree part[2];
  for (int v = 1; v <= t.n; ++v) {
    label[static_cast<size_t>(v)] = ++part[side[static_cast<size_t>(v)] - 1].n;
  }
  for (size_t k = 0; k < t.edges.size(); ++k) {
    if (k == i) continue;
    const auto [a, b] = t.edges[k];
    part[side[static_cast<size_t>(a)] - 1].edges.emplace_back(label[static_cast<size_t>(a)],
                                                            label[static_cast<size_t>(b)]);
  }
  return {part[0], part[1]};
}

// One more than the larger best depth of the two sides of pair i, each side
// solved on its own: the best depth of an order that cuts pair i first.
int firstCutDepth(const Tree& t, size_t i) {
  const auto [one, two] = sides(t, i);
  return 1 + std::max(best::depthOf(one.n, one.edges), best::depthOf(two.n, two.edges));
}

// Empty when the best depth c of t meets the bounds that hold for every tree
// and the identity c = 1 + min over the first cut of the larger side's best
// depth: over every pair when t is small, else over the pair of the largest
// rank (a best order cuts it first) and a sample of others, which may only
// give as much or more; otherwise what is wrong.
std::string identityProblem(const Tree& t, const Best& b, gen::Rng& rng) {
  const int c = b.depth;
  // Each cut at most halves what is left, and the edges at one vertex are cut
  // one at a time.
  int log = 0;
  while ((1LL << log) < t.n) ++log;
  std::vector<int> degree(static_cast<size_t>(t.n) + 1, 0);
  for (const auto& [a, v] : t.edges) {
    ++degree[static_cast<size_t>(a)];
    ++degree[static_cast<size_t>(v)];
  }
  const int largest = *std::max_element(degree.begin(), degree.end());
  if (c < log) return "depth " + std::to_string(c) + " below ceil(log2 n) = " + std::to_string(log);
  if (c < largest) return "depth " + std::to_string(c) + " below the largest degree " + std::to_string(largest);
  if (t.n == 1) return c == 0 ? "" : "one vertex at depth " + std::to_string(c);
  const size_t m = t.edges.size();
  if (t.n <= kEveryEdgeUpTo) {
    int least = t.n;
    for (size_t i = 0; i < m; ++i) least = std::min(least, firstCutDepth(t, i));
    if (least == c) return "";
    return "depth " + std::to_string(c) + ", but the best first cut gives " + std::to_string(least);
  }
  const size_t top = static_cast<size_t>(std::max_element(b.rank.begin(), b.rank.end()) - b.rank.begin());
  const int atTop = firstCutDepth(t, top);
  if (atTop != c) {
    return "depth " + std::to_string(c) + ", but cutting its top-ranked pair " + std::to_string(top) +
           " first gives " + std::to_string(atTop);
  }
  for (int k = 0; k < kSampledEdges; ++k) {
    const size_t i = static_cast<size_t>(rng.uniform(0, static_cast<int>(m) - 1));
    const int d = firstCutDepth(t, i);
    if (d < c) {
      return "depth " + std::to_string(c) + ", but cutting pair " + std::to_string(i) + " first gives " +
             std::to_string(d);
    }
  }
  return "";
}

// The identity and the bounds on every named shape, shuffled, at every size
// that the shape tests use, one test per shape.
class BestIdentity : public testing::TestWithParam<gen::Shape> {};

TEST_P(BestIdentity, FirstCutLeavesSidesSolvedOnTheirOwn) {
  const int sizes[] = {1, 2, 3, 10, 17, 100, 300, 1000, 5001, 5002, 5003, 5004};
  const uint64_t seed = baseSeed() * 1000 + 950 + static_cast<uint64_t>(GetParam());
  gen::Rng rng(seed);
  for (int n : sizes) {
    const Tree t = gen::shaped(GetParam(), n, rng);
    const std::string what =
        std::string(gen::name(GetParam())) + " of " + std::to_string(n) + ", seed " + std::to_string(seed);
    const Best b = runBest(t);
    EXPECT_EQ(orderProblem(b), "") << what;
    EXPECT_EQ(identityProblem(t, b, rng), "") << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BestIdentity, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<gen::Shape>& shape) {
                           std::string name;
                           for (const char ch : std::string(gen::name(shape.param))) {
                             if (ch != ' ') name += ch;
                           }
                           return name;
                         });

// Random trees of every size up to 60, shuffled: the identity over every
// first cut, where the brute force can no longer follow.
TEST(BestIdentitySmall, RandomTreesUpTo60) {
  const uint64_t seed = baseSeed() * 1000 + 949;
  gen::Rng rng(seed);
  for (int n = 1; n <= 60; ++n) {
    for (int k = 0; k < 10; ++k) {
      const auto shape = static_cast<gen::Shape>(rng.uniform(0, static_cast<int>(gen::Shape::kPathPendant2)));
      const Tree t = gen::shaped(shape, n, rng);
      const Best b = runBest(t);
      const std::string problem = identityProblem(t, b, rng);
      ASSERT_EQ(problem, "") << gen::name(shape) << " of " << n << ", seed " << seed << "\n" << model::format(t);
    }
  }
}

// A tree of the shape on 1..n as the shape lays it out, vertex 1 its root.
Tree laidOut(gen::Shape shape, int n) {
  gen::Rng unused(0);
  const std::vector<int> parent = gen::parents(shape, n, unused);
  Tree t{n, {}};
  for (int v = 1; v < n; ++v) t.edges.emplace_back(parent[static_cast<size_t>(v)] + 1, v + 1);
  return t;
}

// The best depths of the slow shapes, derived by hand.
TEST(BestFixtures, DerivedValuesOfTheSlowShapes) {
  struct Case {
    gen::Shape shape;
    int n;
    int depth;
  };
  std::vector<Case> cases;
  // Spine and hub with k = floor(150 n / 5004) >= 1 stars of 12 leaves: at
  // least 12 + k, because the largest rank at each star centre is at least 13
  // (13 edges meet there) and no two centres share it (the path between the
  // two edges has only edges of those centres on it); at most 12 + k by
  // ranking the leaves 1..12, the star edges 13..12 + k, the pendant edges 1
  // (at the leaf) and 2, and the at most 1023 edges of the path from vertex 1
  // to the hub 2 + (1 + trailing zeros of their place), which is 3..12.
  for (int n : {34, 100, 1000, 5001, 5002, 5003, 5004}) {
    cases.push_back({gen::Shape::kSpineHub, n, 12 + 150 * n / 5004});
  }
  // Stars of 0..98 leaves and one of 52 (what is left of the 99th): at least
  // 100, as the largest ranks at the centres differ and the 48 stars of 52 or
  // more leaves need 48 of them from 53 up; at most 100 with leaves 1..j,
  // star edges j + 1 and 100 for the second star of 52.
  cases.push_back({gen::Shape::kStarsUpTo99, 5004, 100});
  // Pendant paths ranked 1 (at the leaf) and 2, the path of 1667..1669
  // vertices 2 + (1 + trailing zeros): 13, and ceil(log2 n) = 13.
  for (int n : {5001, 5002, 5003, 5004}) cases.push_back({gen::Shape::kPathPendant2, n, 13});

  gen::Rng rng(baseSeed() * 1000 + 904);
  for (const Case& c : cases) {
    const std::string what = std::string(gen::name(c.shape)) + " of " + std::to_string(c.n);
    const Tree t = laidOut(c.shape, c.n);
    for (const Tree& u : {t, scramble(t, rng)}) {
      const Best b = runBest(u);
      EXPECT_EQ(b.depth, c.depth) << what;
      EXPECT_EQ(orderProblem(b), "") << what;
    }
  }
}

}  // namespace
