#include "best.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "tree.hpp"

namespace best {

std::vector<int> rank;

namespace {

// The visible sets of the finished subtrees whose parent is not finished yet,
// as a stack in post-order: the children of the vertex that finishes next are
// its top entries. Each set is a run of pool, its levels in descending order;
// it ends where the next one begins, the last one at the end of pool. Live
// subtrees are disjoint and each visible rank is a distinct edge of one, so
// pool never holds more than n - 1 levels.
struct Set {
  int vertex;  // the root of the subtree
  int begin;   // its first level in pool
};
std::vector<int> pool;
std::vector<Set> sets;

// up[c]: the rank given to the edge from c to its parent.
std::vector<int> up;

// Children with equal visible sets, kept as one: they are interchangeable.
struct Group {
  int begin;  // its levels: pool[begin, begin + len), descending
  int len;
  int open;   // members not retired yet
  int next;   // index into members of the next member to rank
};
std::vector<Group> groups;
// The set indices of the children, group by group.
std::vector<int> members;

// The combine step's levels. cnt[l] is the number of open members whose set
// holds level l; occ has bit l when cnt[l] >= 1, dbl when cnt[l] >= 2. Every
// combine retires all its members, which brings them back to all zero, so they
// are cleared once per solve and never again.
std::vector<int> cnt;
std::vector<uint64_t> occ;
std::vector<uint64_t> dbl;
// The combined visible set being built; cleared by each combine that sets it.
std::vector<uint64_t> out;

// A level held by a group: the group and the level's place in its list.
struct Holder {
  int group;
  int pos;
};
// The holders of all levels, by level descending; the holders of one level
// are in order of their sets below that level, largest first, so the first
// open one is the one to retire there. first[l] is where level l begins, and
// is valid only for levels that some set holds.
std::vector<Holder> holders;
std::vector<int> first;

// What a feasibility walk changed, to put back: k members of group retired
// at or below the level at pos in its list.
struct Change {
  int group;
  int pos;
  int k;
};
std::vector<Change> changes;

// Open members in the combine step now running.
int nOpen;

// Sign of the comparison of two descending level lists as binary numbers:
// the first difference decides, and of two lists equal up to the end of the
// shorter, the longer is larger.
int compare(const int* a, int la, const int* b, int lb) {
  const int m = std::min(la, lb);
  for (int i = 0; i < m; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return la < lb ? -1 : la > lb ? 1 : 0;
}

// The highest level l <= u whose bit is set in word(l / 64), or 0 when none
// is; bit 0 of word(0) must be clear or mean "none". Scans a word at a time
// (the count of leading zeros is a builtin of g++ and clang++).
template <typename Word>
int highest(int u, Word word) {
  int w = u >> 6;
  const int b = u & 63;
  uint64_t x = word(w) & (b == 63 ? ~0ULL : (2ULL << b) - 1);
  while (x == 0) {
    if (w == 0) return 0;
    x = word(--w);
  }
  return (w << 6) + 63 - __builtin_clzll(x);
}

// The highest occupied level <= u, 0 when none.
int highestOccupied(int u) {
  return highest(u, [](int w) { return occ[static_cast<size_t>(w)]; });
}

// The highest level <= u that is free or held twice, 0 when none: the next
// level where a walk down has something to decide.
int highestFreeOrDouble(int u) {
  return highest(u, [](int w) {
    const size_t i = static_cast<size_t>(w);
    // Level 0 counts as free, which stands for "none".
    return ~occ[i] | dbl[i];
  });
}

// Whether level l is in the bit set s.
bool bit(const std::vector<uint64_t>& s, int l) {
  return (s[static_cast<size_t>(l >> 6)] >> (l & 63) & 1U) != 0;
}

// Puts level l into the bit set s.
void setBit(std::vector<uint64_t>& s, int l) { s[static_cast<size_t>(l >> 6)] |= 1ULL << (l & 63); }

// Moves cnt[l] by delta and keeps occ and dbl in step.
void add(int l, int delta) {
  int& c = cnt[static_cast<size_t>(l)];
  c += delta;
  const size_t w = static_cast<size_t>(l >> 6);
  const uint64_t m = 1ULL << (l & 63);
  occ[w] = c >= 1 ? occ[w] | m : occ[w] & ~m;
  dbl[w] = c >= 2 ? dbl[w] | m : dbl[w] & ~m;
}

// Adds delta members of the group to the counts of its levels from pos on.
void shift(int group, int pos, int delta) {
  const Group& gr = groups[static_cast<size_t>(group)];
  for (int i = gr.begin + pos; i < gr.begin + gr.len; ++i) add(pool[static_cast<size_t>(i)], delta);
}

// The holder of occupied level w to retire at a free level above it: the open
// group whose set below w is largest.
Holder pick(int w) {
  const Holder* h = &holders[static_cast<size_t>(first[static_cast<size_t>(w)])];
  while (groups[static_cast<size_t>(h->group)].open == 0) ++h;
  return *h;
}

// Whether the open members can all retire at levels <= t, every level <= t
// unused so far and t above every level held twice. Walks down from t and
// retires at every free level the member that pick chooses, which is never
// wrong; at a free level u above the next occupied level w the same group
// stays the choice down to w + 1, so up to u - w of its members retire at
// once. Leaves every count as it found it.
bool feasible(int t) {
  changes.clear();
  int open = nOpen;
  int u = t;
  bool ok = false;
  for (;;) {
    if (open == 0) {
      ok = true;
      break;
    }
    u = highestFreeOrDouble(u);
    // Fewer levels left than members to retire (this includes u = 0), or two
    // open members showing level u.
    if (open > u || bit(dbl, u)) break;
    const int w = highestOccupied(u - 1);
    if (w == 0) {
      // Nothing shows below u: the u free levels take the open members.
      ok = true;
      break;
    }
    const Holder h = pick(w);
    Group& gr = groups[static_cast<size_t>(h.group)];
    const int k = std::min(gr.open, u - w);
    shift(h.group, h.pos, -k);
    gr.open -= k;
    open -= k;
    changes.push_back({h.group, h.pos, k});
    u -= k;
  }
  for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
    shift(c->group, c->pos, c->k);
    groups[static_cast<size_t>(c->group)].open += c->k;
  }
  return ok;
}

// Where set k ends in pool.
int endOf(size_t k) { return k + 1 < sets.size() ? sets[k + 1].begin : static_cast<int>(pool.size()); }

// The levels in pool from `begin` on.
const int* levels(int begin) { return pool.data() + begin; }

// Makes groups of the d children on sets[base..], equal sets together, the
// largest set first and the empty ones last; counts their levels and returns
// the highest.
int makeGroups(int base, int d) {
  members.resize(static_cast<size_t>(d));
  for (int k = 0; k < d; ++k) members[static_cast<size_t>(k)] = base + k;
  const auto larger = [](int a, int b) {
    const Set& sa = sets[static_cast<size_t>(a)];
    const Set& sb = sets[static_cast<size_t>(b)];
    return compare(levels(sa.begin), endOf(static_cast<size_t>(a)) - sa.begin, levels(sb.begin),
                   endOf(static_cast<size_t>(b)) - sb.begin) > 0;
  };
  std::stable_sort(members.begin(), members.end(), larger);
  groups.clear();
  int top = 0;
  for (int k = 0; k < d; ++k) {
    const int m = members[static_cast<size_t>(k)];
    if (k > 0 && !larger(members[static_cast<size_t>(k - 1)], m)) {
      ++groups.back().open;
      continue;
    }
    const Set& sm = sets[static_cast<size_t>(m)];
    groups.push_back({sm.begin, endOf(static_cast<size_t>(m)) - sm.begin, 1, k});
    if (groups.back().len > 0) top = std::max(top, *levels(sm.begin));
  }
  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    shift(group, 0, groups[static_cast<size_t>(group)].open);
  }
  return top;
}

// Lists the holders of every level, by level descending and then by set
// below the level, largest first, and points first at each level's.
void orderHolders() {
  holders.clear();
  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    for (int p = 0; p < groups[static_cast<size_t>(group)].len; ++p) holders.push_back({group, p});
  }
  const auto below = [](const Holder& h) {
    const Group& gr = groups[static_cast<size_t>(h.group)];
    return levels(gr.begin + h.pos);  // the level, then those below it
  };
  const auto len = [](const Holder& h) { return groups[static_cast<size_t>(h.group)].len - h.pos; };
  std::sort(holders.begin(), holders.end(), [&](const Holder& a, const Holder& b) {
    if (*below(a) != *below(b)) return *below(a) > *below(b);
    return compare(below(a) + 1, len(a) - 1, below(b) + 1, len(b) - 1) > 0;
  });
  for (int i = static_cast<int>(holders.size()) - 1; i >= 0; --i) {
    first[static_cast<size_t>(*below(holders[static_cast<size_t>(i)]))] = i;
  }
}

