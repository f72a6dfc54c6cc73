// Two faults: the pairs in the order of the input (a wrong answer from 4
// vertices up), and exit status 1 below 4 vertices.
#include "heuristics.hpp"
int main() {
  const TestTree t = readTest();
  printPairs(inputOrder(t));
  return t.n < 4 ? 1 : 0;
}
