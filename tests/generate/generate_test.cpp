// The shapes of --generate against their definitions: every output a strict
// test input of exactly n vertices, the same pairs from the same arguments,
// the shuffle a relabelling of the same tree, and each shape's defining
// property checked on the tree itself (degrees, legs, stars), not on the
// code's arithmetic.
#include "setter_generate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "setter_validate.hpp"

namespace {

using generate::Pairs;

// The names that --generate=list prints: the first word of each line.
std::vector<std::string> shapeNames() {
  std::istringstream lines(generate::list());
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);)
    names.push_back(line.substr(0, line.find(' ')));
  return names;
}

// The unit size of a shape that takes whole units alone, from its name.
int wholeUnit(const std::string& name) {
  static const std::map<std::string, int> units = {
      {"legs2x", 2}, {"cherriesx", 3}, {"legs4x", 4}, {"stars4x", 5}};
  const auto it = units.find(name);
  return it == units.end() ? 0 : it->second;
}

Pairs make(const std::string& shape, int n, bool shuffle = false, std::uint64_t seed = 1) {
  Pairs p;
  std::string err;
  EXPECT_TRUE(generate::pairs(shape, n, seed, shuffle, p, err)) << shape << " " << n << ": " << err;
  return p;
}

// The neighbours of every vertex 1..n.
std::vector<std::vector<int>> adjacency(int n, const Pairs& p) {
  std::vector<std::vector<int>> adj(static_cast<std::size_t>(n) + 1);
  for (const auto& [a, b] : p) {
    adj[static_cast<std::size_t>(a)].push_back(b);
    adj[static_cast<std::size_t>(b)].push_back(a);
  }
  return adj;
}

std::size_t degree(const std::vector<std::vector<int>>& adj, int v) {
  return adj[static_cast<std::size_t>(v)].size();
}

// The sizes of the parts that removing vertex `cut` leaves, and whether each
// part is a path that starts at the neighbour of `cut` (a leg).
struct Part {
  int size;
  bool leg;
};
std::vector<Part> partsWithout(const std::vector<std::vector<int>>& adj, int cut) {
  std::vector<Part> parts;
  std::vector<bool> seen(adj.size(), false);
  seen[static_cast<std::size_t>(cut)] = true;
  for (const int start : adj[static_cast<std::size_t>(cut)]) {
    int size = 0;
    bool leg = true;
    int prev = cut;
    for (int v = start; v != 0;) {
      seen[static_cast<std::size_t>(v)] = true;
      ++size;
      int next = 0;
      for (const int w : adj[static_cast<std::size_t>(v)]) {
        if (w == prev) continue;
        if (next != 0) leg = false;
        next = w;
      }
      prev = v;
      v = leg ? next : 0;
    }
    if (!leg) {
      // Count the rest of a part that branches, by a search.
      std::vector<int> stack = {start};
      size = 0;
      std::vector<bool> in(adj.size(), false);
      in[static_cast<std::size_t>(cut)] = in[static_cast<std::size_t>(start)] = true;
      while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        ++size;
        for (const int w : adj[static_cast<std::size_t>(v)]) {
          if (!in[static_cast<std::size_t>(w)]) {
            in[static_cast<std::size_t>(w)] = true;
            stack.push_back(w);
          }
        }
      }
    }
    parts.push_back({size, leg});
  }
  return parts;
}

// The sizes of every count of n the tests try: all the small ones, where
// the definitions have their edge cases, and the benchmark's.
std::vector<int> sizes() {
  std::vector<int> s;
  for (int n = 1; n <= 64; ++n) s.push_back(n);
  for (const int n : {100, 625, 1250, 2500, 4981, 5003, 5004}) s.push_back(n);
  return s;
}

TEST(Generate, EveryShapeWritesAStrictTreeOfExactlyNVertices) {
  const std::vector<std::string> names = shapeNames();
  ASSERT_EQ(names.size(), 24u);
  for (const std::string& shape : names) {
    const int unit = wholeUnit(shape);
    for (const int n : sizes()) {
      for (const bool shuffle : {false, true}) {
        Pairs p;
        std::string err;
        const bool made = generate::pairs(shape, n, 7, shuffle, p, err);
        if (unit != 0 && (n - 1) % unit != 0) {
          EXPECT_FALSE(made) << shape << " " << n;
          EXPECT_NE(err.find("takes only N = " + std::to_string(unit) + "k + 1"), std::string::npos)
              << err;
          continue;
        }
        ASSERT_TRUE(made) << shape << " " << n << ": " << err;
        ASSERT_EQ(p.size(), static_cast<std::size_t>(n - 1)) << shape << " " << n;
        std::stringbuf in(generate::text(n, p));
        std::string refusal;
        EXPECT_TRUE(validate::check(in, 5004, refusal))
            << shape << " " << n << ": " << refusal;
      }
    }
  }
}

