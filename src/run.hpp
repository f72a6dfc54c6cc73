// One whole run of the tool, from the input stream to the report.
#pragma once

#include <streambuf>
#include <string>

#include "cli.hpp"

// Reads a tree from `in`, checks it and evaluates both depths. Returns the
// exit status: 0 with the report in `out` (or, as `opt` asks, the report
// with the best depth, a listing, the explanation or the graph; `colour`
// lets --explain alone use ANSI colours), or 1 with one line (ending in a
// newline) in `err` and `out` empty. Runs once per process: the tables that
// it fills are never reset.
int runOnce(std::streambuf& in, std::string& out, std::string& err, const Options& opt = Options(),
            bool colour = false);
