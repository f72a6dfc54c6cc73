// The hunt's one stop flag, raised by SIGINT, SIGTERM and SIGHUP.
#pragma once

#ifndef _WIN32

namespace hunt {

// 0 while nobody asked the hunt to stop; 1 after the first SIGINT, SIGTERM
// or SIGHUP (stop searching, finish the step under way); 2 after a second
// (end at once).
int stopLevel();

// Raises the stop flag to `level` (never lowers it); callable from a
// signal handler.
void raiseStop(int level);

// Catches SIGINT, SIGTERM and SIGHUP: each raises the stop flag one level
// and ends the runs in progress.
void catchStopSignals();

}  // namespace hunt

#endif
