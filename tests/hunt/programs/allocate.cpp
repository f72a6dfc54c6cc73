// Asks for a gigabyte, then touches it.
#include <vector>
int main() {
  std::vector<char> v(std::size_t{1} << 30, 1);
  return v[12345] == 1 ? 0 : 2;
}
