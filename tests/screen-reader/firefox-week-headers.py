#!/usr/bin/python3
# What Firefox hands a screen reader of the page's shown weeks, read over AT-SPI as Orca reads it:
# each week's table, and for every cell of it its column header cells (the cell's own interface)
# and its column's header (the table's), all of them that week's day heading, none of another
# week's. The weeks' headings come from the golden text/plain of the table, read on its own.
#
# Usage: firefox-week-headers.py GOLDEN_TXT   (Windows-1252, as tests/data holds it)
# Exit status 0 when every cell's headers are its own week's.
import sys

import pyatspi
from gi.repository import Atspi


def golden_weeks(path):
    """Each week's day headings: the rows of the golden text that open a week (after an empty one)."""
    text = open(path, encoding="cp1252").read().replace("\r\n", "\n")
    records, record, quoted = [], "", False
    for char in text:
        if char == '"':
            quoted = not quoted
        if char == "\n" and not quoted:
            records.append(record)
            record = ""
        else:
            record += char
    weeks, in_week = [], False
    for line in records:
        cells = line.split("\t")
        if all(cell.strip() == "" for cell in cells):
            in_week = False
        elif not in_week:
            weeks.append([cell.strip() for cell in cells])
            in_week = True
    return weeks


def week_tables():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Firefox":
            return [table for table in pyatspi.findAllDescendants(
                app, lambda node: node.getRole() == pyatspi.ROLE_TABLE)
                if table.name.startswith("Tableau des absences, semaine")]
    return []


def main():
    weeks = golden_weeks(sys.argv[1])
    tables = week_tables()
    failures = []
    if [table.name for table in tables] != [
            f"Tableau des absences, semaine {n} sur {len(weeks)}" for n in range(1, len(weeks) + 1)]:
        failures.append(f"the week tables: {[table.name for table in tables]}")
    for week, (table, headings) in enumerate(zip(tables, weeks), start=1):
        grid = table.queryTable()
        for column in range(grid.nColumns):
            header = grid.getColumnHeader(column)
            if header is None or header.name.strip() != headings[column]:
                failures.append(f"week {week}, column {column + 1}: the table's header is "
                                f"{header.name if header else None!r}, not {headings[column]!r}")
            for row in range(1, grid.nRows):
                cell = grid.getAccessibleAt(row, column)
                said = [h.name.strip() for h in Atspi.TableCell.get_column_header_cells(cell)]
                if said != [headings[column]]:
                    failures.append(f"week {week}, row {row + 1}, column {column + 1}: "
                                    f"the cell's headers are {said}, not [{headings[column]!r}]")
        print(f"week {week}: {grid.nRows} rows, {grid.nColumns} columns, checked against the "
              f"headings {', '.join(headings)}")
    for failure in failures:
        print(f"FAIL {failure}")
    return 1 if failures else 0


sys.exit(main())
