#include "depth_best.hpp"

#include <algorithm>
#include <utility>

#include "tree.hpp"

namespace best {

namespace {

// One search, from the leaves up: the sets of the finished subtrees and the
// scratch of the combine now running. Its tables only grow during a search,
// so each search has its own.
class Search {
 public:
  int run(const Tree& t, std::vector<int>& rank) {
    const size_t size = static_cast<size_t>(t.n) + 1;
    live.clear();
    live.reserve(size);
    up.assign(size, 0);
    // Post-order from vertex 1 with an explicit stack of (vertex, next entry
    // of its list); parent[1] is 0, which no label is.
    std::vector<int> parent(size, 0);
    std::vector<std::pair<int, size_t>> stack;
    stack.reserve(size);
    stack.emplace_back(1, 0);
    while (!stack.empty()) {
      auto& [v, i] = stack.back();
      const Neighbours next = t.adj(v);
      if (i < next.size()) {
        const int w = next.begin()[i++];
        if (w != parent[static_cast<size_t>(v)]) {
          parent[static_cast<size_t>(w)] = v;
          stack.emplace_back(w, 0);
        }
        continue;
      }
      const int d = static_cast<int>(next.size()) - (v == 1 ? 0 : 1);
      combine(v, d);
      stack.pop_back();
    }
    rank.assign(size > 1 ? size - 1 : 1, 0);
    for (std::size_t i = 0; i < t.pairs.size(); ++i) {
      const auto [a, b] = t.pairs[i];
      const int child = parent[static_cast<size_t>(a)] == b ? a : b;
      rank[i + 1] = up[static_cast<size_t>(child)];
    }
    // The largest rank is seen from everywhere, so it heads the root's set.
    const std::vector<int>& root = live.back().levels;
    return root.empty() ? 0 : root.front();
  }

 private:
  // A finished subtree whose parent is not finished yet: its root, its vertex
  // count and its visible set, the levels in descending order, so that the low
  // end, where a combine changes a set, is the back. The live subtrees form a
  // stack in post-order: the children of the vertex that finishes next are its
  // top entries. They are disjoint, and each visible rank is a distinct edge
  // of one, so all the sets together hold at most n - 1 levels.
  struct Live {
    int vertex;
    int size;
    std::vector<int> levels;
  };
  std::vector<Live> live;
  // Emptied sets of children that their parents did not inherit, kept for the
  // sets made anew, so that their storage is allocated once; only small ones,
  // and a few, so that they hold at most kSpare * kSpare levels' room.
  std::vector<std::vector<int>> spare;
  static constexpr size_t kSpare = 256;

  // up[c]: the rank given to the edge from c to its parent.
  std::vector<int> up;

  // The children of the combine now running, each with its levels that lie in
  // the combine's window: win[begin, begin + len), descending, followed by a 0.
  struct Child {
    int vertex;
    int begin;
    int len;
  };
  std::vector<Child> kids;
  std::vector<int> win;
  // suffix[i]: the rank of the levels win[i..] of a child (up to its 0) among
  // all such runs of the combine, compared as binary numbers; equal runs have
  // equal ranks, the empty run 0.
  std::vector<int> suffix;
  // A level of a child in win, with the rank of the run after it: what the
  // ranking of the runs sorts.
  struct Entry {
    int level;
    int at;   // its place in win
    int key;  // the rank of the run after it
  };
  std::vector<Entry> entries;

  // Children with equal sets in the window, kept as one: they are
  // interchangeable there.
  struct Group {
    int begin;  // its levels: win[begin, begin + len), descending
    int len;
    int open;   // members not retired yet
    int next;   // index into members of the next member to rank
  };
  std::vector<Group> groups;
  // The indices into kids of the children, group by group.
  std::vector<int> members;

