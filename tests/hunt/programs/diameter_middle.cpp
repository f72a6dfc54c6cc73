// Each piece cut at the middle of a longest path.
#include "heuristics.hpp"
int main() { printPairs(diameterMiddle(readTest())); }
