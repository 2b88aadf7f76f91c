// Writes a generated list to standard output, for timing the converter as a whole process.
// Usage: generate-list N [date|teacher|random|reversed]   (default: teacher, as copied)
//        generate-list long [date|teacher|random|reversed]: the 8.7 MB list of measure-limits.sh,
//        "teacher" being the order that script writes.

#include "GeneratedList.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char *argv[])
{
    const std::string_view size = argc > 1 ? argv[1] : "150";
    ListOrder order = ListOrder::GroupedByTeacher;
    if (argc > 2) {
        const std::string_view name = argv[2];
        bool known = false;
        for (const ListOrder candidate : ListOrders) {
            if (name == ListOrderName(candidate)) {
                order = candidate;
                known = true;
            }
        }
        if (!known) {
            std::fprintf(stderr, "generate-list: unknown order %s\n", argv[2]);
            return 64;
        }
    }
    const std::string list =
            size == "long" ? LongList(order) : GeneratedList(std::atoi(argv[1]), order);
    std::fwrite(list.data(), 1, list.size(), stdout);
    return 0;
}
