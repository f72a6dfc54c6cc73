#include "cli.hpp"

#include <sys/stat.h>

#include <cstring>
#include <utility>

#include "common.hpp"
#include "echo.hpp"
#include "hunt_options.hpp"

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
    "Reads a tree from standard input: the vertex count n (1.." CHECKER_TEXT(CHECKER_MAX_N) "), then the\n"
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
    "  --max-n=K     with --validate, the largest n accepted (1.." CHECKER_TEXT(CHECKER_MAX_N) ")\n"
    "  --generate=SHAPE  write a tree of N vertices (--n=N, 1.." CHECKER_TEXT(CHECKER_MAX_N) ") as a test\n"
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
    "status: 0 nothing found, 1 findings kept, 2 a bad argument, 3 it could not run,\n"
    "4 interrupted.\n"
    "  --generate=SHAPE[,SHAPE...]|all  the shapes (default prufer)\n"
    "  --n=N | --n=LO..HI        the vertex counts (default 1..12)\n"
    "  --seed=S                  try i's tree depends on S and i alone (default 1)\n"
    "  --tries=K, --time=SECONDS the budget (default --time=60)\n"
    "  --findings=F              stop after F findings (default 1)\n"
    "  --jobs=J                  programs run at once (default: the cores)\n"
    "  --time-limit=SECONDS      cpu time of a run, all its processes (default 2)\n"
    "  --wall-limit=SECONDS      wall-clock time of a run (default 2 x cpu + 1)\n"
    "  --memory-limit=MiB        memory of a run (default 256)\n"
    "  --processes=N             processes and threads of a run (default 64)\n"
    "  --against=std|best, --answer=PROGRAM  J: the std depth, the least depth,\n"
    "                            or the depth of a reference program's output\n"
    "  --maximize                keep the F trees of largest A/J instead\n"
    "  --shard=I/K               only the tries whose number is I modulo K\n"
    "  --quiet                   no progress line on a terminal\n"
    "  --rerun=NAME              run PROGRAM once more on the finding NAME in DIR\n";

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

// testlib's own options, which take a value as the next word.
bool takesNextWord(const char* s) { return is(s, "--testset") || is(s, "--group"); }

// Options of judge mode alone.
bool isJudgeOption(const char* s) {
  return is(s, "--score") || startsWith(s, "--score-file=") || startsWith(s, "--against=") ||
         is(s, "-appes");
}

bool isDirectory(const char* path) {
  struct stat st = {};
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// One word of the command line, as the walk classifies it.
struct Item {
  // file: a word that does not start with '-', or any word after "--";
  // dash: "-" alone before "--" (a file only to judge mode); option: the rest.
  enum class Kind { file, dash, option };
  Kind kind;
  const char* text;
  // For --testset and --group: the word after it, their value; null if none.
  const char* value;
  // A word after "--": always a file, and to the hunt its program's.
  bool afterEnd;
};

// The one walk over the words, which every reading of them takes: each word
// classified and handed to `visit`, "--" dropped, the value of testlib's own
// options taken with them. Allocates nothing, so that judge mode can find its
// protocol before memory can run out.
template <typename Visit>
void eachItem(const CommandLine& w, Visit&& visit) {
  bool optionsEnd = false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char* s = w[i];
    if (optionsEnd || s[0] != '-') {
      visit(Item{Item::Kind::file, s, nullptr, optionsEnd});
    } else if (s[1] == '\0') {
      visit(Item{Item::Kind::dash, s, nullptr, false});
    } else if (is(s, "--")) {
      optionsEnd = true;
    } else if (takesNextWord(s)) {
      const char* value = i + 1 < w.size() ? w[++i] : nullptr;
      visit(Item{Item::Kind::option, s, value, false});
    } else {
      visit(Item{Item::Kind::option, s, nullptr, false});
    }
  }
}

// What the words hold that picks the mode.
struct Shape {
  bool validate = false;
  bool generate = false;
  bool explainOrDot = false;
  bool judgeNamed = false;  // a --judge= before '--'
  int files = 0;
  const char* firstFile = nullptr;
};

