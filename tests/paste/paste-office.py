#!/usr/bin/python3
"""Pastes the clipboard into a fresh LibreOffice Calc sheet or Writer document, as a user does,
and checks the result against the expected table through UNO.

Usage: /usr/bin/python3 paste-office.py calc-html|writer-html|calc-text OUT_DIR

Needs DISPLAY: a visible LibreOffice reads the X clipboard, a headless one may not. Starts its own
LibreOffice with a fresh profile and ends it by its process id. Cases:
  calc-html    Edit > Paste (.uno:Paste) into A1; the HTML import question is answered with OK.
  writer-html  Edit > Paste (.uno:Paste) into an empty document.
  calc-text    Paste Unformatted Text (.uno:PasteUnformatted) into A1, the text flavour alone;
               the text import question is answered with OK.
Leaves OUT_DIR/paste-<case>.png (the screen after the paste) and, when LibreOffice asks a
question, OUT_DIR/paste-<case>-question.png (the question as the user sees it).
Exit status 0 when everything the check covers survived.
"""
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

import uno  # Debian's python3-uno, for /usr/bin/python3

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = ("calc-html", "writer-html", "calc-text")
QUESTIONS = r"^(Import Options|Text Import)$"

# A fresh profile that does not greet the user: no tip of the day, no first-start page.
PROFILE_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
           xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
"""


def fold_text(text):
    """The text as a browser or office suite shows it, line by line: runs of spaces are one space,
    leading and trailing spaces of a line do not show, nor do empty first and last lines."""
    lines = [re.sub(r"[ \t]+", " ", line).strip()
             for line in text.replace("\u00a0", " ").replace("\r\n", "\n").replace("\r", "\n").split("\n")]
    while lines and lines[-1] == "":
        lines.pop()
    while lines and lines[0] == "":
        lines.pop(0)
    return "\n".join(lines)


def colour_text(value, transparent=False):
    """A UNO colour (-1 for none) as "#RRGGBB", or "" when there is none."""
    if value is None or value < 0 or transparent:
        return ""
    return "#%06X" % (value & 0xFFFFFF)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


class QuestionAnswerer(threading.Thread):
    """Answers LibreOffice's import question with OK (its default button) when it appears, after
    a screenshot of it, the way the user would answer it."""

    def __init__(self, screenshot_path, wait_seconds=60):
        super().__init__(daemon=True)
        self.screenshot_path = screenshot_path
        self.deadline = time.monotonic() + wait_seconds
        self.titles = []
        self.stopped = threading.Event()

    def run(self):
        while not self.stopped.is_set() and time.monotonic() < self.deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", QUESTIONS],
                                   capture_output=True, text=True).stdout.split()
            if found:
                window = found[0]
                title = subprocess.run(["xdotool", "getwindowname", window],
                                       capture_output=True, text=True).stdout.strip()
                time.sleep(0.5)  # lets the dialog draw itself for the screenshot
                if not self.titles:
                    screenshot(self.screenshot_path)
                self.titles.append(title)
                subprocess.run(["xdotool", "windowfocus", "--sync", window])
                subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"])
                time.sleep(1)
            else:
                time.sleep(0.2)


class Office:
    """A visible LibreOffice with a fresh profile, listening on a loopback port."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="paste-office-")
        os.makedirs(os.path.join(self.profile, "user"))
        with open(os.path.join(self.profile, "user", "registrymodifications.xcu"), "w") as f:
            f.write(PROFILE_SETTINGS)
        port = free_port()
        self.process = subprocess.Popen(
            ["soffice", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
             f"--accept=socket,host=127.0.0.1,port={port};urp;",
             "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                self.context = resolver.resolve(
                    f"uno:socket,host=127.0.0.1,port={port};urp;StarOffice.ComponentContext")
                break
            except Exception:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.close()
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.5)
        self.desktop = self.create("com.sun.star.frame.Desktop")

    def create(self, service):
        return self.context.ServiceManager.createInstanceWithContext(service, self.context)

    def dispatch(self, document, command):
        helper = self.create("com.sun.star.frame.DispatchHelper")
        helper.executeDispatch(document.CurrentController.Frame, command, "", 0, ())

    def close(self):
        if self.process.poll() is None:
            try:
                self.desktop.terminate()
            except Exception:
                pass
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def mm100_to_px(value):
    return round(value / 100 / 25.4 * 96)


def has_border(cell):
    """Whether the cell has a drawn line on any side (a sheet's grid lines are not drawn lines)."""
    return any(getattr(cell, side).OuterLineWidth + getattr(cell, side).InnerLineWidth > 0
               for side in ("TopBorder", "BottomBorder", "LeftBorder", "RightBorder"))


def read_calc(document, expected_rows, expected_columns):
    """The pasted cells from A1 to the end of the used area, with their attributes. A trailing
    row or column without text or colour leaves no trace in a sheet, so the area read is at least
    as large as the expected table; anything beyond it shows as extra rows or cells."""
    sheet = document.Sheets.getByIndex(0)
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    end = cursor.RangeAddress
    rows = []
    for r in range(max(end.EndRow + 1, expected_rows)):
        row = []
        for c in range(max(end.EndColumn + 1, expected_columns)):
            cell = sheet.getCellByPosition(c, r)
            row.append({
                "text": cell.String,
                "colour": colour_text(cell.CellBackColor, cell.IsCellBackgroundTransparent),
                "face": cell.CharFontName,
                "width": mm100_to_px(sheet.Columns.getByIndex(c).Width),
                "height": mm100_to_px(sheet.Rows.getByIndex(r).Height),
                "span": 2 if sheet.getCellRangeByPosition(c, r, c, r).IsMerged else 1,
                "border": has_border(cell),
            })
        rows.append(row)
    return [{"rows": rows}]


