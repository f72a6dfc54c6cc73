#include "protocol.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "answer.hpp"
#include "best.hpp"
#include "chkInput.hpp"
#include "cli.hpp"
#include "conquer.hpp"
#include "fdbuf.hpp"
#include "tree.hpp"

namespace {

enum class Protocol { testlib, kattis, cms };

// Where the jury value J comes from. answerOrStd: the order in ANS, or the
// std depth when ANS holds nothing but white space; best: the least depth of
// any order.
enum class Against { answerOrStd, answer, std, best };

// Judge mode's command line.
struct JudgeArgs {
  Protocol protocol = Protocol::testlib;
  // The positional arguments, in order.
  std::vector<std::string> files;
  bool score = false;
  // OUT and ANS start with the vertex count.
  bool listing = false;
  // testlib's XML form of the RESULT file.
  bool appes = false;
  Against against = Against::answerOrStd;
  // The first usage error, empty if none.
  std::string error;
};

// The outcome of one judgement, before any protocol shapes it.
struct Verdict {
  enum class Kind { ok, wrong, format, points, fail };
  Kind kind = Kind::fail;
  // One line, no newline, printable ASCII.
  std::string body;
  // For points: f as written.
  std::string points;
};

Verdict fail(std::string body) { return {Verdict::Kind::fail, std::move(body), ""}; }

bool isDirectory(const char* path) {
  struct stat st = {};
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The usage error of the positional arguments of protocol a.protocol, or "".
std::string checkFiles(const JudgeArgs& a) {
  const std::size_t count = a.files.size();
  const std::string got =
      "; got " + std::to_string(count) + (count == 1 ? " file argument" : " file arguments");
  if (a.appes && a.protocol != Protocol::testlib) return "-appes belongs to testlib's checker";
  switch (a.protocol) {
    case Protocol::testlib:
      if (count < 3 || count > 4) return "testlib's checker takes IN OUT ANS [RESULT [-appes]]" + got;
      if (a.appes && count != 4) return "-appes needs the RESULT file";
      break;
    case Protocol::kattis:
      if (count != 3) return "a Kattis output validator takes IN ANS FEEDBACK_DIR [ARGS] < OUT" + got;
      break;
    case Protocol::cms:
      if (count != 3) return "a CMS checker takes IN CORRECT_OUTPUT CONTESTANT_OUTPUT" + got;
      break;
  }
  return "";
}

// A file argument: a word that does not start with '-', "-" itself, or any
// word after "--".
bool isFileWord(const char* s) { return s[0] != '-' || s[1] == '\0'; }

// The protocol: named by the last --judge=, testlib for an unknown name; or
// else Kattis exactly when the third file argument is a directory (its
// feedback directory), and testlib otherwise.
Protocol protocolOf(const CommandLine& words) {
  const char* judge = nullptr;
  const char* third = nullptr;
  int files = 0;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const char* s = words[i];
    if (optionsEnd || isFileWord(s)) {
      if (++files == 3) third = s;
    } else if (std::strcmp(s, "--") == 0) {
      optionsEnd = true;
    } else if (std::strncmp(s, "--judge=", 8) == 0) {
      judge = s + 8;
    } else if (std::strcmp(s, "--testset") == 0 || std::strcmp(s, "--group") == 0) {
      ++i;
    }
  }
  if (judge != nullptr) {
    if (std::strcmp(judge, "kattis") == 0) return Protocol::kattis;
    if (std::strcmp(judge, "cms") == 0) return Protocol::cms;
    return Protocol::testlib;
  }
  return third != nullptr && isDirectory(third) ? Protocol::kattis : Protocol::testlib;
}

// Takes the option words[i] (and its value, moving i past it) into `a`.
void takeOption(JudgeArgs& a, const CommandLine& words, std::size_t& i) {
  const std::string s = words[i];
  auto refuse = [&a](const std::string& what, const std::string& arg) {
    if (a.error.empty()) a.error = what + " '" + echoToken(arg) + "'; try 'checker --help'";
  };
  if (s.rfind("--judge=", 0) == 0) {
    const std::string judge = s.substr(8);
    if (judge != "testlib" && judge != "kattis" && judge != "cms") refuse("unknown judge in", s);
  } else if (s == "--score") {
    a.score = true;
  } else if (s == "--output=listing" || s == "--output=pairs") {
    a.listing = s == "--output=listing";
  } else if (s.rfind("--against=", 0) == 0) {
    const std::string value = s.substr(10);
    if (value == "answer") a.against = Against::answer;
    else if (value == "std") a.against = Against::std;
    else if (value == "best") a.against = Against::best;
    else refuse("unknown value in", s);
  } else if (s == "-appes") {
    a.appes = true;
  } else if (s == "--testset" || s == "--group") {
    // testlib's own options: accepted, with their value, and ignored.
    if (i + 1 == words.size()) refuse("a value must follow", s);
    ++i;
  } else if (s.rfind("--output=", 0) == 0) {
    refuse("unknown value in", s);
  } else {
    refuse("unknown option", s);
  }
}

JudgeArgs parseJudgeArgs(const CommandLine& words) {
  JudgeArgs a;
  a.protocol = protocolOf(words);
  bool optionsEnd = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const char* s = words[i];
    if (optionsEnd || isFileWord(s)) {
      a.files.emplace_back(s);
    } else if (std::strcmp(s, "--") == 0) {
      optionsEnd = true;
    } else {
      takeOption(a, words, i);
    }
  }
  if (a.error.empty()) a.error = checkFiles(a);
  return a;
}

