// The pairs in the order of the input: deeper than the std on a path of 4
// vertices listed from one end.
#include "best_order.hpp"
int main() { printPairs(readTest().pairs); }
