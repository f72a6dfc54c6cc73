// Test-only: the families of trees that the hints of --explain are followed
// on, each as a random listing, shared by the tests and bench/follow_hints.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "../model/gen.hpp"

namespace families {

// The families of trees that the hints are followed on, each from a random
// listing: uniform random trees (Pruefer), caterpillars with random legs,
// double brooms, complete k-ary trees, and two trees joined by a long path.
inline const char* const kFamily[] = {"pruefer", "caterpillar", "double broom", "k-ary", "joined"};

// A random listing of a tree of family f (an index of kFamily) on n vertices:
// labels shuffled, every pair in a random orientation, the pairs shuffled.
inline model::Tree familyTree(int f, int n, gen::Rng& rng) {
  if (f == 0) return gen::shaped(gen::Shape::kRandom, n, rng);
  // parent[v] for v = 1..n-1 on the vertices 0..n-1.
  std::vector<int> parent(static_cast<size_t>(n), 0);
  const auto set = [&parent](int v, int p) { parent[static_cast<size_t>(v)] = p; };
  if (f == 1) return gen::shaped(gen::Shape::kCaterpillar, n, rng);
  if (f == 2) {
    // A handle 0..h-1, each other vertex a bristle at one of its two ends.
    const int handle = rng.uniform(1, n);
    for (int v = 1; v < n; ++v) set(v, v < handle ? v - 1 : rng.coin() ? 0 : handle - 1);
  } else if (f == 3) {
    const int k = rng.uniform(2, 4);
    for (int v = 1; v < n; ++v) set(v, (v - 1) / k);
  } else {
    // Two random trees (each vertex under a random earlier one) at the ends
    // of a path of about half the vertices.
    const int path = rng.uniform(n / 3, std::max(n / 3, 2 * n / 3));
    const int first = (n - path) / 2;
    for (int v = 1; v < n; ++v) {
      if (v < first) {
        set(v, rng.uniform(0, v - 1));
      } else if (v <= first + path) {
        set(v, v - 1);
      } else {
        set(v, rng.uniform(first + path, v - 1));
      }
    }
  }
  std::vector<int> label(static_cast<size_t>(n));
  for (int v = 0; v < n; ++v) label[static_cast<size_t>(v)] = v + 1;
  rng.shuffle(label);
  model::Tree t{n, {}};
  for (int v = 1; v < n; ++v) {
    std::pair<int, int> e(label[static_cast<size_t>(v)],
                          label[static_cast<size_t>(parent[static_cast<size_t>(v)])]);
    if (rng.coin()) std::swap(e.first, e.second);
    t.edges.push_back(e);
  }
  rng.shuffle(t.edges);
  return t;
}

}  // namespace families
