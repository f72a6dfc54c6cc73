#include "hunt_mode.hpp"

#ifdef _WIN32

#include <cstdio>

int huntMode(const CommandLine& /*words*/) {
  std::fputs("checker: --hunt is not available on Windows (it needs POSIX process groups and "
             "resource limits)\n",
             stderr);
  return 2;
}

#else

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "echo.hpp"
#include "hunt_box.hpp"
#include "hunt_findings.hpp"
#include "hunt_judge.hpp"
#include "judge_files.hpp"
#include "hunt_maximize.hpp"
#include "hunt_options.hpp"
#include "hunt_search.hpp"
#include "hunt_shrink.hpp"
#include "hunt_signals.hpp"
#include "setter_generate.hpp"

namespace hunt {

namespace {

// Leaves out of --generate=all the shapes that take no count of --n; 2
// with one line for a named one.
int keepShapes(HuntOptions& o) {
  std::vector<std::string> shapes;
  for (const std::string& shape : o.shapes) {
    generate::Pairs p;
    std::string err;
    bool any = false;
    for (int c = o.nLo; c <= std::min(o.nHi, o.nLo + 5) && !any; ++c) {
      any = generate::pairs(shape, c, 0, false, p, err);
    }
    if (any) {
      shapes.push_back(shape);
    } else if (!o.allShapes) {
      std::fprintf(stderr, "checker: %s takes no vertex count in %d..%d; try 'checker --help'\n",
                   shape.c_str(), o.nLo, o.nHi);
      return kBadUsage;
    }
  }
  o.shapes = shapes;
  return 0;
}

// The folders and the programs, under the temporary folder `root`; 3 with
// one line when one cannot be made.
int prepare(Setup& s, std::string& root) {
  if (s.opt.rerun.empty() && !makeFolders(s.opt.out)) {
    std::fprintf(stderr, "checker: cannot make the folder %s for the findings: %s\n",
                 quotedPath(s.opt.out).c_str(), std::strerror(errno));
    return kCannotRun;
  }
  root = makeTempFolder(tempBase(), "checker-hunt-");
  if (root.empty()) {
    std::fprintf(stderr, "checker: cannot make a temporary folder in %s: %s\n",
                 quotedPath(tempBase()).c_str(), std::strerror(errno));
    return kCannotRun;
  }
  std::string err;
  const std::string refDir = root + "/reference";
  if (!prepareProgram(s.opt.program, root, s.program, err) ||
      (s.opt.jury == Against::answer &&
       (mkdir(refDir.c_str(), 0700) != 0 || !prepareProgram({s.opt.answer}, refDir, s.reference, err)))) {
    std::fprintf(stderr, "checker: %s\n", err.c_str());
    return kCannotRun;
  }
  for (std::size_t k = 0; k < s.jobs; ++k) {
    s.folders.push_back(root + "/job" + std::to_string(k));
    if (mkdir(s.folders.back().c_str(), 0700) != 0) {
      std::fprintf(stderr, "checker: cannot make the folder %s: %s\n",
                   quotedPath(s.folders.back()).c_str(), std::strerror(errno));
      return kCannotRun;
    }
  }
  return 0;
}

// --rerun=NAME: the program once more on NAME.in in --out, under the limits
// and against the jury of the hunt, its verdict line on standard output.
int rerun(const Setup& s) {
  Tree tree;
  std::string failure;
  if (!readTestInput(s.opt.out + "/" + s.opt.rerun + ".in", tree, failure)) {
    std::fprintf(stderr, "checker: %s\n", failure.c_str());
    return kCannotRun;
  }
  const TryResult r = runTest(s, Test{tree.n, tree.pairs}, 0);
  if (r.interrupted) return kInterrupted;
  if (!r.fatal.empty()) {
    std::fprintf(stderr, "checker: %s\n", r.fatal.c_str());
    return kCannotRun;
  }
  std::printf("%s: %s\n", kindName(r.kind), r.detail.c_str());
  return r.kind == Kind::accepted ? kNothingFound : kFound;
}

// Search, then shrink each finding (or --maximize); the findings are on
// disk as they are found.
void hunt(const Setup& s, Tally& t) {
  if (s.opt.maximize) {
    maximize(s, t);
    return;
  }
  search(s, t);
  for (Finding& f : t.findings) {
    if (!t.fatal.empty() || stopLevel() > 0) break;
    shrinkFinding(s, t, f);
    t.shrinkRuns += f.runs;
  }
}

int runHunt(Setup& s) {
  HuntOptions& o = s.opt;
  const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
  s.jobs = o.jobs != 0 ? static_cast<std::size_t>(o.jobs) : cores;
  s.lim.seconds = o.timeLimit;
  s.lim.memoryMiB = o.memoryLimit;
  s.lim.wallSeconds = o.wallLimit != 0 ? o.wallLimit : 2 * o.timeLimit + 1;
  s.lim.processes = o.processes;
  // From the start, so that the compile step is covered too.
  catchStopSignals();
#ifdef __linux__
  // The programs' own children, orphaned, come to the hunt to be reaped.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
  if (o.tries == 0 && o.seconds == 0) o.seconds = 60;
  if (const std::string data = packageData(o.out); !data.empty() && o.rerun.empty()) {
    std::fprintf(stderr,
                 "checker: --out=%s is in the package's folder %s, where a judge would take the "
                 "findings' .out and .txt files for parts of tests; keep them elsewhere and copy the "
                 ".in and .ans files in; try 'checker --help'\n",
                 o.out.c_str(), data.c_str());
    return kBadUsage;
  }
  if (const int status = keepShapes(o); status != 0) return status;
  // With one job the engine here has no other user to wait for; past one
  // judge per core, more judges would only wait for a core. Started while
  // the hunt is small and has no other thread, before it compiles.
  if (s.jobs > 1 && o.nHi >= kJudgesFrom && o.rerun.empty()) startJudges(std::min(s.jobs, cores));
  std::string root;
  if (const int status = prepare(s, root); status != 0) {
    stopJudges();
    if (!root.empty()) removeTree(root);
    return status;
  }
  // Still one thread: the keepers are forked.
  openBoxes(s.folders, s.lim.processes);
  int status = kNothingFound;
  Tally t;
  if (!o.rerun.empty()) {
    status = rerun(s);
  } else {
    hunt(s, t);
    showProgress(o, t, true);
    if (!t.fatal.empty()) {
      std::fprintf(stderr, "checker: the hunt stopped: %s\n", t.fatal.c_str());
      status = kCannotRun;
    }
    printSummary(s, t, stopLevel() > 0);
    if (status == kNothingFound && !t.findings.empty()) status = kFound;
  }
  stopJudges();
  closeBoxes();
  removeTree(root);
  // Whatever a run left that came to the hunt is killed and reaped.
  sweepOrphans();
  // Interrupted is told apart from every other end, found or not.
  return stopLevel() > 0 && status != kCannotRun ? kInterrupted : status;
}

}  // namespace

}  // namespace hunt

int huntMode(const CommandLine& words) {
  hunt::occupyStandardFds();
  hunt::Setup s;
  const std::string err = parseHunt(words, s.opt);
  if (!err.empty()) {
    std::fprintf(stderr, "checker: %s\n", err.c_str());
    return hunt::kBadUsage;
  }
  return hunt::runHunt(s);
}

#endif
