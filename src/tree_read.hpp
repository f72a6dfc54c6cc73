// The lenient reader of listings: the bare tool's rules, as "%d" reads
// numbers (any white space, signs, leading zeros), so that every listing the
// tool has ever accepted is still accepted. The strict reader of test inputs
// is setter_validate's, and judge mode's outputs are read with testlib's
// token rules (judge_order): three readers, because the three rules differ.
#pragma once

#include <streambuf>
#include <string>

#include "tree.hpp"

// Reads the count and the n - 1 pairs from `in` into `t`, and stops right
// after the last label. False with a one-line reason in `err` (no newline)
// when the input is not n in 1..kMaxN followed by 2(n - 1) labels in 1..n.
// Whether the pairs form a tree is engine::orderDepth's question.
bool readTree(std::streambuf& in, Tree& t, std::string& err);
