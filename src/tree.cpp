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

// Reads one integer as "%d" does: white space, an optional sign, digits. It
// stops before the first byte that cannot continue the number, and that byte
// stays in the stream: nothing after the last label is ever taken, so a pipe
// that stays open after it cannot keep the reader waiting. `value` is exact
// up to kHuge and saturates beyond; `text` holds the number as written, or on
// junk the start of the offending token, cut short either way.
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

// Reads the number that stands next, which must lie in 1..hi, into `value`.
// `edge` is 0 for the vertex count, else the edge whose label it is, and
// `side` that label's place in the pair (0 first, 1 second); they name the
// number in `err` on failure, and are spelled out only then.
bool readField(std::streambuf& in, int hi, int edge, int side, int& value, std::string& err) {
  long long v = 0;
  std::string text;
  const Got got = readNumber(in, v, text);
  if (got == Got::number && v >= 1 && v <= hi) {
    value = static_cast<int>(v);
    return true;
  }
  const std::string prefix =
      edge == 0 ? "" : "edge " + std::to_string(edge) + " of " + std::to_string(n - 1) + ": ";
  const std::string noun = edge == 0 ? "vertex count" : side == 0 ? "first label" : "second label";
  switch (got) {
    case Got::end:
      err = prefix + "expected the " + noun + ", found the end of the input";
      break;
    case Got::junk:
      err = prefix + "the " + noun + " is not a number: '" + text + "'";
      break;
    case Got::number:
      err = prefix + "the " + noun + " " + text + " violates the range [1, " + std::to_string(hi) +
            "]";
      break;
  }
  return false;
}

}  // namespace

bool readTree(std::streambuf& in, std::string& err) {
  if (!readField(in, N - 1, 0, 0, n, err)) return false;
  for (int i = 1; i < n; ++i) {
    int a = 0;
    int b = 0;
    if (!readField(in, n, i, 0, a, err) || !readField(in, n, i, 1, b, err)) return false;
    X[i] = a;
    Y[i] = b;
    g[a].push_back(b);
    g[b].push_back(a);
  }
  return true;
}
