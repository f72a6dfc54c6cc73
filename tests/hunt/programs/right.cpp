// Always right: an order of the least depth.
#include "best_order.hpp"
int main() {
  const TestTree t = readTest();
  printPairs(BestOrder(t).order());
}
