// The command line: which mode a run is in and the options that shape it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the arguments ask for. Every option is opt in: no arguments is the
// bare report. Action::judge hands the whole command line to judge mode
// (src/judge_mode.hpp), which reads its own arguments.
struct Options {
  enum class Action { report, help, version, usage, judge, validate, generate, explainFiles };
  Action action = Action::report;
  // For Action::usage: one line (no newline) naming the argument at fault.
  std::string error;
  // --best: a third report line with the least depth of any order.
  bool best = false;
  // --emit=best or --emit=std: a listing of the tree instead of the report.
  enum class Emit { none, best, std };
  Emit emit = Emit::none;
  // --explain: where each order goes deep, for a person, instead of the report.
  bool explain = false;
  // --explain=summary: the explanation's summary alone (explain is set too).
  bool summary = false;
  // --dot: the tree as a Graphviz graph instead of the report.
  bool dot = false;
  // --output=pairs: a listing without its count line (with --emit);
  // --output=listing: the files of --explain IN OUT start with the count.
  enum class Output { none, pairs, listing };
  Output output = Output::none;
  // For Action::explainFiles: the test's listing IN and the contestant's OUT.
  std::vector<std::string> files;
  // For Action::validate: the largest vertex count accepted (--max-n), and
  // the judge whose exit statuses to use (--judge=).
  int maxN = 5004;
  enum class Judge { none, testlib, kattis };
  Judge judge = Judge::none;
  // For Action::generate: the shape ("list" for the list of shapes), the
  // vertex count, the seed and whether to shuffle labels and pairs.
  std::string shape;
  int n = 0;
  std::uint64_t seed = 1;
  bool shuffle = true;
};

// The version that --version prints.
extern const char kVersion[];
// The text that --help prints.
extern const char kUsage[];

// The words of the command line: the options built into the binary first
// (CHECKER_OPTIONS, for judges that pass the files alone), then
// argv[1..argc-1]. Never allocates, so that the protocol of a judge run, and
// with it the status of a failure, is known before memory can run out.
struct CommandLine {
  int argc;
  const char* const* argv;
  // The number of words.
  std::size_t size() const;
  // Word i, built-in words first.
  const char* operator[](std::size_t i) const;
};

// main's command line with the built-in options in front.
CommandLine commandLine(int argc, const char* const* argv);

// Reads every word of `words` before deciding anything. Never fails: a bad
// argument, wherever it stands, gives Action::usage. A --judge= or a file
// argument (a word that does not start with '-', or any word after '--')
// gives Action::judge, unless --validate is given (validate), or --explain
// or --dot with exactly two files (explainFiles).
Options parseOptions(const CommandLine& words);
