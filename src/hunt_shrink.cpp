#include "hunt_shrink.hpp"

#ifndef _WIN32

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "common.hpp"
#include "hunt_progress.hpp"
#include "hunt_signals.hpp"

namespace hunt {

namespace {

// The test made of the vertices with keep[v] and the pairs between them,
// in their order and orientation, the labels renumbered 1..n in order.
Test restrict(const Test& t, const std::vector<char>& keep) {
  std::vector<int> label(static_cast<std::size_t>(t.n) + 1, 0);
  Test r;
  r.n = 0;
  for (int v = 1; v <= t.n; ++v) {
    if (keep[static_cast<std::size_t>(v)] != 0) label[static_cast<std::size_t>(v)] = ++r.n;
  }
  for (const auto& [a, b] : t.pairs) {
    const int x = label[static_cast<std::size_t>(a)];
    const int y = label[static_cast<std::size_t>(b)];
    if (x != 0 && y != 0) r.pairs.emplace_back(x, y);
  }
  return r;
}

// The test with pair e contracted into its smaller label.
Test contract(const Test& t, std::size_t e) {
  const int keep = std::min(t.pairs[e].first, t.pairs[e].second);
  const int gone = std::max(t.pairs[e].first, t.pairs[e].second);
  Test r;
  r.n = t.n - 1;
  const auto relabel = [&](int v) {
    if (v == gone) v = keep;
    return v > gone ? v - 1 : v;
  };
  for (std::size_t i = 0; i < t.pairs.size(); ++i) {
    if (i != e) r.pairs.emplace_back(relabel(t.pairs[i].first), relabel(t.pairs[i].second));
  }
  return r;
}

}  // namespace

namespace {

// The tree hung from vertex 1: each vertex's parent (-1 for vertex 1) and
// the vertices of its subtree.
void hang(const Test& t, std::vector<int>& parent, std::vector<int>& below) {
  const auto nv = static_cast<std::size_t>(t.n) + 1;
  std::vector<std::vector<int>> adj(nv);
  for (const auto& [a, b] : t.pairs) {
    adj[static_cast<std::size_t>(a)].push_back(b);
    adj[static_cast<std::size_t>(b)].push_back(a);
  }
  parent.assign(nv, 0);
  below.assign(nv, 1);
  std::vector<int> order{1};
  parent[1] = -1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int u = order[k];
    for (const int v : adj[static_cast<std::size_t>(u)]) {
      if (v == parent[static_cast<std::size_t>(u)]) continue;
      parent[static_cast<std::size_t>(v)] = u;
      order.push_back(v);
    }
  }
  for (std::size_t k = order.size(); k-- > 1;) {
    below[static_cast<std::size_t>(parent[static_cast<std::size_t>(order[k])])] +=
        below[static_cast<std::size_t>(order[k])];
  }
}

}  // namespace

std::size_t leafCount(const Test& t) {
  std::vector<int> degree(static_cast<std::size_t>(t.n) + 1, 0);
  for (const auto& [a, b] : t.pairs) {
    ++degree[static_cast<std::size_t>(a)];
    ++degree[static_cast<std::size_t>(b)];
  }
  return static_cast<std::size_t>(std::count(degree.begin(), degree.end(), 1));
}

std::vector<Move> movesOf(const Test& t) {
  std::vector<Move> out;
  if (t.n <= 1) return out;
  std::vector<int> parent;
  std::vector<int> below;
  hang(t, parent, below);
  for (std::size_t e = 0; e < t.pairs.size(); ++e) {
    const auto [a, b] = t.pairs[e];
    const int child = parent[static_cast<std::size_t>(a)] == b ? a : b;
    const int low = below[static_cast<std::size_t>(child)];
    out.push_back({Move::Kind::side, e, a, 0, a == child ? low : t.n - low});
    out.push_back({Move::Kind::side, e, b, 0, b == child ? low : t.n - low});
  }
  const std::size_t leaves = leafCount(t);
  for (std::size_t count = leaves; count >= 2; count /= 2) {
    // All the leaves of a single pair would leave nothing.
    if (count == leaves && static_cast<int>(count) == t.n) continue;
    for (std::size_t at = 0; at + count <= leaves; at += count) {
      out.push_back({Move::Kind::leaves, at, 0, count, t.n - static_cast<int>(count)});
    }
  }
  for (std::size_t e = 0; e < t.pairs.size(); ++e) {
    out.push_back({Move::Kind::contract, e, 0, 0, t.n - 1});
  }
  // Halving first, then ever further from half the size on both sides: a
  // tree that fails at half its size sheds half a round, and a round of a
  // large tree does not spend its runs on tiny sides that rarely fail. The
  // distance of size s from n / 2 is the ratio max(2s, n) / min(2s, n),
  // compared exactly by cross-multiplying; smaller trees first among equals.
  const auto n = static_cast<long long>(t.n);
  const auto nearer = [n](const Move& x, const Move& y) {
    const long long xs = 2LL * x.size;
    const long long ys = 2LL * y.size;
    const long long lhs = std::max(xs, n) * std::min(ys, n);
    const long long rhs = std::max(ys, n) * std::min(xs, n);
    return lhs != rhs ? lhs < rhs : x.size < y.size;
  };
  std::stable_sort(out.begin(), out.end(), nearer);
  return out;
}

