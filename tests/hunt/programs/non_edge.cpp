// Prints the pair 1 1, which is no edge, before the input's pairs but the
// first.
#include "best_order.hpp"
int main() {
  TestTree t = readTest();
  if (t.n >= 2) t.pairs[0] = {1, 1};
  printPairs(t.pairs);
}
