#include "conquer.hpp"

#include <algorithm>

namespace conquer {

int mark[N][N];
int sz[N];
int Ea, Eb;
int num;

namespace {

// No value comes near this, so the first edge that a search evaluates
// always replaces it.
constexpr int kNone = 1000000000;

// Evaluates the edge from u down to its child v, whose subtree has s of the
// component's T vertices. Only a strictly smaller value replaces the best
// edge, so of equal edges the first evaluated one is kept.
void consider(int u, int v, int s, int T) {
  const int w = std::max(s, T - s);
  if (w < num) {
    num = w;
    Ea = u;
    Eb = v;
  }
}

}  // namespace

void getroot(int u, int p, int T) {
  // One frame per vertex on the path from u, held here rather than on the
  // call stack, so that a path searched from one end needs no deep stack.
  struct Frame {
    int u, p;
    const int* next;  // the entry of g[u] to walk next
    const int* end;
  };
  static Frame stack[N];
  int top = 0;
  sz[u] = 1;
  stack[0] = {u, p, g[u].data(), g[u].data() + g[u].size()};
  for (;;) {
    Frame& f = stack[top];
    if (f.next != f.end) {
      const int v = *f.next++;
      if (mark[f.u][v] != 0 || v == f.p) continue;
      sz[v] = 1;
      if (g[v].size() == 1) {
        // A leaf: its only entry leads back to f.u, so its subtree is itself
        // and its edge can be evaluated at once.
        sz[f.u] += 1;
        consider(f.u, v, 1, T);
        continue;
      }
      stack[++top] = {v, f.u, g[v].data(), g[v].data() + g[v].size()};
      continue;
    }
    // Every entry of f.u is walked: its subtree is counted, and the edge up
    // to its parent is evaluated after every edge below it.
    if (top == 0) return;
    const int child = f.u;
    const int parent = stack[--top].u;
    sz[parent] += sz[child];
    consider(parent, child, sz[child], T);
  }
}

int partation(int r, int T) {
  // The components still to decompose, each with its recursion level. The
  // side of Eb is pushed last, so it is decomposed before the side of Ea.
  struct Part {
    int r, T, level;
  };
  static Part stack[N];
  int top = 0;
  int depth = 0;
  stack[0] = {r, T, 0};
  while (top >= 0) {
    const Part c = stack[top--];
    if (c.T > 1) {
      num = kNone;
      getroot(c.r, 0, c.T);
    }
    if (c.T <= 1 || num == kNone) {
      // A single vertex: a leaf of the recursion, as deep as its level.
      depth = std::max(depth, c.level);
      continue;
    }
    // Taken before the next search overwrites them.
    const int a = Ea;
    const int b = Eb;
    const int s = sz[Eb];
    // Cut before either side is searched, so neither search crosses it.
    mark[b][a] = 1;
    mark[a][b] = 1;
    stack[++top] = {a, c.T - s, c.level + 1};
    stack[++top] = {b, s, c.level + 1};
  }
  return depth;
}

void solve() {
  // Write every entry that the searches will test, with the zero it already
  // holds, before the first search: a page of the table that is first read
  // maps the shared zero page and faults again on its first cut, while a
  // page that is first written faults once.
  for (int u = 1; u <= n; ++u) {
    for (const int v : g[u]) *static_cast<volatile int*>(&mark[u][v]) = 0;
  }
  stdDep = partation(1, n);
}

}  // namespace conquer
