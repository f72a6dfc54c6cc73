#include "setter_generate.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "common.hpp"
#include "echo.hpp"
#include "limits.hpp"

namespace generate {

namespace {

// splitmix64, written out so that a seed gives the same draws everywhere.
class Splitmix {
 public:
  explicit Splitmix(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    const std::uint64_t z = state_;
    state_ += kSplitmixStep;
    return splitmix64(z);
  }

  // A draw in 0..k-1, k >= 1: the remainder, as the benchmark draws, so that
  // its random shape is this one's with the benchmark's seed.
  int below(int k) { return static_cast<int>(next() % static_cast<std::uint64_t>(k)); }

  // Fisher-Yates from the back, as the benchmark shuffles.
  template <typename T>
  void shuffle(std::vector<T>& a) {
    for (std::size_t i = a.size(); i > 1; --i) {
      std::swap(a[i - 1], a[static_cast<std::size_t>(below(static_cast<int>(i)))]);
    }
  }

 private:
  std::uint64_t state_;
};

// floor(sqrt(x)) for x >= 0, exact.
int isqrt(int x) {
  int r = 0;
  while ((r + 1) * (r + 1) <= x) ++r;
  return r;
}

void path(int n, Splitmix& /*rng*/, Pairs& e) {
  for (int i = 1; i < n; ++i) e.emplace_back(i, i + 1);
}

void star(int n, Splitmix& /*rng*/, Pairs& e) {
  for (int i = 2; i <= n; ++i) e.emplace_back(1, i);
}

// The benchmark's random tree: a random recursive tree with random labels,
// orientations and order, drawn in the benchmark's sequence.
void randomTree(int n, Splitmix& rng, Pairs& e) {
  std::vector<int> label(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) label[static_cast<std::size_t>(i)] = i + 1;
  rng.shuffle(label);
  for (int i = 1; i < n; ++i) {
    const int a = label[static_cast<std::size_t>(rng.below(i))];
    const int b = label[static_cast<std::size_t>(i)];
    if (rng.below(2) != 0) {
      e.emplace_back(a, b);
    } else {
      e.emplace_back(b, a);
    }
  }
  rng.shuffle(e);
}

void binary(int n, Splitmix& /*rng*/, Pairs& e) {
  for (int i = 2; i <= n; ++i) e.emplace_back(i / 2, i);
}

void caterpillar(int n, Splitmix& /*rng*/, Pairs& e) {
  const int k = (n + 1) / 2;
  for (int i = 1; i < k; ++i) e.emplace_back(i, i + 1);
  for (int j = 1; j <= n - k; ++j) e.emplace_back(j, k + j);
}

void spider(int n, Splitmix& /*rng*/, Pairs& e) {
  const int m = n > 1 ? isqrt(n - 1) : 1;
  for (int v = 2; v <= n; ++v) e.emplace_back(v - m >= 2 ? v - m : 1, v);
}

void findChain(int n, Splitmix& /*rng*/, Pairs& e) {
  if (n > 1) e.emplace_back(n, 1);
  for (int i = 2; i < n; ++i) e.emplace_back(i + 1, i);
}

void broom(int n, Splitmix& /*rng*/, Pairs& e) {
  // The handle has a vertex even when the tree has one.
  const int k = n > 1 ? n / 2 : 1;
  for (int i = 1; i < k; ++i) e.emplace_back(i, i + 1);
  for (int v = k + 1; v <= n; ++v) e.emplace_back(k, v);
}

void starOfStars(int n, Splitmix& /*rng*/, Pairs& e) {
  const int k = isqrt(n - 1);
  for (int c = 2; c <= k + 1; ++c) e.emplace_back(1, c);
  for (int v = k + 2; v <= n; ++v) e.emplace_back(2 + (v - k - 2) % k, v);
}

void pathLeavesStar(int n, Splitmix& /*rng*/, Pairs& e) {
  // Below 4 vertices the path is vertex 1 alone, with what leaves fit.
  const int s = n >= 4 ? n / 4 : 1;
  for (int i = 1; i < s; ++i) e.emplace_back(i, i + 1);
  for (int i = 1; i <= s && s + i <= n; ++i) e.emplace_back(i, s + i);
  for (int v = 2 * s + 1; v <= n; ++v) e.emplace_back(s, v);
}

// Centre 1 and children that are each a unit of `size` vertices: a leg (a
// path down from the centre) or a star whose centre is the child. The
// vertices that make no whole unit lengthen the first unit as a path (from
// the centre when there is no unit); the shapes that take whole units alone
// refuse other n before this runs.
void units(int n, int size, bool legs, Pairs& e) {
  const int count = (n - 1) / size;
  for (int u = 0; u < count; ++u) {
    const int head = 2 + u * size;
    e.emplace_back(1, head);
    for (int j = 1; j < size; ++j) e.emplace_back(legs ? head + j - 1 : head, head + j);
  }
  int tail = count == 0 ? 1 : legs ? 1 + size : 3;
  for (int v = 2 + count * size; v <= n; ++v) {
    e.emplace_back(tail, v);
    tail = v;
  }
}

void legs2(int n, Splitmix& /*rng*/, Pairs& e) { units(n, 2, true, e); }
void cherries(int n, Splitmix& /*rng*/, Pairs& e) { units(n, 3, false, e); }
void legs4(int n, Splitmix& /*rng*/, Pairs& e) { units(n, 4, true, e); }
void stars4(int n, Splitmix& /*rng*/, Pairs& e) { units(n, 5, false, e); }

// The tree of the Pruefer sequence `seq` of n - 2 labels: each step joins
// the smallest leaf left to the next label of the sequence.
void fromPruefer(int n, const std::vector<int>& seq, Pairs& e) {
  std::vector<int> degree(static_cast<std::size_t>(n) + 1, 1);
  for (const int v : seq) ++degree[static_cast<std::size_t>(v)];
  int next = 1;
  while (degree[static_cast<std::size_t>(next)] != 1) ++next;
  int leaf = next;
  for (const int v : seq) {
    e.emplace_back(leaf, v);
    degree[static_cast<std::size_t>(leaf)] = 0;
    // v becomes a leaf; it is the smallest one if it lies below the scan.
    if (--degree[static_cast<std::size_t>(v)] == 1 && v < next) {
      leaf = v;
    } else {
      do ++next;
      while (degree[static_cast<std::size_t>(next)] != 1);
      leaf = next;
    }
  }
  e.emplace_back(leaf, n);
}

void prufer(int n, Splitmix& rng, Pairs& e) {
  if (n < 3) return path(n, rng, e);
  std::vector<int> seq(static_cast<std::size_t>(n) - 2);
  std::generate(seq.begin(), seq.end(), [&rng, n] { return 1 + rng.below(n); });
  fromPruefer(n, seq, e);
}

void recursive(int n, Splitmix& rng, Pairs& e) {
  for (int i = 2; i <= n; ++i) e.emplace_back(1 + rng.below(i - 1), i);
}

// The pairs parent-child of the tree whose vertex v has the children
// kids[v] (vertices 1..n, root 1), labelled in breadth-first order from the
// root, each vertex's children in their order.
void breadthFirst(const std::vector<std::vector<int>>& kids, Pairs& e) {
  std::vector<int> queue = {1};
  std::vector<int> label(kids.size(), 0);
  label[1] = 1;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int p = queue[head];
    for (const int c : kids[static_cast<std::size_t>(p)]) {
      queue.push_back(c);
      label[static_cast<std::size_t>(c)] = static_cast<int>(queue.size());
      e.emplace_back(label[static_cast<std::size_t>(p)], label[static_cast<std::size_t>(c)]);
    }
  }
}

// A spine of units of 3 from vertex 1 (a spine vertex, its extra child, a
// leaf on that child; the extra child comes first among a spine vertex's
// children), the 0..2 vertices left over continuing the spine, then the hub
// as the child of its bottom vertex (the hub is vertex 1 when no vertex is
// left for the spine), and on the hub `stars` stars of `leaves` leaves.
void spineHub(int n, int stars, int leaves, Pairs& e) {
  std::vector<std::vector<int>> kids(static_cast<std::size_t>(n) + 1);
  int made = 0;
  int bottom = 0;
  // Makes a vertex, the last child so far of `parent` (none for 0).
  auto add = [&](int parent) {
    ++made;
    if (parent != 0) kids[static_cast<std::size_t>(parent)].push_back(made);
    return made;
  };
  int spine = n - 1 - stars * (leaves + 1);
  for (; spine >= 3; spine -= 3) {
    bottom = add(bottom);
    add(add(bottom));
  }
  for (; spine > 0; --spine) bottom = add(bottom);
  const int hub = add(bottom);
  for (int s = 0; s < stars; ++s) {
    const int centre = add(hub);
    for (int l = 0; l < leaves; ++l) add(centre);
  }
  breadthFirst(kids, e);
}

void spinehub150(int n, Splitmix& /*rng*/, Pairs& e) { spineHub(n, 150 * n / kMaxN, 12, e); }
void spinehub200(int n, Splitmix& /*rng*/, Pairs& e) { spineHub(n, 200 * n / kMaxN, 11, e); }

void starsUpTo99(int n, Splitmix& /*rng*/, Pairs& e) {
  int next = 2;
  for (int j = 0; next <= n; ++j) {
    const int centre = next++;
    e.emplace_back(1, centre);
    for (int l = 0; l < j % 100 && next <= n; ++l) e.emplace_back(centre, next++);
  }
}

void pathPendant2(int n, Splitmix& /*rng*/, Pairs& e) {
  int next = 1;
  int last = 0;
  for (; n - next + 1 >= 3; next += 3) {
    if (last != 0) e.emplace_back(last, next);
    e.emplace_back(next, next + 1);
    e.emplace_back(next + 1, next + 2);
    last = next;
  }
  for (; next <= n; ++next) {
    if (last != 0) e.emplace_back(last, next);
    last = next;
  }
}

struct Shape {
  const char* name;
  // The size of its units for a shape that takes whole units alone, else 0.
  int whole;
  void (*make)(int n, Splitmix& rng, Pairs& e);
  const char* about;
};

const Shape kShapes[] = {
    // clang-format off: one shape a line, however long its description
    {"path", 0, path, "1-2-...-N, listed from vertex 1"},
    {"star", 0, star, "centre 1, leaves 2..N"},
    {"random", 0, randomTree, "random recursive tree, random labels, order and orientation (with --seed=20240+N the benchmark's)"},
    {"binary", 0, binary, "complete binary tree in heap order, the last level filled from the left"},
    {"caterpillar", 0, caterpillar, "spine 1..ceil(N/2), spine vertex j with the leg ceil(N/2)+j"},
    {"spider", 0, spider, "centre 1 and floor(sqrt(N-1)) legs of equal length, the last ones shorter"},
    {"findchain", 0, findChain, "the pair (N, 1), then (i+1, i): the deepest union-find chain"},
    {"broom", 0, broom, "path 1..max(1, N/2), whose end has the other vertices as leaves"},
    {"starofstars", 0, starOfStars, "centre 1 and floor(sqrt(N-1)) children, the other vertices leaves on them in turn"},
    {"pathleavesstar", 0, pathLeavesStar, "path 1..s, s = N/4 (1 below N = 4), a leaf on each, the rest leaves on s"},
    {"legs2", 0, legs2, "centre 1 and legs of 2 vertices; a spare vertex lengthens the first (a path below N = 3)"},
    {"legs2x", 2, legs2, "centre 1 and legs of 2 vertices; odd N only"},
    {"cherries", 0, cherries, "centre 1 and children with 2 leaves; spare vertices a path from the first leaf (from 1 below N = 4)"},
    {"cherriesx", 3, cherries, "centre 1 and children with 2 leaves; N = 3k + 1 only"},
    {"legs4", 0, legs4, "centre 1 and legs of 4 vertices; spare vertices lengthen the first (a path below N = 5)"},
    {"legs4x", 4, legs4, "centre 1 and legs of 4 vertices; N = 4k + 1 only"},
    {"stars4", 0, stars4, "centre 1 and children with 4 leaves; spare vertices a path from the first leaf (from 1 below N = 6)"},
    {"stars4x", 5, stars4, "centre 1 and children with 4 leaves; N = 5k + 1 only"},
    {"prufer", 0, prufer, "uniform random labelled tree, from a random Pruefer sequence"},
    {"recursive", 0, recursive, "random recursive tree: vertex i's parent uniform in 1..i-1"},
    {"spinehub", 0, spinehub150, "a spine of units of 3 from vertex 1, then a hub with floor(150N/" CHECKER_TEXT(CHECKER_MAX_N) ") stars of 12 leaves"},
    {"spinehub200", 0, spinehub200, "a spine of units of 3 from vertex 1, then a hub with floor(200N/" CHECKER_TEXT(CHECKER_MAX_N) ") stars of 11 leaves"},
    {"starsupto99", 0, starsUpTo99, "centre 1 and stars of 0, 1, ..., 99 leaves in turn (then again), the last one cut short"},
    {"pathpendant2", 0, pathPendant2, "a path with a pendant path of 2 edges on each vertex, 0..2 spare vertices continuing it"},
    // clang-format on
};

}  // namespace

