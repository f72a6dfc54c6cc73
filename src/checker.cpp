// checker: reads a tree from standard input and reports the recursion depth
// of cutting its edges in the listed order and of the balanced-edge
// decomposition.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "cli.hpp"
#include "fd_io.hpp"
#include "setter_generate.hpp"
#include "report.hpp"
#include "hunt_mode.hpp"
#include "judge_mode.hpp"
#include "platform.hpp"
#include "setter_validate.hpp"

namespace {

// Writes all of `s` to standard output; false if any of it could not be
// written. A reader that has gone away (`checker --generate=... | head -1`)
// ends the run quietly there, as it ends any tool writing into a pipe:
// what it wanted has arrived.
bool writeOut(const std::string& s) {
  if (std::fwrite(s.data(), 1, s.size(), stdout) == s.size() && std::fflush(stdout) == 0) {
    return true;
  }
  if (errno == EPIPE) endAtClosedPipe();
  return false;
}

// --validate: standard input read strictly, answered in the exit statuses
// of the judge that calls the validator.
int validateInput(const Command& c, int /*argc*/, char** /*argv*/) {
  static FdBuf in(STDIN_FILENO);
  std::string err;
  bool valid = validate::check(in, c.validate.maxN, err);
  if (in.error() != 0) {
    err = std::string("cannot read standard input: ") + std::strerror(in.error());
    valid = false;
  }
  if (!valid) std::fprintf(stderr, "%s\n", err.c_str());
  return validate::validatorStatus(c.validate.judge, valid);
}

// --generate: one tree, or the list of shapes, on standard output.
int generateTree(const Command& c, int /*argc*/, char** /*argv*/) {
  const GenerateOptions& opt = c.generate;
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
bool wantsColour() { return colourTerminal(STDOUT_FILENO) && std::getenv("NO_COLOR") == nullptr; }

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

// The bare report and the options that read a listing from standard input.
int reportListing(const Command& c, int /*argc*/, char** /*argv*/) {
  static FdBuf in(STDIN_FILENO);
  std::string out;
  std::string err;
  const int status = runListing(in, out, err, c.listing, wantsColour());
  if (in.error() != 0) {
    // Whatever the reader made of the bytes before the failure, the input
    // was not all there.
    std::fprintf(stderr, "cannot read standard input: %s\n", std::strerror(in.error()));
    return 1;
  }
  return finish(status, out, err);
}

// --explain IN OUT, --dot IN OUT: the contestant's order explained against
// the std of the test's listing, with the bare tool's statuses.
int explainTheFiles(const Command& c, int /*argc*/, char** /*argv*/) {
  std::string out;
  std::string err;
  return finish(explainFiles(c.listing, out, err, wantsColour()), out, err);
}

// Judge mode reads its own arguments, once it is ready for a want of memory.
int judge(const Command& /*c*/, int argc, char** argv) {
  return judgeMode(argc, argv, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}

// The hunt reads its options with parseHunt: the words after '--' are its program.
int hunt(const Command& /*c*/, int argc, char** argv) { return huntMode(commandLine(argc, argv)); }

int usage(const Command& c, int /*argc*/, char** /*argv*/) {
  std::fprintf(stderr, "checker: %s\n", c.error.c_str());
  return 2;
}

int help(const Command& /*c*/, int /*argc*/, char** /*argv*/) {
  if (writeOut(kUsage)) return 0;
  std::fputs("cannot write the usage to standard output\n", stderr);
  return 1;
}

int version(const Command& /*c*/, int /*argc*/, char** /*argv*/) {
  if (writeOut(kVersion)) return 0;
  std::fputs("cannot write the version to standard output\n", stderr);
  return 1;
}

// The modes: what the words pick, and the function that runs it.
struct Mode {
  Command::Mode mode;
  int (*run)(const Command& c, int argc, char** argv);
};
constexpr Mode kModes[] = {
    {Command::Mode::listing, reportListing},       // checker [--best|--explain|--dot|--emit] < LISTING
    {Command::Mode::explainFiles, explainTheFiles},  // checker --explain|--dot IN OUT
    {Command::Mode::validate, validateInput},      // checker --validate < TEST
    {Command::Mode::generate, generateTree},       // checker --generate=SHAPE --n=N
    {Command::Mode::judge, judge},                 // checker IN OUT ANS, IN ANS DIR < OUT, ...
    {Command::Mode::hunt, hunt},                   // checker --hunt [OPTIONS] -- PROGRAM [ARGS...]
    {Command::Mode::help, help},                   // checker --help
    {Command::Mode::version, version},             // checker --version
    {Command::Mode::usage, usage},                 // a bad argument
};

int run(int argc, char** argv) {
  const Command c = parseCommand(commandLine(argc, argv));
  // Every mode has its entry.
  const Mode* m = std::find_if(std::begin(kModes), std::end(kModes),
                               [&c](const Mode& entry) { return entry.mode == c.mode; });
  return m->run(c, argc, argv);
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
  // Bytes in and out as they are, and a reader that has gone away failing
  // the write instead of killing the process (writeOut then ends it).
  prepareStandardStreams();
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("not enough memory for the tree\n", stderr);
    return 1;
  }
}
