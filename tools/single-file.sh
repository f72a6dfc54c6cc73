#!/usr/bin/env bash
# Writes the whole tool as one C++17 source file, for judges that build a
# checker from a single file (Polygon, Codeforces and others):
#   bash tools/single-file.sh OUT.cpp [OPTION...]
#   g++ -std=c++17 -O2 -o checker OUT.cpp
# OPTIONs are built into the binary as options read before the
# command line's (CHECKER_OPTIONS), for judges that pass the files
# alone: --judge=cms for CMS, --score for points under testlib.
# A unit is a header of src/ and its source file (main's source has no
# header). Units come in dependency order, taken from the #include "..."
# lines of both files, so that new units need no change here: first every
# header, then every source file, both in that order. The project's own
# #include lines and #pragma once are dropped, so each header is inlined
# once; system includes stay where they are. Names in the units' anonymous
# namespaces share one scope in the result and must differ between units:
# the single-file test fails to build otherwise.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bash tools/single-file.sh OUT.cpp [OPTION...]" >&2; exit 2; }
out=$1
shift
for o in "$@"; do
  [[ $o =~ ^-[-A-Za-z0-9=_]+$ ]] || { echo "single-file: not an option: $o" >&2; exit 2; }
done
src=$(cd "$(dirname "$0")/../src" && pwd)

# The units whose headers a file includes, in the order it names them.
includes() { sed -n 's/^#include "\([^"]*\)\.hpp".*/\1/p' "$1"; }

declare -A state=()
units=()
visit() {
  local u=$1 dep f
  # A unit already placed, or one on the way here: a source file may include
  # the header of a unit that includes its own; the headers still come first.
  [ -z "${state[$u]:-}" ] || return 0
  [ -f "$src/$u.hpp" ] || [ -f "$src/$u.cpp" ] || { echo "single-file: $u.hpp is not in src/" >&2; exit 1; }
  state[$u]=open
  for f in "$src/$u.hpp" "$src/$u.cpp"; do
    [ -f "$f" ] || continue
    for dep in $(includes "$f"); do visit "$dep"; done
  done
  state[$u]=done
  units+=("$u")
}
for f in "$src"/*.hpp "$src"/*.cpp; do
  f=$(basename "$f")
  visit "${f%.*}"
done

files=()
for u in "${units[@]}"; do [ -f "$src/$u.hpp" ] && files+=("$u.hpp"); done
for u in "${units[@]}"; do [ -f "$src/$u.cpp" ] && files+=("$u.cpp"); done

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
  echo "// checker as one source file, written by tools/single-file.sh from src/"
  echo "// (units: ${units[*]})."
  echo "// Build: g++ -std=c++17 -O2 -o checker THIS_FILE.cpp"
  [ $# -eq 0 ] || printf '#define CHECKER_OPTIONS "%s"\n' "$*"
  for f in "${files[@]}"; do
    echo
    echo "// ---- src/$f"
    grep -v -e '^#include "' -e '^#pragma once' "$src/$f"
  done
} >"$tmp"
mv "$tmp" "$out"
trap - EXIT
