#!/usr/bin/env bash
# Builds the programs if needed and runs the formatter on the files given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" >/dev/null
exec "$root/build/bin/lorvenfmt" "$@"
