// Cut-order depth and tree check: a union-find pass over the edges from the
// last listed to the first, which rebuilds the cuts in reverse.
#pragma once

#include "tree.hpp"

namespace chkInput {

// fa[v]: union-find parent of v; v is a root exactly when fa[v] == v.
extern int fa[N];
// dep[r]: for a root r, the cut-order depth of the piece that r's set holds.
extern int dep[N];

// Returns the root of x's set and hangs every vertex on the way straight
// under it.
int getfa(int x);
// Joins the sets along edges n-1 down to 1 and sets inputDep. Returns false
// as soon as an edge joins a set to itself (the pairs hold a cycle). Starts
// afresh on each call: any order in X and Y may be evaluated again.
bool solve();

}  // namespace chkInput
