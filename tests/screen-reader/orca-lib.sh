# A real screen reader for the end-to-end tests: Orca, its speech read back from its debug output.
# Source it; do not run it. Self-contained (it needs no other test library), so that the window's
# tests and the page's share it.
#
#   orca_in_own_session "$0" "$@"  # first line of a script: runs it again in a D-Bus session of
#                                  # its own (the accessibility bus lives in the session bus)
#   orca_require                   # exit 77 (skipped) when a tool is missing, 1 when
#                                  # TABLEAU_REQUIRE_XVFB=1 (as in the test stages)
#   orca_display_start             # Xvfb on a free display, openbox, the accessibility bus;
#                                  # sets DISPLAY
#   orca_start                     # speech-dispatcher and Orca, French; returns once Orca speaks
#   mark=$(orca_mark)              # where the speech is now
#   orca_wait_speech "$mark" REGEX [SECONDS]   # 0 once an utterance since mark matches (grep -E)
#   orca_expect "$mark" REGEX WHAT             # the same, or fails with what was said
#   orca_spoken_since "$mark"      # the utterances since mark, one a line
#   orca_transcript FILE           # every utterance so far, one a line
#   orca_stop                      # ends everything started here (call it at exit)
#
# Everything lives in a scratch folder ($orca_work); nothing of the machine's desktop, of the
# user's Orca settings or of another test's session is read or changed. Only the processes
# started here are ended, by their ids.

orca_work=$(mktemp -d)
orca_pids=()
orca_debug=$orca_work/orca-debug.txt

orca_fail() {
    echo "FAILED: $*" >&2
    exit 1
}

orca_in_own_session() { # SCRIPT ARG...
    [ -n "${ORCA_OWN_DBUS_SESSION:-}" ] && return 0
    if ! command -v dbus-run-session >/dev/null; then
        echo "dbus-run-session is not installed"
        [ "${TABLEAU_REQUIRE_XVFB:-0}" = 1 ] && exit 1
        exit 77
    fi
    ORCA_OWN_DBUS_SESSION=1 exec dbus-run-session -- bash "$@"
}

orca_require() {
    local tool
    for tool in Xvfb openbox orca speech-dispatcher xdotool /usr/libexec/at-spi-bus-launcher; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is not installed"
            [ "${TABLEAU_REQUIRE_XVFB:-0}" = 1 ] && exit 1
            exit 77
        fi
    done
    if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        [ ! -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]; then
        echo "python3-pyatspi or speech-dispatcher-espeak-ng is not installed"
        [ "${TABLEAU_REQUIRE_XVFB:-0}" = 1 ] && exit 1
        exit 77
    fi
}

