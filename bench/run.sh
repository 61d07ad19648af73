#!/bin/bash
# Runs the formatter benchmark: builds lorvenfmt if needed, builds the corpus, measures and prints the targets.
#
#   bench/run.sh [BUILD_DIR]     BUILD_DIR defaults to build/ of the repository
#
# LORVENFMT=PROGRAM measures PROGRAM instead of BUILD_DIR/bin/lorvenfmt (a stand-in
# must take `--stdout FILE` and `FILE...`). LORVEN_BENCH_DIR (default
# /tmp/lorven-bench) holds the cached corpus and the scratch files.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build}")
scratch=${LORVEN_BENCH_DIR:-/tmp/lorven-bench}

# The Debian packages the measurements need, and those of the build when
# lorvenfmt is built here.
source "$repo/scripts/setup.sh"
need_packages bench bench

if [[ -z ${LORVENFMT:-} ]]; then
    need_packages bench build
    if [[ ! -f $build/CMakeCache.txt ]]; then
        cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    elif ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
         grep -q '^LORVEN_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
        echo "bench: warning: $build is not a plain Release build; figures will not be representative" >&2
    fi
    cmake --build "$build" --target lorvenfmt
    LORVENFMT=$build/bin/lorvenfmt
fi

# A copy of the program in a folder of its own, so no LORVEN.INI or LORVEN.CAP
# beside it changes the default settings.
mkdir -p "$scratch/bin"
cp "$LORVENFMT" "$scratch/bin/lorvenfmt"
exec python3 -B "$repo/bench/bench.py" "$scratch/bin/lorvenfmt" "$scratch"
