// Judge mode asked again and again in one process: 10,000 random trees of 1
// to 200 vertices, one after another, each with a contestant's order and the
// options that change the verdict (--against=std|best|answer, --score). The
// engine keeps no answer from one tree to the next: every verdict is the
// model's, and the first 100 are byte for byte what a fresh process of the
// tool gives for the same files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../model/gen.hpp"
#include "../model/model.hpp"
#include "../support/seed.hpp"
#include "judge_mode.hpp"

namespace {

// The checker binary for the fresh-process runs, given by CTest.
std::string checkerPath() {
  const char* p = std::getenv("CHECKER_BINARY");
  return p != nullptr ? p : "";
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The pairs of an order, one a line, as a contestant prints them.
std::string pairsText(const model::Tree& t) {
  std::string s;
  for (const auto& [a, b] : t.edges) s += std::to_string(a) + " " + std::to_string(b) + "\n";
  return s;
}

// Another order of t's edges, each pair turned or not.
model::Tree reordered(const model::Tree& t, gen::Rng& rng) {
  model::Tree o = t;
  for (auto& [a, b] : o.edges) {
    if (rng.coin()) std::swap(a, b);
  }
  rng.shuffle(o.edges);
  return o;
}

// testlib's points for J and A: f = min(1, J / A), %.10f with trailing zeros
// cut down to one digit after the point.
std::string points(int jury, int depth) {
  if (depth <= jury) return "1.0";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.10f", static_cast<double>(jury) / depth);
  std::string f = digits;
  while (f.size() > 3 && f.back() == '0') f.pop_back();
  return f;
}

struct Outcome {
  int status = -1;
  std::string err;
};

// judge mode in this process, stderr into `errPath`.
Outcome inProcess(const std::vector<std::string>& args, const std::string& errPath) {
  std::vector<const char*> argv{"checker"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int out = ::open("/dev/null", O_WRONLY);
  Outcome r;
  r.status = judgeMode(static_cast<int>(argv.size()) - 1, argv.data(), -1, out, err);
  ::close(out);
  ::close(err);
  r.err = readFile(errPath);
  return r;
}

// The same in a fresh process of the tool.
Outcome freshProcess(const std::vector<std::string>& args, const std::string& errPath) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int out = ::open("/dev/null", O_WRONLY);
    ::dup2(err, 2);
    ::dup2(out, 1);
    std::vector<const char*> argv{"checker"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    ::execv(checkerPath().c_str(), const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  Outcome r;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  r.err = readFile(errPath);
  return r;
}

TEST(Repeat, TenThousandJudgementsInOneProcess) {
  ASSERT_FALSE(checkerPath().empty()) << "CHECKER_BINARY names the tool";
  char dirTemplate[] = "/tmp/checker-repeat-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string in = dir + "/in", out = dir + "/out", ans = dir + "/ans", err = dir + "/err";
  gen::Rng rng(baseSeed() * 0x9e3779b97f4a7c15ULL + 20);
  const int kShapes = static_cast<int>(gen::Shape::kPathPendant2) + 1;
  for (int k = 0; k < 10000; ++k) {
    const int against = rng.uniform(0, 2);  // std, best, answer
    const bool score = rng.coin();
    // The best depth's brute force is exponential: --against=best trees stay
    // small; the others reach 200 vertices.
    const int n = against == 1 ? rng.uniform(1, 12) : rng.uniform(1, 200);
    const auto shape = static_cast<gen::Shape>(rng.uniform(0, kShapes - 1));
    const model::Tree test = gen::shaped(shape, n, rng);
    const model::Tree mine = reordered(test, rng);
    const model::Tree answer = reordered(test, rng);
    writeFile(in, model::format(test));
    writeFile(out, pairsText(mine));
    writeFile(ans, against == 2 ? pairsText(answer) : "");

    std::vector<std::string> args;
    const char* names[] = {"std", "best", "answer"};
    args.push_back(std::string("--against=") + names[against]);
    if (score) args.emplace_back("--score");
    args.insert(args.end(), {in, out, ans});

    const int depth = model::cutOrderDepth(mine);
    const int jury = against == 0   ? model::referenceDepth(test)
                     : against == 1 ? model::bestDepth(test)
                                    : model::cutOrderDepth(answer);
    const std::string body = "your depth " + std::to_string(depth) + ", " + names[against] +
                             " depth " + std::to_string(jury) + "\n";
    const std::string want = score          ? "points " + points(jury, depth) + " " + body
                             : depth <= jury ? "ok " + body
                                             : "wrong answer " + body;
    const int wantStatus = score ? 7 : depth <= jury ? 0 : 1;

    const Outcome got = inProcess(args, err);
    const std::string what = "judgement " + std::to_string(k) + " (seed " +
                             std::to_string(baseSeed()) + "): " + model::format(test) +
                             "out:\n" + pairsText(mine);
    ASSERT_EQ(got.err, want) << what;
    ASSERT_EQ(got.status, wantStatus) << what;
    if (k < 100) {
      const Outcome fresh = freshProcess(args, err);
      ASSERT_EQ(fresh.err, got.err) << what;
      ASSERT_EQ(fresh.status, got.status) << what;
    }
  }
  for (const std::string& f : {in, out, ans, err}) std::remove(f.c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
