#!/usr/bin/env bash
# Checks the manual pages made by the build: check-pages.sh CONVERTER [WINDOW] -- PAGE...
# Each page renders through man and through groff without a single warning; each program's page
# names the same options as its --help, and the converter's page the same exit statuses.
set -euo pipefail
converter=$1
window=
[ "$2" != -- ] && window=$2 && shift
shift 2
export LC_ALL=C.UTF-8 MANWIDTH=100
status=0
fail() {
    echo "FAILED: $*" >&2
    status=1
}

for page in "$@"; do
    warnings=$(groff -k -ww -man -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
    warnings=$(man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns on $page: $warnings"
    text=$(man -E UTF-8 -l "$page" 2>/dev/null | col -bx)
    for section in NOM SYNOPSIS DESCRIPTION OPTIONS 'CODES DE RETOUR' EXEMPLES "DROITS D'AUTEUR" \
        'VOIR AUSSI'; do
        grep -qx "$section" <<<"$text" || fail "$page has no section $section"
    done
done

# The names in the first column of a list: "-h, --help", "--couleur RRGGBB, --couleur=RRGGBB".
names() {
    tr ',' '\n' | sed -e 's/^ *//' -e 's/[ =].*//' | grep -v '^$' | sort -u
}
# The lines of a man page's section whose items start at the page's indent of 7 columns.
man_items() {
    man -E UTF-8 -l "$1" 2>/dev/null | col -bx \
        | awk -v section="$2" '/^[^ ]/ { inside = ($0 == section); next }
                              inside && /^       [^ ]/ { sub(/^ +/, ""); print }'
}
# The first column of the items of a --help section ("Options :", or Qt's "Options:" where its
# French texts are not installed): "  -h, --help   afficher cette aide".
help_items() {
    awk -v section="$1" '/^[^ ]/ { inside = ($0 ~ section); next }
                         inside && /^  [^ ]/ { sub(/^  /, ""); sub(/   .*/, ""); print }'
}

# same_options PROGRAM PAGE_NAME: the page and the program's --help name the same options.
same_options() {
    local page help_options page_options
    page=$(printf '%s\n' "${pages[@]}" | grep "/$2\.1\$")
    help_options=$("$1" --help | help_items '^Options ?:$' | names)
    page_options=$(man_items "$page" OPTIONS | grep '^-' | names)
    [ -n "$help_options" ] || fail "no options in $2 --help"
    [ "$page_options" = "$help_options" ] \
        || fail "$2's options: the page names $(echo $page_options), --help $(echo $help_options)"
    echo "$2: $(echo $help_options)"
}
pages=("$@")
same_options "$converter" tableau-absences-cli
[ -z "$window" ] || same_options "$window" tableau-absences

page=$(printf '%s\n' "$@" | grep '/tableau-absences-cli\.1$')
help=$("$converter" --help)
page_statuses=$(man_items "$page" 'CODES DE RETOUR' | grep -x '[0-9]*' | sort -n)
help_statuses=$(help_items '^Codes de retour :$' <<<"$help" | sed 's/ .*//' | sort -n)
[ -n "$help_statuses" ] || fail "no exit statuses in --help"
[ "$page_statuses" = "$help_statuses" ] \
    || fail "statuses: the page gives $(echo $page_statuses), --help $(echo $help_statuses)"
[ "$status" -eq 0 ] && echo "pages render without warnings; the converter's statuses $(echo $help_statuses) in both"
exit "$status"
