#!/bin/sh
# Runs tv_probe in tmux at 80 by 25 and checks what a user sees: code page
# 437 glyphs, keys, a click, a resize, Ctrl-Z, and the terminal restored
# after every way the program can end. Usage: tv_probe_tmux.sh PATH/TO/tv_probe
set -u
PROBE=$1
SESSION=probe
. "$(dirname "$0")/tmux_session.sh"

# Runs the probe from the shell with ARGS; LABEL names the run in its end line.
# The inner sh keeps the end line with the probe when Ctrl-Z stops the job.
start_probe() {
    label=$1
    shift
    $T send-keys -t probe \
        "clear; sh -c '$PROBE $*; echo end-$label=\$?; stty -g > $WORK/after'" Enter
    wait_for "size 80x25" "$label: the probe did not start"
    wait_flag alternate_on 1 "$label: no alternate screen"
    wait_flag mouse_sgr_flag 1 "$label: no SGR mouse mode"
}
# After the probe ended with STATUS: the shell is back and the terminal as before.
expect_restored() {
    wait_for "end-$1=$2" "$1: the probe did not end with status $2"
    wait_flag alternate_on 0 "$1: the alternate screen was not left"
    [ "$(flag cursor_flag)" = 1 ] || fail "$1: the cursor is still hidden"
    [ "$(flag mouse_any_flag)" = 0 ] || fail "$1: mouse reporting is still on"
    [ "$(flag wrap_flag)" = 1 ] || fail "$1: autowrap is still off"
    wait_for "ready>" "$1: no shell prompt"
    i=0
    while ! cmp -s "$WORK/before" "$WORK/after" && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
    cmp -s "$WORK/before" "$WORK/after" || fail "$1: the terminal modes were not restored"
}
# No core files from the signals below; and the sanitizers' own fault
# handlers off, which would end the probe with status 1 instead of the signal.
$T new-session -d -s probe -x 80 -y 25 \
    "ulimit -c 0; exec env -u TMUX PS1='ready> ' \
     ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0:handle_sigbus=0:handle_sigfpe=0 \
     bash --norc --noprofile" || fail "tmux did not start"
wait_for "ready>" "no shell prompt"
$T send-keys -t probe "stty -g > $WORK/before" Enter

# Without a usable terminal the program says so and exits with 1.
$T send-keys -t probe "clear; TERM=dumb $PROBE; echo end-dumb=\$?" Enter
wait_for "end-dumb=1" "TERM=dumb: wrong status"
wait_for "dumb" "TERM=dumb: no message"
"$PROBE" </dev/null >"$WORK/notty" 2>&1 && fail "without a terminal the probe did not fail"
grep -q "must be a terminal" "$WORK/notty" || fail "without a terminal: no message"

# Glyphs, keys, a click, a resize; then a normal exit.
start_probe normal --timing "$WORK/timing" --pid "$WORK/pid"
wait_for "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂" "control byte glyphs"
wait_for "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" "line drawing glyphs"
wait_for "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»" "accented letters"
wait_for "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■" "Greek and mathematics"
case "$(row 0)" in ╔*╗) ;; *) fail "the top frame row is not whole" ;; esac

for key in "F1 0x3B00" "F10 0x4400" "M-x 0x2D00" "M-F3 0x6A00" "S-F5 0x5800" \
           "C-F2 0x5F00" "M-1 0x7800" "Up 0x4800" "PPage 0x4900" "DC 0x5300" \
           "BSpace 0x0E08" "Tab 0x0F09" "BTab 0x0F00" "Enter 0x1C0D" "C-c 0x2E03" \
           "Escape 0x011B"; do
    set -- $key
    $T send-keys -t probe "$1"
    wait_for "key: $2 " "key $1"
done

send_mouse 0 31 11 M
send_mouse 0 31 11 m
wait_for "mouse: up 30,10 buttons 0" "mouse release"
expected=$(printf '║%29s*%48s║' "" "")
[ "$(row 10)" = "$expected" ] || fail "the click did not land on column 30 of row 10"
send_mouse 64 5 5 M
wait_for "mouse: down 4,4 buttons 0 wheel 1" "wheel"

$T resize-window -t probe -x 100 -y 30
wait_for "size 100x30" "resize"
case "$(row 0)" in ╔*╗) ;; *) fail "the top row was not redrawn at 100 columns" ;; esac
[ "$(row 0 | wc -m)" -eq 101 ] || fail "the top row is not 100 columns wide"
case "$(row 29)" in ╚*╝) ;; *) fail "the bottom row was not redrawn at row 30" ;; esac
$T resize-window -t probe -x 80 -y 25
wait_for "size 80x25" "resize back"

# Figures, not assertions: start-up to the first frame and idle processor time.
pid=$(cat "$WORK/pid")
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
if [ -r "/proc/$pid/stat" ]; then
    t0=$(ticks)
    sleep 2
    t1=$(ticks)
    echo "first frame after $(cat "$WORK/timing") us; idle: $((t1 - t0)) clock ticks in 2 s" \
         "($(getconf CLK_TCK) ticks per second)"
fi

$T send-keys -t probe q
expect_restored normal 0

# Ctrl-Z gives the shell back; fg redraws everything. Started straight from
# the shell, so that the shell sees the job stop only once the probe stopped.
$T send-keys -t probe "clear; $PROBE" Enter
wait_for "size 80x25" "stop: the probe did not start"
$T send-keys -t probe Escape
wait_for "key: 0x011B" "stop: Esc"
$T send-keys -t probe C-z
wait_for "Stopped" "Ctrl-Z"
wait_flag alternate_on 0 "Ctrl-Z: the alternate screen was not left"
[ "$(flag mouse_any_flag)" = 0 ] || fail "Ctrl-Z: mouse reporting is still on"
$T send-keys -t probe "clear; fg; echo end-stop=\$?; stty -g > $WORK/after" Enter
wait_for "size 80x25" "fg: no redraw"
wait_flag alternate_on 1 "fg: the alternate screen was not entered again"
wait_for "☺☻♥♦♣♠" "fg: glyphs not redrawn"
wait_for "key: 0x011B" "fg: the frame was not redrawn"
$T send-keys -t probe q
expect_restored stop 0

# An immediate end from inside the program (std::exit).
start_probe exit
$T send-keys -t probe x
expect_restored exit 3

# Every signal whose default action ends the program: the terminal is
# restored, then the signal ends it (the shell reports 128 plus its number).
# Numbers as on Linux; sent by number, as sh knows not every name.
for sig in HUP:1 INT:2 QUIT:3 ILL:4 TRAP:5 ABRT:6 BUS:7 FPE:8 USR1:10 SEGV:11 \
           USR2:12 PIPE:13 ALRM:14 TERM:15 STKFLT:16 XCPU:24 XFSZ:25 VTALRM:26 \
           PROF:27 IO:29 PWR:30 SYS:31 RTMIN:34 RTMAX:64; do
    name=${sig%:*}
    number=${sig#*:}
    start_probe "$name" --pid "$WORK/pid"
    kill "-$number" "$(cat "$WORK/pid")"
    expect_restored "$name" $((128 + number))
done

echo "tv_probe in tmux: all checks passed"
