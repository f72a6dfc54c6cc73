// Four threads that spin for ever.
#include <thread>
#include <vector>
int main() {
  std::vector<std::thread> spinners;
  for (int k = 0; k < 4; ++k) {
    spinners.emplace_back([] {
      for (volatile unsigned long x = 0;; x = x + 1) {
      }
    });
  }
  for (std::thread& s : spinners) s.join();
}
