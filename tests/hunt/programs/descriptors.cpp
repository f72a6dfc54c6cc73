// Right, but exits 4 when it holds a descriptor other than 0, 1 and 2
// (one the hunt's caller left open, say), and 5 when one of 0, 1, 2 is
// not the pipe it should be.
#include <dirent.h>
#include <sys/stat.h>
#include <cstdlib>
#include "best_order.hpp"
int main() {
  DIR* d = opendir("/proc/self/fd");
  if (d == nullptr) return 6;
  const int mine = dirfd(d);
  while (const dirent* e = readdir(d)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    const int fd = std::atoi(e->d_name);
    if (fd > 2 && fd != mine) return 4;
  }
  closedir(d);
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return 5;
  }
  const TestTree t = readTest();
  printPairs(BestOrder(t).order());
}
