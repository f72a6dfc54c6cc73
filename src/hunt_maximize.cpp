#include "hunt_maximize.hpp"

#ifndef _WIN32

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common.hpp"
#include "hunt_search.hpp"
#include "hunt_shrink.hpp"
#include "hunt_signals.hpp"
#include "setter_generate.hpp"

namespace hunt {

namespace {

// The draws of one chain of tries.
struct Chain {
  std::uint64_t state;
  // A draw in 0..k-1; 0 for k = 0, which no caller asks for.
  std::uint64_t below(std::uint64_t k) { return k == 0 ? 0 : splitmix64(state++) % k; }
};

// `t` with pair e cut and the side of its second label joined to a vertex
// of the other side: a leaf or a whole subtree moved.
Test moveSide(const Test& t, std::size_t e, Chain& r) {
  Test m = t;
  std::vector<std::vector<int>> adj(static_cast<std::size_t>(t.n) + 1);
  for (std::size_t i = 0; i < t.pairs.size(); ++i) {
    if (i == e) continue;
    adj[static_cast<std::size_t>(t.pairs[i].first)].push_back(t.pairs[i].second);
    adj[static_cast<std::size_t>(t.pairs[i].second)].push_back(t.pairs[i].first);
  }
  std::vector<char> mine(static_cast<std::size_t>(t.n) + 1, 0);
  std::vector<int> stack{t.pairs[e].second};
  mine[static_cast<std::size_t>(stack[0])] = 1;
  while (!stack.empty()) {
    const int u = stack.back();
    stack.pop_back();
    for (const int v : adj[static_cast<std::size_t>(u)]) {
      if (mine[static_cast<std::size_t>(v)] != 0) continue;
      mine[static_cast<std::size_t>(v)] = 1;
      stack.push_back(v);
    }
  }
  std::vector<int> other;
  for (int v = 1; v <= t.n; ++v) {
    if (mine[static_cast<std::size_t>(v)] == 0) other.push_back(v);
  }
  m.pairs[e].first = other[static_cast<std::size_t>(r.below(other.size()))];
  return m;
}

// `t` with labels x and y swapped.
Test swapLabels(const Test& t, int x, int y) {
  Test m = t;
  const auto swapped = [x, y](int v) { return v == x ? y : v == y ? x : v; };
  for (auto& [a, b] : m.pairs) {
    a = swapped(a);
    b = swapped(b);
  }
  return m;
}

// `t` with a new vertex n + 1 hung on a random vertex, its pair at a random
// place.
Test addLeaf(const Test& t, Chain& r) {
  Test m = t;
  const int at = static_cast<int>(r.below(static_cast<std::uint64_t>(t.n))) + 1;
  m.pairs.insert(m.pairs.begin() + static_cast<std::ptrdiff_t>(r.below(m.pairs.size() + 1)),
                 {at, t.n + 1});
  m.n = t.n + 1;
  return m;
}

// `t` without one of its leaves, drawn among them by label.
Test removeLeaf(const Test& t, Chain& r) {
  const Move one{Move::Kind::leaves, static_cast<std::size_t>(r.below(leafCount(t))), 0, 1, t.n - 1};
  return applyMove(t, one);
}

// A random small change of `t` that keeps it a tree with lo..hi vertices:
// a leaf or a subtree moved, two labels swapped, two pairs swapped, a pair
// turned round, or a leaf added or removed.
Test mutate(const Test& t, int lo, int hi, Chain& r) {
  if (t.n < 3) return t.n < hi ? addLeaf(t, r) : t;
  const auto pick = [&r, &t] { return static_cast<int>(r.below(static_cast<std::uint64_t>(t.n))) + 1; };
  const std::size_t e = static_cast<std::size_t>(r.below(t.pairs.size()));
  Test m = t;
  switch (r.below(6)) {
    case 0:
    case 1:
      return moveSide(t, e, r);
    case 2: {
      const int x = pick();
      return swapLabels(t, x, pick());
    }
    case 3:
      std::swap(m.pairs[e], m.pairs[static_cast<std::size_t>(r.below(t.pairs.size()))]);
      return m;
    case 4:
      std::swap(m.pairs[e].first, m.pairs[e].second);
      return m;
    default:
      if (t.n < hi && (t.n == lo || r.below(2) == 0)) return addLeaf(t, r);
      return t.n > lo ? removeLeaf(t, r) : m;
  }
}

// The search's state beside the tally, under t.m: the next chain, the tries
// started, the starts (and the next to judge), and the starts with an A/J,
// largest first once all are judged.
struct Climbs {
  std::uint64_t chain = 0;
  std::uint64_t started = 0;
  std::vector<Finding> starts;
  std::size_t nextStart = 0;
  std::vector<std::size_t> ranked;
};

// Under t.m: the budget is not spent, nor the hunt stopped.
bool budgetLeft(const HuntOptions& o, const Tally& t, const Climbs& c) {
  return stopLevel() == 0 && t.fatal.empty() && (o.tries == 0 || c.started < o.tries) &&
         (o.seconds == 0 || secondsSince(t.start) < o.seconds);
}

// Keeps `f` (t.m held) among the F trees of largest A/J seen, one per
// distinct test, its files written at once (the answer from job `slot`'s
// judge) and those of the tree it pushes out removed.
void consider(const Setup& s, Tally& t, const Finding& f, std::size_t slot) {
  const HuntOptions& o = s.opt;
  const TryResult& r = f.last;
  if (!scored(r)) return;
  const std::string text = generate::text(f.shrunk.n, f.shrunk.pairs);
  const auto same = [&f, &text](const Finding& k) {
    return k.shrunk.n == f.shrunk.n && generate::text(k.shrunk.n, k.shrunk.pairs) == text;
  };
  if (std::any_of(t.findings.begin(), t.findings.end(), same)) return;
  if (t.records.empty() || above(r.depth, r.jury, t.records.back().depth, t.records.back().jury)) {
    t.records.push_back({secondsSince(t.start), t.tries, r.depth, r.jury});
  }
  // Largest A/J first; of equal ones, the smaller tree, then the earlier try.
  const auto before = [](const Finding& x, const Finding& y) {
    if (above(x.last.depth, x.last.jury, y.last.depth, y.last.jury)) return true;
    if (above(y.last.depth, y.last.jury, x.last.depth, x.last.jury)) return false;
    return x.shrunk.n != y.shrunk.n ? x.shrunk.n < y.shrunk.n : x.index < y.index;
  };
  t.findings.insert(std::upper_bound(t.findings.begin(), t.findings.end(), f, before), f);
  if (t.findings.size() > o.findings) {
    const bool itself = t.findings.back().index == f.index;
    if (!itself) dropFinding(s, t.findings.back());
    t.findings.pop_back();
    if (itself) return;
  }
  std::string err;
  if (!keepFinding(s, f, slot, err) && t.fatal.empty()) t.fatal = err;
}

// The trees the search judges first: every shape in its own labels and
// order at the largest count of --n it takes, then as many tries.
std::vector<Finding> starts(const HuntOptions& o) {
  std::vector<Finding> out;
  const std::uint64_t seed = splitmix64(o.seed);
  for (const std::string& shape : generate::shapeNames()) {
    Finding f;
    f.shape = shape;
    f.treeSeed = seed;
    f.maximized = true;
    f.ownOrder = true;
    std::string err;
    for (int c = o.nHi; c >= o.nLo && f.n == 0; --c) {
      if (generate::pairs(shape, c, seed, false, f.original.pairs, err)) f.n = c;
    }
    if (f.n == 0) continue;
    f.original.n = f.n;
    f.shrunk = f.original;
    out.push_back(std::move(f));
  }
  const std::size_t shapes = out.size();
  for (std::uint64_t k = 0; k < shapes; ++k) {
    Finding f;
    if (!tryTree(o, o.shard + k * o.shards, f)) continue;
    f.shrunk = f.original;
    f.maximized = true;
    out.push_back(std::move(f));
  }
  return out;
}

// Runs and judges `cand` in job `slot` and counts it; false when the hunt
// must stop.
bool judge(const Setup& s, Tally& t, Finding& cand, std::size_t slot) {
  TryResult r = runTest(s, cand.shrunk, slot);
  const std::lock_guard<std::mutex> lock(t.m);
  if (!countTry(t, r)) return false;
  cand.first = r;
  cand.last = std::move(r);
  consider(s, t, cand, slot);
  return true;
}

// Judges the starts, one at a time per job, each in the place it has in
// the ranking's ties.
void judgeStarts(const Setup& s, Tally& t, Climbs& climbs, std::size_t slot) {
  for (;;) {
    Finding cand;
    std::size_t k = 0;
    {
      const std::lock_guard<std::mutex> lock(t.m);
      if (!budgetLeft(s.opt, t, climbs) || climbs.nextStart == climbs.starts.size()) return;
      k = climbs.nextStart++;
      cand = climbs.starts[k];
      cand.index = climbs.started++;
    }
    if (!judge(s, t, cand, slot)) return;
    const std::lock_guard<std::mutex> lock(t.m);
    if (scored(cand.last)) climbs.ranked.push_back(k);
    climbs.starts[k] = std::move(cand);
  }
}

// One chain of the search, from the start ranked c-th (round the ranking
// again past its end), or the tree of chain c's try when no start has an
// A/J.
void climb(const Setup& s, Tally& t, Climbs& climbs, std::uint64_t c, std::size_t slot) {
  const HuntOptions& o = s.opt;
  const std::uint64_t i = o.shard + c * o.shards;
  Finding cur;
  // A start comes judged; a try's tree is judged as the chain's step 0.
  const bool judged = !climbs.ranked.empty();
  if (judged) {
    cur = climbs.starts[climbs.ranked[c % climbs.ranked.size()]];
  } else {
    if (!tryTree(o, i, cur)) return;
    cur.shrunk = cur.original;
    cur.maximized = true;
  }
  Chain rng{splitmix64(splitmix64(o.seed) ^ 0x6d61786d697a65ULL) + i * 1000003};
  bool have = judged;
  for (std::uint64_t step = judged ? 1 : 0; step <= kChainMoves; ++step) {
    Finding cand = cur;
    {
      const std::lock_guard<std::mutex> lock(t.m);
      if (!budgetLeft(o, t, climbs)) return;
      cand.index = climbs.started++;
    }
    if (step != 0) {
      cand.shrunk = mutate(cur.shrunk, o.nLo, o.nHi, rng);
      cand.moves = cur.moves + 1;
    }
    if (!judge(s, t, cand, slot)) return;
    // A move that keeps A/J is taken too, so that the search can cross the
    // plateaus where most moves change nothing.
    if (scored(cand.last) &&
        (!have || !above(cur.last.depth, cur.last.jury, cand.last.depth, cand.last.jury))) {
      cur = std::move(cand);
      have = true;
    }
  }
}

}  // namespace

void maximize(const Setup& s, Tally& t) {
  Climbs climbs;
  climbs.starts = starts(s.opt);
  runJobs(s, t, [&](std::size_t slot) { judgeStarts(s, t, climbs, slot); });
  // Largest A/J first; of equal ones, the earlier start, so that the
  // ranking does not depend on the order the jobs judged them in.
  const auto larger = [&climbs](std::size_t x, std::size_t y) {
    const TryResult& a = climbs.starts[x].last;
    const TryResult& b = climbs.starts[y].last;
    if (above(a.depth, a.jury, b.depth, b.jury)) return true;
    return !above(b.depth, b.jury, a.depth, a.jury) && x < y;
  };
  std::sort(climbs.ranked.begin(), climbs.ranked.end(), larger);
  runJobs(s, t, [&](std::size_t slot) {
    for (;;) {
      std::uint64_t c = 0;
      {
        const std::lock_guard<std::mutex> lock(t.m);
        if (!budgetLeft(s.opt, t, climbs)) break;
        c = climbs.chain++;
      }
      climb(s, t, climbs, c, slot);
    }
  });
}

}  // namespace hunt

#endif
