// The runs that read a listing: the bare report, --best, --emit, and the
// explanation from standard input or from the files IN OUT.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

#include "cli.hpp"
#include "explain_text.hpp"
#include "tree.hpp"

// What --explain and --dot print for the trees of cuts `orders` (your, std)
// of `t`, listed in your order, whose records the engine holds: with --best
// the best order is added, and `colour` lets --explain alone use ANSI colours.
std::string explanation(const Tree& t, std::vector<explain::Cuts> orders, const ListingOptions& opt,
                        bool colour);

// checker --explain IN OUT (or --dot): reads the test's listing from
// opt.files[0] and the contestant's order from opt.files[1] as judge mode
// does, and explains that order against the std of IN's listing. Returns 0
// with the text in `out`, or 1 with one line in `err`.
int explainFiles(const ListingOptions& opt, std::string& out, std::string& err, bool colour);

// Reads a tree from `in`, checks it and evaluates both depths. Returns the
// exit status: 0 with the report in `out` (or, as `opt` asks, the report
// with the best depth, a listing, the explanation or the graph; `colour`
// lets --explain alone use ANSI colours), or 1 with one line (ending in a
// newline) in `err` and `out` empty.
int runListing(std::streambuf& in, std::string& out, std::string& err,
               const ListingOptions& opt = ListingOptions(), bool colour = false);
