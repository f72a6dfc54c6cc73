// Prints the input's first pair twice, in place of its second.
#include "best_order.hpp"
int main() {
  TestTree t = readTest();
  if (t.n >= 3) t.pairs[1] = t.pairs[0];
  printPairs(t.pairs);
}