def read_writer(document):
    """Every text table of the document, cell by cell through the cell names (A1, B1, ...)."""
    tables = []
    for t in range(document.TextTables.Count):
        table = document.TextTables.getByIndex(t)
        names = {}
        for name in table.CellNames:
            letters, digits = re.fullmatch(r"([A-Za-z]+)(\d+)", name).groups()
            names.setdefault(int(digits) - 1, []).append(name)
        rows = []
        for r in range(table.Rows.Count):
            row = []
            for name in names.get(r, []):
                cell = table.getCellByName(name)
                text_cursor = cell.createTextCursor()
                text_cursor.gotoEnd(True)
                row.append({
                    "text": cell.String,
                    "colour": colour_text(cell.BackColor, cell.BackTransparent),
                    "face": text_cursor.CharFontName or "",
                    "width": "",
                    "height": mm100_to_px(table.Rows.getByIndex(r).Height),
                    "span": 1,
                    "border": has_border(cell),
                })
            rows.append(row)
        tables.append({"rows": rows, "width": mm100_to_px(table.Width)})
    return tables


def writer_page_note(document):
    """The first table's width beside the width that the page leaves for text."""
    if document.TextTables.Count == 0:
        return ""
    table = document.TextTables.getByIndex(0)
    style = document.StyleFamilies.getByName("PageStyles").getByName(
        document.Text.createTextCursor().PageStyleName or "Standard")
    text_width = style.Width - style.LeftMargin - style.RightMargin
    return (f"table width (px): {mm100_to_px(table.Width)}, "
            f"page text width (px): {mm100_to_px(text_width)}")


def compare(expected, tables, exact_text, with_colour):
    if len(tables) != 1:
        return [f"{len(tables)} tables, expected 1"]
    failures = []
    rows = tables[0]["rows"]
    if len(rows) != len(expected["rows"]):
        failures.append(f"{len(rows)} rows, expected {len(expected['rows'])}")
    for r, expected_row in enumerate(expected["rows"]):
        row = rows[r] if r < len(rows) else []
        if len(row) != len(expected_row):
            failures.append(f"row {r + 1}: {len(row)} cells, expected {len(expected_row)}")
        for c, expected_text in enumerate(expected_row):
            if c >= len(row):
                continue
            cell, where = row[c], f"cell (row {r + 1}, column {c + 1})"
            got, want = ((cell["text"], expected_text) if exact_text
                         else (fold_text(cell["text"]), fold_text(expected_text)))
            if got != want:
                failures.append(f"{where}: text {json.dumps(got, ensure_ascii=False)}, "
                                f"expected {json.dumps(want, ensure_ascii=False)}")
            want_colour = "" if expected_text.strip() == "" or not with_colour else expected["cellColour"]
            if with_colour and cell["colour"] != want_colour:
                failures.append(f"{where}: colour {cell['colour']!r}, expected {want_colour!r}")
            if cell["span"] != 1:
                failures.append(f"{where}: merged with its neighbours")
    return failures


def describe(expected, tables):
    cells = [cell for table in tables for row in table["rows"] for cell in row]
    values = lambda key: " ".join(sorted({json.dumps(c[key], ensure_ascii=False) for c in cells}))
    kept = sum(1 for c in cells if re.search(r"\S {3}\n", c["text"]))
    return "\n".join([
        f"tables: {len(tables)}; rows: {','.join(str(len(t['rows'])) for t in tables)}; "
        f"cells: {len(cells)} (expected {sum(len(r) for r in expected['rows'])})",
        f"font faces: {values('face')}",
        f"cell widths (px): {values('width')}",
        f"row heights (px): {values('height')}",
        f"cell colours: {values('colour')}",
        f"cells with drawn borders: {sum(1 for c in cells if c['border'])}/{len(cells)}",
        f"three spaces after the class kept: {kept}/{len(cells)} cells",
    ])


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        print(__doc__, file=sys.stderr)
        return 64
    case, out_dir = sys.argv[1], sys.argv[2]
    with open(os.path.join(HERE, "expected-table.json"), encoding="utf-8") as f:
        expected = json.load(f)

    office = Office()
    answerer = QuestionAnswerer(os.path.join(out_dir, f"paste-{case}-question.png"))
    try:
        kind = "swriter" if case.startswith("writer") else "scalc"
        document = office.desktop.loadComponentFromURL(f"private:factory/{kind}", "_blank", 0, ())
        if kind == "scalc":
            document.CurrentController.select(document.Sheets.getByIndex(0).getCellRangeByName("A1"))
        answerer.start()
        office.dispatch(document, ".uno:PasteUnformatted" if case == "calc-text" else ".uno:Paste")
        time.sleep(1)
        answerer.stopped.set()
        answerer.join()
        screenshot(os.path.join(out_dir, f"paste-{case}.png"))
        page_note = writer_page_note(document) if kind == "swriter" else ""
        tables = (read_calc(document, len(expected["rows"]), len(expected["rows"][0])) if kind == "scalc" else read_writer(document))
        document.setModified(False)
    finally:
        answerer.stopped.set()
        office.close()

    print(f"question asked: {', '.join(answerer.titles) or 'none'}")
    print(describe(expected, tables))
    if page_note:
        print(page_note)
    failures = compare(expected, tables, exact_text=(case == "calc-text"),
                       with_colour=(case != "calc-text"))
    for failure in failures:
        print(f"FAIL {case}: {failure}")
    print(f"{case}: {'passed' if not failures else 'FAILED'}")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
