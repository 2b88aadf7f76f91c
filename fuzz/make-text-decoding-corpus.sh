#!/usr/bin/env bash
# Writes the seed corpus of the fuzz target fuzz-text-decoding into fuzz/corpus-text-decoding/:
# the sample list's beginning in each encoding a user may hand over, and the edges of UTF-8 and
# UTF-16 decoding. Run it again after changing it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus-text-decoding
rm -rf "$out"
mkdir -p "$out"

sample=samples/absences-deux-semaines.txt
head -c 600 "$sample" > "$out/sample-utf8"
{ printf '\xEF\xBB\xBF'; cat "$out/sample-utf8"; } > "$out/sample-utf8-bom"
iconv -f UTF-8 -t WINDOWS-1252 "$out/sample-utf8" > "$out/sample-cp1252"
{ printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$out/sample-utf8"; } > "$out/sample-utf16le"
{ printf '\xFE\xFF'; iconv -f UTF-8 -t UTF-16BE "$out/sample-utf8"; } > "$out/sample-utf16be"

# put NAME PRINTF_FORMAT: a small text of chosen bytes.
put() { printf "$2" > "$out/$1"; }
put ascii-then-accent 'Professeurs\tClasse\t\xC3\xA9l\xE8ve \xE9t\xE9\r\n'
put overlong-pairs 'a\xC0\x80b\xC1\xBFc\xC0\x80'
put overlong-triple '\xE0\x80\xAF\xE0\x9F\xBF'
put surrogate-in-utf8 '\xED\xA0\x80\xED\x9F\xBFx'
put low-surrogate-in-utf8 'a\xED\xB0\x80z\xED\xBF\xBF'
put overlong-triple-accent 'a\xE0\x83\xA9z'
put beyond-unicode '\xF4\x90\x80\x80\xF5\x80\x80\x80'
put four-bytes '\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF'
put cut-sequences 'abcdefg\xE2\x82'
put replacement-character '\xEF\xBF\xBD\xE2\x82\xAC'
put c1-controls '\xC2\x80\xC2\x81\xC2\x9F\xC2\xA0'
put high-bytes-every-place '1234567\xE91234567\xC3\xA9123456\xC3\xA9'
put utf16le-pair-last '\xFF\xFEa\x00\x3D\xD8\x00\xDE'
put utf16be-pair-last '\xFE\xFF\x00a\xD8\x3D\xDE\x00'
put utf16le-lone-surrogates '\xFF\xFE\x00\xDCa\x00\x00\xD8'
put utf16be-odd-byte '\xFE\xFF\x00a\x00'
put utf16le-euro '\xFF\xFE\xAC\x20\xE9\x00'
put utf16le-two-high-surrogates '\xFF\xFE\x00\xD8\x00\xD8a\x00\x00\xD8\x00\xD8\x00\xDC'
put utf16be-two-high-surrogates '\xFE\xFF\xD8\x00\xD8\x00\x00a\xDB\xFF\xDB\xFF\xDF\xFF'
