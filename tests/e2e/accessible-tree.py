#!/usr/bin/python3
"""The program's accessible tree as a screen reader reads it (AT-SPI, through pyatspi).

Usage: accessible-tree.py DUMP_FILE [DOCUMENT]
Finds the running program, writes its whole tree to DUMP_FILE (one object a line: role, name,
and a table's size), and, given the document that publishing the sample writes (Windows-1252),
presses "Copier depuis EDT" then "Coller dans le presse papiers" through their actions and
checks that the tree then holds the published table: its size, each cell's text with its own
week's day and date, no column header (which the bridge would give from the first week), the focus
on it, its name; then presses real keys in it (xdotool) and checks that each move is told as a
focus event on the cell it reaches, which alone is focused. Exits 1 with a message at the first check that fails.
"""
import html
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM_WINDOW = "Mise en Tableau des absences des Profs depuis EDT"

# Objects whose role is checked besides the table: (what, how it is found in the program's tree,
# the role expected). Add a line here to check one more object.
EXPECTED_ROLES = [
    ("view of the table", lambda o: o.name.startswith("Tableau des absences"), "table"),
    ("main window", lambda o: o.name == PROGRAM_WINDOW, "frame"),
]


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(find, what, seconds=20):
    """Asks find() again until it gives something, for up to some seconds."""
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > end:
            fail(what)
        time.sleep(0.2)


def descendants(node):
    """Every object below node, depth first; a table's cells are not visited."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        if child.getRoleName() != "table":
            yield from descendants(child)


def find(root, predicate):
    for node in descendants(root):
        if predicate(node):
            return node
    return None


def program_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None:
            continue
        for window_index in range(application.childCount):
            window = application.getChildAtIndex(window_index)
            if window is not None and window.name == PROGRAM_WINDOW:
                return window
    return None


def dump(node, out, depth=0):
    line = "  " * depth + node.getRoleName() + ' "' + node.name.replace("\n", "\\n") + '"'
    if node.getRoleName() == "table":
        table = node.queryTable()
        line += " (%d rows, %d columns)" % (table.nRows, table.nColumns)
        out.write(line + "\n")
        # Its first rows, enough to see a week's headings and entries.
        for row in range(min(table.nRows, 4)):
            for column in range(table.nColumns):
                cell = table.getAccessibleAt(row, column)
                out.write("  " * (depth + 1) + "[%d,%d] %s \"%s\"\n" % (
                    row, column, cell.getRoleName(), cell.name.replace("\n", "\\n")))
        return
    out.write(line + "\n")
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            dump(child, out, depth + 1)


def document_cells(path):
    """The document's cells, row by row, as the lines a reader hears (an empty cell none)."""
    text = open(path, encoding="cp1252").read()
    rows = []
    for row in re.findall(r"<tr>(.*?)</tr>", text, re.S):
        cells = []
        for content in re.findall(r"<td[^>]*><font[^>]*>(.*?)</font></td>", row, re.S):
            lines = [] if not content.strip() else [html.unescape(line) for line in content.split("<BR>")]
            cells.append(lines)
        rows.append(cells)
    return rows


def spoken(lines):
    """A cell's lines as a reader hears them: one after the other, "_" read as a space."""
    return ", ".join(line.strip() for line in lines).replace("_", " ")


def cell_names(rows):
    """What each cell must say: a heading cell its heading; a cell below it its own week's heading
    of its column, then its lines, or "vide"."""
    names = []
    heading = None
    for row in rows:
        if row[0] and row[0][0].startswith("Lundi"):
            heading = row
            names.append([spoken(lines) for lines in row])
            continue
        names.append(["%s : %s" % (spoken(heading[c]), spoken(lines) if lines else "vide")
                      for c, lines in enumerate(row)])
    return names


def press(window, name):
    """Presses the button through its first action. The tree is read again until the button's
    object answers: Qt may replace an object while the window changes."""
    def pressed():
        button = find(window, lambda o: o.getRoleName() == "push button" and o.name == name
                      and o.getState().contains(pyatspi.STATE_SHOWING))
        if button is None:
            return None
        try:
            return button.queryAction().doAction(0)
        except GLib.GError:
            return None
    wait_for(pressed, 'no button "%s" to press' % name)


