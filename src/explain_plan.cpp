#include "explain_plan.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "common.hpp"
#include "depth_best.hpp"
#include "explain_cuts.hpp"

namespace explain {

namespace {

// The depth that the listed order takes `part` to. Joined from the last
// listed edge back, an edge is listed before every edge of the two
// components it joins, so it is their first cut: one level above both.
int listedDepth(const Part& part) {
  std::vector<int> up(at(part.count) + 1);
  std::iota(up.begin(), up.end(), 0);
  std::vector<int> depth(at(part.count) + 1, 0);
  const auto root = [&up](int v) {
    while (up[at(v)] != v) v = up[at(v)] = up[at(up[at(v)])];
    return v;
  };
  int deepest = 0;
  for (auto j = part.edges.size(); j-- > 0;) {
    const int a = root(part.edges[j].first);
    const int b = root(part.edges[j].second);
    up[at(b)] = a;
    depth[at(a)] = 1 + std::max(depth[at(a)], depth[at(b)]);
    deepest = std::max(deepest, depth[at(a)]);
  }
  return deepest;
}

// The neighbours of each vertex of `part` but across edges[skip]: those of
// v are to[first[v]] .. to[first[v + 1] - 1].
struct Next {
  std::vector<int> first, to;

  Next(const Part& part, std::size_t skip)
      : first(at(part.count) + 2, 0), to(2 * part.edges.size()) {
    for (std::size_t i = 0; i < part.edges.size(); ++i) {
      if (i == skip) continue;
      ++first[at(part.edges[i].first) + 1];
      ++first[at(part.edges[i].second) + 1];
    }
    for (std::size_t v = 1; v < first.size(); ++v) first[v] += first[v - 1];
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < part.edges.size(); ++i) {
      if (i == skip) continue;
      const auto [a, b] = part.edges[i];
      to[at(fill[at(a)]++)] = b;
      to[at(fill[at(b)]++)] = a;
    }
  }
};

// Per edge of `part`, the vertex count of the larger of the sides it leaves.
std::vector<int> largerSides(const Part& part) {
  const Next next(part, part.edges.size());
  // Vertices in the order a search from 1 meets them, then sizes bottom-up.
  std::vector<int> order{1};
  order.reserve(at(part.count));
  std::vector<int> parent(at(part.count) + 1, 0);
  parent[1] = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto v = at(order[i]);
    for (int j = next.first[v]; j < next.first[v + 1]; ++j) {
      const int u = next.to[at(j)];
      if (parent[at(u)] != 0) continue;
      parent[at(u)] = order[i];
      order.push_back(u);
    }
  }
  std::vector<int> size(at(part.count) + 1, 1);
  for (auto i = order.size(); i-- > 1;) size[at(parent[at(order[i])])] += size[at(order[i])];
  std::vector<int> larger;
  larger.reserve(part.edges.size());
  for (const auto& [a, b] : part.edges) {
    const int below = parent[at(b)] == a ? size[at(b)] : size[at(a)];
    larger.push_back(std::max(below, part.count - below));
  }
  return larger;
}

// The edge of `part` that a best ranking ranks highest, one that can be cut
// first at its least depth. The ranking is of the component as the tree
// labels it, its pairs in listed order, so that the same component gives
// the same edge however it was reached.
std::size_t topRanked(const Part& part) {
  std::vector<int> byLabel(at(part.count));
  std::iota(byLabel.begin(), byLabel.end(), 1);
  std::sort(byLabel.begin(), byLabel.end(),
            [&part](int x, int y) { return part.vertex[at(x)] < part.vertex[at(y)]; });
  std::vector<int> canonical(at(part.count) + 1);
  for (std::size_t i = 0; i < byLabel.size(); ++i)
    canonical[at(byLabel[i])] = static_cast<int>(i) + 1;
  std::vector<std::pair<int, int>> edges;
  edges.reserve(part.edges.size());
  for (const auto& [a, b] : part.edges) {
    edges.emplace_back(std::min(canonical[at(a)], canonical[at(b)]),
                       std::max(canonical[at(a)], canonical[at(b)]));
  }
  std::vector<int> ranks;
  best::rankOf(part.count, edges, ranks);
  return static_cast<std::size_t>(std::max_element(ranks.begin(), ranks.end()) - ranks.begin());
}

}  // namespace

