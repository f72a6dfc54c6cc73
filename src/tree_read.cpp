#include "tree_read.hpp"

#include <algorithm>

#include "echo.hpp"

namespace {

// A number stops being accumulated once it is this large: it is then out of
// every range, and its value no longer matters.
constexpr long long kHuge = 1000000000000LL;

// No number of an input is written with more bytes than this; a longer one
// (a run of zeros that never ends, say) is refused once it gets here, so the
// reader never waits on it and its length always fits the counter.
constexpr int kLongest = 4096;

// The C locale's white space; anything else ends a number or starts a token.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

enum class Got { number, end, junk, tooLong };

// A number as written, for a message: its first kEchoBytes bytes and its length,
// at most kLongest.
struct Written {
  char text[kEchoBytes];
  int len;
  std::string echo() const {
    return std::string(text, static_cast<std::size_t>(std::min(len, kEchoBytes))) +
           (len > kEchoBytes ? "..." : "");
  }
};

// Reads one integer as "%d" does: white space, an optional sign, digits. It
// stops before the first byte that cannot continue the number, and that byte
// stays in the stream: nothing after the last label is ever taken, so a pipe
// that stays open after it cannot keep the reader waiting. `value` is exact
// up to kHuge and saturates beyond. On junk, everything from the byte that
// cannot start a number on is still in the stream, a sign excepted.
Got readNumber(std::streambuf& in, long long& value, Written& w) {
  int c = in.sgetc();
  while (isSpace(c)) c = in.snextc();
  if (c == EOF) return Got::end;
  w.len = 0;
  const bool negative = c == '-';
  if (c == '+' || c == '-') {
    w.text[w.len++] = static_cast<char>(c);
    c = in.snextc();
  }
  if (!isDigit(c)) return Got::junk;
  long long v = 0;
  do {
    // c would be the number's (kLongest + 1)th byte.
    if (w.len == kLongest) {
      in.sbumpc();
      return Got::tooLong;
    }
    if (v < kHuge) v = v * 10 + (c - '0');
    if (w.len < kEchoBytes) w.text[w.len] = static_cast<char>(c);
    ++w.len;
    // Out of every range for good once the echo is full: the digits left
    // cannot change that, and an endless run of them must not keep the
    // reader busy.
    if (w.len > kEchoBytes && v >= kHuge) {
      in.sbumpc();
      break;
    }
    c = in.snextc();
  } while (isDigit(c));
  value = negative ? -v : v;
  return Got::number;
}

// The token that stands in the stream where a number is due, cut short and
// with every byte printable, for a message; `sign` is a sign already taken.
// Reads no further than the echo needs.
std::string junk(std::streambuf& in, const Written& sign) {
  std::string s(sign.text, static_cast<std::size_t>(sign.len));
  for (int k = 0, c = in.sgetc(); c != EOF && !isSpace(c); ++k, c = in.snextc()) {
    if (k == kEchoBytes) return s + "...";
    echoByte(s, c);
  }
  return s;
}

// Reads the number that stands next, which must lie in 1..hi, into `value`.
// `n` is the count read, `edge` 0 for the count itself, else the edge whose label it is, and
// `side` that label's place in the pair (0 first, 1 second); they name the
// number in `err` on failure, and are spelled out only then.
bool readField(std::streambuf& in, int hi, int n, int edge, int side, int& value,
               std::string& err) {
  long long v = 0;
  Written w;
  const Got got = readNumber(in, v, w);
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
      err = prefix + "the " + noun + " is not a number: '" + junk(in, w) + "'";
      break;
    case Got::number:
      err = prefix + "the " + noun + " " + w.echo() + " violates the range [1, " +
            std::to_string(hi) + "]";
      break;
    case Got::tooLong:
      err = prefix + "the " + noun + " " + w.echo() + " is longer than " +
            std::to_string(kLongest) + " bytes";
      break;
  }
  return false;
}

}  // namespace

bool readTree(std::streambuf& in, Tree& t, std::string& err) {
  int n = 0;
  if (!readField(in, kMaxN, 0, 0, 0, n, err)) return false;
  Pairs pairs;
  pairs.reserve(static_cast<std::size_t>(n - 1));
  for (int i = 1; i < n; ++i) {
    int a = 0;
    int b = 0;
    if (!readField(in, n, n, i, 0, a, err) || !readField(in, n, n, i, 1, b, err)) return false;
    pairs.emplace_back(a, b);
  }
  t = treeOf(n, std::move(pairs));
  return true;
}
