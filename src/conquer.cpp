#include "conquer.hpp"

#include "engine.hpp"

#include <algorithm>

namespace conquer {

int mark[N][N];
int sz[N];
int Ea, Eb;
int num;
Cut cuts[N];
int cutCount;

namespace {

// No value comes near this, so the first edge that a search evaluates
// always replaces it.
constexpr int kNone = 1000000000;

}  // namespace

void getroot(int u, int p, int T) {
  // The vertices on the path from the search root down to the current one,
  // each with the entry of its list to walk next. They are held here rather
  // than on the call stack, so that a path searched from one end needs no
  // deep stack.
  struct Frame {
    int u, p;
    const int* next;
    const int* end;
  };
  static Frame stack[N];
  int top = 0;
  // The current vertex lives in locals, and so does the best edge: the
  // stores to sz cannot then force them to be read back from memory.
  const int* next = g[u].data();
  const int* end = next + g[u].size();
  const int* row = mark[u];
  int size = 1;  // sz[u] so far
  int best = num;
  int bestA = Ea;
  int bestB = Eb;
  // Every edge is evaluated right after the subtree of its child, and only
  // a strictly smaller value replaces the best edge: of equal edges, the
  // first evaluated one is kept.
  const int leafValue = std::max(1, T - 1);
  for (;;) {
    while (next != end) {
      const int v = *next++;
      if (row[v] != 0 || v == p) continue;
      if (g[v].size() == 1) {
        // A leaf: its only entry leads back to u, so its subtree is itself
        // and its edge, of the value leafValue, is evaluated at once.
        sz[v] = 1;
        ++size;
        if (leafValue < best) {
          best = leafValue;
          bestA = u;
          bestB = v;
        }
        continue;
      }
      sz[u] = size;
      stack[top++] = {u, p, next, end};
      p = u;
      u = v;
      next = g[v].data();
      end = next + g[v].size();
      row = mark[v];
      size = 1;
    }
    // Every entry of u is walked: its subtree is counted, and the edge up to
    // its parent is evaluated after every edge below it.
    sz[u] = size;
    if (top == 0) break;
    const int child = u;
    const Frame& f = stack[--top];
    u = f.u;
    p = f.p;
    next = f.next;
    end = f.end;
    row = mark[u];
    const int s = sz[child];
    size = sz[u] + s;
    const int w = std::max(s, T - s);
    if (w < best) {
      best = w;
      bestA = u;
      bestB = child;
    }
  }
  num = best;
  Ea = bestA;
  Eb = bestB;
}

int partation(int r, int T) {
  // The components still to decompose, each with its recursion level. The
  // side of Eb is pushed last, so it is decomposed before the side of Ea.
  // `up` is the number of the cut that made the component, 0 for the whole.
  struct Part {
    int r, T, level, up;
  };
  static Part stack[N];
  int top = 0;
  int depth = 0;
  cutCount = 0;
  stack[0] = {r, T, 0, 0};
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
    // Cut before either side is searched, so neither search crosses it. The
    // flag is the edge's cut level, which the explanations read back.
    mark[b][a] = c.level + 1;
    mark[a][b] = c.level + 1;
    cuts[++cutCount] = {a, b, c.up, c.T - s, s};
    stack[++top] = {a, c.T - s, c.level + 1, cutCount};
    stack[++top] = {b, s, c.level + 1, cutCount};
  }
  return depth;
}

void solve() {
  // Write a zero to every entry that the searches will test, before the
  // first search. It clears what an earlier decomposition of this tree cut,
  // the one reset the table ever needs (only entries along g's edges are
  // read); and in a fresh process it maps each page once, where a page first
  // read maps the shared zero page and faults again on its first cut.
  for (int u = 1; u <= n; ++u) {
    for (const int v : g[u]) *static_cast<volatile int*>(&mark[u][v]) = 0;
  }
  stdDep = partation(1, n);
}

}  // namespace conquer
