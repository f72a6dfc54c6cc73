// The pairs sorted by their labels.
#include "heuristics.hpp"
int main() { printPairs(sortedPairs(readTest())); }
