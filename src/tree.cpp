#include "tree.hpp"

#include <cstdio>

int n;
std::vector<int> g[N];
int X[N], Y[N];
int inputDep;
int stdDep;

namespace {

// How many bytes of a token a message echoes before it cuts it short.
constexpr int kEcho = 32;

// A number stops being accumulated once it is this large: it is then out of
// every range, and its value no longer matters.
constexpr long long kHuge = 1000000000000LL;

// The C locale's white space; anything else ends a number or starts a token.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Appends byte c to a message, printable as itself and anything else as \xNN,
// so that no byte of the input can steer the terminal that shows the message.
void echoByte(std::string& s, int c) {
  if (c >= 0x20 && c < 0x7f) {
    s += static_cast<char>(c);
  } else {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    s += hex;
  }
}

enum class Got { number, end, junk };

// Reads one integer as "%d" does: white space, an optional sign, digits, and
// stops before the first byte that cannot continue it, which stays in the
// stream: nothing after the last label is ever taken, so a pipe that stays
// open after it cannot block the reader. `value` is exact up to
// kHuge and saturates beyond; `text` holds the token as written, cut short.
// On junk, `text` holds the start of the offending token instead.
Got readNumber(std::streambuf& in, long long& value, std::string& text) {
  int c = in.sgetc();
  while (isSpace(c)) {
    in.sbumpc();
    c = in.sgetc();
  }
  if (c == EOF) return Got::end;
  text.clear();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    text += static_cast<char>(c);
    in.sbumpc();
    c = in.sgetc();
  }
  if (!isDigit(c)) {
    // Echo the token that stands here, but never read far into it.
    for (int k = 0; c != EOF && !isSpace(c) && k <= kEcho; ++k) {
      if (k == kEcho) {
        text += "...";
        break;
      }
      echoByte(text, c);
      in.sbumpc();
      c = in.sgetc();
    }
    return Got::junk;
  }
  long long v = 0;
  int len = static_cast<int>(text.size());
  for (; isDigit(c); c = in.sgetc()) {
    if (v < kHuge) v = v * 10 + (c - '0');
    if (len < kEcho) {
      text += static_cast<char>(c);
    } else if (len == kEcho) {
      text += "...";
    }
    ++len;
    in.sbumpc();
    // Out of every range for good: the digits left cannot change that, and
    // an endless run of them must not keep the reader busy.
    if (len > kEcho && v >= kHuge) break;
  }
  value = negative ? -v : v;
  return Got::number;
}

// Names an edge's endpoint in a message.
const char* const kSide[2] = {"first", "second"};

}  // namespace

bool readTree(std::streambuf& in, std::string& err) {
  long long v = 0;
  std::string text;
  switch (readNumber(in, v, text)) {
    case Got::end:
      err = "expected the vertex count, found the end of the input";
      return false;
    case Got::junk:
      err = "the vertex count is not a number: '" + text + "'";
      return false;
    case Got::number:
      break;
  }
  if (v < 1 || v > N - 1) {
    err = "the vertex count " + text + " violates the range [1, " + std::to_string(N - 1) + "]";
    return false;
  }
  n = static_cast<int>(v);
  for (int i = 1; i < n; ++i) {
    int label[2];
    for (int k = 0; k < 2; ++k) {
      // Built only for a message: the loop stays free of allocations.
      const auto edge = [&] {
        return "edge " + std::to_string(i) + " of " + std::to_string(n - 1) + ": ";
      };
      switch (readNumber(in, v, text)) {
        case Got::end:
          err = edge() + "expected the " + kSide[k] + " label, found the end of the input";
          return false;
        case Got::junk:
          err = edge() + "the " + kSide[k] + " label is not a number: '" + text + "'";
          return false;
        case Got::number:
          break;
      }
      if (v < 1 || v > n) {
        err = edge() + "the " + kSide[k] + " label " + text + " violates the range [1, " +
              std::to_string(n) + "]";
        return false;
      }
      label[k] = static_cast<int>(v);
    }
    X[i] = label[0];
    Y[i] = label[1];
    g[label[0]].push_back(label[1]);
    g[label[1]].push_back(label[0]);
  }
  return true;
}
