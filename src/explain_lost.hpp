// What each step of the listed order's deepest chain leaves: the best depth
// of the component it cuts, the lost cuts, the balanced edges, and the hint:
// the edge to cut first instead at one of the steps.
#pragma once

#include <vector>

#include "explain_cuts.hpp"

namespace explain {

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
  // How many steps from the top are known not to be lost.
  int clear = 0;
  // The lost step that the summary names, whose deeper side needs best[k]
  // as K_k did: the first one when clear == firstLost, otherwise one below
  // the clear top that the listed order takes deeper than it needs; -1 if
  // the listed order has the least depth.
  int firstLost = -1;
  // The end of that step's edge on its deeper side, the one the chain goes
  // on into; 0 when no step is lost.
  int sideVertex = 0;
  // How many steps are known to be lost; 0 if the order has the least depth.
  int lost = 0;
  // The hint: the edge to cut first in K_hintStep instead, moved to just
  // before the chain's edge there, as the first move of a plan of few moves
  // to the least depth; 0 when no step is lost.
  int suggested = 0;
  // The step whose component the hint is for, and that component's least
  // depth; -1 and 0 when no step is lost.
  int hintStep = -1;
  int hintBest = 0;
};

// The steps of `chain`, the deepest chain of the listed order `yours`.
Steps steps(const Cuts& yours, const std::vector<int>& chain);

}  // namespace explain
