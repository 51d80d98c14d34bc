// List and record literals that a script makes, uses and drops reuse their storage: a steady
// call that evaluates them allocates nothing, while a literal that is kept stays its own. The
// global allocation functions of this test program count their calls.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "dynamic/Function.hpp"
#include "dynamic/Record.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"

#include "support/CountingAllocator.hpp"

namespace {

using dynamic::Dynamic;

// The shape of the game's scripts: a helper called with a list literal, a record literal read
// and dropped, a nested literal.
constexpr const char* kScript = R"(
function clamp(a) {
    var v = a[0];
    if (v < a[1]) return a[1];
    if (v > a[2]) return a[2];
    return v;
}
function frame(p) {
    var step = clamp([(0.5 - p) * 6, -1.5, 1.5]);
    var r = {x: step, y: [p, {z: 2}]};
    return r.x + r.y[1].z;
}
var kept = [];
function keep(i) { kept.push([i, {n: i}]); }
)";

TEST(LiteralStorage, SteadyLiteralsAllocateNothingAndKeptOnesStayTheirOwn) {
    hscript::Parser parser;
    auto program = parser.parse(kScript, "literals.hx");
    hscript::Interp interp;
    interp.execute(program);
    const Dynamic frame = interp.variables->get("frame");
    const Dynamic keep = interp.variables->get("keep");

    for (int i = 0; i < 20; ++i) frame.call({Dynamic(0.25)});
    const long before = testsupport::allocations.load();
    Dynamic last;
    for (int i = 0; i < 200; ++i) last = frame.call({Dynamic(0.25)});
    if (VANTOR_COUNT_ALLOCATIONS) {
        EXPECT_EQ(testsupport::allocations.load() - before, 0);
    }
    EXPECT_EQ(last, Dynamic(3.5));

    // Literals kept by the script are never handed out again while held, however many
    // literals come and go in between.
    for (std::int32_t i = 0; i < 300; ++i) {
        keep.call({Dynamic(i)});
        frame.call({Dynamic(0.0)});
    }
    const auto kept = interp.variables->get("kept").asArray();
    ASSERT_EQ(kept->size(), 300u);
    for (std::int32_t i = 0; i < 300; ++i) {
        const auto item = (*kept)[static_cast<std::size_t>(i)].asArray();
        ASSERT_TRUE(item);
        ASSERT_EQ(item->size(), 2u);
        EXPECT_EQ((*item)[0], Dynamic(i));
        EXPECT_EQ((*item)[1].asRecord()->get("n"), Dynamic(i));
    }
}

TEST(LiteralStorage, AWeakHoldOnADroppedLiteralExpires) {
    hscript::Parser parser;
    auto program = parser.parse("function make(i) { return [i]; }", "literals.hx");
    hscript::Interp interp;
    interp.execute(program);
    const Dynamic make = interp.variables->get("make");
    std::weak_ptr<dynamic::Array> weak = make.call({Dynamic(1)}).asArray();
    EXPECT_TRUE(weak.expired());
    const auto next = make.call({Dynamic(2)}).asArray();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ((*next)[0], Dynamic(2));
}

}  // namespace
