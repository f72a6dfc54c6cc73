#include "cli.hpp"

#include <cstring>

#include "tree.hpp"

const char kVersion[] = "checker 1.1.0\n";

const char kUsage[] =
    "usage: checker [--best] [--explain] [--dot] < LISTING\n"
    "       checker --emit=best | --emit=std < LISTING\n"
    "       checker --help | --version\n"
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
    "  --explain     instead of the report, show where each order goes deep: per\n"
    "                order its depth, edges per level and deepest chain of cuts,\n"
    "                then every edge's level in each order (with --best, the\n"
    "                best order too)\n"
    "  --dot         instead of the report, write the tree as a Graphviz graph\n"
    "                with its edges marked by cut level (with --explain, the\n"
    "                explanation comes first as // comments)\n"
    "  --            end the options\n"
    "\n"
    "Judge mode, the checker of a judge (any file argument, or --judge=):\n"
    "  checker [OPTIONS] IN OUT ANS [RESULT [-appes]]     testlib's checker\n"
    "  checker IN ANS FEEDBACK_DIR [OPTIONS] < OUT         Kattis / DOMjudge\n"
    "  checker --judge=cms [OPTIONS] IN CORRECT OUT        CMS\n"
    "Every pair of OUT must be an edge of IN, each once; its depth at most the\n"
    "jury value (ANS's order, or the std depth if ANS is empty) is accepted.\n"
    "  --judge=testlib|kattis|cms  the protocol, whatever the arguments look like\n"
    "  --score                     points f = min(1, J / A) instead of pass-fail\n"
    "  --output=listing            OUT and ANS start with the vertex count\n"
    "  --against=answer|std|best   the jury value: ANS's order, the std depth,\n"
    "                              or the least depth of any order\n"
    "Exit status: the protocol's own (testlib 0 1 2 3 7, Kattis 42 43 1, CMS 0 1).\n";

namespace {

Options usage(const std::string& what, const char* arg) {
  Options o;
  o.action = Options::Action::usage;
  o.error = what + " '" + echoToken(arg) + "'; try 'checker --help'";
  return o;
}

// The first of --best, --explain and --dot that is set (each changes the
// report or adds to it), or nullptr.
const char* addedToReport(const Options& o) {
  if (o.best) return "--best";
  if (o.explain) return "--explain";
  if (o.dot) return "--dot";
  return nullptr;
}

// Judge mode takes every run with a file argument, and every --judge=.
bool wantsJudge(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--") == 0) return i + 1 < argc;
    if (a[0] != '-' || std::strncmp(a, "--judge=", 8) == 0) return true;
  }
  return false;
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
  Options o;
  if (wantsJudge(argc, argv)) {
    o.action = Options::Action::judge;
    return o;
  }
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!optionsEnd && std::strcmp(a, "--") == 0) {
      optionsEnd = true;
    } else if (optionsEnd || a[0] != '-' || a[1] == '\0') {
      return usage("unexpected argument", a);
    } else if (std::strcmp(a, "--help") == 0) {
      o.action = Options::Action::help;
      return o;
    } else if (std::strcmp(a, "--version") == 0) {
      o.action = Options::Action::version;
      return o;
    } else if (std::strcmp(a, "--best") == 0) {
      o.best = true;
    } else if (std::strcmp(a, "--emit=best") == 0 || std::strcmp(a, "--emit=std") == 0) {
      const Options::Emit e = a[7] == 'b' ? Options::Emit::best : Options::Emit::std;
      if (o.emit != Options::Emit::none && o.emit != e) return usage("a second listing", a);
      o.emit = e;
    } else if (std::strcmp(a, "--explain") == 0) {
      o.explain = true;
    } else if (std::strcmp(a, "--dot") == 0) {
      o.dot = true;
    } else {
      return usage("unknown option", a);
    }
  }
  // A listing replaces the report, so nothing can be added to it.
  const char* added = addedToReport(o);
  if (o.emit != Options::Emit::none && added != nullptr) {
    return usage("--emit stands alone, not with", added);
  }
  return o;
}
