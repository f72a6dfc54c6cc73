#include "report_emit.hpp"

#include <vector>

#include "conquer.hpp"
#include "tree.hpp"

namespace emit {

namespace {

// The listing with edge i at the place of key[i] in increasing order, ties
// by input index: a counting sort over keys in 0..n; the count line first
// when `countLine`.
std::string listing(const Tree& t, const std::vector<int>& key, bool countLine) {
  const int n = t.n;
  std::vector<int> start(static_cast<size_t>(n) + 2, 0);
  for (int i = 1; i < n; ++i) ++start[static_cast<size_t>(key[static_cast<size_t>(i)]) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<int> order(static_cast<size_t>(n > 1 ? n - 1 : 0));
  for (int i = 1; i < n; ++i) order[static_cast<size_t>(start[static_cast<size_t>(key[static_cast<size_t>(i)])]++)] = i;
  std::string out = countLine ? std::to_string(n) + "\n" : "";
  for (const int i : order) {
    const auto [a, b] = t.pairs[static_cast<size_t>(i - 1)];
    out += std::to_string(a) + " " + std::to_string(b) + "\n";
  }
  return out;
}

}  // namespace

std::string bestListing(const Tree& t, const std::vector<int>& rank, bool countLine) {
  // Ranks lie in 1..n-1, so n - rank is a key in 1..n-1.
  std::vector<int> key(static_cast<size_t>(t.n), 0);
  for (int i = 1; i < t.n; ++i) key[static_cast<size_t>(i)] = t.n - rank[static_cast<size_t>(i)];
  return listing(t, key, countLine);
}

std::string stdListing(const Tree& t, bool countLine) {
  // Every edge is cut, at a level in 1..n-1.
  std::vector<int> key(static_cast<size_t>(t.n), 0);
  for (int i = 1; i < t.n; ++i) {
    const auto [a, b] = t.pairs[static_cast<size_t>(i - 1)];
    key[static_cast<size_t>(i)] = conquer::mark[a][b];
  }
  return listing(t, key, countLine);
}

}  // namespace emit
