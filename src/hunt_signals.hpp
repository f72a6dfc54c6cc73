// The hunt's one stop flag, raised by SIGINT, SIGTERM and SIGHUP from
// anyone but the programs it runs.
#pragma once

#ifndef _WIN32

namespace hunt {

// 0 while nobody asked the hunt to stop; 1 after the first SIGINT, SIGTERM
// or SIGHUP (stop searching and shrinking, keep every tree as it stands);
// 2 after a second (end at once). From 1 up, every run in progress, and
// every later one, ends as interrupted.
int stopLevel();

// Raises the stop flag to `wanted` (never lowers it); callable from a
// signal handler.
void raiseStop(int wanted);

// Catches SIGINT, SIGTERM and SIGHUP for good (the handler stays after the
// first), ignoring those sent by a process of a run, and ignores SIGPIPE.
void catchStopSignals();

// Gives the descriptors 0, 1 and 2 that the caller left closed /dev/null,
// so that no pipe or file of the hunt is ever taken for one of them.
void occupyStandardFds();

}  // namespace hunt

#endif
