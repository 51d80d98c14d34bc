// Tween lifecycle and the Tweener's intrusive list.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "support/ErrorOf.hpp"

using rovurivo::Tween;
using rovurivo::TweenList;
using rovurivo::Tweener;
using rovurivo::TweenType;

namespace {

// Persist is the default because such a tween stays linked after it ends, so tests that look at it
// afterwards need no special type.
std::shared_ptr<Tween> make(double d, TweenType type = TweenType::Persist) {
    return std::make_shared<Tween>(d, type);
}

using testsupport::errorOf;

}  // namespace

TEST(Tween, ErrorTexts) {
    EXPECT_EQ(errorOf([] { Tween t(-0.5); }), "Tween duration must be positive!");
    EXPECT_EQ(errorOf([] { Tween t(0); }), "");
    TweenList a, b;
    auto t = make(1);
    a.addTween(t);
    EXPECT_EQ(errorOf([&] { a.addTween(t); }), "Cannot add a Tween object more than once.");
    // Being linked is recorded on the tween, not looked up per list, so b refuses a tween that a
    // already holds. A tween can be in one list at a time.
    EXPECT_EQ(errorOf([&] { b.addTween(t); }), "Cannot add a Tween object more than once.");
    EXPECT_EQ(errorOf([&] { b.removeTween(t); }), "Core object does not contain Tween.");
    EXPECT_EQ(errorOf([&] { b.removeTween(make(1)); }), "Core object does not contain Tween.");
}

// With a duration of 0 the start inside addTween completes the tween at once, so onComplete runs
// although onStart never did. Code that pairs the two signals can't rely on seeing both.
TEST(Tween, ZeroDurationCompletesAtStartWithoutStarting) {
    TweenList tw;
    auto t = make(0, TweenType::OneShot);
    std::vector<std::string> log;
    t->onStart.bind([&] { log.push_back("start"); });
    t->onComplete.bind([&] { log.push_back("complete"); });
    tw.addTween(t, true);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(tw.get_hasTween());  // stays linked: only a completion through update removes
}

TEST(Tween, EaseOnlyStrictlyInsideAndEndValueExact) {
    int calls = 0;
    auto t = std::make_shared<Tween>(1.0, TweenType::Persist, nullptr, [&](double v) {
        ++calls;
        return v * v;
    });
    TweenList tw;
    tw.addTween(t, true);
    EXPECT_EQ(t->get_scale(), 0);
    tw.updateTweens(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(t->_t, 0.25);
    // The time would reach 1.25, past the duration of 1, so the ease function is skipped and _t is
    // set to exactly 1. An ease that is slightly off at its end therefore can't spoil the final
    // value.
    tw.updateTweens(0.75);  // overshoot
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->_t, 1);
    EXPECT_EQ(t->_time, 1);  // Persist clamps the time to the duration
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(tw.get_hasTween());
    EXPECT_EQ(t->get_percent(), 1);
}

TEST(Tween, LoopingFiresStartOfNextCycleBeforeComplete) {
    for (TweenType type : {TweenType::Looping, TweenType::PingPong}) {
        TweenList tw;
        auto t = make(1, type);
        std::vector<std::string> log;
        // The tween is captured by reference, since a copied shared_ptr stored in its own callback
        // would keep it alive for good.
        t->onUpdate.bind([&] { log.push_back("update " + std::to_string(t->_t)); });
        t->onStart.bind([&] { log.push_back("start"); });
        t->onComplete.bind([&] { log.push_back("complete"); });
        tw.addTween(t, true);
        // Drops what starting the tween logged, so the comparison below sees the events of one
        // update alone.
        log.clear();
        tw.updateTweens(1.5);
        EXPECT_EQ(log, (std::vector<std::string>{"update 1.000000", "start", "complete"}));
        EXPECT_EQ(t->_time, 0);  // overshoot dropped
        EXPECT_TRUE(t->active);
        // Looping keeps its direction, while PingPong flips it at the end of each leg.
        EXPECT_EQ(t->forward, type == TweenType::Looping);
    }
}

