#pragma once

// "À propos" in the context menu of a window: the program's name, version and licence.

class QWidget;

// Adds the action to the window's context menu (a right click on the window or on any part of
// it that has no menu of its own).
void AddAboutAction(QWidget &window);
