#include "judge_words.hpp"

#include <cstring>
#include <utility>

namespace {

// No verdict line is longer than this, its newline excepted.
constexpr std::size_t kLongestLine = 300;

}  // namespace

Verdict failed(std::string reason, std::size_t path) {
  return {Verdict::Kind::fail, std::move(reason), "", path};
}

const char* verdictWord(Verdict::Kind kind) {
  switch (kind) {
    case Verdict::Kind::ok: return "ok";
    case Verdict::Kind::wrong: return "wrong answer";
    case Verdict::Kind::format: return "wrong output format";
    case Verdict::Kind::points: return "points";
    case Verdict::Kind::fail: break;
  }
  return "FAIL";
}

std::string message(const Verdict& v) {
  std::string m = v.kind == Verdict::Kind::points ? v.points + " " + v.body : v.body;
  // A path is named whole: a judge who cannot see which file failed cannot
  // mend it.
  const std::size_t room = kLongestLine - std::strlen(verdictWord(v.kind)) - 1 + v.path;
  return m.size() > room ? m.substr(0, room - 3) + "..." : m;
}

std::string verdictLine(const Verdict& v) {
  return std::string(verdictWord(v.kind)) + " " + message(v) + "\n";
}
