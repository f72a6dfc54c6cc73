#include "cli.hpp"

#include <cstring>
#include <utility>

#include "tree.hpp"

const char kVersion[] = "checker 1.2.0\n";

const char kUsage[] =
    "usage: checker [--best] [--explain[=summary]] [--dot] < LISTING\n"
    "       checker --explain[=summary] | --dot [--best] [--output=listing] IN OUT\n"
    "       checker --emit=best | --emit=std [--output=pairs] < LISTING\n"
    "       checker --validate [--max-n=K] [--judge=kattis|testlib] < TEST\n"
    "       checker --generate=SHAPE --n=N [--seed=S] [--shuffle=all|none]\n"
    "       checker --generate=list | --help | --version\n"
    "       checker --hunt [OPTIONS] -- PROGRAM [ARGS...]\n"
    "\n"
    "Reads a tree from standard input: the vertex count n (1..5004), then the\n"
    "n - 1 pairs of labels (1..n) in the order to judge. Prints the recursion\n"
    "depth of cutting the edges in that order and of the balanced-edge\n"
    "decomposition. Exit status: 0 after the report, 1 when the input is\n"
    "refused, 2 on a bad argument.\n"
    "\n"
    "  --help        print this text and exit\n"
    "  --version     print the version and exit\n"
    "  --best        add a third line: the least depth of any order of the edges\n"
    "  --emit=best   instead of the report, list the tree in an order of that depth\n"
    "  --emit=std    instead of the report, list the tree in the order the\n"
    "                balanced-edge decomposition cuts it\n"
    "  --output=pairs  with --emit, leave out the count line: a jury answer file\n"
    "  --explain     instead of the report, show where each order goes deep: a\n"
    "                summary, then per order its depth, edges per level and\n"
    "                deepest chain of cuts, then every edge's level in each order\n"
    "                (with --best, the best order too)\n"
    "  --explain=summary  the summary alone\n"
    "  --dot         instead of the report, write the tree as a Graphviz graph\n"
    "                with its edges marked by cut level (with --explain, the\n"
    "                explanation comes first as // comments)\n"
    "  --explain IN OUT, --dot IN OUT  the judge's view: the order of a\n"
    "                contestant's output OUT, read as judge mode reads it,\n"
    "                against the std of the test's listing IN\n"
    "  --validate    check a test input strictly (n and a line feed, then n - 1\n"
    "                lines 'a b', nothing else); prints nothing when it is valid,\n"
    "                else one line; exit 0 or 1 (--judge=kattis 42 or 43,\n"
    "                --judge=testlib 0 or 3)\n"
    "  --max-n=K     with --validate, the largest n accepted (1..5004)\n"
    "  --generate=SHAPE  write a tree of N vertices (--n=N, 1..5004) as a test\n"
    "                input; --seed=S (default 1); --shuffle=none keeps the\n"
    "                shape's labels and order; --generate=list names the shapes\n"
    "  --            end the options\n"
    "\n"
    "Judge mode, the checker of a judge (any file argument, or --judge=):\n"
    "  checker [OPTIONS] IN OUT ANS [RESULT [-appes]]     testlib's checker\n"
    "  checker IN ANS FEEDBACK_DIR [OPTIONS] < OUT         Kattis / DOMjudge\n"
    "  checker --judge=cms [OPTIONS] IN CORRECT OUT        CMS\n"
    "Every pair of OUT must be an edge of IN, each once; its depth at most the\n"
    "jury value (ANS's order, or the std depth of IN's listing if ANS is empty)\n"
    "is accepted.\n"
    "  --judge=testlib|kattis|cms  the protocol, whatever the arguments look like\n"
    "  --score                     points f = min(1, J / A) instead of pass-fail\n"
    "  --score-file=multiplier     Kattis: the points in score_multiplier.txt,\n"
    "                              not score.txt\n"
    "  --output=listing            OUT and ANS start with the vertex count\n"
    "  --against=answer|std|best   the jury value: ANS's order, the std depth,\n"
    "                              or the least depth of any order\n"
    "Exit status: the protocol's own (testlib 0 1 2 3 7, Kattis 42 43 1, CMS 0 1).\n"
    "\n"
    "The hunt runs PROGRAM (an executable, a .cpp file it builds, a .py file) on\n"
    "generated trees, judges what it prints and keeps each failing tree, shrunk,\n"
    "in the folder --out=DIR (default hunt): NAME.in, .ans, .out and .txt. Exit\n"
    "status: 0 nothing found, 1 findings kept, 2 a bad argument, 3 it could not run.\n"
    "  --generate=SHAPE[,SHAPE...]|all  the shapes (default prufer)\n"
    "  --n=N | --n=LO..HI        the vertex counts (default 1..12)\n"
    "  --seed=S                  try i's tree depends on S and i alone (default 1)\n"
    "  --tries=K, --time=SECONDS the budget (default --time=60)\n"
    "  --findings=F              stop after F findings (default 1)\n"
    "  --jobs=J                  programs run at once (default: the cores)\n"
    "  --time-limit=SECONDS      cpu and wall-clock time per run (default 2)\n"
    "  --memory-limit=MiB        address space per run (default 256)\n"
    "  --against=std|best, --answer=PROGRAM  J: the std depth, the least depth,\n"
    "                            or the depth of a reference program's output\n"
    "  --maximize                keep the F trees of largest A/J instead\n"
    "  --shard=I/K               only the tries whose number is I modulo K\n"
    "  --quiet                   no progress line on a terminal\n";

