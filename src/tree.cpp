#include "tree.hpp"

#include <algorithm>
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

// Pulls the stream in chunks of what it already holds, so that a pipe that
// stays open after the last label never blocks the reader, and nothing is
// asked of the stream beyond the byte that ends the last label.
class Input {
 public:
  explicit Input(std::streambuf& in) : in_(in) {}

  // The next byte without taking it, or EOF.
  int peek() {
    if (p_ == e_ && !refill()) return EOF;
    return static_cast<unsigned char>(*p_);
  }
  void take() { ++p_; }

 private:
  bool refill() {
    if (in_.sgetc() == std::streambuf::traits_type::eof()) return false;
    std::streamsize k = std::min<std::streamsize>(in_.in_avail(), sizeof buf_);
    if (k <= 0) k = 1;  // sgetc saw a byte even if the stream cannot tell how many follow
    p_ = buf_;
    e_ = buf_ + in_.sgetn(buf_, k);
    return p_ != e_;
  }

  std::streambuf& in_;
  const char* p_ = nullptr;
  const char* e_ = nullptr;
  static char buf_[1 << 16];
};

char Input::buf_[1 << 16];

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
// stops before the first byte that cannot continue it. `value` is exact up to
// kHuge and saturates beyond; `text` holds the token as written, cut short.
// On junk, `text` holds the start of the offending token instead.
Got readNumber(Input& in, long long& value, std::string& text) {
  int c = in.peek();
  while (isSpace(c)) {
    in.take();
    c = in.peek();
  }
  if (c == EOF) return Got::end;
  text.clear();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    text += static_cast<char>(c);
    in.take();
    c = in.peek();
  }
  if (!isDigit(c)) {
    // Echo the token that stands here, but never read far into it.
    for (int k = 0; c != EOF && !isSpace(c) && k <= kEcho; ++k) {
      if (k == kEcho) {
        text += "...";
        break;
      }
      echoByte(text, c);
      in.take();
      c = in.peek();
    }
    return Got::junk;
  }
  long long v = 0;
  int len = static_cast<int>(text.size());
  for (; isDigit(c); c = in.peek()) {
    if (v < kHuge) v = v * 10 + (c - '0');
    if (len < kEcho) {
      text += static_cast<char>(c);
    } else if (len == kEcho) {
      text += "...";
    }
    ++len;
    in.take();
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

bool readTree(std::streambuf& stream, std::string& err) {
  Input in(stream);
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