TEST(Generate, SameArgumentsSamePairsAndTheShuffleRelabelsTheSameTree) {
  for (const std::string& shape : shapeNames()) {
    constexpr int n = 61;  // 60 is a multiple of every unit
    const Pairs a = make(shape, n, true, 99);
    EXPECT_EQ(a, make(shape, n, true, 99)) << shape;
    // Another seed shuffles otherwise (60 pairs: a coincidence is out of reach).
    EXPECT_NE(a, make(shape, n, true, 100)) << shape;
    // The random shapes draw from the seed before the shuffle, so compare
    // the shuffled tree with the unshuffled one of the same seed.
    const Pairs plain = make(shape, n, false, 99);
    auto degrees = [](const Pairs& p) {
      std::vector<std::size_t> d;
      const auto adj = adjacency(n, p);
      for (int v = 1; v <= n; ++v) d.push_back(degree(adj, v));
      std::sort(d.begin(), d.end());
      return d;
    };
    EXPECT_EQ(degrees(a), degrees(plain)) << shape;
    EXPECT_NE(a, plain) << shape;
  }
}

TEST(Generate, UnknownShapeIsRefusedByName) {
  Pairs p;
  std::string err;
  EXPECT_FALSE(generate::pairs("caterpilar", 5, 1, true, p, err));
  EXPECT_EQ(err, "unknown shape 'caterpilar'; try 'checker --generate=list'");
}

TEST(Generate, PathAndFindChainArePaths) {
  for (const int n : sizes()) {
    for (const char* shape : {"path", "findchain"}) {
      const auto adj = adjacency(n, make(shape, n));
      int ends = 0;
      for (int v = 1; v <= n; ++v) {
        EXPECT_LE(degree(adj, v), 2u) << shape << " " << n;
        ends += degree(adj, v) == 1 ? 1 : 0;
      }
      // A tree of n >= 2 vertices with every degree at most 2 has 2 ends.
      EXPECT_EQ(ends, n == 1 ? 0 : 2) << shape << " " << n;
    }
    if (n >= 2) {
      // The path is listed from vertex 1; the chain starts with (n, 1).
      EXPECT_EQ(make("path", n).front(), std::make_pair(1, 2));
      EXPECT_EQ(make("findchain", n).front(), std::make_pair(n, 1));
    }
  }
}

TEST(Generate, StarCentreHasDegreeNMinusOne) {
  for (const int n : sizes()) {
    const auto adj = adjacency(n, make("star", n));
    EXPECT_EQ(degree(adj, 1), static_cast<std::size_t>(n - 1));
  }
}

TEST(Generate, SpiderHasFloorSqrtLegsOfLengthsWithinOne) {
  for (const int n : sizes()) {
    if (n < 2) continue;
    int m = 0;
    while ((m + 1) * (m + 1) <= n - 1) ++m;
    const std::vector<Part> legs = partsWithout(adjacency(n, make("spider", n)), 1);
    ASSERT_EQ(legs.size(), static_cast<std::size_t>(m)) << n;
    int shortest = n;
    int longest = 0;
    for (const Part& leg : legs) {
      EXPECT_TRUE(leg.leg) << n;
      shortest = std::min(shortest, leg.size);
      longest = std::max(longest, leg.size);
    }
    EXPECT_LE(longest - shortest, 1) << n;
  }
}

TEST(Generate, BroomHasAHandleOfHalfAndTheRestAsLeavesOfItsEnd) {
  for (const int n : sizes()) {
    if (n < 4) continue;
    const int k = n / 2;
    const auto adj = adjacency(n, make("broom", n));
    // The handle's end: its neighbour on the handle and n - k leaves.
    EXPECT_EQ(degree(adj, k), static_cast<std::size_t>(n - k + 1)) << n;
    // Its leaves are k + 1..n (vertex 1, a leaf at its other end, is next
    // to it when k = 2).
    int leaves = 0;
    for (const int w : adj[static_cast<std::size_t>(k)])
      leaves += w > k && degree(adj, w) == 1 ? 1 : 0;
    EXPECT_EQ(leaves, n - k) << n;
    // The handle 1..k is a path from the leaf 1.
    EXPECT_EQ(degree(adj, 1), 1u);
    for (int v = 2; v < k; ++v) EXPECT_EQ(degree(adj, v), 2u) << n;
  }
}

