#!/bin/bash
# Times lorvenfmt --diff against GNU diff -u on the same two texts: sources of
# 16 MB and 50 MB made of Free Pascal sources, and their formatted text. Since
# --diff formats first, lorvenfmt --stdout is timed too, and the diff's own
# part is the difference. Best of 3 each, peak memory from /usr/bin/time; the
# diff is checked to apply with patch.
#
#   bench/diff.sh [BUILD_DIR]     BUILD_DIR defaults to build/ of the repository
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build}")
work=${LORVEN_BENCH_DIR:-/tmp/lorven-bench}/diff

# shellcheck source=bench/lorvenfmt_copy.sh
source "$repo/bench/lorvenfmt_copy.sh"

# Seconds and peak KB of a run (best time of 3, the peak of that run),
# standard output to $2.
measure() {
    local out=$1 best='' line
    shift
    for _ in 1 2 3; do
        /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$out" 2>/dev/null || true
        line=$(tail -1 "$work/time")
        if [[ -z $best ]] || (($(echo "${line% *} < ${best% *}" | bc -l))); then best=$line; fi
    done
    echo "$best"
}

for megabytes in 16 50; do
    source=$work/SRC$megabytes.PAS
    if [[ ! -f $source ]]; then
        python3 - "$repo/bench" "$source" "$megabytes" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import corpus
size = int(sys.argv[3]) * 1_000_000
corpus.write_concatenation(sys.argv[2], corpus.spread(corpus.source_files(), size), size, balanced=True)
PY
    fi
    formatted=$work/FMT$megabytes.PAS
    read -r stdout_s stdout_kb < <(measure "$formatted" "$fmt" --stdout "$source")
    read -r diff_s diff_kb < <(measure "$work/ours.diff" "$fmt" --diff "$source")
    read -r gnu_s gnu_kb < <(measure "$work/gnu.diff" diff -u "$source" "$formatted")
    patch -s -o "$work/patched" "$source" <"$work/ours.diff" && cmp -s "$work/patched" "$formatted" ||
        echo "bench: the diff of $source does not apply" >&2
    source_kb=$(($(stat -c %s "$source") / 1024))
    echo "source: $megabytes MB, $(wc -l <"$source") lines; diff: $(wc -l <"$work/ours.diff") lines (GNU diff: $(wc -l <"$work/gnu.diff"))"
    printf '  lorvenfmt --stdout: %6.2f s %8d KB\n' "$stdout_s" "$stdout_kb"
    printf '  lorvenfmt --diff:   %6.2f s %8d KB (%.1f x the source)\n' "$diff_s" "$diff_kb" \
        "$(echo "$diff_kb / $source_kb" | bc -l)"
    printf '  diff -u:            %6.2f s %8d KB (%.1f x the source)\n' "$gnu_s" "$gnu_kb" \
        "$(echo "$gnu_kb / $source_kb" | bc -l)"
    printf '  time against diff -u: the diff part (--diff less --stdout) %.2f, all of --diff %.2f\n' \
        "$(echo "($diff_s - $stdout_s) / $gnu_s" | bc -l)" "$(echo "$diff_s / $gnu_s" | bc -l)"
done
rm -f "$work/ours.diff" "$work/gnu.diff" "$work/patched" "$work/time"