Shape shapeOf(const CommandLine& words) {
  Shape sh;
  eachItem(words, [&sh](const Item& it) {
    const char* s = it.text;
    if (it.kind == Item::Kind::file) {
      if (sh.files++ == 0) sh.firstFile = s;
    } else if (it.kind == Item::Kind::dash) {
      return;
    } else if (is(s, "--validate")) {
      sh.validate = true;
    } else if (startsWith(s, "--generate=")) {
      sh.generate = true;
    } else if (is(s, "--explain") || startsWith(s, "--explain=") || is(s, "--dot")) {
      sh.explainOrDot = true;
    } else if (startsWith(s, "--judge=")) {
      sh.judgeNamed = true;
    }
  });
  return sh;
}

// Judge mode: a --judge=, or file arguments, unless they are the two of
// --explain IN OUT or the listing named alone.
bool isJudgeRun(const Shape& sh) {
  return !sh.validate && !sh.generate && (sh.judgeNamed || sh.files > 1) &&
         !(sh.explainOrDot && !sh.judgeNamed && sh.files < 3);
}

// The rules every mode shares: the first usage error is kept, and an option
// with a value may be given again only with the same value.
class Refusals {
 public:
  // Keeps `line` (and where to look for help) if no error came before.
  void refuse(const std::string& line) {
    if (error.empty()) error = line + "; try 'checker --help'";
  }

  // True when the option `key` takes `word` for the first time or again with
  // the same value; a second, different value is refused.
  bool once(const std::string& key, const char* word) {
    for (const auto& [k, w] : given_) {
      if (k != key) continue;
      if (w == word) return true;
      refuse(givenTwice(key, w, word));
      return false;
    }
    given_.emplace_back(key, word);
    return true;
  }

  // Judge mode's options outside judge mode.
  void belongsToJudge(const char* s) {
    refuse(quoted(s) + " belongs to judge mode: checker [OPTIONS] IN OUT ANS, or checker IN ANS "
           "FEEDBACK_DIR [OPTIONS] < OUT");
  }

  std::string error;

 private:
  std::vector<std::pair<std::string, std::string>> given_;
};

// Reads the items of a run that is not judge mode, refusing the first bad one.
class Reader {
 public:
  Reader(const Shape& sh, Command& c) : shape_(sh), c_(c) {}

  void take(const CommandLine& words) {
    eachItem(words, [this](const Item& it) {
      const char* s = it.text;
      if (it.kind == Item::Kind::file) {
        file(s);
      } else if (it.kind == Item::Kind::dash) {
        r.refuse("unexpected argument " + quoted(s));
      } else if (takesNextWord(s)) {
        if (!shape_.validate) {
          r.belongsToJudge(s);
        } else if (it.value == nullptr) {
          r.refuse("a value must follow " + quoted(s));
        }
      } else {
        option(s);
      }
    });
  }

  Refusals r;
  bool help = false, version = false;
  // The first word of each kind that limits what it may stand with.
  const char* firstAdded = nullptr;  // --best, --explain, --dot
  const char* firstGenerate = nullptr;  // --n=, --seed=, --shuffle=
  const char* maxN = nullptr;
  const char* output = nullptr;
  const char* generate = nullptr;

 private:
  void file(const char* s) {
    if (!shape_.validate && !shape_.generate && shape_.explainOrDot && shape_.files == 2) {
      c_.listing.files.emplace_back(s);
    } else if (!shape_.validate && !shape_.generate && shape_.explainOrDot) {
      r.refuse("--explain and --dot read standard input, or the two files IN OUT; unexpected "
               "argument " + quotedPath(s));
    } else {
      r.refuse("unexpected argument " + quotedPath(s));
    }
  }

  void added(const char* s) {
    if (firstAdded == nullptr) firstAdded = s;
  }

  void option(const char* s) {
    if (is(s, "--help") || is(s, "--version")) {
      (is(s, "--help") ? help : version) = true;
    } else if (!listingOption(s) && !validateOption(s) && !generateOption(s)) {
      if (isJudgeOption(s)) {
        r.belongsToJudge(s);
      } else {
        r.refuse("unknown option " + quoted(s));
      }
    }
  }

