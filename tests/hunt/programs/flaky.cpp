// Right, except that every other run exits with status 3: the first, the
// third, ... as counted in the file that HUNT_TEST_STATE names.
#include <cstdio>
#include <cstdlib>

#include "best_order.hpp"

int main() {
  const char* state = std::getenv("HUNT_TEST_STATE");
  if (state == nullptr) return 2;
  long runs = 0;
  if (FILE* f = std::fopen(state, "r")) {
    if (std::fscanf(f, "%ld", &runs) != 1) runs = 0;
    std::fclose(f);
  }
  if (FILE* f = std::fopen(state, "w")) {
    std::fprintf(f, "%ld\n", runs + 1);
    std::fclose(f);
  }
  const TestTree t = readTest();
  printPairs(BestOrder(t).order());
  return runs % 2 == 0 ? 3 : 0;
}
