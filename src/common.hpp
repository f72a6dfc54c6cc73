// What several units need alike: the splitmix64 step, the reader of a
// decimal number of digits alone, and the writing of a whole file.
#pragma once

#include <cstdint>
#include <string>

// The increment of splitmix64's state between two draws.
constexpr std::uint64_t kSplitmixStep = 0x9E3779B97F4A7C15ULL;

// splitmix64's draw from the state `z`: z advanced by one step, then mixed.
// Written out, so that a seed gives the same draws on every platform.
std::uint64_t splitmix64(std::uint64_t z);

// A decimal number of digits alone (no sign, no space, not empty) in
// [lo, hi] into `value`; false for anything else.
bool readDigits(const char* s, std::uint64_t lo, std::uint64_t hi, std::uint64_t& value);

// Writes `bytes` to `path` (made with mode 0644 if missing; emptied first,
// or appended to with `append`); false with errno when it cannot be.
bool writeFile(const std::string& path, const std::string& bytes, bool append = false);