namespace {

// Options built into the binary, read before the command line's:
// tools/single-file.sh OUT.cpp OPTION... defines them, as does
// -DCHECKER_OPTIONS='"--judge=cms"'. Split at spaces in place, once.
#ifndef CHECKER_OPTIONS
#define CHECKER_OPTIONS ""
#endif
char builtIn[] = CHECKER_OPTIONS;
// The words of builtIn: at most one for every two bytes.
const char* builtInWord[sizeof builtIn / 2 + 1];
std::size_t builtInCount = 0;

bool is(const char* s, const char* word) { return std::strcmp(s, word) == 0; }
bool startsWith(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

std::string quoted(const char* s) { return "'" + echoToken(s) + "'"; }

// The options that take a value as the next word.
bool takesNextWord(const char* s) { return is(s, "--testset") || is(s, "--group"); }

// Options of judge mode alone, or of judge mode and --validate.
bool isJudgeOption(const char* s) {
  return is(s, "--score") || startsWith(s, "--score-file=") || startsWith(s, "--against=") ||
         is(s, "-appes");
}

// How the words divide the runs, before any word is checked.
struct Shape {
  bool validate = false;
  bool generate = false;
  bool explainOrDot = false;
  bool judgeNamed = false;  // a --judge= before '--'
  int files = 0;
};

Shape shapeOf(const CommandLine& w) {
  Shape sh;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char* s = w[i];
    if (optionsEnd || s[0] != '-') {
      ++sh.files;
    } else if (is(s, "--")) {
      optionsEnd = true;
    } else if (is(s, "--validate")) {
      sh.validate = true;
    } else if (startsWith(s, "--generate=")) {
      sh.generate = true;
    } else if (is(s, "--explain") || startsWith(s, "--explain=") || is(s, "--dot")) {
      sh.explainOrDot = true;
    } else if (startsWith(s, "--judge=")) {
      sh.judgeNamed = true;
    } else if (takesNextWord(s) && i + 1 < w.size()) {
      ++i;
    }
  }
  return sh;
}

// A decimal number of digits alone in [lo, hi], or false.
bool number(const char* s, std::uint64_t lo, std::uint64_t hi, std::uint64_t& value) {
  if (*s == '\0') return false;
  value = 0;
  for (; *s != '\0'; ++s) {
    if (*s < '0' || *s > '9') return false;
    const auto digit = static_cast<std::uint64_t>(*s - '0');
    if (value > (hi - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return value >= lo;
}

// Reads the words of a run that is not judge mode, refusing the first bad one.
class Reader {
 public:
  explicit Reader(const Shape& sh) : shape_(sh) {}

  void take(const CommandLine& w) {
    bool optionsEnd = false;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const char* s = w[i];
      if (optionsEnd || s[0] != '-') {
        file(s);
      } else if (s[1] == '\0') {
        refuse("unexpected argument " + quoted(s));
      } else if (is(s, "--")) {
        optionsEnd = true;
      } else if (takesNextWord(s)) {
        if (!shape_.validate) {
          belongsToJudge(s);
        } else if (i + 1 == w.size()) {
          refuse("a value must follow " + quoted(s));
        } else {
          ++i;
        }
      } else {
        option(s);
      }
    }
  }

  Options options;
  std::string error;
  bool help = false, version = false;
  // The first word of each kind that limits what it may stand with.
  const char* firstAdded = nullptr;  // --best, --explain, --dot
  const char* firstGenerate = nullptr;  // --n=, --seed=, --shuffle=
  const char* maxN = nullptr;
  const char* output = nullptr;
  const char* generate = nullptr;

 private:
  void refuse(const std::string& line) {
    if (error.empty()) error = line + "; try 'checker --help'";
  }

  // True when the option `key` takes `word` for the first time or again with
  // the same value; a second, different value is refused.
  bool once(const std::string& key, const char* word) {
    for (const auto& [k, w] : given_) {
      if (k != key) continue;
      if (w == word) return true;
      refuse(key + " is given twice, as " + quoted(w.c_str()) + " and as " + quoted(word));
      return false;
    }
    given_.emplace_back(key, word);
    return true;
  }

  void file(const char* s) {
    if (!shape_.validate && !shape_.generate && shape_.explainOrDot && shape_.files == 2) {
      options.files.emplace_back(s);
    } else if (!shape_.validate && !shape_.generate && shape_.explainOrDot) {
      refuse("--explain and --dot read standard input, or the two files IN OUT; unexpected "
             "argument " + quoted(s));
    } else {
      refuse("unexpected argument " + quoted(s));
    }
  }

  void belongsToJudge(const char* s) {
    refuse(quoted(s) + " belongs to judge mode: checker [OPTIONS] IN OUT ANS, or checker IN ANS "
           "FEEDBACK_DIR [OPTIONS] < OUT");
  }

  void added(const char* s) {
    if (firstAdded == nullptr) firstAdded = s;
  }

  void option(const char* s) {
    if (is(s, "--help") || is(s, "--version")) {
      (s[2] == 'h' ? help : version) = true;
    } else if (!reportOption(s) && !validateOption(s) && !generateOption(s)) {
      if (isJudgeOption(s)) {
        belongsToJudge(s);
      } else {
        refuse("unknown option " + quoted(s));
      }
    }
  }

  // The options of a run that reads a listing; false if s is none of them.
  bool reportOption(const char* s) {
    Options& o = options;
    if (is(s, "--best") || is(s, "--dot")) {
      (s[2] == 'b' ? o.best : o.dot) = true;
      added(s);
    } else if (is(s, "--emit=best") || is(s, "--emit=std")) {
      if (once("--emit", s)) o.emit = s[7] == 'b' ? Options::Emit::best : Options::Emit::std;
    } else if (is(s, "--explain") || is(s, "--explain=summary")) {
      if (once("--explain", s)) o.summary = s[9] == '=';
      o.explain = true;
      added(s);
    } else if (is(s, "--output=pairs") || is(s, "--output=listing")) {
      const bool pairs = s[9] == 'p';
      if (once("--output", s)) o.output = pairs ? Options::Output::pairs : Options::Output::listing;
      if (output == nullptr) output = s;
    } else {
      return false;
    }
    return true;
  }

  // The options of --validate; false if s is none of them.
  bool validateOption(const char* s) {
    Options& o = options;
    if (is(s, "--validate")) return true;
    if (startsWith(s, "--max-n=")) {
      std::uint64_t k = 0;
      if (!number(s + 8, 1, 5004, k)) refuse(quoted(s) + " violates the range [1, 5004]");
      if (once("--max-n", s)) o.maxN = static_cast<int>(k);
      if (maxN == nullptr) maxN = s;
      return true;
    }
    if (!startsWith(s, "--judge=")) return false;
    // Only --validate gets here: any other --judge= is judge mode.
    if (is(s, "--judge=kattis") || is(s, "--judge=testlib")) {
      const bool kattis = s[8] == 'k';
      if (once("--judge", s)) o.judge = kattis ? Options::Judge::kattis : Options::Judge::testlib;
    } else {
      refuse("--validate speaks --judge=kattis or --judge=testlib, not " + quoted(s));
    }
    return true;
  }

  // The options of --generate; false if s is none of them.
  bool generateOption(const char* s) {
    Options& o = options;
    std::uint64_t v = 0;
    if (startsWith(s, "--generate=")) {
      if (s[11] == '\0') refuse("a shape must follow '--generate='; try --generate=list");
      if (once("--generate", s)) o.shape = s + 11;
      if (generate == nullptr) generate = s;
      return true;
    }
    if (startsWith(s, "--n=")) {
      if (!number(s + 4, 1, 5004, v)) refuse(quoted(s) + " violates the range [1, 5004]");
      if (once("--n", s)) o.n = static_cast<int>(v);
    } else if (startsWith(s, "--seed=")) {
      if (!number(s + 7, 0, UINT64_MAX, v)) {
        refuse(quoted(s) + " violates the range [0, 18446744073709551615]");
      }
      if (once("--seed", s)) o.seed = v;
    } else if (is(s, "--shuffle=all") || is(s, "--shuffle=none")) {
      if (once("--shuffle", s)) o.shuffle = s[10] == 'a';
    } else {
      return false;
    }
    if (firstGenerate == nullptr) firstGenerate = s;
    return true;
  }

  Shape shape_;
  std::vector<std::pair<std::string, std::string>> given_;
};

std::string alone(const char* what, const char* with) {
  return std::string(what) + " stands alone, not with " + quoted(with);
}

// The first rule that --validate or --generate with the other options
// breaks, or "".
std::string aloneRule(const Reader& r, const char* what) {
  const Options& o = r.options;
  if (r.firstAdded != nullptr) return alone(what, r.firstAdded);
  if (o.emit != Options::Emit::none) return alone(what, "--emit");
  if (r.output != nullptr) return alone(what, r.output);
  return "";
}

// The first rule of combination that the options break, or "".
std::string combination(const Reader& r) {
  const Options& o = r.options;
  if (o.action == Options::Action::validate) {
    if (r.generate != nullptr) return alone("--validate", r.generate);
    if (r.firstGenerate != nullptr) return alone("--validate", r.firstGenerate);
    return aloneRule(r, "--validate");
  }
  if (r.maxN != nullptr) return quoted(r.maxN) + " goes with --validate";
  if (o.action == Options::Action::generate) {
    if (o.shape != "list" && o.n == 0) return "--generate=" + echoToken(o.shape) + " needs --n=N";
    return aloneRule(r, "--generate");
  }
  if (r.firstGenerate != nullptr) return quoted(r.firstGenerate) + " goes with --generate";
  // A listing replaces the report, so nothing can be added to it.
  if (o.emit != Options::Emit::none && r.firstAdded != nullptr) {
    return alone("--emit", r.firstAdded);
  }
  const bool files = o.action == Options::Action::explainFiles;
  if (o.output == Options::Output::pairs && o.emit == Options::Emit::none && !files) {
    return "'--output=pairs' goes with --emit";
  }
  if (o.output == Options::Output::listing && !files) {
    return "'--output=listing' goes with two files (checker --explain IN OUT) or judge mode";
  }
  return "";
}

}  // namespace

std::size_t CommandLine::size() const { return builtInCount + static_cast<std::size_t>(argc - 1); }

const char* CommandLine::operator[](std::size_t i) const {
  return i < builtInCount ? builtInWord[i] : argv[i - builtInCount + 1];
}

CommandLine commandLine(int argc, const char* const* argv) {
  static bool split = false;
  if (!split) {
    split = true;
    bool inWord = false;
    for (char& c : builtIn) {
      if (c == ' ' || c == '\0') {
        c = '\0';
        inWord = false;
      } else if (!inWord) {
        builtInWord[builtInCount++] = &c;
        inWord = true;
      }
    }
  }
  return {argc, argv};
}

Options parseOptions(const CommandLine& words) {
  const Shape sh = shapeOf(words);
  Options o;
  if (!sh.validate && !sh.generate && (sh.judgeNamed || sh.files > 0) &&
      !(sh.explainOrDot && !sh.judgeNamed && sh.files < 3)) {
    o.action = Options::Action::judge;
    return o;
  }
  Reader r(sh);
  if (sh.validate) {
    r.options.action = Options::Action::validate;
  } else if (sh.generate) {
    r.options.action = Options::Action::generate;
  } else if (sh.explainOrDot && sh.files == 2) {
    r.options.action = Options::Action::explainFiles;
  }
  r.take(words);
  std::string error = r.error;
  if (error.empty()) {
    error = combination(r);
    if (!error.empty()) error += "; try 'checker --help'";
  }
  if (!error.empty()) {
    o.action = Options::Action::usage;
    o.error = error;
    return o;
  }
  o = r.options;
  if (r.help) o.action = Options::Action::help;
  else if (r.version) o.action = Options::Action::version;
  return o;
}
