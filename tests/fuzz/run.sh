#!/usr/bin/env bash
# Builds the fuzz targets with clang++ in their own build directory and runs
# them for the given number of seconds in all over seed corpora made here.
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

# Seeds: a settings header (13 bytes, laid out in fuzz_format_run.cpp) in
# front of each body. Headers: the defaults; capitals off; everything off;
# indent 0, line length 5 and a blank filler; every symbol spaced, both case
# rules Ignore, filler "(" and line length 127.
seeds=$build/fuzz-seeds
corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$artifacts"
headers=(
  '\x9f\x03\x43*\x01\x3f\x11\x0f\x00\x3f\x1b\x0f\x00'
  '\x95\x03\x43*\x00\x3f\x11\x0f\x00\x3f\x1b\x0f\x00'
  '\x00\x09\x00=\x02\x00\x00\x00\x00\x00\x00\x00\x00'
  '\x5f\x00\x00 \x02\x3f\x1f\x0f\x3f\x3f\x1f\x0f\x3f'
  '\xf7\x02\x7a(\x02\xff\xff\xff\xff\xff\xff\xff\xff'
)

bodies=$build/fuzz-bodies
rm -rf "$bodies"
mkdir -p "$bodies"
printf '%s\n' \
  'program Demo;' 'uses crt;' 'const x = 1e-3; y = 2.5E+10;' 'type R = record a: integer; end;' \
  '(**********************************************************************)' \
  'procedure P(a, b: integer);' 'var s: string;' 'begin' "  s := 'it''s {not} a comment';" \
  '  if a<>b then begin a:=a+b*2 end else repeat dec(a) until a<=0;' \
  '  case a of 1..2: writeln(#13#10, $FF); end; // line comment: no spacing' \
  '  asm' '    mov ax, 1 { braces } ; comment' '  end;' '  (* open' '  comment *) x:=[1,2];' \
  'end;' '{+e}' 'begin  kept := as(it) is ;' '{-e}' '{-s}' 'a:=b;' '{+s}' '{-c}' 'NoCaps' '{+c}' \
  'begin' '  P(1,2);' 'end.' 'text after the end: begin procedure x:=1' >"$bodies/program"
printf 'a\rb\r\nc\nd\n\r\n\r\rend;\x1aafter the end of file\r\n' >"$bodies/line-ends"
printf 'x := \x00\x01\x7f\x80\xff"%%&?\\|~`_y; {\x00} '"'"'\xff'"'"'\r\n\ttab\tbegin\n' >"$bodies/binary"
printf 'end;\nend;\nend;\n  end.\n' >"$bodies/negative-indent"
printf "{ unclosed\n'unclosed string\n(* unclosed\n*) begin x:=1\n}\n" >"$bodies/unclosed"
{ printf 'begin x:='; head -c 300 /dev/zero | tr '\0' '+'; printf ';\n'; } >"$bodies/long-line"
{ printf 'a:=b'; head -c 70000 /dev/zero | tr '\0' ','; printf '\n'; } >"$bodies/very-long-line"
if dpkg -L fpc-source-3.2.2 >/dev/null 2>&1; then
  dpkg -L fpc-source-3.2.2 | grep -E '\.(pas|pp|inc)$' | xargs stat -c '%s %n' |
    awk '$1 >= 1000 && $1 <= 4000' | awk 'NR % 500 == 1 { print $2 }' | head -n 8 |
    while read -r file; do cp "$file" "$bodies/fpc-$(basename "$file")"; done
