// The text that --explain prints: the summary, each order's levels and
// deepest chain, and the table of edges.
#pragma once

#include <string>
#include <vector>

#include "explain_cuts.hpp"
#include "explain_lost.hpp"

namespace explain {

// The text of --explain for the orders your, std and, when given, best, with
// the listed chain's `walk`: the summary, then (unless `summaryOnly`) each
// order's levels and chain and the table of edges. `colour` adds ANSI bold and
// red. Ends in a newline.
std::string text(const std::vector<Cuts>& orders, const Steps& walk, bool summaryOnly, bool colour);

}  // namespace explain
