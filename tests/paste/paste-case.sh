#!/usr/bin/env bash
# One paste case from start to end: the program publishes the sample list's table to the X
# clipboard of a fresh Xvfb screen, then the destination pastes it and checks what it kept.
#
# Usage: paste-case.sh CASE BUILD_DIR
#   CASE: ckeditor, tinymce (Chromium), calc-html, writer-html, calc-text (LibreOffice)
#   BUILD_DIR: holds paste-web/node_modules (installed by
#   scripts/test-stages/70-paste-destinations.sh); the screenshots go to BUILD_DIR/paste/.
# Environment:
#   PASTE_PROGRAM, PASTE_CONVERTER, PASTE_CLIPBOARD_OWNER: the program, the converter and the
#     tests' clipboard owner, by default BUILD_DIR/window/tableau-absences,
#     BUILD_DIR/cli/tableau-absences-cli and BUILD_DIR/tests/paste/clipboard-owner.
#   PASTE_PUBLISHER=window (default) clicks the program's two buttons; =standin puts the same two
#     formats on the clipboard with clipboard-owner, from the converter's document.
#   PASTE_REQUIRE=1 makes a missing tool a failure; otherwise the case is skipped (exit 77).
set -uo pipefail

case_name=${1:?case}
build_dir=$(cd "${2:?build folder}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out_dir=$build_dir/paste
node_modules=$build_dir/paste-web/node_modules
publisher=${PASTE_PUBLISHER:-window}
program=${PASTE_PROGRAM:-$build_dir/window/tableau-absences}
converter=${PASTE_CONVERTER:-$build_dir/cli/tableau-absences-cli}
clipboard_owner=${PASTE_CLIPBOARD_OWNER:-$build_dir/tests/paste/clipboard-owner}
sample=$root/samples/absences-deux-semaines.txt

missing() {
    echo "paste $case_name: $1"
    [ "${PASTE_REQUIRE:-0}" = 1 ] && exit 1
    exit 77
}

# Outside Xvfb: check the tools, then run again on a screen of our own.
if [ -z "${PASTE_ON_XVFB:-}" ]; then
    for tool in xvfb-run xauth xdotool xclip import; do
        command -v "$tool" >/dev/null || missing "$tool is not installed"
    done
    case $case_name in
        ckeditor | tinymce)
            [ -x /usr/bin/chromium ] || missing "chromium is not installed"
            command -v node >/dev/null || missing "node is not installed"
            [ -d "$node_modules/playwright-core" ] || missing "npm ci has not run in $build_dir/paste-web"
            ;;
        calc-html | writer-html | calc-text)
            command -v soffice >/dev/null || missing "LibreOffice is not installed"
            /usr/bin/python3 -c 'import uno' 2>/dev/null || missing "python3-uno is not installed"
            ;;
        *) echo "unknown case $case_name" >&2; exit 64 ;;
    esac
    [ -x "$clipboard_owner" ] || missing "clipboard-owner is not built"
    if [ "$publisher" = window ]; then
        [ -x "$program" ] || missing "the program is not built"
    else
        [ -x "$converter" ] || missing "the converter is not built"
    fi
    mkdir -p "$out_dir"
    exec env PASTE_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

pids=()
work=$(mktemp -d)
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# Puts files on the clipboard (clipboard-owner FORMAT FILE...) and returns once the X server has
# made clipboard-owner the clipboard's owner: it says so on a pipe, so no reader asks the clipboard
# before it is served.
own_clipboard() {
    local said=""
    rm -f "$work/owner"
    mkfifo "$work/owner"
    QT_QPA_PLATFORM=xcb "$clipboard_owner" "$@" >"$work/owner" 2>"$work/owner.log" &
    pids+=($!)
    # The line comes at once, or the pipe closes when the owner fails.
    read -r -t 60 said <"$work/owner"
    [ "$said" = owned ] && return 0
    echo "paste $case_name: clipboard-owner did not take the clipboard" >&2
    cat "$work/owner.log" >&2
    return 1
}

# Waits until the clipboard offers the given target; xclip -o is bounded, its owner may hang.
wait_for_target() {
    local i
    for i in $(seq "${WAIT_TRIES:-50}"); do
        timeout 2 xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx "$1" && return 0
        sleep 0.2
    done
    echo "paste $case_name: the clipboard never offered $1" >&2
    return 1
}

publish_standin() {
    "$converter" "$sample" > "$work/document.html" || return 1
    python3 "$here/standin-formats.py" "$work/document.html" "$work/copy.html" "$work/copy.txt" || return 1
    own_clipboard text/html "$work/copy.html" text/plain "$work/copy.txt"
}

publish_window() {
    source "$here/window-driver.sh"
    start_program_and_publish "$program" "$sample"
}

echo "== paste $case_name, published by the ${publisher}"
if [ "$publisher" = window ]; then publish_window; else publish_standin; fi || exit 1

# What the destination kept also goes to BUILD_DIR/paste/paste-CASE.txt, beside the screenshot.
case $case_name in
    ckeditor | tinymce) timeout 240 node "$here/paste-web.mjs" "$case_name" "$node_modules" "$out_dir" ;;
    *) timeout 240 /usr/bin/python3 "$here/paste-office.py" "$case_name" "$out_dir" ;;
esac 2>&1 | tee "$out_dir/paste-$case_name.txt"
