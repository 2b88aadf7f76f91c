// The floor of the converter's timings: a plain program that reads its standard input and writes
// it to its standard output, as the converter reads a list and writes a document.

#include <cstdio>

int main()
{
    static char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        std::fwrite(buffer, 1, count, stdout);
    return 0;
}
