// The pairs in the order of the input: deeper than the std on a path of 4
// vertices listed from one end.
#include "heuristics.hpp"
int main() { printPairs(inputOrder(readTest())); }
