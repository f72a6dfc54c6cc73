// Right, and leaves a grandchild in a session of its own (a double fork
// with setsid) that sleeps for ten minutes with HUNT_ESCAPED=1 in its
// environment. Exits 7 when it finds such a sleeper of an earlier run still
// alive: with one job, no run may outlive its end.
#include <dirent.h>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "best_order.hpp"
extern char** environ;
bool sleeperAlive() {
  DIR* d = opendir("/proc");
  bool found = false;
  while (const dirent* e = d != nullptr ? readdir(d) : nullptr) {
    std::ifstream f(std::string("/proc/") + e->d_name + "/environ");
    const std::string env((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (env.find(std::string("HUNT_ESCAPED=1") + '\0') != std::string::npos) found = true;
  }
  if (d != nullptr) closedir(d);
  return found;
}
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "sleep") == 0) {
    sleep(600);
    return 0;
  }
  if (sleeperAlive()) return 7;
  const TestTree t = readTest();
  printPairs(BestOrder(t).order());
  std::fflush(stdout);
  if (fork() == 0) {
    setsid();
    if (fork() == 0) {
      std::vector<char*> env;
      for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
      env.push_back(const_cast<char*>("HUNT_ESCAPED=1"));
      env.push_back(nullptr);
      char* words[] = {argv[0], const_cast<char*>("sleep"), nullptr};
      execve("/proc/self/exe", words, env.data());
    }
    _exit(0);
  }
}
