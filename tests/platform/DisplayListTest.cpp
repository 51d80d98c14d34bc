// Event dispatch order and the display list's stage membership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Callback.hpp"
#include "platform/events/EventDispatcher.hpp"

using namespace platform::display;
using platform::events::Event;
using platform::events::EventDispatcher;

// Higher priorities run first and equal ones keep registration order: b and d at 2, then a and c
// at the default, then e at -1, which gives "bdace".
TEST(EventDispatcher, PriorityThenRegistrationOrderAndRemoval) {
    EventDispatcher d;
    std::string order;
    d.addEventListener("x", [&](Event&) { order += "a"; });
    d.addEventListener("x", [&](Event&) { order += "b"; }, false, 2);
    const auto c = d.addEventListener("x", [&](Event&) { order += "c"; });
    d.addEventListener("x", [&](Event&) { order += "d"; }, false, 2);
    d.addEventListener("x", [&](Event&) { order += "e"; }, false, -1);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(order, "bdace");
    EXPECT_EQ(e.target, &d);
    order.clear();
    d.removeEventListener("x", c);
    d.removeEventListener("x", 999999);  // unknown: ignored
    // By now c is gone from "x" and nothing listens to "y", so this call must leave the four
    // remaining listeners as they are.
    d.removeEventListener("y", c);
    d.dispatchEvent(e);
    EXPECT_EQ(order, "bdae");
}

TEST(EventDispatcher, ListenersChangedDuringADispatch) {
    EventDispatcher d;
    std::string order;
    // Declared before the first listener so that the lambda can capture it by reference; the real
    // id is assigned below and read only when the dispatch runs.
    platform::events::ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        order += "1";
        d.removeEventListener("x", second);                           // not called afterwards
        // Priority 5 would place this listener ahead of both others, yet the dispatch already
        // under way must not call it, so the result is "1" without an "n".
        d.addEventListener("x", [&](Event&) { order += "n"; }, false, 5);  // waits for the next
    });
    second = d.addEventListener("x", [&](Event&) { order += "2"; });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(order, "1");
}

TEST(DisplayList, AddedToStageIsDispatchedInsideAddChildToTheSubtree) {
    auto stage = std::make_shared<Stage>(100, 50);
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto grandchild = std::make_shared<Sprite>();
    child->addChild(grandchild);
    parent->addChild(child);  // off stage: nothing yet
    std::vector<std::string> seen;
    // Each listener copies its name and pointer because the loop variables are gone by the time it
    // runs; only `seen` is shared by reference.
    for (auto [obj, name] : {std::pair{parent.get(), "parent"}, {child.get(), "child"}, {grandchild.get(), "grandchild"}})
        obj->addEventListener(Event::ADDED_TO_STAGE, [&seen, n = std::string(name), target = obj](Event&) {
            // The stage has to be set before the event goes out, so a listener can already use it,
            // at any depth.
            EXPECT_NE(target->stage(), nullptr);
            seen.push_back(n);
        });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(grandchild->stage(), nullptr);
    // The list is checked right after this call with no frame in between, so every event must be
    // sent before addChild returns, ancestors first.
    stage->addChild(parent);
    EXPECT_EQ(seen, (std::vector<std::string>{"parent", "child", "grandchild"}));
    EXPECT_EQ(grandchild->stage(), stage.get());
    // Adding below an on-stage container reaches the new child at once.
    auto late = std::make_shared<Sprite>();
    bool lateSeen = false;
    late->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { lateSeen = true; });
    child->addChildAt(late, 0);
    EXPECT_TRUE(lateSeen);
    EXPECT_EQ(child->getChildAt(0), late);
    // Only the link to the stage is cut: parent still holds child, which is why adding parent to
    // child below would close a loop.
    stage->removeChild(parent);
    EXPECT_EQ(grandchild->stage(), nullptr);
    EXPECT_THROW(child->addChild(parent), std::invalid_argument);  // would hold its own ancestor
}

TEST(DisplayList, ScrollRectGetterReturnsACopy) {
    Sprite s;
    s.setScrollRect(platform::geom::Rectangle(0, 0, 10, 10));
    auto r = s.scrollRect();
    // The 99 lands in the caller's rectangle only; a fresh read from the sprite still gives 10.
    r->width = 99;
    EXPECT_EQ(s.scrollRect()->width, 10);
}

TEST(Callback, CalledInOrderAndRemovable) {
    platform::events::Callback<int> cb;
    std::vector<int> got;
    cb.add([&](int v) { got.push_back(v); });
    const auto id = cb.add([&](int v) { got.push_back(v * 10); });
    cb.dispatch(1);
    cb.remove(id);
    // With the second listener removed only 2 is added; a 20 in the result would mean it still
    // ran.
    cb.dispatch(2);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
}