// A descriptor that is closed when it goes out of scope.
struct OpenFile {
  int fd = -1;
  OpenFile() = default;
  explicit OpenFile(int f) : fd(f) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens `path` onto a descriptor above 2, blocking, close-on-exec; -1 with
// errno on failure. Opening does not wait on a FIFO with no other end.
int openAbove2(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (fd <= 2) {
    // A standard descriptor was closed: leave it closed, so that reading or
    // writing it fails as it should, instead of meeting this file.
    const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    if (high < 0) return -1;
    fd = high;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) < 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

bool writeAll(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t put = ::write(fd, s.data() + done, s.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Writes `text` to the file at `path` (appended or replacing it); on failure
// the reason is in errno.
bool writeFile(const std::string& path, const std::string& text, bool append) {
  const OpenFile f(openAbove2(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC)));
  return f.fd >= 0 && writeAll(f.fd, text);
}

// f = min(1, j / a), 1 when a = 0, in decimal: at most 6 significant digits,
// rounded half up, trailing zeros dropped, at least one digit after the
// point, never an exponent.
std::string fraction(int j, int a) {
  if (a <= j) return "1.0";
  // scale = 10^digits, with j / a * scale in [10^5, 10^6): six significant
  // digits.
  long long scale = 1000000;
  int digits = 6;
  while (j * scale < a * 100000LL) {
    scale *= 10;
    ++digits;
  }
  const long long q = (2LL * j * scale + a) / (2LL * a);
  if (q >= scale) return "1.0";
  std::string d = std::to_string(q);
  d.insert(0, static_cast<std::size_t>(digits) - d.size(), '0');
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  return "0." + d;
}

// The cut-order depth of a valid order of the tree's edges.
int depthOf(const Listing& l) {
  for (std::size_t i = 0; i < l.pairs.size(); ++i) {
    X[i + 1] = l.pairs[i].first;
    Y[i + 1] = l.pairs[i].second;
  }
  // A permutation of the edges of a tree: always a tree.
  chkInput::solve();
  return inputDep;
}

// What reading OUT or ANS gave.
struct Read {
  Listing listing;
  // Nothing but white space, where that is allowed; `listing` is then unset.
  bool empty = false;
  // Why the file could not be read, or empty.
  std::string failure;
};

// Reads the listing from the open descriptor `fd`, `role` naming the file in
// a failure; `mayBeEmpty`: white space alone is read as no listing at all.
Read readOrder(int fd, const std::string& role, bool listing, bool mayBeEmpty,
               const std::vector<int>& keys) {
  const auto buf = std::make_unique<FdBuf>(fd);
  Read r;
  if (mayBeEmpty && onlySpaceLeft(*buf)) {
    r.empty = true;
  } else {
    r.listing = readListing(*buf, listing, keys);
  }
  // A read that failed ends the stream, whatever the reader made of it.
  if (buf->error() != 0) r.failure = "cannot read the " + role + ": " + std::strerror(buf->error());
  return r;
}

// Reads and checks the test's tree from the file at `path` and evaluates the
// std depth; false with the FAIL in `failure` on any defect.
bool readInput(const std::string& path, Verdict& failure) {
  const OpenFile in(openAbove2(path, O_RDONLY));
  if (in.fd < 0) {
    failure = fail(std::string("cannot open the input file: ") + std::strerror(errno));
    return false;
  }
  const auto buf = std::make_unique<FdBuf>(in.fd);
  std::string err;
  const bool read = readTree(*buf, err);
  if (buf->error() != 0) {
    failure = fail(std::string("cannot read the input file: ") + std::strerror(buf->error()));
  } else if (!read) {
    failure = fail("input file: " + err);
  } else if (!chkInput::solve()) {
    failure = fail("input file: not a tree");
  } else {
    conquer::solve();
    return true;
  }
  return false;
}

Verdict assess(const JudgeArgs& a, int inFd) {
  Verdict failure;
  if (!readInput(a.files[0], failure)) return failure;
  const std::vector<int> keys = edgeKeys();

  // The jury value. The best depth is taken while X and Y still hold IN's
  // order, which best::solve() reads.
  int jury = stdDep;
  std::string juryName = "std";
  if (a.against == Against::best) {
    jury = best::solve();
    juryName = "best";
  }
  {
    // ANS must exist whatever the jury value is; it is read only for the
    // answer's order.
    const OpenFile ans(openAbove2(a.protocol == Protocol::testlib ? a.files[2] : a.files[1], O_RDONLY));
    if (ans.fd < 0) return fail(std::string("cannot open the answer file: ") + std::strerror(errno));
    if (a.against == Against::answer || a.against == Against::answerOrStd) {
      const Read r = readOrder(ans.fd, "answer file", a.listing, a.against == Against::answerOrStd, keys);
      if (!r.failure.empty()) return fail(r.failure);
      if (!r.empty) {
        if (r.listing.defect != Listing::Defect::ok) return fail("answer file: " + r.listing.reason);
        jury = depthOf(r.listing);
        juryName = "answer";
      }
    }
  }

  Read read;
  if (a.protocol == Protocol::kattis) {
    read = readOrder(inFd, "output from standard input", a.listing, false, keys);
  } else {
    const OpenFile out(openAbove2(a.protocol == Protocol::testlib ? a.files[1] : a.files[2], O_RDONLY));
    if (out.fd < 0) return fail(std::string("cannot open the output file: ") + std::strerror(errno));
    read = readOrder(out.fd, "output file", a.listing, false, keys);
  }
  if (!read.failure.empty()) return fail(read.failure);
  const Listing& mine = read.listing;
  if (mine.defect == Listing::Defect::format) return {Verdict::Kind::format, mine.reason, ""};
  if (mine.defect == Listing::Defect::wrong) return {Verdict::Kind::wrong, mine.reason, ""};

  const int depth = depthOf(mine);
  std::string body = "your depth " + std::to_string(depth) + ", " + juryName + " depth " +
                     std::to_string(jury);
  if (a.score) return {Verdict::Kind::points, std::move(body), fraction(jury, depth)};
  return {depth <= jury ? Verdict::Kind::ok : Verdict::Kind::wrong, std::move(body), ""};
}

// No message line is longer than this, its newline excepted.
constexpr std::size_t kLongestLine = 300;

std::string clipped(const std::string& s) {
  return s.size() > kLongestLine ? s.substr(0, kLongestLine - 3) + "..." : s;
}

// The verdict as testlib words it: one line, with its newline.
std::string line(const Verdict& v) {
  std::string s;
  switch (v.kind) {
    case Verdict::Kind::ok: s = "ok "; break;
    case Verdict::Kind::wrong: s = "wrong answer "; break;
    case Verdict::Kind::format: s = "wrong output format "; break;
    case Verdict::Kind::points: s = "points " + v.points + " "; break;
    case Verdict::Kind::fail: s = "FAIL "; break;
  }
  return clipped(s + v.body) + "\n";
}

std::string xmlEscaped(const std::string& s) {
  std::string e;
  for (const char c : s) {
    switch (c) {
      case '&': e += "&amp;"; break;
      case '<': e += "&lt;"; break;
      case '>': e += "&gt;"; break;
      case '"': e += "&quot;"; break;
      case '\'': e += "&apos;"; break;
      default: e += c;
    }
  }
  return e;
}

// testlib's -appes form of the RESULT file.
std::string xml(const Verdict& v) {
  std::string outcome;
  switch (v.kind) {
    case Verdict::Kind::ok: outcome = "accepted"; break;
    case Verdict::Kind::wrong: outcome = "wrong-answer"; break;
    case Verdict::Kind::format: outcome = "presentation-error"; break;
    case Verdict::Kind::points: outcome = "points\" points = \"" + v.points; break;
    case Verdict::Kind::fail: outcome = "fail"; break;
  }
  return "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" + outcome +
         "\">" + xmlEscaped(clipped(v.body)) + "</result>\n";
}

int failStatus(Protocol p) { return p == Protocol::testlib ? 3 : 1; }

// testlib: the line on stderr, or in RESULT (its XML form with -appes).
int deliverTestlib(const JudgeArgs& a, const Verdict& v, int errFd) {
  // In the order of Verdict::Kind: ok, wrong, format, points, fail.
  static const int kStatus[] = {0, 1, 2, 7, 3};
  const int status = kStatus[static_cast<int>(v.kind)];
  if (a.files.size() != 4) {
    writeAll(errFd, line(v));
    return status;
  }
  if (!writeFile(a.files[3], a.appes ? xml(v) : line(v), false)) {
    writeAll(errFd, std::string("FAIL cannot write the result file: ") + std::strerror(errno) + "\n");
    return 3;
  }
  return status;
}

// Kattis / DOMjudge: the line appended to judgemessage.txt, the reason of a
// rejection in teammessage.txt, the points in score_multiplier.txt; a FAIL
// also on stderr.
int deliverKattis(const JudgeArgs& a, const Verdict& v, int errFd) {
  const bool rejected = v.kind == Verdict::Kind::wrong || v.kind == Verdict::Kind::format;
  // Without its three file arguments the run is a usage FAIL, and there is
  // no feedback directory to write to.
  if (a.files.size() == 3) {
    const std::string dir = a.files[2] + "/";
    const char* name = "judgemessage.txt";
    bool written = writeFile(dir + name, line(v), true);
    if (written && rejected) {
      name = "teammessage.txt";
      written = writeFile(dir + name, clipped(v.body) + "\n", false);
    }
    if (written && v.kind == Verdict::Kind::points) {
      name = "score_multiplier.txt";
      written = writeFile(dir + name, v.points + "\n", false);
    }
    if (!written) {
      writeAll(errFd, std::string("FAIL cannot write ") + name + " in the feedback directory: " +
                          std::strerror(errno) + "\n");
      return 1;
    }
  }
  if (v.kind != Verdict::Kind::fail) return rejected ? 43 : 42;
  writeAll(errFd, line(v));
  return 1;
}

// CMS: the points on stdout, the line on stderr; a FAIL only on stderr.
int deliverCms(const Verdict& v, int outFd, int errFd) {
  if (v.kind == Verdict::Kind::fail) {
    writeAll(errFd, line(v));
    return 1;
  }
  std::string score = "0.0";
  if (v.kind == Verdict::Kind::ok) score = "1.0";
  if (v.kind == Verdict::Kind::points) score = v.points;
  if (!writeAll(outFd, score + "\n")) {
    writeAll(errFd, std::string("FAIL cannot write the score to standard output: ") +
                        std::strerror(errno) + "\n");
    return 1;
  }
  writeAll(errFd, line(v));
  return 0;
}

// What judge mode writes when memory runs out, made ready while there is
// memory: the new-handler can then report with open(2) and write(2) alone.
// Until the arguments are read, the line goes to stderr with testlib's
// status. Nothing here allocates before main: memory may be short already.
struct OutOfMemory {
  std::string file;  // RESULT or judgemessage.txt, or empty
  bool append = false;
  std::string fileText;
  int errFd = 2;
  std::string errText;  // empty: kNoMemory, unless the file takes the line
  int status = 3;
};
constexpr char kNoMemory[] = "FAIL not enough memory for the tree\n";
OutOfMemory oom;

[[noreturn]] void judgeOutOfMemory() {
  if (!oom.file.empty()) {
    const int fd = ::open(oom.file.c_str(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | (oom.append ? O_APPEND : O_TRUNC), 0644);
    if (fd >= 0) {
      writeAll(fd, oom.fileText);
      ::close(fd);
    }
  }
  if (!oom.errText.empty()) {
    writeAll(oom.errFd, oom.errText);
  } else if (oom.file.empty()) {
    const ssize_t ignored = ::write(oom.errFd, kNoMemory, sizeof kNoMemory - 1);
    static_cast<void>(ignored);
  }
  ::_exit(oom.status);
}

// Makes the new-handler report a lack of memory as a's protocol does.
void prepareForNoMemory(const JudgeArgs& a, int errFd) {
  const Verdict v = fail("not enough memory for the tree");
  oom.errFd = errFd;
  oom.status = failStatus(a.protocol);
  oom.errText = line(v);
  if (a.protocol == Protocol::testlib && a.files.size() == 4) {
    oom.file = a.files[3];
    oom.fileText = a.appes ? xml(v) : line(v);
    oom.errText.clear();
  } else if (a.protocol == Protocol::kattis && a.files.size() == 3) {
    oom.file = a.files[2] + "/judgemessage.txt";
    oom.append = true;
    oom.fileText = line(v);
  }
}

}  // namespace

int judgeMode(int argc, const char* const* argv, int inFd, int outFd, int errFd) {
  const CommandLine words = commandLine(argc, argv);
  oom.errFd = errFd;
  oom.status = failStatus(protocolOf(words));
  std::set_new_handler(judgeOutOfMemory);
  const JudgeArgs a = parseJudgeArgs(words);
  prepareForNoMemory(a, errFd);
  Verdict v;
  try {
    v = a.error.empty() ? assess(a, inFd) : fail(a.error);
  } catch (const std::exception& e) {
    // Nothing is thrown on purpose; whatever is, the judge hears of it.
    v = fail(std::string("unexpected error: ") + e.what());
  }
  switch (a.protocol) {
    case Protocol::testlib:
      return deliverTestlib(a, v, errFd);
    case Protocol::kattis:
      return deliverKattis(a, v, errFd);
    case Protocol::cms:
      return deliverCms(v, outFd, errFd);
  }
  return failStatus(a.protocol);
}
