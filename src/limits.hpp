// The capacity of the tool: the largest vertex count it takes, written once.
#pragma once

// The largest vertex count of a listing, as a literal for the texts that name it.
#define CHECKER_MAX_N 5004
// Turns the macro's value into a string literal: "5004".
#define CHECKER_TEXT(x) CHECKER_TEXT_(x)
#define CHECKER_TEXT_(x) #x

// The largest vertex count of a listing; counts run 1..kMaxN.
constexpr int kMaxN = CHECKER_MAX_N;
// Capacity of every per-vertex and per-edge table: labels and edge numbers
// index them directly, 1..kMaxN.
constexpr int N = kMaxN + 1;