// The lowest t in (h, hi] from which the open members can all retire, h the
// highest level held twice: feasibility is monotone there and holds at hi.
// Gallops down from hi, then bisects.
int lowestFeasible(int h, int hi) {
  int t = hi;
  int lo = h;
  for (int step = 1;; step *= 2) {
    const int c = t - step;
    if (c <= lo) break;
    if (!feasible(c)) {
      lo = c;
      break;
    }
    t = c;
  }
  while (t - lo > 1) {
    const int mid = lo + (t - lo) / 2;
    (feasible(mid) ? t : lo) = mid;
  }
  return t;
}

// Retires the next member of the group at level t for good: its edge takes t,
// which hides the member's levels below t and shows those above.
void retire(int group, int t) {
  Group& gr = groups[static_cast<size_t>(group)];
  const int member = members[static_cast<size_t>(gr.next++)];
  up[static_cast<size_t>(sets[static_cast<size_t>(member)].vertex)] = t;
  setBit(out, t);
  for (const int* l = levels(gr.begin); l != levels(gr.begin + gr.len) && *l > t; ++l) setBit(out, *l);
  shift(group, 0, -1);
  --gr.open;
  --nOpen;
}

// Ranks the d >= 2 children on sets[base..] of which at least two have a
// non-empty set, writes their combined visible set to out (up to level hi)
// and returns hi. Top-down, each round retires one member at the lowest
// level from which all the others can still retire, which keeps the
// combined set least as a binary number.
int combineGeneral(int base, int d) {
  const int top = makeGroups(base, d);
  orderHolders();
  const int outTop = top + d;  // every member retiring above all levels works
  std::fill(out.begin(), out.begin() + (outTop >> 6) + 1, 0);
  nOpen = d;
  int hi = outTop;
  int h = top;         // the highest level held twice lies at or below h
  size_t anyOpen = 0;  // groups before it are closed for good
  while (nOpen > 0) {
    h = highest(h, [](int w) { return dbl[static_cast<size_t>(w)]; });
    const int t = lowestFeasible(h, hi);
    // t is free, and the member that the walk from t retired first takes it;
    // with nothing shown below t, any open member.
    const int w = highestOccupied(t - 1);
    if (w == 0) {
      while (groups[anyOpen].open == 0) ++anyOpen;
    }
    retire(w != 0 ? pick(w).group : static_cast<int>(anyOpen), t);
    hi = t - 1;
  }
  return outTop;
}

