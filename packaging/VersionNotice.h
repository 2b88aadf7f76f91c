#pragma once

#include <string_view>

// What both programs' --version says after the program's name and version, as GNU's programs say
// it: the copyright of packaging/copyright and the licence of COPYING, in French as the programs
// speak.
inline constexpr std::string_view VersionNotice =
        "Copyright © 2026 Équipe Tableau des absences\n"
        "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>.\n"
        "Ceci est un logiciel libre. Vous êtes libre de le modifier et de le redistribuer.\n"
        "Ce logiciel n'est accompagné d'ABSOLUMENT AUCUNE GARANTIE, dans les limites\n"
        "autorisées par la loi.\n";