def check_table(window, rows):
    def published():
        table = find(window, lambda o: o.getRoleName() == "table")
        return table if table is not None and table.queryTable().nRows > 0 else None
    table = wait_for(published, "no table in the tree after publishing")
    cells = table.queryTable()
    if (cells.nRows, cells.nColumns) != (len(rows), len(rows[0])):
        fail("a table of %d x %d, the document's is %d x %d"
             % (cells.nRows, cells.nColumns, len(rows), len(rows[0])))
    headings = [r for r, row in enumerate(rows) if row[0] and row[0][0].startswith("Lundi")]
    if len(headings) < 2:
        fail("the document has %d weeks: no second week to read" % len(headings))
    names = cell_names(rows)
    for r, row in enumerate(names):
        for c, expected in enumerate(row):
            cell = cells.getAccessibleAt(r, c)
            if cell.name != expected:
                fail("cell %d, %d reads %r, not %r" % (r, c, cell.name, expected))
            role = "table column header" if r in headings else "table cell"
            if cell.getRoleName() != role:
                fail("cell %d, %d is a %s, not a %s" % (r, c, cell.getRoleName(), role))
    # The bridge answers a column's header from the first row: it would be the first week's for
    # the cells of every week. No column has one; each cell's name says its own day.
    for c in range(cells.nColumns):
        header = cells.getColumnHeader(c)
        if header is not None:
            fail("column %d has the header %r, another week's for the cells below row %d"
                 % (c, header.name, headings[1]))
    # Publishing is announced: the focus goes to the table, whose name says what it is.
    wait_for(lambda: True if table.getState().contains(pyatspi.STATE_FOCUSED) else None,
             "the table does not take the focus when it is published")
    if not table.name.startswith("Tableau des absences, "):
        fail("the table is named %r" % table.name)
    print("table: %d rows, %d columns, %d weeks of day headings, named %r"
          % (cells.nRows, cells.nColumns, len(headings), table.name))
    return table


# Keys pressed in the table (xdotool's names) and the cell that each makes current.
KEY_MOVES = [
    ("Down", 1, 0),
    ("Right", 1, 1),
    ("ctrl+End", 8, 4),
    ("Up", 7, 4),
    ("Up", 6, 4),
    ("Left", 6, 3),
    ("Home", 6, 0),
    ("End", 6, 4),
    ("Page_Up", 0, 4),
    ("ctrl+Home", 0, 0),
]


def check_current_cell(table, rows):
    """Real keys in the table: each move is told as a focus event on the cell it reaches, whose
    name is its own, and that cell alone is focused."""
    names = cell_names(rows)
    columns = table.queryTable().nColumns
    told = []

    def on_focus(event):
        if event.detail1 == 1:
            told.append(event.source)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    context = GLib.MainContext.default()

    def pump(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    pump(0.5)
    for key, row, column in KEY_MOVES:
        del told[:]
        subprocess.run(["xdotool", "key", key], check=True)
        expected = names[row][column]
        end = time.monotonic() + 10
        while not any(cell.name == expected for cell in told) and time.monotonic() < end:
            pump(0.1)
        if not any(cell.name == expected for cell in told):
            fail("%s: no focus event for cell %d, %d %r (told: %r)"
                 % (key, row, column, expected, [cell.name for cell in told]))
        cell = table.queryTable().getAccessibleAt(row, column)
        if not cell.getState().contains(pyatspi.STATE_FOCUSED):
            fail("%s: cell %d, %d is not focused" % (key, row, column))
        others = [c for c in (cell.getIndexInParent() - 1, cell.getIndexInParent() + 1)
                  if 0 <= c < len(rows) * columns]
        for index in others:
            if table.getChildAtIndex(index).getState().contains(pyatspi.STATE_FOCUSED):
                fail("%s: cell %d is focused beside %d, %d" % (key, index, row, column))
        print("%s: %r" % (key, expected))
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")


def check_roles(window):
    for what, predicate, role in EXPECTED_ROLES:
        node = window if predicate(window) else find(window, predicate)
        if node is None:
            fail("no " + what + " in the tree")
        if node.getRoleName() != role:
            fail("the %s is a %s, not a %s" % (what, node.getRoleName(), role))


def main():
    dump_file = sys.argv[1]
    window = wait_for(program_window, "the program's window is not in the accessible tree")
    if len(sys.argv) > 2:
        rows = document_cells(sys.argv[2])
        press(window, "Copier depuis EDT")
        press(window, "Coller dans le presse papiers")
        table = check_table(window, rows)
        check_roles(window)
        check_current_cell(table, rows)
    with open(dump_file, "w", encoding="utf-8") as out:
        dump(window, out)


if __name__ == "__main__":
    main()
