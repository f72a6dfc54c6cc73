// Ignores SIGTERM, then waits for ever without reading its input.
#include <signal.h>
#include <unistd.h>
int main() {
  signal(SIGTERM, SIG_IGN);
  for (;;) pause();
}
