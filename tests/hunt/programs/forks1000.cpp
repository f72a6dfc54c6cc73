// Starts 1000 children that wait for ever; exits 3 as soon as a fork
// fails, else prints a right order.
#include <unistd.h>
#include "best_order.hpp"
int main() {
  const TestTree t = readTest();
  for (int k = 0; k < 1000; ++k) {
    const pid_t pid = fork();
    if (pid < 0) return 3;
    if (pid == 0) {
      for (;;) pause();
    }
  }
  printPairs(BestOrder(t).order());
}