  // The options of a run that reads a listing; false if s is none of them.
  bool listingOption(const char* s) {
    ListingOptions& o = c_.listing;
    if (is(s, "--best")) {
      o.best = true;
      added(s);
    } else if (is(s, "--dot")) {
      o.dot = true;
      added(s);
    } else if (is(s, "--emit=best") || is(s, "--emit=std")) {
      if (r.once("--emit", s)) {
        o.emit = is(s, "--emit=best") ? ListingOptions::Emit::best : ListingOptions::Emit::std;
      }
    } else if (is(s, "--explain") || is(s, "--explain=summary")) {
      if (r.once("--explain", s)) o.summary = is(s, "--explain=summary");
      o.explain = true;
      added(s);
    } else if (is(s, "--output=pairs") || is(s, "--output=listing")) {
      if (r.once("--output", s)) {
        o.output = is(s, "--output=pairs") ? ListingOptions::Output::pairs
                                           : ListingOptions::Output::listing;
      }
      if (output == nullptr) output = s;
    } else {
      return false;
    }
    return true;
  }

  // The options of --validate; false if s is none of them.
  bool validateOption(const char* s) {
    ValidateOptions& o = c_.validate;
    if (is(s, "--validate")) return true;
    if (startsWith(s, "--max-n=")) {
      std::uint64_t k = 0;
      if (!readDigits(s + 8, 1, kMaxN, k)) {
        r.refuse(quoted(s) + " violates the range [1, " + std::to_string(kMaxN) + "]");
      }
      if (r.once("--max-n", s)) o.maxN = static_cast<int>(k);
      if (maxN == nullptr) maxN = s;
      return true;
    }
    if (!startsWith(s, "--judge=")) return false;
    // Only --validate gets here: any other --judge= is judge mode.
    if (is(s, "--judge=kattis") || is(s, "--judge=testlib")) {
      if (r.once("--judge", s)) o.judge = is(s, "--judge=kattis") ? Judge::kattis : Judge::testlib;
    } else {
      r.refuse("--validate speaks --judge=kattis or --judge=testlib, not " + quoted(s));
    }
    return true;
  }

  // The options of --generate; false if s is none of them.
  bool generateOption(const char* s) {
    GenerateOptions& o = c_.generate;
    std::uint64_t v = 0;
    if (startsWith(s, "--generate=")) {
      if (s[11] == '\0') r.refuse("a shape must follow '--generate='; try --generate=list");
      if (r.once("--generate", s)) o.shape = s + 11;
      if (generate == nullptr) generate = s;
      return true;
    }
    if (startsWith(s, "--n=")) {
      if (!readDigits(s + 4, 1, kMaxN, v)) {
        r.refuse(quoted(s) + " violates the range [1, " + std::to_string(kMaxN) + "]");
      }
      if (r.once("--n", s)) o.n = static_cast<int>(v);
    } else if (startsWith(s, "--seed=")) {
      if (!readDigits(s + 7, 0, UINT64_MAX, v)) {
        r.refuse(quoted(s) + " violates the range [0, 18446744073709551615]");
      }
      if (r.once("--seed", s)) o.seed = v;
    } else if (is(s, "--shuffle=all") || is(s, "--shuffle=none")) {
      if (r.once("--shuffle", s)) o.shuffle = is(s, "--shuffle=all");
    } else {
      return false;
    }
    if (firstGenerate == nullptr) firstGenerate = s;
    return true;
  }

  Shape shape_;
  Command& c_;
};

std::string alone(const char* what, const char* with) {
  return std::string(what) + " stands alone, not with " + quoted(with);
}

// The first rule that --validate or --generate with the other options
// breaks, or "".
std::string aloneRule(const Reader& r, const Command& c, const char* what) {
  if (r.firstAdded != nullptr) return alone(what, r.firstAdded);
  if (c.listing.emit != ListingOptions::Emit::none) return alone(what, "--emit");
  if (r.output != nullptr) return alone(what, r.output);
  return "";
}

// The first rule of combination that the options break, or "".
std::string combination(const Reader& r, const Command& c) {
  const ListingOptions& o = c.listing;
  if (c.mode == Command::Mode::validate) {
    if (r.generate != nullptr) return alone("--validate", r.generate);
    if (r.firstGenerate != nullptr) return alone("--validate", r.firstGenerate);
    return aloneRule(r, c, "--validate");
  }
  if (r.maxN != nullptr) return quoted(r.maxN) + " goes with --validate";
  if (c.mode == Command::Mode::generate) {
    const GenerateOptions& gen = c.generate;
    if (gen.shape != "list" && gen.n == 0) {
      return "--generate=" + echoToken(gen.shape) + " needs --n=N";
    }
    return aloneRule(r, c, "--generate");
  }
  if (r.firstGenerate != nullptr) return quoted(r.firstGenerate) + " goes with --generate";
  // A listing replaces the report, so nothing can be added to it.
  if (o.emit != ListingOptions::Emit::none && r.firstAdded != nullptr) {
    return alone("--emit", r.firstAdded);
  }
  const bool files = c.mode == Command::Mode::explainFiles;
  if (o.output == ListingOptions::Output::pairs && o.emit == ListingOptions::Emit::none && !files) {
    return "'--output=pairs' goes with --emit";
  }
  if (o.output == ListingOptions::Output::listing && !files) {
    return "'--output=listing' goes with two files (checker --explain IN OUT) or judge mode";
  }
  return "";
}

