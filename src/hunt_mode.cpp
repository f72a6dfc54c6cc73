#include "hunt_mode.hpp"

#ifdef _WIN32

#include <cstdio>

int huntMode(const std::vector<std::string>&) {
  std::fputs("checker: --hunt is not available on Windows (it needs POSIX process groups and "
             "resource limits)\n",
             stderr);
  return 2;
}

#else

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "hunt_judge.hpp"
#include "hunt_options.hpp"
#include "hunt_box.hpp"
#include "hunt_run.hpp"
#include "hunt_signals.hpp"
#include "hunt_shrink.hpp"
#include "judge_verdict.hpp"
#include "setter_generate.hpp"

namespace hunt {

namespace {

// The runs one finding may spend on shrinking.
constexpr std::uint64_t kShrinkRuns = 1000;

enum class Verdict { accepted, wrongAnswer, wrongOutput, runtimeError, timeLimit, memoryLimit, outputLimit };
constexpr int kVerdicts = 7;

const char* verdictName(Verdict v) {
  switch (v) {
    case Verdict::accepted: return "accepted";
    case Verdict::wrongAnswer: return "wrong answer";
    case Verdict::wrongOutput: return "wrong output";
    case Verdict::runtimeError: return "runtime error";
    case Verdict::timeLimit: return "time limit";
    case Verdict::memoryLimit: return "memory limit";
    case Verdict::outputLimit: return "output limit";
  }
  return "";
}

// What one run of the program on one test came to.
struct TryResult {
  Verdict verdict = Verdict::accepted;
  // The verdict's details: the depths, the reason, the status or signal.
  std::string detail;
  int depth = 0;
  int jury = 0;
  std::string out;
  // With --answer: what the reference program printed on the same test.
  std::string reference;
  // The hunt cannot go on (`fatal` says why), or was interrupted.
  std::string fatal;
  bool interrupted = false;
};

std::uint64_t mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// A failing try, then shrunk.
struct Finding {
  std::uint64_t index = 0;
  std::string shape;
  int n = 0;
  std::uint64_t treeSeed = 0;
  Test original;
  TryResult first;
  Test shrunk;
  TryResult last;
  std::uint64_t runs = 0;
  // For --maximize: the generated tree the search started from and the
  // moves that led from it here.
  bool maximized = false;
  std::uint64_t moves = 0;
};

// The moves of the search for trees of largest A/J, from the generator of
// one chain of tries.
struct Chain {
  std::uint64_t state;
  // A draw in 0..k-1; 0 for k = 0, which no caller asks for.
  std::uint64_t below(std::uint64_t k) { return k == 0 ? 0 : mix(state++) % k; }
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

// a1/j1 > a2/j2 for positive j1, j2.
bool above(int a1, int j1, int a2, int j2) {
  return static_cast<long long>(a1) * j2 > static_cast<long long>(a2) * j1;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string depthsText(int a, int j, Jury jury) {
  const char* name = jury == Jury::std ? "std" : jury == Jury::best ? "best" : "answer";
  return "your depth " + std::to_string(a) + ", " + name + " depth " + std::to_string(j);
}

std::string limitText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "more than %g s", seconds);
  return text;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  return !f.fail();
}

bool makeFolders(const std::string& path) {
  std::string at;
  for (std::size_t k = 0; k <= path.size(); ++k) {
    if (k == path.size() || (path[k] == '/' && k > 0)) {
      at = path.substr(0, k);
      if (mkdir(at.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

class Hunter {
 public:
  explicit Hunter(HuntOptions o) : opt_(std::move(o)) {}

  int run();

 private:
  // Leaves out of --generate=all the shapes that take no count of --n; 2
  // with one line for a named one.
  int keepShapes();
  // The folders and the programs; 3 with one line when one cannot be made.
  int prepare();
  // Ctrl-C, SIGTERM and SIGHUP end the hunt cleanly.
  static void catchSignals();
  // The tree of try i: its shape, vertex count and generator seed come
  // from the hunt's seed and i alone.
  bool tryTree(std::uint64_t i, Finding& f) const;
  TryResult runTest(const Test& t, std::size_t slot) const;
  // Runs `worker` in one thread per job, the progress line kept fresh,
  // until every one has returned.
  void runWorkers(void (Hunter::*worker)(std::size_t slot));
  void search();
  void searchWorker(std::size_t slot);
  void shrink(Finding& f);
  void maximize();
  void maximizeWorker(std::size_t slot);
  // One chain of --maximize's search, from the tree of chain c's try.
  void climb(std::uint64_t c, std::size_t slot);
  // Counts and keeps one try of the search; false when the hunt must stop.
  // `scored`: an order with J > 0, whose A/J counts.
  bool scoreTry(Finding& cand, TryResult r, bool& scored);
  // Under m_: the budget of --maximize is not spent, nor the hunt stopped.
  bool budgetLeft() const;
  // Keeps `f` among the F trees of largest A/J seen, one per distinct test.
  void consider(const Finding& f);
  int firstFailing(const std::vector<Test>& batch, Verdict kind, TryResult& kept);
  bool keep(const Finding& f, std::string& err) const;
  std::string name(const Finding& f) const;
  void progress(bool last);
  // On a terminal: the finding being shrunk and its size so far.
  void shrinkProgress(const Finding& f, int vertices);
  void summary() const;
  bool done() const;

  HuntOptions opt_;
  Program program_;
  Program reference_;
  Limits lim_;
  std::string root_;
  // The working folder of each job: empty whenever no run is in it.
  std::vector<std::string> folders_;
  std::size_t jobs_ = 1;
  std::chrono::steady_clock::time_point start_;

  mutable std::mutex m_;
  std::condition_variable wake_;
  std::uint64_t next_ = 0;  // the next try is opt_.shard + next_ * opt_.shards
  std::uint64_t cutoff_ = UINT64_MAX;
  std::uint64_t tries_ = 0;
  std::uint64_t counts_[kVerdicts] = {};
  int worstA_ = 0;
  int worstJ_ = 1;
  std::vector<Finding> findings_;
  std::string fatal_;
  int workers_ = 0;
  std::uint64_t shrinkRuns_ = 0;
  double searchSeconds_ = 0;
  bool progressShown_ = false;
  double shownAt_ = -1;
  // --maximize: the next chain of tries, the tries started, and each new
  // largest A/J with the seconds and tries it took.
  std::uint64_t chain_ = 0;
  std::uint64_t started_ = 0;
  struct Record {
    double seconds;
    std::uint64_t tries;
    int depth, jury;
  };
  std::vector<Record> records_;
};

bool Hunter::tryTree(std::uint64_t i, Finding& f) const {
  const std::uint64_t a = mix(mix(opt_.seed) + i);
  const std::uint64_t b = mix(a);
  f.index = i;
  f.shape = opt_.shapes[a % opt_.shapes.size()];
  const auto span = static_cast<std::uint64_t>(opt_.nHi) - static_cast<std::uint64_t>(opt_.nLo) + 1;
  f.treeSeed = mix(b);
  std::string err;
  // A shape that takes only some counts gets the nearest it takes below the
  // drawn one, else above.
  const int drawn = opt_.nLo + static_cast<int>(b % span);
  for (int step = 0; step <= opt_.nHi - opt_.nLo; ++step) {
    for (const int cand : {drawn - step, drawn + step}) {
      if (cand < opt_.nLo || cand > opt_.nHi) continue;
      if (generate::pairs(f.shape, cand, f.treeSeed, true, f.original.pairs, err)) {
        f.n = cand;
        f.original.n = cand;
        return true;
      }
    }
  }
  return false;
}

TryResult Hunter::runTest(const Test& t, std::size_t slot) const {
  const std::string& folder = folders_[slot];
  TryResult r;
  const std::string input = generate::text(t.n, t.pairs);
  // What of the judgement needs no output is done while the program runs.
  Prepared prepared;
  const Outcome o = runProgram(program_, input, lim_, folder, [&] {
    prepared = prepareTest(slot, t.n, t.pairs, opt_.jury);
  });
  if (o.end == Outcome::End::interrupted) {
    r.interrupted = true;
    return r;
  }
  if (o.end == Outcome::End::noStart) {
    r.fatal = o.err;
    return r;
  }
  std::string ref;
  if (opt_.jury == Jury::answer) {
    const Outcome ro = runProgram(reference_, input, lim_, folder);
    if (ro.end == Outcome::End::interrupted) {
      r.interrupted = true;
      return r;
    }
    if (ro.end != Outcome::End::exited || ro.code != 0) {
      r.fatal = ro.end == Outcome::End::noStart ? ro.err
                : "the reference program failed on a test of " + std::to_string(t.n) +
                      " vertices (" +
                      (ro.end == Outcome::End::exited ? "exit status " + std::to_string(ro.code)
                       : ro.end == Outcome::End::signalled ? "killed by " + signalName(ro.code)
                                                           : "a limit") +
                      ")";
      return r;
    }
    ref = ro.out;
  }
  r.out = o.out;
  r.reference = std::move(ref);
  switch (o.end) {
    case Outcome::End::exited:
      break;
    case Outcome::End::signalled:
      r.verdict = Verdict::runtimeError;
      r.detail = "killed by " + signalName(o.code);
      return r;
    case Outcome::End::timeLimit:
      r.verdict = Verdict::timeLimit;
      r.detail = limitText(lim_.seconds);
      return r;
    case Outcome::End::memoryLimit:
      r.verdict = Verdict::memoryLimit;
      r.detail = "more than " + std::to_string(lim_.memoryMiB) + " MiB";
      return r;
    case Outcome::End::outputLimit:
      r.verdict = Verdict::outputLimit;
      r.detail = "more than " + std::to_string(lim_.outputCap >> 20) + " MiB";
      return r;
    case Outcome::End::interrupted:
    case Outcome::End::noStart:
      break;
  }
  if (o.code != 0) {
    r.verdict = Verdict::runtimeError;
    r.detail = "exit status " + std::to_string(o.code);
    return r;
  }
  const Judged j = judgeOutput(slot, t.n, t.pairs, o.out, opt_.jury, r.reference, false, prepared);
  if (j.juryBroken) {
    r.fatal = "the reference program's output on a test of " + std::to_string(t.n) +
              " vertices is not an order of its edges: " + j.juryReason;
    return r;
  }
  r.jury = j.jury;
  if (j.kind != Judged::Kind::ok) {
    r.verdict = Verdict::wrongOutput;
    r.detail = j.reason;
    return r;
  }
  r.depth = j.depth;
  r.verdict = j.depth > j.jury ? Verdict::wrongAnswer : Verdict::accepted;
  r.detail = depthsText(j.depth, j.jury, opt_.jury);
  return r;
}

bool Hunter::done() const {
  if (stopLevel() > 0 || !fatal_.empty()) return true;
  const std::uint64_t i = opt_.shard + next_ * opt_.shards;
  if (opt_.tries != 0 && i >= opt_.tries) return true;
  if (i > cutoff_) return true;
  return opt_.seconds != 0 && secondsSince(start_) >= opt_.seconds;
}

void Hunter::searchWorker(std::size_t slot) {
  for (;;) {
    Finding f;
    {
      const std::lock_guard<std::mutex> lock(m_);
      if (done()) break;
      f.index = opt_.shard + next_++ * opt_.shards;
    }
    if (!tryTree(f.index, f)) continue;
    TryResult r = runTest(f.original, slot);
    const std::lock_guard<std::mutex> lock(m_);
    if (!r.fatal.empty()) {
      if (fatal_.empty()) fatal_ = r.fatal;
      break;
    }
    if (r.interrupted) break;
    ++tries_;
    ++counts_[static_cast<int>(r.verdict)];
    if ((r.verdict == Verdict::accepted || r.verdict == Verdict::wrongAnswer) &&
        static_cast<long long>(r.depth) * worstJ_ > static_cast<long long>(worstA_) * r.jury) {
      worstA_ = r.depth;
      worstJ_ = r.jury;
    }
    if (r.verdict == Verdict::accepted) continue;
    // The findings are those of the lowest try numbers, whatever order the
    // tries end in: once F are found, no try above the highest is started,
    // and a lower one that fails later replaces it.
    f.first = std::move(r);
    const auto at = std::lower_bound(findings_.begin(), findings_.end(), f.index,
                                     [](const Finding& x, std::uint64_t i) { return x.index < i; });
    findings_.insert(at, std::move(f));
    if (findings_.size() > opt_.findings) findings_.pop_back();
    if (findings_.size() == opt_.findings) cutoff_ = findings_.back().index;
  }
  const std::lock_guard<std::mutex> lock(m_);
  --workers_;
  wake_.notify_all();
}

void Hunter::runWorkers(void (Hunter::*worker)(std::size_t slot)) {
  std::vector<std::thread> threads;
  workers_ = static_cast<int>(jobs_);
  for (std::size_t k = 0; k < jobs_; ++k) {
    threads.emplace_back([this, worker, k] { (this->*worker)(k); });
  }
  {
    // The progress line is refreshed while the workers run.
    std::unique_lock<std::mutex> lock(m_);
    while (workers_ > 0) {
      wake_.wait_for(lock, std::chrono::milliseconds(250));
      lock.unlock();
      progress(false);
      lock.lock();
    }
  }
  for (std::thread& t : threads) t.join();
  searchSeconds_ = secondsSince(start_);
}

void Hunter::search() { runWorkers(&Hunter::searchWorker); }

int Hunter::firstFailing(const std::vector<Test>& batch, Verdict kind, TryResult& kept) {
  std::vector<TryResult> results(batch.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < batch.size(); ++k) {
    threads.emplace_back([&, k] { results[k] = runTest(batch[k], k); });
  }
  results[0] = runTest(batch[0], 0);
  for (std::thread& t : threads) t.join();
  for (std::size_t k = 0; k < batch.size(); ++k) {
    if (!results[k].fatal.empty()) {
      const std::lock_guard<std::mutex> lock(m_);
      if (fatal_.empty()) fatal_ = results[k].fatal;
      return -1;
    }
    if (results[k].interrupted) return -1;
    if (results[k].verdict == kind) {
      kept = std::move(results[k]);
      return static_cast<int>(k);
    }
  }
  return -1;
}

void Hunter::shrink(Finding& f) {
  f.shrunk = f.original;
  f.last = f.first;
  // Each step of a time limit costs the limit: kept as found; and so is
  // every finding once the hunt is asked to stop.
  if (f.first.verdict == Verdict::timeLimit || stopLevel() > 0) return;
  TryResult kept;
  const auto first = [&](const std::vector<Test>& batch) {
    if (stopLevel() > 0 || !fatal_.empty()) return -1;
    return firstFailing(batch, f.first.verdict, kept);
  };
  std::uint64_t runs = 0;
  Test best = f.original;
  TryResult bestResult = f.first;
  // shrinkTest hands back its last accepted test: `kept` holds that test's
  // result, as every accepted batch writes it.
  const FirstFailing wrapped = [&](const std::vector<Test>& batch) {
    const int k = first(batch);
    if (k >= 0) {
      best = batch[static_cast<std::size_t>(k)];
      bestResult = kept;
    }
    shrinkProgress(f, best.n);
    return k;
  };
  shrinkTest(f.original, wrapped, jobs_, kShrinkRuns, runs);
  f.shrunk = best;
  f.last = bestResult;
  f.runs = runs;
}

// The moves of one chain of the search before it starts again from a
// generated tree.
constexpr std::uint64_t kChainMoves = 100;

void Hunter::consider(const Finding& f) {
  const TryResult& r = f.last;
  if (r.jury <= 0 || (r.verdict != Verdict::accepted && r.verdict != Verdict::wrongAnswer)) return;
  const std::string text = generate::text(f.shrunk.n, f.shrunk.pairs);
  const auto same = [&f, &text](const Finding& k) {
    return k.shrunk.n == f.shrunk.n && generate::text(k.shrunk.n, k.shrunk.pairs) == text;
  };
  if (std::any_of(findings_.begin(), findings_.end(), same)) return;
  if (records_.empty() || above(r.depth, r.jury, records_.back().depth, records_.back().jury)) {
    records_.push_back({secondsSince(start_), tries_, r.depth, r.jury});
  }
  // Largest A/J first; of equal ones, the smaller tree, then the earlier try.
  const auto before = [](const Finding& x, const Finding& y) {
    if (above(x.last.depth, x.last.jury, y.last.depth, y.last.jury)) return true;
    if (above(y.last.depth, y.last.jury, x.last.depth, x.last.jury)) return false;
    return x.shrunk.n != y.shrunk.n ? x.shrunk.n < y.shrunk.n : x.index < y.index;
  };
  findings_.insert(std::upper_bound(findings_.begin(), findings_.end(), f, before), f);
  if (findings_.size() > opt_.findings) findings_.pop_back();
}

bool Hunter::budgetLeft() const {
  return stopLevel() == 0 && fatal_.empty() && (opt_.tries == 0 || started_ < opt_.tries) &&
         (opt_.seconds == 0 || secondsSince(start_) < opt_.seconds);
}

bool Hunter::scoreTry(Finding& cand, TryResult r, bool& scored) {
  const std::lock_guard<std::mutex> lock(m_);
  if (!r.fatal.empty()) {
    if (fatal_.empty()) fatal_ = r.fatal;
    return false;
  }
  if (r.interrupted) return false;
  ++tries_;
  ++counts_[static_cast<int>(r.verdict)];
  scored = (r.verdict == Verdict::accepted || r.verdict == Verdict::wrongAnswer) && r.jury > 0;
  if (scored && above(r.depth, r.jury, worstA_, worstJ_)) {
    worstA_ = r.depth;
    worstJ_ = r.jury;
  }
  cand.first = r;
  cand.last = std::move(r);
  consider(cand);
  return true;
}

void Hunter::climb(std::uint64_t c, std::size_t slot) {
  // Chain c starts from the generated tree of try c.
  const std::uint64_t i = opt_.shard + c * opt_.shards;
  Finding cur;
  if (!tryTree(i, cur)) return;
  cur.shrunk = cur.original;
  cur.maximized = true;
  Chain rng{mix(mix(opt_.seed) ^ 0x6d61786d697a65ULL) + i * 1000003};
  bool have = false;
  for (std::uint64_t step = 0; step <= kChainMoves; ++step) {
    Finding cand = cur;
    {
      const std::lock_guard<std::mutex> lock(m_);
      if (!budgetLeft()) return;
      cand.index = started_++;
    }
    if (step != 0) {
      cand.shrunk = mutate(cur.shrunk, opt_.nLo, opt_.nHi, rng);
      cand.moves = cur.moves + 1;
    }
    bool scored = false;
    if (!scoreTry(cand, runTest(cand.shrunk, slot), scored)) return;
    // A move that keeps A/J is taken too, so that the search can cross the
    // plateaus where most moves change nothing.
    if (scored && (!have || !above(cur.last.depth, cur.last.jury, cand.last.depth, cand.last.jury))) {
      cur = std::move(cand);
      have = true;
    }
  }
}

void Hunter::maximizeWorker(std::size_t slot) {
  for (;;) {
    std::uint64_t c = 0;
    {
      const std::lock_guard<std::mutex> lock(m_);
      if (!budgetLeft()) break;
      c = chain_++;
    }
    climb(c, slot);
  }
  const std::lock_guard<std::mutex> lock(m_);
  --workers_;
  wake_.notify_all();
}

void Hunter::maximize() { runWorkers(&Hunter::maximizeWorker); }

std::string Hunter::name(const Finding& f) const {
  return "seed" + std::to_string(opt_.seed) + "-try" + std::to_string(f.index);
}

bool Hunter::keep(const Finding& f, std::string& err) const {
  const std::string base = opt_.out + "/" + name(f);
  const TryResult& r = f.last;
  std::string txt = std::string(verdictName(r.verdict)) + ": " + r.detail + "\n";
  if (r.verdict == Verdict::accepted || r.verdict == Verdict::wrongAnswer) {
    txt += "A " + std::to_string(r.depth) + ", J " + std::to_string(r.jury) + ", points " +
           points(r.jury, r.depth) + "\n";
  }
  const std::string generated = "checker --generate=" + f.shape + " --n=" + std::to_string(f.n) +
                                " --seed=" + std::to_string(f.treeSeed);
  if (f.maximized) {
    txt += "vertices: " + std::to_string(f.shrunk.n) + ", " + std::to_string(f.moves) +
           " moves from the tree of " + generated + "\n";
  } else {
    txt += "vertices: " + std::to_string(f.original.n) + ", shrunk to " +
           std::to_string(f.shrunk.n) + " in " + std::to_string(f.runs) + " runs (at most " +
           std::to_string(kShrinkRuns) + ")\n";
    txt += "try " + std::to_string(f.index) + ": " + generated + "\n";
  }
  txt += "hunt: " + huntCommand(opt_) + "\n";
  txt += "rerun: " + program_.rerun + " < " + name(f) + ".in > " + name(f) + ".out; checker " +
         name(f) + ".in " + name(f) + ".out " + name(f) + ".ans\n";
  // The jury's answer for the kept tree, whatever the verdict, from the
  // first job's judge: the jobs have ended.
  const std::string answer =
      judgeOutput(0, f.shrunk.n, f.shrunk.pairs, r.out, opt_.jury, r.reference, true).answer;
  const bool ok = writeFile(base + ".in", generate::text(f.shrunk.n, f.shrunk.pairs)) &&
                  writeFile(base + ".ans", answer) && writeFile(base + ".out", r.out) &&
                  writeFile(base + ".txt", txt);
  if (!ok) err = "cannot write the finding " + base + ".*: " + std::strerror(errno);
  return ok;
}

void Hunter::progress(bool last) {
  if (opt_.quiet || isatty(STDERR_FILENO) != 1) return;
  std::string line;
  {
    const std::lock_guard<std::mutex> lock(m_);
    const double t = secondsSince(start_);
    // A few times a second, however often the workers wake the display.
    if (!last && t - shownAt_ < 0.2) return;
    shownAt_ = t;
    char text[200];
    std::snprintf(text, sizeof text, "\rtries %llu (%.0f/s)  findings %zu  worst A/J %d/%d",
                  static_cast<unsigned long long>(tries_), t > 0 ? static_cast<double>(tries_) / t : 0.0,
                  findings_.size(), worstA_, worstJ_);
    line = text;
    if (opt_.seconds != 0) {
      std::snprintf(text, sizeof text, "  left %.0f s", std::max(0.0, opt_.seconds - t));
      line += text;
    }
  }
  line += "\x1b[K";
  if (last) line = "\r\x1b[K";
  if (last && !progressShown_) return;
  progressShown_ = true;
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

void Hunter::shrinkProgress(const Finding& f, int vertices) {
  if (opt_.quiet || isatty(STDERR_FILENO) != 1) return;
  const double t = secondsSince(start_);
  if (t - shownAt_ < 0.2) return;
  shownAt_ = t;
  progressShown_ = true;
  const std::size_t k =
      static_cast<std::size_t>(std::find_if(findings_.begin(), findings_.end(),
                                            [&f](const Finding& g) { return &g == &f; }) -
                               findings_.begin());
  char text[160];
  std::snprintf(text, sizeof text, "\rshrinking finding %zu of %zu: %d vertices, from %d\x1b[K",
                k + 1, findings_.size(), vertices, f.original.n);
  if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

void Hunter::summary() const {
  std::string s;
  char text[200];
  std::snprintf(text, sizeof text, "%llu tries in %.1f s (%.0f tries/s), %u jobs%s\n",
                static_cast<unsigned long long>(tries_), searchSeconds_,
                searchSeconds_ > 0 ? static_cast<double>(tries_) / searchSeconds_ : 0.0,
                static_cast<unsigned>(jobs_), stopLevel() > 0 ? ", interrupted" : "");
  s += text;
  for (int k = 0; k < kVerdicts; ++k) {
    std::snprintf(text, sizeof text, "  %-14s %llu\n", verdictName(static_cast<Verdict>(k)),
                  static_cast<unsigned long long>(counts_[k]));
    s += text;
  }
  if (opt_.maximize) {
    s += "largest A/J over time:";
    for (const Record& r : records_) {
      std::snprintf(text, sizeof text, " %d/%d at %.1f s (%llu tries);", r.depth, r.jury, r.seconds,
                    static_cast<unsigned long long>(r.tries));
      s += text;
    }
    if (!s.empty() && s.back() == ';') s.back() = '\n';
    if (records_.empty()) s += " none (no valid order with J > 0)\n";
    std::snprintf(text, sizeof text, "%zu tree%s kept in %s/, largest A/J first:\n", findings_.size(),
                  findings_.size() == 1 ? "" : "s", opt_.out.c_str());
    s += text;
    for (const Finding& f : findings_) {
      s += "  " + name(f) + ": " + std::to_string(f.shrunk.n) + " vertices, A " +
           std::to_string(f.last.depth) + ", J " + std::to_string(f.last.jury) + ", points " +
           points(f.last.jury, f.last.depth) + "\n";
    }
  } else if (findings_.empty()) {
    s += "no finding\n";
  } else {
    const Finding* small = &*std::min_element(
        findings_.begin(), findings_.end(),
        [](const Finding& x, const Finding& y) { return x.shrunk.n < y.shrunk.n; });
    std::snprintf(text, sizeof text, "%zu finding%s kept in %s/, shrinking %llu runs (at most %llu each)\n",
                  findings_.size(), findings_.size() == 1 ? "" : "s", opt_.out.c_str(),
                  static_cast<unsigned long long>(shrinkRuns_),
                  static_cast<unsigned long long>(kShrinkRuns));
    s += text;
    s += "smallest: " + opt_.out + "/" + name(*small) + ": " + std::to_string(small->shrunk.n) +
         " vertices (from " + std::to_string(small->original.n) + "), " +
         verdictName(small->last.verdict) + ": " + small->last.detail + "\n";
  }
  std::fputs(s.c_str(), stdout);
  std::fflush(stdout);
}

int Hunter::keepShapes() {
  // Every shape named must take some count in the range; of all of them,
  // those that take none are left out.
  std::vector<std::string> shapes;
  for (const std::string& shape : opt_.shapes) {
    generate::Pairs p;
    std::string err;
    bool any = false;
    for (int c = opt_.nLo; c <= std::min(opt_.nHi, opt_.nLo + 5) && !any; ++c) {
      any = generate::pairs(shape, c, 0, false, p, err);
    }
    if (any) {
      shapes.push_back(shape);
    } else if (!opt_.allShapes) {
      std::fprintf(stderr, "checker: %s takes no vertex count in %d..%d; try 'checker --help'\n",
                   shape.c_str(), opt_.nLo, opt_.nHi);
      return 2;
    }
  }
  opt_.shapes = shapes;
  return 0;
}

int Hunter::prepare() {
  if (!makeFolders(opt_.out)) {
    std::fprintf(stderr, "checker: cannot make the folder '%s' for the findings: %s\n",
                 opt_.out.c_str(), std::strerror(errno));
    return 3;
  }
  root_ = makeTempFolder(tempBase(), "checker-hunt-");
  if (root_.empty()) {
    std::fprintf(stderr, "checker: cannot make a temporary folder in %s: %s\n", tempBase().c_str(),
                 std::strerror(errno));
    return 3;
  }
  std::string err;
  const std::string refDir = root_ + "/reference";
  if (!prepareProgram(opt_.program, root_, program_, err) ||
      (opt_.jury == Jury::answer && (mkdir(refDir.c_str(), 0700) != 0 ||
                                     !prepareProgram({opt_.answer}, refDir, reference_, err)))) {
    std::fprintf(stderr, "checker: %s\n", err.c_str());
    return 3;
  }
  for (std::size_t k = 0; k < jobs_; ++k) {
    folders_.push_back(root_ + "/job" + std::to_string(k));
    if (mkdir(folders_.back().c_str(), 0700) != 0) {
      std::fprintf(stderr, "checker: cannot make the folder %s: %s\n", folders_.back().c_str(),
                   std::strerror(errno));
      return 3;
    }
  }
  return 0;
}

void Hunter::catchSignals() {
  catchStopSignals();
#ifdef __linux__
  // The programs' own children, orphaned, come to the hunt to be reaped.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
}

int Hunter::run() {
  const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
  jobs_ = opt_.jobs != 0 ? static_cast<std::size_t>(opt_.jobs) : cores;
  lim_.seconds = opt_.timeLimit;
  lim_.memoryMiB = opt_.memoryLimit;
  lim_.wallSeconds = opt_.wallLimit != 0 ? opt_.wallLimit : 2 * opt_.timeLimit + 1;
  lim_.processes = opt_.processes;
  // From the start, so that the compile step is covered too.
  catchSignals();
  if (opt_.tries == 0 && opt_.seconds == 0) opt_.seconds = 60;
  if (const int status = keepShapes(); status != 0) return status;
  // With one job the engine here has no other user to wait for; past one
  // judge per core, more judges would only wait for a core. Started while
  // the hunt is small and has no other thread, before it compiles.
  if (jobs_ > 1 && opt_.nHi >= kJudgesFrom) startJudges(std::min(jobs_, cores));
  if (const int status = prepare(); status != 0) {
    stopJudges();
    if (!root_.empty()) removeTree(root_);
    return status;
  }
  // Still one thread: the keepers are forked.
  openBoxes(folders_, lim_.processes);
  start_ = std::chrono::steady_clock::now();
  if (opt_.maximize) {
    maximize();
  } else {
    search();
    for (Finding& f : findings_) {
      if (!fatal_.empty()) break;
      shrink(f);
      shrinkRuns_ += f.runs;
    }
  }
  progress(true);
  int status = 0;
  if (!fatal_.empty()) {
    std::fprintf(stderr, "checker: the hunt stopped: %s\n", fatal_.c_str());
    status = 3;
  }
  std::string err;
  if (std::any_of(findings_.begin(), findings_.end(),
                  [this, &err](const Finding& f) { return !keep(f, err); })) {
    std::fprintf(stderr, "checker: %s\n", err.c_str());
    status = 3;
  }
  summary();
  stopJudges();
  closeBoxes();
  removeTree(root_);
  // Whatever a run left that came to the hunt is killed and reaped.
  sweepOrphans();
  if (status == 0 && !findings_.empty()) status = 1;
  return status;
}

}  // namespace

}  // namespace hunt

int huntMode(const std::vector<std::string>& words) {
  hunt::occupyStandardFds();
  hunt::HuntOptions o;
  std::string err;
  if (!hunt::parseHunt(words, o, err)) {
    std::fprintf(stderr, "checker: %s; try 'checker --help'\n", err.c_str());
    return 2;
  }
  hunt::Hunter h(std::move(o));
  return h.run();
}

#endif