Test applyMove(const Test& t, const Move& m) {
  if (m.kind == Move::Kind::contract) return contract(t, m.at);
  const auto nv = static_cast<std::size_t>(t.n) + 1;
  std::vector<std::vector<std::pair<int, std::size_t>>> adj(nv);
  for (std::size_t i = 0; i < t.pairs.size(); ++i) {
    adj[static_cast<std::size_t>(t.pairs[i].first)].emplace_back(t.pairs[i].second, i);
    adj[static_cast<std::size_t>(t.pairs[i].second)].emplace_back(t.pairs[i].first, i);
  }
  if (m.kind == Move::Kind::leaves) {
    std::vector<char> keep(nv, 1);
    keep[0] = 0;
    std::size_t seen = 0;
    for (int v = 1; v <= t.n; ++v) {
      if (adj[static_cast<std::size_t>(v)].size() != 1) continue;
      if (seen >= m.at && seen < m.at + m.count) keep[static_cast<std::size_t>(v)] = 0;
      ++seen;
    }
    return restrict(t, keep);
  }
  // The vertices reached from `from` without crossing the pair.
  std::vector<char> keep(nv, 0);
  std::vector<int> stack{m.from};
  keep[static_cast<std::size_t>(m.from)] = 1;
  while (!stack.empty()) {
    const int u = stack.back();
    stack.pop_back();
    for (const auto& [v, via] : adj[static_cast<std::size_t>(u)]) {
      if (via == m.at || keep[static_cast<std::size_t>(v)] != 0) continue;
      keep[static_cast<std::size_t>(v)] = 1;
      stack.push_back(v);
    }
  }
  return restrict(t, keep);
}

namespace {

enum class Found { one, none, stop };

// Of the `count` tests that `test` makes, made and run `width` at a time
// within the budget, the first that fails, into `cur`.
Found firstOf(std::size_t count, const std::function<Test(std::size_t)>& test,
              const FirstFailing& firstFailing, std::size_t width, std::uint64_t budget,
              std::uint64_t& runs, Test& cur) {
  for (std::size_t at = 0; at < count && runs < budget;) {
    const std::size_t take =
        static_cast<std::size_t>(std::min<std::uint64_t>({width, count - at, budget - runs}));
    std::vector<Test> batch;
    for (std::size_t k = at; k < at + take; ++k) batch.push_back(test(k));
    std::uint64_t again = 0;
    const int first = firstFailing(batch, again);
    if (first == kStopShrinking) return Found::stop;
    runs += again;
    if (first >= 0) {
      runs += static_cast<std::uint64_t>(first) + 1;
      cur = batch[static_cast<std::size_t>(first)];
      return Found::one;
    }
    runs += take;
    at += take;
  }
  return Found::none;
}

}  // namespace

Test shrinkTest(const Test& start, const FirstFailing& firstFailing, const FreshTest& fresh,
                std::size_t width, std::uint64_t budget, std::uint64_t& runs) {
  Test cur = start;
  width = std::max<std::size_t>(width, 1);
  Found found = Found::one;
  while (found == Found::one && runs < budget) {
    // One move at a time, while one makes a smaller failing test.
    do {
      const Test from = cur;
      const std::vector<Move> next = movesOf(from);
      found = firstOf(
          next.size(), [&](std::size_t k) { return applyMove(from, next[k]); }, firstFailing, width,
          budget, runs, cur);
    } while (found == Found::one && runs < budget);
    // A test that no move shrinks may still have smaller failing ones
    // apart from it: fresh tests of each smaller size, the next one down
    // first. The test only ever shrinks, so each size is drawn once.
    for (int size = cur.n - 1; size >= 1 && found == Found::none && runs < budget; --size) {
      std::vector<Test> tests;
      std::set<std::string> seen;
      for (std::uint64_t k = 0; k < kFreshDraws; ++k) {
        Test t;
        if (fresh(size, k, t) && seen.insert(generate::text(t.n, t.pairs)).second) tests.push_back(t);
      }
      found = firstOf(
          tests.size(), [&tests](std::size_t k) { return tests[k]; }, firstFailing, width, budget,
          runs, cur);
    }
  }
  return cur;
}

