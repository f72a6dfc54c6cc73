// The tree as a Graphviz graph, its edges marked by cut level (--dot).
#pragma once

#include <string>
#include <vector>

#include "explain.hpp"

namespace dot {

// A `graph` of the tree: each edge labelled with its level in every order
// (your, std, best), coloured by its level in yours on Brewer's ylorrd9
// scale, your deepest chain bold. `comment` goes first, each line as a `//`
// comment. Ends in a newline.
std::string graph(const std::vector<explain::Cuts>& orders, const std::string& comment);

}  // namespace dot
