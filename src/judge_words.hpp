// The outcome of one judgement, and the words testlib gives it, before any
// protocol decides where they go.
#pragma once

#include <cstddef>
#include <string>

// A verdict of judge mode.
struct Verdict {
  enum class Kind { ok, wrong, format, points, fail };
  Kind kind = Kind::fail;
  // One line, no newline, printable ASCII: the depths, or what is wrong.
  std::string body;
  // For points: f as written.
  std::string points;
  // Bytes of `body` that name a file's path whole, which no cut shortens.
  std::size_t path = 0;
};

// A FAIL for `reason`, `path` of its bytes a path named whole.
Verdict failed(std::string reason, std::size_t path = 0);

// testlib's word for the verdict: "ok", "wrong answer", "wrong output
// format", "points", "FAIL".
const char* verdictWord(Verdict::Kind kind);

// The message M as testlib's checker gives it: the body, after f for points
// ("0.6666666667 your depth 6, std depth 4"); cut short so that the verdict
// line stays within 300 bytes, besides the path it names, which stays whole.
std::string message(const Verdict& v);

// The verdict line: the word, a space, M and a newline.
std::string verdictLine(const Verdict& v);
