/*
 * Writes a finding of the hunt to disk as four files sharing one base name, and prepares the
 * folder they go into. keepFinding gathers the test, the judge's answer, the program's output and
 * a readable report, and puts them in place through temporary names. dropFinding removes the same
 * set, relying on findingName to give the same name for the same seed and try. The two path
 * helpers stand apart: one looks for a problem package's data folder around the output path, the
 * other creates the path and checks it is usable.
 */
#include "hunt_findings.hpp"

#ifndef _WIN32

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common.hpp"
#include "echo.hpp"
#include "hunt_judge.hpp"
#include "judge_verdict.hpp"
#include "setter_generate.hpp"

namespace hunt {

namespace {

// The order pairs with `bytes` in keepFinding by index, and .txt must stay last, as the renames
// follow this order.
const char* const kEndings[] = {".in", ".ans", ".out", ".txt"};

// The size line of a finding's .txt: how far it shrank, or why it did not.
std::string sizeLine(const Finding& f) {
  const std::string from = "vertices: " + std::to_string(f.original.n);
  const std::string to = ", shrunk to " + std::to_string(f.shrunk.n) + " in " + std::to_string(f.runs) + " runs";
  if (f.flaky()) return from + ", not shrunk (flaky)";
  if (f.first.kind == Kind::timeLimit) return from + ", not shrunk (a time limit is kept as found)";
  // Only a whole shrink falls through to the last line: 50 vertices cut to 7 in 120 runs gives
  // "vertices: 50, shrunk to 7 in 120 runs", then the cap in brackets.
  switch (f.stage) {
    case Finding::Stage::none: return from + ", not shrunk";
    case Finding::Stage::partial: return from + to + ", not shrunk further (interrupted)";
    case Finding::Stage::whole: break;
  }
  return from + to + " (at most " + std::to_string(kShrinkRuns) + ")";
}

std::string text(const Setup& s, const Finding& f) {
  const std::string name = findingName(s.opt, f);
  const TryResult& r = f.last;
  std::string txt = std::string(kindName(r.kind)) + ": " + r.detail + "\n";
  // Depths and points are printed for these two kinds only; other kinds have just the detail.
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
    txt += std::string(f.flaky() ? "flaky: " : "") + "failed " + std::to_string(f.failed) + " of " +
           std::to_string(f.tested) + " runs of the try's test\n";
    txt += sizeLine(f) + "\n";
    txt += "try " + std::to_string(f.index) + ": " + generated + "\n";
  }
  txt += "hunt: " + huntCommand(s.opt) + "\n";
  txt += "rerun: " + rerunCommand(s.opt, name) + "\n";
  txt += "judge: " + s.program.rerun + " < " + name + ".in > " + name + ".out; checker " + name +
         ".in " + name + ".out " + name + ".ans\n";
  return txt;
}

}  // namespace

std::string findingName(const HuntOptions& o, const Finding& f) {
  return "seed" + std::to_string(o.seed) + "-try" + std::to_string(f.index);
}

bool keepFinding(const Setup& s, const Finding& f, std::size_t slot, std::string& err) {
  const std::string base = s.opt.out + "/" + findingName(s.opt, f);
  const TryResult& r = f.last;
  // The .in is made from the shrunk tree and the .out from the last result, so both must belong to
  // the same test.
  const std::string bytes[] = {
      generate::text(f.shrunk.n, f.shrunk.pairs),
      judgeOutput(slot, f.shrunk.n, f.shrunk.pairs, r.out, s.opt.jury, r.reference, true).answer,
      r.out, text(s, f)};
  // The temporary names start with a dot, out of the way of `*.in`.
  const std::string temp = s.opt.out + "/." + findingName(s.opt, f);
  // All four are written before the first rename, so a failed write leaves the files under the
  // final names untouched.
  for (int k = 0; k < 4; ++k) {
    if (!writeFile(temp + kEndings[k], bytes[k])) {
      // The message is built before the remove, which could change errno.
      err = "cannot write the finding " + quotedPath(temp + kEndings[k]) + ": " + std::strerror(errno);
      std::remove((temp + kEndings[k]).c_str());
      return false;
    }
  }
  // The .txt last: the other three are whole by then.
  for (int k = 0; k < 4; ++k) {
    if (std::rename((temp + kEndings[k]).c_str(), (base + kEndings[k]).c_str()) != 0) {
      err = "cannot write the finding " + quotedPath(base + kEndings[k]) + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

void dropFinding(const Setup& s, const Finding& f) {
  const std::string base = s.opt.out + "/" + findingName(s.opt, f);
  for (const char* ending : kEndings) std::remove((base + ending).c_str());
}

std::string packageData(const std::string& out) {
  std::string path = out;
  if (path.empty() || path[0] != '/') {
    std::vector<char> cwd(4096);
    if (getcwd(cwd.data(), cwd.size()) == nullptr) return "";
    path = std::string(cwd.data()) + "/" + path;
  }
  // The folders of the path, "." and ".." taken as written.
  std::vector<std::string> parts;
  // `<=` lets the last part through: without a further slash, `slash` is the path's size and the
  // next `at` ends the loop.
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    const std::string part = path.substr(at, slash - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = slash + 1;
  }
  std::string above;
  for (const std::string& part : parts) {
    struct stat st {};
    // The outermost match wins: /home/p/data/secret/found gives /home/p/data if
    // /home/p/problem.yaml exists.
    if (part == "data" && stat((above + "/problem.yaml").c_str(), &st) == 0) return above + "/data";
    above += "/" + part;
  }
  return "";
}

bool makeFolders(const std::string& path) {
  std::string at;
  for (std::size_t k = 0; k <= path.size(); ++k) {
    // For "a/b" this makes "a", then "a/b"; `k > 0` skips the root's slash.
    if (k == path.size() || (path[k] == '/' && k > 0)) {
      at = path.substr(0, k);
      if (mkdir(at.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  // EEXIST is also what a plain file gives, so the result is checked to be a folder in which files
  // can be created.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace hunt

#endif
