// The ring buffer reached by name: creation with a bounded capacity, its members and shared
// iterator, pushes checked against each element type, and an iterator kept past its buffer.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/utils/CircularBuffer.hpp"
#include "support/ErrorOf.hpp"

namespace {

using dynamic::Dynamic;
using testsupport::errorOf;
using rovurivo::utils::CircularBuffer;

// Drives ring buffers and their iterator through by-name calls, and compares values and whole
// error texts. SetUp registers the engine classes first, since creation by name looks the class up
// in the global registry. Each buffer hands out one iterator that its walks share, so a walk has
// to follow directly on the call that positioned it. Buffers made in C++ with a fixed element type
// are wrapped as Dynamic values and go through the same calls as those created by name.
class CircularBufferByName : public ::testing::Test {
protected:
    void SetUp() override { rovurivo::registerEngineClasses(dynamic::Registry::global()); }

    // The elements a walk of the shared iterator yields by name.
    static std::vector<Dynamic> walk(const Dynamic& it) {
        std::vector<Dynamic> out;
        // The guard ends the walk after 100 elements, so an iterator whose hasNext stays true
        // fails a comparison instead of hanging the test. The buffers walked here hold 3 at most.
        for (int guard = 0; dynamic::call(it, "hasNext", {}).toBool() && guard < 100; ++guard)
            out.push_back(dynamic::call(it, "next", {}));
        return out;
    }
};

TEST_F(CircularBufferByName, CapacityIsAWholeNumberOfSlotsWithinTheBound) {
    // Both ends of the range are tried from either side: 0 and 1, 65536 and 65537. Null and text
    // get a different message from a number out of range, and the text "15" is not converted.
    const struct {
        Dynamic capacity;
        const char* error;  // null: made
    } cases[] = {
        {Dynamic(0), "new rovurivo.utils.CircularBuffer: the capacity must be from 1 to 65536, not 0"},
        {Dynamic(-3), "new rovurivo.utils.CircularBuffer: the capacity must be from 1 to 65536, not -3"},
        {Dynamic(65537), "new rovurivo.utils.CircularBuffer: the capacity must be from 1 to 65536, not 65537"},
        {Dynamic(1e300), "new rovurivo.utils.CircularBuffer: the capacity must be from 1 to 65536, not 1e+300"},
        {Dynamic(std::numeric_limits<double>::quiet_NaN()),
         "new rovurivo.utils.CircularBuffer: the capacity must be from 1 to 65536, not NaN"},
        {Dynamic(0.5), "new rovurivo.utils.CircularBuffer: the capacity must be from 1 to 65536, not 0.5"},
        {Dynamic(), "new rovurivo.utils.CircularBuffer: the capacity must be a number, not Null"},
        {Dynamic("15"), "new rovurivo.utils.CircularBuffer: the capacity must be a number, not String"},
        {Dynamic(1), nullptr},
        {Dynamic(2.9), nullptr},
        {Dynamic(65536), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity.toString());
        if (c.error) {
            EXPECT_EQ(errorOf([&] { dynamic::create("rovurivo.utils.CircularBuffer", {c.capacity}); }), c.error);
        } else {
            const Dynamic b = dynamic::create("rovurivo.utils.CircularBuffer", {c.capacity});
            // A fraction is cut, so 2.9 makes 2 slots, yet 0.5 is refused because it lies below 1.
            // Only accepted capacities reach this cast; for NaN or 1e300 it would be undefined.
            EXPECT_EQ(dynamic::get(b, "maxLength").toInt(), static_cast<std::int32_t>(c.capacity.toFloat()));
            EXPECT_EQ(dynamic::get(b, "length").toInt(), 0);
        }
    }
}

TEST_F(CircularBufferByName, MembersWalkOldestToNewest) {
    const Dynamic b = dynamic::create("rovurivo.utils.CircularBuffer", {Dynamic(3)});
    EXPECT_TRUE(dynamic::instanceOf(b, "rovurivo.utils.CircularBuffer"));
    // Read only while empty: no element yet, first and last are null rather than a stale slot.
    EXPECT_TRUE(dynamic::get(b, "last").isNull());
    EXPECT_TRUE(dynamic::get(b, "first").isNull());
    // A pop on an empty buffer gives null and is no error.
    EXPECT_TRUE(dynamic::call(b, "pop", {}).isNull());
    // Four pushes into three slots: "d" takes the place of "a", the oldest, so the length stays 3
    // and the order is b, c, d.
    for (const char* s : {"a", "b", "c", "d"}) dynamic::call(b, "push", {Dynamic(s)});
    EXPECT_EQ(dynamic::get(b, "length").toInt(), 3);
    EXPECT_EQ(dynamic::get(b, "first"), Dynamic("b"));
    EXPECT_EQ(dynamic::get(b, "last"), Dynamic("d"));
    EXPECT_EQ(dynamic::call(b, "get", {Dynamic(0)}), Dynamic("b"));
    // Valid positions are 0 to 2 here; one past either end reads as null.
    EXPECT_TRUE(dynamic::call(b, "get", {Dynamic(3)}).isNull());
    EXPECT_TRUE(dynamic::call(b, "get", {Dynamic(-1)}).isNull());
    // Position 0 is the oldest element, and index gives the slot it lies in. With a, b and c in
    // slots 0, 1 and 2 and "d" written over slot 0, "b" is in slot 1.
    EXPECT_EQ(dynamic::call(b, "index", {Dynamic(0)}), Dynamic(1));

    const Dynamic it = dynamic::call(b, "iterator", {});
    EXPECT_TRUE(dynamic::instanceOf(it, "rovurivo.utils._CircularBuffer.CircularBufferIterator"));
    EXPECT_EQ(walk(it), (std::vector<Dynamic>{Dynamic("b"), Dynamic("c"), Dynamic("d")}));
    // The one shared iterator, restarted by every walk.
    EXPECT_EQ(dynamic::call(b, "slice", {Dynamic(1)}).objectPtr(), it.objectPtr());
    // The slice call above moved this same iterator to position 1, so the walk starts at "c"
    // although the handle was taken earlier.
    EXPECT_EQ(walk(it), (std::vector<Dynamic>{Dynamic("c"), Dynamic("d")}));
    // A negative start is not clamped: position -1 yields null, then the walk goes on through
    // positions 0 to 2.
    EXPECT_EQ(walk(dynamic::call(b, "slice", {Dynamic(-1)})), (std::vector<Dynamic>{Dynamic(), Dynamic("b"),
                                                                                    Dynamic("c"), Dynamic("d")}));
    EXPECT_EQ(dynamic::get(it, "buffer").objectPtr(), b.objectPtr());
    // A position at the top of the 32-bit range steps on without overflowing.
    dynamic::call(it, "reset", {Dynamic(std::numeric_limits<std::int32_t>::max())});
    EXPECT_FALSE(dynamic::call(it, "hasNext", {}).toBool());
    EXPECT_TRUE(dynamic::call(it, "next", {}).isNull());
    // The step wraps round: 2147483647 plus one reads as -2147483648.
    EXPECT_EQ(dynamic::get(it, "i").toInt(), std::numeric_limits<std::int32_t>::min());

    // Pop takes the newest element, not the oldest, so b and c are left for clear to remove.
    EXPECT_EQ(dynamic::call(b, "pop", {}), Dynamic("d"));
    dynamic::call(b, "clear", {});
    EXPECT_EQ(dynamic::get(b, "length").toInt(), 0);
    EXPECT_TRUE(dynamic::get(b, "last").isNull());
    EXPECT_EQ(errorOf([&] { dynamic::call(b, "get", {Dynamic("0")}); }),
              "rovurivo.utils.CircularBuffer.get: the index must be a number, not String");
}

// Each buffer keeps to its element type: a value it cannot hold is refused naming push and the
// type, and the buffer is unchanged.
TEST_F(CircularBufferByName, APushOfTheWrongElementTypeIsRefused) {
    // The first two buffers take their element type from the C++ template: numbers or null for
    // one, text for the other. One created by name takes mixed plain values but no objects or
    // arrays, not even itself.
    const Dynamic samples(std::make_shared<CircularBuffer<std::optional<double>>>(4));
    const Dynamic lines(std::make_shared<CircularBuffer<std::string>>(4));
    const Dynamic plain = dynamic::create("rovurivo.utils.CircularBuffer", {Dynamic(4)});
    const Dynamic other = dynamic::create("rovurivo.utils.CircularBuffer", {Dynamic(2)});
    const struct {
        Dynamic buffer;
        Dynamic value;
        const char* error;  // null: taken
    } cases[] = {
        {samples, Dynamic(2), nullptr},
        {samples, Dynamic(), nullptr},  // an absent sample
        {samples, Dynamic("7"), "rovurivo.utils.CircularBuffer.push: expected Float, got String"},
        {samples, Dynamic(true), "rovurivo.utils.CircularBuffer.push: expected Float, got Bool"},
        {lines, Dynamic("a line"), nullptr},
        {lines, Dynamic(3), "rovurivo.utils.CircularBuffer.push: expected String, got Int"},
        {lines, Dynamic(), "rovurivo.utils.CircularBuffer.push: expected String, got Null"},
        {plain, Dynamic(1.5), nullptr},
        {plain, Dynamic("text"), nullptr},
        {plain, other,
         "rovurivo.utils.CircularBuffer.push: expected a number, a text, a Bool or null, got an object of "
         "rovurivo.utils.CircularBuffer"},
        {plain, plain,
         "rovurivo.utils.CircularBuffer.push: expected a number, a text, a Bool or null, got an object of "
         "rovurivo.utils.CircularBuffer"},
        {plain, Dynamic::array({Dynamic(1)}),
         "rovurivo.utils.CircularBuffer.push: expected a number, a text, a Bool or null, got Array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        // The cases share their buffers and run in order, so the length before each push is read
        // afresh; a refused push must leave it as it was.
        const std::int32_t before = dynamic::get(c.buffer, "length").toInt();
        if (c.error) {
            EXPECT_EQ(errorOf([&] { dynamic::call(c.buffer, "push", {c.value}); }), c.error);
            EXPECT_EQ(dynamic::get(c.buffer, "length").toInt(), before);
        } else {
            dynamic::call(c.buffer, "push", {c.value});
            // The sample pushed as Int 2 is read back from a buffer of doubles, so this comparison
            // has to treat 2 and 2.0 as equal.
            EXPECT_EQ(dynamic::get(c.buffer, "last"), c.value);
        }
    }
    // Two of the four samples were taken, 2 and then null. Nothing has been overwritten, so the
    // first is still 2, and the refused pushes left no trace.
    EXPECT_EQ(dynamic::get(samples, "first"), Dynamic(2.0));
}

// A script can keep the shared iterator after its buffer is gone: it then walks nothing and
// says why when asked for an element, instead of reading the freed buffer.
TEST_F(CircularBufferByName, AnIteratorKeptPastItsBufferReadsNothing) {
    // Declared outside the block so that it outlives the buffer, whose last handle goes at the
    // closing brace. The iterator therefore must not keep its buffer alive.
    Dynamic it;
    {
        Dynamic b = dynamic::create("rovurivo.utils.CircularBuffer", {Dynamic(2)});
        dynamic::call(b, "push", {Dynamic("x")});
        it = dynamic::call(b, "iterator", {});
        // Shows that there was an element to walk, so the false after the block comes from the
        // buffer's end and not from an empty buffer.
        EXPECT_TRUE(dynamic::call(it, "hasNext", {}).toBool());
    }
    EXPECT_FALSE(dynamic::call(it, "hasNext", {}).toBool());
    EXPECT_TRUE(dynamic::get(it, "buffer").isNull());
    EXPECT_EQ(errorOf([&] { dynamic::call(it, "next", {}); }),
              "rovurivo.utils._CircularBuffer.CircularBufferIterator.next: the buffer it walked is gone");

    // The same for a typed buffer walked from C++.
    auto typed = std::make_shared<CircularBuffer<std::string>>(2);
    typed->push("y");
    auto& kept = typed->iterator();
    // The reference above owns nothing. This handle, taken before the buffer is released, keeps
    // the iterator alive for the two calls that follow.
    const auto hold = typed->iteratorObject();
    typed.reset();
    EXPECT_FALSE(kept.hasNext());
    // From C++ the lost buffer reads as an empty optional, where the by-name call above raises an
    // error.
    EXPECT_EQ(kept.next(), std::nullopt);
}

}  // namespace
