// Judge mode: the checker protocols of testlib-based judges, of Kattis /
// DOMjudge and of CMS, from the command line to the verdict on each of the
// protocol's channels.
#pragma once

// Runs judge mode on main's whole command line and returns the exit status,
// always one of the chosen protocol's (testlib 0 1 2 3 7, Kattis 42 43 1,
// CMS 0 1). Kattis' OUT is read from `inFd`; `outFd` and `errFd` stand for
// standard output and error. Every file it opens lands above descriptor 2,
// so closed standard descriptors stay closed and are noticed.
int judgeMode(int argc, const char* const* argv, int inFd, int outFd, int errFd);
