// The strict reader of test inputs against a table of near-valid inputs:
// each byte-level deviation from the format, each bound and each tree fault,
// with the line and column of the first fault. Every expected message is
// worked out from the format by hand: lines and columns count from 1, the
// column is the byte where the input stops being what the format allows.
// Then spoiled trees against a second reading of the format, by lines.
#include "setter_validate.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../model/gen.hpp"
#include "../support/seed.hpp"
#include "setter_generate.hpp"

namespace {

struct Case {
  const char* why;
  std::string input;
  int maxN;
  // Empty: the input is valid.
  std::string refusal;
};

std::string pathInput(int n) {
  std::string s = std::to_string(n) + "\n";
  for (int i = 1; i < n; ++i) s += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  return s;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      // Valid inputs, at the bounds.
      {"one vertex, no pair", "1\n", 5004, ""},
      {"one pair", "2\n2 1\n", 5004, ""},
      {"the README's tree", "7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n", 5004, ""},
      {"the largest count", pathInput(5004), 5004, ""},
      {"the count at a smaller --max-n", pathInput(5), 5, ""},
      // The count line.
      {"empty input", "", 5004,
       "line 1, column 1: expected the vertex count, found the end of the input"},
      {"empty first line", "\n2\n1 2\n", 5004,
       "line 1, column 1: expected the vertex count, found an empty line"},
      {"a sign", "+7\n", 5004, "line 1, column 1: expected the vertex count, found '+7'"},
      {"a minus", "-2\n", 5004, "line 1, column 1: expected the vertex count, found '-2'"},
      {"a word", "seven\n", 5004, "line 1, column 1: expected the vertex count, found 'seven'"},
      {"a leading zero", "007\n", 5004,
       "line 1, column 1: expected the vertex count without a leading zero, found '007'"},
      {"zero", "0\n", 5004, "line 1: the vertex count 0 violates the range [1, 5004]"},
      {"one above the capacity", "5005\n", 5004,
       "line 1: the vertex count 5005 violates the range [1, 5004]"},
      {"above --max-n", pathInput(6), 5, "line 1: the vertex count 6 violates the range [1, 5]"},
      {"--max-n=1 takes one vertex alone", "2\n1 2\n", 1,
       "line 1: the vertex count 2 violates the range [1, 1]"},
      // 33 digits are read, 32 echoed.
      {"forty digits, cut short", std::string(40, '9') + "\n", 5004,
       "line 1: the vertex count " + std::string(32, '9') + "... violates the range [1, 5004]"},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "2\n1 2\n",
       5004, "line 1, column 1: expected the vertex count, found a byte-order mark"},
      {"a space before the count", " 2\n1 2\n", 5004,
       "line 1, column 1: expected the vertex count, found a space"},
      {"a space after the count", "2 \n1 2\n", 5004,
       "line 1, column 2: expected the end of the line after the vertex count, found a space"},
      {"CRLF after the count", "2\r\n1 2\r\n", 5004,
       "line 1, column 2: expected the end of the line after the vertex count, found a carriage "
       "return"},
      {"the count alone, no line feed", "1", 5004,
       "line 1, column 2: expected the end of the line after the vertex count, found the end of "
       "the input"},
      {"a pair on the count's line", "2 1 2\n", 5004,
       "line 1, column 2: expected the end of the line after the vertex count, found a space"},
      // The pair lines.
      {"an empty line before a pair", "2\n\n1 2\n", 5004,
       "line 2, column 1: expected the first label, found an empty line"},
      {"a tab between the labels", "2\n1\t2\n", 5004,
       "line 2, column 2: expected a space after the first label, found a tab"},
      {"two spaces between the labels", "2\n1  2\n", 5004,
       "line 2, column 3: expected the second label, found a space"},
      {"a pair split over two lines", "2\n1\n2\n", 5004,
       "line 2, column 2: expected a space after the first label, found the end of the line"},
      {"text glued to the last label", "2\n1 2abc\n", 5004,
       "line 2, column 4: expected the end of the line after the second label, found 'abc'"},
      {"a space at the end of a pair", "3\n1 2 \n2 3\n", 5004,
       "line 2, column 4: expected the end of the line after the second label, found a space"},
      {"CRLF after a pair", "2\n1 2\r\n", 5004,
       "line 2, column 4: expected the end of the line after the second label, found a carriage "
       "return"},
      {"no final line feed", "3\n1 2\n2 3", 5004,
       "line 3, column 4: expected the end of the line after the second label, found the end of "
       "the input"},
      {"a vertical tab", "2\n1\v2\n", 5004,
       "line 2, column 2: expected a space after the first label, found '\\x0B'"},
      {"a form feed", "2\n1 2\f\n", 5004,
       "line 2, column 4: expected the end of the line after the second label, found '\\x0C'"},
      {"a control byte", "2\n1 \x01\n", 5004,
       "line 2, column 3: expected the second label, found '\\x01'"},
      {"a byte above ASCII", "2\n\xFF 2\n", 5004,
       "line 2, column 1: expected the first label, found '\\xFF'"},
      {"a sign on a label", "3\n+1 2\n2 3\n", 5004,
       "line 2, column 1: expected the first label, found '+1'"},
      {"a leading zero on the first label", "3\n01 2\n2 3\n", 5004,
       "line 2, column 1: expected the first label without a leading zero, found '01'"},
      {"a leading zero on the second label", "3\n1 2\n2 03\n", 5004,
       "line 3, column 3: expected the second label without a leading zero, found '03'"},
      {"the input ends before a pair", "3\n1 2\n", 5004,
       "line 3, column 1: expected the first label, found the end of the input"},
      {"the input ends after a first label", "3\n1 2\n2 ", 5004,
       "line 3, column 3: expected the second label, found the end of the input"},
      // Labels out of range: the line alone.
      {"a label zero", "3\n0 1\n1 2\n", 5004,
       "line 2: the first label 0 violates the range [1, 3]"},
      {"a label above n", "3\n1 2\n2 4\n", 5004,
       "line 3: the second label 4 violates the range [1, 3]"},
      {"a label of five digits", "3\n10000 1\n", 5004,
       "line 2: the first label 10000 violates the range [1, 3]"},
      // After the last pair.
      {"an empty line after the last pair", "2\n1 2\n\n", 5004,
       "line 3, column 1: expected the end of the input after the last pair, found an empty line"},
      {"a pair too many", "2\n1 2\n2 1\n", 5004,
       "line 3, column 1: expected the end of the input after the last pair, found '2'"},
      {"a pair after a lone vertex", "1\n1 1\n", 5004,
       "line 2, column 1: expected the end of the input after the vertex count, found '1'"},
      {"a NUL byte at the end", std::string("2\n1 2\n\0", 7), 5004,
       "line 3, column 1: expected the end of the input after the last pair, found '\\x00'"},
      {"a long word at the end, cut short", "2\n1 2\n" + std::string(40, 'x'), 5004,
       "line 3, column 1: expected the end of the input after the last pair, found '" +
           std::string(32, 'x') + "...'"},
      // Tree faults, at the pair that makes them.
      {"a pair v v", "3\n1 2\n2 2\n", 5004, "line 3: the pair 2 2 joins vertex 2 to itself"},
      {"a repeated pair, reversed", "3\n1 2\n2 1\n", 5004,
       "line 3: the pair 2 1 repeats the pair on line 2"},
      {"a repeated pair after others", "4\n3 4\n1 2\n3 4\n", 5004,
       "line 4: the pair 3 4 repeats the pair on line 2"},
      {"a triangle", "4\n1 2\n2 3\n3 1\n", 5004, "line 4: the pair 3 1 closes a cycle"},
      {"a cycle closed by a later pair", "5\n1 2\n3 4\n2 3\n4 1\n", 5004,
       "line 5: the pair 4 1 closes a cycle"},
      // The first fault in the input's order wins: the cycle on line 4
      // before the malformed label on line 5.
      {"a cycle before a bad token", "5\n1 2\n2 3\n1 3\nx 4\n", 5004,
       "line 4: the pair 1 3 closes a cycle"},
  };
  return table;
}