namespace {

// Runs the tests of `batch` side by side, test k in job k's folder; the
// position of the first that fails with `kind` in every run (it is run
// kRepeats times more, those runs added to `again`), its result into
// `kept`, or -1; kStopShrinking at a stop or a fatal run (into `t.fatal`).
int firstFailing(const Setup& s, Tally& t, const std::vector<Test>& batch, Kind kind, TryResult& kept,
                 std::uint64_t& again) {
  std::vector<TryResult> results(batch.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < batch.size(); ++k) {
    threads.emplace_back([&, k] { results[k] = runTest(s, batch[k], k); });
  }
  results[0] = runTest(s, batch[0], 0);
  for (std::thread& th : threads) th.join();
  for (std::size_t k = 0; k < batch.size(); ++k) {
    if (!results[k].fatal.empty()) {
      const std::lock_guard<std::mutex> lock(t.m);
      if (t.fatal.empty()) t.fatal = results[k].fatal;
      return kStopShrinking;
    }
    if (results[k].interrupted) return kStopShrinking;
    if (results[k].kind != kind) continue;
    int ran = 0;
    const int failed = repeatFailures(s, batch[k], kind, kRepeats, 0, ran);
    if (stopLevel() > 0) return kStopShrinking;
    again += static_cast<std::uint64_t>(ran);
    if (failed < kRepeats) continue;
    kept = std::move(results[k]);
    return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

void shrinkFinding(const Setup& s, Tally& t, Finding& f) {
  f.shrunk = f.original;
  f.last = f.first;
  if (f.first.kind == Kind::timeLimit || f.flaky()) return;
  TryResult kept;
  bool stopped = false;
  std::uint64_t runs = 0;
  std::string err;
  // shrinkTest hands back its last accepted test: each one accepted is on
  // disk at once, with its own run's output.
  const FirstFailing wrapped = [&](const std::vector<Test>& batch, std::uint64_t& again) {
    if (stopLevel() > 0 || !t.fatal.empty()) {
      stopped = true;
      return kStopShrinking;
    }
    const int k = firstFailing(s, t, batch, f.first.kind, kept, again);
    if (k == kStopShrinking) stopped = true;
    if (k >= 0) {
      f.shrunk = batch[static_cast<std::size_t>(k)];
      f.last = kept;
      f.runs = runs + again + static_cast<std::uint64_t>(k) + 1;
      f.stage = Finding::Stage::partial;
      if (!keepFinding(s, f, 0, err)) {
        const std::lock_guard<std::mutex> lock(t.m);
        if (t.fatal.empty()) t.fatal = err;
        stopped = true;
        return kStopShrinking;
      }
    }
    showShrinking(s.opt, t, f, f.shrunk.n);
    return k;
  };
  // The fresh tests of a size that no move reaches: every other one of
  // the hunt's shapes, the others uniform random trees, which a failure
  // the hunt's shapes do not have at that size may still have; shuffled
  // as tries are, from seeds of the finding's own, so that the same
  // finding always shrinks the same way.
  const FreshTest fresh = [&s, &f](int size, std::uint64_t k, Test& test) {
    const std::uint64_t a = splitmix64(splitmix64(f.treeSeed ^ 0x6672657368ULL) +
                                       static_cast<std::uint64_t>(size) * kFreshDraws + k);
    const std::string shape = k % 2 == 0 ? s.opt.shapes[a % s.opt.shapes.size()] : "prufer";
    std::string why;
    test.n = size;
    return generate::pairs(shape, size, splitmix64(a), true, test.pairs, why);
  };
  shrinkTest(f.original, wrapped, fresh, s.jobs, kShrinkRuns, runs);
  f.runs = runs;
  if (stopped) return;
  f.stage = Finding::Stage::whole;
  if (!keepFinding(s, f, 0, err)) {
    const std::lock_guard<std::mutex> lock(t.m);
    if (t.fatal.empty()) t.fatal = err;
  }
}

}  // namespace hunt

#endif
