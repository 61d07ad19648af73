#!/bin/bash
# Runs the real desktop in tmux at 80 by 25 with a program directory of its
# own: a file from the command line, the format command through the Control
# menu, the target tiled beside the source, Replace Original File with its
# backup, a table-mode run asking each new word once, the options dialog
# refusing a bad extension, the manual on F1, and Alt-X ending cleanly;
# then a second run over an existing target stopped at a question, which
# leaves the first target, shown in its window, for Replace to take; then
# a Linux file formatted and replaced at once from the formatted copy's
# window, changed only where the run changed it; then Window / Compare on a
# source and its copy, and Replace from there; then
# the window list, Find with its wrap and "not found", the manual's
# contents jump and Close All; then a .pp source formatted without the
# extension question, titles that keep their ends, the remembered file mask
# and a target that cannot be made; then
# a UTF-8 file's questions, shown at their line, answered with All; then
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
# Starts PROGRAM with ARGS in the session's shell, its standard error kept
# in $WORK/stderr and its status shown when it ends, and closes the
# copyright box it opens with.
start_desktop() {
    keys "clear; $* 2>$WORK/stderr; echo end-status=\$?" Enter
    wait_for "Copyright Notice" "no copyright box at start"
    keys Enter
}
# Alt-X, the copyright box again, and the program's end with status 0 and
# nothing on standard error.
end_desktop() {
    keys M-x
    wait_for "Copyright Notice" "no copyright box at exit"
    keys Enter
    wait_for "end-status=0" "the program did not end with status 0"
    [ -s "$WORK/stderr" ] && fail "the program wrote to standard error: $(head -c 3000 "$WORK/stderr")"
}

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
start_desktop $prog2/lorven invalid.pas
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
end_desktop

# A Linux file keeps its line feeds: Alt-C R, given at once from the
# formatted copy's window, replaces the source, and the only line changed
# is the one the run formatted. A program directory of its own.
prog3=$WORK/prog3
mkdir -p "$prog3"
cp "$1" "$prog3/lorven"
printf 'program Demo;\n   begin\n      Writeln(1);\nwriteln(2);\n   end.\n' >"$src/linux.pas"
cp "$src/linux.pas" "$WORK/linux.orig"
start_desktop $prog3/lorven linux.pas
wait_for " linux.pas " "linux.pas has no window"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
wait_for " linux.LVN " "no window for the formatted file"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys r
wait_for "linux.LVN to linux.pas ?" "Replace from the formatted copy's window asked no copy question"
keys Enter
wait_for "Original saved to linux.LVB" "no backup message"
keys Enter
wait_for "Delete linux.LVN?" "no delete question"
keys Enter
wait_gone " linux.LVN " "the target's window is still open"
changed=$(diff "$WORK/linux.orig" "$src/linux.pas")
[ "$changed" = $'4c4\n< writeln(2);\n---\n>       Writeln(2);' ] || fail "Replace changed more than the formatted line: $changed"
cmp -s "$WORK/linux.orig" "$src/linux.LVB" || fail "the backup is not a byte copy of the source"
end_desktop

