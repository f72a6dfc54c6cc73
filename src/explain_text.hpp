// Where each order goes deep: every order's tree of cuts, taken from the
// records that its evaluation leaves; what each step of the listed order's
// deepest chain leaves (the best depth of the component it cuts, the lost
// cuts, the balanced edges); and the text that --explain prints.
#pragma once

#include <string>
#include <utility>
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
// The same tree of cuts over the edges listed as `pairs` (each an edge of
// the tree in X, Y, each once, in either orientation): entry j is pair j's.
Cuts relisted(const Cuts& c, const std::vector<std::pair<int, int>>& pairs);
// The deepest chain of cuts from the first cut down: at each cut the side
// that goes deeper, of two as deep the one whose first cut is listed first.
std::vector<int> chain(const Cuts& c);
// A best depth that the work's bound left unknown.
constexpr int kUnknown = -1;

// What each step of the listed order's deepest chain leaves (step k, from 0,
// cuts the chain's k-th edge in the component K_k that the steps above leave).
struct Steps {
  // best[k]: the least depth of any order on K_k alone (best[0] is the
  // tree's), or kUnknown.
  std::vector<int> best;
  // The steps 0..known-1 from the top have their best depth known.
  int known = 0;
  // balanced[k]: the balanced edge of K_k (the edge whose larger side has the
  // fewest vertices, of equal ones the first the std search of K_k from its
  // end of the cut above evaluates); balancedSide[0][k], balancedSide[1][k]:
  // the vertex counts of its sides of X and of Y; 0 when left unknown.
  std::vector<int> balanced;
  std::vector<int> balancedSide[2];
  // The first lost step, whose deeper side needs best[k] as K_k did; -1 if
  // none among the known.
  int firstLost = -1;
  // How many steps are known to be lost.
  int lost = 0;
  // The edge to cut first in K_firstLost instead: the highest-ranked edge of a
  // best ranking of that component; 0 when no step is lost.
  int suggested = 0;
};

// The steps of `chain`, the deepest chain of the listed order `yours`.
// Leaves best::rank as it was.
Steps steps(const Cuts& yours, const std::vector<int>& chain);
// The text of --explain for the orders your, std and, when given, best, with
// the listed chain's `walk`: the summary, then (unless `summaryOnly`) each
// order's levels and chain and the table of edges. `colour` adds ANSI bold and
// red. Ends in a newline.
std::string text(const std::vector<Cuts>& orders, const Steps& walk, bool summaryOnly, bool colour);

}  // namespace explain
