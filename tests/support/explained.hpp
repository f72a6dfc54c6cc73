// Test-only: reads back the text that --explain prints, by its documented
// layout, so that tests can hold what a person reads against the model.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One order's part of the explanation.
struct ExplainedOrder {
  std::string name;                  // "your", "std" or "best"
  int depth = -1;                    // from "NAME solution: depth D"
  std::vector<int> chainLevel;       // the deepest chain, first cut first
  std::vector<int> chainEdge;        // the chain's edges (input positions)
  std::vector<int> chainSideFirst;   // vertices left on the first label's side
  std::vector<int> chainSideSecond;  // and on the second label's
  // The listed chain's steps (empty for the other orders): the best depth of
  // the component cut (-1 for "?"), lost (1), not (0) or unknown (-1), and
  // the component's balanced edge (0 for "?") with its two sides.
  std::vector<int> chainBest;
  std::vector<int> chainLost;
  std::vector<int> chainBalanced;
  std::vector<int> chainBalancedFirst;
  std::vector<int> chainBalancedSecond;
  std::vector<int> level;  // level[i - 1]: edge i's level, from the table
};

// The whole explanation.
struct Explained {
  std::vector<ExplainedOrder> orders;  // in the order printed
  // The summary: its lines (the heading included), each order's depth as it
  // says it, the least possible depth, the order the deeper edges are
  // counted against, the lost cuts (and whether only "at least" so many).
  int summaryLines = 0;
  std::vector<std::pair<std::string, int>> summaryDepth;
  int least = -1;
  std::string against;
  int lost = -1;
  bool lostAtLeast = false;
  // The first lost cut (level 0 when the summary names none), the edge it
  // suggests, the edge it says to move that one just before, and the depth
  // it says that component can reach.
  int firstLostLevel = 0;
  int firstLostEdge = 0;
  int suggested = 0;
  int moveBefore = 0;
  int reach = -1;
  // Whether the summary says the lost cut is the first one; when it does not,
  // how many cuts from the top it says are not lost.
  bool firstLostSure = false;
  int clearAbove = -1;
  // Whether the summary has the line that says the order has the least
  // depth, and the one that says to explain the new order again.
  bool leastLine = false;
  bool againLine = false;
  // The widest line of the whole text, in bytes.
  std::size_t widest = 0;
  int deeper = -1;                         // from "edges deeper ...: K of M"
  std::string deeperHeader;                // the table's last header
  std::vector<int> marked;                 // marked[i - 1]: the table's +d for edge i, else 0
  std::vector<std::pair<int, int>> pairs;  // each table row's pair
};

// The words of `line`.
inline std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream w(line);
  std::vector<std::string> out;
  for (std::string word; w >> word;) out.push_back(word);
  return out;
}

// A number of the chain's step columns, -1 for "?".
inline int stepNumber(const std::string& word) { return word == "?" ? -1 : std::stoi(word); }

// Reads the summary line `line` into `out`; false if it fits none.
inline bool readSummaryLine(const std::string& line, Explained& out) {
  char name[16] = {0};
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
  int e = 0;
  int f = 0;
  int g = 0;
  int h = 0;
  char against[16] = {0};
  if (std::sscanf(line.c_str(), "  %15s solution: depth %d", name, &a) == 2) {
    out.summaryDepth.emplace_back(name, a);
  } else if (std::sscanf(line.c_str(), "  least possible depth: %d", &a) == 1) {
    out.least = a;
  } else if (std::sscanf(line.c_str(), "  edges deeper in your solution than in %15[a-z]'s: %d of",
                         against, &a) == 2) {
    out.against = against;
    out.deeper = a;
  } else if (std::sscanf(line.c_str(), "  lost cuts on your deepest chain: at least %d of", &a) ==
             1) {
    out.lost = a;
    out.lostAtLeast = true;
  } else if (std::sscanf(line.c_str(), "  lost cuts on your deepest chain: %d of", &a) == 1) {
    out.lost = a;
  } else if (std::sscanf(line.c_str(), "  first lost cut: level %d, edge %d (%d %d)", &a, &b, &c,
                         &d) == 4) {
    out.firstLostLevel = a;
    out.firstLostEdge = b;
    out.firstLostSure = true;
  } else if (std::sscanf(line.c_str(),
                         "  lost cut (the first %d cuts are not lost): level %d, edge %d (%d %d)",
                         &e, &a, &b, &c, &d) == 5) {
    out.firstLostLevel = a;
    out.firstLostEdge = b;
    out.clearAbove = e;
  } else if (std::sscanf(line.c_str(),
                         "  hint: move edge %d (%d %d) to just before edge %d (%d %d), to cut it "
                         "first in the component of %d vertices, whose least depth is %d",
                         &a, &b, &c, &d, &e, &f, &g, &h) == 8) {
    out.suggested = a;
    out.moveBefore = d;
    out.reach = h;
  } else if (line == "  no lost cut: your solution has the least possible depth") {
    out.leastLine = true;
  } else if (line == "  then explain the new order again and follow its hint, until none is left") {
    out.againLine = true;
  } else {
    return false;
  }
  return true;
}

