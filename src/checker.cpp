// checker: reads a tree from standard input and reports the recursion depth
// of cutting its edges in the listed order and of the balanced-edge
// decomposition.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "cli.hpp"
#include "fdbuf.hpp"
#include "judge.hpp"
#include "protocol.hpp"

namespace {

// Writes all of `s` to standard output; false if any of it could not be
// written.
bool writeOut(const std::string& s) {
  return std::fwrite(s.data(), 1, s.size(), stdout) == s.size() && std::fflush(stdout) == 0;
}

int run(int argc, char** argv) {
  const Options opt = parseOptions(argc, argv);
  switch (opt.action) {
    case Options::Action::usage:
      std::fprintf(stderr, "checker: %s\n", opt.error.c_str());
      return 2;
    case Options::Action::help:
      return writeOut(kUsage) ? 0 : 1;
    case Options::Action::version:
      return writeOut(kVersion) ? 0 : 1;
    case Options::Action::judge:
      return judgeMode(argc, argv, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    case Options::Action::report:
      break;
  }
  static FdBuf in(STDIN_FILENO);
  std::string out;
  std::string err;
  const int status = judge(in, out, err);
  if (in.error() != 0) {
    // Whatever the reader made of the bytes before the failure, the input
    // was not all there.
    std::fprintf(stderr, "cannot read standard input: %s\n", std::strerror(in.error()));
    return 1;
  }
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

// Called by operator new when memory runs out. Ends the run at once, with
// write(2) alone: throwing std::bad_alloc needs memory for the exception
// itself, and where even that fails the runtime aborts.
[[noreturn]] void outOfMemory() {
  static const char kMessage[] = "not enough memory for the tree\n";
  const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  static_cast<void>(ignored);
  ::_exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that has gone away makes the write fail with EPIPE, which is
  // reported like any other failed write, instead of killing the process.
  std::signal(SIGPIPE, SIG_IGN);
  std::set_new_handler(outOfMemory);
  return run(argc, argv);
}
