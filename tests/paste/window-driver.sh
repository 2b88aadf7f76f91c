# Drives the program as a user does, on the current X display: the copied list on the clipboard,
# a click on "Copier depuis EDT", a click on "Coller dans le presse papiers". Source it; needs
# the caller's pids array (processes to end at exit) and wait_for_target.

# Button centres in the window, from the top bar's layout: "Copier depuis EDT" at 464, 8
# (129 x 22), "Coller dans le presse papiers" at 632, 8 (161 x 22).
readonly ImportButton="528 19"
readonly PublishButton="712 19"

click_in_window() { # WINDOW X Y
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
}

start_program_and_publish() { # PROGRAM SAMPLE
    local program=$1 sample=$2 window
    xclip -quiet -selection clipboard -i "$sample" >/dev/null 2>&1 &
    local list_owner=$!
    pids+=($list_owner)
    wait_for_target UTF8_STRING || return 1

    QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pids+=($!)
    window=$(xdotool search --sync --onlyvisible --pid "$!" 2>/dev/null | head -1)
    [ -n "$window" ] || { echo "the program shows no window" >&2; return 1; }
    sleep 1 # the first paint

    click_in_window "$window" $ImportButton
    sleep 1
    kill "$list_owner" 2>/dev/null
    click_in_window "$window" $PublishButton
    wait_for_target text/html
}
