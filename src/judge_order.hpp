// Reading an order of the test's edges from a contestant's output or the
// jury's answer, with testlib's token rules, so that verdicts match what a
// testlib checker would give.
#pragma once

#include <streambuf>
#include <string>
#include <utility>
#include <vector>

// What a listing read from OUT or ANS turned out to be.
struct Listing {
  // ok: a valid order; format: a presentation error; wrong: a wrong answer.
  enum class Defect { ok, format, wrong };
  Defect defect = Defect::ok;
  // For a defect: one line (no newline) naming the pair and the reason.
  std::string reason;
  // For ok: the n - 1 pairs in the order read, each an edge of the tree, each
  // edge once, in either orientation.
  std::vector<std::pair<int, int>> pairs;
};

// True when `in` holds nothing more but testlib's white space (space, tab,
// CR, LF); reads up to the first other byte.
bool onlySpaceLeft(std::streambuf& in);

// Reads the n - 1 pairs of an order of the test's tree of n vertices from
// `in` (after the count n when `withCount`), each an edge in `keys`
// (edgeKeys of the tree), then the end of the file; with `skipBom`, a UTF-8
// byte-order mark (EF BB BF) that opens the file is skipped, as testlib skips
// one at the start of the contestant's output. Tokens are testlib's: runs of
// bytes other than its white space; an integer is an optional '-' and
// digits, no '+', no leading zero, no "-0", at most 20 bytes, within 32 bits.
// A token that breaks these rules, the end where a number is due, and any
// token after the last pair are format defects; a label outside 1..n, a
// count other than n, a pair that is no edge, an edge given twice are wrong.
// With `exactSpace` the white space must be as --emit writes it: one space
// between a pair's labels, a line feed after each line, nothing else; any
// other is a format defect.
Listing readListing(std::streambuf& in, int n, bool withCount, const std::vector<int>& keys,
                    bool skipBom, bool exactSpace = false);
