#!/usr/bin/env bash
# Static analysis of the tool's sources: clang-tidy with the checks of
# .clang-tidy, over a compile database from a clang++ configure, and cppcheck.
# Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in clang-tidy cppcheck; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is missing (Debian package $tool)" >&2; exit 1; }
done

cmake -S . -B build/lint -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# clang-tidy counts the warnings it hides in system headers on stderr; only
# the findings are worth showing.
clang-tidy -p build/lint --quiet src/*.cpp 2>&1 | { grep -v '^[0-9]* warnings generated\.$' || true; }

cppcheck --std=c++17 --enable=warning,style,performance,portability --error-exitcode=1 \
  --inline-suppr --quiet -I src src
echo "lint: clean"
