#!/bin/bash
# Times the file dialog on a directory of 50,000 files against `ls` listing
# the same directory: builds file_dialog_bench if needed, makes the directory
# once (cached), prints the figures.
#
#   bench/file_dialog.sh [BUILD_DIR]     BUILD_DIR defaults to build/ of the repository
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build}")
dir=${LORVEN_BENCH_DIR:-/tmp/lorven-bench}/dir50k

[[ -f $build/CMakeCache.txt ]] || cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target file_dialog_bench >/dev/null

# 200 directories and 50,000 files: half *.pas, a third *.PAS, the rest *.txt.
if [[ ! -f $dir/.complete ]]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    python3 - "$dir" <<'PY'
import os, sys
os.chdir(sys.argv[1])
for i in range(50000):
    name = f"f{i:05d}.pas" if i % 2 == 0 else f"Unit{i:05d}.PAS" if i % 3 else f"data{i:05d}.txt"
    open(name, "w").close()
for i in range(200):
    os.mkdir(f"dir{i:03d}")
open(".complete", "w").close()
PY
fi

best() { sort -n | head -1; }
open=$(for _ in 1 2 3 4 5; do "$build/bench/file_dialog_bench" "$dir" | awk '$1 == "open" {print $2}'; done | best)
ls_ms=$(for _ in 1 2 3 4 5; do
    start=$(date +%s%N); ls "$dir" >/dev/null; echo $((($(date +%s%N) - start) / 1000)); done | best)
"$build/bench/file_dialog_bench" "$dir" | grep -v '^open'
echo "open $open ms (best of 5; target under 200 ms)"
awk -v o="$open" -v l="$ls_ms" 'BEGIN { printf "ls %.2f ms; dialog/ls %.2f\n", l / 1000, o / (l / 1000) }'