  // A level held by a group: the group and the level's place in its list.
  struct Holder {
    int group;
    int pos;
  };
  // The holders of all levels, by level descending; the holders of one level
  // are in order of their sets below that level, largest first, so the first
  // open one is the one to retire above it. held lists the distinct levels,
  // descending, and the holders of held[i] are holders[from[i], from[i + 1]).
  std::vector<Holder> holders;
  std::vector<int> held;
  std::vector<int> from;
  // Entries of holders whose group has closed for good.
  size_t dead = 0;

  // Where a holder's level lies in win.
  size_t place(const Holder& hd) {
    return static_cast<size_t>(groups[static_cast<size_t>(hd.group)].begin) + static_cast<size_t>(hd.pos);
  }

  // What a feasibility walk retired, to put back: k members of a group.
  struct Change {
    int group;
    int k;
  };
  std::vector<Change> changes;

  // The levels that the combine now running makes visible, in any order.
  std::vector<int> out;

  // Open members in the combine step now running.
  int nOpen = 0;

  // How many open members hold held[i]: 0, 1, or 2 for two or more.
  int holding(size_t i) {
    int c = 0;
    for (int h = from[i]; h < from[i + 1] && c < 2; ++h) {
      c += groups[static_cast<size_t>(holders[static_cast<size_t>(h)].group)].open;
    }
    return std::min(c, 2);
  }

  // The first open holder from holder h on, h a holder of a level that an open
  // member holds and the holders of that level before h closed: the group to
  // retire at a free level above the level when no open member holds a level
  // between them.
  int pickFrom(int h) {
    while (groups[static_cast<size_t>(holders[static_cast<size_t>(h)].group)].open == 0) ++h;
    return h;
  }

  // The first index of held at or below level u.
  size_t atOrBelow(int u) {
    return static_cast<size_t>(std::lower_bound(held.begin(), held.end(), u, std::greater<int>()) - held.begin());
  }

  // Whether the open members can all retire at levels <= t, every level <= t
  // unused so far and t above every level held twice. Walks down from t and
  // retires at every free level the member that the holders' order chooses,
  // which is never wrong; at a free level u above the next held level w the
  // same group stays the choice down to w + 1, so up to u - w of its members
  // retire at once. A retired member holds nothing below where it retired, and
  // the walk only goes down, so retiring needs no count per level: a level's
  // holders are summed when the walk reaches it. Leaves every group as it found
  // it.
  bool feasible(int t) {
    changes.clear();
    int open = nOpen;
    int u = t;
    size_t i = atOrBelow(u);
    size_t picked = held.size();  // the held level whose holders h walks
    int h = 0;
    bool ok = false;
    for (;;) {
      if (open == 0) {
        ok = true;
        break;
      }
      // Fewer levels left than members to retire (this includes u = 0).
      if (open > u) break;
      if (i < held.size() && held[i] == u) {
        const int c = holding(i);
        if (c == 2) break;  // two open members show level u
        ++i;
        if (c == 1) {
          --u;
          continue;
        }
      }
      // u is free: the highest level below it that an open member holds.
      while (i < held.size() && holding(i) == 0) ++i;
      if (i == held.size()) {
        // Nothing shows below u: the u free levels take the open members.
        ok = true;
        break;
      }
      if (picked != i) {
        picked = i;
        h = from[i];
      }
      h = pickFrom(h);
      const int group = holders[static_cast<size_t>(h)].group;
      Group& gr = groups[static_cast<size_t>(group)];
      const int k = std::min(gr.open, u - held[i]);
      gr.open -= k;
      open -= k;
      changes.push_back({group, k});
      u -= k;
    }
    for (const Change& c : changes) groups[static_cast<size_t>(c.group)].open += c.k;
    return ok;
  }

