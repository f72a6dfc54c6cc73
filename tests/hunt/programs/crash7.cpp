// Right, except that it aborts on every tree of 7 vertices.
#include <cstdlib>
#include "best_order.hpp"
int main() {
  const TestTree t = readTest();
  if (t.n == 7) std::abort();
  printPairs(BestOrder(t).order());
}
