// Running another person's program once on one test: its own process group,
// a fresh empty working folder, resource limits, a wall-clock limit, and
// nothing of it left behind afterwards. Limits, not a sandbox: the program
// runs with the user's rights.
#pragma once

#ifndef _WIN32

#include <cstddef>
#include <string>
#include <vector>

namespace hunt {

// What a program run may take.
struct Limits {
  // CPU and wall-clock seconds alike.
  double seconds = 2;
  // Address space in MiB (RLIMIT_AS); 0 for none.
  long memoryMiB = 256;
  // Bytes of standard output kept; more is an output limit.
  std::size_t outputCap = std::size_t{16} << 20;
};

// How one run ended.
struct Outcome {
  enum class End { exited, signalled, timeLimit, memoryLimit, outputLimit, interrupted, noStart };
  End end = End::noStart;
  // For exited: the exit status; for signalled: the signal.
  int code = 0;
  // What the program printed on standard output, at most the cap.
  std::string out;
  // The first bytes of its standard error, for telling a failed allocation.
  std::string err;
  // Wall-clock seconds from the start to the end of the run.
  double wall = 0;
};

// A program ready to run: the absolute path of the executable and its
// words; `shown` is the command as the user gave it.
struct Program {
  std::vector<std::string> argv;
  std::string path;
  std::string shown;
  // The shell command that runs it again by hand ("python3 FILE", a .cpp
  // file built first).
  std::string rerun;
};

// The words after `--` made into a program: a bare name searched in PATH, a
// path made absolute (each run starts in a folder of its own), a `.py` file
// run with python3, a `.cpp` file compiled once into `buildDir` with
// ${CXX:-g++} -std=c++17 -O2 (its diagnostics on our standard error). False
// with one line in `err` when it cannot be run.
bool prepareProgram(const std::vector<std::string>& words, const std::string& buildDir,
                    Program& p, std::string& err);

// Runs `p` with `input` on its standard input, under `lim`, in `folder` (an
// empty folder that no other run uses at the same time, emptied again when
// the run ends), and waits for it and every process of its group. Safe to
// call from several threads at once.
Outcome runProgram(const Program& p, const std::string& input, const Limits& lim,
                   const std::string& folder);

// Makes every run in progress, and every later one, end at once as
// interrupted; callable from a signal handler.
void interruptRuns();

// A fresh empty folder in `base` whose name starts with `prefix`; "" when
// none can be made.
std::string makeTempFolder(const std::string& base, const char* prefix);
// $TMPDIR, or /tmp when it is unset or empty.
std::string tempBase();
// Removes `path` and everything in it, whatever its modes; false if some
// of it stayed.
bool removeTree(const std::string& path);
// Removes everything in the folder `path` and gives it back its mode 0700;
// false if something stayed.
bool emptyFolder(const std::string& path);

// The name of signal `sig` ("SIGSEGV"), or "signal N".
std::string signalName(int sig);

}  // namespace hunt

#endif
