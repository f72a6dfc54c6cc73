// What one protocol writes for a verdict, carried out on the descriptors:
// the protocols' units say what goes where, this one writes it.
#pragma once

#include <string>
#include <vector>

// One file that a verdict is written to.
struct FileWrite {
  std::string path;
  std::string text;
  // Appended to what the file holds, else replacing it.
  bool append = false;
  // The file as a failure names it: "the result file".
  std::string name;
};

// Everything a protocol writes for one verdict, and its exit status.
struct Delivery {
  // Written first, in order.
  std::vector<FileWrite> files;
  // Then standard output, when not empty; `outName` names it in a failure.
  std::string out;
  std::string outName = "standard output";
  // Then standard error, when not empty.
  std::string err;
  int status = 0;
  // The status when a write fails: it is then told on standard error
  // ("FAIL cannot write NAME: reason") and nothing after it is written.
  int failStatus = 0;
};

// Writes `d` to its files, `outFd` and `errFd`; returns the exit status.
int deliver(const Delivery& d, int outFd, int errFd);

// The same without allocating and without telling of a failed write, for
// the new-handler when memory has run out.
void deliverQuietly(const Delivery& d, int outFd, int errFd);