# Window / Compare: the source beside its formatted copy, equal lines on one
# row and changed ones marked, both halves scrolled as one; Replace from
# there, after which the window shows the two equal.
(printf 'program cmp;\r\nbegin\r\nx:=1;\r\nend.\r\n'; for i in $(seq 1 30); do printf 'note %d\r\n' "$i"; done) >"$src/cmp.pas"
top_row_is() { row 2 | grep -qE "^║$1 +$2$1 +"; }
start_desktop $prog2/lorven cmp.pas
wait_for " cmp.pas " "cmp.pas has no window"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
wait_for " cmp.LVN " "no window for the formatted cmp.pas"
keys M-w
wait_for "Compare" "Alt-W: no Compare in the Window menu"
keys m
wait_for "Compare cmp.pas with cmp.LVN" "no compare window"
row 2 | grep -qF "program cmp;" && row 2 | grep -qF "*program Cmp;" || fail "the first row is not marked as changed"
row 6 | grep -qE "^║note 1 +│note 1 +" || fail "equal lines do not share a row"
keys PgDn
poll top_row_is "note 10" "│" || fail "PgDn did not scroll both halves to note 10"
send_mouse 64 40 10 M
poll top_row_is "note 7" "│" || fail "the wheel did not scroll both halves to note 7"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys r
wait_for "cmp.LVN to cmp.pas ?" "no copy question from the compare window"
keys Enter
wait_for "Original saved to cmp.LVB" "no backup message"
keys Enter
wait_for "Delete cmp.LVN?" "no delete question"
keys n
wait_gone "Delete cmp.LVN?" "the delete question did not close"
grep -q "X := 1;" "$src/cmp.pas" || fail "Replace from the compare window did not replace cmp.pas"
keys C-PPage
poll top_row_is "program Cmp;" "│" || fail "the compare window does not show the replaced source equal to its copy"
end_desktop

# A .pp source is formatted without the extension question; tiled, both
# titles keep the ends of their long paths. File / Open starts with the
# Pascal mask, then with the mask typed last. A target that cannot be made
# is reported with its name and the reason.
units=$src/pascal_sources/units
mkdir -p "$units/blocked.LVN"
printf 'unit caps;\r\ninterface\r\nimplementation\r\nend.\r\n' >"$units/caps.pp"
cp "$units/caps.pp" "$units/blocked.pas"
start_desktop $prog2/lorven $units/caps.pp
wait_for "/units/caps.pp " "caps.pp has no window"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
wait_for " ...sources/units/caps.LVN " "no formatted copy, or its title lost its end"
wait_for " ..._sources/units/caps.pp " "the source's tiled title lost its end"
shows "Source extension" && fail "a .pp source was asked about its extension"
keys F3
wait_for "Open Source File" "F3: no file dialog"
wait_for "*.pas;*.pp;*.inc;*.lpr;*.dpr" "File / Open does not start with the Pascal mask"
keys "*.txt" Enter
keys Escape
wait_gone "Open Source File" "Esc did not close the file dialog"
keys F3
wait_for "Open Source File" "F3: no file dialog"
wait_for "*.txt" "File / Open did not keep the mask typed last"
keys C-y "pascal_sources/units/blocked.pas" Enter
wait_for "/units/blocked.pas " "blocked.pas has no window"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
wait_for "Cannot open output file" "no message for a target that cannot be made"
# The box wraps the long name and the reason.
wait_for "blocked.LVN: Is a" "the message does not name the target"
wait_for "directory." "the message does not give the reason"
keys Enter
wait_gone "Cannot open output file" "the message did not close"
end_desktop

# Questions about a source line: a UTF-8 file shows its characters and its
# tabs expanded; a question scrolls the source's window to its line, marks
# it in the selected colour and shows the character as the file's; All
# answers the rest of the run.
styled() { $T capture-pane -p -e -t "$SESSION" | sed -n "$(($1 + 1))p"; }
{
    printf "program u;\nbegin\n\tx := 'größe';\n"
    for i in $(seq 4 29); do printf 'x := %d;\n' "$i"; done
    printf 'x := 1 é 2;\nx := 31;\nx := 32;\nx := 1 ! 2;\nx := 34;\nx := 1 ? 2;\nend.\n'
} >"$src/utf8.pas"
start_desktop $prog2/lorven utf8.pas
wait_for "        x := 'größe';" "the UTF-8 line is not shown decoded with its tab expanded"
keys M-c
wait_for "Replace Original File" "Alt-C: no Control menu"
keys l
wait_for "Invalid character in line 30" "no question at line 30"
shows "(é,195). Continue processing?" || fail "the character does not show as the file's"
shows " All " || fail "the box has no All button"
case $(row 7) in ?"x := 1 é 2;"*) ;; *) fail "line 30 is not the fifth row of the source's window" ;; esac
case $(styled 7) in *"47mx := 1 é 2;"*) ;; *) fail "line 30 is not marked: $(styled 7)" ;; esac
keys y
wait_for "Invalid character in line 33" "no question at line 33"
keys a
wait_for " utf8.LVN " "All did not answer the rest of the run"
hides "Invalid character" || fail "a question is still shown"
grep -q "1 ? 2;" "$src/utf8.LVN" || fail "the run did not go on past line 35: $(cat "$src/utf8.LVN")"
shows "x := 1 é 2;" || fail "line 30 left the window"
$T capture-pane -p -e -t "$SESSION" | grep -qF "47mx := 1 é 2;" && fail "the mark outlived the run"
end_desktop

