// Right, and leaves a grandchild in a session of its own (a double fork
// with setsid) that sleeps for ten minutes.
#include <unistd.h>
#include "best_order.hpp"
int main() {
  const TestTree t = readTest();
  printPairs(BestOrder(t).order());
  std::fflush(stdout);
  if (fork() == 0) {
    setsid();
    if (fork() == 0) sleep(600);
    _exit(0);
  }
}
