#include "hunt_box.hpp"

#ifndef _WIN32

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "hunt_cgroup.hpp"
#include "hunt_keeper.hpp"

namespace hunt {

struct Box {
  // cppcheck-suppress unusedStructMember
  std::string folder;  // read in boxFor's lambda
  pid_t keeper = -1;
  // The keeper answers; one killed by its program does not.
  bool alive = true;
  int sock = -1;
  bool pidNamespace = false;
  JobGroups groups;
  // The cpu group's count while no run is in it (-1 until read), the
  // baseline of the next run: a run ends with every process of it reaped.
  long long cpuIdle = -1;
  long long cpuAtStart = 0;
  // The memory group's count of processes killed at its limit, as the last
  // failed run left it.
  long long memoryKillsSeen = 0;
};

namespace {

std::vector<std::unique_ptr<Box>> boxes;

// The run request of `plan`: its kind, its limits, then its words each
// ended by a NUL (the path, the folder, the arguments), as the keeper's
// receive reads it.
std::string encodeRequest(const BoxPlan& plan) {
  std::string msg(1, kRunRequest);
  const auto put = [&msg](const void* p, std::size_t k) { msg.append(static_cast<const char*>(p), k); };
  put(&plan.cpu, sizeof plan.cpu);
  put(&plan.as, sizeof plan.as);
  put(&plan.fsize, sizeof plan.fsize);
  put(&plan.processes, sizeof plan.processes);
  for (const std::string* w : {&plan.path, &plan.dir}) msg += *w + '\0';
  for (const std::string& w : plan.argv) msg += w + '\0';
  return msg;
}

// Reads one answer of the keeper; false when it is gone.
bool hear(Box& b, KeeperAnswer& a) {
  ssize_t got = 0;
  while ((got = recv(b.sock, &a, sizeof a, 0)) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof a)) return true;
  b.alive = false;
  return false;
}

}  // namespace

void openBoxes(const std::vector<std::string>& folders, long processes) {
#ifdef __linux__
  for (std::size_t k = 0; k < folders.size(); ++k) {
    auto b = std::make_unique<Box>();
    b->folder = folders[k];
    b->groups = makeJobGroups("checker-hunt-" + std::to_string(getpid()) + "-" + std::to_string(k), processes);
    int sv[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) == 0) {
      b->keeper = forkKeeper(b->groups, sv[1], sv[0], b->pidNamespace);
      close(sv[1]);
      b->sock = sv[0];
    }
    if (b->keeper <= 0) {
      if (b->sock >= 0) close(b->sock);
      removeJobGroups(b->groups);
      continue;
    }
    boxes.push_back(std::move(b));
  }
#else
  (void)folders;
  (void)processes;
#endif
}

void closeBoxes() {
  for (const auto& box : boxes) {
    Box& b = *box;
    // Its end of the socket closed, the keeper kills what is left and
    // exits (and with the first process of a namespace, the namespace).
    close(b.sock);
    while (waitpid(b.keeper, nullptr, 0) < 0 && errno == EINTR) {
    }
    removeJobGroups(b.groups);
  }
  boxes.clear();
}

void sweepOrphans() {
#ifdef __linux__
  for (;;) {
    const pid_t r = waitpid(-1, nullptr, WNOHANG | __WALL);
    if (r > 0 || (r < 0 && errno == EINTR)) continue;
    if (r < 0) return;
    // Each is the hunt's unreaped child, so its number names no other
    // process.
    for (const pid_t c : childrenOf(getpid())) kill(c, SIGKILL);
    usleep(2000);
  }
#else
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
#endif
}

Box* boxFor(const std::string& folder) {
  const auto b = std::find_if(boxes.begin(), boxes.end(), [&folder](const std::unique_ptr<Box>& x) {
    return x->folder == folder && x->alive;
  });
  return b == boxes.end() ? nullptr : b->get();
}

bool boxHoldsMemory(Box& b, long memoryMiB) { return holdMemory(b.groups, memoryMiB); }

int boxStart(Box& b, const BoxPlan& plan, int in, int out, int err, bool& execFailed) {
#ifdef __linux__
  std::string msg = encodeRequest(plan);
  if (b.cpuIdle < 0) b.cpuIdle = cpuNanos(b.groups);
  b.cpuAtStart = b.cpuIdle;
  const int fds[3] = {in, out, err};
  char control[CMSG_SPACE(sizeof fds)] = {};
  iovec io{msg.data(), msg.size()};
  msghdr m{};
  m.msg_iov = &io;
  m.msg_iovlen = 1;
  m.msg_control = control;
  m.msg_controllen = sizeof control;
  cmsghdr* c = CMSG_FIRSTHDR(&m);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof fds);
  std::memcpy(CMSG_DATA(c), fds, sizeof fds);
  execFailed = false;
  ssize_t sent = 0;
  while ((sent = sendmsg(b.sock, &m, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  KeeperAnswer a{};
  if (sent < 0 || !hear(b, a)) {
    b.alive = false;
    return EPIPE;
  }
  if (a.kind == 's') return 0;
  execFailed = a.kind == 'x';
  return a.error;
#else
  (void)b, (void)plan, (void)in, (void)out, (void)err;
  execFailed = false;
  return EPIPE;
#endif
}

int boxFd(const Box& b) { return b.sock; }

void boxKill(Box& b) {
#ifdef __linux__
  const char k = kKillRequest;
  while (send(b.sock, &k, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
#else
  (void)b;
#endif
}

bool boxEnded(Box& b, BoxEnd& end) {
#ifdef __linux__
  KeeperAnswer a{};
  if (!hear(b, a) || a.kind != 'e') {
    b.alive = false;
    return false;
  }
  end.status = a.status;
  end.cpu = a.cpu;
  end.maxrssKiB = a.maxrss;
  // The group counts what the keeper's sums may miss: a process that died
  // of the cpu limit before its parent reaped it, say.
  const long long nanos = cpuNanos(b.groups);
  if (nanos >= 0 && b.cpuAtStart >= 0) {
    end.cpu = std::max(end.cpu, static_cast<double>(nanos - b.cpuAtStart) / 1e9);
  }
  b.cpuIdle = nanos;
  return true;
#else
  (void)b, (void)end;
  return false;
#endif
}

double boxCpu(const Box& b) {
  const long long nanos = cpuNanos(b.groups);
  return nanos < 0 || b.cpuAtStart < 0 ? -1 : static_cast<double>(nanos - b.cpuAtStart) / 1e9;
}

bool boxMemoryHit(Box& b) {
  const long long kills = memoryKills(b.groups);
  const bool hit = kills > b.memoryKillsSeen;
  b.memoryKillsSeen = std::max(kills, b.memoryKillsSeen);
  return hit;
}


}  // namespace hunt

#endif