# The history of File / Open is kept from one run to the next, in
# LORVEN.HST beside the program; a settings dialog opens on its first
# control, so a change and Enter confirm it.
start_desktop $prog2/lorven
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
end_desktop
grep -qF "100	$src/DEMO.PAS" "$prog2/LORVEN.HST" || fail "no history file: $(cat "$prog2/LORVEN.HST" 2>&1)"
start_desktop $prog2/lorven
wait_gone "Copyright Notice" "Enter did not close the copyright box"
keys F3
wait_for "Open Source File" "F3: no file dialog"
keys Down
wait_for "$src/DEMO.PAS" "the next run's history list does not show the name"
keys Escape Escape
wait_gone "Open Source File" "Esc did not close the file dialog"
end_desktop

# Alt-0 lists the windows and brings the chosen one to the front; Ctrl-F
# finds a text without case and marks its line, Ctrl-L finds the next and
# wraps, a text found nowhere is said so; Enter on a contents line of the
# manual jumps to its section; Window / Close All closes every window.
printf 'program find;\nbegin\n  WriteLn(1);\n  x := 2;\n  writeln(3);\nend.\n' >"$src/find.pas"
# The row holding TEXT (no part of the found text: that has colours of its
# own) is marked.
marked() { $T capture-pane -p -e -t "$SESSION" | grep -F -- "$1" | grep -qF $'\e[47m'; }
start_desktop $prog/lorven find.pas
wait_for " find.pas " "find.pas has no window"
keys F1
wait_for "LORVEN.DOC" "F1 did not open the manual"
keys M-0
wait_for " Windows " "Alt-0 did not open the window list"
wait_for "1  find.pas" "the list does not name find.pas"
keys Down Enter
wait_gone " Windows " "Enter did not close the window list"
case $(row 1) in *" find.pas "*) ;; *) fail "find.pas did not come to the front" ;; esac
keys C-f
wait_for "Text to find" "Ctrl-F did not open the Find box"
keys WRITELN Enter
wait_gone "Text to find" "Enter did not close the Find box"
poll marked "(1);" || fail "Ctrl-F did not mark the first WriteLn"
keys C-l
poll marked "(3);" || fail "Ctrl-L did not mark the next writeln"
keys C-l
poll marked "(1);" || fail "Ctrl-L did not wrap to the first WriteLn"
keys C-f
wait_for "Text to find" "Ctrl-F did not open the Find box again"
keys nowhere Enter
wait_for "Text not found." "no message for a text found nowhere"
keys Enter
wait_gone "Text not found." "the message did not close"
keys F1
wait_for "LORVEN.DOC" "F1 did not bring the manual back"
keys C-f
wait_for "Text to find" "Ctrl-F did not open the Find box in the manual"
keys C-y "lorvenfmt, the" Enter
poll marked "batch formatter" || fail "the contents line was not found"
keys Enter
wait_for " 16. LORVENFMT, THE BATCH FORMATTER" "Enter did not jump to section 16"
keys M-w
wait_for "Close All" "Alt-W did not open the Window menu"
keys o
wait_gone " find.pas " "Close All left find.pas open"
wait_gone "LORVEN.DOC" "Close All left the manual open"
end_desktop
echo "lorven in tmux: ok"
