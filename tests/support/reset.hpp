// Test-only: puts every table back to its start-up state, so that one test
// process can run the tool many times. The tool itself runs once per process
// and never needs this.
#pragma once

#include <cstring>

#include "depth_best.hpp"
#include "chkInput.hpp"
#include "conquer.hpp"
#include "tree.hpp"

inline void resetTables() {
  // Every cut is of an edge that the lists hold, so clearing the entries the
  // lists name clears the whole cut table without touching its 100 MB.
  for (int u = 0; u < N; ++u) {
    for (int v : g[u]) {
      conquer::mark[u][v] = 0;
    }
    g[u].clear();
  }
  std::memset(X, 0, sizeof X);
  std::memset(Y, 0, sizeof Y);
  std::memset(chkInput::fa, 0, sizeof chkInput::fa);
  std::memset(chkInput::dep, 0, sizeof chkInput::dep);
  std::memset(chkInput::top, 0, sizeof chkInput::top);
  std::memset(conquer::sz, 0, sizeof conquer::sz);
  n = inputDep = stdDep = 0;
  conquer::Ea = conquer::Eb = conquer::num = 0;
  best::rank.clear();
}
