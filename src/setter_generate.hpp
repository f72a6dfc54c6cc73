// Test trees of named shapes, the same bytes from the same arguments on every
// platform: a seeded splitmix64 and a Fisher-Yates shuffle of our own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace generate {

// The pairs of a tree, each two labels in 1..n.
using Pairs = std::vector<std::pair<int, int>>;

// The names of the shapes, in the order --generate=list prints them.
std::vector<std::string> shapeNames();

// The shape names, one a line, each with a short description, as
// --generate=list prints them.
std::string list();

// The n - 1 pairs of the tree `shape` with n vertices (1..kMaxN), in the
// shape's own labels and order, or with `shuffle` relabelled by a random
// permutation, listed in a random order and each pair in a random
// orientation, every draw from `seed`. Returns false with one line (no
// newline) in `err` for an unknown shape or an n the shape does not take.
bool pairs(const std::string& shape, int n, std::uint64_t seed, bool shuffle, Pairs& out,
           std::string& err);

// The tree as a strict test input: n and a line feed, then one pair a line.
std::string text(int n, const Pairs& pairs);

}  // namespace generate
