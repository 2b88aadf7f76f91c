#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

// Elements end to end in one block that doubles when full. Unlike a vector, room handed out is
// not filled: it is written before it is read. The string table keeps its rows' texts and cell
// ends in two of them.
template<typename T>
class Arena
{
public:
    Arena() = default;
    Arena(const Arena &other) { *this = other; }
    Arena(Arena &&other) noexcept { *this = std::move(other); }
    Arena &operator=(const Arena &other)
    {
        if (this != &other) {
            block.reset(other.count == 0 ? nullptr : new T[other.count]);
            std::copy(other.data(), other.data() + other.count, block.get());
            count = room = other.count;
        }
        return *this;
    }
    Arena &operator=(Arena &&other) noexcept
    {
        block = std::move(other.block);
        count = std::exchange(other.count, 0);
        room = std::exchange(other.room, 0);
        return *this;
    }

    T *data() { return block.get(); }
    const T *data() const { return block.get(); }
    std::size_t size() const { return count; }
    std::size_t Capacity() const { return room; }
    T &operator[](std::size_t i) { return block[i]; }
    const T &operator[](std::size_t i) const { return block[i]; }
    // n more elements at the end, left as they are; returns where they start.
    std::size_t Extend(std::size_t n)
    {
        if (room - count < n)
            Reserve(count + n < 2 * room ? 2 * room : count + n);
        const std::size_t start = count;
        count += n;
        return start;
    }
    void Reserve(std::size_t total)
    {
        if (total <= room)
            return;
        std::unique_ptr<T[]> grown(new T[total]);
        std::copy(data(), data() + count, grown.get());
        block = std::move(grown);
        room = total;
    }

private:
    std::unique_ptr<T[]> block;
    std::size_t count = 0;
    std::size_t room = 0;
};
