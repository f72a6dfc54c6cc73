// Where each order goes deep: every order's tree of cuts, taken from the
// records that its evaluation leaves, and the text that --explain prints.
#pragma once

#include <string>
#include <vector>

namespace explain {

// One order's tree of cuts over the input edges 1..n-1 (entry 0 unused).
struct Cuts {
  // The largest cut level: the order's depth, 0 for a single vertex.
  int depth = 0;
  // level[i]: the cut level of edge i, 1 for the first cut.
  std::vector<int> level;
  // up[i]: the edge whose cut made the component that edge i cuts; 0 for the first cut.
  std::vector<int> up;
  // side[0][i], side[1][i]: vertex counts of the sides of X[i] and of Y[i] that cutting edge i
  // leaves.
  std::vector<int> side[2];
};

// The listed order, from the records of a successful chkInput::solve().
Cuts listed();
// The balanced-edge decomposition, from the records of conquer::solve().
Cuts reference();
// The order that lists the edges by decreasing rank[i], equal ranks by input
// position, as the cut-order evaluation finds it (it reruns the union-find).
Cuts ranked(const std::vector<int>& rank);
// The deepest chain of cuts from the first cut down: at each cut the side
// that goes deeper, of two as deep the one whose first cut is listed first.
std::vector<int> chain(const Cuts& c);
// The text of --explain for the orders your, std and, when given, best;
// `colour` adds ANSI bold and red. Ends in a newline.
std::string text(const std::vector<Cuts>& orders, bool colour);

}  // namespace explain
