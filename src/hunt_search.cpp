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

void search(const Setup& s, Tally& t) {
  const HuntOptions& o = s.opt;
  // Under t.m: the next try is o.shard + next * o.shards; none above
  // `cutoff` is started.
  std::uint64_t next = 0;
  std::uint64_t cutoff = UINT64_MAX;
  const auto done = [&] {
    if (stopLevel() > 0 || !t.fatal.empty()) return true;
    const std::uint64_t i = o.shard + next * o.shards;
    if (o.tries != 0 && i >= o.tries) return true;
    if (i > cutoff) return true;
    return o.seconds != 0 && secondsSince(t.start) >= o.seconds;
  };
  runJobs(s, t, [&](std::size_t slot) {
    for (;;) {
      Finding f;
      {
        const std::lock_guard<std::mutex> lock(t.m);
        if (done()) break;
        f.index = o.shard + next++ * o.shards;
      }
      if (!tryTree(o, f.index, f)) continue;
      TryResult r = runTest(s, f.original, slot);
      bool wanted = false;
      {
        const std::lock_guard<std::mutex> lock(t.m);
        wanted = r.kind != Kind::accepted && r.fatal.empty() && !r.interrupted && f.index <= cutoff;
      }
      // A failure is run again before it is kept; one that does not come
      // back every time is kept as flaky.
      if (wanted) {
        int ran = 0;
        f.failed = 1 + repeatFailures(s, f.original, r.kind, kRepeats, slot, ran);
        f.tested = 1 + ran;
      }
      const std::lock_guard<std::mutex> lock(t.m);
      if (!countTry(t, r)) break;
      if (r.kind == Kind::accepted || f.index > cutoff) continue;
      // The findings are those of the lowest try numbers, whatever order the
      // tries end in: once F are found, no try above the highest is started,
      // and a lower one that fails later replaces it. Each is on disk as
      // soon as it is kept.
      f.first = std::move(r);
      f.shrunk = f.original;
      f.last = f.first;
      std::string err;
      if (!keepFinding(s, f, slot, err)) {
        if (t.fatal.empty()) t.fatal = err;
        break;
      }
      const auto at = std::lower_bound(t.findings.begin(), t.findings.end(), f.index,
                                       [](const Finding& x, std::uint64_t i) { return x.index < i; });
      t.findings.insert(at, std::move(f));
      if (t.findings.size() > o.findings) {
        dropFinding(s, t.findings.back());
        t.findings.pop_back();
      }
      if (t.findings.size() == o.findings) cutoff = t.findings.back().index;
    }
  });
}

}  // namespace hunt

#endif
