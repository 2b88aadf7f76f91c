#pragma once

// What assistive technology reads of the published table's view: a table whose rows and columns
// are the published table's, named with its number of weeks. Each cell's name says its own day
// and date, read from its week's heading, before its lines ("Lundi 14 décembre : 4A, 08h00 à
// 09h00, 101"; an empty cell "Lundi 14 décembre : vide"; a heading cell its heading), for Qt 6.4's
// AT-SPI bridge answers a column's header from the table's first row, another week's for every
// week but the first. So a heading cell heads no column on that bridge: a cell below it gives its
// own week's heading (columnHeaderCells), which the bridge never asks for row 0. The view's
// current cell is the focused child.

#include <QString>

class PublishedTableView;

// Makes Qt's accessibility read every PublishedTableView as that table (once per program), before
// a view's interface is first asked for. Each interface follows its view's signals: a new table
// forgets the cells made so far and tells assistive technology, and so does a focused cell. A
// view whose interface was never asked for has no cells to forget and nobody who read it.
void InstallPublishedTableAccessible();

// A cell's name as assistive technology reads it; exposed for the tests.
QString AccessibleCellName(const PublishedTableView &view, int row, int column);
