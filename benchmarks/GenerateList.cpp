// Writes a generated list of N absences (Windows-1252) to standard output, for timing the
// converter as a whole process.

#include "GeneratedList.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const int absences = argc > 1 ? std::atoi(argv[1]) : 150;
    const std::string list = GeneratedList(absences);
    std::fwrite(list.data(), 1, list.size(), stdout);
    return 0;
}