std::vector<std::string> shapeNames() {
  std::vector<std::string> names(std::size(kShapes));
  std::transform(std::begin(kShapes), std::end(kShapes), names.begin(),
                 [](const Shape& shape) { return std::string(shape.name); });
  return names;
}

std::string list() {
  std::string s;
  for (const Shape& shape : kShapes) {
    std::string name = shape.name;
    name.resize(16, ' ');
    s += name + shape.about + "\n";
  }
  return s;
}

bool pairs(const std::string& shape, int n, std::uint64_t seed, bool shuffle, Pairs& out,
           std::string& err) {
  out.clear();
  const Shape* s = std::begin(kShapes);
  while (s != std::end(kShapes) && shape != s->name) ++s;
  if (s == std::end(kShapes)) {
    err = "unknown shape '" + echoToken(shape) + "'; try 'checker --generate=list'";
    return false;
  }
  if (s->whole != 0 && (n - 1) % s->whole != 0) {
    err = shape + " takes only N = " + std::to_string(s->whole) + "k + 1 (1, " +
          std::to_string(1 + s->whole) + ", " + std::to_string(1 + 2 * s->whole) + ", ...), not " +
          std::to_string(n);
    return false;
  }
  Splitmix rng(seed);
  s->make(n, rng, out);
  if (!shuffle) return true;
  // The shape's vertex v is the output's perm[v - 1].
  std::vector<int> perm(static_cast<std::size_t>(n));
  for (int v = 1; v <= n; ++v) perm[static_cast<std::size_t>(v - 1)] = v;
  rng.shuffle(perm);
  const auto relabel = [&perm](const std::pair<int, int>& p) {
    return std::make_pair(perm[static_cast<std::size_t>(p.first - 1)],
                          perm[static_cast<std::size_t>(p.second - 1)]);
  };
  std::transform(out.begin(), out.end(), out.begin(), relabel);
  rng.shuffle(out);
  for (auto& p : out) {
    if (rng.below(2) != 0) std::swap(p.first, p.second);
  }
  return true;
}

std::string text(int n, const Pairs& pairs) {
  std::string s = std::to_string(n) + "\n";
  s.reserve(pairs.size() * 10 + 8);
  for (const auto& p : pairs) s += std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
  return s;
}

}  // namespace generate
