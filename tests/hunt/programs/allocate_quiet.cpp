// Asks for 2 GiB with malloc and touches every page: no word on standard
// error whatever happens (a null pointer is a crash, not a message).
#include <cstdlib>
int main() {
  const std::size_t size = std::size_t{2} << 30;
  volatile char* p = static_cast<char*>(std::malloc(size));
  for (std::size_t k = 0; k < size; k += 4096) p[k] = 1;
  return p[12288] == 1 ? 0 : 2;
}
