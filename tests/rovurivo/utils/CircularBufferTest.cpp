// CircularBuffer: wrap-around, pops and slices, the shared iterator, and capacities below one.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rovurivo/utils/CircularBuffer.hpp"

using rovurivo::utils::CircularBuffer;

namespace {
// The iterator is taken by reference, so walking uses it up for everyone who holds it. Elements
// are optional because a slice can cover positions where nothing is stored.
std::vector<std::optional<std::string>> walk(rovurivo::utils::CircularBufferIterator<std::string>& it) {
    std::vector<std::optional<std::string>> out;
    while (it.hasNext()) out.push_back(it.next());
    return out;
}
using Items = std::vector<std::optional<std::string>>;
}  // namespace

TEST(CircularBuffer, WrapAroundPopAndSlices) {
    CircularBuffer<std::string> b(3);
    // The fourth push finds all three slots taken and overwrites "a". The oldest element is then
    // "b" in slot 1, which is why pos is 1.
    for (const char* s : {"a", "b", "c", "d"}) b.push(s);
    EXPECT_EQ(b.get_length(), 3);
    EXPECT_EQ(b.get_first(), "b");
    EXPECT_EQ(b.get_last(), "d");
    EXPECT_EQ(b.get(0), "b");
    EXPECT_EQ(b.get(2), "d");
    EXPECT_EQ(b.get(3), std::nullopt);
    EXPECT_EQ(b.get(-1), std::nullopt);
    EXPECT_EQ(b.pos, 1);
    EXPECT_EQ(walk(b.iterator()), (Items{"b", "c", "d"}));
    EXPECT_EQ(walk(b.slice(1)), (Items{"c", "d"}));
    // A negative start is not clamped: positions -2 and -1 come first and read as empty, followed
    // by the three stored elements.
    EXPECT_EQ(walk(b.slice(-2)), (Items{std::nullopt, std::nullopt, "b", "c", "d"}));
    // index() turns a position counted from the oldest element into a slot: with pos at 1,
    // positions 0, 1 and 2 map to slots 1, 2 and 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.index(i), (1 + i) % 3);

    EXPECT_EQ(b.pop(), "d");
    EXPECT_EQ(b.get_length(), 2);
    EXPECT_EQ(b.get_last(), "c");
    // The pop freed one slot, so this push overwrites nothing and "b" stays the oldest.
    b.push("e");
    EXPECT_EQ(walk(b.iterator()), (Items{"b", "c", "e"}));

    // Many overwrites keep the order (pos stays reduced instead of growing without bound).
    for (int i = 0; i < 1000; ++i) b.push(std::to_string(i));
    EXPECT_EQ(walk(b.iterator()), (Items{"997", "998", "999"}));
    EXPECT_LT(b.pos, 3);

    b.clear();
    EXPECT_EQ(b.get_length(), 0);
    EXPECT_EQ(b.pop(), std::nullopt);
    EXPECT_EQ(b.get_first(), std::nullopt);
    EXPECT_EQ(b.get_last(), std::nullopt);
    b.push("x");
    // Slot 0 for the first element shows that clear() also put the start position back, which had
    // moved above.
    EXPECT_EQ(b.index(0), 0);

    CircularBuffer<double> five(5);
    // The remainder in C++ keeps the sign of its left operand, so -3 stays -3 and does not wrap to
    // 2.
    EXPECT_EQ(five.index(-3), -3);
}

TEST(CircularBuffer, RestartingTheSharedIteratorEndsTheOuterWalk) {
    CircularBuffer<std::string> b(3);
    for (const char* s : {"a", "b", "c"}) b.push(s);
    int outer = 0;
    // iterator() restarts and returns one object owned by the buffer. The inner walk runs that
    // same object to its end, so the outer loop stops after one round instead of three.
    auto& it = b.iterator();
    while (it.hasNext()) {
        it.next();
        ++outer;
        walk(b.iterator());
    }
    EXPECT_EQ(outer, 1);
}

TEST(CircularBuffer, CapacityBelowOneHoldsNothing) {
    for (int cap : {0, -4}) {
        CircularBuffer<double> b(cap);
        b.push(1.5);
        EXPECT_EQ(b.get_length(), 0);
        EXPECT_EQ(b.get_maxLength(), 0);
        EXPECT_EQ(b.get(0), std::nullopt);
        EXPECT_EQ(b.pop(), std::nullopt);
        EXPECT_EQ(b.get_first(), std::nullopt);
        // With a capacity of 0 a plain remainder would divide by zero, so index() has to give 0
        // here without it.
        EXPECT_EQ(b.index(2), 0);
        EXPECT_FALSE(b.iterator().hasNext());
    }
}
