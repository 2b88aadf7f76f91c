# Drives the program as a user does, on the current X display: the copied list on the clipboard,
# a click on "Copier depuis EDT", a click on "Coller dans le presse papiers". Source it; needs
# the caller's pids array (processes ended at exit), own_clipboard and wait_for_target.

# Button centres in the window, from the top bar's layout: "Copier depuis EDT" at 464, 8
# (129 x 22), "Coller dans le presse papiers" at 632, 8 (161 x 22).
readonly ImportButton="528 19"
readonly PublishButton="712 19"
readonly WindowCaption='^Mise en Tableau des absences des Profs depuis EDT$'

click_in_window() { # WINDOW X Y
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
}

start_program_and_publish() { # PROGRAM SAMPLE
    local program=$1 sample=$2 window attempt log
    log=$(mktemp)
    own_clipboard text/plain "$sample" || return 1

    QT_QPA_PLATFORM=xcb "$program" >"$log" 2>&1 &
    pids+=($!)
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "$WindowCaption" | head -1)
    [ -n "$window" ] || { echo "the program shows no window" >&2; cat "$log" >&2; return 1; }

    # A click that comes before the window takes events is lost: click both buttons again until
    # the table is on the clipboard. Once imported, "Copier depuis EDT" is hidden and its place
    # takes no click, so a repeated click does not import twice.
    for attempt in 1 2 3; do
        sleep 1
        click_in_window "$window" $ImportButton
        sleep 1
        click_in_window "$window" $PublishButton
        WAIT_TRIES=25 wait_for_target text/html 2>/dev/null && { rm -f "$log"; return 0; }
    done
    echo "the program did not publish the table" >&2
    cat "$log" >&2
    rm -f "$log"
    return 1
}
