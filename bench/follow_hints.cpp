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
//   follow_hints paths N TREES SEED    paths of N vertices: hints against the
//                                      fewest of the plans they choose among
//   follow_hints plans N TREES SEED [WIDTH [FOLLOW [FEWEST]]]
//                                      moves that plans of other choices of the
//                                      move take (below), per family
//
// Built and run by bench/follow_hints.sh. Every run in-process, through the
// same runListing the tool's main calls.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../tests/model/gen.hpp"
#include "../tests/support/explained.hpp"
#include "../tests/support/families.hpp"
#include "depth_best.hpp"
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

// Plans for other choices of the hint's move, measured without building
// them into the tool. A plan fixes the listing from the top down: each
// component, given the depth its place leaves it (the budget: the tree's
// least depth less the cuts above), is cut either at its first listed edge,
// when both sides fit in one level less, or at a moved edge that makes them
// fit (one move, which puts it just before the first listed edge); each
// side keeps the listed order. The greedy plan keeps every first edge that
// fits and moves the most balanced edge that fits; the look-ahead plan, at
// each component, takes whichever of keeping and moving one of the `width`
// most balanced edges that fit leaves sides the greedy plan fixes in the
// fewest moves. Components are sets of edge indices of the first listing;
// `place` is each edge's place in the listing now.
class Plans {
 public:
  using Part = std::vector<int>;

  explicit Plans(const Tree& t) : place(t.edges.size()), t_(t) {
    for (std::size_t j = 0; j < place.size(); ++j) place[j] = static_cast<int>(j);
  }

  std::vector<int> place;

  // Every edge of the tree.
  Part whole() const {
    Part all(t_.edges.size());
    for (std::size_t j = 0; j < all.size(); ++j) all[j] = static_cast<int>(j);
    return all;
  }

  // The least depth of the component c alone.
  int best(const Part& c) {
    if (c.empty()) return 0;
    const auto found = best_.find(c);
    if (found != best_.end()) return found->second;
    std::map<int, int> label;
    std::vector<std::pair<int, int>> edges;
    const auto of = [&label](int v) {
      return label.emplace(v, static_cast<int>(label.size()) + 1).first->second;
    };
    for (const int j : c) edges.emplace_back(of(t_.edges[idx(j)].first), of(t_.edges[idx(j)].second));
    return best_[c] = best::depthOf(static_cast<int>(c.size()) + 1, edges);
  }

  // The depth the listing takes c to.
  int listedDepth(const Part& c) {
    if (c.empty()) return 0;
    const auto [a, b] = sides(c, first(c));
    return 1 + std::max(listedDepth(a), listedDepth(b));
  }

  // The moves of the greedy plan of c within `budget`.
  int greedy(const Part& c, int budget) {
    if (c.empty()) return 0;
    const int e = first(c);
    if (fits(c, e, budget - 1)) return greedySides(c, e, budget);
    return 1 + greedySides(c, fitting(c, budget - 1, 1)[0], budget);
  }

  // The moves of the look-ahead plan; with `stop`, only down to its first
  // move in preorder, which `moved` and `before` then name (else -1).
  int lookAhead(const Part& c, int budget, int width, bool stop) {
    if (c.empty()) return 0;
    const int e = first(c);
    int fewest = 1 << 30;
    int chosen = -1;
    if (fits(c, e, budget - 1)) {
      fewest = greedySides(c, e, budget);
      chosen = e;
    }
    for (const int f : fitting(c, budget - 1, width)) {
      const int moves = 1 + greedySides(c, f, budget);
      if (moves < fewest) {
        fewest = moves;
        chosen = f;
      }
    }
    const bool kept = chosen == e;
    if (!kept && stop) {
      moved = chosen;
      before = e;
      return 1;
    }
    const auto [a, b] = sides(c, chosen);
    const int inA = lookAhead(a, budget - 1, width, stop);
    if (stop && moved >= 0) return inA;
    return (kept ? 0 : 1) + inA + lookAhead(b, budget - 1, width, stop);
  }

  // The fewest moves of any plan whose every component keeps its first
  // listed edge or moves one of the `width` most balanced that fit: what
  // the best choice at every component, not only the look-ahead's, gives.
  int fewestOfThese(const Part& c, int budget, int width) {
    if (c.empty()) return 0;
    const auto key = std::make_pair(c, budget);
    const auto found = fewest_.find(key);
    if (found != fewest_.end()) return found->second;
    const auto split = [&](int e) {
      const auto [a, b] = sides(c, e);
      return fewestOfThese(a, budget - 1, width) + fewestOfThese(b, budget - 1, width);
    };
    const int e = first(c);
    int fewest = fits(c, e, budget - 1) ? split(e) : 1 << 30;
    for (const int f : fitting(c, budget - 1, width)) fewest = std::min(fewest, 1 + split(f));
    return fewest_[key] = fewest;
  }

