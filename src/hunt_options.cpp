#include "hunt_options.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common.hpp"
#include "echo.hpp"
#include "limits.hpp"
#include "setter_generate.hpp"

namespace hunt {

namespace {

// A decimal number of digits alone in [lo, hi], or false.
bool wholeNumber(const std::string& s, std::uint64_t lo, std::uint64_t hi, std::uint64_t& v) {
  return readDigits(s.c_str(), lo, hi, v);
}

// Digits with at most three after a point, in [lo, hi] seconds.
bool decimal(const std::string& s, double lo, double hi, double& v) {
  const std::size_t point = s.find('.');
  const std::string whole = s.substr(0, point);
  const std::string frac = point == std::string::npos ? "" : s.substr(point + 1);
  std::uint64_t w = 0;
  std::uint64_t f = 0;
  if (!wholeNumber(whole, 0, 100000000, w)) return false;
  // A point needs digits on both sides: "5." fails here, and ".5" has already failed on its empty
  // whole part.
  if (point != std::string::npos && (frac.empty() || frac.size() > 3 || !wholeNumber(frac, 0, 999, f))) {
    return false;
  }
  // The length of frac gives the scale, so its leading zeros count: "1.5" is 1 + 5/10 and "1.05"
  // is 1 + 5/100. Without a point the divisor is 1 and f is 0.
  v = static_cast<double>(w) + static_cast<double>(f) / std::pow(10.0, static_cast<double>(frac.size()));
  return v >= lo && v <= hi;
}

std::string shown(const std::string& name, const std::string& value) {
  return "'" + echoToken(name + "=" + value) + "'";
}

bool shapesOf(HuntOptions& o, const std::string& value, std::string& err) {
  std::vector<std::string> names;
  if (value == "all") {
    names = generate::shapeNames();
  } else {
    for (std::size_t at = 0;;) {
      const std::size_t comma = value.find(',', at);
      names.push_back(value.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  for (const std::string& s : names) {
    generate::Pairs p;
    // Every shape takes a single vertex.
    if (s.empty() || !generate::pairs(s, 1, 0, false, p, err)) {
      err = shown("--generate", value) + " names no shape '" + echoToken(s) +
            "' (checker --generate=list names them)";
      return false;
    }
  }
  o.shapes = names;
  o.allShapes = value == "all";
  return true;
}

bool counts(HuntOptions& o, const std::string& value, std::string& err) {
  const std::size_t dots = value.find("..");
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  // A lone N sets both ends: "5" gives 5..5, and the assignment in the condition is nonzero
  // because lo is at least 1 by then. "3.." fails on its empty upper end, "7..3" on lo <= hi.
  const bool ok = dots == std::string::npos
                      ? wholeNumber(value, 1, kMaxN, lo) && (hi = lo) != 0
                      : wholeNumber(value.substr(0, dots), 1, kMaxN, lo) &&
                            wholeNumber(value.substr(dots + 2), 1, kMaxN, hi) && lo <= hi;
  if (!ok) {
    err = shown("--n", value) + " is neither N nor LO..HI with 1 <= LO <= HI <= " +
          std::to_string(kMaxN);
    return false;
  }
  o.nLo = static_cast<int>(lo);
  o.nHi = static_cast<int>(hi);
  return true;
}

bool shardOf(HuntOptions& o, const std::string& value, std::string& err) {
  const std::size_t slash = value.find('/');
  std::uint64_t i = 0;
  std::uint64_t k = 0;
  if (slash == std::string::npos || !wholeNumber(value.substr(slash + 1), 1, 1000000, k) ||
      !wholeNumber(value.substr(0, slash), 0, k - 1, i)) {
    err = shown("--shard", value) + " is not I/K with 0 <= I < K <= 1000000";
    return false;
  }
  o.shard = i;
  o.shards = k;
  return true;
}

}  // namespace

namespace {

// The options that take a whole number, its range and where it goes.
struct Whole {
  const char* name;
  std::uint64_t lo, hi;
  // A function rather than a member pointer, because the fields differ in type: std::uint64_t, int
  // and long.
  void (*set)(HuntOptions&, std::uint64_t);
};
const Whole kWholes[] = {
    {"--seed", 0, UINT64_MAX, [](HuntOptions& o, std::uint64_t v) { o.seed = v; }},
    {"--tries", 1, UINT64_MAX / 2, [](HuntOptions& o, std::uint64_t v) { o.tries = v; }},
    {"--findings", 1, 1000000, [](HuntOptions& o, std::uint64_t v) { o.findings = v; }},
    {"--jobs", 1, 1024, [](HuntOptions& o, std::uint64_t v) { o.jobs = static_cast<int>(v); }},
    {"--memory-limit", 1, 1048576,
     [](HuntOptions& o, std::uint64_t v) { o.memoryLimit = static_cast<long>(v); }},
    {"--processes", 1, 100000,
     [](HuntOptions& o, std::uint64_t v) { o.processes = static_cast<long>(v); }},
};

// The options that take seconds, their range and where they go.
struct Seconds {
  const char* name;
  double lo, hi;
  double HuntOptions::*into;
};
const Seconds kSeconds[] = {
    {"--time", 0.001, 31536000, &HuntOptions::seconds},
    {"--time-limit", 0.01, 3600, &HuntOptions::timeLimit},
    {"--wall-limit", 0.01, 7200, &HuntOptions::wallLimit},
};

// The options that take a word.
const char* const kWords[] = {"--generate", "--n", "--against", "--answer", "--out", "--shard", "--rerun"};

bool isFlag(const std::string& name) {
  return name == "--maximize" || name == "--quiet" || name == "--hunt";
}

// A name accepted here but absent from both numeric tables reaches setWord, whose last branch
// takes it for --answer. A new entry in kWords therefore needs its own branch there.
bool takesValue(const std::string& name) {
  return std::any_of(std::begin(kWholes), std::end(kWholes),
                     [&name](const Whole& w) { return name == w.name; }) ||
         std::any_of(std::begin(kSeconds), std::end(kSeconds),
                     [&name](const Seconds& t) { return name == t.name; }) ||
         std::find(std::begin(kWords), std::end(kWords), name) != std::end(kWords);
}

// --generate, --n, --against, --answer, --out, --shard and --rerun.
bool setWord(HuntOptions& o, const std::string& name, const std::string& value, std::string& err) {
  if (name == "--generate") return shapesOf(o, value, err);
  if (name == "--n") return counts(o, value, err);
  if (name == "--shard") return shardOf(o, value, err);
  if (name == "--against") {
    if (value != "std" && value != "best") {
      err = shown(name, value) + " is neither std nor best (a reference program: --answer=PROGRAM)";
      return false;
    }
    o.jury = value == "std" ? Against::std : Against::best;
    return true;
  }
  if (name == "--rerun") {
    if (value.empty() || value.find('/') != std::string::npos) {
      err = shown(name, value) + " is not the name of a finding in --out, such as seed1-try0";
      return false;
    }
    o.rerun = value;
    return true;
  }
  if (value.empty()) {
    err = "'" + name + "=' needs " + (name == "--out" ? "a folder" : "a program");
    return false;
  }
  if (name == "--out") {
    o.out = value;
  } else {
    o.jury = Against::answer;
    o.answer = value;
  }
  return true;
}

}  // namespace

bool setHuntOption(HuntOptions& o, const std::string& name, const std::string& value,
                   bool hasValue, std::string& err) {
  const bool flag = isFlag(name);
  if (!flag && !takesValue(name)) {
    err = "unknown option of --hunt '" + echoToken(name) + "'";
    return false;
  }
  // True when a flag has a value or another option lacks one: --quiet=1 gives true != false, --n
  // gives false != true. "--n=" passes, its empty value left for its reader to refuse.
  if (flag != !hasValue) {
    err = flag ? "'" + name + "' takes no value, not " + shown(name, value)
               : "'" + name + "' needs a value: " + name + "=...";
    return false;
  }
  if (name == "--maximize") o.maximize = true;
  if (name == "--quiet") o.quiet = true;
  if (flag) return true;
  for (const Whole& w : kWholes) {
    if (name != w.name) continue;
    std::uint64_t v = 0;
    if (!wholeNumber(value, w.lo, w.hi, v)) {
      err = shown(name, value) + " violates the range [" + std::to_string(w.lo) + ", " +
            std::to_string(w.hi) + "]";
      return false;
    }
    w.set(o, v);
    return true;
  }
  for (const Seconds& t : kSeconds) {
    if (name != t.name) continue;
    // decimal writes the field before testing the range, so after a false the field may hold the
    // refused number and the caller must not use o.
    if (decimal(value, t.lo, t.hi, o.*t.into)) return true;
    char text[96];
    std::snprintf(text, sizeof text, " is not a number of seconds in [%g, %g] (at most 3 decimals)",
                  t.lo, t.hi);
    err = shown(name, value) + text;
    return false;
  }
  return setWord(o, name, value, err);
}

namespace {

// " NAME=SECONDS", as short as the value allows.
std::string secondsWord(const char* name, double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, " %s=%g", name, seconds);
  return text;
}

// The options of `o` that differ from the default among those that decide
// a run's verdict: its limits and the jury.
std::string verdictOptions(const HuntOptions& o) {
  const HuntOptions d;
  std::string s;
  if (o.timeLimit != d.timeLimit) s += secondsWord("--time-limit", o.timeLimit);
  if (o.wallLimit != d.wallLimit) s += secondsWord("--wall-limit", o.wallLimit);
  if (o.memoryLimit != d.memoryLimit) s += " --memory-limit=" + std::to_string(o.memoryLimit);
  if (o.processes != d.processes) s += " --processes=" + std::to_string(o.processes);
  if (o.jury == Against::best) s += " --against=best";
  if (o.jury == Against::answer) s += " --answer=" + o.answer;
  return s;
}

std::string programWords(const HuntOptions& o) {
  std::string s = " --";
  for (const std::string& w : o.program) s += " " + w;
  return s;
}

}  // namespace

std::string huntCommand(const HuntOptions& o) {
  const HuntOptions d;
  std::string s = "checker --hunt";
  if (o.allShapes) {
    s += " --generate=all";
  } else if (o.shapes != d.shapes) {
    s += " --generate=";
    for (std::size_t k = 0; k < o.shapes.size(); ++k) s += (k == 0 ? "" : ",") + o.shapes[k];
  }
  if (o.nLo != d.nLo || o.nHi != d.nHi) {
    s += " --n=" + std::to_string(o.nLo) + (o.nLo == o.nHi ? "" : ".." + std::to_string(o.nHi));
  }
  s += " --seed=" + std::to_string(o.seed);
  if (o.tries != 0) s += " --tries=" + std::to_string(o.tries);
  if (o.seconds != 0) s += secondsWord("--time", o.seconds);
  if (o.findings != d.findings) s += " --findings=" + std::to_string(o.findings);
  s += verdictOptions(o);
  if (o.maximize) s += " --maximize";
  if (o.out != d.out) s += " --out=" + o.out;
  if (o.shards != 1) s += " --shard=" + std::to_string(o.shard) + "/" + std::to_string(o.shards);
  return s + programWords(o);
}

std::string rerunCommand(const HuntOptions& o, const std::string& name) {
  return "checker --hunt" + verdictOptions(o) + " --out=" + o.out + " --rerun=" + name + programWords(o);
}

}  // namespace hunt