orca_wait_until() { # COMMAND... : up to about ten seconds
    local i
    for i in $(seq 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

_orca_wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# openbox's own settings less every key binding: its default Alt+Shift+arrows (send to another
# desktop), Ctrl+Alt+arrows and Alt+Tab would take keys that Orca and the programs read.
_orca_openbox_config() {
    sed '/<keyboard>/,/<\/keyboard>/{/<keybind /,/<\/keybind>/d}' /etc/xdg/openbox/rc.xml \
        >"$orca_work/openbox-rc.xml"
    grep -q '<keybind ' "$orca_work/openbox-rc.xml" && orca_fail "openbox keeps a key binding"
    return 0
}

orca_display_start() {
    local try xvfb openbox
    unset WAYLAND_DISPLAY
    _orca_openbox_config
    for try in 1 2 3; do
        rm -f "$orca_work/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$orca_work/display" \
            2>"$orca_work/xvfb.log" &
        xvfb=$!
        orca_pids+=("$xvfb")
        if orca_wait_until test -s "$orca_work/display"; then
            export DISPLAY=":$(head -1 "$orca_work/display")"
            openbox --config-file "$orca_work/openbox-rc.xml" >"$orca_work/openbox.log" 2>&1 &
            openbox=$!
            orca_pids+=("$openbox")
            if orca_wait_until _orca_wm_runs; then
                /usr/libexec/at-spi-bus-launcher --launch-immediately \
                    >"$orca_work/at-spi.log" 2>&1 &
                orca_pids+=($!)
                return 0
            fi
            kill "$openbox"
        fi
        kill "$xvfb" 2>/dev/null
        echo "X server or openbox did not start (try $try)"
    done
    orca_fail "no X server with openbox"
}

# speech-dispatcher of the test's own, on a socket in the scratch folder, in the foreground (so
# that its id is known), synthesising with espeak-ng. There is no sound card: ALSA and the dummy
# module fail to open one, and Orca's call to speak the next text then waits for ever; libao's
# null driver takes the sound and drops it. What Orca says is read from its own debug output.
_orca_speech_start() {
    local config=$orca_work/speech-dispatcher
    mkdir -p "$config" "$orca_work/speechd-log"
    cp -r /etc/speech-dispatcher/. "$config/"
    cat >>"$config/speechd.conf" <<'EOF'
DefaultModule espeak-ng
DefaultLanguage "fr"
AudioOutputMethod "libao"
EOF
    mkdir -p "$orca_work/home"
    echo 'default_driver=null' >"$orca_work/home/.libao"
    export SPEECHD_ADDRESS="unix_socket:$orca_work/speechd.sock"
    HOME="$orca_work/home" speech-dispatcher --run-single --communication-method unix_socket \
        --socket-path "$orca_work/speechd.sock" --timeout 0 --config-dir "$config" \
        --pid-file "$orca_work/speechd.pid" --log-dir "$orca_work/speechd-log" \
        >"$orca_work/speechd.out" 2>&1 &
    orca_pids+=($!)
    orca_wait_until test -S "$orca_work/speechd.sock" ||
        orca_fail "speech-dispatcher does not start: $(cat "$orca_work/speechd.out")"
}

# WORKAROUND: Orca 43 opens its --debug-file with Python's default block buffering, so that what
# it said reaches the file kilobytes late or at exit. Orca is run from a launcher that opens that
# one file line-buffered.
# WORKAROUND: Orca 43 refuses to start while any other Orca of the same user runs on the machine,
# whatever its session (pgrep -x orca), and --replace would kill that other one: two tests at once
# (the window's and the page's) would fail. The launcher leaves out that check; this Orca has a
# D-Bus session, a display and a speech-dispatcher of its own. Nothing else of Orca changes.
_orca_launcher() {
    cat >"$orca_work/orca-launcher.py" <<'EOF'
import builtins
import sys

debugFile = sys.argv[1]
realOpen = builtins.open


def lineBufferedDebugFile(file, mode="r", *args, **kwargs):
    if file == debugFile and "w" in mode:
        return realOpen(file, mode, buffering=1)
    return realOpen(file, mode, *args, **kwargs)


builtins.open = lineBufferedDebugFile
sys.argv = ["orca", "--debug-file=" + debugFile] + sys.argv[2:]
launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
with realOpen("/usr/bin/orca") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), launcher)
launcher["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
EOF
}

orca_start() {
    local prefs=$orca_work/orca-prefs
    mkdir -p "$prefs" "$orca_work/home" "$orca_work/runtime"
    chmod 700 "$orca_work/runtime"
    _orca_speech_start
    _orca_launcher
    # French, as the users hear it; the user's settings and desktop left alone: Orca's settings,
    # caches and runtime files in the scratch folder.
    LANG=fr_FR.UTF-8 LANGUAGE=fr HOME="$orca_work/home" XDG_RUNTIME_DIR="$orca_work/runtime" \
        XDG_CONFIG_HOME="$orca_work/home/.config" XDG_DATA_HOME="$orca_work/home/.local/share" \
        XDG_CACHE_HOME="$orca_work/home/.cache" \
        /usr/bin/python3 "$orca_work/orca-launcher.py" "$orca_debug" --user-prefs "$prefs" \
        >"$orca_work/orca.out" 2>&1 &
    orca_pids+=($!)
    # "Lecteur d'écran activé": Orca is listening.
    orca_wait_speech 0 'Lecteur d.écran activé' 30 ||
        orca_fail "Orca does not start: $(tail -20 "$orca_work/orca.out")"
}

# The utterances, one a line, without the debug output's time and voice; an utterance that holds
# line feeds (a cell of several lines) is given on one line, its line feeds as spaces.
_orca_utterances() {
    [ -f "$orca_debug" ] || return 0
    # An utterance: "hh:mm:ss.micro - SPEECH OUTPUT: 'text'" then an optional " voice=name", then
    # the voice's settings: {...}, a list of them [{...}] (flat review), or None, at the end of a
    # line.
    /usr/bin/python3 -c '
import re, sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
utterance = re.compile(r"^[0-9:.]* - SPEECH OUTPUT: \x27(.*?)\x27(?: voice=[a-z]*)? ?"
                       r"(?:\{[^\n]*\}|\[[^\n]*\]|None)$", re.S | re.M)
for found in utterance.finditer(text):
    print(re.sub(r"\s*\n\s*", " ", found.group(1)))
' "$orca_debug"
}

orca_mark() { _orca_utterances | wc -l; }

orca_spoken_since() { # MARK
    _orca_utterances | tail -n +"$(($1 + 1))"
}

orca_wait_speech() { # MARK REGEX [SECONDS]
    local end=$((SECONDS + ${3:-10}))
    while :; do
        orca_spoken_since "$1" | grep -qE -- "$2" && return 0
        [ $SECONDS -ge "$end" ] && return 1
        sleep 0.2
    done
}

orca_expect() { # MARK REGEX WHAT
    orca_wait_speech "$1" "$2" || {
        echo "Orca said:" >&2
        orca_spoken_since "$1" | sed 's/^/  orca: /' >&2
        orca_fail "$3: Orca did not say /$2/"
    }
}

orca_transcript() { # FILE
    _orca_utterances >"$1"
}

_orca_gone() { ! kill -0 "$1" 2>/dev/null; }

orca_stop() {
    local pid index
    for ((index = ${#orca_pids[@]} - 1; index >= 0; index--)); do
        kill "${orca_pids[index]}" 2>/dev/null
    done
    # What does not end on TERM within ten seconds is killed: nothing is left running.
    for pid in "${orca_pids[@]}"; do
        orca_wait_until _orca_gone "$pid" || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    orca_pids=()
    rm -rf "$orca_work"
}
