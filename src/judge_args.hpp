// Judge mode's command line: the protocol, the files and the options.
#pragma once

#include <string>
#include <vector>

#include "cli.hpp"

// The judge whose protocol a run speaks.
enum class Protocol { testlib, kattis, cms };

// Where the jury value J comes from. answerOrStd: the order in ANS, or the
// std depth when ANS holds nothing but white space; best: the least depth of
// any order.
enum class Against { answerOrStd, answer, std, best };

// Judge mode's command line, read.
struct JudgeArgs {
  Protocol protocol = Protocol::testlib;
  // The positional arguments, in order.
  std::vector<std::string> files;
  bool score = false;
  // OUT and ANS start with the vertex count.
  bool listing = false;
  // testlib's XML form of the RESULT file.
  bool appes = false;
  // Where Kattis' points go: --score-file= not given, score.txt, or
  // score_multiplier.txt (not given: score.txt).
  enum class ScoreFile { unnamed, score, multiplier };
  ScoreFile scoreFile = ScoreFile::unnamed;
  Against against = Against::answerOrStd;
  // The first usage error, empty if none.
  std::string error;
  // The files by role, once `error` is empty: the test, the contestant's
  // output (none under Kattis: standard input) and the jury's answer.
  const std::string& in() const { return files[0]; }
  const std::string& out() const { return files[protocol == Protocol::testlib ? 1 : 2]; }
  const std::string& ans() const { return files[protocol == Protocol::testlib ? 2 : 1]; }
};

// The protocol of `words`, found without allocating: named by the first
// --judge= (testlib for an unknown name), else Kattis exactly when the third file
// argument is a directory (its feedback directory), else testlib.
Protocol protocolOf(const CommandLine& words);

// Reads `words`; a usage error ends up in `error`, never thrown. An option
// with a value may be repeated with the same value only.
JudgeArgs parseJudgeArgs(const CommandLine& words);

// The exit status of a FAIL under protocol `p`.
int failStatus(Protocol p);
