#include "hunt_findings.hpp"

#ifndef _WIN32

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common.hpp"
#include "hunt_judge.hpp"
#include "judge_verdict.hpp"
#include "setter_generate.hpp"

namespace hunt {

std::string findingName(const HuntOptions& o, const Finding& f) {
  return "seed" + std::to_string(o.seed) + "-try" + std::to_string(f.index);
}

bool keepFinding(const Setup& s, const Finding& f, std::string& err) {
  const std::string name = findingName(s.opt, f);
  const std::string base = s.opt.out + "/" + name;
  const TryResult& r = f.last;
  std::string txt = std::string(kindName(r.kind)) + ": " + r.detail + "\n";
  if (r.kind == Kind::accepted || r.kind == Kind::wrongAnswer) {
    txt += "A " + std::to_string(r.depth) + ", J " + std::to_string(r.jury) + ", points " +
           points(r.jury, r.depth) + "\n";
  }
  const std::string generated = "checker --generate=" + f.shape + " --n=" + std::to_string(f.n) +
                                " --seed=" + std::to_string(f.treeSeed) +
                                (f.ownOrder ? " --shuffle=none" : "");
  if (f.maximized) {
    txt += "vertices: " + std::to_string(f.shrunk.n) + ", " + std::to_string(f.moves) +
           " moves from the tree of " + generated + "\n";
  } else {
    txt += "vertices: " + std::to_string(f.original.n) + ", shrunk to " +
           std::to_string(f.shrunk.n) + " in " + std::to_string(f.runs) + " runs (at most " +
           std::to_string(kShrinkRuns) + ")\n";
    txt += "try " + std::to_string(f.index) + ": " + generated + "\n";
  }
  txt += "hunt: " + huntCommand(s.opt) + "\n";
  txt += "rerun: " + s.program.rerun + " < " + name + ".in > " + name + ".out; checker " + name +
         ".in " + name + ".out " + name + ".ans\n";
  const std::string answer =
      judgeOutput(0, f.shrunk.n, f.shrunk.pairs, r.out, s.opt.jury, r.reference, true).answer;
  const bool ok = writeFile(base + ".in", generate::text(f.shrunk.n, f.shrunk.pairs)) &&
                  writeFile(base + ".ans", answer) && writeFile(base + ".out", r.out) &&
                  writeFile(base + ".txt", txt);
  if (!ok) err = "cannot write the finding " + base + ".*: " + std::strerror(errno);
  return ok;
}

bool makeFolders(const std::string& path) {
  std::string at;
  for (std::size_t k = 0; k <= path.size(); ++k) {
    if (k == path.size() || (path[k] == '/' && k > 0)) {
      at = path.substr(0, k);
      if (mkdir(at.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace hunt

#endif