TEST(Tween, PingPongSecondLegRunsBackwards) {
    TweenList tw;
    auto t = make(1, TweenType::PingPong);
    tw.addTween(t, true);
    tw.updateTweens(1);
    // On the way back the time still counts up: at 0.25 of 1 the value is 1 - 0.25 = 0.75.
    tw.updateTweens(0.25);
    EXPECT_DOUBLE_EQ(t->_t, 0.75);
    tw.updateTweens(0.75);
    EXPECT_EQ(t->_t, 0);
    EXPECT_TRUE(t->forward);
}

TEST(Tween, PercentWriteIgnoresDirection) {
    Tween t(2);
    t.forward = false;
    // The setter stores 0.25 * 2 = 0.5 as plain time. The getter takes direction into account and
    // gives 1 - 0.5 / 2 = 0.75, so on a backward tween a written percent doesn't read back
    // unchanged.
    t.set_percent(0.25);
    EXPECT_EQ(t._time, 0.5);
    EXPECT_EQ(t.get_percent(), 0.75);
}

TEST(Tween, OneShotLeavesListBeforeCompleteAndDropsCallbacks) {
    TweenList tw;
    auto t = make(1, TweenType::OneShot);
    bool inListAtComplete = true;
    int lateCalls = 0;
    t->onComplete.bind([&] {
        inListAtComplete = t->_parent != nullptr;
        // The signal's callback list grows while it is being walked, so the walk has to cope with
        // an append from inside a callback.
        t->onComplete.bind([&] { ++lateCalls; });  // bound during the invocation
    });
    tw.addTween(t, true);
    tw.updateTweens(1);
    EXPECT_FALSE(inListAtComplete);
    EXPECT_FALSE(tw.get_hasTween());
    EXPECT_EQ(t->_time, 1);
    EXPECT_EQ(lateCalls, 1);  // called in the same walk, then removed with the others
    EXPECT_TRUE(t->onComplete.callbacks.empty());
}

TEST(Tween, FinishDirectlyKeepsProgress) {
    TweenList tw;
    auto t = make(2);
    tw.addTween(t, true);
    tw.updateTweens(0.5);
    int completes = 0;
    t->onComplete.bind([&] { ++completes; });
    // Called outside an update, finish moves the time to the duration but leaves _t where the last
    // update put it, 0.5 / 2 = 0.25.
    t->finish();
    EXPECT_EQ(t->_time, 2);
    EXPECT_DOUBLE_EQ(t->_t, 0.25);
    EXPECT_FALSE(t->active);
    EXPECT_EQ(completes, 1);
}

