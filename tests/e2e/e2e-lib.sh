# Shared by the end-to-end scripts under a real X server. Source it; do not run it.
# Gives a scratch folder ($work), the background processes to end at exit ($pids; a script may
# define extra_pids to name more), fail, wait_until, the clipboard's targets, a text put on the
# clipboard (by clipboard-owner), an X server with openbox, and the clipboard HTML expected for a
# list.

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

# The id of the first shown window whose name matches PATTERN, or nothing after SECONDS.
# xdotool's search reads every window's attributes one after the other and dies on an X error
# when one of them is destroyed meanwhile (BadWindow): on a desktop where windows come and go
# (a keeper's, a clipboard manager's, Wine's own), each search that dies is made again, until the
# limit, rather than taken for "no window".
visible_window() { # SECONDS PATTERN
    local deadline found
    deadline=$(($(date +%s) + $1))
    while :; do
        found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | sed -n 1p)
        [ -n "$found" ] && { echo "$found"; return 0; }
        [ "$(date +%s)" -lt "$deadline" ] || return 0
        sleep 0.1
    done
}

# The id of the program's main window once it is shown, or nothing after 20 s.
main_window() { visible_window 20 '^Mise en Tableau des absences des Profs depuis EDT$'; }

targets() { timeout 5 xclip -selection clipboard -o -t TARGETS 2>/dev/null; }
has_target() { targets | grep -qx "$1"; }

wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# An X server on a free display, with openbox; sets DISPLAY. On a machine where other X servers
# come and go, a display can be lost while it starts: up to three tries.
start_display_with_openbox() {
    local try xvfb openbox
    unset WAYLAND_DISPLAY
    for try in 1 2 3; do
        rm -f "$work/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
        xvfb=$!
        pids+=("$xvfb")
        if wait_until test -s "$work/display"; then
            export DISPLAY=":$(head -1 "$work/display")"
            openbox >"$work/openbox.log" 2>&1 &
            openbox=$!
            pids+=("$openbox")
            wait_until wm_runs && return 0
            kill "$openbox"
        fi
        kill "$xvfb" 2>/dev/null
        echo "X server or openbox did not start (try $try): $(cat "$work/xvfb.log" "$work/openbox.log" 2>/dev/null)"
    done
    fail "no X server with openbox"
}

# The clipboard's text/html for a list, from the converter (the same writer, without a window)
# with what the clipboard adds: the character set, an inline style beside each bgcolor, the
# fragment markers.
expected_clipboard_html() { # CONVERTER [OPTION...] LIST
    "$@" | sed \
        -e 's|^<html>\r$|&\n<head><meta charset="utf-8"></head>\r|' \
        -e 's|^  <table |<!--StartFragment-->\r\n&|' \
        -e 's|^  </table>\r$|&\n<!--EndFragment-->\r|' \
        -e 's|^\(    <td BGCOLOR="\(#[0-9A-F]*\)"\)|\1 style="background-color:\2"|'
}
