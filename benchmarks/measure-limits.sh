#!/usr/bin/env bash
# Peak memory and time of the converter on hostile inputs of about 10 MB and on long lists.
# Usage: bash benchmarks/measure-limits.sh [converter]   (default: build/cli/tableau-absences-cli)
# Prints one line per input: size, exit status, seconds, maximum resident set size. Inputs are
# generated into build/limits/ (perl's seeded generator, the same bytes on every machine).
# A run that lasts longer than LIMIT_SECONDS (default 120) is stopped and shown as such.
set -uo pipefail
cd "$(dirname "$0")/.."
converter=${1:-build/cli/tableau-absences-cli}
limit=${LIMIT_SECONDS:-120}
dir=build/limits
mkdir -p "$dir"
ten=$((10 * 1024 * 1024))
heading=$'Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\n'

gen() { # gen NAME PERL_PROGRAM: the program prints the input
    [ -s "$dir/$1" ] || perl -e "$2" > "$dir/$1"
}
gen random-bytes "srand(42); my \$s = ''; \$s .= chr(int(rand(256))) while length(\$s) < $ten; print \$s"
gen tabs "print \"\\t\" x $ten"
gen heading-then-tabs "print \"$heading\", \"\\t\" x $ten"
gen heading-then-line-ends "print \"$heading\", \"\\n\" x $ten, \"P\\t4A\\t101\\t07/01/13\\t\\r\\n\""
# A valid list with many columns: the four names, then 4000 more; every line full of
# one-character fields up to its 4096th character.
gen many-columns-filled "my \$l = \"P\\t4A\\t101\\t08/01/13 de 08h00\\t\" . (\"x\\t\" x 2040) . \"\\r\\n\";
    print \"Professeurs\\tClasse\\tSalle\\tDate\\t\", \"\\t\" x 4000, \"\\r\\nTotal\\r\\n\";
    print \$l x int($ten / length(\$l))"
# The same width, the four named columns last: every row keeps its 4000 empty cells before them.
gen many-columns-named-last "my \$l = (\"\\t\" x 4000) . \"P\\t4A\\t101\\t08/01/13 de 08h00\\t\\r\\n\";
    print \"\\t\" x 4000, \"Professeurs\\tClasse\\tSalle\\tDate\\t\\r\\nTotal\\r\\n\";
    print \$l x int($ten / length(\$l))"
# count absences of one line each (about 40 bytes), over the school days of January 2013.
list() {
    gen "list-$1" "my @d = (7..11, 14..18, 21..25); print \"$heading\";
        for my \$i (0 .. $1 - 1) { printf(\"P\\tC%d\\t%d\\t%02d/01/13 de %02dh00\\t\\r\\n\",
            \$i, 100 + \$i % 50, \$d[\$i % 15], 8 + \$i % 9) }"
}
list 20000
list 50000
list 100000
list 260000 # about 10 MB

printf '%-26s %10s %5s %9s %12s\n' input bytes exit seconds max-rss-MB
for input in random-bytes tabs heading-then-tabs heading-then-line-ends many-columns-filled \
    many-columns-named-last list-20000 list-50000 list-100000 list-260000; do
    file=$dir/$input
    /usr/bin/time -f '%e %M' -o "$dir/time.txt" timeout "$limit" "$converter" "$file" \
        > /dev/null 2> /dev/null
    code=$?
    read -r seconds kilobytes < <(tail -1 "$dir/time.txt")
    [ "$code" -eq 124 ] && code="stop"
    printf '%-26s %10s %5s %9s %12s\n' "$input" "$(stat -c %s "$file")" "$code" "$seconds" \
        "$((kilobytes / 1024))"
done
