#!/usr/bin/env bash
# Makes the generated parts of this package with the script of examples/judge.
exec bash "$(dirname "$0")/../../judge/generators/make.sh" "$(dirname "$0")/.." "$@"
