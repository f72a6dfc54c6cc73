// How many moves the hints of --explain take, followed as the summary words
// them ("move edge F (c d) to just before edge E (a b)"), from random
// listings of the families of tests/support/families.hpp, and how that
// compares with the fewest moves any change of the listing needs.
//
//   follow_hints medians N TREES SEED  median share of n - 1 per family at N vertices
//   follow_hints large TREES SEED      double brooms of 1000 to 2000 vertices,
//                                      followed to the least depth
//   follow_hints fewest TREES SEED     trees of 6 to 13 vertices: hints against
//                                      the exact fewest moves
//   follow_hints cpu N TREES SEED      cpu ms of one explanation, per family
//
// Built and run by bench/follow_hints.sh. Every run in-process, through the
// same runListing the tool's main calls.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/model/gen.hpp"
#include "../tests/support/explained.hpp"
#include "../tests/support/families.hpp"
#include "report.hpp"

namespace {

using model::Tree;

// The summary of listing t, read back.
Explained summaryOf(const Tree& t) {
  std::stringbuf in(model::format(t));
  ListingOptions opt;
  opt.explain = true;
  opt.summary = true;
  std::string out;
  std::string err;
  runListing(in, out, err, opt);
  Explained shown;
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (!readSummaryLine(line, shown)) std::fprintf(stderr, "unread: %s\n", line.c_str());
  }
  shown.orders.push_back({});
  shown.orders[0].depth = shown.summaryDepth.empty() ? -1 : shown.summaryDepth[0].second;
  return shown;
}

// Moves edge `from` (an input position) to just before edge `to`.
void move(Tree& t, int from, int to) {
  const std::pair<int, int> e = t.edges[static_cast<size_t>(from - 1)];
  t.edges.erase(t.edges.begin() + from - 1);
  const int at = to > from ? to - 2 : to - 1;
  t.edges.insert(t.edges.begin() + at, e);
}

// What following the hints from t gave.
struct Followed {
  int moves = 0;
  bool reached = false;  // ended at the least depth
  bool silent = false;   // a listing above the least got no move
  int deepened = 0;
  int unsure = 0;  // hints at a lost cut not known to be the first
};

Followed follow(Tree t, int limit) {
  Followed f;
  int before = -1;
  for (;; ++f.moves) {
    const Explained shown = summaryOf(t);
    const int depth = shown.summaryDepth[0].second;
    if (before >= 0 && depth > before) ++f.deepened;
    before = depth;
    if (shown.leastLine) {
      f.reached = true;
      return f;
    }
    if (shown.suggested < 1) {
      f.silent = true;
      return f;
    }
    if (f.moves >= limit) return f;
    if (!shown.firstLostSure) ++f.unsure;
    move(t, shown.suggested, shown.moveBefore);
  }
}

template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? T() : v[v.size() / 2];
}

const int kMedianFamilies[] = {1, 0, 4, 2};

void medians(int n, int trees, uint64_t seed) {
  for (const int f : kMedianFamilies) {
    gen::Rng rng(seed + static_cast<uint64_t>(f));
    std::vector<double> shares;
    std::vector<int> moves;
    int failed = 0;
    int deepened = 0;
    int all = 0;
    for (int k = 0; k < trees; ++k) {
      const Tree t = families::familyTree(f, n, rng);
      const Followed r = follow(t, 3 * n);
      failed += r.reached ? 0 : 1;
      deepened += r.deepened;
      all += r.moves;
      moves.push_back(r.moves);
      shares.push_back(static_cast<double>(r.moves) / (n - 1));
    }
    std::printf("%-13s n %d: median share of n - 1 %.3f, median moves %d, largest %d, "
                "deepening %d of %d, short of the least %d of %d\n",
                families::kFamily[f], n, median(shares), median(moves),
                *std::max_element(moves.begin(), moves.end()), deepened, all, failed, trees);
  }
}

void large(int trees, uint64_t seed) {
  gen::Rng rng(seed);
  int bad = 0;
  std::vector<int> moves;
  for (int k = 0; k < trees; ++k) {
    const int n = rng.uniform(1000, 2000);
    const Tree t = families::familyTree(2, n, rng);
    const Followed r = follow(t, 3 * n);
    moves.push_back(r.moves);
    if (r.unsure > 0) {
      std::printf("tree %d (n %d): %d moves, %d at a lost cut not known to be the first\n", k, n,
                  r.moves, r.unsure);
    }
    if (!r.reached) {
      ++bad;
      std::printf("tree %d (n %d): %s after %d moves\n", k, n,
                  r.silent ? "no move named above the least" : "short of the least", r.moves);
    }
  }
  std::printf("double brooms of 1000 to 2000 vertices: %d of %d short of the least; median "
              "moves %d, largest %d\n",
              bad, trees, median(moves), *std::max_element(moves.begin(), moves.end()));
}

// The fewest moves that turn listing t into one of the least depth: n - 1
// less the most edges a least-depth listing can keep in their order. A
// listing keeps a set of edges in order exactly when, in its tree of cuts,
// no kept edge is cut below a kept edge listed after it; so the most is a
// search over the trees of cuts of the least depth, component by
// component, with the depth each component may still take and the place of
// the last kept edge above it.
class Fewest {
 public:
  explicit Fewest(const Tree& t) : t_(t), m_(static_cast<int>(t.edges.size())) {}