int ceilLog2(int v) {
  int k = 0;
  while ((1LL << k) < v) ++k;
  return k;
}

std::pair<Part, Part> sidesOf(const Part& part, std::size_t j) {
  const Next next(part, j);
  // label[v]: v's label within its side; side[v]: which side holds it.
  std::vector<int> label(at(part.count) + 1, 0);
  std::vector<int> side(at(part.count) + 1, 0);
  Part out[2];
  const int ends[2] = {part.edges[j].first, part.edges[j].second};
  for (int s = 0; s < 2; ++s) {
    std::vector<int>& stack = out[s].place;  // as scratch, emptied below
    stack.assign(1, ends[s]);
    label[at(ends[s])] = out[s].count = 1;
    side[at(ends[s])] = s;
    out[s].vertex.assign(1, 0);
    out[s].vertex.push_back(part.vertex[at(ends[s])]);
    while (!stack.empty()) {
      const auto v = at(stack.back());
      stack.pop_back();
      for (int i = next.first[v]; i < next.first[v + 1]; ++i) {
        const int u = next.to[at(i)];
        if (label[at(u)] != 0) continue;
        label[at(u)] = ++out[s].count;
        side[at(u)] = s;
        out[s].vertex.push_back(part.vertex[at(u)]);
        stack.push_back(u);
      }
    }
    out[s].edges.reserve(at(out[s].count - 1));
    out[s].place.reserve(at(out[s].count - 1));
  }
  for (std::size_t i = 0; i < part.edges.size(); ++i) {
    if (i == j) continue;
    const auto [a, b] = part.edges[i];
    Part& p = out[side[at(a)]];
    p.edges.emplace_back(label[at(a)], label[at(b)]);
    p.place.push_back(part.place[i]);
  }
  return {std::move(out[0]), std::move(out[1])};
}

int Planner::greedy(const Part& part, int budget, int cap) {
  int moves = 0;
  std::vector<std::pair<Part, int>> open;
  open.emplace_back(part, budget);
  std::pair<Part, Part> split;
  while (!open.empty()) {
    const Part p = std::move(open.back().first);
    const int b = open.back().second;
    open.pop_back();
    if (work < 0) return -1;
    if (moves >= cap) return moves;
    if (p.edges.empty() || listedDepth(p) <= b) continue;
    if (p.count <= kFewestCount) {
      const int m = fewest(p, b);
      if (m < 0) return -1;
      moves += m;
      continue;
    }
    if (!fits(p, 0, b - 1, split)) {
      std::vector<std::pair<Part, Part>> splits;
      candidates(p, b, 1, &splits);
      split = std::move(splits.front());
      ++moves;
    }
    open.emplace_back(std::move(split.first), b - 1);
    open.emplace_back(std::move(split.second), b - 1);
  }
  return moves;
}

bool Planner::reaches(const Part& part, int reach) {
  if (part.edges.empty()) return reach >= 0;
  if (ceilLog2(part.count) > reach) return false;
  if (listedDepth(part) <= reach) return true;
  return least(part) <= reach;
}

int Planner::fewest(const Part& p, int b) {
  if (p.edges.empty() || listedDepth(p) <= b) return 0;
  if (work < 0) return -1;
  // The budget joins the places in the key, below 0 as no place is.
  std::vector<int> key = p.place;
  key.push_back(-1 - b);
  const auto found = fewest_.find(key);
  if (found != fewest_.end()) return found->second;
  int moves = INT_MAX;
  std::pair<Part, Part> split;
  if (fits(p, 0, b - 1, split)) {
    const int x = fewest(split.first, b - 1);
    const int y = x < 0 ? -1 : fewest(split.second, b - 1);
    if (y < 0) return -1;
    moves = x + y;
  }
  // A move costs one, so only a kept cut with more moves below can lose.
  if (moves > 1) {
    std::vector<std::pair<Part, Part>> splits;
    const auto js = candidates(p, b, kFewestWidth, &splits);
    for (std::size_t i = 0; i < js.size() && moves > 1; ++i) {
      if (js[i] == 0) continue;  // kept, above
      const int x = fewest(splits[i].first, b - 1);
      const int y = x < 0 ? -1 : fewest(splits[i].second, b - 1);
      if (y < 0) return -1;
      moves = std::min(moves, 1 + x + y);
    }
  }
  fewest_.emplace(std::move(key), moves);
  return moves;
}

