#include "ExchangeSortOrder.h"

#include "WordScan.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

// How the exchange sort's order is found without its exchanges. Pass i holds the key at i, drops
// it where it meets a smaller one and holds that one instead. Seen from the places of one key:
// larger keys only pass through and never change the order of the others, and in a walk of the
// keys in their first order, a place with the key joins the end of the key's run while a place
// with a smaller key rotates the run by one (its first place goes to its end). The run after the
// whole walk is the key's final order. The tests check this against the literal sort.

namespace {

// When every key after the first is in order already, as for the import's second ordering, the
// first key alone moves: it passes every key that is smaller, and those move up by one place.
// The number of places it passes, or nothing when the keys after it are not in order.
std::optional<std::size_t> PlacesPassedByFirst(std::span<const std::string_view> keys)
{
    std::size_t passed = 0;
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (k > 1 && keys[k] < keys[k - 1])
            return std::nullopt;
        if (keys[k] < keys[0])
            passed = k;
    }
    return passed;
}

// A hash of a text's bytes, eight at a time: keys here are short, dates and times, and a call to
// the library's hash costs as much again.
std::size_t TextHash(std::string_view text)
{
    constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = text.size() * Odd;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        hash = (hash ^ WordScan::LoadWord(text.data() + i)) * Odd;
        hash ^= hash >> 29;
    }
    std::uint64_t rest = 0;
    for (std::size_t k = i; k < text.size(); ++k)
        rest = rest << 8 | static_cast<unsigned char>(text[k]);
    hash = (hash ^ rest) * Odd;
    // The slots are the low bits: every bit of the text must reach them.
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93u;
    hash ^= hash >> 32;
    return static_cast<std::size_t>(hash);
}

// The keys told apart: each distinct text once, in the order first met, and each key's index
// among them. A list has far fewer distinct dates than rows: only those are sorted next.
struct DistinctKeys
{
    std::vector<std::string_view> texts;
    std::vector<int> indexOfKey;
};

DistinctKeys FindDistinctKeys(std::span<const std::string_view> keys)
{
    DistinctKeys distinct;
    distinct.indexOfKey.resize(keys.size());
    // Open addressing, at most half full: slot -> index into texts, or -1.
    std::size_t slotCount = 16;
    while (slotCount < 2 * keys.size())
        slotCount *= 2;
    std::vector<int> slots(slotCount, -1);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::size_t slot = TextHash(keys[k]) & (slotCount - 1);
        while (slots[slot] != -1 && distinct.texts[slots[slot]] != keys[k])
            slot = (slot + 1) & (slotCount - 1);
        if (slots[slot] == -1) {
            slots[slot] = static_cast<int>(distinct.texts.size());
            distinct.texts.push_back(keys[k]);
        }
        distinct.indexOfKey[k] = slots[slot];
    }
    return distinct;
}

// A text's first 16 bytes as two numbers, the bytes after its end read as 0. Numbers that differ
// order as the texts do: they differ first where the texts do, or where the shorter one ends and
// the longer one holds a byte above 0 (the shorter one is then its beginning). Equal numbers say
// nothing: the texts themselves decide.
struct LeadingBytes
{
    LeadingBytes() = default;
    LeadingBytes(std::string_view text, int index) : index(index)
    {
        for (std::size_t k = 0; k < 8; ++k) {
            first = first << 8 | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
            second = second << 8 |
                    (k + 8 < text.size() ? static_cast<unsigned char>(text[k + 8]) : 0u);
        }
    }

    std::uint64_t first = 0;
    std::uint64_t second = 0;
    int index = 0; // the text's
};

// Each distinct text's rank: ranks order as the texts' bytes do (std::string_view compares
// through char_traits<char>, as unsigned values). Dates share long beginnings: most comparisons
// are settled by the first 16 bytes, taken as two numbers, without reading the texts.
std::vector<int> RankTexts(const std::vector<std::string_view> &texts)
{
    std::vector<LeadingBytes> byText(texts.size());
    for (std::size_t d = 0; d < texts.size(); ++d)
        byText[d] = LeadingBytes(texts[d], static_cast<int>(d));
    std::sort(byText.begin(), byText.end(), [&texts](const LeadingBytes &a, const LeadingBytes &b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        return texts[a.index] < texts[b.index];
    });
    std::vector<int> rankOfText(texts.size());
    for (std::size_t d = 0; d < texts.size(); ++d)
        rankOfText[byText[d].index] = static_cast<int>(d);
    return rankOfText;
}

// The keys as ranks 0 .. count - 1: equal keys share a rank.
struct KeyRanks
{
    std::vector<int> rankOfKey;
    std::size_t count = 0;
};

KeyRanks RankKeys(std::span<const std::string_view> keys)
{
    const DistinctKeys distinct = FindDistinctKeys(keys);
    const std::vector<int> rankOfText = RankTexts(distinct.texts);
    KeyRanks ranks{std::vector<int>(keys.size()), distinct.texts.size()};
    for (std::size_t k = 0; k < keys.size(); ++k)
        ranks.rankOfKey[k] = rankOfText[distinct.indexOfKey[k]];
    return ranks;
}

// Counts of ranks 0 .. n - 1 met so far, with the number of those below a rank (a Fenwick tree).
class RankCounts
{
public:
    explicit RankCounts(std::size_t n) : sums(n + 1) { }

