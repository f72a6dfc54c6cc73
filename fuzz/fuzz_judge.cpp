// libFuzzer harness: one whole run of the tool per input, in process, with
// the tables put back to their start-up state after each run. Any broken
// property aborts, which libFuzzer records as a finding with its input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "judge.hpp"
#include "model/model.hpp"
#include "support/explained.hpp"
#include "support/reset.hpp"
#include "tree.hpp"

namespace {

[[noreturn]] void broken(const char* property, const std::string& out, const std::string& err,
                         const std::string& want = "") {
  std::fprintf(stderr, "broken property: %s\nstdout: \"%s\"\nstderr: \"%s\"\n", property,
               out.c_str(), err.c_str());
  if (!want.empty()) std::fprintf(stderr, "the model: %s\n", want.c_str());
  std::abort();
}

// The model's depths are brute force: compared only up to this many vertices,
// so that large inputs keep the fuzzer fast. Larger trees still have their
// tree check compared.
constexpr int kModelLimit = 60;
// The brute force of the best depth is exponential in n: compared up to here.
constexpr int kBestLimit = 11;
// The largest accepted tree that is also run under --best.
constexpr int kBestRunLimit = 1000;

// The model's outcome for a listing, the depths left out above kModelLimit.
model::Expected modelOutcome(const model::Tree& t) {
  if (t.n <= kModelLimit || !model::isTree(t)) return model::expected(t);
  return {0, "", ""};
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What an input must give when every number up to the last label stands as a
// whole token of its own: an optional sign and decimal digits between white
// space. Such input is either refused (it ends early or a number is out of
// range) or is a listing that the model can judge.
enum class Plain { kUnknown, kRefused, kListing };

Plain readPlain(const std::string& text, model::Tree& t) {
  size_t pos = 0;
  // The next number; kUnknown for a token that is not a plain number.
  auto next = [&](long long& value) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    if (pos == text.size()) return Plain::kRefused;
    const size_t start = pos;
    while (pos < text.size() && !isSpace(text[pos])) ++pos;
    size_t i = start;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i == pos) return Plain::kUnknown;
    value = 0;
    for (; i < pos; ++i) {
      if (text[i] < '0' || text[i] > '9') return Plain::kUnknown;
      if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');
    }
    // The tool refuses any number written with more than 4096 bytes.
    if (pos - start > 4096) return Plain::kRefused;
    if (negative) value = -value;
    return Plain::kListing;
  };
  long long v = 0;
  if (Plain p = next(v); p != Plain::kListing) return p;
  if (v < 1 || v > N - 1) return Plain::kRefused;
  t.n = static_cast<int>(v);
  t.edges.clear();
  for (int i = 1; i < t.n; ++i) {
    int label[2];
    for (int& l : label) {
      if (Plain p = next(v); p != Plain::kListing) return p;
      if (v < 1 || v > t.n) return Plain::kRefused;
      l = static_cast<int>(v);
    }
    t.edges.emplace_back(label[0], label[1]);
  }
  return Plain::kListing;
}

// Reads "Recursion depth of your solution: A\nRecursion depth of std solution: B",
// A and B decimal numbers without sign or leading zero, into a and b.
bool parseReport(const std::string& out, int& a, int& b) {
  const std::string first = "Recursion depth of your solution: ";
  const std::string second = "\nRecursion depth of std solution: ";
  size_t pos = 0;
  auto number = [&](int& value) {
    const size_t start = pos;
    value = 0;
    while (pos < out.size() && out[pos] >= '0' && out[pos] <= '9' && pos - start < 6) {
      value = value * 10 + (out[pos++] - '0');
    }
    const size_t len = pos - start;
    return len > 0 && (len == 1 || out[start] != '0');
  };
  if (out.compare(0, first.size(), first) != 0) return false;
  pos = first.size();
  if (!number(a) || out.compare(pos, second.size(), second) != 0) return false;
  pos += second.size();
  return number(b) && pos == out.size();
}

