#!/usr/bin/env bash
# Checks that every tracked .cpp and .h file is laid out as .clang-format
# says: prints what clang-format would change in each file that differs
# and exits 1 if any does. CLANG_FORMAT names the program (default
# clang-format, Debian's clang-format package, version 14: other versions
# lay out some code differently).
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null ||
    { echo "check_format: $clang_format is needed (Debian package clang-format)" >&2; exit 2; }

differing=0
while IFS= read -r -d '' file; do
    if ! "$clang_format" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
        differing=$((differing + 1))
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')
if ((differing)); then
    echo "check_format: $differing file(s) differ from .clang-format; format them with: $clang_format -i FILE" >&2
    exit 1
fi
