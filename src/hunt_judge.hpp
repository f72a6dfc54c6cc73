// The hunt's one door into the depth engine: a test tree and the bytes a
// program printed in, the verdict and both depths out. The engine answers
// in its own tables, one question at a time, so each job judges in a judge
// process of its own, a copy of the hunt with its own tables; without one,
// the engine's questions are asked here under one lock.
#pragma once

#ifndef _WIN32

#include <cstddef>
#include <memory>
#include <string>

#include "jury.hpp"
#include "setter_generate.hpp"

namespace hunt {

// What one program output is, against one test tree.
struct Judged {
  // ok: an order of the tree's edges; format and wrong: not one, as judge
  // mode reads it (a presentation error, a wrong answer).
  enum class Kind { ok, format, wrong };
  Kind kind = Kind::ok;
  // For format and wrong: judge mode's one-line reason.
  std::string reason;
  // For ok: the depth A of the order; always: the jury value J (0 when the
  // reference output is no order).
  int depth = 0;
  int jury = 0;
  // For Against::answer: the reference output is no order, for `juryReason`.
  bool juryBroken = false;
  std::string juryReason;
  // With `withAnswer`, the jury's answer file: the std order (Against::std) or
  // a best order (Against::best) as pairs, one a line; the reference output
  // (Against::answer).
  std::string answer;
};

// The judge processes pay from trees of this many vertices up: on smaller
// ones a judgement here costs less than a question through their pipes
// (measured at 300 and 1000 vertices with 15 jobs).
constexpr int kJudgesFrom = 500;

// Starts a judge process for each of the jobs 0 to count - 1. To be called
// while the hunt runs no other thread, as it forks. The other jobs, and a
// job whose process cannot be started, judge here.
void startJudges(std::size_t count);

// Ends the judge processes and reaps them.
void stopJudges();

// What of a judgement needs the test alone: made while the program runs,
// it costs the hunt nothing of the run's time. Empty where the job judges
// in a judge process.
struct Prepared {
  struct Here;
  std::unique_ptr<Here> here;
  Prepared();
  Prepared(Prepared&& other) noexcept;
  Prepared& operator=(Prepared&& other) noexcept;
  ~Prepared();
};

// Prepares the judgement of a test of `count` vertices and `pairs` for
// `job`: its tree, its edge keys, and with Against::std its std depth.
Prepared prepareTest(std::size_t job, int count, const generate::Pairs& pairs, Against jury);

// Judges `output` as an order of the edges of the tree of `count` vertices
// and `pairs` (a tree, labels 1..count), read with testlib's token rules as judge
// mode reads OUT; J is the std depth of the listing `pairs`, its best
// depth, or the depth of `reference` read as ANS; the answer file is
// written only `withAnswer`. Asked in `job`'s judge process when it runs,
// else here (from `prepared` when it holds the test); thread-safe while no
// two threads ask for one job at once.
Judged judgeOutput(std::size_t job, int count, const generate::Pairs& pairs,
                   const std::string& output, Against jury, const std::string& reference,
                   bool withAnswer, const Prepared& prepared = Prepared());

}  // namespace hunt

#endif