  // Ranks every run of levels of the children (each suffix of each window set)
  // as a binary number: level by level from the bottom, a run is its first
  // level and then the run after it, which has a lower first level and so a
  // rank already; runs with a higher first level are larger, and of runs with
  // the same first level the one with the larger rest. One sort of all levels
  // and one of each level's runs.
  void rankSuffixes() {
    suffix.assign(win.size(), 0);
    entries.clear();
    for (size_t i = 0; i < win.size(); ++i) {
      if (win[i] != 0) entries.push_back({win[i], static_cast<int>(i), 0});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.level < b.level; });
    int next = 0;
    for (size_t a = 0; a < entries.size();) {
      size_t b = a;
      while (b < entries.size() && entries[b].level == entries[a].level) {
        entries[b].key = suffix[static_cast<size_t>(entries[b].at) + 1];
        ++b;
      }
      std::sort(entries.begin() + static_cast<std::ptrdiff_t>(a), entries.begin() + static_cast<std::ptrdiff_t>(b),
                [](const Entry& x, const Entry& y) { return x.key < y.key; });
      for (size_t k = a; k < b; ++k) {
        if (k == a || entries[k].key != entries[k - 1].key) ++next;
        suffix[static_cast<size_t>(entries[k].at)] = next;
      }
      a = b;
    }
  }

  // The rank of child k's whole window set, 0 when it is empty.
  int setRank(int k) { return suffix[static_cast<size_t>(kids[static_cast<size_t>(k)].begin)]; }

  // Drops the holders of closed groups, then lists the levels held and where
  // their holders begin.
  void listHeld() {
    holders.erase(std::remove_if(holders.begin(), holders.end(),
                                 [this](const Holder& hd) { return groups[static_cast<size_t>(hd.group)].open == 0; }),
                  holders.end());
    dead = 0;
    held.clear();
    from.clear();
    for (int h = 0; h < static_cast<int>(holders.size()); ++h) {
      const Holder& hd = holders[static_cast<size_t>(h)];
      const int level = win[place(hd)];
      if (held.empty() || held.back() != level) {
        held.push_back(level);
        from.push_back(h);
      }
    }
    from.push_back(static_cast<int>(holders.size()));
  }

  // Makes groups of the children, equal sets together, the largest set first
  // and the empty ones last, and lists the holders of every level.
  void makeGroups() {
    const int d = static_cast<int>(kids.size());
    members.resize(static_cast<size_t>(d));
    for (int k = 0; k < d; ++k) members[static_cast<size_t>(k)] = k;
    std::sort(members.begin(), members.end(), [this](int a, int b) { return setRank(a) > setRank(b); });
    groups.clear();
    for (int k = 0; k < d; ++k) {
      const int m = members[static_cast<size_t>(k)];
      if (k > 0 && setRank(members[static_cast<size_t>(k - 1)]) == setRank(m)) {
        ++groups.back().open;
        continue;
      }
      const Child& c = kids[static_cast<size_t>(m)];
      groups.push_back({c.begin, c.len, 1, k});
    }
    holders.clear();
    for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
      for (int p = 0; p < groups[static_cast<size_t>(group)].len; ++p) holders.push_back({group, p});
    }
    // The rank of a run orders by its first level, then by the levels below.
    std::sort(holders.begin(), holders.end(),
              [this](const Holder& a, const Holder& b) { return suffix[place(a)] > suffix[place(b)]; });
    listHeld();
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
    up[static_cast<size_t>(kids[static_cast<size_t>(member)].vertex)] = t;
    out.push_back(t);
    for (int i = gr.begin; i < gr.begin + gr.len && win[static_cast<size_t>(i)] > t; ++i) {
      out.push_back(win[static_cast<size_t>(i)]);
    }
    --nOpen;
    if (--gr.open == 0) dead += static_cast<size_t>(gr.len);
  }

  // Readies the combine of the children in kids, all open.
  void prepare() {
    rankSuffixes();
    makeGroups();
    out.clear();
    nOpen = static_cast<int>(kids.size());
  }

  // The highest level that two open members hold, 0 when none, searched from
  // held[i] on and i moved there: the levels before it are held once at most.
  int highestTwiceFrom(size_t& i) {
    while (i < held.size() && holding(i) < 2) ++i;
    return i < held.size() ? held[i] : 0;
  }

