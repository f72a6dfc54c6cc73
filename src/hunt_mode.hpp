// --hunt: runs a program on generated trees, judges what it prints, keeps
// each failing tree shrunk (or, with --maximize, the trees where it scores
// worst), and says what it found.
#pragma once

#include "cli.hpp"

namespace hunt {

// The exit statuses of the hunt, in one place. With --rerun=NAME, kFound
// when the run fails and kNothingFound when it is accepted.
constexpr int kNothingFound = 0;
constexpr int kFound = 1;
constexpr int kBadUsage = 2;
// The program cannot start or be built, --out cannot be made or written,
// the reference broke.
constexpr int kCannotRun = 3;
// SIGINT, SIGTERM or SIGHUP ended the hunt, whatever it had found.
constexpr int kInterrupted = 4;

}  // namespace hunt

// Runs the hunt that `words` (the whole command line, --hunt among it)
// describe and returns its exit status (above). Where the hunt is not built
// (Windows), one line says so, with kBadUsage.
int huntMode(const CommandLine& words);
