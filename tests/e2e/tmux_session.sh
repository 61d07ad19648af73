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
# Runs COMMAND every 50 ms until it succeeds, for up to 20 seconds (a busy
# machine runs other tests beside these); false if it never did.
poll() {
    i=0
    while [ $i -lt 400 ]; do
        "$@" && return 0
        sleep 0.05
        i=$((i + 1))
    done
    return 1
}
shows() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
flag_is() { [ "$(flag "$1")" = "$2" ]; }
# Waits for TEXT (a fixed string) on the screen, or for it to go.
wait_for() { poll shows "$1" || fail "$2: no \"$1\" on the screen"; }
wait_gone() { poll hides "$1" || fail "$2: \"$1\" is still on the screen"; }
# Waits for the tmux format FLAG to have VALUE.
wait_flag() { poll flag_is "$1" "$2" || fail "$3: $1 is $(flag "$1"), not $2"; }
row() { screen | sed -n "$(($1 + 1))p"; }
send_mouse() { # SGR report: button x y (1-based) final
    hex=$(printf '\033[<%s;%s;%s%s' "$1" "$2" "$3" "$4" | od -An -tx1)
    # shellcheck disable=SC2086
    $T send-keys -t "$SESSION" -H $hex
}

