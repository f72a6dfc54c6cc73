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
#include "hunt_run.hpp"
#include "hunt_shrink.hpp"
#include "setter_generate.hpp"

namespace hunt {

namespace {

// The runs one finding may spend on shrinking.
constexpr std::uint64_t kShrinkRuns = 1000;

enum class Verdict { accepted, wrongAnswer, wrongOutput, runtimeError, timeLimit, memoryLimit, outputLimit };
constexpr int kVerdicts = 7;

const char* verdictName(Verdict v) {
  switch (v) {
    case Verdict::accepted:
      return "accepted";
    case Verdict::wrongAnswer:
      return "wrong answer";
    case Verdict::wrongOutput:
      return "wrong output";
    case Verdict::runtimeError:
      return "runtime error";
    case Verdict::timeLimit:
      return "time limit";
    case Verdict::memoryLimit:
      return "memory limit";
    case Verdict::outputLimit:
      return "output limit";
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
  std::string answer;
  // The hunt cannot go on (`fatal` says why), or was interrupted.
  std::string fatal;
  bool interrupted = false;
};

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
};

std::uint64_t mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::atomic<bool> stopped{false};

void onSignal(int) {
  interruptRuns();
  stopped.store(true);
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
  // The tree of try i: its shape, vertex count and generator seed come
  // from the hunt's seed and i alone.
  bool tryTree(std::uint64_t i, Finding& f) const;
  TryResult runTest(const Test& t, std::size_t slot) const;
  void search();
  void searchWorker(std::size_t slot);
  void shrink(Finding& f);
  int firstFailing(const std::vector<Test>& batch, Verdict kind, TryResult& kept);
  bool keep(const Finding& f, std::string& err) const;
  std::string name(const Finding& f) const;
  void progress(bool last);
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
};

bool Hunter::tryTree(std::uint64_t i, Finding& f) const {
  const std::uint64_t a = mix(mix(opt_.seed) + i);
  const std::uint64_t b = mix(a);
  f.index = i;
  f.shape = opt_.shapes[a % opt_.shapes.size()];
  const auto span = static_cast<std::uint64_t>(opt_.nHi - opt_.nLo + 1);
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
  const Outcome o = runProgram(program_, input, lim_, folder);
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
  const Judged j = judgeOutput(t.n, t.pairs, o.out, opt_.jury, ref);
  if (j.juryBroken) {
    r.fatal = "the reference program's output on a test of " + std::to_string(t.n) +
              " vertices is not an order of its edges: " + j.juryReason;
    return r;
  }
  r.answer = j.answer;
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
  if (stopped.load() || !fatal_.empty()) return true;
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

void Hunter::search() {
  std::vector<std::thread> threads;
  workers_ = static_cast<int>(jobs_);
  for (std::size_t k = 0; k < jobs_; ++k) threads.emplace_back([this, k] { searchWorker(k); });
  {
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
  // Each step of a time limit costs the limit: kept as found.
  if (f.first.verdict == Verdict::timeLimit) return;
  TryResult kept;
  const auto first = [&](const std::vector<Test>& batch) {
    if (stopped.load() || !fatal_.empty()) return -1;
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
    return k;
  };
  shrinkTest(f.original, wrapped, jobs_, kShrinkRuns, runs);
  f.shrunk = best;
  f.last = bestResult;
  f.runs = runs;
}

std::string Hunter::name(const Finding& f) const {
  return "seed" + std::to_string(opt_.seed) + "-try" + std::to_string(f.index);
}

bool Hunter::keep(const Finding& f, std::string& err) const {
  const std::string base = opt_.out + "/" + name(f);
  const TryResult& r = f.last;
  std::string txt = std::string(verdictName(r.verdict)) + ": " + r.detail + "\n";
  if (r.verdict == Verdict::accepted || r.verdict == Verdict::wrongAnswer) {
    txt += "A " + std::to_string(r.depth) + ", J " + std::to_string(r.jury) + "\n";
  }
  txt += "vertices: " + std::to_string(f.original.n) + ", shrunk to " +
         std::to_string(f.shrunk.n) + " in " + std::to_string(f.runs) + " runs (at most " +
         std::to_string(kShrinkRuns) + ")\n";
  txt += "try " + std::to_string(f.index) + ": checker --generate=" + f.shape +
         " --n=" + std::to_string(f.n) + " --seed=" + std::to_string(f.treeSeed) + "\n";
  txt += "hunt: " + huntCommand(opt_) + "\n";
  txt += "rerun: " + program_.shown + " < " + name(f) + ".in > " + name(f) + ".out; checker " +
         name(f) + ".in " + name(f) + ".out " + name(f) + ".ans\n";
  const bool ok = writeFile(base + ".in", generate::text(f.shrunk.n, f.shrunk.pairs)) &&
                  writeFile(base + ".ans", r.answer) && writeFile(base + ".out", r.out) &&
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

void Hunter::summary() const {
  std::string s;
  char text[200];
  std::snprintf(text, sizeof text, "%llu tries in %.1f s (%.0f tries/s), %u jobs%s\n",
                static_cast<unsigned long long>(tries_), searchSeconds_,
                searchSeconds_ > 0 ? static_cast<double>(tries_) / searchSeconds_ : 0.0,
                static_cast<unsigned>(jobs_), stopped.load() ? ", interrupted" : "");
  s += text;
  for (int k = 0; k < kVerdicts; ++k) {
    std::snprintf(text, sizeof text, "  %-14s %llu\n", verdictName(static_cast<Verdict>(k)),
                  static_cast<unsigned long long>(counts_[k]));
    s += text;
  }
  if (findings_.empty()) {
    s += "no finding\n";
  } else {
    const Finding* small = &findings_[0];
    for (const Finding& f : findings_) {
      if (f.shrunk.n < small->shrunk.n) small = &f;
    }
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

int Hunter::run() {
  jobs_ = opt_.jobs != 0 ? static_cast<std::size_t>(opt_.jobs)
                         : std::max(1U, std::thread::hardware_concurrency());
  lim_.seconds = opt_.timeLimit;
  lim_.memoryMiB = opt_.memoryLimit;
  if (opt_.tries == 0 && opt_.seconds == 0) opt_.seconds = 60;
  // Every shape must take some count in the range.
  for (const std::string& shape : opt_.shapes) {
    generate::Pairs p;
    std::string err;
    bool any = false;
    for (int c = opt_.nLo; c <= std::min(opt_.nHi, opt_.nLo + 5) && !any; ++c) {
      any = generate::pairs(shape, c, 0, false, p, err);
    }
    if (!any) {
      std::fprintf(stderr, "checker: %s takes no vertex count in %d..%d\n", shape.c_str(), opt_.nLo,
                   opt_.nHi);
      return 2;
    }
  }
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
  int status = 0;
  std::string err;
  const std::string refDir = root_ + "/reference";
  if (!prepareProgram(opt_.program, root_, program_, err) ||
      (opt_.jury == Jury::answer &&
       (mkdir(refDir.c_str(), 0700) != 0 ||
        !prepareProgram({opt_.answer}, refDir, reference_, err)))) {
    std::fprintf(stderr, "checker: %s\n", err.c_str());
    removeTree(root_);
    return 3;
  }
  for (std::size_t k = 0; k < jobs_; ++k) {
    folders_.push_back(root_ + "/job" + std::to_string(k));
    if (mkdir(folders_.back().c_str(), 0700) != 0) {
      std::fprintf(stderr, "checker: cannot make the folder %s: %s\n", folders_.back().c_str(),
                   std::strerror(errno));
      removeTree(root_);
      return 3;
    }
  }

  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  // A second Ctrl-C ends the hunt at once; its programs die with it.
  sa.sa_flags = static_cast<int>(SA_RESETHAND);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
#ifdef __linux__
  // The programs' own children, orphaned, come to the hunt to be reaped.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif

  start_ = std::chrono::steady_clock::now();
  search();
  for (Finding& f : findings_) {
    if (!fatal_.empty()) break;
    shrink(f);
    shrinkRuns_ += f.runs;
  }
  progress(true);
  if (!fatal_.empty()) {
    std::fprintf(stderr, "checker: the hunt stopped: %s\n", fatal_.c_str());
    status = 3;
  }
  for (const Finding& f : findings_) {
    if (!keep(f, err)) {
      std::fprintf(stderr, "checker: %s\n", err.c_str());
      status = 3;
      break;
    }
  }
  summary();
  removeTree(root_);
  if (status == 0 && !findings_.empty()) status = 1;
  return status;
}

}  // namespace

}  // namespace hunt

int huntMode(const std::vector<std::string>& words) {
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
