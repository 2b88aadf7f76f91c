#pragma once

// The string table's members that only the tests use, reached through a friend of the table.

#include "StringTable.h"

#include <cstddef>

class StringTableTestAccess
{
public:
    static void ExchangeRows(StringTable &table, int a, int b) { table.ExchangeRows(a, b); }
    static std::size_t StorageBytes(const StringTable &table) { return table.StorageBytes(); }
};
