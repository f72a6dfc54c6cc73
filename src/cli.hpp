// The command line: one walk over the words, the mode it picks and each
// mode's options in a struct of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jury.hpp"
#include "limits.hpp"

// The judges whose protocols the tool speaks; none: the tool's own statuses.
enum class Judge { none, testlib, kattis, cms };


// The runs that read a listing: the report, --best, --emit, --explain, --dot.
struct ListingOptions {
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
  // --explain IN OUT: the test's listing IN and the contestant's OUT.
  std::vector<std::string> files;
};

// --validate: a test input read strictly.
struct ValidateOptions {
  // --max-n: the largest vertex count accepted.
  int maxN = kMaxN;
  // --judge=: the judge whose exit statuses to use.
  Judge judge = Judge::none;
};

// --generate: one test tree.
struct GenerateOptions {
  // The shape, "list" for the list of shapes.
  std::string shape;
  // --n, --seed, --shuffle: the vertex count (0: not given), the seed, and
  // whether labels and pairs are shuffled.
  int n = 0;
  std::uint64_t seed = 1;
  bool shuffle = true;
};

// Judge mode: a judge's checker protocol.
struct JudgeOptions {
  Judge protocol = Judge::testlib;
  // The file arguments, in order.
  std::vector<std::string> files;
  bool score = false;
  // --output=listing: OUT and ANS start with the vertex count.
  bool listing = false;
  // -appes: testlib's XML form of the RESULT file.
  bool appes = false;
  // Where Kattis' points go: --score-file= not given, score.txt, or
  // score_multiplier.txt (not given: score.txt).
  enum class ScoreFile { unnamed, score, multiplier };
  ScoreFile scoreFile = ScoreFile::unnamed;
  Against against = Against::answerOrStd;
  // Kattis' space_change_sensitive, after the files: the output's white
  // space must be as --emit writes it. (case_sensitive is accepted too and
  // changes nothing: an order holds numbers only.)
  bool exactSpace = false;
  // The first usage error, empty if none: judge mode tells it as a FAIL.
  std::string error;
  // The files by role, once `error` is empty: the test, the contestant's
  // output (none under Kattis: standard input) and the jury's answer.
  const std::string& in() const { return files[0]; }
  const std::string& out() const { return files[protocol == Judge::testlib ? 1 : 2]; }
  const std::string& ans() const { return files[protocol == Judge::testlib ? 2 : 1]; }
};

// What the words ask for, each mode's options in its own struct.
struct Command {
  enum class Mode { listing, explainFiles, validate, generate, judge, hunt, help, version, usage };
  Mode mode = Mode::listing;
  // For Mode::usage: one line (no newline) naming the argument at fault.
  std::string error;
  ListingOptions listing;
  ValidateOptions validate;
  GenerateOptions generate;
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

// The protocol of a judge run, found without allocating, before the words
// are read: the first --judge= (testlib for an unknown name), else Kattis
// exactly when the third file argument is a directory (its feedback
// directory), else testlib.
Judge protocolOf(const CommandLine& words);

// Reads every word of `words` before deciding anything. Never fails: a bad
// argument, wherever it stands, gives Mode::usage. An option with a value may
// be given again only with the same value. Mode::judge is decided without
// allocating, and its options are left to parseJudge; so are the hunt's to
// parseHunt (a --hunt before '--': the words after it are its program).
Command parseCommand(const CommandLine& words);

// The refusal of an option given twice with two values, as every mode words
// it: "--n is given twice, as '--n=3' and as '--n=4'".
std::string givenTwice(const std::string& key, const std::string& first, const std::string& second);

namespace hunt {
struct HuntOptions;
}

// The hunt's options into `o` (the words after '--' its program's), read by
// the walk every mode takes and its rule for an option given twice; the first
// usage error, as Mode::usage words it, or "".
std::string parseHunt(const CommandLine& words, hunt::HuntOptions& o);

// Judge mode's options and files; a usage error goes to JudgeOptions::error,
// which judge mode tells as a FAIL.
JudgeOptions parseJudge(const CommandLine& words);
