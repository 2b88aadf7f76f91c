# Shared by the end-to-end scripts under a real X server. Source it; do not run it.
# Gives a scratch folder ($work), the background processes to end at exit ($pids; a script may
# define extra_pids to name more), fail, wait_until, put_on_clipboard and the clipboard's
# targets.

# Exit status 77 (skipped) when one of the tools is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in
# the test stages, which install them): then a failure.
require_tools() { # TOOL...
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is not installed"
            [ "${TABLEAU_REQUIRE_XVFB:-0}" = 1 ] && exit 1
            exit 77
        fi
    done
}

work=$(mktemp -d)
pids=()
cleanup() {
    local pid extra=()
    declare -F extra_pids >/dev/null && extra=($(extra_pids))
    for pid in "${pids[@]}" "${extra[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    exit 1
}

# Polls a condition (a command) up to about ten seconds: X servers and clipboard owners answer
# when they are ready, not at a fixed time.
wait_until() {
    local i
    for i in $(seq 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# A file's text on the clipboard, as the program the user copies from puts it there: served by
# clipboard-owner (TABLEAU_CLIPBOARD_OWNER) until another program takes the clipboard. Returns
# once the X server has made it the owner, which it says on a pipe: nothing asks the clipboard
# before (xclip -i, in its place, ended when a reader went away during its answer).
put_on_clipboard() { # FILE
    local said=""
    rm -f "$work/owner"
    mkfifo "$work/owner"
    QT_QPA_PLATFORM=xcb "${TABLEAU_CLIPBOARD_OWNER:?clipboard-owner}" text/plain "$1" \
        >"$work/owner" 2>>"$work/owner.log" &
    pids+=($!)
    read -r -t 60 said <"$work/owner"
    [ "$said" = owned ] || fail "clipboard-owner does not serve $1: $(cat "$work/owner.log")"
}

targets() { timeout 5 xclip -selection clipboard -o -t TARGETS 2>/dev/null; }
has_target() { targets | grep -qx "$1"; }
