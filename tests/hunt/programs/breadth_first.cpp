// The pairs in breadth-first order from vertex 1.
#include "heuristics.hpp"
int main() { printPairs(breadthFirst(readTest())); }
