// Cut-order depth and tree check: a union-find pass over the edges from the
// last listed to the first, which rebuilds the cuts in reverse.
#pragma once

#include "limits.hpp"

namespace chkInput {

// fa[v]: union-find parent of v; v is a root exactly when fa[v] == v.
extern int fa[N];
// dep[r]: for a root r, the cut-order depth of the piece that r's set holds.
extern int dep[N];
// top[r]: for a root r, the listing position of the edge whose join formed
// r's set, that is the first cut of its piece; 0 for a single vertex.
extern int top[N];
// kid[i][0], kid[i][1]: for position i of the latest pass, the first cuts of
// the sides that cutting it leaves, the first label's side then the second's
// (0 for a side of one vertex).
extern int kid[N][2];

// Returns the root of x's set and hangs every vertex on the way straight
// under it.
int getfa(int x);
// Joins the sets along positions n-1 down to 1 of the listing xs, ys (1-based)
// and returns its cut-order depth, or -1 as soon as a pair joins a set to
// itself (the pairs hold a cycle). Starts afresh on each call.
int pass(const int* xs, const int* ys);
// Runs the pass over the input listing X, Y and sets inputDep (0 on a
// cycle). Returns false if the pairs hold a cycle. Any order in X and Y may
// be evaluated again.
bool solve();

}  // namespace chkInput