// The usage error of the file arguments of protocol o.protocol, or "".
std::string checkFiles(const JudgeOptions& o) {
  const std::size_t count = o.files.size();
  const std::string got =
      "; got " + std::to_string(count) + (count == 1 ? " file argument" : " file arguments");
  if (o.appes && o.protocol != Judge::testlib) return "-appes belongs to testlib's checker";
  if (o.scoreFile != JudgeOptions::ScoreFile::unnamed && o.protocol != Judge::kattis) {
    return "--score-file belongs to the Kattis output validator";
  }
  switch (o.protocol) {
    case Judge::none:
    case Judge::testlib:
      if (count < 3 || count > 4) return "testlib's checker takes IN OUT ANS [RESULT [-appes]]" + got;
      if (o.appes && count != 4) return "-appes needs the RESULT file";
      break;
    case Judge::kattis:
      if (count != 3) return "a Kattis output validator takes IN ANS FEEDBACK_DIR [ARGS] < OUT" + got;
      break;
    case Judge::cms:
      if (count != 3) return "a CMS checker takes IN CORRECT_OUTPUT CONTESTANT_OUTPUT" + got;
      break;
  }
  return "";
}

// The jury value that --against=`value` names; false for none.
bool against(const char* value, Against& a) {
  if (is(value, "answer")) a = Against::answer;
  else if (is(value, "std")) a = Against::std;
  else if (is(value, "best")) a = Against::best;
  else return false;
  return true;
}

