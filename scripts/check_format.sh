#!/usr/bin/env bash
# Checks that every .cpp and .h file of the project is laid out as .clang-format
# says: prints what clang-format would change in each file that differs
# and exits 1 if any does. CLANG_FORMAT names the program (default
# clang-format, Debian's clang-format package, version 14: other versions
# lay out some code differently).
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null ||
    { echo "check_format: $clang_format is needed (Debian package clang-format)" >&2; exit 2; }

# The files to check, each ended by a NUL: the tracked ones when this is a
# git checkout of its own; in an unpacked copy (no git, or no repository of
# this tree) every one outside hidden directories and build trees (a
# directory holding a CMakeCache.txt, whatever its name).
source_files() {
    if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
        git ls-files -z -- '*.cpp' '*.h'
    else
        find . -type d \( -name '.?*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
            -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0'
    fi
}

checked=0 differing=0
while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    if ! "$clang_format" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
        differing=$((differing + 1))
    fi
done < <(source_files)
# Nothing found means the listing failed, not that the layout is right.
((checked)) || { echo "check_format: found no .cpp or .h files to check" >&2; exit 2; }
if ((differing)); then
    echo "check_format: $differing file(s) differ from .clang-format; format them with: $clang_format -i FILE" >&2
    exit 1
fi
