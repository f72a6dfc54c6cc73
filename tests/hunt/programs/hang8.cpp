// Right, except that it never ends on a tree of more than 8 vertices.
#include "best_order.hpp"
int main() {
  const TestTree t = readTest();
  if (t.n > 8) {
    for (volatile unsigned long k = 0;; k = k + 1) {
    }
  }
  printPairs(BestOrder(t).order());
}
