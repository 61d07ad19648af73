# Sourced by the tmux tests: a private tmux server with the session
# $SESSION, a scratch directory $WORK, and polling for what the screen shows.
# Columns are counted in characters, and tmux speaks UTF-8.
export LC_ALL=C.UTF-8
if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: skipped"
    exit 77
fi

WORK=$(mktemp -d)
T="tmux -L lorven-$SESSION-$$ -f /dev/null"
cleanup() {
    $T kill-server 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

screen() { $T capture-pane -p -t "$SESSION"; }
flag() { $T display -p -t "$SESSION" "#{$1}"; }
fail() {
    echo "FAIL: $1"
    echo "--- screen:"
    screen
    exit 1
}
# Polls the screen for TEXT (a fixed string) for up to 20 seconds (a busy
# machine runs other tests beside this one).
wait_for() {
    i=0
    while [ $i -lt 400 ]; do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
        i=$((i + 1))
    done
    fail "$2: no \"$1\" on the screen"
}
# Polls the screen until TEXT is gone, for up to 20 seconds.
wait_gone() {
    i=0
    while [ $i -lt 400 ]; do
        screen | grep -qF -- "$1" || return 0
        sleep 0.05
        i=$((i + 1))
    done
    fail "$2: \"$1\" is still on the screen"
}
# Polls the tmux format FLAG until it has VALUE.
wait_flag() {
    i=0
    while [ $i -lt 400 ]; do
        [ "$(flag "$1")" = "$2" ] && return 0
        sleep 0.05
        i=$((i + 1))
    done
    fail "$3: $1 is $(flag "$1"), not $2"
}
row() { screen | sed -n "$(($1 + 1))p"; }
send_mouse() { # SGR report: button x y (1-based) final
    hex=$(printf '\033[<%s;%s;%s%s' "$1" "$2" "$3" "$4" | od -An -tx1)
    # shellcheck disable=SC2086
    $T send-keys -t "$SESSION" -H $hex
}

