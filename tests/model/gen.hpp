// Seeded tree generation for the tests. Every draw goes through Rng, written
// out here, so a seed gives the same trees with any compiler and standard
// library, and a failure can be replayed from its seed alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model.hpp"

namespace gen {

// splitmix64: a full-period 64-bit generator, good enough for test data.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // Uniform in lo..hi (inclusive), lo <= hi. Draws above the largest multiple
  // of the range are rejected, so every value is equally likely.
  int uniform(int lo, int hi) {
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t x = next();
    while (x >= limit) x = next();
    return static_cast<int>(lo + static_cast<int64_t>(x % range));
  }

  bool coin() { return (next() >> 63) != 0; }

  // Fisher-Yates.
  template <typename T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) {
      std::swap(v[i - 1], v[static_cast<size_t>(uniform(0, static_cast<int>(i) - 1))]);
    }
  }

 private:
  uint64_t state_;
};

// The tree with the given Pruefer sequence (labels 1..n, n = seq.size() + 2).
// Each step joins the smallest leaf to the next entry of the sequence.
inline std::vector<std::pair<int, int>> fromPruefer(const std::vector<int>& seq) {
  const int n = static_cast<int>(seq.size()) + 2;
  std::vector<int> degree(static_cast<size_t>(n) + 1, 1);
  for (int v : seq) ++degree[static_cast<size_t>(v)];
  std::vector<std::pair<int, int>> edges;
  for (int v : seq) {
    int leaf = 1;
    while (degree[static_cast<size_t>(leaf)] != 1) ++leaf;
    edges.emplace_back(leaf, v);
    --degree[static_cast<size_t>(leaf)];
    --degree[static_cast<size_t>(v)];
  }
  int u = 0;
  for (int v = 1; v <= n; ++v) {
    if (degree[static_cast<size_t>(v)] != 1) continue;
    if (u == 0) {
      u = v;
    } else {
      edges.emplace_back(u, v);
    }
  }
  return edges;
}

enum class Shape {
  kPath,
  kStar,
  kCaterpillar,
  kBroom,
  kSpider,
  kBinary,
  kRandom,
  kDegree3,
  // Shapes that stress the best-order search: wide vertices, large visible
  // sets, and many children with equal sets.
  kStarOfStars,     // about sqrt(n) children of the root, the rest leaves on them
  kPathLeaves,      // a path of half the vertices with a leaf on each
  kPathLeavesStar,  // a path of n/4 vertices with a leaf each, a star at its end
  kLegs2,           // legs of 2 edges from the root, spare vertices on one leg
  kLegs4,           // legs of 4 edges from the root, spare vertices on one leg
  kCherries,        // children with 2 leaves each, spare vertices under one
  kStars4,          // children with 4 leaves each, spare vertices under one
  // Shapes that slow down a combine that copies, sorts or shifts the large
  // visible set it carries up.
  kSpineHub,      // a spine with a pendant edge pair per vertex, a hub of stars of 12 below
  kSpineHub200,   // the same with more stars, of 11 leaves
  kStarsUpTo99,   // children of the root that are stars of 0, 1, ..., 99 leaves
  kPathPendant2,  // a path with a pendant path of 2 edges on every vertex
};

inline const char* name(Shape s) {
  switch (s) {
    case Shape::kPath:
      return "path";
    case Shape::kStar:
      return "star";
    case Shape::kCaterpillar:
      return "caterpillar";
    case Shape::kBroom:
      return "broom";
    case Shape::kSpider:
      return "spider";
    case Shape::kBinary:
      return "binary";
    case Shape::kRandom:
      return "random";
    case Shape::kDegree3:
      return "degree3";
    case Shape::kStarOfStars:
      return "star of stars";
    case Shape::kPathLeaves:
      return "path with leaves";
    case Shape::kPathLeavesStar:
      return "path with leaves and a star";
    case Shape::kLegs2:
      return "legs of 2";
    case Shape::kLegs4:
      return "legs of 4";
    case Shape::kCherries:
      return "cherries";
    case Shape::kStars4:
      return "stars of 4";
    case Shape::kSpineHub:
      return "spine and hub";
    case Shape::kSpineHub200:
      return "spine and hub of 200";
    case Shape::kStarsUpTo99:
      return "stars up to 99";
    case Shape::kPathPendant2:
      return "path with pendants of 2";
  }
  return "?";
}

