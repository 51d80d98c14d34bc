// Values, their conversions, text form and equality; records and maps.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/StringMap.hpp"

using dynamic::Dynamic;

TEST(DynamicText, NumbersFollowTheNumberToTextRule) {
    const double inf = std::numeric_limits<double>::infinity();
    // The sum 0.1 + 0.2 is slightly more than 0.3 as a double, so its row fails if the text
    // carries all 17 digits. The rows for 123456789012345.0 and 1e+15 fix where plain digits give
    // way to an exponent. The unsigned 0xFFFFFFFF reads as -1 because an integer value is a signed
    // 32-bit one.
    const struct {
        Dynamic value;
        const char* text;
    } cases[] = {
        {Dynamic(60.0), "60"},
        {Dynamic(59.99), "59.99"},
        {Dynamic(0.5), "0.5"},
        {Dynamic(1234.56), "1234.56"},
        {Dynamic(1e-05), "1e-05"},
        {Dynamic(0.0001), "0.0001"},
        {Dynamic(1e+15), "1e+15"},
        {Dynamic(123456789012345.0), "123456789012345"},
        {Dynamic(0.1 + 0.2), "0.3"},
        {Dynamic(-0.0), "0"},
        {Dynamic(std::nan("")), "NaN"},
        {Dynamic(inf), "Infinity"},
        {Dynamic(-inf), "-Infinity"},
        {Dynamic(60), "60"},
        {Dynamic(-2147483647 - 1), "-2147483648"},
        {Dynamic(0xFFFFFFFFu), "-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString(), c.text) << c.text;
}

TEST(DynamicText, OtherKinds) {
    EXPECT_EQ(Dynamic().toString(), "null");
    EXPECT_EQ(Dynamic(true).toString(), "true");
    EXPECT_EQ(Dynamic("x y").toString(), "x y");
    // Arrays join their elements with a bare comma, while the record below puts a space after its
    // commas and colons.
    EXPECT_EQ(Dynamic::array({Dynamic(1), Dynamic(2.5), Dynamic("a")}).toString(), "[1,2.5,a]");
    auto r = Dynamic::record();
    r.asRecord()->set("x", Dynamic(1));
    r.asRecord()->set("y", Dynamic());
    EXPECT_EQ(r.toString(), "{x: 1, y: null}");
}

TEST(DynamicText, AnArrayHoldingItselfPrintsWithoutEndlessRecursion) {
    Dynamic a = Dynamic::array({Dynamic(1)});
    // The array is shared, so the pushed copy of a refers to the same array and closes a cycle.
    a.asArray()->push_back(a);
    const std::string text = a.toString();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("[1,[1,[1,", 0), 0u);
    EXPECT_NE(text.find("..."), std::string::npos);
    a.asArray()->clear();  // break the cycle so the array is freed
}

TEST(DynamicConversion, TruthIntegerAndFloatValues) {
    const double nan = std::nan("");
    // Truth follows the integer value for numbers: 0.5 truncates to 0 and is false, while NaN
    // converts to the lowest integer and is true. Strings and records are true even though their
    // integer value is 0. For 3e9 the low 32 bits are 3000000000 - 4294967296 = -1294967296.
    const struct {
        Dynamic value;
        bool truth;
        std::int32_t integer;
        double number;  // NaN: not a number
    } cases[] = {
        {Dynamic(), false, 0, 0.0},
        {Dynamic(false), false, 0, 0.0},
        {Dynamic(true), true, 1, 1.0},
        {Dynamic(0), false, 0, 0.0},
        {Dynamic(-7), true, -7, -7.0},
        {Dynamic(0.5), false, 0, 0.5},       // the integer value of 0.5 is 0
        {Dynamic(-1.9), true, -1, -1.9},     // truncated toward zero
        {Dynamic(3e9), true, -1294967296, 3e9},  // beyond 32 bits: the low 32 bits
        {Dynamic(nan), true, -2147483647 - 1, nan},
        {Dynamic(""), true, 0, nan},
        {Dynamic("12"), true, 0, nan},       // strings are not numbers
        {Dynamic::record(), true, 0, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString() + " " + std::string(c.value.typeName()));
        EXPECT_EQ(c.value.toBool(), c.truth);
        EXPECT_EQ(c.value.toInt(), c.integer);
        // NaN compares unequal to itself, so EXPECT_EQ could not check these rows.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(c.value.toFloat()));
        else
            EXPECT_EQ(c.value.toFloat(), c.number);
    }
}

TEST(DynamicConversion, BoolAndIntAreDistinctKinds) {
    EXPECT_TRUE(Dynamic(true).isBool());
    EXPECT_FALSE(Dynamic(true).isNumber());
    EXPECT_TRUE(Dynamic(1).isInt());
    EXPECT_TRUE(Dynamic(1.0).isFloat());
    // The two differ although toInt gives 1 for both.
    EXPECT_NE(Dynamic(true), Dynamic(1));
}

TEST(DynamicEquality, NumbersByValueStringsByValueRestByIdentity) {
    EXPECT_EQ(Dynamic(1), Dynamic(1.0));
    EXPECT_EQ(Dynamic(-0.0), Dynamic(0));
    EXPECT_NE(Dynamic(std::nan("")), Dynamic(std::nan("")));
    EXPECT_NE(Dynamic(1), Dynamic(1.5));
    EXPECT_EQ(Dynamic(std::string("ab")), Dynamic("ab"));
    EXPECT_NE(Dynamic("1"), Dynamic(1));
    EXPECT_EQ(Dynamic(), Dynamic(nullptr));
    EXPECT_NE(Dynamic(), Dynamic(0));
    EXPECT_NE(Dynamic(), Dynamic(false));
    auto a = Dynamic::array({Dynamic(1)});
    EXPECT_EQ(a, a);
    // Equal contents are not enough for arrays; only the same shared array compares equal.
    EXPECT_NE(a, Dynamic::array({Dynamic(1)}));
    EXPECT_NE(Dynamic::record(), Dynamic::record());
}

TEST(DynamicArray, IsShared) {
    Dynamic a = Dynamic::array();
    Dynamic b = a;
    // Pushing through b has to show in a, because copying the value copies a reference to the
    // array and not its elements.
    b.asArray()->push_back(Dynamic(5));
    ASSERT_EQ(a.asArray()->size(), 1u);
    EXPECT_EQ((*a.asArray())[0], Dynamic(5));
}

TEST(DynamicAssignment, ANewValueReachedOnlyThroughTheOldOneSurvives) {
    // Each case replaces a value with one of its own elements, of the same kind and of
    // another, by copy and by move: the element must be taken before the old value goes.
    for (const bool move : {false, true})
        for (const Dynamic& inner : {Dynamic::array({7}), Dynamic("seven"), Dynamic(7)}) {
            Dynamic v = Dynamic::array({inner});
            // The reference points into the array that v itself keeps alive. If the assignment
            // released that array first, element would be destroyed before it was read.
            Dynamic& element = (*v.asArray())[0];
            if (move)
                v = std::move(element);
            else
                v = element;
            // The comparison is with inner, because v no longer holds the array and element must
            // not be used after the assignment.
            EXPECT_EQ(v.type(), inner.type());
            EXPECT_EQ(v.toString(), inner.toString());
        }
    // A copy owns its text: replacing it leaves the original alone.
    const Dynamic t("text");
    Dynamic copy = t;
    copy = Dynamic(3);
    EXPECT_TRUE(copy.isInt());
    EXPECT_EQ(t.toString(), "text");
}

TEST(DynamicRecord, KeepsFieldsInInsertionOrder) {
    dynamic::Record r;
    r.set("b", Dynamic(1));
    r.set("a", Dynamic(2));
    r.set("c", Dynamic(3));
    r.set("a", Dynamic(4));  // an existing field keeps its place
    EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(r.get("a"), Dynamic(4));
    EXPECT_TRUE(r.get("missing").isNull());
    EXPECT_TRUE(r.remove("b"));
    EXPECT_FALSE(r.remove("b"));
    // Once removed, a field has lost its place, so setting it again puts it last.
    r.set("b", Dynamic(5));
    EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"a", "c", "b"}));
}

TEST(DynamicMap, PresenceIsDistinctFromNull) {
    dynamic::StringMap m;
    m.set("f", Dynamic());
    EXPECT_TRUE(m.exists("f"));
    EXPECT_FALSE(m.exists("g"));
    // get answers null both for a missing key and for a stored null; only exists tells them apart.
    EXPECT_TRUE(m.get("g").isNull());
    m.set("f", Dynamic(2));
    EXPECT_EQ(m.get("f"), Dynamic(2));
    EXPECT_EQ(m.size(), 1u);
}

TEST(DynamicCall, CallingANonFunctionFails) {
    try {
        Dynamic(3).call({});
        // Reached only when call returns without throwing; otherwise the test would pass without
        // checking the message.
        FAIL() << "no error";
    } catch (const dynamic::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot call a value of type Int (3)");
    }
}