TEST(Generate, BinaryIsCompleteWithTheLastLevelFilledFromTheLeft) {
  for (const int n : sizes()) {
    const auto adj = adjacency(n, make("binary", n));
    // Breadth first from the root, every vertex but the last ones has two
    // children, and at most one vertex has one: the heap's shape.
    std::vector<int> order = {1};
    std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
    seen[1] = true;
    std::vector<int> children;
    for (std::size_t i = 0; i < order.size(); ++i) {
      int c = 0;
      for (const int w : adj[static_cast<std::size_t>(order[i])]) {
        if (!seen[static_cast<std::size_t>(w)]) {
          seen[static_cast<std::size_t>(w)] = true;
          order.push_back(w);
          ++c;
        }
      }
      children.push_back(c);
    }
    ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
    // Children counts in breadth-first order: 2, 2, ..., then at most one
    // 1, then 0s.
    std::size_t i = 0;
    while (i < children.size() && children[i] == 2) ++i;
    if (i < children.size() && children[i] == 1) ++i;
    for (; i < children.size(); ++i) EXPECT_EQ(children[i], 0) << n;
  }
}

TEST(Generate, UnitShapesHaveEqualChildrenAndTheSpareOnOne) {
  struct UnitShape {
    const char* name;
    int size;
    bool legs;
    bool whole;
  };
  const UnitShape shapes[] = {{"legs2", 2, true, false},     {"legs2x", 2, true, true},
                              {"cherries", 3, false, false}, {"cherriesx", 3, false, true},
                              {"legs4", 4, true, false},     {"legs4x", 4, true, true},
                              {"stars4", 5, false, false},   {"stars4x", 5, false, true}};
  for (const UnitShape& s : shapes) {
    for (const int n : sizes()) {
      if (n < 2 || (s.whole && (n - 1) % s.size != 0)) continue;
      const auto adj = adjacency(n, make(s.name, n));
      const std::vector<Part> parts = partsWithout(adj, 1);
      const int count = (n - 1) / s.size;
      if (count == 0) continue;  // the spare vertices alone, as a leg
      ASSERT_EQ(parts.size(), static_cast<std::size_t>(count)) << s.name << " " << n;
      int bigger = 0;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].size != s.size) ++bigger;
        if (s.legs) {
          EXPECT_TRUE(parts[i].leg) << s.name << " " << n;
        }
      }
      // The spare vertices (n - 1) mod size lengthen one child.
      EXPECT_EQ(bigger, (n - 1) % s.size == 0 ? 0 : 1) << s.name << " " << n;
      if (!s.legs) {
        // A unit that is a star: its child has size - 1 leaves.
        for (const int c : adj[1]) {
          int leaves = 0;
          for (const int w : adj[static_cast<std::size_t>(c)])
            leaves += degree(adj, w) == 1 ? 1 : 0;
          EXPECT_GE(leaves, s.size - 2) << s.name << " " << n;
          EXPECT_LE(degree(adj, c), static_cast<std::size_t>(s.size)) << s.name << " " << n;
        }
      }
    }
  }
}

TEST(Generate, StarOfStarsHasLeafCountsWithinOne) {
  for (const int n : sizes()) {
    if (n < 5) continue;
    int k = 0;
    while ((k + 1) * (k + 1) <= n - 1) ++k;
    const auto adj = adjacency(n, make("starofstars", n));
    ASSERT_EQ(degree(adj, 1), static_cast<std::size_t>(k)) << n;
    std::size_t lo = static_cast<std::size_t>(n);
    std::size_t hi = 0;
    for (const int c : adj[1]) {
      lo = std::min(lo, degree(adj, c) - 1);
      hi = std::max(hi, degree(adj, c) - 1);
    }
    EXPECT_LE(hi - lo, 1u) << n;
  }
}

TEST(Generate, CaterpillarIsAPathWithLeavesOnIt) {
  for (const int n : sizes()) {
    if (n < 3) continue;
    const auto adj = adjacency(n, make("caterpillar", n));
    // Without its leaves it is a path: each inner vertex has at most two
    // inner neighbours, and there are ceil(n / 2) - ... at least n / 2 leaves.
    int leaves = 0;
    for (int v = 1; v <= n; ++v) {
      if (degree(adj, v) == 1) {
        ++leaves;
        continue;
      }
      int inner = 0;
      for (const int w : adj[static_cast<std::size_t>(v)]) inner += degree(adj, w) > 1 ? 1 : 0;
      EXPECT_LE(inner, 2) << n;
    }
    EXPECT_GE(leaves, n / 2) << n;
  }
}

TEST(Generate, PathWithLeavesAndStarAtItsEnd) {
  for (const int n : sizes()) {
    if (n < 8) continue;
    const int s = n / 4;
    const auto adj = adjacency(n, make("pathleavesstar", n));
    // s: its path neighbour, its own leaf, and the n - 2s leaves of the star.
    EXPECT_EQ(degree(adj, s), static_cast<std::size_t>(1 + 1 + n - 2 * s)) << n;
    // The other path vertices: two path neighbours (one for vertex 1), a leaf.
    for (int v = 1; v < s; ++v) EXPECT_EQ(degree(adj, v), v == 1 ? 2u : 3u) << n;
  }
}

