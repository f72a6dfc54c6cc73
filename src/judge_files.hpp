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
// line in `failure` on any defect: "cannot open the input file: ...",
// "cannot read the input file: ...", "input file: " and the bare tool's
// refusal. `withPath` names the path in a failure to open it.
bool readTestInput(const std::string& path, Tree& t, std::string& failure, bool withPath = false);

// Opens `path` for reading as judge mode does (fd_io's openAbove2); -1 with
// "cannot open the NAME: reason" in `failure` when it cannot, the path
// named after NAME with `withPath`.
int openToRead(const std::string& path, const char* name, std::string& failure,
               bool withPath = false);

// What reading an order file gave.
struct OrderFile {
  // The order or its defect (format: presentation error; wrong: wrong answer).
  Listing listing;
  // Nothing but white space, where that is allowed; `listing` is then unset.
  bool empty = false;
  // The file could not be read ("cannot read the NAME: reason"), or empty.
  std::string failure;
};

// Reads the contestant's output from `fd`, named `name` in a failure, a
// byte-order mark at its start skipped, as an order of the test's tree of
// `count` vertices; `withCount`: it starts with the count. `keys`: edgeKeys
// of that tree. `exactSpace`: its white space must be as --emit writes it.
OrderFile readOutput(int fd, const char* name, int count, bool withCount,
                     const std::vector<int>& keys, bool exactSpace = false);

// Reads the jury's answer from `fd` as the contestant's output is read, but
// with no byte-order mark skipped; `mayBeEmpty`: white space alone is read
// as no order at all.
OrderFile readAnswer(int fd, int count, bool withCount, bool mayBeEmpty,
                     const std::vector<int>& keys);