// Reads `text`; empty on success, else what did not fit the layout.
inline std::string readExplained(const std::string& text, Explained& out) {
  out = Explained();
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != "summary") return "no summary heading: " + line;
  out.summaryLines = 1;
  while (std::getline(lines, line) && !line.empty()) {
    ++out.summaryLines;
    out.widest = std::max(out.widest, line.size());
    if (!readSummaryLine(line, out)) return "summary line: " + line;
  }
  bool inTable = false;
  // Inside the per-level counts, which wrap onto lines indented by four.
  bool perLevel = false;
  while (std::getline(lines, line)) {
    out.widest = std::max(out.widest, line.size());
    if (line.compare(0, 18, "  edges per level:") == 0) {
      perLevel = true;
      continue;
    }
    if (perLevel && line.compare(0, 4, "    ") == 0 && line[4] != ' ') continue;
    perLevel = false;
    std::istringstream w(line);
    if (inTable) {
      int e = 0;
      int a = 0;
      int b = 0;
      if (!(w >> e >> a >> b) || e != static_cast<int>(out.pairs.size()) + 1) {
        return "table row: " + line;
      }
      out.pairs.emplace_back(a, b);
      for (ExplainedOrder& o : out.orders) {
        int level = 0;
        if (!(w >> level)) return "table row without a level: " + line;
        o.level.push_back(level);
      }
      std::string mark;
      int d = 0;
      if (w >> mark) {
        if (mark.size() < 2 || mark[0] != '+') return "table mark: " + line;
        d = std::stoi(mark.substr(1));
      }
      out.marked.push_back(d);
      if (w >> mark) return "table row too long: " + line;
      continue;
    }
    const std::string solution = " solution: depth ";
    const std::size_t at = line.find(solution);
    if (at != std::string::npos && line[0] != ' ') {
      ExplainedOrder o;
      o.name = line.substr(0, at);
      o.depth = std::stoi(line.substr(at + solution.size()));
      out.orders.push_back(o);
      continue;
    }
    const std::vector<std::string> words = wordsOf(line);
    if (!words.empty() && words[0] == "edge") {
      inTable = true;
      out.deeperHeader = line.substr(line.find("deeper"));
      continue;
    }
    // A chain row: "level edge a b side | side", under the chain's header,
    // then for the listed chain "best [lost] balanced a b side | side".
    if (out.orders.empty() || words.empty() || words[0][0] < '0' || words[0][0] > '9') continue;
    ExplainedOrder& o = out.orders.back();
    if (words.size() < 7 || words[5] != "|") return "chain row: " + line;
    o.chainLevel.push_back(std::stoi(words[0]));
    o.chainEdge.push_back(std::stoi(words[1]));
    o.chainSideFirst.push_back(std::stoi(words[4]));
    o.chainSideSecond.push_back(std::stoi(words[6]));
    if (words.size() == 7) continue;
    // The rest: best, the lost column when not blank, then the balanced
    // edge as six words or three "?": 4, 5, 7 or 8 words.
    const std::size_t rest = words.size() - 7;
    const bool lostWord = rest == 5 || rest == 8;
    const bool balancedKnown = rest >= 7;
    if (rest != 4 && rest != 5 && rest != 7 && rest != 8) return "chain row: " + line;
    o.chainBest.push_back(stepNumber(words[7]));
    const std::string lost = lostWord ? words[8] : "";
    if (lostWord && lost != "lost" && lost != "?") return "lost column: " + line;
    o.chainLost.push_back(lost == "lost" ? 1 : lost == "?" ? -1 : 0);
    const std::size_t b = lostWord ? 9 : 8;
    if (balancedKnown) {
      if (words[b + 4] != "|") return "balanced sides: " + line;
      o.chainBalanced.push_back(std::stoi(words[b]));
      o.chainBalancedFirst.push_back(std::stoi(words[b + 3]));
      o.chainBalancedSecond.push_back(std::stoi(words[b + 5]));
    } else {
      if (words[b] != "?") return "balanced column: " + line;
      o.chainBalanced.push_back(0);
      o.chainBalancedFirst.push_back(0);
      o.chainBalancedSecond.push_back(0);
    }
  }
  if (!inTable) return "no table";
  return "";
}
