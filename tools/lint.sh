#!/usr/bin/env bash
# Checks the layout and runs clang-tidy on the given files, or on all. Needs a configured build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($#)); then
  files=("$@")
else
  mapfile -t files < <(find include src tests bench examples -name '*.h' -o -name '*.c' -o -name '*.cpp' | sort)
fi

# Generated tables and tables of test cases keep their own layout.
printf '%s\n' "${files[@]}" | { grep -vE '/tables/|_test\.cpp$' || true; } | xargs -r clang-format --dry-run --Werror

# dll_start.cpp is not part of the host build.
printf '%s\n' "${files[@]}" | { grep '^src/.*\.cpp$' || true; } | { grep -v dll_start || true; } |
  xargs -r -n 1 -P "$(nproc)" clang-tidy -p build/release --quiet --extra-arg=-fno-caret-diagnostics
