// libFuzzer harness: one whole run of the tool per input, in process, with
// the tables put back to their start-up state after each run. Any broken
// property aborts, which libFuzzer records as a finding with its input.
// Each input is run bare, as standard input (and again under --explain
// --best and --dot, see checkOptions), through the strict reader of
// --validate (see checkStrict), and in judge mode, split at '|' into IN, OUT,
// ANS and a word of flags (see judgeRun).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "report.hpp"
#include "model/model.hpp"
#include "judge_mode.hpp"
#include "support/explained.hpp"
#include "tree.hpp"
#include "tree_read.hpp"
#include "setter_validate.hpp"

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

// Reads the number at `pos` of `s` into `value`, decimal digits without sign
// or leading zero, at most `digits` of them, and moves `pos` past them.
bool decimalAt(const std::string& s, size_t& pos, size_t digits, long& value) {
  const size_t start = pos;
  value = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < digits) {
    value = value * 10 + (s[pos++] - '0');
  }
  const size_t len = pos - start;
  return len > 0 && (len == 1 || s[start] != '0');
}

// Reads "Recursion depth of your solution: A\nRecursion depth of std solution: B",
// A and B decimal numbers without sign or leading zero, into a and b.
bool parseReport(const std::string& out, int& a, int& b) {
  const std::string first = "Recursion depth of your solution: ";
  const std::string second = "\nRecursion depth of std solution: ";
  size_t pos = 0;
  auto number = [&](int& value) {
    long got = 0;
    const bool ok = decimalAt(out, pos, 6, got);
    value = static_cast<int>(got);
    return ok;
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
    ListingOptions opt;
    opt.explain = k == 0;
    opt.best = k == 0;
    opt.dot = k == 1;
    const int got = runListing(in, out[k], err[k], opt);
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

// ---- The strict reader of --validate

// Reads the place at the head of a strict refusal, "line L, column C: " or
// "line L: " (column 0 then), L and C decimal numbers from 1 without sign or
// leading zero. Returns the length of the head, or 0 when there is none.
size_t strictPlace(const std::string& err, long& line, long& column) {
  size_t pos = 5;
  if (err.compare(0, 5, "line ") != 0 || !decimalAt(err, pos, 9, line) || line == 0) return 0;
  column = 0;
  if (err.compare(pos, 9, ", column ") == 0) {
    pos += 9;
    if (!decimalAt(err, pos, 9, column) || column == 0) return 0;
  }
  if (err.compare(pos, 2, ": ") != 0) return 0;
  return pos + 2;
}

// True when `what`, the "found" of a strict refusal, names the byte of `text`
// at `at` (the first of its line when `first`): white space and the end by
// name, anything else as an echo that starts with that byte.
bool standsAt(const std::string& what, const std::string& text, size_t at, bool first) {
  if (at >= text.size()) return what == "the end of the input";
  const int c = static_cast<unsigned char>(text[at]);
  if (c == '\n') return what == (first ? "an empty line" : "the end of the line");
  if (c == '\r') return what == "a carriage return";
  if (c == '\t') return what == "a tab";
  if (c == ' ') return what == "a space";
  if (what == "a byte-order mark") return at == 0 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (what.size() < 3 || what[0] != '\'' || what.back() != '\'') return false;
  return c > 0x20 && c < 0x7f ? what[1] == c : what.compare(1, 2, "\\x") == 0;
}

// The strict reader on a text that must be valid: a listing the tool wrote
// of a tree it accepted.
void strictAccepts(const char* property, const std::string& text) {
  std::stringbuf in(text);
  std::string err;
  if (!validate::check(in, N - 1, err)) broken(property, text, err);
}

// Runs the input through the strict reader that --validate calls (the bare
// run gave `status`, and `read` when it accepted). A refusal is one
// printable line that names a place of the input: a line that exists and,
// with a column, a byte of that line or the end just after it, the byte it
// says it found; a pair it blames stands alone on the line it names. What
// the strict reader accepts the bare tool accepts as the same tree, and the
// input is that tree as the model writes it (the same count, the same pairs
// in the same order, nothing else). And every tree the bare tool accepts,
// written strictly (by the model, and as --emit=std lists it), is valid.
void checkStrict(const std::string& text, int status, const model::Tree& read) {
  std::stringbuf in(text);
  std::string err;
  if (validate::check(in, N - 1, err)) {
    if (status != 0) broken("what --validate accepts the bare tool accepts", text, err);
    // The strict format has one way to write a tree in a given order, and
    // the model writes it: so the bytes are the same count, the same pairs.
    if (text != model::format(read)) {
      broken("--validate accepts the bare tool's tree, strictly written", text,
             model::format(read));
    }
  } else {
    if (err.empty() || err.size() > 400) broken("a strict refusal is one short line", text, err);
    for (const char c : err) {
      if (c < 0x20 || c > 0x7e) broken("a strict refusal is one printable line", text, err);
    }
    long line = 0;
    long column = 0;
    const size_t head = strictPlace(err, line, column);
    if (head == 0) broken("a strict refusal starts with its line", text, err);
    // Where line `line` starts and ends (its line feed or the end).
    size_t start = 0;
    for (long l = 1; l < line; ++l) {
      start = text.find('\n', start);
      if (start == std::string::npos) {
        broken("a strict refusal names a line of the input", text, err);
      }
      ++start;
    }
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string said = err.substr(head);
    if (column > 0) {
      if (static_cast<size_t>(column - 1) > end - start) {
        broken("a strict refusal names a column of its line", text, err);
      }
      const size_t at = start + static_cast<size_t>(column - 1);
      const size_t found = said.find(", found ");
      if (said.compare(0, 9, "expected ") != 0 || found == std::string::npos) {
        broken("a strict refusal says what it expected and what it found", text, err);
      }
      const std::string what = said.substr(found + 8);
      if (!standsAt(what, text, at, column == 1)) {
        broken("a strict refusal finds what stands at its column", text, err);
      }
    } else if (said.compare(0, 9, "the pair ") == 0) {
      // The pair is written as the line holds it; a repeat names an
      // earlier line that holds the same two labels.
      int a = 0;
      int b = 0;
      long other = 0;
      char tail[16] = {};
      const int got = std::sscanf(said.c_str(), "the pair %d %d %15s", &a, &b, tail);
      const std::string written = std::to_string(a) + " " + std::to_string(b);
      if (got != 3 || text.substr(start, end - start) != written) {
        broken("a strict refusal blames the pair on its line", text, err);
      }
      if (std::sscanf(said.c_str(), "the pair %*d %*d repeats the pair on line %ld", &other) == 1) {
        size_t from = 0;
        for (long l = 1; l < other && other < line; ++l) from = text.find('\n', from) + 1;
        const std::string earlier = text.substr(from, text.find('\n', from) - from);
        if (other >= line ||
            (earlier != written && earlier != std::to_string(b) + " " + std::to_string(a))) {
          broken("a repeated pair repeats an earlier line", text, err);
        }
      }
    }
  }
  if (status != 0) return;
  strictAccepts("a tree the bare tool accepts, written strictly, is valid", model::format(read));
  if (read.n <= kOptionsLimit) {
    std::stringbuf source(text);
    ListingOptions opt;
    opt.emit = ListingOptions::Emit::std;
    std::string listing;
    std::string listingErr;
    runListing(source, listing, listingErr, opt);
    strictAccepts("the --emit=std listing is valid", listing);
  }
}

// ---- Judge mode

// A folder of its own for the files of judge-mode runs, made once, and
// removed with what the last run left in it when the fuzzer exits. A plain
// array: it must outlive the exit handler.
char workName[] = "/tmp/fuzz_judge.XXXXXX";

std::string workDir() {
  static const bool made = [] {
    if (mkdtemp(workName) == nullptr) std::abort();
    std::atexit([] {
      for (const char* f :
           {"/in", "/out", "/ans", "/result", "/stdout", "/stderr", "/fb/judgemessage.txt",
            "/fb/teammessage.txt", "/fb/score.txt", "/fb/score_multiplier.txt", "/fb", ""}) {
        char path[sizeof workName + 32];
        std::snprintf(path, sizeof path, "%s%s", workName, f);
        std::remove(path);
      }
    });
    return true;
  }();
  static_cast<void>(made);
  return workName;
}

void putFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// The file's text, or "<absent>" when there is none.
std::string getFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return "<absent>";
  std::string s;
  char buf[4096];
  for (size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, got);
  std::fclose(f);
  return s;
}

[[noreturn]] void judgeBroken(const char* property, const std::string& where,
                              const std::string& what) {
  std::fprintf(stderr, "broken judge-mode property: %s\n%s: \"%s\"\n", property, where.c_str(),
               what.c_str());
  std::abort();
}

// One message line: printable ASCII, a few hundred bytes, one newline at the
// end, and one of the given prefixes.
void checkLine(const std::string& where, const std::string& s,
               std::initializer_list<const char*> prefixes) {
  if (s.empty() || s.back() != '\n' || s.size() > 302) judgeBroken("one line", where, s);
  for (size_t k = 0; k + 1 < s.size(); ++k) {
    if (s[k] < 0x20 || s[k] > 0x7e) judgeBroken("printable ASCII", where, s);
  }
  for (const char* p : prefixes) {
    if (s.compare(0, std::strlen(p), p) == 0) return;
  }
  judgeBroken("the status's prefix", where, s);
}

// f as judge mode writes it: "1.0", "0.0", or "0." and digits.
bool isScore(const std::string& s) {
  if (s == "1.0\n" || s == "0.0\n") return true;
  if (s.size() < 4 || s.compare(0, 2, "0.") != 0 || s.back() != '\n') return false;
  for (size_t k = 2; k + 1 < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
  }
  return true;
}

// Reads "your depth A, NAME depth J" at the end of a message line.
bool depthsOf(const std::string& line, int& a, std::string& name, int& j) {
  const size_t at = line.find("your depth ");
  if (at == std::string::npos) return false;
  char word[16] = {};
  return std::sscanf(line.c_str() + at, "your depth %d, %15s depth %d", &a, word, &j) == 3 &&
         (name = word, true);
}

// The tree of IN when it is a plain listing that the model can judge.
bool plainTree(const std::string& in, model::Tree& t) {
  return readPlain(in, t) == Plain::kListing && t.n <= kModelLimit && model::isTree(t);
}

// Runs judge mode on text split at '|' into IN, OUT, ANS and flags, as the
// flags choose: k Kattis, c CMS (else testlib); s --score; l --output=listing;
// a --against=answer; d --against=std; b --against=best; u (Kattis)
// --score-file=multiplier; r a RESULT file, x RESULT -appes;
// m no ANS file; o no OUT file (for Kattis, a closed standard input).
void judgeRun(const std::string& text) {
  std::string part[4];
  size_t from = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t bar = k == 3 ? std::string::npos : text.find('|', from);
    part[k] = text.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  const std::string& flags = part[3];
  auto flag = [&flags](char c) { return flags.find(c) != std::string::npos; };
  const std::string dir = workDir();
  const std::string in = dir + "/in", out = dir + "/out", ans = dir + "/ans";
  const std::string result = dir + "/result", fb = dir + "/fb";
  const std::string sout = dir + "/stdout", serr = dir + "/stderr";
  for (const std::string& f : {in, out, ans, result, fb + "/judgemessage.txt",
                               fb + "/teammessage.txt", fb + "/score.txt",
                               fb + "/score_multiplier.txt"}) {
    unlink(f.c_str());
  }
  mkdir(fb.c_str(), 0755);
  putFile(in, part[0]);
  if (!flag('o')) putFile(out, part[1]);
  if (!flag('m')) putFile(ans, part[2]);

  const bool kattis = flag('k');
  const bool cms = !kattis && flag('c');
  std::vector<std::string> args{"checker"};
  if (cms) args.emplace_back("--judge=cms");
  if (flag('s')) args.emplace_back("--score");
  if (flag('l')) args.emplace_back("--output=listing");
  if (flag('a')) args.emplace_back("--against=answer");
  if (flag('d')) args.emplace_back("--against=std");
  if (flag('b')) args.emplace_back("--against=best");
  const bool multiplier = kattis && flag('u');
  if (multiplier) args.emplace_back("--score-file=multiplier");
  const bool withResult = !kattis && !cms && (flag('r') || flag('x'));
  if (kattis) {
    args.insert(args.end(), {in, ans, fb});
  } else if (cms) {
    args.insert(args.end(), {in, ans, out});
  } else {
    args.insert(args.end(), {in, out, ans});
    if (withResult) args.push_back(result);
    if (flag('x')) args.emplace_back("-appes");
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  const int inFd = kattis && !flag('o') ? open(out.c_str(), O_RDONLY) : -1;
  const int outFd = open(sout.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFd = open(serr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int status = judgeMode(static_cast<int>(argv.size()), argv.data(), inFd, outFd, errFd);
  for (const int fd : {inFd, outFd, errFd}) {
    if (fd >= 0) close(fd);
  }

  const std::string gotOut = getFile(sout);
  const std::string gotErr = getFile(serr);
  std::string message;  // the verdict line, wherever the protocol puts it
  if (kattis) {
    if (!gotOut.empty()) judgeBroken("Kattis writes nothing to stdout", "stdout", gotOut);
    const std::string jm = getFile(fb + "/judgemessage.txt");
    const std::string tm = getFile(fb + "/teammessage.txt");
    // The points go to one file alone, the other stays absent.
    const std::string sm = getFile(fb + (multiplier ? "/score_multiplier.txt" : "/score.txt"));
    const std::string other = getFile(fb + (multiplier ? "/score.txt" : "/score_multiplier.txt"));
    if (other != "<absent>") judgeBroken("one score file only", "the other score file", other);
    if (status == 42 || status == 43) {
      if (!gotErr.empty()) judgeBroken("a verdict leaves stderr empty", "stderr", gotErr);
      if (status == 42) checkLine("judgemessage.txt", jm, {"ok ", "points "});
      if (status == 43)
        checkLine("judgemessage.txt", jm, {"wrong answer ", "wrong output format "});
      if ((status == 43) != (tm != "<absent>"))
        judgeBroken("teammessage.txt iff 43", "teammessage", tm);
      if (status == 43 && jm.find(tm) == std::string::npos)
        judgeBroken("the team sees the reason", "teammessage", tm);
      if ((status == 42 && flag('s')) != (sm != "<absent>") || (sm != "<absent>" && !isScore(sm))) {
        judgeBroken("the score file holds f exactly when accepted with --score", "score", sm);
      }
    } else if (status == 1) {
      checkLine("stderr", gotErr, {"FAIL "});
      if (jm != gotErr) judgeBroken("a FAIL goes to judgemessage.txt too", "judgemessage", jm);
    } else {
      judgeBroken("Kattis status is 42, 43 or 1", "status", std::to_string(status));
    }
    message = jm;
  } else if (cms) {
    if (status == 0) {
      checkLine("stderr", gotErr, {"ok ", "points ", "wrong answer ", "wrong output format "});
      if (!isScore(gotOut)) judgeBroken("CMS prints the score", "stdout", gotOut);
    } else if (status == 1) {
      checkLine("stderr", gotErr, {"FAIL "});
      if (!gotOut.empty()) judgeBroken("a FAIL prints no score", "stdout", gotOut);
    } else {
      judgeBroken("CMS status is 0 or 1", "status", std::to_string(status));
    }
    message = gotErr;
  } else {
    if (!gotOut.empty()) judgeBroken("testlib writes nothing to stdout", "stdout", gotOut);
    static const char* const kPrefix[8] = {"ok ",   "wrong answer ", "wrong output format ",
                                           "FAIL ", nullptr,         nullptr,
                                           nullptr, "points "};
    if (status < 0 || status > 7 || kPrefix[status] == nullptr) {
      judgeBroken("testlib status is 0, 1, 2, 3 or 7", "status", std::to_string(status));
    }
    message = withResult ? getFile(result) : gotErr;
    if (withResult && gotErr != "\nSee file to check exit message\n") {
      judgeBroken("RESULT takes the message, stderr points there", "stderr", gotErr);
    }
    if (flag('x')) {
      static const char* const kOutcome[8] = {"accepted", "wrong-answer", "presentation-error",
                                              "fail",     nullptr,        nullptr,
                                              nullptr,    "points"};
      const std::string head = std::string(
                                   "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                                   "<result outcome = \"") +
                               kOutcome[status] + "\"";
      if (message.compare(0, head.size(), head) != 0 || message.find('\n') != message.size() - 1 ||
          message.find("</result>\n") != message.size() - 10) {
        judgeBroken("-appes gives testlib's XML", "RESULT", message);
      }
      return;
    }
    // RESULT holds testlib's message M alone: the line without its verdict
    // word and newline.
    if (withResult) message = std::string(kPrefix[status]) + message + "\n";
    checkLine(withResult ? "RESULT" : "stderr", message, {kPrefix[status]});
  }

  // A depth verdict: A is the depth of the order in OUT, J the std depth,
  // as the model has them, when IN and OUT are small plain listings.
  int a = 0, j = 0;
  std::string name;
  model::Tree tree;
  if (!depthsOf(message, a, name, j) || !plainTree(part[0], tree)) return;
  if (name == "std" && j != model::referenceDepth(tree)) {
    judgeBroken("the std depth is the model's", "message", message);
  }
  std::istringstream pairs(part[1]);
  if (flag('l')) pairs >> tree.n;
  for (auto& e : tree.edges) pairs >> e.first >> e.second;
  if (a != model::cutOrderDepth(tree)) judgeBroken("your depth is the model's", "message", message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::stringbuf in(text);
  std::string out;
  std::string err;
  const int status = runListing(in, out, err);

  // The tree as the tool read it.
  model::Tree read;
  if (status == 0) {
    std::stringbuf again(text);
    Tree t;
    std::string unused;
    readTree(again, t, unused);
    read.n = t.n;
    read.edges = t.pairs;
  }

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
    ListingOptions opt;
    opt.best = true;
    const int bestStatus = runListing(again, bestOut, bestErr, opt);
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
        opt = ListingOptions();
        opt.emit = ListingOptions::Emit::best;
        std::string listing;
        runListing(source, listing, bestErr, opt);
        std::stringbuf back(listing);
        std::string report;
        runListing(back, report, bestErr);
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
  checkStrict(text, status, read);
  judgeRun(text);
  return 0;
}