TEST(Validate, TableOfNearValidInputs) {
  for (const Case& c : cases()) {
    std::stringbuf in(c.input);
    std::string err;
    const bool ok = validate::check(in, c.maxN, err);
    EXPECT_EQ(ok, c.refusal.empty()) << c.why;
    EXPECT_EQ(err, c.refusal) << c.why;
  }
}

// A stream that never ends, so that a reader that waits for its end hangs.
class Endless : public std::streambuf {
 public:
  explicit Endless(std::string head, char fill) : head_(std::move(head)), fill_(fill) {}

 protected:
  int_type underflow() override {
    if (pos_ < head_.size()) {
      buf_ = head_[pos_++];
    } else {
      buf_ = fill_;
    }
    setg(&buf_, &buf_, &buf_ + 1);
    return traits_type::to_int_type(buf_);
  }

 private:
  std::string head_;
  std::size_t pos_ = 0;
  char fill_;
  char buf_ = 0;
};

TEST(Validate, EndlessInputsAreRefusedAfterABoundedRead) {
  {
    // An endless number: refused after 33 digits.
    Endless in("", '7');
    std::string err;
    EXPECT_FALSE(validate::check(in, 5004, err));
    EXPECT_EQ(err, "line 1: the vertex count " + std::string(32, '7') +
                       "... violates the range [1, 5004]");
  }
  {
    // Endless bytes after the last pair: the first one is the fault.
    Endless in("2\n1 2\n", 'z');
    std::string err;
    EXPECT_FALSE(validate::check(in, 5004, err));
    EXPECT_EQ(err, "line 3, column 1: expected the end of the input after the last pair, found '" +
                       std::string(32, 'z') + "...'");
  }
  {
    // Endless line feeds: the first empty line.
    Endless in("3\n1 2\n", '\n');
    std::string err;
    EXPECT_FALSE(validate::check(in, 5004, err));
    EXPECT_EQ(err, "line 3, column 1: expected the first label, found an empty line");
  }
}