fi
for body in "$bodies"/*; do
  for h in "${!headers[@]}"; do
    { printf "${headers[$h]}"; cat "$body"; } >"$seeds/$(basename "$body")-$h"
  done
done

# Tokens the mutator splices in.
dict=$build/fuzz-pascal.dict
printf '"%s"\n' begin end end. asm record object case repeat until procedure function \
  constructor destructor implementation program library interface uses var const type \
  '{+e}' '{-e}' '{+s}' '{-s}' '{+c}' '{-c}' '(*' '*)' '{' '}' "'" '//' ':=' '<>' '<=' '>=' \
  '..' '(.' '.)' '1e-3' '#13' '$FF' '\x0d' '\x0a' '\x0d\x0a' '\x1a' '\x09' >"$dict"

fork=()
(( jobs > 1 )) && fork=(-fork="$jobs")
# Runs one target: LABEL BINARY SECONDS CORPUS SEEDS [libFuzzer options...];
# a failure ends the script.
fuzz_target() {
  local label=$1 binary=$2 seconds=$3 inputs=$4 seeded=$5
  shift 5
  echo "fuzzing $label for ${seconds}s with $jobs job(s); new inputs in $inputs, crashes in $artifacts"
  if ! "$binary" "${fork[@]}" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$artifacts/" \
       -print_final_stats=1 "$@" "$inputs" "$seeded"; then
    echo "fuzzing found a failure; replay it with: $binary $artifacts/<file>" >&2
    exit 1
  fi
}
fuzz_target "the format run" "$fuzzer" "$duration" "$corpus" "$seeds" -max_len=140000 -rss_limit_mb=2048 -dict="$dict"

# The readers of outside files: line reader, parameter file, dictionary.
reader_seeds=$build/fuzz-reader-seeds
reader_corpus=$build/fuzz-reader-corpus
mkdir -p "$reader_seeds" "$reader_corpus"
cp "$bodies"/line-ends "$bodies"/binary "$reader_seeds/"
printf '2.10\x3f\x00\x11\x00\x0f\x00\x00\x00\x3f\x00\x1b\x00\x0f\x00\x00\x00\x01\x00\x02\x00\x01\x03\x00\x01\x00\x01\x00\x04.LVN\x04.LVB\x013\x0272\x00\x01*' \
  >"$reader_seeds/parameters"
printf 'begin\r\nWriteLn\r\n\r\nZeta\r\n' >"$reader_seeds/dictionary"
fuzz_target "the file readers" "$readers" "$readers_time" "$reader_corpus" "$reader_seeds" -max_len=4096

# The file and directory dialogs. Seeds, laid out in fuzz_dialogs.cpp: a name
# and a mask; a script on the file dialog (into the list, down, Enter, End,
# Space, "../" typed, a click and a wheel turn in the list); one on the
# directory dialog (the tree, Chdir, Revert, a bad name and its message).
dialog_seeds=$build/fuzz-dialog-seeds
dialog_corpus=$build/fuzz-dialog-corpus
rm -rf "$dialog_seeds"
mkdir -p "$dialog_seeds" "$dialog_corpus"
printf '\x00\x09Unit1.PAS*.pas;;?NIT*.P?S;~/a/../b/./c//' >"$dialog_seeds/names"
printf '\x01\x00\x10\x01\x01\x0a\x07\x0e\x0f\x0d\x20\x20\x21\x0a\x26\x14\x0a\x29\x14\x0a' \
  >"$dialog_seeds/file-dialog"
printf '\x01\x01\x11\x01\x13\x07\x14\x0f\x0d\x17\x0a\x0b\x29\x14\x0a\x11\x01\x0a' \
  >"$dialog_seeds/chdir-dialog"
fuzz_target "the file dialogs" "$dialogs" "$dialogs_time" "$dialog_corpus" "$dialog_seeds" -max_len=1024 -len_control=0

# The whole desktop. Seeds, laid out in fuzz_desktop.cpp: DEMO.PAS opened
# and formatted through Alt-C L, by the table and by the rules; the Options
# dialog with Alt-T and Alt-O; F1 and the manual scrolled, zoomed and
# closed; a format, the source selected again and replace original
# answered; the file dialog.
desktop_seeds=$build/fuzz-desktop-seeds
desktop_corpus=$build/fuzz-desktop-corpus
rm -rf "$desktop_seeds"
mkdir -p "$desktop_seeds" "$desktop_corpus"
printf '\x03\x58\x19\x2c' >"$desktop_seeds/format-by-table"
printf '\x02\x58\x19\x2c' >"$desktop_seeds/format-by-rules"
printf '\x00\x19\x29\x1b\x1c\x00' >"$desktop_seeds/options"
printf '\x00\x0c\x09\x09\x0b\x56\x14\x0a\x0e\x12' >"$desktop_seeds/manual"
printf '\x02\x58\x47\x0f\x58\x4f\x00\x00\x00\x00\x00' >"$desktop_seeds/replace-original"
printf '\x00\x0d\x05\x00\x58\x47' >"$desktop_seeds/open-dialog"
fuzz_target "the desktop" "$desktop" "$desktop_time" "$desktop_corpus" "$desktop_seeds" -max_len=1024 -len_control=0 \
  -rss_limit_mb=2048
