#!/usr/bin/env python3
"""Makes, from the converter's HTML document, the two formats that the window's whole-document
copy offers: the HTML (each coloured cell also carrying an inline background colour, a UTF-8
declaration and fragment markers around the table) and the tab-separated text. Lets the paste
checks run before, or without, the window.

Usage: standin-formats.py DOCUMENT.html OUT.html OUT.txt
"""
import html
import html.parser
import re
import sys


class CellReader(html.parser.HTMLParser):
    """Collects the table's rows of cell texts; <br> is a line break, every other tag is dropped."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = ""
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"

    def handle_endtag(self, tag):
        if tag == "td":
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def rich_html(document):
    document = re.sub(r'BGCOLOR="(#[0-9A-F]{6})"', r'BGCOLOR="\1" style="background-color:\1"', document)
    document = document.replace("<html>", '<html>\r\n<head><meta charset="utf-8"></head>', 1)
    document = document.replace("  <table", "<!--StartFragment-->\r\n  <table", 1)
    return document.replace("  </table>", "  </table>\r\n<!--EndFragment-->", 1)


def plain_text(document):
    reader = CellReader()
    reader.feed(document)
    lines = []
    for row in reader.rows:
        cells = [c.strip(" ") if c.strip() == "" else c for c in row]
        cells = ['"' + c.replace('"', '""') + '"' if "\n" in c or '"' in c else c for c in cells]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


def main():
    source, html_out, text_out = sys.argv[1:4]
    with open(source, encoding="utf-8", newline="") as f:
        document = f.read()
    with open(html_out, "w", encoding="utf-8", newline="") as f:
        f.write(rich_html(document))
    with open(text_out, "w", encoding="utf-8", newline="") as f:
        f.write(plain_text(document))


if __name__ == "__main__":
    main()
