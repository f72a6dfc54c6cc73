// The std's balanced cut, with the sides counted once on the whole tree.
#include "heuristics.hpp"
int main() { printPairs(staleSizes(readTest())); }