// Every decomposition of n vertices by edge cuts halves a component at best
// and removes one vertex at worst, so its depth lies in ceil(log2 n)..n-1.
bool depthInRange(int depth, int n) {
  int low = 0;
  while ((1 << low) < n) ++low;
  return low <= depth && depth <= n - 1;
}

// Accepted trees are run under --explain and --dot only up to this many
// vertices: under the sanitizers the text of a larger one costs many times
// its bare run, and the differential tests cover them up to the capacity.
constexpr int kOptionsLimit = 1000;

// Runs the input again under --explain --best and under --dot: the same
// refusal when the bare run refused; else an explanation whose levels reach
// exactly the report's depths (and are the model's up to kModelLimit
// vertices), with a best order no deeper than either, and a graph with one
// edge line per pair.
void checkOptions(const std::string& text, int status, const std::string& bareErr,
                  const model::Tree& read, int yourDepth, int stdDepth) {
  std::string out[2];
  std::string err[2];
  for (int k = 0; k < 2; ++k) {
    std::stringbuf in(text);
    Options opt;
    opt.explain = k == 0;
    opt.best = k == 0;
    opt.dot = k == 1;
    const int got = judge(in, out[k], err[k], opt);
    resetTables();
    if (got != status || err[k] != bareErr)
      broken("the options refuse as the bare tool", out[k], err[k], bareErr);
  }
  if (status != 0) {
    if (!out[0].empty() || !out[1].empty())
      broken("a refusal prints nothing under the options", out[0], out[1]);
    return;
  }
  Explained shown;
  const std::string wrong = readExplained(out[0], shown);
  if (!wrong.empty()) broken("the explanation has its layout", out[0], wrong);
  if (shown.orders.size() != 3 || shown.orders[0].depth != yourDepth ||
      shown.orders[1].depth != stdDepth) {
    broken("the explanation's depths are the report's", out[0], "");
  }
  if (shown.orders[2].depth > std::min(yourDepth, stdDepth)) {
    broken("the best order is no deeper than either", out[0], "");
  }
  for (int k = 0; k < 3; ++k) {
    const std::vector<int>& level = shown.orders[static_cast<size_t>(k)].level;
    if (level.size() != read.edges.size()) broken("the table has a row per pair", out[0], "");
    const int deepest = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
    if (deepest != shown.orders[static_cast<size_t>(k)].depth)
      broken("the largest level is the depth", out[0], "");
  }
  if (read.n <= kModelLimit) {
    const std::vector<model::Place> yours = model::cutOrderPlaces(read);
    const std::vector<model::Place> ref = model::referencePlaces(read);
    for (size_t i = 0; i < read.edges.size(); ++i) {
      if (shown.orders[0].level[i] != yours[i].level || shown.orders[1].level[i] != ref[i].level) {
        broken("the explanation's levels are the model's", out[0], "");
      }
    }
  }
  const std::string& graph = out[1];
  const std::string head = "graph checker {\n";
  if (graph.compare(0, head.size(), head) != 0 || graph.size() < 2 ||
      graph.compare(graph.size() - 2, 2, "}\n") != 0) {
    broken("the graph is one graph block", graph, "");
  }
  size_t edges = 0;
  for (size_t at = graph.find(" -- "); at != std::string::npos; at = graph.find(" -- ", at + 1))
    ++edges;
  if (edges != read.edges.size()) broken("the graph has an edge per pair", graph, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::stringbuf in(text);
  std::string out;
  std::string err;
  const int status = judge(in, out, err);

  // The tree as the tool read it, taken before the tables are reset.
  model::Tree read;
  if (status == 0) {
    read.n = n;
    for (int i = 1; i < n; ++i) read.edges.emplace_back(X[i], Y[i]);
  }
  resetTables();

  if (status != 0 && status != 1) broken("status is 0 or 1", out, err);
  if (status == 1) {
    if (!out.empty()) broken("a refusal prints no report", out, err);
    if (err.empty() || err.find('\n') != err.size() - 1) {
      broken("a refusal is one line on stderr", out, err);
    }
    checkOptions(text, status, err, read, -1, -1);
  } else {
    if (!err.empty()) broken("a report comes with an empty stderr", out, err);
    // The tool accepted a listing: it must be a tree, and the report must
    // hold the model's depths for that tree.
    const model::Expected want = modelOutcome(read);
    if (want.status != 0) broken("an accepted listing is a tree", out, err);
    if (read.n <= kModelLimit && out != want.out) {
      broken("the report is the model's", out, err, want.out);
    }
    int a = 0;
    int b = 0;
    if (!parseReport(out, a, b)) broken("the report has two lines of one number each", out, err);
    if (!depthInRange(a, read.n) || !depthInRange(b, read.n)) {
      broken("both depths lie in ceil(log2 n)..n-1", out, err);
    }
    if (read.n <= kOptionsLimit) checkOptions(text, status, err, read, a, b);
  }

  // --best: the same outcome with a third line, its depth no deeper than
  // either order and, where the brute force is cheap, the least of all; the
  // best listing, fed back, reaches that depth. Accepted trees above
  // kBestRunLimit vertices are left out: a second instrumented run of the
  // reference decomposition on the corpus' 5004-vertex stars takes seconds.
  if (status != 0 || read.n <= kBestRunLimit) {
    std::stringbuf again(text);
    std::string bestOut;
    std::string bestErr;
    Options opt;
    opt.best = true;
    const int bestStatus = judge(again, bestOut, bestErr, opt);
    resetTables();
    if (bestStatus != status || bestErr != err)
      broken("--best refuses as the bare tool does", bestOut, bestErr);
    if (status == 0) {
      const std::string line = "\nRecursion depth of best solution: ";
      if (bestOut.compare(0, out.size() + line.size(), out + line) != 0) {
        broken("--best adds a line to the bare report", bestOut, bestErr, out);
      }
      const int c = std::atoi(bestOut.c_str() + out.size() + line.size());
      int a = 0;
      int b = 0;
      parseReport(out, a, b);
      if (bestOut != out + line + std::to_string(c) || !depthInRange(c, read.n) || c > a || c > b) {
        broken("the best depth is a depth no deeper than both orders", bestOut, bestErr);
      }
      if (read.n <= kBestLimit && c != model::bestDepth(read)) {
        broken("the best depth is the brute force's", bestOut, bestErr,
               std::to_string(model::bestDepth(read)));
      }
      // Two more whole runs, on the trees the model judges.
      if (read.n <= kModelLimit) {
        std::stringbuf source(text);
        opt = Options();
        opt.emit = Options::Emit::best;
        std::string listing;
        judge(source, listing, bestErr, opt);
        resetTables();
        std::stringbuf back(listing);
        std::string report;
        judge(back, report, bestErr);
        resetTables();
        if (report.compare(0, 34, "Recursion depth of your solution: ") != 0 ||
            std::atoi(report.c_str() + 34) != c) {
          broken("the best listing reaches the best depth", listing, report);
        }
      }
    }
  }

  model::Tree plain;
  switch (readPlain(text, plain)) {
    case Plain::kUnknown:
      break;
    case Plain::kRefused:
      if (status != 1) broken("input that ends early or leaves a range is refused", out, err);
      break;
    case Plain::kListing: {
      const model::Expected want = modelOutcome(plain);
      if (status != want.status || err != want.err || (plain.n <= kModelLimit && out != want.out)) {
        broken("a plain listing gets the model's outcome", out, err,
               "status " + std::to_string(want.status) + ", stdout \"" + want.out +
                   "\", stderr \"" + want.err + "\"");
      }
      break;
    }
  }
  return 0;
}
