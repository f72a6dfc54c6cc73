// The command line: which mode a run is in and the options that shape it.
#pragma once

#include <string>

// What the arguments ask for. Every option is opt in: no arguments is the
// bare report. Action::judge hands the whole command line to judge mode
// (src/protocol.hpp), which reads its own arguments.
struct Options {
  enum class Action { report, help, version, usage, judge };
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
  // --dot: the tree as a Graphviz graph instead of the report.
  bool dot = false;
};

// The version that --version prints.
extern const char kVersion[];
// The text that --help prints.
extern const char kUsage[];

// Reads argv[1..argc-1]. Never fails: a bad argument gives Action::usage.
// An argument --judge=..., or any positional argument (a word that does not
// start with '-', or any word after '--'), gives Action::judge.
Options parseOptions(int argc, const char* const* argv);
