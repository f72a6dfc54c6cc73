#include "hunt_search.hpp"

#ifndef _WIN32

#include <algorithm>
#include <cstdint>
#include <thread>

#include "hunt_signals.hpp"

namespace hunt {

void runJobs(const Setup& s, Tally& t, const std::function<void(std::size_t slot)>& job) {
  std::vector<std::thread> threads;
  std::size_t running = s.jobs;
  for (std::size_t k = 0; k < s.jobs; ++k) {
    threads.emplace_back([&t, &job, &running, k] {
      job(k);
      const std::lock_guard<std::mutex> lock(t.m);
      --running;
      t.wake.notify_all();
    });
  }
  {
    // The progress line is refreshed while the jobs run.
    std::unique_lock<std::mutex> lock(t.m);
    while (running > 0) {
      t.wake.wait_for(lock, std::chrono::milliseconds(250));
      lock.unlock();
      showProgress(s.opt, t, false);
      lock.lock();
    }
  }
  for (std::thread& th : threads) th.join();
  t.searchSeconds = secondsSince(t.start);
}

namespace {

// The search's own state beside the tally, every field under t.m.
struct Search {
  const Setup& s;
  Tally& t;
  // The next try is shard + next * shards; none above `cutoff` is started.
  std::uint64_t next = 0;
  std::uint64_t cutoff = UINT64_MAX;

  // No more tries: a stop, a fatal run, or the budget spent.
  bool done() const {
    const HuntOptions& o = s.opt;
    if (stopLevel() > 0 || !t.fatal.empty()) return true;
    const std::uint64_t i = o.shard + next * o.shards;
    if (o.tries != 0 && i >= o.tries) return true;
    if (i > cutoff) return true;
    return o.seconds != 0 && secondsSince(t.start) >= o.seconds;
  }

  // Keeps the failing try `f` (t.m held), on disk at once: the findings are
  // those of the lowest try numbers, whatever order the tries end in; once F
  // are found, no try above the highest is started, and a lower one that
  // fails later replaces it. False when its files cannot be written.
  bool keep(Finding& f, std::size_t slot) {
    if (f.index > cutoff) return true;
    f.shrunk = f.original;
    f.last = f.first;
    std::string err;
    if (!keepFinding(s, f, slot, err)) {
      if (t.fatal.empty()) t.fatal = err;
      return false;
    }
    const auto at = std::lower_bound(t.findings.begin(), t.findings.end(), f.index,
                                     [](const Finding& x, std::uint64_t i) { return x.index < i; });
    t.findings.insert(at, std::move(f));
    if (t.findings.size() > s.opt.findings) {
      dropFinding(s, t.findings.back());
      t.findings.pop_back();
    }
    if (t.findings.size() == s.opt.findings) cutoff = t.findings.back().index;
    return true;
  }

  // One job's tries, until done.
  void job(std::size_t slot) {
    for (;;) {
      Finding f;
      {
        const std::lock_guard<std::mutex> lock(t.m);
        if (done()) return;
        f.index = s.opt.shard + next++ * s.opt.shards;
      }
      if (!tryTree(s.opt, f.index, f)) continue;
      f.first = runTest(s, f.original, slot);
      const TryResult& r = f.first;
      // A failure is run again before it is kept; one that does not come
      // back every time is kept as flaky.
      if (r.kind != Kind::accepted && r.fatal.empty() && !r.interrupted && below(f.index)) {
        int ran = 0;
        f.failed = 1 + repeatFailures(s, f.original, r.kind, kRepeats, slot, ran);
        f.tested = 1 + ran;
      }
      const std::lock_guard<std::mutex> lock(t.m);
      if (!countTry(t, r)) return;
      if (r.kind != Kind::accepted && !keep(f, slot)) return;
    }
  }

  // Try i may still be kept.
  bool below(std::uint64_t i) {
    const std::lock_guard<std::mutex> lock(t.m);
    return i <= cutoff;
  }
};

}  // namespace

void search(const Setup& s, Tally& t) {
  Search search{s, t};
  runJobs(s, t, [&search](std::size_t slot) { search.job(slot); });
}

}  // namespace hunt

#endif
