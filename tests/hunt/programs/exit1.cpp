// Right, but exits with status 1.
#include "best_order.hpp"
int main() {
  const TestTree t = readTest();
  printPairs(BestOrder(t).order());
  return 1;
}
