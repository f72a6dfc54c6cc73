#include "judge_mode.hpp"

#include <unistd.h>

#include <exception>
#include <new>
#include <string>

#include "judge_delivery.hpp"
#include "cli.hpp"
#include "judge_verdict.hpp"
#include "judge_cms.hpp"
#include "judge_kattis.hpp"
#include "judge_testlib.hpp"
#include "judge_words.hpp"

namespace {

// The exit status of a FAIL under protocol `p`.
int failStatus(Judge p) {
  switch (p) {
    case Judge::kattis: return kattis::kFail;
    case Judge::cms: return cms::kFail;
    case Judge::none:
    case Judge::testlib: break;
  }
  return testlib::kFail;
}

// The channels of a's protocol for `v`.
Delivery told(const JudgeOptions& a, const Verdict& v) {
  switch (a.protocol) {
    case Judge::kattis: return tellKattis(a, v);
    case Judge::cms: return tellCms(v);
    case Judge::none:
    case Judge::testlib: break;
  }
  return tellTestlib(a, v);
}

// What the new-handler writes when memory runs out. Until the arguments are
// read there is no Delivery yet: the line goes to stderr with the status
// of the protocol. Nothing here allocates before main: memory may be short
// already.
struct OutOfMemory {
  const Delivery* prepared = nullptr;
  int outFd = 1;
  int errFd = 2;
  int status = 3;
};
constexpr char kNoMemory[] = "FAIL not enough memory for the tree\n";
OutOfMemory oom;

[[noreturn]] void judgeOutOfMemory() {
  if (oom.prepared != nullptr) {
    deliverQuietly(*oom.prepared, oom.outFd, oom.errFd);
  } else {
    const ssize_t ignored = ::write(oom.errFd, kNoMemory, sizeof kNoMemory - 1);
    static_cast<void>(ignored);
  }
  ::_exit(oom.status);
}

}  // namespace

int judgeMode(int argc, const char* const* argv, int inFd, int outFd, int errFd) {
  const CommandLine words = commandLine(argc, argv);
  oom = {nullptr, outFd, errFd, failStatus(protocolOf(words))};
  std::set_new_handler(judgeOutOfMemory);
  const JudgeOptions a = parseJudge(words);
  // Made while there is memory, so that the new-handler need only write.
  static Delivery noMemory;
  noMemory = told(a, failed("not enough memory for the tree"));
  oom.prepared = &noMemory;
  Verdict v;
  try {
    v = a.error.empty() ? judgement(a, inFd) : failed(a.error);
  } catch (const std::exception& e) {
    // Nothing is thrown on purpose; whatever is, the judge hears of it.
    v = failed(std::string("unexpected error: ") + e.what());
  }
  return deliver(told(a, v), outFd, errFd);
}
