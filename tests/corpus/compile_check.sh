#!/usr/bin/env bash
# Formatted code still builds: every program in the examples, tests and demo
# folders of the Free Pascal source package that fpc compiles as shipped
# must compile after lorvenfmt has formatted it with the default settings.
# Each program is compiled in a temporary copy of its folder (so its
# includes and units beside it resolve), once as shipped and once with the
# formatted text in place of the source under the same name. Lists the
# programs that fail after formatting, with fpc's first error, and exits 1
# when there is any; 77 (skipped) without fpc or the package.
#
#   compile_check.sh PATH/TO/lorvenfmt [JOBS]    JOBS defaults to nproc
#
# Nothing is written outside one temporary directory, removed at the end.
set -u

PACKAGE=fpc-source-3.2.2
command -v fpc >/dev/null || { echo "compile check: no fpc; skipped"; exit 77; }
dpkg -L "$PACKAGE" >/dev/null 2>&1 || { echo "compile check: $PACKAGE is not installed; skipped"; exit 77; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# A private copy of the program, so no LORVEN.INI or LORVEN.CAP beside it
# and no lorven.toml of the user changes the default settings.
mkdir "$WORK/bin" "$WORK/jobs" "$WORK/results" "$WORK/tmp"
cp "$1" "$WORK/bin/lorvenfmt" || exit 2
# The linker's temporary files stay in the work directory too.
export LORVENFMT=$WORK/bin/lorvenfmt WORK XDG_CONFIG_HOME=$WORK/config TMPDIR=$WORK/tmp
JOBS=${2:-$(nproc)}

# A program is a source whose first heading is `program`, or that has no
# heading at all (fpc takes such a file as a program); a unit, library or
# package is compiled only through the programs that use it. Include files
# (.inc) are pieces of other sources and never programs.
is_program() {
    local heading
    heading=$(grep -m 1 -oiE '^[[:space:]]*(program|unit|library|package)[[:space:]]+[A-Za-z_]' "$1" |
        tr -d '[:space:]' | tr '[:upper:]' '[:lower:]')
    [[ -z $heading || $heading == program* ]]
}

# Compiles NAME, a file of DIR, in a fresh copy of DIR at COPY, with
# REPLACEMENT (when given) in place of NAME; fpc's output files go to
# COPY.out and its messages to COPY.log.
compile_in_copy() {
    local dir=$1 name=$2 copy=$3 replacement=${4:-}
    cp -r "$dir" "$copy" && mkdir "$copy.out" && { [[ -z $replacement ]] || cp "$replacement" "$copy/$name"; } &&
        (cd "$copy" && timeout 120 fpc -FE"$copy.out" -FU"$copy.out" "$name" >"$copy.log" 2>&1)
}

# One program: nothing when it does not compile as shipped; "ok" when it
# compiles again after formatting; else "FAIL", its path and the first
# error. Each result goes to a file of its own, named by the job's number.
check_program() {
    local number=$1 path=$2
    local dir name job result
    dir=$(dirname "$path")
    name=$(basename "$path")
    job=$WORK/jobs/$number
    result=$WORK/results/$number
    mkdir "$job"
    if compile_in_copy "$dir" "$name" "$job/shipped"; then
        if ! "$LORVENFMT" --no-config -q --stdout "$path" >"$job/formatted.pas"; then
            echo "FAIL $path: lorvenfmt refused it" >"$result"
        elif compile_in_copy "$dir" "$name" "$job/formatted" "$job/formatted.pas"; then
            echo "ok $path" >"$result"
        else
            # The linker names the symbol a link failed on before fpc's own
            # error; a line number is one of the formatted text.
            echo "FAIL $path: $(grep -m 1 -E 'undefined reference|(Error|Fatal):' "$job/formatted.log")" >"$result"
        fi
    fi
    rm -rf "$job"
}
export -f compile_in_copy check_program

dpkg -L "$PACKAGE" | grep -E '\.(pas|pp|lpr|dpr)$' | grep -iE '/(examples?|tests?|demos?)/' | sort |
    while read -r path; do
        [[ -f $path ]] && is_program "$path" && printf '%s\n' "$path"
    done >"$WORK/programs"
# shellcheck disable=SC2016 # the command is expanded by the bash that xargs starts
nl -ba -w1 -s' ' "$WORK/programs" | xargs -d '\n' -n 1 -P "$JOBS" bash -c 'check_program "${0%% *}" "${0#* }"'

cat "$WORK"/results/* 2>/dev/null | sort -k2 >"$WORK/all"
compiled=$(wc -l <"$WORK/all")
failed=$(grep -c '^FAIL' "$WORK/all")
grep '^FAIL' "$WORK/all"
echo "compile check: $(wc -l <"$WORK/programs") programs, $compiled compile as shipped, $failed fail after formatting"
[ "$compiled" -gt 0 ] || { echo "compile check: no program compiled as shipped; is fpc working?"; exit 1; }
[ "$failed" -eq 0 ]
