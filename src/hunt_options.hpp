// The options of --hunt, their defaults, and the reading of each from its
// name and value, kept apart from the rest of the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jury.hpp"

namespace hunt {

// What one hunt is to do.
struct HuntOptions {
  // --generate: the shapes tries draw from.
  std::vector<std::string> shapes{"prufer"};
  // --generate=all: every shape that takes some count in --n's range.
  bool allShapes = false;
  // --n: the vertex counts tries draw from, lo..hi.
  int nLo = 1;
  int nHi = 12;
  // --seed: the hunt's seed; try i's tree depends on it and i alone.
  std::uint64_t seed = 1;
  // --tries: the try numbers 0..tries-1 (0: no such bound).
  std::uint64_t tries = 0;
  // --time: seconds of searching (0: no such bound).
  double seconds = 0;
  // --findings: stop once this many are found.
  std::uint64_t findings = 1;
  // --jobs: programs run at once (0: one per core).
  int jobs = 0;
  // --time-limit: cpu seconds of one run, all its processes and threads.
  double timeLimit = 2;
  // --wall-limit: wall-clock seconds of one run (0: twice the time limit
  // and one second).
  double wallLimit = 0;
  // --processes: processes and threads of one run at once.
  long processes = 64;
  // --memory-limit: MiB of address space per run.
  long memoryLimit = 256;
  // --against / --answer: the jury value, and the reference program.
  Against jury = Against::std;
  std::string answer;
  // --maximize: the trees of largest A/J rather than the failing ones.
  bool maximize = false;
  // --out: the folder of the findings.
  std::string out = "hunt";
  // --shard=I/K: the tries whose number is I modulo K.
  std::uint64_t shard = 0;
  std::uint64_t shards = 1;
  // --quiet: no progress line.
  bool quiet = false;
  // --rerun=NAME: the program run once more on the finding NAME in --out.
  std::string rerun;
  // The words after '--': the program and its arguments.
  std::vector<std::string> program;
};

// Sets the option `name` (such as "--n") from `value` (the text after '=';
// `hasValue` false for a bare flag). False with one line in `err` naming
// the option, the value and what it allows.
bool setHuntOption(HuntOptions& o, const std::string& name, const std::string& value,
                   bool hasValue, std::string& err);

// The command line that gives `o` (options that differ from the default
// alone, then '--' and the program), for the files that say how to repeat
// a run.
std::string huntCommand(const HuntOptions& o);

// The command line that runs the program once more on the finding `name`
// under the limits and the jury of `o`.
std::string rerunCommand(const HuntOptions& o, const std::string& name);

}  // namespace hunt