  int moved = -1;
  int before = -1;

 private:
  const Tree& t_;
  std::map<Part, int> best_;
  std::map<std::pair<Part, int>, int> fewest_;

  static std::size_t idx(int j) { return static_cast<std::size_t>(j); }

  int first(const Part& c) const {
    int e = c[0];
    for (const int j : c) e = place[idx(j)] < place[idx(e)] ? j : e;
    return e;
  }

  std::pair<Part, Part> sides(const Part& c, int e) const {
    std::map<int, std::vector<std::pair<int, int>>> next;
    for (const int j : c) {
      if (j == e) continue;
      const auto [a, b] = t_.edges[idx(j)];
      next[a].emplace_back(b, j);
      next[b].emplace_back(a, j);
    }
    Part side[2];
    std::map<int, bool> seen;
    for (int s = 0; s < 2; ++s) {
      std::vector<int> stack{s == 0 ? t_.edges[idx(e)].first : t_.edges[idx(e)].second};
      seen[stack[0]] = true;
      while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        for (const auto& [u, j] : next[v]) {
          if (seen[u]) continue;
          seen[u] = true;
          side[s].push_back(j);
          stack.push_back(u);
        }
      }
      std::sort(side[s].begin(), side[s].end());
    }
    return {side[0], side[1]};
  }

  bool fits(const Part& c, int e, int below) {
    const auto [a, b] = sides(c, e);
    return best(a) <= below && best(b) <= below;
  }

  // The edges of c whose sides both fit in `below`, the most balanced first,
  // at most `width` of them.
  std::vector<int> fitting(const Part& c, int below, int width) {
    std::vector<std::pair<std::size_t, int>> byLarger;
    for (const int e : c) {
      const auto [a, b] = sides(c, e);
      byLarger.emplace_back(std::max(a.size(), b.size()), e);
    }
    std::sort(byLarger.begin(), byLarger.end());
    std::vector<int> out;
    for (const auto& [larger, e] : byLarger) {
      if (static_cast<int>(out.size()) >= width) break;
      if (fits(c, e, below)) out.push_back(e);
    }
    return out;
  }

  int greedySides(const Part& c, int e, int budget) {
    const auto [a, b] = sides(c, e);
    return greedy(a, budget - 1) + greedy(b, budget - 1);
  }
};