  // The highest level that two open members hold, 0 when none.
  int highestTwice() {
    size_t i = 0;
    return highestTwiceFrom(i);
  }

  // Whether no open member holds a level <= hi.
  bool nothingHeldUpTo(int hi) {
    size_t i = atOrBelow(hi);
    while (i < held.size() && holding(i) == 0) ++i;
    return i == held.size();
  }

  // Retires the member that a walk from t retires first, at t, t being free:
  // the first open holder of the highest held level below t that an open
  // member holds; with nothing shown below t, the first open member of the
  // groups from `anyOpen` on (those before it are closed for good).
  void retireFirst(int t, size_t& anyOpen) {
    size_t i = atOrBelow(t - 1);
    while (i < held.size() && holding(i) == 0) ++i;
    if (i < held.size()) {
      retire(holders[static_cast<size_t>(pickFrom(from[i]))].group, t);
      return;
    }
    while (groups[anyOpen].open == 0) ++anyOpen;
    retire(static_cast<int>(anyOpen), t);
  }

  // Ranks the edges to the children in kids, readied, all retiring at levels
  // <= hi being possible, and puts the levels they make visible into out.
  // Top-down, each round retires one member at the lowest level from which all
  // the others can still retire, which keeps the combined set least as a
  // binary number.
  void rounds(int hi) {
    size_t twice = 0;  // the held levels before it are held by one member at most
    size_t anyOpen = 0;  // groups before it are closed for good
    while (nOpen > 0) {
      // Walks cost the holders they pass: once most are closed, drop them.
      if (2 * dead > holders.size()) {
        listHeld();
        twice = 0;
      }
      // With no open member holding a level <= hi (no walk looks higher), the
      // open members take nOpen..1, as the rounds would, each retiring at the
      // count of those left.
      const int t = nothingHeldUpTo(hi) ? nOpen : lowestFeasible(highestTwiceFrom(twice), hi);
      retireFirst(t, anyOpen);
      hi = t - 1;
    }
  }

  // Puts the sets of the children on live[base..] into kids and win, the
  // heavy one's as set[skip..], or without it when `withHeavy` is false.
  void load(size_t base, size_t heavy, const std::vector<int>& set, size_t skip, bool withHeavy) {
    kids.clear();
    win.clear();
    for (size_t k = base; k < live.size(); ++k) {
      if (k == heavy && !withHeavy) continue;
      const int begin = static_cast<int>(win.size());
      const std::vector<int>& levels = k == heavy ? set : live[k].levels;
      win.insert(win.end(), levels.begin() + static_cast<std::ptrdiff_t>(k == heavy ? skip : 0), levels.end());
      kids.push_back({live[k].vertex, begin, static_cast<int>(win.size()) - begin});
      win.push_back(0);
    }
  }

  // Ranks the edges to the d children on live[base..] when none but the heavy
  // one shows a level: the e empty ones take 1..e and the heavy one the lowest
  // level r > e that its set lacks, hiding its levels below r; nothing is
  // shared, so no lower set is possible.
  void combineInPlace(size_t base, size_t heavy, int d, std::vector<int>& set) {
    const int empty = d - 1;
    int r = empty + 1;
    while (!set.empty() && set.back() <= empty) set.pop_back();
    for (; !set.empty() && set.back() == r; ++r) set.pop_back();
    up[static_cast<size_t>(live[heavy].vertex)] = r;
    set.push_back(r);
    int x = 0;
    for (size_t k = base; k < live.size(); ++k) {
      if (k != heavy) up[static_cast<size_t>(live[k].vertex)] = ++x;
    }
    for (int l = empty; l >= 1; --l) set.push_back(l);
  }

