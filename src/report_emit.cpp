#include "report_emit.hpp"

#include <vector>

#include "depth_best.hpp"
#include "conquer.hpp"
#include "tree.hpp"

namespace emit {

namespace {

// The listing with edge i at the place of key[i] in increasing order, ties
// by input index: a counting sort over keys in 0..n; the count line first
// when `countLine`.
std::string listing(const std::vector<int>& key, bool countLine) {
  std::vector<int> start(static_cast<size_t>(n) + 2, 0);
  for (int i = 1; i < n; ++i) ++start[static_cast<size_t>(key[static_cast<size_t>(i)]) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<int> order(static_cast<size_t>(n > 1 ? n - 1 : 0));
  for (int i = 1; i < n; ++i) order[static_cast<size_t>(start[static_cast<size_t>(key[static_cast<size_t>(i)])]++)] = i;
  std::string out = countLine ? std::to_string(n) + "\n" : "";
  for (const int i : order) out += std::to_string(X[i]) + " " + std::to_string(Y[i]) + "\n";
  return out;
}

}  // namespace

std::string bestListing(bool countLine) {
  // Ranks lie in 1..n-1, so n - rank is a key in 1..n-1.
  std::vector<int> key(static_cast<size_t>(n), 0);
  for (int i = 1; i < n; ++i) key[static_cast<size_t>(i)] = n - best::rank[static_cast<size_t>(i)];
  return listing(key, countLine);
}

std::string stdListing(bool countLine) {
  // Every edge is cut, at a level in 1..n-1.
  std::vector<int> key(static_cast<size_t>(n), 0);
  for (int i = 1; i < n; ++i) key[static_cast<size_t>(i)] = conquer::mark[X[i]][Y[i]];
  return listing(key, countLine);
}

}  // namespace emit
