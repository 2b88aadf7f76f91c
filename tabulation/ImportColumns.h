#pragma once

// What the import's steps share: the column indices it locates and appends, and the window's two
// options. Kept apart so that the steps' headers need not include the import's own.

// Column indices into the import table; -1 means not found.
struct ImportColumns
{
    // Located in the heading line.
    int profCol = -1;
    int classeCol = -1;
    int salleCol = -1;
    int dateCol = -1;
    // Appended by AddCalendarColumns.
    int weekdayCol = -1;
    int dayCol = -1;
    int monthCol = -1;
    int timeCol = -1;
    int weekCol = -1;

    friend bool operator==(const ImportColumns &, const ImportColumns &) = default;
};

// The two options of the window, read when the list is imported.
struct ImportOptions
{
    bool keepSaturday = false; // "Samedi"
    bool keepGroups = true; // "Garder Groupes"
};
