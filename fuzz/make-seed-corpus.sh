#!/usr/bin/env bash
# Writes the fuzz target's seed corpus into fuzz/corpus/: the sample list under each choice of
# options, and small hostile texts. Each file's first byte is the options byte (bit 0 keeps
# Saturday, bit 1 keeps the groups, the others pick the colour). Run it again after changing it;
# big hostile inputs are made by the tests themselves, never stored here.
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus
rm -rf "$out"
mkdir -p "$out"

sample=samples/absences-deux-semaines.txt
H=$'Professeurs\tClasse\tSalle\tDate\t\r\nTotal\t\t\t\t\r\n'
# A data line without its final LF (command substitution drops it): write "$(row ...)$NL".
row() { printf 'P\t%s\t%s\t%s\t\r\n' "$1" "$2" "$3"; }
NL=$'\n'

# put NAME OPTIONS_BYTE(octal) TEXT
put() { { printf "\\$2"; printf '%s' "$3"; } > "$out/$1"; }
# put_file NAME OPTIONS_BYTE(octal) FILE
put_file() { { printf "\\$2"; cat "$3"; } > "$out/$1"; }

put_file sample-defaults 002 "$sample"
put_file sample-no-options 000 "$sample"
put_file sample-saturday 001 "$sample"
put_file sample-saturday-groups-blue 017 "$sample"
iconv -f UTF-8 -t WINDOWS-1252 "$sample" > /tmp/sample-cp1252.$$
put_file sample-cp1252 003 /tmp/sample-cp1252.$$
put_file sample-lone-cr 003 <(tr -d '\n' < /tmp/sample-cp1252.$$)
put_file sample-lone-lf 003 <(tr -d '\r' < /tmp/sample-cp1252.$$)
rm -f /tmp/sample-cp1252.$$
put_file sample-nul-in-data 002 <(head -c 700 "$sample"; printf '\0'; tail -c +701 "$sample")

