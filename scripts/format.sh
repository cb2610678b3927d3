#!/usr/bin/env bash
# Formats every tracked C++ file with the repository's .clang-format.
# With --check, changes nothing and fails if some file is not formatted.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 1; }
if [[ "${1:-}" == --check ]]; then
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --style=file --dry-run --Werror
else
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --style=file -i
fi
