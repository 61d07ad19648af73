#!/bin/sh
# Runs dialogs_probe in tmux at 80 by 25 on a scratch directory: the file
# dialog opens, Enter on a directory enters it, a click and Enter choose a
# file whose path comes back; the directory dialog changes the directory.
# Usage: dialogs_probe_tmux.sh PATH/TO/dialogs_probe
set -u
PROBE=$1
SESSION=dialogs
. "$(dirname "$0")/tmux_session.sh"

mkdir -p "$WORK/src/sub" "$WORK/src/other"
touch "$WORK/src/demo.pas" "$WORK/src/Unit1.PAS" "$WORK/src/notes.txt" "$WORK/src/sub/inner.pas"
result=$WORK/result
src=$(cd "$WORK/src" && pwd -P)

$T new-session -d -s "$SESSION" -x 80 -y 25 \
    "env -u TMUX PS1='ready> ' bash --norc --noprofile" || fail "tmux did not start"
wait_for "ready>" "no shell prompt"
$T send-keys -t "$SESSION" "clear; cd $src && $PROBE $result; echo end-status=\$?" Enter
wait_for "F3 Open" "the probe did not start"

# The dialog lists the parent, the directories, then the matching files.
$T send-keys -t "$SESSION" F3
wait_for "Open Source File" "F3: no file dialog"
wait_for "$src/*.PAS" "the information row does not show the directory and mask"
for entry in "../" "other/" "sub/" "demo.pas" "Unit1.PAS"; do
    wait_for "   $entry " "the list does not show $entry"
done
screen | grep -qF "notes.txt" && fail "a file outside the mask is listed"

# Alt-F goes to the list; "sub/" is its third entry.
$T send-keys -t "$SESSION" M-f Down Down
wait_for "sub/*.PAS" "the name line does not follow the focused directory"
$T send-keys -t "$SESSION" Enter
wait_for "$src/sub/*.PAS" "Enter on a directory did not enter it"
wait_for "   inner.pas " "the subdirectory's file is not listed"

# A click on inner.pas (second row of the list) and Enter choose it.
row_of_inner=$(screen | grep -n "   inner.pas " | head -1 | cut -d: -f1)
col_of_inner=$(screen | sed -n "${row_of_inner}p" | awk '{ print index($0, "inner.pas") }')
send_mouse 0 "$col_of_inner" "$row_of_inner" M
send_mouse 0 "$col_of_inner" "$row_of_inner" m
wait_for "inner.pas     " "the click did not focus inner.pas"
$T send-keys -t "$SESSION" Enter
wait_for "opened $src/sub/inner.pas" "the chosen path is not shown"
[ "$(cat "$result")" = "opened $src/sub/inner.pas" ] || fail "the chosen path is $(cat "$result")"

# The history list offers the opened file the next time.
$T send-keys -t "$SESSION" F3
wait_for "Open Source File" "F3 again: no file dialog"
$T send-keys -t "$SESSION" Down
wait_for "║ ║ $src/sub/inner.pas" "Down: the history list does not offer the opened file"
# Esc closes the list (the "Files" label shows again), a second Esc the
# dialog. Each key waits for the screen: an Esc straight before another key
# would make an Alt key of it.
$T send-keys -t "$SESSION" Escape
wait_for "  Files  " "Esc did not close the history list"
$T send-keys -t "$SESSION" Escape
wait_gone "Open Source File" "Esc did not close the dialog"

# The directory dialog: a missing directory is refused with its name; then
# the subdirectory typed in the line becomes current on OK.
$T send-keys -t "$SESSION" F7
wait_for "Change Directory" "F7: no directory dialog"
wait_for "sub" "the directory tree does not show the subdirectory"
$T send-keys -t "$SESSION" -l "missing"
$T send-keys -t "$SESSION" Enter
wait_for "Invalid directory:" "a missing directory was not refused"
$T send-keys -t "$SESSION" Enter
wait_gone "Invalid directory:" "Enter did not close the message"
$T send-keys -t "$SESSION" C-y
$T send-keys -t "$SESSION" -l "sub"
$T send-keys -t "$SESSION" Enter
wait_for "cwd $src/sub" "OK did not change the directory"

$T send-keys -t "$SESSION" M-x
wait_for "end-status=0" "Alt-X did not end the probe with status 0"
echo "dialogs in tmux: all checks passed"
