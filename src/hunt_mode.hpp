// --hunt: runs a program on generated trees, judges what it prints, keeps
// each failing tree shrunk (or, with --maximize, the trees where it scores
// worst), and says what it found.
#pragma once

#include "cli.hpp"

// Runs the hunt that `words` (the whole command line, --hunt among it)
// describe and returns the exit status: 0 nothing found, 1 findings kept,
// 2 a usage error, 3 the hunt could not run. Where the hunt is not built
// (Windows), one line says so, status 2.
int huntMode(const CommandLine& words);