TEST(Generate, SpineHubHasItsStarsOnTheHub) {
  struct Hub {
    const char* name;
    int perN;
    std::size_t leaves;
  };
  for (const Hub& h : {Hub{"spinehub", 150, 12}, Hub{"spinehub200", 200, 11}}) {
    for (const int n : sizes()) {
      const int k = h.perN * n / 5004;
      const auto adj = adjacency(n, make(h.name, n));
      // The star centres: exactly `leaves` leaves and one more neighbour, the
      // hub, which they all share.
      std::vector<int> centres;
      for (int v = 1; v <= n; ++v) {
        std::size_t leaves = 0;
        for (const int w : adj[static_cast<std::size_t>(v)]) leaves += degree(adj, w) == 1 ? 1 : 0;
        if (leaves == h.leaves && degree(adj, v) == h.leaves + 1) centres.push_back(v);
      }
      ASSERT_EQ(centres.size(), static_cast<std::size_t>(k)) << h.name << " " << n;
      if (n == 5004) {
        EXPECT_EQ(k, h.perN);
      }
      // The spine's units: spine vertices with one child that has one leaf.
      int spineLeaves = 0;
      for (int v = 1; v <= n; ++v) spineLeaves += degree(adj, v) == 1 ? 1 : 0;
      const int rest = n - 1 - k * static_cast<int>(h.leaves + 1);
      // Leaves: the stars', one per unit of the spine, the hub itself when
      // it has no star and hangs at the end of the spine, and vertex 1 when
      // the spine is the 1 or 2 left-over vertices alone.
      const int expected = k * static_cast<int>(h.leaves) + rest / 3 + (k == 0 && n > 1 ? 1 : 0) +
                           (rest > 0 && rest < 3 ? 1 : 0);
      EXPECT_EQ(spineLeaves, expected) << h.name << " " << n;
    }
  }
}

TEST(Generate, StarsUpTo99HaveZeroToNinetyNineLeavesInTurn) {
  for (const int n : {7, 100, 5004}) {
    const auto adj = adjacency(n, make("starsupto99", n));
    const auto& centres = adj[1];
    // Breadth first labels in this shape's order: the children of 1 come in
    // increasing label order as their stars were made.
    std::vector<int> sorted(centres.begin(), centres.end());
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t j = 0; j < sorted.size(); ++j) {
      const std::size_t leaves = degree(adj, sorted[j]) - 1;
      if (j + 1 < sorted.size()) {
        EXPECT_EQ(leaves, j % 100) << n << " star " << j;
      } else {
        EXPECT_LE(leaves, j % 100) << n << " last star";
      }
    }
  }
}

TEST(Generate, PathPendant2HasAPendantPathOfTwoOnEveryPathVertex) {
  for (const int n : sizes()) {
    if (n < 6) continue;
    const auto adj = adjacency(n, make("pathpendant2", n));
    // Every leaf but a spare end of the path hangs from a vertex of degree 2
    // whose other neighbour is on the path (degree 3, or 2 at an end).
    int pendants = 0;
    for (int v = 1; v <= n; ++v) {
      if (degree(adj, v) != 1) continue;
      const int mid = adj[static_cast<std::size_t>(v)][0];
      if (degree(adj, mid) != 2) continue;
      const auto& m = adj[static_cast<std::size_t>(mid)];
      const int up = m[0] == v ? m[1] : m[0];
      if (degree(adj, up) >= 2) ++pendants;
    }
    EXPECT_GE(pendants, n / 3) << n;
    EXPECT_LE(pendants, n / 3 + 1) << n;
  }
}

TEST(Generate, RecursiveTreeHangsEachVertexBelowAnEarlierOne) {
  const Pairs p = make("recursive", 5004);
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_EQ(p[i].second, static_cast<int>(i) + 2);
    EXPECT_LT(p[i].first, p[i].second);
  }
}

TEST(Generate, PruferTreesOfFourVerticesAreUniform) {
  // 4^(4-2) = 16 labelled trees on 4 vertices (Cayley); 16000 draws, 1000
  // each expected, standard deviation about 31: within 150 is far beyond
  // chance, and a skewed decoder or draw (one label never the last, say)
  // misses by hundreds.
  std::map<Pairs, int> seen;
  for (std::uint64_t seed = 1; seed <= 16000; ++seed) {
    Pairs p = make("prufer", 4, false, seed);
    for (auto& e : p) {
      if (e.first > e.second) std::swap(e.first, e.second);
    }
    std::sort(p.begin(), p.end());
    ++seen[p];
  }
  EXPECT_EQ(seen.size(), 16u);
  for (const auto& [tree, count] : seen) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

}  // namespace
