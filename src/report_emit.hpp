// Listings of the tree read, in the input's format, with its edges in a
// chosen order: each edge as it was listed (the same orientation), so that a
// listing fed back to the tool reports that order's depth on its first line.
#pragma once

#include <string>
#include <vector>

#include "tree.hpp"

namespace emit {

// t.n, then t's edges by decreasing rank (best::rankEdges'), ties by input
// index, one pair a line, with a final newline. Without `countLine`, the
// pairs alone: a jury answer file.
std::string bestListing(const Tree& t, const std::vector<int>& rank, bool countLine = true);
// The same with the edges by increasing cut level of the balanced-edge
// decomposition of `t`, ties by input index; after engine::stdDepth(t).
std::string stdListing(const Tree& t, bool countLine = true);

}  // namespace emit
