// Test-only: reads back the text that --explain prints, by its documented
// layout, so that tests can hold what a person reads against the model.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One order's part of the summary.
struct ExplainedOrder {
  std::string name;                  // "your", "std" or "best"
  int depth = -1;                    // from "NAME solution: depth D"
  std::vector<int> chainLevel;       // the deepest chain, first cut first
  std::vector<int> chainEdge;        // the chain's edges (input positions)
  std::vector<int> chainSideFirst;   // vertices left on the first label's side
  std::vector<int> chainSideSecond;  // and on the second label's
  std::vector<int> level;            // level[i - 1]: edge i's level, from the table
};

// The whole explanation.
struct Explained {
  std::vector<ExplainedOrder> orders;      // in the order printed
  int deeper = -1;                         // from "edges deeper ...: K of M"
  std::vector<int> marked;                 // marked[i - 1]: the table's +d for edge i, else 0
  std::vector<std::pair<int, int>> pairs;  // each table row's pair
};

// Reads `text`; empty on success, else what did not fit the layout.
inline std::string readExplained(const std::string& text, Explained& out) {
  out = Explained();
  std::istringstream lines(text);
  std::string line;
  bool inTable = false;
  while (std::getline(lines, line)) {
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
    const std::string deeper = "edges deeper in your solution than in std's: ";
    if (line.compare(0, deeper.size(), deeper) == 0) {
      out.deeper = std::stoi(line.substr(deeper.size()));
      continue;
    }
    std::string first;
    w >> first;
    if (first == "edge") {
      inTable = true;
      continue;
    }
    // A chain row: "level edge a b side | side", under the chain's header.
    if (!out.orders.empty() && !first.empty() && first[0] >= '0' && first[0] <= '9') {
      ExplainedOrder& o = out.orders.back();
      int e = 0;
      int a = 0;
      int b = 0;
      int s0 = 0;
      int s1 = 0;
      std::string bar;
      if (!(w >> e >> a >> b >> s0 >> bar >> s1) || bar != "|") return "chain row: " + line;
      o.chainLevel.push_back(std::stoi(first));
      o.chainEdge.push_back(e);
      o.chainSideFirst.push_back(s0);
      o.chainSideSecond.push_back(s1);
    }
  }
  if (!inTable) return "no table";
  return "";
}