// Moves edge `from` to just before edge `to` in the plans' places.
void movePlace(std::vector<int>& place, int from, int to) {
  std::vector<int> order(place.size());
  for (std::size_t j = 0; j < place.size(); ++j) order[static_cast<std::size_t>(place[j])] = static_cast<int>(j);
  order.erase(std::find(order.begin(), order.end(), from));
  order.insert(std::find(order.begin(), order.end(), to), from);
  for (std::size_t k = 0; k < order.size(); ++k) place[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
}

void plans(int n, int trees, uint64_t seed, int width, bool followed, bool ofThese) {
  for (const int f : kMedianFamilies) {
    gen::Rng rng(seed + static_cast<uint64_t>(f));
    std::vector<double> greedy, look, replanned, these;
    int mostThese = 0;
    int mostLook = 0;
    int mostReplanned = 0;
    for (int k = 0; k < trees; ++k) {
      const Tree t = families::familyTree(f, n, rng);
      Plans p(t);
      const Plans::Part all = p.whole();
      const int least = p.best(all);
      greedy.push_back(static_cast<double>(p.greedy(all, least)) / (n - 1));
      const int ahead = p.lookAhead(all, least, width, false);
      mostLook = std::max(mostLook, ahead);
      look.push_back(static_cast<double>(ahead) / (n - 1));
      if (ofThese) {
        const int fewest = p.fewestOfThese(all, least, width);
        mostThese = std::max(mostThese, fewest);
        these.push_back(static_cast<double>(fewest) / (n - 1));
      }
      if (!followed) continue;
      // Each step the first move of the look-ahead plan of the listing as it
      // now is, as a hint would name it, until the least depth.
      int moves = 0;
      while (p.listedDepth(all) > least && moves <= 3 * n) {
        p.moved = -1;
        p.lookAhead(all, least, width, true);
        // A plan that keeps every first edge cuts each component within
        // its budget, so a listing above the least always has a move.
        if (p.moved < 0) break;
        movePlace(p.place, p.moved, p.before);
        ++moves;
      }
      mostReplanned = std::max(mostReplanned, moves);
      replanned.push_back(static_cast<double>(moves) / (n - 1));
    }
    std::printf("%-13s n %d: median share of n - 1, greedy plan %.3f, look-ahead plan (width %d) "
                "%.3f (largest %d moves)",
                families::kFamily[f], n, median(greedy), width, median(look), mostLook);
    if (followed) {
      std::printf(", its first move followed step by step %.3f (largest %d)", median(replanned),
                  mostReplanned);
    }
    if (ofThese) std::printf(", the fewest of such plans %.3f (largest %d)", median(these), mostThese);
    std::printf("\n");
  }
}

// The fewest moves of the plans that bring a listing of a path within its
// least depth, each component cut either at its first listed edge, when
// both sides fit, or at any edge that fits, moved to its front (one move):
// the plans the hints choose among, with every edge a candidate. A
// component of a path is a run of its edges, and a run of v vertices has
// least depth ceil(log2 v).
class PathPlans {
 public:
  // place[i]: the listing's place of the edge between the path's i-th and
  // (i + 1)-th vertices.
  explicit PathPlans(std::vector<int> place) : place_(std::move(place)) {}

  int fewest() {
    const int edges = static_cast<int>(place_.size());
    return within(0, edges, need(edges + 1));
  }

 private:
  std::vector<int> place_;
  std::map<std::tuple<int, int, int>, int> known_;

  static int need(int v) {
    int k = 0;
    while ((1 << k) < v) ++k;
    return k;
  }

  // The run of edges from .. to - 1, within `budget`.
  int within(int from, int to, int budget) {
    if (from >= to) return 0;
    const auto key = std::make_tuple(from, to, budget);
    const auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    int first = from;
    for (int i = from; i < to; ++i) first = place_[idx(i)] < place_[idx(first)] ? i : first;
    // Cutting edge i leaves the vertices from .. i and i + 1 .. to.
    const auto fits = [&](int i) { return need(i - from + 1) < budget && need(to - i) < budget; };
    const auto sides = [&](int i) { return within(from, i, budget - 1) + within(i + 1, to, budget - 1); };
    int least = fits(first) ? sides(first) : 1 << 28;
    for (int i = from; i < to && least > 1; ++i) {
      if (i != first && fits(i)) least = std::min(least, 1 + sides(i));
    }
    return known_[key] = least;
  }

  static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
};

void paths(int n, int trees, uint64_t seed) {
  gen::Rng rng(seed);
  std::vector<int> fewest;
  std::vector<int> hinted;
  for (int k = 0; k < trees; ++k) {
    const Tree t = gen::shaped(gen::Shape::kPath, n, rng);
    // Each vertex's neighbours with the listing's place of the edge to them.
    std::vector<std::vector<std::pair<int, int>>> next(static_cast<std::size_t>(t.n) + 1);
    for (std::size_t j = 0; j < t.edges.size(); ++j) {
      const auto [a, b] = t.edges[j];
      next[static_cast<std::size_t>(a)].emplace_back(b, static_cast<int>(j));
      next[static_cast<std::size_t>(b)].emplace_back(a, static_cast<int>(j));
    }
    int v = 1;
    while (next[static_cast<std::size_t>(v)].size() > 1) ++v;
    std::vector<int> place;
    for (int from = 0; place.size() < t.edges.size();) {
      const auto& out = next[static_cast<std::size_t>(v)];
      const auto step = out[0].first != from ? out[0] : out[1];
      place.push_back(step.second);
      from = v;
      v = step.first;
    }
    fewest.push_back(PathPlans(place).fewest());
    hinted.push_back(follow(t, 3 * n).moves);
  }
  std::printf("paths of %d vertices: the fewest of the plans, median %d, largest %d; following "
              "the hints, median %d, largest %d\n",
              n, median(fewest), *std::max_element(fewest.begin(), fewest.end()), median(hinted),
              *std::max_element(hinted.begin(), hinted.end()));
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
  } else if (mode == "paths") {
    paths(arg(2, 300), arg(3, 10), static_cast<uint64_t>(arg(4, 1)));
  } else if (mode == "plans") {
    plans(arg(2, 300), arg(3, 40), static_cast<uint64_t>(arg(4, 1)), arg(5, 8), arg(6, 0) != 0,
          arg(7, 0) != 0);
  } else {
    std::fprintf(stderr, "usage: follow_hints medians|large|fewest|cpu|paths|plans ...\n");
    return 2;
  }
  return 0;
}
