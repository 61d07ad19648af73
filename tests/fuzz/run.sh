#!/usr/bin/env bash
# Builds the fuzz targets with clang++ in their own build directory and runs
# them for the given number of seconds in all over the seeds in
# tests/fuzz/seeds.
#   tests/fuzz/run.sh [SECONDS] [BUILD_DIR]   (defaults: 60, <repo>/build-fuzz)
# FUZZ_JOBS=N runs N fuzzing processes in parallel.
set -euo pipefail

duration=${1:-60}
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${2:-$src/build-fuzz}
# Absolute, so artifacts land here even from a target that changes directory.
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${FUZZ_JOBS:-1}

command -v clang++ >/dev/null || { echo "run.sh: clang++ is needed (Debian package clang)" >&2; exit 2; }
first=()
if [[ ! -f $build/CMakeCache.txt ]]; then
  first=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  command -v ninja >/dev/null && first+=(-G Ninja)
fi
cmake -S "$src" -B "$build" "${first[@]}" -DLORVEN_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_format_run fuzz_file_readers fuzz_dialogs fuzz_desktop
fuzzer=$build/bin/fuzz_format_run
readers=$build/bin/fuzz_file_readers
dialogs=$build/bin/fuzz_dialogs
desktop=$build/bin/fuzz_desktop
# The format run gets half of the time, the file readers, the dialogs and
# the desktop a sixth each; none less than 5 seconds.
readers_time=$(( duration / 6 > 5 ? duration / 6 : 5 ))
dialogs_time=$readers_time
desktop_time=$readers_time
duration=$(( duration - 3 * readers_time > 5 ? duration - 3 * readers_time : 5 ))

# Seeds: the files in tests/fuzz/seeds/TARGET (the test fuzz_replay_TARGET
# runs each target over them too), and for the format run a few Free Pascal
# sources, when installed, behind each settings header of the seeds
# program-N (their first 13 bytes, laid out in fuzz_format_run.cpp).
seeds=$src/tests/fuzz/seeds
fpc_seeds=$build/fuzz-fpc-seeds
artifacts=$build/fuzz-artifacts
rm -rf "$fpc_seeds"
mkdir -p "$fpc_seeds" "$artifacts" "$build"/fuzz-{,reader-,dialog-,desktop-}corpus
if dpkg -L fpc-source-3.2.2 >/dev/null 2>&1; then
  dpkg -L fpc-source-3.2.2 | grep -E '\.(pas|pp|inc)$' | xargs stat -c '%s %n' |
    awk '$1 >= 1000 && $1 <= 4000' | awk 'NR % 500 == 1 { print $2 }' | head -n 8 |
    while read -r file; do
      for header in "$seeds"/fuzz_format_run/program-*; do
        { head -c 13 "$header"; cat "$file"; } >"$fpc_seeds/$(basename "$file")-${header##*-}"
      done
    done
fi

fork=()
(( jobs > 1 )) && fork=(-fork="$jobs")
# Runs one target: LABEL BINARY SECONDS CORPUS [libFuzzer options and more
# seed directories...]; new inputs go to CORPUS, the seeds are in
# tests/fuzz/seeds/NAME, NAME the binary's. A failure ends the script.
fuzz_target() {
  local label=$1 binary=$2 seconds=$3 inputs=$4
  shift 4
  echo "fuzzing $label for ${seconds}s with $jobs job(s); new inputs in $inputs, crashes in $artifacts"
  if ! "$binary" "${fork[@]}" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$artifacts/" \
       -print_final_stats=1 "$inputs" "$seeds/$(basename "$binary")" "$@"; then
    echo "fuzzing found a failure; replay it with: $binary $artifacts/<file>" >&2
    exit 1
  fi
}

# Seeds in tests/fuzz/seeds/fuzz_format_run: Pascal bodies (a program with
# every construct, line ends, binary bytes, negative indentation, unclosed
# comments, long lines) behind settings headers N: 0 the defaults; 1
# capitals off; 2 everything off; 3 indent 0, line length 5 and a blank
# filler; 4 every symbol spaced, both case rules Ignore, filler "(" and line
# length 127. The modern-* seeds are today's Pascal (a unit of classes, a
# program of try blocks) read as the modern dialect or chosen automatically.
# The standard-* seeds are some of the above in the standard layout.
# The found-* seeds are inputs fuzzing once failed on.
fuzz_target "the format run" "$fuzzer" "$duration" "$build/fuzz-corpus" \
  -max_len=140000 -rss_limit_mb=2048 -dict="$src/tests/fuzz/pascal.dict" "$fpc_seeds"

# The readers of outside files: line reader, parameter file, dictionary.
fuzz_target "the file readers" "$readers" "$readers_time" "$build/fuzz-reader-corpus" -max_len=4096

# The file and directory dialogs. Seeds, laid out in fuzz_dialogs.cpp: a name
# and a mask; a script on the file dialog (into the list, down, Enter, End,
# Space, "../" typed, a click and a wheel turn in the list); one on the
# directory dialog (the tree, Chdir, Revert, a bad name and its message).
fuzz_target "the file dialogs" "$dialogs" "$dialogs_time" "$build/fuzz-dialog-corpus" -max_len=1024 -len_control=0

# The whole desktop. Seeds, laid out in fuzz_desktop.cpp: DEMO.PAS opened
# and formatted through Alt-C L, by the table and by the rules; the Options
# dialog with Alt-T and Alt-O; F1 and the manual scrolled, zoomed and
# closed; a format, the source selected again and replace original
# answered; the file dialog.
fuzz_target "the desktop" "$desktop" "$desktop_time" "$build/fuzz-desktop-corpus" -max_len=1024 -len_control=0 \
  -rss_limit_mb=2048
