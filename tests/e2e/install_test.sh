#!/bin/bash
# Installs the build into a scratch prefix and uses what landed there as a
# user would: the files where a Debian user looks for them, both programs'
# --version and lorvenfmt's --help, the man page found by man with every
# option of --help in it, the bash completion found by bash-completion's
# loader, the desktop finding its installed manual on F1 (in tmux), and
# the pre-commit hooks of the repository run by pre-commit on a scratch
# repository (skipped without pre-commit).
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -u
SESSION=install
. "$(dirname "$0")/tmux_session.sh"

cmake=$1 build=$2 source=$3
prefix=$WORK/p
version=$(sed -n 's/^project(lorven VERSION \([0-9.]*\)[ )].*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || fail "no project version in $source/CMakeLists.txt"

"$cmake" --install "$build" --prefix "$prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"

# The files where they belong, the shipped ones as they are in the source.
for program in lorven lorvenfmt; do
    [ -x "$prefix/bin/$program" ] || fail "no $program in bin/"
done
same() { cmp -s "$source/$1" "$prefix/$2" || fail "$2 is not $1"; }
same doc/LORVEN.DOC share/lorven/LORVEN.DOC
same doc/lorvenfmt.1 share/man/man1/lorvenfmt.1
same completion/lorvenfmt share/bash-completion/completions/lorvenfmt
[ ! -e "$prefix/bin/LORVEN.DOC" ] || fail "the manual was installed beside the programs"

# Identity and usage, from the one version in CMakeLists.txt.
[ "$("$prefix/bin/lorvenfmt" --version)" = "lorvenfmt $version" ] ||
    fail "lorvenfmt --version says '$("$prefix/bin/lorvenfmt" --version)', not 'lorvenfmt $version'"
[ "$("$prefix/bin/lorven" --version)" = "LORVEN version ${version%.*}" ] ||
    fail "lorven --version says '$("$prefix/bin/lorven" --version)', not 'LORVEN version ${version%.*}'"
"$prefix/bin/lorvenfmt" --help >"$WORK/help" 2>&1 || fail "lorvenfmt --help failed: $(cat "$WORK/help")"
grep -q "^Usage: lorvenfmt" "$WORK/help" || fail "lorvenfmt --help shows no usage: $(cat "$WORK/help")"
# Every option the usage text lists, as the option lines begin.
options=$(grep -oE '^  -[^ ]*(, --[a-z-]*)?' "$WORK/help" | grep -oE -- '--?[a-zA-Z][a-zA-Z-]*' | sort -u)
[ -n "$options" ] || fail "no options in lorvenfmt --help"

# The man page: found under the prefix's man directory, rendered without a
# warning, naming every option (roff writes a minus as \-).
if command -v man >/dev/null; then
    [ "$(MANPATH="$prefix/share/man" man -w lorvenfmt)" = "$prefix/share/man/man1/lorvenfmt.1" ] ||
        fail "man does not find lorvenfmt under $prefix/share/man"
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/lorvenfmt.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the man page has warnings: $warnings"
fi
for option in $options; do
    grep -qF -- "${option//-/\\-}" "$prefix/share/man/man1/lorvenfmt.1" || fail "the man page lacks $option"
done

# The completion, loaded as bash-completion loads it on first use, offers
# every long option and, for file names, the Pascal sources in any case
# and directories.
completion=/usr/share/bash-completion/bash_completion
if [ -r "$completion" ]; then
    mkdir "$WORK/complete" && cd "$WORK/complete" || exit 1
    touch a.pas B.PAS c.Pp d.txt && mkdir sub
    offered=$(XDG_DATA_DIRS="$prefix/share" PATH="$prefix/bin:$PATH" bash --norc -c '
        . '"$completion"'
        __load_completion lorvenfmt || exit 1
        complete_words() {
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=()
            COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            _lorvenfmt lorvenfmt "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "; echo
        }
        complete_words lorvenfmt --
        complete_words lorvenfmt ""
        complete_words lorvenfmt --eol ""') || fail "bash-completion did not load the installed completion"
    long=" $(sed -n 1p <<<"$offered")"
    for option in $options; do
        [[ $option != --* || $long == *" $option "* ]] || fail "completion lacks $option: $long"
    done
    [ "$(sed -n 2p <<<"$offered")" = "B.PAS a.pas c.Pp sub " ] || fail "completed file names: $(sed -n 2p <<<"$offered")"
    [ "$(sed -n 3p <<<"$offered")" = "crlf keep lf " ] || fail "completed --eol: $(sed -n 3p <<<"$offered")"
fi

# The installed desktop shows the installed manual on F1.
keys() { $T send-keys -t "$SESSION" "$@"; }
$T new-session -d -s "$SESSION" -x 80 -y 25 \
    "env -u TMUX PS1='ready> ' bash --norc --noprofile" || fail "tmux did not start"
wait_for "ready>" "no shell prompt"
keys "clear; cd $WORK && $prefix/bin/lorven; echo end-status=\$?" Enter
wait_for "Copyright Notice" "no copyright box at start"
keys Enter
wait_gone "Copyright Notice" "Enter did not close the copyright box"
keys F1
wait_for "share/lorven/LORVEN.DOC" "F1 did not open the installed manual"
wait_for "What LORVEN does" "the manual's contents are not shown"
keys M-x
wait_for "Copyright Notice" "no copyright box at exit"
keys Enter
wait_for "end-status=0" "the desktop did not end cleanly"

# The hooks of .pre-commit-hooks.yaml, as a project that names them in its
# .pre-commit-config.yaml runs them, with the installed lorvenfmt on PATH:
# the file is taken into a repository of its own, so the source tree need
# not be a git checkout.
if command -v pre-commit >/dev/null && command -v git >/dev/null; then
    git_repo() { git init -q "$1" && git -C "$1" config user.email test@example.invalid &&
        git -C "$1" config user.name test; }
    hooks=$WORK/hooks repo=$WORK/repo
    git_repo "$hooks" && cp "$source/.pre-commit-hooks.yaml" "$hooks/" || fail "no hooks repository"
    git -C "$hooks" add . && git -C "$hooks" commit -q -m hooks || fail "the hooks were not committed"
    git_repo "$repo" && cd "$repo" || fail "no scratch repository"
    printf 'repos:\n  - repo: %s\n    rev: %s\n    hooks:\n      - id: lorvenfmt-check\n      - id: lorvenfmt\n' \
        "$hooks" "$(git -C "$hooks" rev-parse HEAD)" >.pre-commit-config.yaml
    printf 'program demo;\nbegin\nwriteln(1+2);\nend.\n' >a.pas
    cp a.pas notes.txt
    "$prefix/bin/lorvenfmt" --stdout a.pas >formatted || fail "lorvenfmt --stdout failed"
    cp formatted b.PAS
    git add .pre-commit-config.yaml a.pas b.PAS notes.txt
    hook() {
        PRE_COMMIT_HOME=$WORK/pre-commit PATH="$prefix/bin:$PATH" \
            pre-commit run "$1" --all-files >"$WORK/hook.log" 2>&1
    }
    hook lorvenfmt-check && fail "the check hook passed an unformatted file: $(cat "$WORK/hook.log")"
    grep -q "a.pas" "$WORK/hook.log" || fail "the check hook did not name a.pas: $(cat "$WORK/hook.log")"
    grep -q "b.PAS" "$WORK/hook.log" && fail "the check hook named the formatted b.PAS: $(cat "$WORK/hook.log")"
    hook lorvenfmt && fail "the fix hook changed nothing: $(cat "$WORK/hook.log")"
    cmp -s a.pas formatted || fail "the fix hook did not format a.pas: $(cat "$WORK/hook.log")"
    cmp -s b.PAS formatted || fail "the fix hook changed the formatted b.PAS"
    cmp -s notes.txt a.LVB || fail "the fix hook changed notes.txt, or kept no backup of a.pas"
    hook lorvenfmt-check || fail "the check hook fails on formatted files: $(cat "$WORK/hook.log")"
else
    echo "pre-commit or git missing: the hooks were not run"
fi
echo "ok"
