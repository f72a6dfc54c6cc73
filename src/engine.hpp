// The engine's two questions about a tree, asked any number of times in one
// process: the depth of an order of its edges, and the depth of the
// balanced-edge decomposition. They answer in the driver's tables below, the
// only tables that chkInput and conquer read; this unit alone writes and
// resets them.
#pragma once

#include <vector>

#include "limits.hpp"
#include "tree.hpp"

// The vertex count of the tree in the tables.
extern int n;
// g[v]: the neighbours of v, one entry per edge at v, in input order.
extern std::vector<int> g[N];
// X[i], Y[i]: the first and second label of edge i (1..n-1) of the order
// evaluated last.
extern int X[N], Y[N];
// The cut-order depth of the order evaluated last (first report line).
extern int inputDep;
// The depth of the balanced-edge decomposition (second report line).
extern int stdDep;

namespace engine {

// The cut-order depth of `order`, the pairs of t's listing or any order of
// its edges, or -1 when they hold a cycle; sets inputDep (0 on a cycle). It
// leaves the records of its pass in chkInput's tables and `order` in X, Y,
// where the explanation reads them, and keeps what stdDepth left if `t` is
// the tree already in the tables.
int orderDepth(const Tree& t, const Pairs& order);

// The depth of the balanced-edge decomposition of `t`, whose pairs hold no
// cycle (orderDepth has accepted them); sets stdDep and leaves the cuts in
// conquer's tables, and t's listing in X, Y.
int stdDepth(const Tree& t);

}  // namespace engine
