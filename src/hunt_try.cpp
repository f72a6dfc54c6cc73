/*
 * Turns a try number into a tree and a run of the tested program into a verdict. A try's tree
 * follows from the hunt's seed and the try number alone, so any job can make it in any order.
 * Running a test sorts out interrupted and fatal runs first, then the ways a program can end
 * badly, and judges the output only after a clean exit. Repeating a test runs it the same way
 * again to see whether the same kind of failure returns.
 */
#include "hunt_try.hpp"

#ifndef _WIN32

#include <cstdio>

#include "common.hpp"
#include "hunt_judge.hpp"
#include "hunt_signals.hpp"
#include "setter_generate.hpp"

namespace hunt {

namespace {

std::string depthsText(int a, int j, Against jury) {
  const char* name = jury == Against::std ? "std" : jury == Against::best ? "best" : "answer";
  return "your depth " + std::to_string(a) + ", " + name + " depth " + std::to_string(j);
}

std::string limitText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "more than %g s", seconds);
  return text;
}

// The reason a reference run is no answer, or "" for one that is.
std::string referenceFault(const Outcome& ro, int n) {
  // The program never ran here, so the start error is passed on as the reason.
  if (ro.end == Outcome::End::noStart) return ro.err;
  if (ro.end == Outcome::End::exited && ro.code == 0) return "";
  return "the reference program failed on a test of " + std::to_string(n) + " vertices (" +
         (ro.end == Outcome::End::exited      ? "exit status " + std::to_string(ro.code)
          : ro.end == Outcome::End::signalled ? "killed by " + signalName(ro.code)
                                              : "a limit") +
         ")";
}

}  // namespace

const char* kindName(Kind k) {
  switch (k) {
    case Kind::accepted: return "accepted";
    case Kind::wrongAnswer: return "wrong answer";
    case Kind::wrongOutput: return "wrong output";
    case Kind::runtimeError: return "runtime error";
    case Kind::timeLimit: return "time limit";
    case Kind::memoryLimit: return "memory limit";
    case Kind::outputLimit: return "output limit";
  }
  return "";
}

// A wrong output may carry a jury depth too, but it has no depth of its own to set against it, so
// the kind is checked as well.
bool scored(const TryResult& r) {
  return (r.kind == Kind::accepted || r.kind == Kind::wrongAnswer) && r.jury > 0;
}

bool tryTree(const HuntOptions& o, std::uint64_t i, Try& t) {
  const std::uint64_t a = splitmix64(splitmix64(o.seed) + i);
  const std::uint64_t b = splitmix64(a);
  t.index = i;
  t.shape = o.shapes[a % o.shapes.size()];
  // Both ends count: 5 to 8 gives a span of 4, and b % 4 then adds 0 to 3 to the lower end.
  const auto span = static_cast<std::uint64_t>(o.nHi) - static_cast<std::uint64_t>(o.nLo) + 1;
  t.treeSeed = splitmix64(b);
  std::string err;
  // A shape that takes only some counts gets the nearest it takes below the
  // drawn one, else above.
  const int drawn = o.nLo + static_cast<int>(b % span);
  // With a range of 5 to 8 and 6 drawn, the counts tried are 6, 5, 7, 8. The last step is the full
  // width of the range, so even a draw at one end reaches the other.
  for (int step = 0; step <= o.nHi - o.nLo; ++step) {
    for (const int cand : {drawn - step, drawn + step}) {
      if (cand < o.nLo || cand > o.nHi) continue;
      if (generate::pairs(t.shape, cand, t.treeSeed, true, t.original.pairs, err)) {
        t.n = cand;
        t.original.n = cand;
        return true;
      }
    }
  }
  return false;
}

// An interrupted or fatal result keeps the default kind, so callers must check those two fields
// before trusting the kind.
TryResult runTest(const Setup& s, const Test& t, std::size_t slot) {
  const std::string& folder = s.folders[slot];
  TryResult r;
  const std::string input = generate::text(t.n, t.pairs);
  // What of the judgement needs no output is done while the program runs.
  Prepared prepared;
  const Outcome o = runProgram(s.program, input, s.lim, folder, [&] {
    prepared = prepareTest(slot, t.n, t.pairs, s.opt.jury);
  });
  if (o.end == Outcome::End::interrupted) {
    r.interrupted = true;
    return r;
  }
  if (o.end == Outcome::End::noStart) {
    r.fatal = o.err;
    return r;
  }
  // The reference runs in the same folder, after the program has ended, and even when the program
  // itself failed.
  if (s.opt.jury == Against::answer) {
    const Outcome ro = runProgram(s.reference, input, s.lim, folder);
    if (ro.end == Outcome::End::interrupted) {
      r.interrupted = true;
      return r;
    }
    r.fatal = referenceFault(ro, t.n);
    if (!r.fatal.empty()) return r;
    r.reference = ro.out;
  }
  // Copied before the end is looked at, so a run that was killed or hit a limit keeps its output
  // too.
  r.out = o.out;
  switch (o.end) {
    case Outcome::End::exited:
      break;
    case Outcome::End::signalled:
      r.kind = Kind::runtimeError;
      r.detail = "killed by " + signalName(o.code);
      return r;
    case Outcome::End::timeLimit:
      r.kind = Kind::timeLimit;
      r.detail = limitText(s.lim.seconds);
      return r;
    case Outcome::End::memoryLimit:
      r.kind = Kind::memoryLimit;
      r.detail = "more than " + std::to_string(s.lim.memoryMiB) + " MiB";
      return r;
    case Outcome::End::outputLimit:
      // The shift turns bytes into whole MiB: 67108864 >> 20 is 64.
      r.kind = Kind::outputLimit;
      r.detail = "more than " + std::to_string(s.lim.outputCap >> 20) + " MiB";
      return r;
    case Outcome::End::interrupted:
    case Outcome::End::noStart:
      break;
  }
  if (o.code != 0) {
    r.kind = Kind::runtimeError;
    r.detail = "exit status " + std::to_string(o.code);
    return r;
  }
  const Judged j = judgeOutput(slot, t.n, t.pairs, o.out, s.opt.jury, r.reference, false, prepared);
  if (j.juryBroken) {
    r.fatal = "the reference program's output on a test of " + std::to_string(t.n) +
              " vertices is not an order of its edges: " + j.juryReason;
    return r;
  }
  // Set before the output's own fault is looked at, so a wrong output still carries the jury's
  // depth.
  r.jury = j.jury;
  if (j.kind != Judged::Kind::ok) {
    r.kind = Kind::wrongOutput;
    r.detail = j.reason;
    return r;
  }
  r.depth = j.depth;
  // Only a greater depth fails: 8 against 7 is a wrong answer, 7 against 7 is accepted.
  r.kind = j.depth > j.jury ? Kind::wrongAnswer : Kind::accepted;
  r.detail = depthsText(j.depth, j.jury, s.opt.jury);
  return r;
}

// A run that fails in another way counts in `ran` but not in the result, so a result below `times`
// means the failure did not return every time or the repeats were cut short.
int repeatFailures(const Setup& s, const Test& t, Kind kind, int times, std::size_t slot, int& ran) {
  int failed = 0;
  for (ran = 0; ran < times && stopLevel() == 0; ++ran) {
    const TryResult r = runTest(s, t, slot);
    // Leaving here skips the increment, so the broken run is not counted: cut off in the second
    // run, `ran` is 1.
    if (r.interrupted || !r.fatal.empty()) break;
    if (r.kind == kind) ++failed;
  }
  return failed;
}

}  // namespace hunt

#endif
