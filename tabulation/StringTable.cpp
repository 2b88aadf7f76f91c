#include "StringTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Copies short texts, a calendar cell, a day name or a part of an entry, without a call: a
// few loads and stores, overlapping where the length is not a power of two.
inline void CopyBytes(char *to, const char *from, std::size_t count)
{
    if (count >= 8) {
        if (count > 16) {
            std::memcpy(to, from, count);
            return;
        }
        std::uint64_t first, last;
        std::memcpy(&first, from, 8);
        std::memcpy(&last, from + count - 8, 8);
        std::memcpy(to, &first, 8);
        std::memcpy(to + count - 8, &last, 8);
    } else if (count >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, from, 4);
        std::memcpy(&last, from + count - 4, 4);
        std::memcpy(to, &first, 4);
        std::memcpy(to + count - 4, &last, 4);
    } else if (count != 0) {
        const char first = from[0], middle = from[count / 2], last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}

} // namespace

StringTable::StringTable(int colCount, int rowCount)
{
    SetColCount(colCount);
    SetRowCount(rowCount);
}

void StringTable::SetColCount(int count)
{
    colCount = std::max(count, 1);
    // The cut cells' texts stay in the rows' room, unread.
    for (auto &row : rows)
        row.cells = std::min(row.cells, static_cast<std::uint32_t>(colCount));
}

void StringTable::SetRowCount(int count)
{
    const std::size_t newCount = std::max(count, 1);
    if (newCount >= rows.size()) {
        rows.resize(newCount);
        return;
    }
    for (std::size_t r = newCount; r < rows.size(); ++r) {
        ownedBytes -= rows[r].textRoom;
        ownedEnds -= rows[r].cellRoom;
    }
    rows.resize(newCount);
    CompactIfWasted();
}

void StringTable::SetCell(int col, int row, std::string_view text)
{
    SetCellJoined(col, row, {text});
}

void StringTable::SetCellJoined(int col, int row, std::initializer_list<std::string_view> pieces)
{
    if (!Contains(col, row))
        return;
    // A text of this table's own would move or be overwritten as the row makes room for it.
    std::size_t total = 0;
    bool ownText = false;
    for (const std::string_view piece : pieces) {
        ownText |= IsOwnText(piece);
        total += piece.size();
    }
    if (ownText) {
        std::string joined;
        joined.reserve(total);
        for (const std::string_view piece : pieces)
            joined += piece;
        SetCellJoined(col, row, {joined});
        return;
    }
    Row &cells = rows[row];
    const std::uint32_t size = TextSize(cells);
    const auto length = static_cast<std::uint32_t>(total);
    char *to;
    if (static_cast<std::uint32_t>(col) >= cells.cells) {
        if (length == 0)
            return;
        Grow(cells, std::size_t(size) + length, std::size_t(col) + 1);
        // The cells between the last stored one and this one are empty: they all end where the
        // text ends now.
        std::uint32_t *rowEnds = ends.data() + cells.cellEnds;
        std::fill(rowEnds + cells.cells, rowEnds + col, size);
        rowEnds[col] = size + length;
        cells.cells = col + 1;
        to = bytes.data() + cells.text + size;
    } else {
        const std::uint32_t start = col == 0 ? 0 : ends[cells.cellEnds + col - 1];
        const std::uint32_t oldLength = ends[cells.cellEnds + col] - start;
        if (length > oldLength)
            Grow(cells, std::size_t(size) - oldLength + length, cells.cells);
        char *rowText = bytes.data() + cells.text;
        if (length != oldLength)
            std::memmove(rowText + start + length, rowText + start + oldLength,
                         size - start - oldLength);
        std::uint32_t *rowEnds = ends.data() + cells.cellEnds;
        for (std::uint32_t c = col; c < cells.cells; ++c)
            rowEnds[c] = rowEnds[c] - oldLength + length;
        to = rowText + start;
    }
    for (const std::string_view piece : pieces) {
        CopyBytes(to, piece.data(), piece.size());
        to += piece.size();
    }
}

