#include "chkInput.hpp"

#include "engine.hpp"

#include <algorithm>

namespace chkInput {

int fa[N];
int dep[N];
int top[N];
int kid[N][2];

int getfa(int x) {
  // Two passes instead of recursion: a chain of n - 1 links must not need
  // n - 1 stack frames.
  int root = x;
  while (fa[root] != root) root = fa[root];
  while (fa[x] != root) {
    const int next = fa[x];
    fa[x] = root;
    x = next;
  }
  return root;
}

int pass(const int* xs, const int* ys) {
  // Every pass starts afresh, so that one process can evaluate several
  // orders of one tree (judge mode, the explanation's best order).
  for (int v = 1; v <= n; ++v) {
    fa[v] = v;
    dep[v] = 0;
    top[v] = 0;
  }
  int depth = 0;
  // Joining along the edges from the last listed to the first rebuilds the
  // cuts in reverse: when edge i is joined, its two sets are exactly the two
  // sides that cutting edge i leaves, since edge i is the earliest listed
  // edge of the component it cuts. The first cuts of those sides are the
  // edges that formed the two sets, so recording them costs three stores.
  for (int i = n - 1; i >= 1; --i) {
    const int ra = getfa(xs[i]);
    const int rb = getfa(ys[i]);
    if (ra == rb) return -1;
    fa[ra] = rb;
    dep[rb] = std::max(dep[ra], dep[rb]) + 1;
    depth = dep[rb];
    kid[i][0] = top[ra];
    kid[i][1] = top[rb];
    top[rb] = i;
  }
  return depth;
}

bool solve() {
  const int depth = pass(X, Y);
  inputDep = depth < 0 ? 0 : depth;
  return depth >= 0;
}

}  // namespace chkInput
