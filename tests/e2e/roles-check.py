# The program's accessible tree as a screen reader reads it over AT-SPI: the window a frame named
# by its title, the instruction picture an image with its description, the panels panels, the colour
# swatch saying its colour; no filler and no other frame outside the table's view.
# Run by roles-e2e.sh with Debian's python3 and python3-pyatspi; exit status 1 on a fault.
import sys
import time

import pyatspi

TITLE = "Mise en Tableau des absences des Profs depuis EDT"
PICTURE = "O\u00f9 copier la liste des absences dans EDT"
VIEW = "Tableau des absences"


def program_window():
    # The program registers with the bus once its window is shown: asked again until then.
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "tableau-absences" and app.childCount > 0:
                return app.getChildAtIndex(0)
        time.sleep(0.2)
    sys.exit("FAILED: the program is not on the accessibility bus")


def outside_view(node):
    """Every object below node but the table view and its tree, which the view's tests read."""
    for child in node:
        if child is None or child.name == VIEW:
            continue
        yield child
        yield from outside_view(child)


def find(node, name):
    return next((o for o in outside_view(node) if o.name == name), None)


faults = []


def expect(what, actual, expected):
    print("%s: %r" % (what, actual))
    if actual != expected:
        faults.append("%s is %r, expected %r" % (what, actual, expected))


window = program_window()
expect("the window's role", window.getRoleName(), "frame")
expect("the window's name", window.name, TITLE)

picture = find(window, PICTURE)
expect("the picture's role", picture.getRoleName() if picture else None, "image")
if picture:
    expect("the picture's description starts", picture.description[:13], "Copie d'\u00e9cran")

swatch = find(window, "Couleur des cases")
expect("the swatch's role", swatch.getRoleName() if swatch else None, "panel")
expect("the swatch's description", swatch.description if swatch else None, "jaune (#FFFF00)")

for other in outside_view(window):
    if other.getRoleName() in ("filler", "frame"):
        faults.append("%r is a %s" % (other.name, other.getRoleName()))

for fault in faults:
    print("FAILED:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