put invalid-utf8 002 "$H$(row $'4\xC3\x28A' $'\xFF\xFE' '07/01/13 de 08h00 '$'\xE0'' 09h00')$NL"
put html-characters 002 "$H$(row 'a<b&c>"d' '<&>' '08/01/13 de <i>&amp;</i>')$NL"
put dollar-fields 002 "$H$(row 4A 101 '$1/$2/$3 de 08h00')$NL"
put space-fields 002 "$H$(row 4A 101 ' 1/ 2/ 3 de 08h00')$NL"
put hexadecimal-fields 002 "$H$(row 4A 101 '$A/x1/13')$NL$(row 4B 102 '+9/-1/13')$NL"
put hexadecimal-prefix 002 "$H$(row 4A 101 '0x/01/13')$NL"
put leap-day 003 "$H$(row 4A 101 '29/02/12 de 08h00 '$'\xE0'' 09h00')$NL$(row 4B 102 '29/02/00')$NL"
put common-year-leap-day 002 "$H$(row 4A 101 '28/02/13')$NL$(row 4B 102 '29/02/13')$NL"
put sunday 003 "$H$(row 4A 101 '13/01/13 de 08h00')$NL$(row 4B 102 '12/01/13 de 09h00')$NL"
put groups-only 000 "$H$(row '<3 G 7>' 701 '08/01/13')$NL$(row '<4 G 1>' 702 '09/01/13')$NL"
put short-dates 002 "$H$(row 4A 101 '1')$NL$(row 4B 102 '08/01')$NL$(row 4C 103 '08/01/1')$NL"
put year-boundary 002 "$H$(row 4A 101 '30/12/12')$NL$(row 4B 102 '31/12/12')$NL$(row 4C 103 '01/01/13')$NL"
put weeks-apart 002 "$H$(row 4A 101 '21/01/13')$NL$(row 4B 102 '08/01/13')$NL$(row 4C 103 '15/01/13')$NL"
# Two weeks across a month's end, whose Date texts sort 1 December before 23 November.
put weeks-across-month-end 002 "$H$(row 4A 101 '01/12/26')$NL$(row 4B 102 '23/11/26')$NL$(row 4C 103 '30/11/26')$NL$(row 4D 104 '27/11/26')$NL"
# Column 6 scatters the week of 30 November among the others, its Monday's two absences in an
# order that is not their times'.
ordered() { printf 'P\t%s\t%s\t%s\t\t\t%s\t\r\n' "$1" "$2" "$3" "$4"; }
put weeks-scattered 003 $'Professeurs\tClasse\tSalle\tDate\ta\tb\tOrdre\t\r\nTotal\r\n'"$(ordered 2C 106 '03/12/26 de 11h00' 6)$NL$(ordered 5C 103 '08/12/26 de 09h00' 3)$NL$(ordered 4A 101 '24/11/26 de 08h00' 2)$NL$(ordered 6D 104 '30/11/26 de 10h00' 1)$NL$(ordered 3B 102 '26/11/26 de 09h00' 5)$NL$(ordered 4B 105 '30/11/26 de 08h00' 4)$NL"
put day-beyond-month 002 "$H$(row 4A 101 '31/04/13')$NL"
put empty 002 ""
put options-byte-only 377 ""
put heading-without-final-tab 002 $'Professeurs\tClasse\tSalle\tDate\r\nT\r\nP\t4A\t101\t08/01/13\t\r\n'
put missing-salle 002 $'Professeurs\tClasse\tDate\t\r\nT\r\nP\t4A\t08/01/13\t\r\n'
put quoted-heading 002 $'Professeurs\t"Classe"\tSalle\tDate\t\r\n'
put repeated-names 002 $'Date\tProfesseurs\tClasse\tSalle\tDate\t\r\nT\r\nx\tP\t4A\t101\t08/01/13\t\r\n'
# Column 6 holds text that sorts between the absences' texts: the heading row ends among them.
put heading-among-absences 002 "$(printf 'Professeurs\tClasse\tSalle\tDate\tA\tB\tM\t\r\nT\r\n')$(printf 'P\t4A\t101\t07/01/13\ta\tb\tA\t\r\nP\t4B\t102\t08/01/13\ta\tb\tZ\t\r\n')"
put fields-beyond-heading 002 "$H$(printf 'P\t4A\t101\t08/01/13\tx\ty\tz\t\r\n')"
put no-tab-lines 002 "$H"$'just text\r\nmore text\r\n'
put heading-5000-tabs 002 "$(head -c 5000 /dev/zero | tr '\0' '\t')"
put names-then-5000-tabs 002 "$(printf 'Professeurs\tClasse\tSalle\tDate\t')$(head -c 5000 /dev/zero | tr '\0' '\t')"$'\r\nT\r\n'"$(row 4A 101 08/01/13)$NL"
# The Date column's TAB beyond the first 4096 characters of the heading.
put date-beyond-4096 002 "$(printf 'Professeurs\tClasse\tSalle\t')$(head -c 4100 /dev/zero | tr '\0' 'x')"$'\tDate\t\r\n'
# A data line of 5000 characters: its date counts, the text after 4096 characters does not.
put long-data-line 002 "$H$(printf 'P\t4A\t101\t08/01/13\t')$(head -c 5000 /dev/zero | tr '\0' 'y')"$'\tz\t\r\n'"$(printf 'P\t')$(head -c 5000 /dev/zero | tr '\0' 'w')"$'\t101\t09/01/13\t\r\n'
# Seeded pseudo-random bytes (perl's generator is the same on every machine).
perl -e 'srand(42); print chr(2), map { chr(int(rand(256))) } 1..2048' > "$out/random-bytes"
perl -e 'srand(7); my @c = ("\t", "\r", "\n", "\"", "<", "/", "0", "1", "2", "9", "\$", " ", "x");
         print chr(3), "Professeurs\tClasse\tSalle\tDate\t\r\n\r\n",
               map { $c[int(rand(@c))] } 1..2048' > "$out/random-list"
ls "$out" | wc -l
du -sh "$out"