void StringTable::SetCells(int firstCol, int row, std::initializer_list<std::string_view> texts)
{
    std::size_t length = 0;
    bool ownText = false;
    for (const std::string_view text : texts) {
        ownText |= IsOwnText(text);
        length += text.size();
    }
    if (ownText) {
        // Writing one cell may move the others' texts: they are copied first.
        std::vector<std::string> copies(texts.begin(), texts.end());
        int col = firstCol;
        for (const std::string &text : copies)
            SetCell(col++, row, text);
        return;
    }
    const int count = static_cast<int>(texts.size());
    if (firstCol < 0 || row < 0 || row >= RowCount() || firstCol + count > colCount ||
        static_cast<std::uint32_t>(firstCol) < rows[row].cells) {
        int col = firstCol;
        for (const std::string_view text : texts)
            SetCell(col++, row, text);
        return;
    }
    Row &cells = rows[row];
    std::uint32_t size = TextSize(cells);
    Grow(cells, size + length, std::size_t(firstCol) + count);
    std::uint32_t *rowEnds = ends.data() + cells.cellEnds;
    std::fill(rowEnds + cells.cells, rowEnds + firstCol, size);
    char *rowText = bytes.data() + cells.text;
    for (const std::string_view text : texts) {
        CopyBytes(rowText + size, text.data(), text.size());
        size += static_cast<std::uint32_t>(text.size());
        rowEnds[firstCol++] = size;
    }
    cells.cells = firstCol;
}

void StringTable::ReserveRow(int row, std::size_t textBytes, int cells)
{
    if (row < 0 || row >= RowCount())
        return;
    Grow(rows[row], textBytes, std::max(cells, 0));
}

void StringTable::Reserve(std::size_t textBytes, std::size_t cells)
{
    bytes.Reserve(bytes.size() + textBytes);
    ends.Reserve(ends.size() + cells);
}

void StringTable::SetRow(int row, std::string_view texts, std::span<const std::uint32_t> cellEnds,
                         std::size_t spareBytes, int spareCells)
{
    if (row < 0 || row >= RowCount())
        return;
    if (IsOwnText(texts)) {
        const std::string copy(texts);
        SetRow(row, copy, cellEnds, spareBytes, spareCells);
        return;
    }
    const std::size_t cells = std::min(cellEnds.size(), static_cast<std::size_t>(colCount));
    const std::uint32_t size = cells == 0 ? 0 : cellEnds[cells - 1];
    Row &target = rows[row];
    const std::size_t textRoom = size + spareBytes;
    const std::size_t cellRoom = cells + std::max(spareCells, 0);
    if (textRoom > target.textRoom || cellRoom > target.cellRoom) {
        // Nothing of the old content is kept: the row starts with no room and gets just this.
        Release(target);
        Grow(target, textRoom, cellRoom);
    }
    if (size != 0)
        std::memcpy(bytes.data() + target.text, texts.data(), size);
    if (cells != 0)
        std::memcpy(ends.data() + target.cellEnds, cellEnds.data(), cells * sizeof(std::uint32_t));
    target.cells = static_cast<std::uint32_t>(cells);
}

void StringTable::MakeRoom(Row &row, std::size_t textBytes, std::size_t cells)
{
    const bool moreText = textBytes > row.textRoom;
    const bool moreCells = cells > row.cellRoom;
    if (!moreText && !moreCells)
        return;
    // Only a row that leaves a stretch behind makes waste.
    const bool textAtEnd = row.text + row.textRoom == bytes.size();
    const bool cellsAtEnd = row.cellEnds + row.cellRoom == ends.size();
    if ((moreText && row.textRoom != 0 && !textAtEnd) ||
        (moreCells && row.cellRoom != 0 && !cellsAtEnd))
        CompactIfWasted();
    // A row that keeps growing moves a number of times that grows as the log of its size.
    if (moreText) {
        const std::size_t room = std::max<std::size_t>(textBytes, 2 * std::size_t(row.textRoom));
        if (row.text + row.textRoom != bytes.size()) {
            const std::size_t to = bytes.Extend(room);
            if (const std::uint32_t size = TextSize(row); size != 0)
                std::memcpy(bytes.data() + to, bytes.data() + row.text, size);
            row.text = to;
        } else {
            bytes.Extend(room - row.textRoom);
        }
        ownedBytes += room - row.textRoom;
        row.textRoom = static_cast<std::uint32_t>(room);
    }
    if (moreCells) {
        const std::size_t room = std::max<std::size_t>(cells, 2 * std::size_t(row.cellRoom));
        if (row.cellEnds + row.cellRoom != ends.size()) {
            const std::size_t to = ends.Extend(room);
            if (row.cells != 0)
                std::memcpy(ends.data() + to, ends.data() + row.cellEnds,
                            row.cells * sizeof(std::uint32_t));
            row.cellEnds = to;
        } else {
            ends.Extend(room - row.cellRoom);
        }
        ownedEnds += room - row.cellRoom;
        row.cellRoom = static_cast<std::uint32_t>(room);
    }
}

void StringTable::Forget(Row &row)
{
    ownedBytes -= row.textRoom;
    ownedEnds -= row.cellRoom;
    row = Row();
    CompactIfWasted();
}