  int moves() {
    const uint32_t all = m_ == 0 ? 0 : (1u << m_) - 1;
    return m_ - keep(all, best(all), 0);
  }

 private:
  const Tree& t_;
  int m_;
  std::map<uint32_t, int> best_;
  std::map<std::pair<uint32_t, int>, int> keep_;

  // The two sides that cutting edge e leaves in component c.
  std::pair<uint32_t, uint32_t> sides(uint32_t c, int e) const {
    const uint32_t rest = c & ~(1u << e);
    uint32_t side = 0;
    std::vector<int> stack{t_.edges[static_cast<size_t>(e)].first};
    std::vector<bool> seen(static_cast<size_t>(t_.n) + 1, false);
    seen[static_cast<size_t>(stack[0])] = true;
    while (!stack.empty()) {
      const int v = stack.back();
      stack.pop_back();
      for (int j = 0; j < m_; ++j) {
        if (!(rest >> j & 1)) continue;
        const auto [a, b] = t_.edges[static_cast<size_t>(j)];
        const int u = a == v ? b : b == v ? a : 0;
        if (u == 0 || seen[static_cast<size_t>(u)]) continue;
        seen[static_cast<size_t>(u)] = true;
        side |= 1u << j;
        stack.push_back(u);
      }
    }
    return {side, rest & ~side};
  }

  int best(uint32_t c) {
    if (c == 0) return 0;
    const auto found = best_.find(c);
    if (found != best_.end()) return found->second;
    int least = 1 << 20;
    for (int e = 0; e < m_; ++e) {
      if (!(c >> e & 1)) continue;
      const auto [a, b] = sides(c, e);
      least = std::min(least, 1 + std::max(best(a), best(b)));
    }
    return best_[c] = least;
  }

  // The most edges of c kept, c cut to depth `budget` at most, every kept
  // edge listed after place `after` (1-based; 0 for none above).
  int keep(uint32_t c, int budget, int after) {
    if (c == 0) return 0;
    budget = std::min(budget, __builtin_popcount(c));
    const std::pair<uint32_t, int> key(c, budget * 64 + after);
    const auto found = keep_.find(key);
    if (found != keep_.end()) return found->second;
    int most = -(1 << 20);
    for (int e = 0; e < m_; ++e) {
      if (!(c >> e & 1)) continue;
      const auto [a, b] = sides(c, e);
      if (std::max(best(a), best(b)) > budget - 1) continue;
      most = std::max(most, keep(a, budget - 1, after) + keep(b, budget - 1, after));
      if (e + 1 > after) {
        most = std::max(most, 1 + keep(a, budget - 1, e + 1) + keep(b, budget - 1, e + 1));
      }
    }
    return keep_[key] = most;
  }
};

void fewest(int trees, uint64_t seed) {
  for (const int f : {0, 1, 4, 2}) {
    gen::Rng rng(seed + static_cast<uint64_t>(f));
    std::vector<double> few;
    std::vector<double> hinted;
    int more = 0;
    int same = 0;
    int worst = 0;
    for (int k = 0; k < trees; ++k) {
      const Tree t = families::familyTree(f, rng.uniform(6, 13), rng);
      const int least = Fewest(t).moves();
      const int hints = follow(t, 3 * t.n).moves;
      more += hints - least;
      same += hints == least ? 1 : 0;
      worst = std::max(worst, hints - least);
      few.push_back(static_cast<double>(least) / (t.n - 1));
      hinted.push_back(static_cast<double>(hints) / (t.n - 1));
    }
    std::printf("%-13s 6 to 13 vertices: median share of n - 1, fewest %.3f, hints %.3f; "
                "as few in %d of %d, %d moves more in all, at most %d more on one\n",
                families::kFamily[f], median(few), median(hinted), same, trees, more, worst);
  }
}

void cpu(int n, int trees, uint64_t seed) {
  for (const int f : kMedianFamilies) {
    gen::Rng rng(seed + static_cast<uint64_t>(f));
    double total = 0;
    for (int k = 0; k < trees; ++k) {
      const Tree t = families::familyTree(f, n, rng);
      const std::clock_t start = std::clock();
      summaryOf(t);
      total += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
    std::printf("%-13s n %d: %.2f ms cpu per explanation\n", families::kFamily[f], n,
                1000 * total / trees);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const auto arg = [&](int i, int dflt) { return argc > i ? std::atoi(argv[i]) : dflt; };
  if (mode == "medians") {
    medians(arg(2, 300), arg(3, 40), static_cast<uint64_t>(arg(4, 1)));
  } else if (mode == "large") {
    large(arg(2, 20), static_cast<uint64_t>(arg(3, 1)));
  } else if (mode == "fewest") {
    fewest(arg(2, 60), static_cast<uint64_t>(arg(3, 1)));
  } else if (mode == "cpu") {
    cpu(arg(2, 1000), arg(3, 20), static_cast<uint64_t>(arg(4, 1)));
  } else {
    std::fprintf(stderr, "usage: follow_hints medians|large|fewest|cpu ...\n");
    return 2;
  }
  return 0;
}
