#!/usr/bin/env bash
# Builds the programs if needed and runs the formatter on the files given.
# Standard output is the formatter's alone (it may be a filter): messages
# go to standard error, and the build's output only when the build fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/setup.sh"

need_packages run build
run_quietly cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release ||
    { echo "run: configuring the build failed" >&2; exit 1; }
run_quietly cmake --build "$root/build" ||
    { echo "run: building the programs failed" >&2; exit 1; }
exec "$root/build/bin/lorvenfmt" "$@"
