#!/bin/bash
# Times lorvenfmt --check on the directory of the Free Pascal sources (the
# walk finds the files) against lorvenfmt --check on the same files named on
# the command line, in the walk's order. Best of 9 each, the two taken in
# turn; both runs must print the same list.
#
#   bench/walk.sh [BUILD_DIR]     BUILD_DIR defaults to build/ of the repository
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build}")
work=${LORVEN_BENCH_DIR:-/tmp/lorven-bench}/walk

# shellcheck source=bench/lorvenfmt_copy.sh
source "$repo/bench/lorvenfmt_copy.sh"

# The root of the tree, wherever the package puts it.
tree=$(dpkg -L fpc-source-3.2.2 | awk '/^\/usr\/share\/fpcsrc\/[^\/]+$/ && !root { root = $0 } END { print root }')

# The names the walk gives, in its order: each directory's names sorted by
# their bytes, hidden directories and links to directories left out.
mapfile -t files < <(python3 - "$tree" <<'PY'
import os, sys
PASCAL = {".pas", ".pp", ".inc", ".lpr", ".dpr", ".dpk"}
def walk(directory):
    for name in sorted(os.listdir(directory), key=os.fsencode):
        path = os.path.join(directory, name)
        if os.path.isdir(path) and not os.path.islink(path):
            if not name.startswith("."):
                yield from walk(path)
        elif os.path.splitext(name)[1].lower() in PASCAL and os.path.isfile(path):
            yield path
for path in walk(sys.argv[1]):
    print(path)
PY
)

# Seconds of the best of 9 runs of each command line, taken in turn.
best_walk='' best_named=''
for _ in $(seq 9); do
    for kind in walk named; do
        if [[ $kind == walk ]]; then args=("$tree"); else args=("${files[@]}"); fi
        start=$EPOCHREALTIME
        "$fmt" --check "${args[@]}" >"$work/$kind.out" 2>/dev/null || true
        seconds=$(echo "$EPOCHREALTIME - $start" | bc -l)
        best_var=best_$kind
        if [[ -z ${!best_var} ]] || (($(echo "$seconds < ${!best_var}" | bc -l))); then
            printf -v "$best_var" '%s' "$seconds"
        fi
    done
done
cmp -s "$work/walk.out" "$work/named.out" || echo "bench: the walk and the named files were checked differently" >&2

echo "tree: $tree, ${#files[@]} files, $(wc -l <"$work/walk.out") would change; jobs: one per processor ($(nproc))"
printf '  lorvenfmt --check DIR:      %6.3f s\n' "$best_walk"
printf '  lorvenfmt --check FILE...:  %6.3f s\n' "$best_named"
printf '  the walk against the names: %.3f\n' "$(echo "$best_walk / $best_named" | bc -l)"
rm -f "$work/walk.out" "$work/named.out"
