#!/usr/bin/env bash
# Runs two converters on the same lists and counts, per corpus, the lists whose output (standard
# output, standard error and exit status) differs: the samples with each set of options, the
# generated lists of the benchmarks in every order, and the fuzz corpus (each file's first byte
# gives the options, as in the fuzz target). The changed lists are named.
# Usage: benchmarks/compare-converters.sh BEFORE_CONVERTER AFTER_CONVERTER [GENERATE_LIST] [FUZZ_CORPUS...]
#        SIZES="150 2000" to compare fewer generated lists ("long" is the 8.7 MB list)
set -euo pipefail
before=$1
after=$2
generate=${3:-build/benchmarks/generate-list}
shift $(($# < 3 ? $# : 3))
corpora=("$@")
[ ${#corpora[@]} -gt 0 ] || corpora=(fuzz/corpus)
sizes=${SIZES:-150 2000 10000 100000 long}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

changed=0
unchanged=0
changedNames=()
# compare NAME INPUT OPTIONS...
compare() {
    local name=$1 input=$2
    shift 2
    local side
    for side in before after; do
        local program=$before
        [ "$side" = after ] && program=$after
        set +e
        "$program" --cp1252 "$@" < "$input" > "$work/$side.out" 2> "$work/$side.err"
        echo "status $?" >> "$work/$side.err"
        set -e
        # The program's name starts its messages: the two converters' paths differ.
        sed -i "s|^$program|tableau-absences-cli|; s|^$(basename "$program")|tableau-absences-cli|" "$work/$side.err"
    done
    if cmp -s "$work/before.out" "$work/after.out" && cmp -s "$work/before.err" "$work/after.err"; then
        unchanged=$((unchanged + 1))
    else
        changed=$((changed + 1))
        changedNames+=("$name")
    fi
}
report() {
    printf '%-28s changed %5d  unchanged %5d\n' "$1" "$changed" "$unchanged"
    [ ${#changedNames[@]} -eq 0 ] || printf '    changed: %s\n' "${changedNames[*]}"
    changed=0
    unchanged=0
    changedNames=()
}

for sample in samples/*.txt; do
    for options in "" "--samedi" "--sans-groupes" "--samedi --sans-groupes"; do
        # shellcheck disable=SC2086
        compare "$(basename "$sample") ${options:-(defaults)}" "$sample" $options
    done
done
report samples

for n in $sizes; do
    for order in date teacher random reversed; do
        "$generate" "$n" "$order" > "$work/list.txt"
        compare "$n-$order" "$work/list.txt"
    done
done
report "generated lists"

for corpus in "${corpora[@]}"; do
    for file in "$corpus"/*; do
        [ -f "$file" ] || continue
        choice=$(od -An -tu1 -N1 "$file" | tr -d ' ')
        choice=${choice:-0}
        options=()
        (( choice & 1 )) && options+=(--samedi)
        (( choice & 2 )) || options+=(--sans-groupes)
        options+=(--couleur "$(printf '%02X%02X%02X' $(( (choice >> 2 & 3) * 85 )) \
            $(( (choice >> 4 & 3) * 85 )) $(( (choice >> 6 & 3) * 85 )))")
        tail -c +2 "$file" > "$work/list.txt"
        compare "$(basename "$file")" "$work/list.txt" "${options[@]}"
    done
    report "$corpus"
done
