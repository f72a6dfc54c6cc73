// A best order on paths, breadth-first once a vertex has three neighbours.
#include "heuristics.hpp"
int main() { printPairs(branchBreadthFirst(readTest())); }
