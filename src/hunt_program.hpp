// A program made ready to run from the words the user gave (found in
// PATH, a .py file run by python3, a .cpp file built once), and the
// temporary folders that its runs and its build use.
#pragma once

#ifndef _WIN32

#include <string>
#include <vector>

namespace hunt {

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