void StringTable::CompactIfWasted()
{
    // Small arenas are left as they are: compacting them often would cost more than it saves.
    constexpr std::size_t SmallArena = 4096;
    const bool bytesWasted = bytes.size() > SmallArena && bytes.size() - ownedBytes > ownedBytes;
    const bool endsWasted = ends.size() > SmallArena && ends.size() - ownedEnds > ownedEnds;
    if (!bytesWasted && !endsWasted)
        return;
    Arena<char> newBytes;
    Arena<std::uint32_t> newEnds;
    // Room for the rows' own stretches and as much again, so that the rows that grow next do
    // not make the arenas grow at once.
    newBytes.Reserve(2 * ownedBytes);
    newEnds.Reserve(2 * ownedEnds);
    for (Row &row : rows) {
        // Rows without texts or cells may own no room, and an arena no block.
        const std::size_t text = newBytes.Extend(row.textRoom);
        if (const std::uint32_t size = TextSize(row); size != 0)
            std::memcpy(newBytes.data() + text, bytes.data() + row.text, size);
        row.text = text;
        const std::size_t cellEnds = newEnds.Extend(row.cellRoom);
        if (row.cells != 0)
            std::memcpy(newEnds.data() + cellEnds, ends.data() + row.cellEnds,
                        row.cells * sizeof(std::uint32_t));
        row.cellEnds = cellEnds;
    }
    bytes = std::move(newBytes);
    ends = std::move(newEnds);
}

void StringTable::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    Release(rows[row]);
    // The table keeps at least one row: deleting the only row empties it.
    if (RowCount() > 1)
        rows.erase(rows.begin() + row);
}

void StringTable::ExchangeRows(int a, int b)
{
    if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount())
        return;
    std::swap(rows[a], rows[b]);
}

bool operator==(const StringTable &a, const StringTable &b)
{
    if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount())
        return false;
    for (int r = 0; r < a.RowCount(); ++r) {
        for (int c = 0; c < a.ColCount(); ++c) {
            if (a.CellView(c, r) != b.CellView(c, r))
                return false;
        }
    }
    return true;
}

