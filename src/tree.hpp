// The tree as read: the shared tables that the reader fills and both
// evaluators read, and the two results that the report prints.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

// Capacity of every per-vertex and per-edge table; valid counts are 1 to N - 1.
constexpr int N = 5005;

// The vertex count as read; every label of an accepted input lies in 1..n.
extern int n;
// g[v]: the neighbours of v, one entry per edge at v, in input order.
extern std::vector<int> g[N];
// X[i], Y[i]: the first and second label of edge i (1..n-1), as listed.
extern int X[N], Y[N];
// The cut-order depth of the listed order (first report line).
extern int inputDep;
// The depth of the balanced-edge decomposition (second report line).
extern int stdDep;

// Reads the count and the n - 1 pairs from `in` into n, X, Y and g, and stops
// right after the last label. Returns false with a one-line reason in `err`
// (no newline) when the input is not n in 1..N-1 followed by 2(n - 1) labels
// in 1..n; the tables are then partly filled and must not be evaluated.
bool readTree(std::streambuf& in, std::string& err);

// `token` as a message shows it: at most its first 32 bytes, then "..." if
// it is longer, every byte that is not printable ASCII written as \xNN, so
// that no text from outside can steer the terminal that shows the message.
std::string echoToken(const std::string& token);