  // Ranks the edges to the d children on live[base..] when another child
  // shows a level, `others` the highest such. The combine runs on a window: the
  // others' sets and the heavy set's levels up to `others` (a child that shows
  // it has at least that many edges below it, so the smaller subtrees pay for
  // the window). Above `others` only the heavy set holds levels, so either all
  // can retire below its lowest level there, and nothing from that level on
  // changes, or the heavy child retires above that level and hides everything
  // of its own below.
  void combineWindow(size_t base, size_t heavy, int d, int others, std::vector<int>& set) {
    // set[below..] are the heavy set's levels <= others, b its lowest level
    // above them (0 for none).
    size_t below = set.size();
    while (below > 0 && set[below - 1] <= others) --below;
    const int b = below > 0 ? set[below - 1] : 0;
    load(base, heavy, set, below, true);
    prepare();
    // With nothing above `others`, all retiring at the d levels above it
    // works. Otherwise, if all can retire below b, the lowest retirement is
    // below b and nothing at or above b changes. (Only the heavy set holds
    // levels above `others`, so b - 1 is at or above every level held twice,
    // and a walk from a level held twice fails at once.)
    const int top = b == 0 ? others + d : b - 1;
    if (b == 0 || feasible(top)) {
      set.resize(below);
      rounds(top);
    } else {
      // The lowest level R from which all can retire lies above b and lacks in
      // the heavy set, and the heavy child retires there: its set below R
      // holds b, above every level of the others. Its levels below R go, and
      // the others retire on their own below R, which works from R - 1 on
      // when it works for them alone.
      load(base, heavy, set, below, false);
      prepare();
      const int alone = lowestFeasible(highestTwice(), others + d - 1);
      int r = std::max(b + 1, alone + 1);
      while (!set.empty() && set.back() < r) set.pop_back();
      for (; !set.empty() && set.back() == r; ++r) set.pop_back();
      up[static_cast<size_t>(live[heavy].vertex)] = r;
      set.push_back(r);
      rounds(r - 1);
    }
    std::sort(out.begin(), out.end(), std::greater<int>());
    set.insert(set.end(), out.begin(), out.end());
  }

  // Ranks the edges from vertex v to its d children, the top d entries of live,
  // and replaces them by v's entry. The child with the most vertices below it,
  // the heavy one, keeps its set (handed to the steps above as `set`) and v
  // inherits it: a combine changes only its low end.
  void combine(int v, int d) {
    if (d == 0) {
      live.push_back({v, 1, {}});
      return;
    }
    const size_t base = live.size() - static_cast<size_t>(d);
    int size = 1;
    size_t heavy = base;
    int others = 0;  // the highest level of the others' sets
    for (size_t k = base; k < live.size(); ++k) {
      size += live[k].size;
      if (live[k].size > live[heavy].size) heavy = k;
    }
    for (size_t k = base; k < live.size(); ++k) {
      if (k != heavy && !live[k].levels.empty()) others = std::max(others, live[k].levels.front());
    }
    std::vector<int> set = std::move(live[heavy].levels);
    if (set.capacity() == 0 && !spare.empty()) {
      set.swap(spare.back());
      spare.pop_back();
    }
    if (others == 0) {
      combineInPlace(base, heavy, d, set);
    } else {
      combineWindow(base, heavy, d, others, set);
    }
    for (size_t k = base; k < live.size(); ++k) {
      const size_t room = live[k].levels.capacity();
      if (room > 0 && room <= kSpare && spare.size() < kSpare) {
        live[k].levels.clear();
        spare.push_back(std::move(live[k].levels));
      }
    }
    live.resize(base);
    live.push_back({v, size, std::move(set)});
  }
};

}  // namespace

int rankEdges(const Tree& t, std::vector<int>& rank) {
  Search search;
  return search.run(t, rank);
}

int rankOf(int count, const std::vector<std::pair<int, int>>& edges, std::vector<int>& ranks) {
  std::vector<int> rank;
  const int depth = rankEdges(treeOf(count, edges), rank);
  ranks.assign(rank.begin() + 1, rank.end());
  return depth;
}

int depthOf(int count, const std::vector<std::pair<int, int>>& edges) {
  std::vector<int> ranks;
  return rankOf(count, edges, ranks);
}

}  // namespace best
