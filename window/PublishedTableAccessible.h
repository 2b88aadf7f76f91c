#pragma once

// What assistive technology reads of the published table's view: a table whose rows and columns
// are the published table's, each cell's text its lines (an empty cell's none), each week's day
// headings the column headers of the cells below them, the table named with its number of weeks.

class PublishedTableView;

// Makes Qt's accessibility read every PublishedTableView as that table (once per program).
void InstallPublishedTableAccessible();

// Tells assistive technology that the view shows a new table: its cells and name have changed.
void NotifyTableShown(PublishedTableView *view);
