#include "judge_order.hpp"

#include <algorithm>

#include "echo.hpp"
#include "tree.hpp"

namespace {

// testlib's white space: anything else is part of a token.
bool isTokenSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// No integer token is longer than this.
constexpr std::size_t kWidest = 20;
// A token is kept up to this many bytes: enough for its echo to show that
// it goes on, and no endless token can keep the reader busy.
constexpr std::size_t kKept = 33;

// The tokens of one file. `held`: bytes already taken from `in` that begin
// the first token (the start of a byte-order mark that did not go on as one).
// `gap`: the white space before the last token read, its first kKept bytes.
struct Tokens {
  std::streambuf& in;
  std::string held;
  std::string gap;
};

// One token as read: its first kKept bytes, or empty at the end of the file.
std::string nextToken(Tokens& from) {
  std::streambuf& in = from.in;
  int c = in.sgetc();
  std::string t;
  t.swap(from.held);
  from.gap.clear();
  if (t.empty()) {
    while (isTokenSpace(c)) {
      if (from.gap.size() < kKept) from.gap += static_cast<char>(c);
      c = in.snextc();
    }
  }
  while (c != EOF && !isTokenSpace(c) && t.size() < kKept) {
    t += static_cast<char>(c);
    c = in.snextc();
  }
  return t;
}

enum class Parsed { integer, notInteger, beyond32Bits };

// Parses a whole token as testlib's 32-bit integer.
Parsed parseInt(const std::string& t, long long& value) {
  if (t.size() > kWidest) return Parsed::notInteger;
  const bool negative = t[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  if (first == t.size()) return Parsed::notInteger;
  // "0" alone is the only digit string that may start with a zero.
  if (t[first] == '0' && (t.size() > first + 1 || negative)) return Parsed::notInteger;
  long long v = 0;
  for (std::size_t k = first; k < t.size(); ++k) {
    if (t[k] < '0' || t[k] > '9') return Parsed::notInteger;
    // Saturates far below overflow: anything this large is beyond 32 bits.
    if (v < (1LL << 40)) v = v * 10 + (t[k] - '0');
  }
  value = negative ? -v : v;
  if (value < -2147483648LL || value > 2147483647LL) return Parsed::beyond32Bits;
  return Parsed::integer;
}

// The white space `gap` as a message names it.
std::string named(const std::string& gap) {
  if (gap.empty()) return "nothing";
  if (gap == " ") return "one space";
  if (gap == "\n") return "one line feed";
  return "'" + echoToken(gap) + "'";
}

// With `exact` (space_change_sensitive), a format defect in `out` unless the
// white space before the token just read, `got`, is `want`; `what` names the
// place ("before the first label").
bool spacedAsWritten(bool exact, const std::string& got, const std::string& want,
                     const std::string& where, const std::string& what, Listing& out) {
  if (!exact || got == want) return true;
  out.defect = Listing::Defect::format;
  out.reason = where + "expected " + named(want) + " " + what + ", found " + named(got) +
               " (space_change_sensitive)";
  return false;
}

// Reads the number named `noun` (prefixed by `where` in messages) into
// `value`; on a defect fills `out` and returns false. Range is the caller's.
// With `exact`, the white space before it must be `gap`.
bool readInt(Tokens& in, const std::string& where, const char* noun, long long& value,
             Listing& out, bool exact, const char* gap) {
  const std::string t = nextToken(in);
  if (!t.empty() && !spacedAsWritten(exact, in.gap, gap, where, std::string("before the ") + noun, out)) {
    return false;
  }
  if (t.empty()) {
    out.defect = Listing::Defect::format;
    out.reason = where + "expected the " + noun + ", found the end of the file";
    return false;
  }
  switch (parseInt(t, value)) {
    case Parsed::integer:
      return true;
    case Parsed::notInteger:
      out.reason = where + "the " + noun + " is not an integer: '" + echoToken(t) + "'";
      break;
    case Parsed::beyond32Bits:
      out.reason = where + "the " + noun + " " + t + " does not fit in 32 bits";
      break;
  }
  out.defect = Listing::Defect::format;
  return false;
}

// Skips a UTF-8 byte-order mark at the start of `in`. Only the whole mark
// is skipped: returns the bytes of a partial one, taken from `in`, which
// then begin the first token.
std::string bomStart(std::streambuf& in) {
  static const char kBom[] = "\xEF\xBB\xBF";
  std::string taken;
  int c = in.sgetc();
  while (taken.size() < 3 && c == static_cast<unsigned char>(kBom[taken.size()])) {
    taken += static_cast<char>(c);
    c = in.snextc();
  }
  return taken.size() == 3 ? "" : taken;
}

Listing wrong(std::string reason) {
  Listing l;
  l.defect = Listing::Defect::wrong;
  l.reason = std::move(reason);
  return l;
}

// Reads the two labels of one pair into `label`, each in [1, n]; false
// with `out`'s defect set otherwise. `first`: nothing may stand before the
// pair (it opens a file without a count line).
bool readLabels(Tokens& tokens, const std::string& where, bool first, int n, bool exactSpace,
                int (&label)[2], Listing& out) {
  long long v = 0;
  for (int side = 0; side < 2; ++side) {
    const char* noun = side == 0 ? "first label" : "second label";
    // As written: one space between the labels, each line ended by a line
    // feed, nothing before the first token.
    const char* gap = side == 1 ? " " : first ? "" : "\n";
    if (!readInt(tokens, where, noun, v, out, exactSpace, gap)) return false;
    if (v < 1 || v > n) {
      out = wrong(where + "the " + noun + " " + std::to_string(v) + " violates the range [1, " +
                  std::to_string(n) + "]");
      return false;
    }
    label[side] = static_cast<int>(v);
  }
  return true;
}

// Nothing may follow the last pair; `lines`: the file holds a line, whose
// last one ends in its line feed (a file of no line is empty).
void readEnd(Tokens& tokens, bool lines, bool exactSpace, Listing& out) {
  const std::string t = nextToken(tokens);
  if (!t.empty()) {
    out.defect = Listing::Defect::format;
    out.reason = "expected the end of the file, found '" + echoToken(t) + "'";
    return;
  }
  spacedAsWritten(exactSpace, tokens.gap, lines ? "\n" : "", "",
                  lines ? "after the last line" : "in the file", out);
}

}  // namespace

bool onlySpaceLeft(std::streambuf& in) {
  int c = in.sgetc();
  while (isTokenSpace(c)) c = in.snextc();
  return c == EOF;
}

Listing readListing(std::streambuf& in, int n, bool withCount, const std::vector<int>& keys,
                    bool skipBom, bool exactSpace) {
  Tokens tokens{in, skipBom ? bomStart(in) : "", ""};
  Listing out;
  if (withCount) {
    long long v = 0;
    if (!readInt(tokens, "", "vertex count", v, out, exactSpace, "")) return out;
    if (v != n) {
      return wrong("the vertex count " + std::to_string(v) + " is not the test's " +
                   std::to_string(n));
    }
  }
  // firstPair[k]: the pair that listed the edge of keys[k], 0 if none yet.
  std::vector<int> firstPair(keys.size(), 0);
  out.pairs.reserve(keys.size());
  for (int i = 1; i < n; ++i) {
    const std::string where = "pair " + std::to_string(i) + ": ";
    int label[2];
    if (!readLabels(tokens, where, i == 1 && !withCount, n, exactSpace, label, out)) return out;
    const std::string pair = std::to_string(label[0]) + " " + std::to_string(label[1]);
    const int key = edgeKey(label[0], label[1]);
    const auto it = std::lower_bound(keys.begin(), keys.end(), key);
    if (it == keys.end() || *it != key) return wrong(where + pair + " is not an edge of the tree");
    int& seen = firstPair[static_cast<std::size_t>(it - keys.begin())];
    if (seen != 0) return wrong(where + pair + " repeats the edge of pair " + std::to_string(seen));
    seen = i;
    out.pairs.emplace_back(label[0], label[1]);
  }
  readEnd(tokens, withCount || n > 1, exactSpace, out);
  return out;
}
