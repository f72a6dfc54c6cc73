// A best order, but the pairs sorted on odd counts from 7 up.
#include "heuristics.hpp"
int main() { printPairs(oddSizes(readTest())); }