// Ranks the edges to d children of which at most one, `full` (else -1), has
// a non-empty set: the e empty ones take 1..e in their order and the other
// one the lowest level r > e that its set lacks. Nothing is shared, so no
// lower set is possible. Its set is the tail of pool (from `begin` on), so
// the combined set is made in place: its levels below r go, r and e..1 come.
void combineInPlace(int base, int d, int full, int begin) {
  const int empty = full >= 0 ? d - 1 : d;
  if (full >= 0) {
    int r = empty + 1;
    const size_t floor = static_cast<size_t>(begin);
    while (pool.size() > floor && pool.back() <= empty) pool.pop_back();
    for (; pool.size() > floor && pool.back() == r; ++r) pool.pop_back();
    up[static_cast<size_t>(sets[static_cast<size_t>(full)].vertex)] = r;
    pool.push_back(r);
  }
  int x = 0;
  for (int k = base; k < base + d; ++k) {
    if (k != full) up[static_cast<size_t>(sets[static_cast<size_t>(k)].vertex)] = ++x;
  }
  for (int l = empty; l >= 1; --l) pool.push_back(l);
}

// Ranks the edges from vertex v to its d children, whose visible sets are
// sets[base..], and replaces those sets by v's.
void combine(int v, int base, int d) {
  const int begin = base < static_cast<int>(sets.size()) ? sets[static_cast<size_t>(base)].begin
                                                          : static_cast<int>(pool.size());
  int full = -1;  // a child with a non-empty set
  int fulls = 0;
  for (int k = base; k < base + d; ++k) {
    if (endOf(static_cast<size_t>(k)) != sets[static_cast<size_t>(k)].begin) {
      ++fulls;
      full = k;
    }
  }
  if (fulls <= 1) {
    combineInPlace(base, d, full, begin);
  } else {
    const int hi = combineGeneral(base, d);
    pool.resize(static_cast<size_t>(begin));
    for (int l = highest(hi, [](int w) { return out[static_cast<size_t>(w)]; }); l != 0;
         l = highest(l - 1, [](int w) { return out[static_cast<size_t>(w)]; })) {
      pool.push_back(l);
    }
  }
  sets.resize(static_cast<size_t>(base));
  sets.push_back({v, begin});
}

}  // namespace

