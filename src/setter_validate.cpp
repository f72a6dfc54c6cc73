#include "setter_validate.hpp"

#include <numeric>
#include <utility>
#include <vector>

#include "echo.hpp"
#include "judge_kattis.hpp"
#include "judge_testlib.hpp"

namespace validate {

namespace {

// Digits of one number taken before it is judged: more than the echo shows,
// so an endless run of digits is refused after a bounded read, and far more
// than any number in range has.
constexpr std::size_t kTaken = 33;

// The bytes that stop a token that a message echoes: white space and the end.
bool endsToken(int c) { return c == EOF || c == ' ' || (c >= '\t' && c <= '\r'); }

// The input with the position of the byte that stands next, for messages.
class Cursor {
 public:
  explicit Cursor(std::streambuf& in) : in_(in) {}

  int peek() { return in_.sgetc(); }

  // Takes a byte that is not a line feed.
  void take() {
    in_.sbumpc();
    ++column_;
  }

  // Takes a line feed.
  void newline() {
    in_.sbumpc();
    ++line_;
    column_ = 1;
  }

  int line() const { return line_; }

  std::string at() const {
    return "line " + std::to_string(line_) + ", column " + std::to_string(column_) + ": ";
  }

  // What stands next, named for a message: the white space by name, anything
  // else as the token that starts here (read up to the echo's length).
  std::string found() {
    const int c = peek();
    if (c == EOF) return "the end of the input";
    if (c == '\n') return column_ == 1 ? "an empty line" : "the end of the line";
    if (c == '\r') return "a carriage return";
    if (c == '\t') return "a tab";
    if (c == ' ') return "a space";
    // A vertical tab or form feed is white space: a token of its own.
    std::string token(1, static_cast<char>(c));
    for (int b = endsToken(c) ? EOF : in_.snextc(); !endsToken(b) && token.size() < kTaken;
         b = in_.snextc()) {
      token += static_cast<char>(b);
    }
    if (line_ == 1 && column_ == 1 && token.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      return "a byte-order mark";
    }
    return "'" + echoToken(token) + "'";
  }

  // Refuses what stands next in place of `expected`.
  bool refuse(const std::string& expected, std::string& err) {
    err = at() + "expected " + expected + ", found " + found();
    return false;
  }

  // Takes the byte `c`, or refuses what stands there in place of `expected`.
  bool expect(int c, const std::string& expected, std::string& err) {
    if (peek() != c) return refuse(expected, err);
    if (c == '\n') {
      newline();
    } else {
      take();
    }
    return true;
  }

  // Takes a number in 1..hi, written as digits without sign or leading zero,
  // into `value`. `what` names it in `err`.
  bool number(const std::string& what, int hi, int& value, std::string& err) {
    int c = peek();
    if (c < '0' || c > '9') return refuse("the " + what, err);
    const std::string where = at();
    std::string digits;
    for (; c >= '0' && c <= '9' && digits.size() < kTaken; c = peek()) {
      digits += static_cast<char>(c);
      take();
    }
    if (digits.size() > 1 && digits[0] == '0') {
      err = where + "expected the " + what + " without a leading zero, found '" +
            echoToken(digits) + "'";
      return false;
    }
    // hi is at most kMaxN, four digits: five are out of range whatever they are.
    const int v =
        digits.size() > 4 ? 0 : std::accumulate(digits.begin(), digits.end(), 0, [](int a, char d) {
          return a * 10 + (d - '0');
        });
    if (digits.size() > 4 || v < 1 || v > hi) {
      err = "line " + std::to_string(line_) + ": the " + what + " " + echoToken(digits) +
            " violates the range [1, " + std::to_string(hi) + "]";
      return false;
    }
    value = v;
    return true;
  }

 private:
  std::streambuf& in_;
  int line_ = 1;
  int column_ = 1;
};

// The root of v's component, halving the path on the way.
int root(std::vector<int>& up, int v) {
  while (up[static_cast<std::size_t>(v)] != v) {
    up[static_cast<std::size_t>(v)] = up[static_cast<std::size_t>(up[static_cast<std::size_t>(v)])];
    v = up[static_cast<std::size_t>(v)];
  }
  return v;
}

// Why the pair (a, b) on line `line` breaks the tree, as a message, given
// that a and b are already joined by the pairs before it (`pairs`, pair i on
// line i + 2).
std::string fault(const std::vector<std::pair<int, int>>& pairs, int line, int a, int b) {
  const std::string head =
      "line " + std::to_string(line) + ": the pair " + std::to_string(a) + " " + std::to_string(b);
  if (a == b) return head + " joins vertex " + std::to_string(a) + " to itself";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if ((pairs[i].first == a && pairs[i].second == b) ||
        (pairs[i].first == b && pairs[i].second == a)) {
      return head + " repeats the pair on line " + std::to_string(i + 2);
    }
  }
  return head + " closes a cycle";
}

}  // namespace

bool check(std::streambuf& in, int maxN, std::string& err) {
  Cursor cur(in);
  int count = 0;
  if (!cur.number("vertex count", maxN, count, err) ||
      !cur.expect('\n', "the end of the line after the vertex count", err)) {
    return false;
  }
  // n - 1 pairs without a cycle among n vertices are a tree: each joins two
  // components, and n - 1 joins leave one.
  std::vector<int> up(static_cast<std::size_t>(count) + 1);
  for (int v = 0; v <= count; ++v) up[static_cast<std::size_t>(v)] = v;
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i < count; ++i) {
    int a = 0;
    int b = 0;
    if (!cur.number("first label", count, a, err) ||
        !cur.expect(' ', "a space after the first label", err) ||
        !cur.number("second label", count, b, err) ||
        !cur.expect('\n', "the end of the line after the second label", err)) {
      return false;
    }
    const int ra = root(up, a);
    const int rb = root(up, b);
    if (ra == rb) {
      err = fault(pairs, cur.line() - 1, a, b);
      return false;
    }
    up[static_cast<std::size_t>(ra)] = rb;
    pairs.emplace_back(a, b);
  }
  if (cur.peek() != EOF) {
    return cur.refuse(count == 1 ? "the end of the input after the vertex count"
                                 : "the end of the input after the last pair",
                      err);
  }
  return true;
}

int validatorStatus(Judge judge, bool valid) {
  switch (judge) {
    case Judge::kattis: return valid ? kattis::kAccepted : kattis::kRejected;
    case Judge::testlib: return valid ? testlib::kValid : testlib::kInvalid;
    case Judge::none:
    case Judge::cms: break;
  }
  return valid ? 0 : 1;
}

}  // namespace validate
