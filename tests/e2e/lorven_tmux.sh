#!/bin/bash
# Runs the real desktop in tmux at 80 by 25 with a program directory of its
# own: a file from the command line, the format command through the Control
# menu, the target tiled beside the source, Replace Original File with its
# backup, a table-mode run asking each new word once, the options dialog
# refusing a bad extension, the manual on F1, and Alt-X ending cleanly;
# then a second run over an existing target stopped at a question, which
# leaves the first target, shown in its window, for Replace to take; and
# the File / Open history of one run listed by the next.
# Usage: lorven_tmux.sh PATH/TO/lorven PATH/TO/LORVEN.DOC
set -u
SESSION=lorven
. "$(dirname "$0")/tmux_session.sh"

prog=$WORK/prog
src=$WORK/src
mkdir -p "$prog" "$src"
cp "$1" "$prog/lorven"
cp "$2" "$prog/LORVEN.DOC"
printf 'program demo;\r\nvar i:integer;\r\nbegin\r\nfor i:=1 to 3 do writeln(i);\r\nwriteln(i);\r\nend.\r\n' >"$src/DEMO.PAS"
original=$(cat "$src/DEMO.PAS")
keys() { $T send-keys -t "$SESSION" "$@"; }

$T new-session -d -s "$SESSION" -x 80 -y 25 \
    "env -u TMUX PS1='ready> ' bash --norc --noprofile" || fail "tmux did not start"
wait_for "ready>" "no shell prompt"
keys "clear; cd $src && $prog/lorven DEMO.PAS 2>$WORK/stderr; echo end-status=\$?" Enter
wait_for "Copyright Notice" "no copyright box at start"
keys Enter
wait_gone "Copyright Notice" "Enter did not close the copyright box"
wait_for " DEMO.PAS " "the command line's file has no window"
wait_for "Alt-F3 Close" "no status line"

# Control / LORVEN Source formats the file; the target stands beside it.
keys M-c
wait_for "Replace Original File" "Alt-C did not open the Control menu"
keys l
wait_for " DEMO.LVN " "no window for the formatted file"
title_row=$(screen | grep -F " DEMO.PAS " | head -1)
case $title_row in *" DEMO.LVN "*) ;; *) fail "the windows are not side by side" ;; esac
grep -q "for I := 1 to 3 do" "$src/DEMO.LVN" || fail "DEMO.LVN is not formatted: $(cat "$src/DEMO.LVN")"
[ "$(cat "$src/DEMO.PAS")" = "$original" ] || fail "the format run changed the source"

# Replace Original File, from the source's window.
keys F6
sleep 0.3
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys r
wait_for "DEMO.LVN to DEMO.PAS ?" "no copy question"
keys Enter
wait_for "Original saved to DEMO.LVB" "no backup message"
keys Enter
wait_for "Delete DEMO.LVN?" "no delete question"
keys Enter
wait_gone " DEMO.LVN " "the target's window is still open"
[ -e "$src/DEMO.LVN" ] && fail "the target was not deleted"
[ "$(cat "$src/DEMO.LVB")" = "$original" ] || fail "the backup does not hold the old text"
grep -q "for I := 1 to 3 do" "$src/DEMO.PAS" || fail "the source was not replaced"
wait_for "for I := 1 to 3 do" "the source's window was not reloaded"

# The options dialog refuses a save extension of a dot and two letters.
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys o
wait_for "Save File Extension" "no options dialog"
keys Tab
sleep 0.1
keys Tab Tab Tab
sleep 0.1
keys C-y
keys .ab
wait_for ".AB" "the extension was not typed in upper case"
keys M-o
wait_for "Input does not conform to picture:" "the bad extension was accepted"
keys Enter
wait_gone "Input does not conform" "the error box did not close"
wait_for "Save File Extension" "the options dialog did not stay open"
# Capitals by table, then OK with a good extension.
keys C-y
keys .lvn
sleep 0.1
keys M-t
sleep 0.1
keys M-o
wait_gone "Save File Extension" "OK did not close the options dialog"
[ "$(stat -c %s "$prog/LORVEN.INI")" = 49 ] || fail "OK did not write the 49-byte parameter file"

# A table-mode run asks each new word once and writes LORVEN.CAP sorted.
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
asked=""
# The word of the confirm box: its label and its input line show it alike.
box_word() {
    word=$(screen | sed -n 's/^.*║   *\([A-Za-z][A-Za-z]*\)  *\1 *║.*$/\1/p' | head -1)
    [ -n "$word" ]
}
box_or_target() { shows " Capitalize " || shows " DEMO.LVN "; }
while poll box_or_target && shows " Capitalize "; do
    poll box_word || fail "no word in the confirm box"
    case " $asked " in *" $word "*) fail "$word was asked twice" ;; esac
    asked="$asked $word"
    if [ "$(echo "$word" | tr A-Z a-z)" = writeln ]; then
        keys C-y
        keys WriteLn
        wait_for "$word  WriteLn" "WriteLn was not typed"
    fi
    keys Enter
    poll hides "  $word  $word " || fail "the box for $word did not close"
