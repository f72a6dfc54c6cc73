// A contestant's solution: the edges in an order that cuts them as the
// balanced-edge decomposition does, so its depth is the std depth.
//
// In each component, searched depth first from its search root (vertex 1
// at first) over the neighbour lists in input order, every edge is weighed
// right after the subtree below it: its larger side is max(s, size - s), s
// the subtree's size. The first weighed edge with the least larger side is
// cut; the child's side is then searched from the child, the other side
// from the parent endpoint. Printing each cut before every edge of the two
// sides (a preorder of the cuts) makes the earliest listed edge of every
// component the edge the decomposition cuts there.
#include <cstdio>
#include <utility>
#include <vector>

namespace {

int n;
std::vector<std::pair<int, int>> edges;                // as read, 0-based index
std::vector<std::vector<std::pair<int, int>>> around;  // (neighbour, edge) in input order
std::vector<bool> removed;
std::vector<int> order;

// An edge as the search weighs it: the child below it, the parent above,
// and the size of the child's side.
struct Weighed {
  int edge, child, parent, below;
};

// Searches the component from v, entered by edge fromEdge (-1 at the root),
// appending every edge right after the subtree below it; returns the size
// of v's subtree.
int weigh(int v, int fromEdge, std::vector<Weighed>& weighed) {
  int size = 1;
  for (const auto& [w, e] : around[v]) {
    if (e == fromEdge || removed[e]) continue;
    const int s = weigh(w, e, weighed);
    weighed.push_back({e, w, v, s});
    size += s;
  }
  return size;
}

// Cuts the component of root and then every component it leaves, in the
// preorder of the cuts. The components wait on a stack, the child's side
// above the parent's, so the child's side is wholly cut first; one list of
// weighed edges serves every component, so the memory stays linear in n
// however deep the cuts go (a star is cut one leaf at a time).
void decompose(int root) {
  std::vector<int> waiting = {root};
  std::vector<Weighed> weighed;
  while (!waiting.empty()) {
    const int top = waiting.back();
    waiting.pop_back();
    weighed.clear();
    const int size = weigh(top, -1, weighed);
    if (size == 1) continue;
    // The first weighed edge whose larger side is the least.
    const Weighed* cut = nullptr;
    int least = size;
    for (const Weighed& w : weighed) {
      const int larger = w.below > size - w.below ? w.below : size - w.below;
      if (larger < least) {
        least = larger;
        cut = &w;
      }
    }
    removed[cut->edge] = true;
    order.push_back(cut->edge);
    waiting.push_back(cut->parent);
    waiting.push_back(cut->child);
  }
}

}  // namespace

int main() {
  if (std::scanf("%d", &n) != 1) return 1;
  around.resize(static_cast<size_t>(n) + 1);
  for (int i = 0; i + 1 < n; ++i) {
    int a = 0;
    int b = 0;
    if (std::scanf("%d %d", &a, &b) != 2) return 1;
    edges.emplace_back(a, b);
    around[a].emplace_back(b, i);
    around[b].emplace_back(a, i);
  }
  removed.assign(edges.size(), false);
  decompose(1);
  for (const int e : order) std::printf("%d %d\n", edges[e].first, edges[e].second);
  return 0;
}
