// The programs' shared part: read a test, and an order of its edges of the
// least depth, found from the definition by trying every first cut of
// every connected vertex set (trees of up to 20 vertices).
#pragma once

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

struct TestTree {
  int n = 0;
  std::vector<std::pair<int, int>> pairs;
};

inline TestTree readTest() {
  TestTree t;
  if (std::scanf("%d", &t.n) != 1) return t;
  for (int i = 1; i < t.n; ++i) {
    int a = 0, b = 0;
    if (std::scanf("%d %d", &a, &b) != 2) break;
    t.pairs.emplace_back(a, b);
  }
  return t;
}

inline void printPairs(const std::vector<std::pair<int, int>>& order) {
  for (const auto& [a, b] : order) std::printf("%d %d\n", a, b);
}

class BestOrder {
 public:
  explicit BestOrder(const TestTree& t) : t_(t) {}
  std::vector<std::pair<int, int>> order() {
    std::vector<std::pair<int, int>> out;
    emit((1u << t_.n) - 1, out);
    return out;
  }

 private:
  // The vertices of S reached from v without crossing pair `skip`.
  unsigned side(unsigned s, int v, std::size_t skip) const {
    unsigned seen = 1u << (v - 1);
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t i = 0; i < t_.pairs.size(); ++i) {
        if (i == skip) continue;
        const unsigned a = 1u << (t_.pairs[i].first - 1), b = 1u << (t_.pairs[i].second - 1);
        if ((s & a) && (s & b) && ((seen & a) != 0) != ((seen & b) != 0)) {
          seen |= a | b;
          grew = true;
        }
      }
    }
    return seen;
  }
  // The least depth of S and the pair to cut first (-1 for one vertex).
  std::pair<int, int> solve(unsigned s) {
    auto it = memo_.find(s);
    if (it != memo_.end()) return it->second;
    std::pair<int, int> best{0, -1};
    for (std::size_t i = 0; i < t_.pairs.size(); ++i) {
      const unsigned a = 1u << (t_.pairs[i].first - 1), b = 1u << (t_.pairs[i].second - 1);
      if (!(s & a) || !(s & b)) continue;
      const unsigned one = side(s, t_.pairs[i].first, i);
      const int d = 1 + std::max(solve(one).first, solve(s & ~one).first);
      if (best.second < 0 || d < best.first) best = {d, static_cast<int>(i)};
    }
    return memo_[s] = best;
  }
  // The cut first, then each side's order: in every piece the earliest
  // listed pair is that piece's best first cut.
  void emit(unsigned s, std::vector<std::pair<int, int>>& out) {
    const int e = solve(s).second;
    if (e < 0) return;
    out.push_back(t_.pairs[static_cast<std::size_t>(e)]);
    const unsigned one = side(s, t_.pairs[static_cast<std::size_t>(e)].first, static_cast<std::size_t>(e));
    emit(one, out);
    emit(s & ~one, out);
  }
  const TestTree& t_;
  std::map<unsigned, std::pair<int, int>> memo_;
};