// The parents of a tree given as the children of each vertex, vertex 0 the
// root, renumbered in breadth-first order from it (the children of a vertex
// in their listed order); parent[0] is unused.
inline std::vector<int> breadthFirst(const std::vector<std::vector<int>>& kids) {
  std::vector<int> queue{0};
  std::vector<int> parent(kids.size(), 0);
  for (size_t head = 0; head < queue.size(); ++head) {
    for (int c : kids[static_cast<size_t>(queue[head])]) {
      parent[queue.size()] = static_cast<int>(head);
      queue.push_back(c);
    }
  }
  return parent;
}

// The spine-and-hub tree of n vertices with `stars` stars of `leaves` leaves
// ((leaves + 1) * stars <= n - 1): from the root a spine of units (a spine
// vertex, one extra child of it, one leaf on that child) while 3 vertices
// remain, the 0..2 left over continuing the spine as a path, and the hub
// below the last spine vertex (the hub is the root when there is no spine);
// the stars hang from the hub. A spine vertex lists the next spine vertex
// (or the hub) before its extra child.
inline std::vector<int> spineHub(int n, int stars, int leaves) {
  std::vector<std::vector<int>> kids(static_cast<size_t>(n));
  int next = 0;
  const auto add = [&](int parent) {
    const int v = next++;
    if (parent >= 0) kids[static_cast<size_t>(parent)].push_back(v);
    return v;
  };
  const int rest = n - 1 - stars * (leaves + 1);
  std::vector<int> spine;  // the spine vertices that get an extra child
  int last = -1;
  for (int u = 0; u < rest / 3; ++u) {
    last = add(last);
    spine.push_back(last);
  }
  for (int j = 0; j < rest % 3; ++j) last = add(last);
  const int hub = add(last);
  for (int s : spine) add(add(s));
  for (int k = 0; k < stars; ++k) {
    const int c = add(hub);
    for (int j = 0; j < leaves; ++j) add(c);
  }
  return breadthFirst(kids);
}

