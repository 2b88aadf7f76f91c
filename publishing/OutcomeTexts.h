#pragma once

#include <string>

// What the window and the page say of each outcome, in the same words (Windows-1252). Both show
// them and hand them to screen readers; none of them goes into the published table.

// Singular or plural of a counted noun: "1 absence", "2 absences".
inline std::string Counted(int count, const char *singular, const char *plural)
{
    return std::to_string(count) + ' ' + (count == 1 ? singular : plural);
}

// After a good list: how much it holds, and the next step.
inline std::string ListTakenText(int absences, int weeks)
{
    return "Liste prise : " + Counted(absences, "absence", "absences") + " sur " +
            Counted(weeks, "semaine", "semaines") +
            ". Cliquez sur \xAB Coller dans le presse papiers \xBB.";
}

// The absences that "Samedi" unticked left out; empty when there were none.
inline std::string SaturdayLeftOutText(int leftOut)
{
    if (leftOut <= 0)
        return {};
    return Counted(leftOut, "absence", "absences") + " du samedi " +
            (leftOut == 1 ? "laiss\xE9"
                            "e"
                          : "laiss\xE9"
                            "es") +
            " de c\xF4t\xE9 : \xAB Samedi \xBB n'\xE9tait pas coch\xE9.";
}

// After publishing: where the table is, and where to paste it.
inline std::string PublishedText()
{
    return "Tableau copi\xE9 dans le presse-papiers. Collez-le (Ctrl+V) dans l'ENT, un tableur ou "
           "un traitement de texte.";
}

// "Copier depuis EDT" with no text on the clipboard.
inline std::string EmptyClipboardText()
{
    return "Le presse-papiers ne contient pas de texte : copiez la liste des absences dans EDT, "
           "puis cliquez de nouveau sur \xAB Copier depuis EDT \xBB.";
}

// A second list while one is taken: the window needs a new start, the page a reload.
inline std::string ListAlreadyTakenText(bool page)
{
    return std::string("Une liste est d\xE9j\xE0 prise. Pour en prendre une autre, ") +
            (page ? "rechargez la page (touche F5)." : "fermez puis relancez le programme.");
}
