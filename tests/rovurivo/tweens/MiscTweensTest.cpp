// MultiVarTween (members moved from their values to targets, and its errors) and Alarm.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dynamic/Access.hpp"
#include "dynamic/Record.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/tweens/misc/MultiVarTween.hpp"

using dynamic::Dynamic;
using rovurivo::TweenList;
using rovurivo::Tweener;
using rovurivo::TweenType;
using rovurivo::tweens::misc::Alarm;
using rovurivo::tweens::misc::MultiVarTween;

namespace {
Dynamic record(std::initializer_list<std::pair<const char*, Dynamic>> fields) {
    Dynamic r = Dynamic::record();
    // Fields are set in the order of the list, which fixes the order a record reports its names
    // in. The checks on _vars and on the field names below depend on that.
    for (const auto& [k, v] : fields) dynamic::set(r, k, v);
    return r;
}
double num(const Dynamic& target, const char* name) { return dynamic::get(target, name).toFloat(); }
}  // namespace

TEST(MultiVarTween, MovesMembersFromTheirValuesToTheTargets) {
    Dynamic obj = record({{"x", Dynamic(4)}, {"y", Dynamic(1.5)}});
    auto t = std::make_shared<MultiVarTween>();
    // Target y of null counts as 0; "z" is missing on the object and starts from 0.
    t->tween(obj, record({{"x", Dynamic(10)}, {"y", Dynamic()}, {"z", Dynamic(2)}}), 1);
    EXPECT_TRUE(t->active);
    // Three parallel lists describe the work: entry i of each belongs to the same member. The
    // range is target minus start, so x gives 10 - 4 = 6, y gives 0 - 1.5 = -1.5 and z gives 2 - 0
    // = 2.
    EXPECT_EQ(t->_vars, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(t->_start, (std::vector<double>{4, 1.5, 0}));
    EXPECT_EQ(t->_range, (std::vector<double>{6, -1.5, 2}));

    // Half the duration adds half of each range to its start: 4 + 3 = 7, 1.5 - 0.75 = 0.75 and 0 +
    // 1 = 1. The missing z is created on the object by this write.
    t->update(0.5);
    EXPECT_EQ(num(obj, "x"), 7);
    EXPECT_EQ(num(obj, "y"), 0.75);
    EXPECT_EQ(num(obj, "z"), 1);
    // Written last-registered first: a record appends missing fields in write order.
    EXPECT_EQ(dynamic::fieldNames(obj), (std::vector<std::string>{"x", "y", "z"}));
    // The steps add up to 1.2, past the duration of 1. The values must stop at their targets;
    // without a limit x would reach 4 + 6 * 1.2 = 11.2.
    t->update(0.7);
    EXPECT_EQ(num(obj, "x"), 10);
    EXPECT_EQ(num(obj, "y"), 0);
    EXPECT_FALSE(t->active);

    // Only one field was missing above, so its position says nothing about the write order. Here
    // both are missing, and the order they are appended in shows it.
    Dynamic fresh = record({});
    auto order = std::make_shared<MultiVarTween>();
    order->tween(fresh, record({{"a", Dynamic(1)}, {"b", Dynamic(1)}}), 1);
    order->update(0.5);
    EXPECT_EQ(dynamic::fieldNames(fresh), (std::vector<std::string>{"b", "a"}));
}

TEST(MultiVarTween, ZeroDurationCompletesAtOnceWithoutWriting) {
    Dynamic obj = record({{"x", Dynamic(4)}});
    auto t = std::make_shared<MultiVarTween>();
    int completed = 0;
    // The handler must be bound before tween(), because with a duration of 0 completion fires
    // inside that call and no update follows.
    t->onComplete.bind([&] { ++completed; });
    t->tween(obj, record({{"x", Dynamic(10)}}), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->active);
    EXPECT_EQ(num(obj, "x"), 4);

    auto empty = std::make_shared<MultiVarTween>();
    // With nothing to move the tween is still a plain timer: it starts, and one step of 2 past the
    // duration of 1 ends it.
    empty->tween(obj, record({}), 1);
    empty->update(2);
    EXPECT_FALSE(empty->active);
    EXPECT_EQ(num(obj, "x"), 4);
}

TEST(MultiVarTween, Errors) {
    Dynamic obj = record({{"x", Dynamic(4)}, {"name", Dynamic("bob")}, {"y", Dynamic(0)}});
    // One tween serves all the cases, so each failed call must leave it in a state from which
    // tween() can be called again.
    auto t = std::make_shared<MultiVarTween>();
    const struct {
        Dynamic properties;
        const char* message;
        std::size_t registered;
    } cases[] = {
        {Dynamic(3), "Unsupported MultiVar properties container - use Object containing key/value pairs.", 0},
        {Dynamic(), "Unsupported MultiVar properties container - use Object containing key/value pairs.", 0},
        {record({{"x", Dynamic(1)}, {"name", Dynamic(2)}, {"y", Dynamic(1)}}), "The property name is not numeric.", 1},
    };
    // The last case fails on its second property: x is registered first, then the object's name
    // holds text instead of a number, so one entry remains and y is not reached.
    for (const auto& c : cases) {
        try {
            t->tween(obj, c.properties, 1);
            // This line runs only if tween() returns normally. It records a failure without
            // throwing, so the handler below does not swallow it.
            ADD_FAILURE() << "expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(t->_vars.size(), c.registered);
        EXPECT_FALSE(t->active);
    }
}

TEST(Alarm, CountsDownAndResets) {
    auto tweener = std::make_shared<TweenList>();
    int completed = 0;
    auto alarm = std::make_shared<Alarm>(1.0, [&] { ++completed; });
    std::vector<double> remainingInUpdate;
    // The alarm is captured by reference because the handler is stored in the alarm itself. A
    // captured copy of the shared pointer would make the alarm own itself and never be freed.
    alarm->onUpdate.bind([&] { remainingInUpdate.push_back(alarm->get_remaining()); });
    tweener->addTween(alarm, true);
    tweener->updateTweens(0.25);
    EXPECT_EQ(alarm->get_elapsed(), 0.25);
    EXPECT_EQ(alarm->get_remaining(), 0.75);
    tweener->updateTweens(1.0);
    // The second entry is 1 - 1.25 = -0.25: the update handler sees the raw elapsed time. Only
    // afterwards does completion bring the elapsed time back to the duration, so the remaining
    // time then reads 0.
    EXPECT_EQ(remainingInUpdate, (std::vector<double>{0.75, -0.25}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(alarm->get_elapsed(), alarm->get_duration());
    EXPECT_EQ(alarm->get_remaining(), 0);

    alarm->reset(2);  // a completed Persist alarm still in its tweener runs again
    EXPECT_TRUE(alarm->active);
    tweener->updateTweens(2);
    EXPECT_EQ(completed, 2);
    // A duration of 0 completes inside reset() itself, so the count rises without another update.
    alarm->reset(0);
    EXPECT_EQ(completed, 3);
    EXPECT_FALSE(alarm->active);

    auto loop = std::make_shared<Alarm>(1.0, nullptr, TweenType::Looping);
    loop->start();
    // The step overshoots the duration by 0.5. A remaining time of 1 means the new round starts
    // from zero; carrying the excess over would give 0.5.
    loop->update(1.5);
    EXPECT_EQ(loop->get_remaining(), 1);

    EXPECT_THROW(Alarm(-1), std::runtime_error);
}

// A tween aimed at itself does not keep itself alive; a member the tweened object's class does
// not have, or cannot write, fails when the tween is made, naming it, and nothing starts.
TEST(MultiVarTween, ItselfAsTargetAndMembersTheObjectLacks) {
    // Weak pointers own nothing, so after the inner scope they tell whether the tweens were freed.
    // The two objects cover both ways of setting the target: through tween() and through the
    // setter.
    std::weak_ptr<MultiVarTween> gone, goneToo;
    {
        auto t = std::make_shared<MultiVarTween>();
        t->tween(Dynamic(std::static_pointer_cast<dynamic::Object>(t)), record({}), 1);
        EXPECT_EQ(t->get__object().objectPtr(), t.get());
        auto again = std::make_shared<MultiVarTween>();
        again->set__object(Dynamic(std::static_pointer_cast<dynamic::Object>(again)));
        EXPECT_EQ(again->get__object().objectPtr(), again.get());
        gone = t;
        goneToo = again;
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneToo.expired());

    auto e = std::make_shared<rovurivo::Entity>(3, 4);
    const struct {
        const char* member;
        const char* message;
    } cases[] = {
        {"nothing", "The property nothing does not exist on rovurivo.Entity."},
        {"update", "The property update of rovurivo.Entity cannot be written."},
    };
    for (const auto& c : cases) {
        auto t = std::make_shared<MultiVarTween>();
        try {
            // The valid x comes before the faulty member, so the failure happens after one
            // property has already been accepted, and the tween must still be inactive. The entity
            // is shared by the cases and by the successful tween at the end.
            t->tween(Dynamic(std::static_pointer_cast<dynamic::Object>(e)), record({{"x", Dynamic(9)}, {c.member, Dynamic(1)}}), 1);
            ADD_FAILURE() << "expected " << c.message;
        } catch (const std::runtime_error& ex) {
            EXPECT_STREQ(ex.what(), c.message);
        }
        EXPECT_FALSE(t->active);
    }
    auto t = std::make_shared<MultiVarTween>();
    t->tween(Dynamic(std::static_pointer_cast<dynamic::Object>(e)), record({{"x", Dynamic(9)}}), 1);
    // A single step of the full duration lands on the target of 9 exactly, starting from the
    // entity's x of 3.
    t->update(1);
    EXPECT_EQ(e->get_x(), 9);
}