int Planner::least(const Part& part) {
  const auto found = least_.find(part.place);
  if (found != least_.end()) return found->second;
  work -= part.count;
  const int depth = best::depthOf(part.count, part.edges);
  least_.emplace(part.place, depth);
  return depth;
}

bool Planner::fits(const Part& part, std::size_t j, int reach, std::pair<Part, Part>& split) {
  work -= part.count;
  split = sidesOf(part, j);
  return reaches(split.first, reach) && reaches(split.second, reach);
}

std::size_t Planner::Hash::operator()(const std::vector<int>& place) const {
  return static_cast<std::size_t>(std::accumulate(
      place.begin(), place.end(), static_cast<std::uint64_t>(place.size()),
      [](std::uint64_t h, int p) { return splitmix64(h ^ static_cast<std::uint64_t>(p)); }));
}

int Planner::keep(const Part& part, int budget) {
  std::pair<Part, Part> split;
  if (!fits(part, 0, budget - 1, split)) return -1;
  const int inA = greedy(split.first, budget - 1, INT_MAX);
  const int inB = inA < 0 ? -1 : greedy(split.second, budget - 1, INT_MAX);
  return inB < 0 ? -2 : inA + inB;
}

std::vector<std::size_t> Planner::candidates(const Part& part, int reach, int width,
                                             std::vector<std::pair<Part, Part>>* splits) {
  const std::vector<int> larger = largerSides(part);
  std::vector<std::size_t> byLarger(part.edges.size());
  std::iota(byLarger.begin(), byLarger.end(), 0);
  std::stable_sort(byLarger.begin(), byLarger.end(),
                   [&larger](std::size_t x, std::size_t y) { return larger[x] < larger[y]; });
  std::vector<std::size_t> fitting;
  std::pair<Part, Part> split;
  for (std::size_t i = 0; i < byLarger.size() && i < kTried; ++i) {
    const std::size_t j = byLarger[i];
    if (static_cast<int>(fitting.size()) == width || ceilLog2(larger[j]) > reach - 1) break;
    if (!fits(part, j, reach - 1, split)) continue;
    fitting.push_back(j);
    if (splits != nullptr) splits->push_back(std::move(split));
  }
  if (fitting.empty()) {
    fitting.push_back(topRanked(part));
    if (splits != nullptr) splits->push_back(sidesOf(part, fitting[0]));
  }
  work -= part.count;
  return fitting;
}

std::size_t Planner::firstCut(const Part& part, int reach, int width, int& moves) {
  moves = -1;
  std::size_t chosen = part.edges.size();
  std::vector<std::pair<Part, Part>> splits;
  const std::vector<std::size_t> js = candidates(part, reach, width, &splits);
  for (std::size_t i = 0; i < js.size(); ++i) {
    const std::size_t j = js[i];
    if (work < 0 || moves == 0) break;
    const auto& [a, b] = splits[i];
    // Only fewer moves than the edge kept so far can replace it.
    const int cap = chosen == part.edges.size() ? INT_MAX : moves;
    const int inA = greedy(a, reach - 1, cap);
    const int inB = inA < 0 || inA >= cap ? inA : greedy(b, reach - 1, cap - inA);
    if (inB < 0) {
      // Out of work: the choice so far is not known to be the best.
      moves = -1;
      return chosen == part.edges.size() ? j : chosen;
    }
    if (inA + inB < cap) {
      chosen = j;
      moves = inA + inB;
    }
  }
  return chosen;
}

}  // namespace explain
