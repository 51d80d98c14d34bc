#pragma once
// A fixed-capacity ring buffer: pushing onto a full buffer overwrites the oldest element.
// Elements are addressed from the oldest (index 0) to the newest (length - 1); reads outside
// that range give none. The buffer owns one iterator that every walk reuses, so iterating
// allocates nothing (and restarting a walk restarts that one iterator).
//
// A capacity below 1 makes a buffer that holds nothing: pushes are dropped and every read
// gives none, instead of dividing by a zero capacity. `pos` is kept reduced modulo the capacity
// after each overwrite, so it never overflows; the element order is unchanged by that.

#include <cstdint>
#include <optional>
#include <vector>

#include "num/Numbers.hpp"

namespace rovurivo::utils {

template <class T>
class CircularBuffer;

template <class T>
class CircularBufferIterator {
public:
    explicit CircularBufferIterator(const CircularBuffer<T>& b) : buffer(&b) {}

    bool hasNext() const { return i < buffer->get_length(); }
    // The element at the current position (none outside 0 .. length - 1); the position
    // advances in every case.
    std::optional<T> next() { return buffer->get(i++); }
    void reset(std::int32_t to) { i = to; }

    const CircularBuffer<T>* buffer;
    std::int32_t i = 0;
};

template <class T>
class CircularBuffer final {
public:
    explicit CircularBuffer(std::int32_t capacity)
        : data(static_cast<std::size_t>(capacity > 0 ? capacity : 0)), _iterator(*this) {}
    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;

    void push(T val) {
        const std::int32_t cap = get_maxLength();
        if (cap < 1) return;
        data[static_cast<std::size_t>(num::mod(num::add(pos, len), cap))] = std::move(val);
        if (len < cap) {
            ++len;
        } else {
            pos = num::mod(num::add(pos, 1), cap);
        }
    }

    std::optional<T> pop() {
        if (len < 1) return std::nullopt;
        --len;
        return data[static_cast<std::size_t>(index(len))];
    }

    std::optional<T> get(std::int32_t i) const {
        if (i < 0 || i >= len) return std::nullopt;
        return data[static_cast<std::size_t>(index(i))];
    }

    // The slot of element i, with no range check (a negative sum gives a negative slot).
    std::int32_t index(std::int32_t i) const {
        const std::int32_t cap = get_maxLength();
        if (cap < 1) return 0;
        return num::mod(num::add(pos, i), cap);
    }

    void clear() {
        len = 0;
        pos = 0;
    }

    CircularBufferIterator<T>& iterator() {
        _iterator.i = 0;
        return _iterator;
    }
    // The shared iterator positioned at `start`.
    CircularBufferIterator<T>& slice(std::int32_t start) {
        _iterator.i = start;
        return _iterator;
    }

    std::int32_t get_length() const { return len; }
    std::int32_t get_maxLength() const { return static_cast<std::int32_t>(data.size()); }
    std::optional<T> get_first() const { return len == 0 ? std::nullopt : get(0); }
    std::optional<T> get_last() const { return len == 0 ? std::nullopt : get(len - 1); }

    std::int32_t pos = 0;
    std::int32_t len = 0;
    std::vector<T> data;

private:
    CircularBufferIterator<T> _iterator;
};

}  // namespace rovurivo::utils