    void Add(std::size_t rank)
    {
        for (std::size_t k = rank + 1; k < sums.size(); k += k & (~k + 1))
            ++sums[k];
    }

    int Below(std::size_t rank) const
    {
        int count = 0;
        for (std::size_t k = rank; k > 0; k -= k & (~k + 1))
            count += sums[k];
        return count;
    }

private:
    std::vector<int> sums;
};

// The keys grouped by rank. Each rank's block of final places starts after the keys of smaller
// ranks; within a block the keys are listed in their first order. Each key also knows how many
// keys of smaller ranks stand before it: the rotations its run has met.
struct KeyBlocks
{
    std::vector<int> blockStart; // per rank, and the end of the last block
    std::vector<int> keysByRank; // block after block
    std::vector<int> smallerBefore; // per key
};

KeyBlocks GroupKeysByRank(const KeyRanks &ranks)
{
    const std::vector<int> &rankOfKey = ranks.rankOfKey;
    const std::size_t n = rankOfKey.size();
    KeyBlocks blocks{std::vector<int>(ranks.count + 1), std::vector<int>(n), std::vector<int>(n)};
    for (const int rank : rankOfKey)
        ++blocks.blockStart[rank + 1];
    std::partial_sum(blocks.blockStart.begin(), blocks.blockStart.end(), blocks.blockStart.begin());
    std::vector<int> nextInBlock(blocks.blockStart.begin(), blocks.blockStart.end() - 1);
    RankCounts met(ranks.count);
    for (std::size_t k = 0; k < n; ++k) {
        blocks.keysByRank[nextInBlock[rankOfKey[k]]++] = static_cast<int>(k);
        blocks.smallerBefore[k] = met.Below(rankOfKey[k]);
        met.Add(rankOfKey[k]);
    }
    return blocks;
}

// The free places of one block (a Fenwick tree of counts, 1 for a free place): a place taken and
// the k-th free place found in O(log n). Kept for the whole sort, reset for each block.
class FreePlaces
{
public:
    explicit FreePlaces(std::size_t capacity) : sums(capacity + 1) { }

    // Places 0 .. n - 1, all free.
    void Reset(std::size_t n)
    {
        count = n;
        // Each node counts the places below it that its lowest bit spans.
        for (std::size_t k = 1; k <= n; ++k)
            sums[k] = static_cast<int>(k & (~k + 1));
    }

    void Take(std::size_t place)
    {
        for (std::size_t k = place + 1; k <= count; k += k & (~k + 1))
            --sums[k];
    }

    // The k-th free place (1 <= k <= the places left).
    std::size_t Find(int k) const
    {
        std::size_t place = 0;
        std::size_t step = 1;
        while (step * 2 <= count)
            step *= 2;
        for (; step > 0; step /= 2) {
            if (place + step <= count && sums[place + step] < k) {
                place += step;
                k -= sums[place];
            }
        }
        return place;
    }

private:
    std::vector<int> sums;
    std::size_t count = 0;
};

// One rank's run, from its keys' walk to their final places. The run is a circle with a moving
// head: joining its end is an insertion just before the head, a rotation moves the head on. Each
// key's insertion index is known in the walk's order; placed from the last to the first, each key
// takes the free place of its index, since the keys inserted after it are those that moved it.
class RunPlacer
{
public:
    explicit RunPlacer(std::size_t keyCount) : insertAt(keyCount), freePlaces(keyCount) { }

    // Writes the block's keys, in their final order, to order[start ..].
    void Place(const KeyBlocks &blocks, std::size_t rank, std::vector<int> &order)
    {
        const int start = blocks.blockStart[rank];
        const int size = blocks.blockStart[rank + 1] - start;
        const int *keys = blocks.keysByRank.data() + start;
        int head = 0;
        for (int t = 0; t < size; ++t) {
            if (t > 0) {
                const int rotations =
                        blocks.smallerBefore[keys[t]] - blocks.smallerBefore[keys[t - 1]];
                head = (head + rotations) % t;
            }
            insertAt[t] = head;
            head = (head + 1) % (t + 1);
        }
        // Keys of smaller ranks after the block's last key rotate the run further.
        head = (head + start - blocks.smallerBefore[keys[size - 1]]) % size;
        freePlaces.Reset(size);
        for (int t = size - 1; t >= 0; --t) {
            const std::size_t place = freePlaces.Find(insertAt[t] + 1);
            order[start + place] = keys[t];
            freePlaces.Take(place);
        }
        std::rotate(order.begin() + start, order.begin() + start + head,
                    order.begin() + start + size);
    }

private:
    std::vector<int> insertAt; // per key of the block, in the walk's order
    FreePlaces freePlaces;
};

} // namespace

std::vector<int> ExchangeSortOrder(std::span<const std::string_view> keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    if (keys.size() < 2)
        return order;
    if (const std::optional<std::size_t> passed = PlacesPassedByFirst(keys)) {
        std::rotate(order.begin(), order.begin() + 1, order.begin() + *passed + 1);
        return order;
    }
    const KeyRanks ranks = RankKeys(keys);
    const KeyBlocks blocks = GroupKeysByRank(ranks);
    RunPlacer runs(keys.size());
    for (std::size_t rank = 0; rank < ranks.count; ++rank)
        runs.Place(blocks, rank, order);
    return order;
}
