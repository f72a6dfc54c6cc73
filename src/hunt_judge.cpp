#include "hunt_judge.hpp"

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "depth_best.hpp"
#include "engine.hpp"
#include "fd_io.hpp"
#include "judge_order.hpp"
#include "report_emit.hpp"
#include "tree.hpp"

namespace hunt {

namespace {

// The engine's tables in this process, for the jobs that judge here.
std::mutex engineLock;

Listing readOrder(const std::string& bytes, int n, const std::vector<int>& keys, bool skipBom) {
  std::stringbuf buf(bytes, std::ios_base::in);
  return readListing(buf, n, false, keys, skipBom);
}

// The judgement itself, in whichever process asks, of the test `test`
// (its edge keys `keys`); `knownStd`, when not -1, its std depth.
Judged judgeTree(const Tree& test, const std::vector<int>& keys, const std::string& output,
                 Against jury, const std::string& reference, bool withAnswer, int knownStd) {
  Judged r;
  const int count = test.n;
  // Reading the outputs and the best search keep their state in values of
  // their own, so the jobs run them side by side; only the engine's
  // questions share its one set of tables.
  const Listing mine = readOrder(output, count, keys, true);
  Listing ref;
  if (jury == Against::best) {
    std::vector<int> rank;
    r.jury = best::rankEdges(test, rank);
    if (withAnswer) r.answer = emit::bestListing(test, rank, false);
  } else if (jury == Against::answer) {
    if (withAnswer) r.answer = reference;
    ref = readOrder(reference, count, keys, false);
    if (ref.defect != Listing::Defect::ok) {
      r.juryBroken = true;
      r.juryReason = ref.reason;
    }
  }
  if (mine.defect != Listing::Defect::ok) {
    r.kind = mine.defect == Listing::Defect::format ? Judged::Kind::format : Judged::Kind::wrong;
    r.reason = mine.reason;
  }
  const std::lock_guard<std::mutex> lock(engineLock);
  if (jury == Against::std && knownStd >= 0 && !withAnswer) {
    r.jury = knownStd;
  } else if (jury == Against::std) {
    r.jury = engine::stdDepth(test);
    // The std order is read from the cuts that stdDepth left.
    if (withAnswer) r.answer = emit::stdListing(test, false);
  } else if (jury == Against::answer && !r.juryBroken) {
    r.jury = engine::orderDepth(test, ref.pairs);
  }
  if (mine.defect == Listing::Defect::ok) r.depth = engine::orderDepth(test, mine.pairs);
  return r;
}

Judged judgeHere(int count, const generate::Pairs& pairs, const std::string& output, Against jury,
                 const std::string& reference, bool withAnswer) {
  // The test is a tree by construction: no check of it is needed.
  const Tree test = treeOf(count, pairs);
  return judgeTree(test, edgeKeys(test), output, jury, reference, withAnswer, -1);
}

// A message between the hunt and a judge process: its length, then numbers
// and texts, each text its length then its bytes, in the hunt's own byte
// order (both ends are the same program on the same machine).
class Message {
 public:
  void put(std::int64_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void put(const std::string& s) {
    put(static_cast<std::int64_t>(s.size()));
    bytes_ += s;
  }
  // False, and every later read too, once the message has less left.
  bool get(std::int64_t& v) {
    if (!ok_ || bytes_.size() - at_ < sizeof v) return ok_ = false;
    bytes_.copy(reinterpret_cast<char*>(&v), sizeof v, at_);
    at_ += sizeof v;
    return true;
  }
  bool get(int& v) {
    std::int64_t w = 0;
    if (!get(w)) return false;
    v = static_cast<int>(w);
    return true;
  }
  bool get(std::string& s) {
    std::int64_t size = 0;
    if (!get(size) || size < 0 || static_cast<std::uint64_t>(size) > bytes_.size() - at_) {
      return ok_ = false;
    }
    s.assign(bytes_, at_, static_cast<std::size_t>(size));
    at_ += static_cast<std::size_t>(size);
    return true;
  }
  bool send(int fd) const {
    const auto size = static_cast<std::int64_t>(bytes_.size());
    return writeAll(fd, std::string(reinterpret_cast<const char*>(&size), sizeof size) + bytes_);
  }
  bool receive(int fd) {
    std::int64_t size = 0;
    if (!readAll(fd, reinterpret_cast<char*>(&size), sizeof size) || size < 0) return false;
    bytes_.assign(static_cast<std::size_t>(size), '\0');
    at_ = 0;
    ok_ = true;
    return readAll(fd, bytes_.data(), bytes_.size());
  }

 private:
  static bool readAll(int fd, char* p, std::size_t size) {
    while (size > 0) {
      const ssize_t k = read(fd, p, size);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return false;
      p += k;
      size -= static_cast<std::size_t>(k);
    }
    return true;
  }

  std::string bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// A job's judge process: its pid (0 when it does not run), the pipe it reads
// the questions from and the one it answers on.
struct JudgeProcess {
  pid_t pid = 0;
  int ask = -1;
  int hear = -1;
};

// One per job, written only by startJudges and stopJudges, and a job's own
// entry by the thread that judges for it.
std::vector<JudgeProcess> judges;

// Ends `j`'s process, if it runs, and reaps it. Between questions it holds
// nothing to finish, and one that failed to answer may be stuck.
void end(JudgeProcess& j) {
  if (j.pid <= 0) return;
  close(j.ask);
  close(j.hear);
  kill(j.pid, SIGKILL);
  while (waitpid(j.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  j = JudgeProcess{};
}

// The judge process: answers each question with judgeHere until the hunt
// closes its end, or dies.
[[noreturn]] void serve(int questions, int answers) {
  // Ctrl-C is the hunt's to handle: it ends the judges when it stops.
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_IGN);
  // Nor are the hunt's input and output a judge's: a reader of the hunt's
  // output sees its end when the hunt ends, whatever a judge does.
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    if (null > STDOUT_FILENO) close(null);
  }
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Told apart from the hunt in ps and top.
  prctl(PR_SET_NAME, "checker-judge");
#endif
  for (;;) {
    Message q;
    if (!q.receive(questions)) _exit(0);
    int jury = 0;
    int count = 0;
    int withAnswer = 0;
    std::int64_t size = 0;
    if (!q.get(jury) || !q.get(count) || !q.get(withAnswer) || !q.get(size) || size < 0) _exit(1);
    generate::Pairs pairs(static_cast<std::size_t>(size));
    for (auto& [a, b] : pairs) {
      if (!q.get(a) || !q.get(b)) _exit(1);
    }
    std::string output;
    std::string reference;
    if (!q.get(output) || !q.get(reference)) _exit(1);
    const Judged j =
        judgeHere(count, pairs, output, static_cast<Against>(jury), reference, withAnswer != 0);
    Message a;
    a.put(static_cast<int>(j.kind));
    a.put(j.depth);
    a.put(j.jury);
    a.put(j.juryBroken ? 1 : 0);
    a.put(j.reason);
    a.put(j.juryReason);
    a.put(j.answer);
    // _exit, not exit: the hunt's own buffers and files are not this
    // process's to flush.
    if (!a.send(answers)) _exit(0);
  }
}

// Makes a pipe whose ends close on exec, so that no program inherits one.
bool makePipe(int (&fd)[2]) {
  if (pipe(fd) != 0) return false;
  fcntl(fd[0], F_SETFD, FD_CLOEXEC);
  fcntl(fd[1], F_SETFD, FD_CLOEXEC);
  return true;
}

// Asks `j` to judge; false when its process cannot answer, which then ends.
bool askJudge(JudgeProcess& j, int count, const generate::Pairs& pairs, const std::string& output,
              Against jury, const std::string& reference, bool withAnswer, Judged& r) {
  Message q;
  q.put(static_cast<int>(jury));
  q.put(count);
  q.put(withAnswer ? 1 : 0);
  q.put(static_cast<std::int64_t>(pairs.size()));
  for (const auto& [a, b] : pairs) {
    q.put(a);
    q.put(b);
  }
  q.put(output);
  q.put(reference);
  Message a;
  int kind = 0;
  int broken = 0;
  if (!q.send(j.ask) || !a.receive(j.hear) || !a.get(kind) || !a.get(r.depth) || !a.get(r.jury) ||
      !a.get(broken) || !a.get(r.reason) || !a.get(r.juryReason) || !a.get(r.answer)) {
    end(j);
    return false;
  }
  r.kind = static_cast<Judged::Kind>(kind);
  r.juryBroken = broken != 0;
  return true;
}

}  // namespace

void startJudges(std::size_t count) {
  judges.assign(count, JudgeProcess{});
  for (JudgeProcess& j : judges) {
    int questions[2];
    int answers[2];
    if (!makePipe(questions)) continue;
    if (!makePipe(answers)) {
      close(questions[0]);
      close(questions[1]);
      continue;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      // Only its own ends: the other judges' pipes end when the hunt
      // closes them.
      for (const JudgeProcess& other : judges) {
        if (other.pid <= 0) continue;
        close(other.ask);
        close(other.hear);
      }
      close(questions[1]);
      close(answers[0]);
      serve(questions[0], answers[1]);
    }
    close(questions[0]);
    close(answers[1]);
    if (pid < 0) {
      close(questions[1]);
      close(answers[0]);
      continue;
    }
    j = {pid, questions[1], answers[0]};
  }
}

void stopJudges() {
  for (JudgeProcess& j : judges) end(j);
  judges.clear();
}

struct Prepared::Here {
  Tree test;
  std::vector<int> keys;
  int std = -1;
};

Prepared::Prepared() = default;
Prepared::Prepared(Prepared&&) noexcept = default;
Prepared& Prepared::operator=(Prepared&&) noexcept = default;
Prepared::~Prepared() = default;

Prepared prepareTest(std::size_t job, int count, const generate::Pairs& pairs, Against jury) {
  Prepared p;
  if (job < judges.size() && judges[job].pid > 0) return p;
  p.here = std::make_unique<Prepared::Here>();
  p.here->test = treeOf(count, pairs);
  p.here->keys = edgeKeys(p.here->test);
  if (jury == Against::std) {
    const std::lock_guard<std::mutex> lock(engineLock);
    p.here->std = engine::stdDepth(p.here->test);
  }
  return p;
}

Judged judgeOutput(std::size_t job, int count, const generate::Pairs& pairs,
                   const std::string& output, Against jury, const std::string& reference,
                   bool withAnswer, const Prepared& prepared) {
  Judged r;
  if (job < judges.size() && judges[job].pid > 0 &&
      askJudge(judges[job], count, pairs, output, jury, reference, withAnswer, r)) {
    return r;
  }
  if (prepared.here != nullptr) {
    const Prepared::Here& h = *prepared.here;
    return judgeTree(h.test, h.keys, output, jury, reference, withAnswer, h.std);
  }
  return judgeHere(count, pairs, output, jury, reference, withAnswer);
}

}  // namespace hunt

#endif
