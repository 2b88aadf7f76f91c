# Shared by the end-to-end scripts under a Wayland compositor, after e2e-lib.sh. Source it; do
# not run it. The program runs native on Wayland (no X display exists), the clipboard is read
# with wl-paste, keys are given by the script's own key function, and WAYLAND_DEBUG's log of the
# program tells when its window has the keyboard focus and when it is gone.

# The golden texts of the sample, as the clipboard offers them (UTF-8).
golden_html() { iconv -f CP1252 -t UTF-8 "$source/tests/data/absences-deux-semaines.clipboard.cp1252.html"; }
golden_text() { iconv -f CP1252 -t UTF-8 "$source/tests/data/absences-deux-semaines.cp1252.txt"; }

clipboard_types() { timeout 5 wl-paste -l 2>/dev/null; }
clipboard_has_type() { clipboard_types | grep -qxF "$1"; }
# wl-paste -n: without it wl-paste adds a line feed.
clipboard_is_golden() {
    cmp -s <(timeout 5 wl-paste -n -t text/html 2>/dev/null) <(golden_html) &&
        cmp -s <(timeout 5 wl-paste -n -t text/plain 2>/dev/null) <(golden_text)
}

# CPU time of a process, user and system, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The program's window has the keyboard (wl_keyboard.enter), or has been destroyed.
# (The protocol log, not the program's messages: fail shows those.) Each compositor's script
# defines ready_for_keys with them.
window_shown() { grep -q 'wl_surface@[0-9]*\.enter(wl_output@' "$work/wayland.log"; }
has_focus() { grep -q 'wl_keyboard@[0-9]*\.enter(' "$work/wayland.log"; }
list_read() { grep -q 'wl_data_offer@[0-9]*\.receive(' "$work/wayland.log"; }
table_set() { grep -q 'wl_data_device@[0-9]*\.set_selection(wl_data_source@' "$work/wayland.log"; }
window_gone() { grep -q 'xdg_toplevel@[0-9]*\.destroy()' "$work/wayland.log"; }

# The sample put on the clipboard by wl-copy, the program started native on Wayland, "Copier
# depuis EDT" then "Coller dans le presse papiers" by their keys, until the program has set the
# clipboard; sets program_pid.
start_and_publish() { # COMPOSITOR_NAME
    local name=$1
    wl-copy --foreground <"$sample" &
    pids+=($!)
    wait_until clipboard_has_type text/plain || fail "$name: wl-copy does not serve the list"
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 \
        "$program" >"$work/wayland.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    wait_until ready_for_keys || fail "$name: the window is not ready for keys"
    # A mnemonic clicks its button 100 ms after the key: "Coller dans le presse papiers" is
    # pressed once the import reads the clipboard, and runs after it.
    key Alt_L+c
    wait_until list_read || fail "$name: Alt+C did not read the clipboard"
    key Alt_L+p
    # wl-paste takes the keyboard focus for a moment, and the clipboard is set only by a window
    # that has it: nothing reads the clipboard before the program has set it.
    wait_until table_set || fail "$name: the program did not set the clipboard"
}

# The whole road on this compositor (its script defines key and ready_for_keys): the sample put on the clipboard by wl-copy, the program
# started native on Wayland, "Copier depuis EDT" then "Coller dans le presse papiers" by their
# keys; the clipboard holds the golden texts while the window runs, after Alt+F4 closes it, with
# the program asleep; another program's copy ends it within a second. Says what it saw.
publish_close_and_copy() { # COMPOSITOR_NAME
    local name=$1 before after started waited
    start_and_publish "$name"
    clipboard_has_type text/html || fail "$name: no text/html after publishing"
    clipboard_is_golden || fail "$name: while the window runs, the clipboard is not the golden texts"
    echo "$name, window open: $(clipboard_types | tr '\n' ' ')- golden"

    key Alt_L+F4
    wait_until window_gone || fail "$name: Alt+F4 did not close the window"
    kill -0 "$program_pid" 2>/dev/null || fail "$name: the program ended with its window"
    clipboard_is_golden || fail "$name: after the close, the clipboard is not the golden texts"
    before=$(cpu_ticks "$program_pid")
    sleep 2
    after=$(cpu_ticks "$program_pid")
    [ $((after - before)) -le 2 ] || fail "$name: the program serving the clipboard uses CPU ($((after - before)) ticks in 2 s)"
    echo "$name, window closed: $(clipboard_types | tr '\n' ' ')- golden, $((after - before)) ticks in 2 s"

    started=$(date +%s%N)
    wl-copy --foreground autre &
    pids+=($!)
    wait_for_end "$program_pid" || fail "$name: the program still runs 1 s after another copy"
    waited=$((($(date +%s%N) - started) / 1000000))
    wait "$program_pid" || fail "$name: the program ended with status $?"
    [ "$(timeout 5 wl-paste -n)" = autre ] || fail "$name: the other copy is not on the clipboard"
    echo "$name: the program ended ${waited} ms after another program copied"
}

# Published, then something else copied, then closed: the program ends with its window, as the
# clipboard is no longer its own.
publish_copy_and_close() { # COMPOSITOR_NAME
    local name=$1 i
    start_and_publish "$name"
    wl-copy --foreground autre &
    pids+=($!)
    wait_until eval '[ "$(timeout 5 wl-paste -n)" = autre ]' || fail "$name: wl-copy did not take the clipboard"
    key Alt_L+F4
    wait_until window_gone || fail "$name: Alt+F4 did not close the window"
    for i in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.02
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$name: the program still runs 2 s after its window closed, the clipboard another's"
    echo "$name: published, something else copied, then closed: the program ended with its window"
}

# Waits up to a second for a process to end.
wait_for_end() { # PID
    local i
    for i in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.01
    done
    return 1
}
