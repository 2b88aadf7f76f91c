#include "ExchangeSortOrder.h"
#include "LiteralExchangeSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> Views(const std::vector<std::string> &texts)
{
    return {texts.begin(), texts.end()};
}

std::string Joined(const std::vector<std::string> &texts)
{
    std::string joined;
    for (const std::string &text : texts)
        joined += (joined.empty() ? "'" : " '") + text + "'";
    return joined;
}

// Every list of up to 8 keys over a small alphabet: each key ends exactly where the literal
// exchange sort puts it. The alphabets hold a key that begins another, keys whose first 16 bytes
// are equal, and bytes above 127 and NUL, which order as unsigned values.
TEST(ExchangeSortOrder, MatchesTheLiteralSortOnEveryShortList)
{
    const std::vector<std::vector<std::string>> alphabets = {
            {"a", "ab", "b"},
            {"", "a", std::string("a\0", 2)},
            {"07/09/26 08h00 x", "07/09/26 08h00 xy", "07/09/26 08h00 y"},
            {"\x7F", "\x80", "\xFF"},
    };
    for (const std::vector<std::string> &alphabet : alphabets) {
        const int size = static_cast<int>(alphabet.size());
        for (int count = 0; count <= 8; ++count) {
            int lists = 1;
            for (int k = 0; k < count; ++k)
                lists *= size;
            for (int code = 0; code < lists; ++code) {
                std::vector<std::string> keys;
                for (int k = 0, rest = code; k < count; ++k, rest /= size)
                    keys.push_back(alphabet[rest % size]);
                const std::vector<std::string_view> views = Views(keys);
                ASSERT_EQ(ExchangeSortOrder(views), LiteralExchangeSortOrder(views))
                        << "keys " << Joined(keys);
            }
        }
    }
}

// Random lists of the shapes that copied lists take, of up to thousands of keys: each key ends
// where the literal exchange sort puts it, whatever the order and the number of ties.
TEST(ExchangeSortOrder, MatchesTheLiteralSortOnRandomLists)
{
    struct Shape
    {
        const char *name;
        int distinctPerHundred; // 0: one key for every place
        std::function<void(std::vector<std::string> &, std::mt19937 &)> arrange;
    };
    const auto asDrawn = [](std::vector<std::string> &, std::mt19937 &) {};
    const auto sorted = [](std::vector<std::string> &keys, std::mt19937 &) {
        std::sort(keys.begin(), keys.end());
    };
    const Shape shapes[] = {
            {"many ties", 10, asDrawn},
            {"few ties", 2000, asDrawn},
            {"all equal", 0, asDrawn},
            {"sorted", 30, sorted},
            {"reversed", 30,
             [](std::vector<std::string> &keys, std::mt19937 &) {
                 std::sort(keys.begin(), keys.end(), std::greater<>());
             }},
            {"sorted after the first", 30,
             [](std::vector<std::string> &keys, std::mt19937 &) {
                 std::sort(keys.begin() + 1, keys.end());
             }},
            {"nearly sorted", 30,
             [](std::vector<std::string> &keys, std::mt19937 &random) {
                 std::sort(keys.begin(), keys.end());
                 for (std::size_t k = 0; k <= keys.size() / 20; ++k)
                     std::swap(keys[random() % keys.size()], keys[random() % keys.size()]);
             }},
            {"runs in order, one after another", 30,
             [](std::vector<std::string> &keys, std::mt19937 &random) {
                 for (std::size_t start = 0; start < keys.size();) {
                     const std::size_t end = std::min(keys.size(), start + 1 + random() % 40);
                     std::sort(keys.begin() + start, keys.begin() + end);
                     start = end;
                 }
             }},
    };
    std::mt19937 random(20261215);
    for (const Shape &shape : shapes) {
        for (int round = 0; round < 203; ++round) {
            const int count = round < 200 ? 1 + random() % 60 : 1000 + random() % 1500;
            const int distinct = std::max(1, count * shape.distinctPerHundred / 100);
            std::vector<std::string> keys(count);
            for (std::string &key : keys) {
                // Dates as the list writes them, some with a time after them: equal beginnings
                // of 16 bytes and more.
                const int drawn = shape.distinctPerHundred == 0 ? 0 : random() % distinct;
                key = std::to_string(10 + drawn % 20) + "/0" + std::to_string(1 + drawn / 20 % 9) +
                        "/26";
                if (drawn % 3 == 0)
                    key += " de 08h00 \xE0 0" + std::to_string(drawn % 10) + "h00";
            }
            shape.arrange(keys, random);
            const std::vector<std::string_view> views = Views(keys);
            ASSERT_EQ(ExchangeSortOrder(views), LiteralExchangeSortOrder(views))
                    << shape.name << ", round " << round << ", " << count << " keys";
        }
    }
}

} // namespace
