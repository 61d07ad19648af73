#!/bin/bash
# Times the desktop on a 100,000-line file from the Free Pascal sources (old
# dialect, balanced): start-up to the first frame, and the format command to
# the tiled result, against lorvenfmt writing the same target (with the
# source's own line ends) in the same run. Best of 3 each.
#
#   bench/desktop.sh [BUILD_DIR]     BUILD_DIR defaults to build/ of the repository
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build}")
work=${LORVEN_BENCH_DIR:-/tmp/lorven-bench}/desktop
[[ -f $build/CMakeCache.txt ]] || cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target desktop_bench lorvenfmt >/dev/null

mkdir -p "$work"
if [[ ! -f $work/BIG.PAS ]]; then
    python3 - "$repo/bench" "$work/BIG.PAS" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import corpus
files = [f for f in corpus.source_files() if corpus.is_old_dialect(open(f, 'rb').read())]
lines = 0
with open(sys.argv[2], 'wb') as out:
    for f in corpus.spread(files, 10_000_000):
        part = corpus.as_part(f, True)
        out.write(part)
        lines += part.count(b'\n')
        if lines >= 100_000:
            break
PY
fi
echo "file: $(wc -l <"$work/BIG.PAS") lines, $(stat -c %s "$work/BIG.PAS") bytes"

best() { sort -n | head -1; }
start=() format=()
for _ in 1 2 3; do
    out=$("$build/bench/desktop_bench" "$work/BIG.PAS")
    start+=("$(awk '/^first_frame_ms/ { print $2 }' <<<"$out")")
    format+=("$(awk '/^format_to_tiled_ms/ { print $2 }' <<<"$out")")
    questions=$(awk '/^questions/ { print $2 }' <<<"$out")
done
peer=()
for _ in 1 2 3; do
    t0=$(date +%s.%N)
    "$build/bin/lorvenfmt" --eol keep "$work/BIG.PAS" 2>/dev/null || true
    peer+=("$(echo "($(date +%s.%N) - $t0) * 1000" | bc -l)")
done
s=$(printf '%s\n' "${start[@]}" | best)
f=$(printf '%s\n' "${format[@]}" | best)
p=$(printf '%s\n' "${peer[@]}" | best)
printf 'first frame: %.1f ms\n' "$s"
printf 'format command to tiled result: %.1f ms (questions answered: %s)\n' "$f" "$questions"
printf 'lorvenfmt on the same file: %.1f ms; desktop/lorvenfmt: %.2f\n' "$p" "$(echo "$f / $p" | bc -l)"
