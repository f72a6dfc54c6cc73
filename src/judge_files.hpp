// The files of judge mode, opened and read as judge mode reads them: the
// test's listing IN strictly, the contestant's output and the jury's answer
// as orders of IN's edges with testlib's token rules.
#pragma once

#include <string>
#include <vector>

#include "judge_order.hpp"
#include "tree.hpp"

// Reads the test's tree from the file at `path` as the bare tool reads its
// input, into `t`, and checks that it is a tree. False with one
// line in `failure` on any defect: "cannot open the input file 'PATH': ...",
// "cannot read the input file 'PATH': ...", "input file: " and the bare
// tool's refusal.
bool readTestInput(const std::string& path, Tree& t, std::string& failure);

// "NAME 'PATH'": the file as a failure to open or read it names it, the
// path whole (echo's quotedPath).
std::string fileNamed(const char* name, const std::string& path);

// Opens `path` for reading as judge mode does (fd_io's openAbove2); -1 with
// "cannot open the NAME 'PATH': reason" in `failure` when it cannot.
int openToRead(const std::string& path, const char* name, std::string& failure);

// What reading an order file gave.
struct OrderFile {
  // The order or its defect (format: presentation error; wrong: wrong answer).
  Listing listing;
  // Nothing but white space, where that is allowed; `listing` is then unset.
  bool empty = false;
  // The file could not be read ("cannot read the NAME 'PATH': reason"), or empty.
  std::string failure;
};

// Reads the contestant's output from `fd`, named `name` in a failure to read
// it ("output file 'PATH'", "output from standard input"), a
// byte-order mark at its start skipped, as an order of the test's tree of
// `count` vertices; `withCount`: it starts with the count. `keys`: edgeKeys
// of that tree. `exactSpace`: its white space must be as --emit writes it.
OrderFile readOutput(int fd, const std::string& name, int count, bool withCount,
                     const std::vector<int>& keys, bool exactSpace = false);

// Reads the jury's answer from `fd` as the contestant's output is read, but
// with no byte-order mark skipped, the file at `path` named in a failure to
// read it; `mayBeEmpty`: white space alone is read as no order at all.
OrderFile readAnswer(int fd, const std::string& path, int count, bool withCount, bool mayBeEmpty,
                     const std::vector<int>& keys);
