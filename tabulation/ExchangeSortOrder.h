#pragma once

#include <span>
#include <string_view>
#include <vector>

// Where the exchange sort puts each key: for every i and every j after it, keys i and j change
// places when key i's bytes (unsigned, no collation) are greater than key j's. The sort is not
// stable and the order of equal keys is part of its result. order[p] is the index, among keys, of
// the key that ends at place p. O(n log n) time and O(n) memory, whatever the order and the ties.
std::vector<int> ExchangeSortOrder(std::span<const std::string_view> keys);