// The parent of each vertex 1..n-1 of a tree on 0..n-1 of the given shape
// (parent[0] is unused); the shape's own structure, before any relabelling.
inline std::vector<int> parents(Shape s, int n, Rng& rng) {
  std::vector<int> parent(static_cast<size_t>(n), 0);
  auto at = [&parent](int v) -> int& { return parent[static_cast<size_t>(v)]; };
  switch (s) {
    case Shape::kPath:
      for (int v = 1; v < n; ++v) at(v) = v - 1;
      break;
    case Shape::kStar:
      break;  // every parent is 0
    case Shape::kCaterpillar: {
      // A spine of a third of the vertices, every other vertex a leg on it.
      const int spine = std::max(1, n / 3);
      for (int v = 1; v < n; ++v) at(v) = v < spine ? v - 1 : rng.uniform(0, spine - 1);
      break;
    }
    case Shape::kBroom: {
      // A handle of half the vertices, the rest as bristles at its end.
      const int handle = std::max(1, n / 2);
      for (int v = 1; v < n; ++v) at(v) = v < handle ? v - 1 : handle - 1;
      break;
    }
    case Shape::kSpider: {
      // About sqrt(n) legs from 0, filled round-robin.
      int legs = 1;
      while ((legs + 1) * (legs + 1) <= n) ++legs;
      for (int v = 1; v < n; ++v) at(v) = v <= legs ? 0 : v - legs;
      break;
    }
    case Shape::kBinary:
      for (int v = 1; v < n; ++v) at(v) = (v - 1) / 2;
      break;
    case Shape::kRandom: {
      if (n <= 2) {
        if (n == 2) at(1) = 0;
        break;
      }
      // Uniform over labelled trees: decode a random Pruefer sequence and
      // root it at 0 by hanging each vertex under the one it was reached from.
      std::vector<int> seq(static_cast<size_t>(n) - 2);
      for (int& v : seq) v = rng.uniform(1, n);
      std::vector<std::vector<int>> adj(static_cast<size_t>(n) + 1);
      for (const auto& [a, b] : fromPruefer(seq)) {
        adj[static_cast<size_t>(a)].push_back(b);
        adj[static_cast<size_t>(b)].push_back(a);
      }
      std::vector<bool> seen(adj.size(), false);
      std::vector<int> stack{1};
      seen[1] = true;
      while (!stack.empty()) {
        const int u = stack.back();
        stack.pop_back();
        for (int v : adj[static_cast<size_t>(u)]) {
          if (seen[static_cast<size_t>(v)]) continue;
          seen[static_cast<size_t>(v)] = true;
          at(v - 1) = u - 1;
          stack.push_back(v);
        }
      }
      break;
    }
    case Shape::kDegree3: {
      // Each new vertex hangs under a random earlier vertex of degree < 3.
      std::vector<int> open{0};
      std::vector<int> degree(static_cast<size_t>(n), 0);
      for (int v = 1; v < n; ++v) {
        const size_t k = static_cast<size_t>(rng.uniform(0, static_cast<int>(open.size()) - 1));
        const int p = open[k];
        at(v) = p;
        if (++degree[static_cast<size_t>(p)] == 3) {
          open[k] = open.back();
          open.pop_back();
        }
        degree[static_cast<size_t>(v)] = 1;
        open.push_back(v);
      }
      break;
    }
    case Shape::kStarOfStars: {
      int k = 1;
      while ((k + 1) * (k + 1) <= n - 1) ++k;
      for (int v = 1; v < n; ++v) at(v) = v <= k ? 0 : 1 + (v - k - 1) % k;
      break;
    }
    case Shape::kPathLeaves: {
      const int spine = (n + 1) / 2;
      for (int v = 1; v < n; ++v) at(v) = v < spine ? v - 1 : v - spine;
      break;
    }
    case Shape::kPathLeavesStar: {
      const int spine = std::max(1, n / 4);
      for (int v = 1; v < n; ++v) {
        at(v) = v < spine ? v - 1 : v < 2 * spine ? v - spine : spine - 1;
      }
      break;
    }
    case Shape::kLegs2:
    case Shape::kLegs4:
    case Shape::kCherries:
    case Shape::kStars4: {
      // Children of the root, each a unit of `size` vertices; the vertices
      // that do not make a whole unit lengthen the first unit as a path.
      const bool legs = s == Shape::kLegs2 || s == Shape::kLegs4;
      const int size = s == Shape::kLegs2 ? 2 : s == Shape::kLegs4 ? 4 : s == Shape::kCherries ? 3 : 5;
      const int units = std::max(1, (n - 1) / size);
      int v = 1;
      for (int u = 0; u < units && v < n; ++u) {
        const int head = v;
        at(v++) = 0;
        for (int j = 1; j < size && v < n; ++j, ++v) at(v) = legs ? v - 1 : head;
      }
      // The end of the first leg, or the first leaf of the first star.
      for (int tail = legs ? size : 2; v < n; tail = v++) at(v) = tail;
      break;
    }
    case Shape::kSpineHub:
      return spineHub(n, 150 * n / 5004, 12);
    case Shape::kSpineHub200:
      return spineHub(n, 200 * n / 5004, 11);
    case Shape::kStarsUpTo99: {
      // Star centres under 0 with 0, 1, 2, ... leaves, round to 99 and again
      // from 0; the last star takes what is left.
      int v = 1;
      for (int j = 0; v < n; j = (j + 1) % 100) {
        const int centre = v;
        at(v++) = 0;
        for (int l = 0; l < j && v < n; ++l) at(v++) = centre;
      }
      break;
    }
    case Shape::kPathPendant2: {
      // Units of a path vertex and its pendant path of 2 edges, vertex 0 the
      // first path vertex; the 0..2 vertices left over continue the path.
      int last = -1;
      int v = 0;
      for (; v + 3 <= n; v += 3) {
        if (last >= 0) at(v) = last;
        at(v + 1) = v;
        at(v + 2) = v + 1;
        last = v;
      }
      for (; v < n; ++v) {
        if (last >= 0) at(v) = last;
        last = v;
      }
      break;
    }
  }
  return parent;
}

// A listing of a tree of the given shape on 1..n with shuffled labels, a
// shuffled edge order and a random orientation of every pair.
inline model::Tree shaped(Shape s, int n, Rng& rng) {
  const std::vector<int> parent = parents(s, n, rng);
  std::vector<int> label(static_cast<size_t>(n));
  for (int v = 0; v < n; ++v) label[static_cast<size_t>(v)] = v + 1;
  rng.shuffle(label);
  model::Tree t;
  t.n = n;
  for (int v = 1; v < n; ++v) {
    int a = label[static_cast<size_t>(v)];
    int b = label[static_cast<size_t>(parent[static_cast<size_t>(v)])];
    if (rng.coin()) std::swap(a, b);
    t.edges.emplace_back(a, b);
  }
  rng.shuffle(t.edges);
  return t;
}

}  // namespace gen