// The format written out a second way, by whole lines and patterns: an
// input is valid when it ends in a line feed, its lines are the count and
// n - 1 pairs, and the pairs join n vertices without a cycle.
bool modelValid(const std::string& input, int maxN) {
  if (input.empty() || input.back() != '\n') return false;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i + 1 <= input.size(); ++i) {
    if (input[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += input[i];
    }
  }
  static const std::regex count("[1-9][0-9]{0,3}");
  static const std::regex pair("([1-9][0-9]{0,3}) ([1-9][0-9]{0,3})");
  if (!std::regex_match(lines[0], count)) return false;
  const int n = std::stoi(lines[0]);
  if (n > maxN || lines.size() != static_cast<std::size_t>(n)) return false;
  std::vector<int> part(static_cast<std::size_t>(n) + 1);
  std::iota(part.begin(), part.end(), 0);
  for (int i = 1; i < n; ++i) {
    std::smatch m;
    if (!std::regex_match(lines[static_cast<std::size_t>(i)], m, pair)) return false;
    const int a = std::stoi(m[1]);
    const int b = std::stoi(m[2]);
    if (a > n || b > n) return false;
    // Merge by relabelling: the trees are small.
    const int pa = part[static_cast<std::size_t>(a)];
    const int pb = part[static_cast<std::size_t>(b)];
    if (pa == pb) return false;
    for (int& p : part) p = p == pa ? pb : p;
  }
  return true;
}

TEST(Validate, AgreesWithALineModelOnSpoiledTrees) {
  // Small generated trees, each spoiled by up to three byte edits drawn from
  // the bytes that matter to the format; the reader and the model must agree
  // on every one, and every refusal must name its line.
  static const std::regex refusal("line [1-9][0-9]*(, column [1-9][0-9]*)?: .+");
  const std::string bytes = std::string("0123456789 \n\r\t+-ax\xEF\v", 21);
  gen::Rng rng(baseSeed() * 1000003 + 14);
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    const int n = rng.uniform(1, 12);
    generate::Pairs pairs;
    std::string err;
    ASSERT_TRUE(generate::pairs("prufer", n, rng.next(), true, pairs, err));
    std::string input = generate::text(n, pairs);
    for (int edits = rng.uniform(0, 3); edits > 0; --edits) {
      const auto at = static_cast<std::size_t>(rng.uniform(0, static_cast<int>(input.size())));
      const char b =
          bytes[static_cast<std::size_t>(rng.uniform(0, static_cast<int>(bytes.size()) - 1))];
      switch (rng.uniform(0, 2)) {
        case 0:
          input.insert(at, 1, b);
          break;
        case 1:
          if (at < input.size()) input.erase(at, 1);
          break;
        default:
          if (at < input.size()) input[at] = b;
          break;
      }
    }
    const int maxN = rng.uniform(1, 12);
    std::stringbuf in(input);
    const bool ok = validate::check(in, maxN, err);
    ASSERT_EQ(ok, modelValid(input, maxN)) << "input '" << input << "', --max-n=" << maxN << ": "
                                           << err << " (CHECKER_SEED=" << baseSeed() << ")";
    if (ok) {
      ++valid;
    } else {
      ASSERT_TRUE(std::regex_match(err, refusal)) << err;
    }
  }
  // Both sides of the agreement were tried.
  EXPECT_GT(valid, 1000);
  EXPECT_LT(valid, 19000);
}

}  // namespace
