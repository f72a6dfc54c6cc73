// Asks for 2 GiB and fills it.
#include <vector>
int main() {
  std::vector<char> v(std::size_t{2} << 30, 1);
  return v[12345] == 1 ? 0 : 2;
}
