#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what .clang-format makes of it, and names it;
# `clang-format -i FILE` mends it. Only tracked files count, so build output is left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