// Takes the judge-mode option `it` into `o`, refusing what judge mode does
// not speak into `r`.
void takeJudgeOption(JudgeOptions& o, Refusals& r, const Item& it) {
  const char* s = it.text;
  const char* eq = std::strchr(s, '=');
  if (eq != nullptr && (startsWith(s, "--judge=") || startsWith(s, "--output=") ||
                        startsWith(s, "--against=") || startsWith(s, "--score-file="))) {
    r.once(std::string(s, static_cast<std::size_t>(eq - s)), s);
  }
  const auto unknown = [&r, s](const char* what) { r.refuse(std::string(what) + " " + quoted(s)); };
  if (startsWith(s, "--judge=")) {
    if (!is(s + 8, "testlib") && !is(s + 8, "kattis") && !is(s + 8, "cms")) {
      unknown("unknown judge in");
    }
  } else if (is(s, "--score")) {
    o.score = true;
  } else if (is(s, "--output=listing") || is(s, "--output=pairs")) {
    o.listing = is(s, "--output=listing");
  } else if (startsWith(s, "--against=")) {
    if (!against(s + 10, o.against)) unknown("unknown value in");
  } else if (is(s, "--score-file=score") || is(s, "--score-file=multiplier")) {
    o.scoreFile = is(s, "--score-file=multiplier") ? JudgeOptions::ScoreFile::multiplier
                                                   : JudgeOptions::ScoreFile::score;
  } else if (is(s, "-appes")) {
    o.appes = true;
  } else if (takesNextWord(s)) {
    // testlib's own options: accepted, with their value, and ignored.
    if (it.value == nullptr) unknown("a value must follow");
  } else if (startsWith(s, "--output=") || startsWith(s, "--score-file=")) {
    unknown("unknown value in");
  } else {
    unknown("unknown option");
  }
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

Judge protocolOf(const CommandLine& words) {
  const char* judge = nullptr;
  const char* third = nullptr;
  int files = 0;
  eachItem(words, [&](const Item& it) {
    if (it.kind != Item::Kind::option) {
      if (++files == 3) third = it.text;
    } else if (startsWith(it.text, "--judge=") && judge == nullptr) {
      // A second, different --judge= is refused; its FAIL goes where the
      // first one sends it, built-in options before the command line's.
      judge = it.text + 8;
    }
  });
  if (judge != nullptr) {
    if (is(judge, "kattis")) return Judge::kattis;
    if (is(judge, "cms")) return Judge::cms;
    return Judge::testlib;
  }
  return third != nullptr && isDirectory(third) ? Judge::kattis : Judge::testlib;
}

std::string givenTwice(const std::string& key, const std::string& first, const std::string& second) {
  return key + " is given twice, as '" + echoToken(first) + "' and as '" + echoToken(second) + "'";
}

JudgeOptions parseJudge(const CommandLine& words) {
  JudgeOptions o;
  o.protocol = protocolOf(words);
  Refusals r;
  eachItem(words, [&](const Item& it) {
    if (it.kind == Item::Kind::option) {
      takeJudgeOption(o, r, it);
    } else if (o.protocol == Judge::kattis && o.files.size() >= 3 &&
               (is(it.text, "case_sensitive") || is(it.text, "space_change_sensitive"))) {
      // The words a Kattis judge adds after the files for its default
      // validator's comparison; numbers have no case.
      if (is(it.text, "space_change_sensitive")) o.exactSpace = true;
    } else {
      o.files.emplace_back(it.text);
    }
  });
  o.error = r.error;
  if (o.error.empty()) o.error = checkFiles(o);
  return o;
}

std::string parseHunt(const CommandLine& words, hunt::HuntOptions& o) {
  o = hunt::HuntOptions{};
  Refusals r;
  // The first --against= or --answer=: both set the jury value.
  const char* jury = nullptr;
  eachItem(words, [&](const Item& it) {
    const char* s = it.text;
    if (it.afterEnd) {
      o.program.emplace_back(s);
      return;
    }
    if (it.kind != Item::Kind::option || !startsWith(s, "--")) {
      r.refuse("unexpected argument " + quotedPath(s) +
               " of --hunt: the program comes after '--': checker --hunt [OPTIONS] -- PROGRAM");
      return;
    }
    const char* eq = std::strchr(s, '=');
    const std::string name = eq == nullptr ? std::string(s) : std::string(s, static_cast<std::size_t>(eq - s));
    const bool juryWord = name == "--against" || name == "--answer";
    if (juryWord && jury != nullptr && startsWith(jury, "--answer=") != (name == "--answer")) {
      r.refuse("--against and --answer both set the jury value: " + quoted(jury) + " and " + quoted(s));
      return;
    }
    if (juryWord && jury == nullptr) jury = s;
    if (eq != nullptr && !r.once(juryWord ? "--against" : name, s)) return;
    std::string err;
    if (!hunt::setHuntOption(o, name, eq == nullptr ? "" : eq + 1, eq != nullptr, err)) r.refuse(err);
  });
  if (o.program.empty()) r.refuse("--hunt needs a program: checker --hunt [OPTIONS] -- PROGRAM [ARGS...]");
  return r.error;
}

Command parseCommand(const CommandLine& words) {
  Command c;
  for (std::size_t i = 0; i < words.size() && !is(words[i], "--"); ++i) {
    if (is(words[i], "--hunt")) {
      c.mode = Command::Mode::hunt;
      return c;
    }
  }
  const Shape sh = shapeOf(words);
  if (isJudgeRun(sh)) {
    // Judge mode reads its own options, once it is ready for a want of memory.
    c.mode = Command::Mode::judge;
    return c;
  }
  if (!sh.validate && !sh.generate && !sh.explainOrDot && sh.files == 1) {
    // A listing named rather than piped: no judge takes one file.
    c.mode = Command::Mode::usage;
    c.error = "the listing is read from standard input: checker < " + echoPath(sh.firstFile) +
              "; try 'checker --help'";
    return c;
  }
  if (sh.validate) {
    c.mode = Command::Mode::validate;
  } else if (sh.generate) {
    c.mode = Command::Mode::generate;
  } else if (sh.explainOrDot && sh.files == 2) {
    c.mode = Command::Mode::explainFiles;
  }
  Reader reader(sh, c);
  reader.take(words);
  std::string error = reader.r.error;
  if (error.empty()) {
    error = combination(reader, c);
    if (!error.empty()) error += "; try 'checker --help'";
  }
  if (!error.empty()) {
    c.mode = Command::Mode::usage;
    c.error = error;
  } else if (reader.help) {
    c.mode = Command::Mode::help;
  } else if (reader.version) {
    c.mode = Command::Mode::version;
  }
  return c;
}
