// Right, and leaves a child that sleeps for a minute holding the output.
#include <unistd.h>
#include "best_order.hpp"
int main() {
  const TestTree t = readTest();
  printPairs(BestOrder(t).order());
  std::fflush(stdout);
  if (fork() == 0) sleep(60);
}