namespace {

// The free places of one key's block (a Fenwick tree of counts, 1 for a free place): a place
// taken and the k-th free place found in O(log n). Kept for the whole sort, reset for each block.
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

// A hash of a text's bytes, eight at a time: texts here are short, dates and times, and a
// call to the library's hash costs as much again.
std::size_t TextHash(std::string_view text)
{
    constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = text.size() * Odd;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        hash = (hash ^ word) * Odd;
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

} // namespace

// The exchange sort's order without its exchanges. Pass i holds the key at i, drops it where it
// meets a smaller one and holds that one instead. Seen from one key's rows: rows with larger keys
// only pass through positions and never change the order of the others, and in the walk of the
// table in row order a row with the key joins the end of the key's run while a row with a smaller
// key rotates the run by one place (its first row goes to its end). The run after the whole walk
// is the key's rows' final order; the tests check this against the literal sort on every small
// table. The run is a circle with a moving head, so each row costs one placement among the free
// places of its key's block: O(n log n) in all, whatever the order and the number of ties.
void StringTable::SortRowsByColumn(int first, int column)
{
    first = std::max(first, 0);
    const int count = RowCount();
    if (first >= count - 1)
        return;
    const std::size_t n = count - first;

    // When the rows after the first are in order already, as the import's rows are for its second
    // ordering, the sort moves only the first row: it passes every row whose key is smaller, and
    // those move up by one place; after it everything is in order and nothing moves.
    {
        const std::string_view held = CellView(column, first);
        int passed = 0; // rows after the first whose key is smaller than the first's
        bool inOrder = true;
        std::string_view previous;
        for (int r = first + 1; r < count; ++r) {
            const std::string_view key = CellView(column, r);
            if (r > first + 1 && key < previous) {
                inOrder = false;
                break;
            }
            if (key < held)
                passed = r - first;
            previous = key;
        }
        if (inOrder) {
            std::rotate(rows.begin() + first, rows.begin() + first + 1,
                        rows.begin() + first + passed + 1);
            return;
        }
    }

    // The keys as ranks: equal texts share a rank, and ranks order as the texts' bytes do
    // (std::string_view compares through char_traits<char>, as unsigned values). A list has far
    // fewer distinct dates than rows, and its dates share long prefixes: the rows are first told
    // apart by a hash of their texts, and only the distinct texts are sorted.
    std::vector<int> rank(n);
    std::size_t rankCount = 0;
    {
        std::vector<std::string_view> distinct;
        std::vector<int> &distinctOf = rank; // each row's distinct text, until it is ranked
        // Open addressing, at most half full: slot -> index into distinct, or -1.
        std::size_t slotCount = 16;
        while (slotCount < 2 * n)
            slotCount *= 2;
        std::vector<int> slots(slotCount, -1);
        for (std::size_t k = 0; k < n; ++k) {
            const std::string_view text = CellView(column, first + static_cast<int>(k));
            std::size_t slot = TextHash(text) & (slotCount - 1);
            while (slots[slot] != -1 && distinct[slots[slot]] != text)
                slot = (slot + 1) & (slotCount - 1);
            if (slots[slot] == -1) {
                slots[slot] = static_cast<int>(distinct.size());
                distinct.push_back(text);
            }
            distinctOf[k] = slots[slot];
        }
        rankCount = distinct.size();
        // Dates share long beginnings: most comparisons are settled by the first 16 bytes, taken
        // as two numbers, without reading the texts.
        std::vector<LeadingBytes> byText(rankCount);
        for (std::size_t d = 0; d < rankCount; ++d)
            byText[d] = LeadingBytes(distinct[d], static_cast<int>(d));
        std::sort(byText.begin(), byText.end(),
                  [&distinct](const LeadingBytes &a, const LeadingBytes &b) {
                      if (a.first != b.first)
                          return a.first < b.first;
                      if (a.second != b.second)
                          return a.second < b.second;
                      return distinct[a.index] < distinct[b.index];
                  });
        std::vector<int> &rankOf = slots; // slots are no longer needed
        for (std::size_t d = 0; d < rankCount; ++d)
            rankOf[byText[d].index] = static_cast<int>(d);
        for (std::size_t k = 0; k < n; ++k)
            rank[k] = rankOf[distinctOf[k]];
    }

    // Each key's block of final places starts after the rows of smaller keys; the rows of one key
    // are listed in row order, and each row knows how many rows of smaller keys stand before it.
    std::vector<int> blockStart(rankCount + 1);
    for (const int r : rank)
        ++blockStart[r + 1];
    for (std::size_t r = 0; r < rankCount; ++r)
        blockStart[r + 1] += blockStart[r];
    std::vector<int> byRank(n);
    std::vector<int> smallerBefore(n);
    {
        std::vector<int> next(blockStart.begin(), blockStart.end() - 1);
        RankCounts met(rankCount);
        for (std::size_t k = 0; k < n; ++k) {
            byRank[next[rank[k]]++] = static_cast<int>(k);
            smallerBefore[k] = met.Below(rank[k]);
            met.Add(rank[k]);
        }
    }

    // The run of one key kept as a list whose head is at index head: joining the end of the run
    // is an insertion just before the head, a rotation moves the head on. The insertions' indices
    // are known in row order; placed from the last to the first, each row takes the free place
    // of its index in its block, since the rows inserted after it are the ones that moved it.
    std::vector<int> &insertAt = rank; // each row's rank is no longer needed once counted
    std::vector<int> order(n); // order[p]: the row that ends at place p
    FreePlaces freePlaces(n);
    for (std::size_t r = 0; r < rankCount; ++r) {
        const int start = blockStart[r];
        const int size = blockStart[r + 1] - start;
        int head = 0;
        for (int t = 0; t < size; ++t) {
            const int row = byRank[start + t];
            if (t > 0)
                head = (head + smallerBefore[row] - smallerBefore[byRank[start + t - 1]]) % t;
            insertAt[t] = head;
            head = (head + 1) % (t + 1);
        }
        // Rows of smaller keys after the last row of this one rotate the run further.
        head = (head + start - smallerBefore[byRank[start + size - 1]]) % size;
        freePlaces.Reset(size);
        for (int t = size - 1; t >= 0; --t) {
            const std::size_t place = freePlaces.Find(insertAt[t] + 1);
            order[start + place] = byRank[start + t];
            freePlaces.Take(place);
        }
        std::rotate(order.begin() + start, order.begin() + start + head,
                    order.begin() + start + size);
    }

    // Rows move along the cycles of the permutation, one at a time.
    for (std::size_t p = 0; p < n; ++p) {
        if (order[p] == static_cast<int>(p))
            continue;
        const Row held = rows[first + p];
        std::size_t place = p;
        while (order[place] != static_cast<int>(p)) {
            const std::size_t from = order[place];
            rows[first + place] = rows[first + from];
            order[place] = static_cast<int>(place);
            place = from;
        }
        rows[first + place] = held;
        order[place] = static_cast<int>(place);
    }
}
