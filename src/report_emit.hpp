// Listings of the tree read, in the input's format, with its edges in a
// chosen order: each edge as it was listed (the same orientation), so that a
// listing fed back to the tool reports that order's depth on its first line.
#pragma once

#include <string>

namespace emit {

// n, then the edges by decreasing best::rank, ties by input index, one pair a
// line, with a final newline; after best::solve(). Without `countLine`, the
// pairs alone: a jury answer file.
std::string bestListing(bool countLine = true);
// The same with the edges by increasing cut level of the balanced-edge
// decomposition (conquer::mark), ties by input index; after conquer::solve().
std::string stdListing(bool countLine = true);

}  // namespace emit
