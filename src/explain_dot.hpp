// The tree as a Graphviz graph, its edges marked by cut level (--dot).
#pragma once

#include <string>
#include <vector>

#include "explain_cuts.hpp"
#include "explain_lost.hpp"

namespace dot {

// A `graph` of the tree: each edge labelled, in one boxed label, with its
// step on your deepest chain (1 first, in a black box; chain edges also
// bold), its listing position and its level in every order (your, std,
// best), and coloured by its level in yours on Brewer's ylorrd9 scale; the
// first lost cut of `walk` dashed with a red box "lost", the edge to move
// just before it blue with a blue box "move", each in the legend when drawn.
// `comment` goes first, each line as a `//` comment. Ends in a newline.
std::string graph(const std::vector<explain::Cuts>& orders, const explain::Steps& walk,
                  const std::string& comment);

}  // namespace dot
