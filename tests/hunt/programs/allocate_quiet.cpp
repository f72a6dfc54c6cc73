// Its child asks for 2 GiB with malloc and touches every page; it waits
// for the child's end on a pipe, not with wait, and exits 1 in silence.
// Neither its standard error nor its own peak tells a memory limit: only
// the limit that was hit does.
#include <unistd.h>
#include <cstdlib>
int main() {
  int fds[2];
  if (pipe(fds) != 0) return 2;
  if (fork() == 0) {
    close(fds[0]);
    const std::size_t size = std::size_t{2} << 30;
    volatile char* p = static_cast<char*>(std::malloc(size));
    for (std::size_t k = 0; k < size; k += 4096) p[k] = 1;
    _exit(p[12288] == 1 ? 0 : 2);
  }
  close(fds[1]);
  char c;
  while (read(fds[0], &c, 1) > 0) {
  }
  return 1;
}
