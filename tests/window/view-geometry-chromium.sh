#!/usr/bin/env bash
# The view's geometry against Chromium's: the same documents opened in Chromium, each cell's box
# read from the page (getBoundingClientRect), compared with the view's boxes. Every cell's left,
# top, width and height within 3 pixels; a pixel of each side of the table's border and of the
# first cell's the same colour as the browser's. Side by side pictures (the browser left, the view
# right) stay in OUTPUT_DIR. Exits 77 (skipped) without Chromium, unless TABLEAU_REQUIRE_BROWSER
# is set.
# Usage: view-geometry-chromium.sh VIEW_GEOMETRY_PROGRAM SOURCE_DIR OUTPUT_DIR
set -euo pipefail
program=$1
source_dir=$2
out=$3
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    echo "Chromium is not installed" >&2
    [ -n "${TABLEAU_REQUIRE_BROWSER:-}" ] && exit 1
    exit 77
fi
mkdir -p "$out"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars)

# The lists: the sample; the sample with one room's name too long for its column; one small week,
# whose rows the table's height stretches.
sample=$source_dir/samples/absences-deux-semaines.txt
sed 's/\tGymnase\t2h00\t11\/12/\tSalle polyvalente du b\xc3\xa2timent B (rez-de-chauss\xc3\xa9e)\t2h00\t11\/12/' \
    "$sample" | sed "s/\tCDI\t/\tCDI-m\xc3\xa9diath\xc3\xa8que-documentation\t/" >"$out/long-room.txt"
grep -q 'Salle polyvalente' "$out/long-room.txt"
printf 'Professeurs\tClasse\tSalle\tDate\t\r\nM. A\t4A\t101\t07/12/26 de 08h00 \xc3\xa0 09h00\t\r\nM. B\t5C\t203\t09/12/26 de 10h00 \xc3\xa0 11h00\t\r\n' \
    >"$out/small-week.txt"

# The script that writes every cell's box into the page, for --dump-dom to print.
measure='<script>
var out = [], rows = document.querySelectorAll("tr");
for (var r = 0; r < rows.length; ++r)
  for (var c = 0; c < rows[r].children.length; ++c) {
    var b = rows[r].children[c].getBoundingClientRect();
    out.push([r, c, b.left, b.top, b.width, b.height].join(" "));
  }
var pre = document.createElement("pre"); pre.id = "rects"; pre.textContent = out.join("\n");
document.body.appendChild(pre);
</script>'

status=0
while read -r name list saturday groups; do
    "$program" "$list" "$saturday" "$groups" "$out/$name"
    cp "$out/$name.html" "$out/$name.measured.html"
    printf '%s\n' "$measure" >>"$out/$name.measured.html"
    "$browser" "${flags[@]}" --window-size=1280,1024 --dump-dom "file://$out/$name.measured.html" \
        2>/dev/null | sed -n '/<pre id="rects">/,/<\/pre>/p' | sed 's/<[^>]*>//g' | grep . \
        >"$out/$name.chromium.txt"
    read -r width height < <(python3 -c '
import sys
w = h = 0
for line in open(sys.argv[1]):
    r, c, x, y, cw, ch = line.split()
    w = max(w, float(x) + float(cw)); h = max(h, float(y) + float(ch))
print(int(w) + 16, int(h) + 16)' "$out/$name.view.txt")
    "$browser" "${flags[@]}" --window-size="$width,$height" --screenshot="$out/$name.chromium.png" \
        "file://$out/$name.html" >/dev/null 2>&1
    convert "$out/$name.chromium.png" "$out/$name.view.png" +append "$out/$name.side-by-side.png"
    python3 - "$name" "$out/$name.chromium.txt" "$out/$name.view.txt" <<'PY' || status=1
import sys
name, browser, view = sys.argv[1:]
def read(path):
    return {tuple(line.split()[:2]): [float(v) for v in line.split()[2:]] for line in open(path)}
b, v = read(browser), read(view)
if set(b) != set(v):
    sys.exit(f'{name}: the browser has {len(b)} cells, the view {len(v)}')
worst = max(((max(abs(x - y) for x, y in zip(b[k], v[k])), k) for k in b))
print(f'{name}: {len(b)} cells, largest difference {worst[0]:.2f} px at row {worst[1][0]}, '
      f'column {worst[1][1]} (browser {b[worst[1]]}, view {v[worst[1]]})')
sys.exit(1 if worst[0] > 3 else 0)
PY
    # The bevelled borders' colours: a pixel of each side of the table's raised border and of
    # the first cell's sunken one, the same in the browser's screenshot and the view's picture.
    python3 - "$name" "$out/$name.view-table.txt" "$out/$name.view.txt" "$out/$name.chromium.png" \
        "$out/$name.view.png" <<'PY' || status=1
import subprocess, sys
name, table_file, cells_file, browser, view = sys.argv[1:]
left, top, width, height = (float(v) for v in open(table_file).read().split())
cell = next([float(v) for v in line.split()[2:]] for line in open(cells_file)
            if line.split()[:2] == ['0', '0'])
cl, ct, cw, ch = cell
right, bottom = left + width, top + height
points = {
    'table, top side': (left + width / 2, top + 1),
    'table, left side': (left + 1, top + height / 2),
    'table, bottom side': (left + width / 2, bottom - 2),
    'table, right side': (right - 2, top + height / 2),
    'first cell, top side': (cl + cw / 2, ct),
    'first cell, left side': (cl, ct + ch / 2),
}
def pixel(path, x, y):
    text = subprocess.run(['convert', path, '-crop', f'1x1+{int(x)}+{int(y)}', '-depth', '8',
                           'txt:-'], check=True, capture_output=True, text=True).stdout
    return text.splitlines()[-1].split()[1]
failed = False
for what, (x, y) in points.items():
    b, v = pixel(browser, x, y), pixel(view, x, y)
    if b != v:
        failed = True
        print(f'{name}: {what} at ({int(x)}, {int(y)}): browser {b}, view {v}')
verdict = 'differ' if failed else "are the browser's"
print(f"{name}: the borders' {len(points)} pixels {verdict}")
sys.exit(1 if failed else 0)
PY
done <<LISTS
sample $sample 0 1
saturday $sample 1 1
small-week $out/small-week.txt 0 1
long-room $out/long-room.txt 0 1
LISTS
exit $status