TEST(Tweener, OrderNewestFirstAndInactiveSkipped) {
    TweenList tw;
    std::vector<std::string> log;
    auto add = [&](const char* name, bool start) {
        auto t = make(10);
        // The name is captured by value because the callback outlives this call of add.
        t->onUpdate.bind([&log, name] { log.push_back(name); });
        // Set by hand to show that addTween decides: B, added without a start, is still skipped in
        // the first walk.
        t->active = true;
        tw.addTween(t, start);
        return t;
    };
    add("A", true);
    auto b = add("B", false);
    add("C", true);
    tw.updateTweens(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A"}));
    b->start();
    log.clear();
    tw.updateTweens(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
}

TEST(Tweener, CallbacksThatChangeTheListDuringTheWalk) {
    // A: completes (OneShot) and removes the next one; the walk must stay valid and go on.
    struct Case {
        const char* name;
        std::function<void(Tweener&, std::vector<std::shared_ptr<Tween>>&)> action;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"remove next", [](Tweener& tw, auto& ts) { tw.removeTween(ts[1]); }, {"t0", "t2"}},
        {"clear", [](Tweener& tw, auto&) { tw.clearTweens(); }, {"t0"}},
        {"cancel self", [](Tweener&, auto& ts) { ts[0]->cancel(); }, {"t0", "t1", "t2"}},
        {"move next elsewhere", [](Tweener&, auto& ts) {
             // Static, so that t1 is still linked into the other list when the callback returns.
             // The walk must not follow t1 there, and must still reach t2.
             static TweenList other;
             ts[1]->cancel();
             other.addTween(ts[1], true);
         }, {"t0", "t2"}},
        {"re-add self at head", [](Tweener& tw, auto& ts) {
             // Re-adding puts t0 at the head, behind the walk, so it isn't visited a second time
             // and t1 still follows.
             tw.removeTween(ts[0]);
             tw.addTween(ts[0], true);
         }, {"t0", "t1", "t2"}},
        {"add new", [](Tweener& tw, auto&) { tw.addTween(make(5), true); }, {"t0", "t1", "t2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenList tw;
        std::vector<std::shared_ptr<Tween>> ts;
        std::vector<std::string> log;
        for (int i = 2; i >= 0; --i) {  // added t2, t1, t0: walked t0, t1, t2
            auto t = make(10);
            const std::string name = "t" + std::to_string(i);
            t->onUpdate.bind([&log, name] { log.push_back(name); });
            tw.addTween(t, true);
            // Inserted at the front so that ts[i] is the tween named "t" + i, although they are
            // created in descending order.
            ts.insert(ts.begin(), t);
        }
        bool once = true;
        // Bound after the logging callback, so "t0" is in the log before the action changes the
        // list.
        ts[0]->onUpdate.bind([&] {
            if (once) {
                once = false;
                c.action(tw, ts);
            }
        });
        tw.updateTweens(0.1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Tweener, ClearLeavesMembersDetachedAndSilent) {
    TweenList tw;
    auto a = make(1), b = make(1);
    int completes = 0;
    a->onComplete.bind([&] { ++completes; });
    tw.addTween(a, true);
    tw.addTween(b, true);
    tw.clearTweens();
    EXPECT_FALSE(tw.get_hasTween());
    // The test's own pointers keep both tweens alive after the clear, which makes their link
    // fields readable here.
    for (auto& t : {a, b}) {
        EXPECT_FALSE(t->active);
        EXPECT_EQ(t->_parent, nullptr);
        EXPECT_EQ(t->_prev, nullptr);
        EXPECT_EQ(t->_next, nullptr);
    }
    EXPECT_EQ(completes, 0);
    tw.clearTweens();  // empty: nothing happens
}

TEST(Tweener, TweenAddedDuringWalkWaitsForNextWalk) {
    TweenList tw;
    auto a = make(1, TweenType::OneShot);
    auto late = make(10);
    int lateUpdates = 0;
    late->onUpdate.bind([&] { ++lateUpdates; });
    // The new tween goes in at the head while the walk is already past it, so its first update
    // comes with the next call.
    a->onComplete.bind([&] { tw.addTween(late, true); });
    tw.addTween(a, true);
    tw.updateTweens(1);
    EXPECT_EQ(lateUpdates, 0);
    tw.updateTweens(1);
    EXPECT_EQ(lateUpdates, 1);
}

// The list alone keeps its members: whichever leaves (the head, one in the middle, the last),
// the others stay alive and in order, and the tweener's end frees them.
TEST(Tweener, TheListOwnsItsMembers) {
    // Counts from the head: 0 removes held[2], the newest, and 2 removes held[0], the oldest.
    for (std::size_t leaving = 0; leaving < 3; ++leaving) {
        std::vector<std::weak_ptr<Tween>> held;
        {
            TweenList tw;
            for (int i = 0; i < 3; ++i) {
                auto t = make(1);
                held.push_back(t);
                tw.addTween(t);  // newest first: the list reads 2, 1, 0
            }
            // The locked pointer is a temporary that ends with this statement, so the tween must
            // be gone by the next line unless the list still holds it.
            tw.removeTween(held[2 - leaving].lock());
            EXPECT_TRUE(held[2 - leaving].expired()) << leaving;
            std::vector<Tween*> order;
            for (auto t = tw.headTween(); t; t = t->_next) order.push_back(t.get());
            std::vector<Tween*> expected;
            // The test comes before the decrement, so the unsigned index runs 2, 1, 0 and the loop
            // body never sees a wrapped value.
            for (std::size_t i = 3; i-- > 0;)
                if (i != 2 - leaving) expected.push_back(held[i].lock().get());
            EXPECT_EQ(order, expected) << leaving;
            EXPECT_EQ(tw.headTween().get(), tw.tweenHead());
        }
        for (const auto& w : held) EXPECT_TRUE(w.expired()) << leaving;
    }
}
