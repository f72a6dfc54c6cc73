#include "hunt_signals.hpp"

#ifndef _WIN32

#include <signal.h>

#include <atomic>

#include "hunt_run.hpp"

namespace hunt {

namespace {

// Lock-free, so that the handler may raise it.
std::atomic<int> level{0};

void onStopSignal(int /*signal*/) {
  raiseStop(level.load() + 1);
  interruptRuns();
}

}  // namespace

int stopLevel() { return level.load(); }

void raiseStop(int to) {
  int now = level.load();
  while (now < to && !level.compare_exchange_weak(now, to > 2 ? 2 : to)) {
  }
}

void catchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  // A second Ctrl-C ends the hunt at once; its programs die with it.
  sa.sa_flags = static_cast<int>(SA_RESETHAND);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

}  // namespace hunt

#endif
