#include "judge_args.hpp"

#include <sys/stat.h>

#include <cstring>

#include "echo.hpp"

namespace {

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
  if (a.scoreFile != JudgeArgs::ScoreFile::unnamed && a.protocol != Protocol::kattis) {
    return "--score-file belongs to the Kattis output validator";
  }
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

// The options that take a value after '=': each may be given again only
// with the same value.
constexpr const char* kValued[] = {"--judge=", "--output=", "--against=", "--score-file="};
constexpr std::size_t kValuedCount = sizeof kValued / sizeof kValued[0];

// Keeps the first usage error of `a`: `what`, then `arg` quoted.
void refuse(JudgeArgs& a, const std::string& what, const std::string& arg) {
  if (a.error.empty()) a.error = what + " '" + echoToken(arg) + "'; try 'checker --help'";
}

// Refuses the option word `s` when an option of kValued was given before
// with another value; given[k]: the first word given for kValued[k], or empty.
void checkOnce(JudgeArgs& a, const std::string& s, std::string* given) {
  for (std::size_t k = 0; k < kValuedCount; ++k) {
    if (s.rfind(kValued[k], 0) != 0) continue;
    if (given[k].empty()) given[k] = s;
    if (given[k] == s) continue;
    const std::string key(kValued[k], std::strlen(kValued[k]) - 1);
    refuse(a, key + " is given twice, as '" + echoToken(given[k]) + "' and as", s);
  }
}

// Takes the option words[i] (and its value, moving i past it) into `a`;
// `given` as checkOnce has it.
void takeOption(JudgeArgs& a, const CommandLine& words, std::size_t& i, std::string* given) {
  const std::string s = words[i];
  checkOnce(a, s, given);
  if (s.rfind("--judge=", 0) == 0) {
    const std::string judge = s.substr(8);
    if (judge != "testlib" && judge != "kattis" && judge != "cms") refuse(a, "unknown judge in", s);
  } else if (s == "--score") {
    a.score = true;
  } else if (s == "--output=listing" || s == "--output=pairs") {
    a.listing = s == "--output=listing";
  } else if (s.rfind("--against=", 0) == 0) {
    const std::string value = s.substr(10);
    if (value == "answer") a.against = Against::answer;
    else if (value == "std") a.against = Against::std;
    else if (value == "best") a.against = Against::best;
    else refuse(a, "unknown value in", s);
  } else if (s == "--score-file=score" || s == "--score-file=multiplier") {
    a.scoreFile = s == "--score-file=multiplier" ? JudgeArgs::ScoreFile::multiplier
                                                 : JudgeArgs::ScoreFile::score;
  } else if (s == "-appes") {
    a.appes = true;
  } else if (s == "--testset" || s == "--group") {
    // testlib's own options: accepted, with their value, and ignored.
    if (i + 1 == words.size()) refuse(a, "a value must follow", s);
    ++i;
  } else if (s.rfind("--output=", 0) == 0 || s.rfind("--score-file=", 0) == 0) {
    refuse(a, "unknown value in", s);
  } else {
    refuse(a, "unknown option", s);
  }
}

}  // namespace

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
    } else if (std::strncmp(s, "--judge=", 8) == 0 && judge == nullptr) {
      // A second, different --judge= is refused; its FAIL goes where the
      // first one sends it, built-in options before the command line's.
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

JudgeArgs parseJudgeArgs(const CommandLine& words) {
  JudgeArgs a;
  a.protocol = protocolOf(words);
  std::string given[kValuedCount];
  bool optionsEnd = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const char* s = words[i];
    if (optionsEnd || isFileWord(s)) {
      a.files.emplace_back(s);
    } else if (std::strcmp(s, "--") == 0) {
      optionsEnd = true;
    } else {
      takeOption(a, words, i, given);
    }
  }
  if (a.error.empty()) a.error = checkFiles(a);
  return a;
}

int failStatus(Protocol p) { return p == Protocol::testlib ? 3 : 1; }
