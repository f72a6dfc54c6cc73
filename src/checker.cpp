// checker: reads a tree from standard input and reports the recursion depth
// of cutting its edges in the listed order and of the balanced-edge
// decomposition.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli.hpp"
#include "fd_io.hpp"
#include "setter_generate.hpp"
#include "report.hpp"
#include "hunt_mode.hpp"
#include "judge_mode.hpp"
#include "setter_validate.hpp"

namespace {

// Writes all of `s` to standard output; false if any of it could not be
// written.
bool writeOut(const std::string& s) {
  return std::fwrite(s.data(), 1, s.size(), stdout) == s.size() && std::fflush(stdout) == 0;
}

// --validate: standard input read strictly, answered in the exit statuses
// of the judge that calls the validator.
int validateInput(const Options& opt) {
  static FdBuf in(STDIN_FILENO);
  std::string err;
  bool valid = validate::check(in, opt.maxN, err);
  if (in.error() != 0) {
    err = std::string("cannot read standard input: ") + std::strerror(in.error());
    valid = false;
  }
  if (!valid) std::fprintf(stderr, "%s\n", err.c_str());
  switch (opt.judge) {
    case Options::Judge::kattis:
      return valid ? 42 : 43;
    case Options::Judge::testlib:
      return valid ? 0 : 3;
    case Options::Judge::none:
      break;
  }
  return valid ? 0 : 1;
}

// --generate: one tree, or the list of shapes, on standard output.
int generateTree(const Options& opt) {
  std::string out;
  if (opt.shape == "list") {
    out = generate::list();
  } else {
    generate::Pairs pairs;
    std::string err;
    if (!generate::pairs(opt.shape, opt.n, opt.seed, opt.shuffle, pairs, err)) {
      std::fprintf(stderr, "checker: %s\n", err.c_str());
      return 2;
    }
    out = generate::text(opt.n, pairs);
  }
  if (writeOut(out)) return 0;
  std::fprintf(stderr, "cannot write the %s to standard output\n",
               opt.shape == "list" ? "list of shapes" : "tree");
  return 1;
}

// Colours only for a person at a terminal who has not asked for none.
bool wantsColour() { return isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr; }

// Ends a run that gave `status`: the line in `err` on stderr, else `out` on
// stdout. Returns the exit status.
int finish(int status, const std::string& out, const std::string& err) {
  if (status != 0) {
    std::fputs(err.c_str(), stderr);
    return status;
  }
  if (!writeOut(out)) {
    std::fputs("cannot write the report to standard output\n", stderr);
    return 1;
  }
  return 0;
}

// --explain IN OUT, --dot IN OUT: the contestant's order explained against
// the std of the test's listing, with the bare tool's statuses.
int explainTheFiles(const Options& opt) {
  std::string out;
  std::string err;
  return finish(explainFiles(opt, out, err, wantsColour()), out, err);
}

// --hunt, before '--', takes the whole command line: the words after '--'
// are its program, not files of judge mode. Allocates nothing unless it is
// there, as the other modes must know their protocol first.
bool huntAsked(const CommandLine& words) {
  for (std::size_t i = 0; i < words.size() && std::strcmp(words[i], "--") != 0; ++i) {
    if (std::strcmp(words[i], "--hunt") == 0) return true;
  }
  return false;
}

int run(int argc, char** argv) {
  const CommandLine words = commandLine(argc, argv);
  if (huntAsked(words)) {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < words.size(); ++i) all.emplace_back(words[i]);
    return huntMode(all);
  }
  const Options opt = parseOptions(commandLine(argc, argv));
  switch (opt.action) {
    case Options::Action::usage:
      std::fprintf(stderr, "checker: %s\n", opt.error.c_str());
      return 2;
    case Options::Action::help:
      if (writeOut(kUsage)) return 0;
      std::fputs("cannot write the usage to standard output\n", stderr);
      return 1;
    case Options::Action::version:
      if (writeOut(kVersion)) return 0;
      std::fputs("cannot write the version to standard output\n", stderr);
      return 1;
    case Options::Action::judge:
      return judgeMode(argc, argv, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    case Options::Action::validate:
      return validateInput(opt);
    case Options::Action::generate:
      return generateTree(opt);
    case Options::Action::explainFiles:
      return explainTheFiles(opt);
    case Options::Action::report:
      break;
  }
  static FdBuf in(STDIN_FILENO);
  std::string out;
  std::string err;
  const int status = runOnce(in, out, err, opt, wantsColour());
  if (in.error() != 0) {
    // Whatever the reader made of the bytes before the failure, the input
    // was not all there.
    std::fprintf(stderr, "cannot read standard input: %s\n", std::strerror(in.error()));
    return 1;
  }
  return finish(status, out, err);
}

// Under an address-space limit just above what the program needs to start,
// the runtime may have no room left even for the exception that reports a
// failed allocation, and terminates with no exception: that too is a failed
// allocation. Any other termination keeps its default, an abort.
[[noreturn]] void terminated() {
  if (!std::current_exception()) {
    static const char message[] = "not enough memory for the tree\n";
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) _exit(1);
    _exit(1);
  }
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(terminated);
  // A reader that has gone away makes the write fail with EPIPE, which is
  // reported like any other failed write, instead of killing the process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("not enough memory for the tree\n", stderr);
    return 1;
  }
}
