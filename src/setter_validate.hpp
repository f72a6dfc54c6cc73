// The strict reader of a test input, as a testlib validator reads one: the
// count on its own line, then one pair a line, nothing else.
#pragma once

#include <streambuf>
#include <string>

#include "cli.hpp"

namespace validate {

// Reads all of `in` and checks that it is exactly `n` and a line feed, then
// n - 1 lines "a b" and a line feed each, with decimal numbers without sign
// or leading zero, 1 <= n <= maxN, every label in 1..n, and the pairs a tree.
// Returns false with one line (no newline) in `err`, "line L, column C: ..."
// or "line L: ...", at the first fault in the input's order.
bool check(std::streambuf& in, int maxN, std::string& err);

// The validator's exit status for a valid or invalid test under `judge`'s
// protocol: Kattis 42 / 43, testlib 0 / 3, the tool's own 0 / 1.
int validatorStatus(Judge judge, bool valid);

}  // namespace validate