done
case $asked in *[Ww]riteln*) ;; *) fail "writeln was never asked: $asked" ;; esac
wait_for " DEMO.LVN " "the table-mode run did not show its target"
[ -f "$prog/LORVEN.CAP" ] || fail "no LORVEN.CAP after the run"
grep -qx "WriteLn" <(tr -d '\r' <"$prog/LORVEN.CAP") || fail "LORVEN.CAP lacks WriteLn: $(cat "$prog/LORVEN.CAP")"
tr -d '\r' <"$prog/LORVEN.CAP" | LC_ALL=C sort -f -c || fail "LORVEN.CAP is not sorted"
grep -q "WriteLn(I);" "$src/DEMO.LVN" || fail "the confirmed spelling was not used"

# F1 shows the manual.
keys F1
wait_for "LORVEN.DOC" "F1 did not open the manual"

# Alt-X shows the copyright box and ends with status 0 on a clean terminal.
keys M-x
wait_for "Copyright Notice" "no copyright box at exit"
keys Enter
poll shows "end-status=" || fail "the program did not end"
[ -s "$WORK/stderr" ] && fail "the program wrote to standard error: $(head -c 3000 "$WORK/stderr")"
wait_for "end-status=0" "the program did not end with status 0"
shows "Alt-X Exit" && fail "the desktop was left on the terminal"

# A run stopped at a question writes no target: the first target stays on
# disk as its window shows it, and Replace copies exactly that. A program
# directory of its own, with the default settings.
prog2=$WORK/prog2
mkdir -p "$prog2"
cp "$1" "$prog2/lorven"
printf 'program p;\r\nbegin\r\nx:=1 ! 2;\r\nwriteln(x);\r\nwriteln(2);\r\nend.\r\n' >"$src/invalid.pas"
invalid=$(cat "$src/invalid.pas")
keys "clear; $prog2/lorven invalid.pas 2>$WORK/stderr; echo end-status=\$?" Enter
wait_for "Copyright Notice" "no copyright box at start"
keys Enter
wait_for " invalid.pas " "invalid.pas has no window"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
wait_for "Invalid character in line 3" "no invalid-character question"
keys y
wait_for " invalid.LVN " "no window for the formatted file"
first=$(cat "$src/invalid.LVN")
[ "$(grep -c . "$src/invalid.LVN")" = 6 ] || fail "the first target has not 6 lines: $first"
keys F6
sleep 0.3
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
wait_for "Overwrite invalid.LVN ?" "no overwrite question"
keys y
wait_for "Invalid character in line 3" "no invalid-character question in the second run"
keys n
wait_gone "Invalid character" "the question did not close"
[ "$(cat "$src/invalid.LVN")" = "$first" ] || fail "the stopped run changed the target: $(cat "$src/invalid.LVN")"
wait_for "   end." "the target's window does not show the whole target"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys r
wait_for "invalid.LVN to invalid.pas ?" "no copy question"
keys Enter
wait_for "Original saved to invalid.LVB" "no backup message"
keys Enter
wait_for "Delete invalid.LVN?" "no delete question"
keys Enter
wait_gone " invalid.LVN " "the target's window is still open"
[ "$(cat "$src/invalid.pas")" = "$first" ] || fail "Replace did not copy the target shown: $(cat "$src/invalid.pas")"
[ "$(cat "$src/invalid.LVB")" = "$invalid" ] || fail "the backup does not hold the old text"
keys M-x
wait_for "Copyright Notice" "no copyright box at exit"
keys Enter
wait_for "end-status=0" "the second program did not end with status 0"
[ -s "$WORK/stderr" ] && fail "the program wrote to standard error: $(head -c 3000 "$WORK/stderr")"

# The history of File / Open is kept from one run to the next, in
# LORVEN.HST beside the program; a settings dialog opens on its first
# control, so a change and Enter confirm it.
keys "clear; $prog2/lorven 2>$WORK/stderr; echo end-status=\$?" Enter
wait_for "Copyright Notice" "no copyright box at start"
keys Enter
wait_gone "Copyright Notice" "Enter did not close the copyright box"
keys F3
wait_for "Open Source File" "F3: no file dialog"
keys DEMO.PAS Enter
wait_for "src/DEMO.PAS " "the file dialog opened no window"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys o
wait_for " Options " "no Options dialog"
keys Space Enter
wait_gone " Options " "Enter did not confirm the Options dialog"
[ -s "$prog2/LORVEN.INI" ] || fail "Enter after a change saved no settings"
keys M-x
wait_for "Copyright Notice" "no copyright box at exit"
keys Enter
wait_for "end-status=0" "the third program did not end with status 0"
grep -qF "100	$src/DEMO.PAS" "$prog2/LORVEN.HST" || fail "no history file: $(cat "$prog2/LORVEN.HST" 2>&1)"
keys "clear; $prog2/lorven 2>$WORK/stderr; echo end-status=\$?" Enter
wait_for "Copyright Notice" "no copyright box at start"
keys Enter
wait_gone "Copyright Notice" "Enter did not close the copyright box"
keys F3
wait_for "Open Source File" "F3: no file dialog"
keys Down
wait_for "$src/DEMO.PAS" "the next run's history list does not show the name"
keys Escape Escape
wait_gone "Open Source File" "Esc did not close the file dialog"
keys M-x
wait_for "Copyright Notice" "no copyright box at exit"
keys Enter
wait_for "end-status=0" "the fourth program did not end with status 0"
[ -s "$WORK/stderr" ] && fail "the program wrote to standard error: $(head -c 3000 "$WORK/stderr")"
echo "lorven in tmux: ok"
