#!/usr/bin/env bash
# Writes the whole tool as one C++17 source file, for judges that build a
# checker from a single file (Polygon, Codeforces and others):
#   bash tools/single-file.sh OUT.cpp [OPTION...]
#   g++ -std=c++17 -O2 -o checker OUT.cpp
# OPTIONs are built into the binary as options read before the command
# line's (CHECKER_OPTIONS), for judges that pass the files alone and for
# the other roles of the tool: --judge=cms for CMS, --score for points under
# testlib, --validate --judge=testlib for a validator, --generate=SHAPE for
# a generator (its --n= and --seed= then come from the command line).
# The options are checked here, once, not at the first judge run: the file
# is built (with $CXX, g++ by default, unoptimised) and run on a tiny test,
# first on standard input, as every mode outside judge mode reads one (with
# --n=61 added to a --generate= that has none: 61 vertices fit every
# shape), then as a testlib or CMS checker (IN OUT ANS) and as a Kattis
# output validator (IN ANS FEEDBACK_DIR < OUT). The options pass when one of
# these runs succeeds (status 0, testlib's points 7, or Kattis' 42);
# otherwise the script prints the tool's own refusal and exits with status
# 2, writing nothing. The tool itself is the table of what it accepts, so
# this never goes stale as options are added.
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

# Runs the binary $probe/checker with the built-in options on a tiny test in
# each way described above; prints the refusal and fails when none succeeds.
check_options() {
  local probe=$1 bin=$1/checker extra=() status refusal
  shift
  printf '2\n1 2\n' >"$probe/in.txt"
  printf '1 2\n' >"$probe/out.txt"
  mkdir "$probe/feedback"
  case " $* " in
    *" --generate=list "* | *" --n="*) ;;
    *" --generate="*) extra=(--n=61) ;;
  esac
  status=0
  "$bin" "${extra[@]}" <"$probe/in.txt" >/dev/null 2>"$probe/err1" || status=$?
  case $status in 0 | 42) return 0 ;; esac
  # Outside judge mode a refusal has status 2; in judge mode it is the
  # protocol's own, and the message of the testlib or CMS run says more.
  refusal=$(head -n 1 "$probe/err1")
  status=0
  "$bin" "$probe/in.txt" "$probe/out.txt" "$probe/out.txt" >/dev/null 2>"$probe/err2" || status=$?
  case $status in 0 | 7) return 0 ;; esac
  status=0
  "$bin" "$probe/in.txt" "$probe/out.txt" "$probe/feedback" <"$probe/out.txt" >/dev/null 2>&1 ||
    status=$?
  [ "$status" != 42 ] || return 0
  case $refusal in '' | *"belongs to judge mode"*) refusal=$(head -n 1 "$probe/err2") ;; esac
  echo "single-file: the built-in options '$*' are refused: $refusal" >&2
  return 1
}

if [ $# -gt 0 ]; then
  cxx=${CXX:-g++}
  command -v "$cxx" >/dev/null || {
    echo "single-file: checking the options needs a C++ compiler: $cxx not found (set CXX)" >&2
    exit 2
  }
  probe=$(mktemp -d)
  trap 'rm -rf "$tmp" "$probe"' EXIT
  cp "$tmp" "$probe/checker.cpp"
  "$cxx" -std=c++17 -O0 -o "$probe/checker" "$probe/checker.cpp" ||
    { echo "single-file: the file does not build with $cxx" >&2; exit 1; }
  check_options "$probe" "$@" || exit 2
fi
# The ordinary permissions of a source file, not mktemp's 0600.
chmod 0644 "$tmp"
mv "$tmp" "$out"
trap - EXIT
[ -z "${probe:-}" ] || rm -rf "$probe"
