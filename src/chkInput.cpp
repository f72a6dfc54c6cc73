#include "chkInput.hpp"

#include <algorithm>

namespace chkInput {

int fa[N];
int dep[N];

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

bool solve() {
  // dep[] and inputDep start from zero on every call, so that judge mode can
  // evaluate several orders of one tree in one process.
  for (int v = 1; v <= n; ++v) {
    fa[v] = v;
    dep[v] = 0;
  }
  inputDep = 0;
  // Joining along the edges from the last listed to the first rebuilds the
  // cuts in reverse: when edge i is joined, its two sets are exactly the two
  // sides that cutting edge i leaves, since edge i is the earliest listed
  // edge of the component it cuts.
  for (int i = n - 1; i >= 1; --i) {
    const int ra = getfa(X[i]);
    const int rb = getfa(Y[i]);
    if (ra == rb) return false;
    fa[ra] = rb;
    dep[rb] = std::max(dep[ra], dep[rb]) + 1;
    inputDep = dep[rb];
  }
  return true;
}

}  // namespace chkInput