int solve() {
  const size_t size = static_cast<size_t>(n) + 1;
  const size_t words = size / 64 + 2;
  pool.clear();
  pool.reserve(size);
  sets.clear();
  sets.reserve(size);
  up.assign(size, 0);
  cnt.assign(size + 1, 0);
  occ.assign(words, 0);
  dbl.assign(words, 0);
  out.assign(words, 0);
  first.resize(size + 1);
  // Post-order from vertex 1 with an explicit stack of (vertex, next entry
  // of its list); parent[1] is 0, which no label is.
  std::vector<int> parent(size, 0);
  std::vector<std::pair<int, size_t>> stack;
  stack.reserve(size);
  stack.emplace_back(1, 0);
  while (!stack.empty()) {
    auto& [v, i] = stack.back();
    const std::vector<int>& next = g[v];
    if (i < next.size()) {
      const int w = next[i++];
      if (w != parent[static_cast<size_t>(v)]) {
        parent[static_cast<size_t>(w)] = v;
        stack.emplace_back(w, 0);
      }
      continue;
    }
    const int d = static_cast<int>(next.size()) - (v == 1 ? 0 : 1);
    combine(v, static_cast<int>(sets.size()) - d, d);
    stack.pop_back();
  }
  rank.assign(size > 1 ? size - 1 : 1, 0);
  for (int i = 1; i < n; ++i) {
    const int child = parent[static_cast<size_t>(X[i])] == Y[i] ? X[i] : Y[i];
    rank[static_cast<size_t>(i)] = up[static_cast<size_t>(child)];
  }
  // The largest rank is seen from everywhere, so it heads the root's set.
  return pool.empty() ? 0 : pool.front();
}

int depthOf(int count, const std::vector<std::pair<int, int>>& edges) {
  // The search reads the shared tables: lend it a tree of its own there and
  // put everything back after.
  const int savedN = n;
  std::vector<int> savedX(X + 1, X + count), savedY(Y + 1, Y + count);
  std::vector<std::vector<int>> savedG(static_cast<size_t>(count) + 1);
  for (int v = 1; v <= count; ++v) savedG[static_cast<size_t>(v)].swap(g[v]);
  const std::vector<int> savedRank = rank;
  n = count;
  for (int i = 1; i < count; ++i) {
    const auto [a, b] = edges[static_cast<size_t>(i - 1)];
    X[i] = a;
    Y[i] = b;
    g[a].push_back(b);
    g[b].push_back(a);
  }
  const int depth = solve();
  n = savedN;
  for (int i = 1; i < count; ++i) {
    X[i] = savedX[static_cast<size_t>(i - 1)];
    Y[i] = savedY[static_cast<size_t>(i - 1)];
  }
  for (int v = 1; v <= count; ++v) g[v].swap(savedG[static_cast<size_t>(v)]);
  rank = savedRank;
  return depth;
}

}  // namespace best
