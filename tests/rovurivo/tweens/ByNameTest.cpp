// The tween kinds by name: their members and field names.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/tweens/misc/MultiVarTween.hpp"
#include "rovurivo/tweens/motion/Motion.hpp"
#include "rovurivo/tweens/motion/QuadMotion.hpp"

using dynamic::Dynamic;
using rovurivo::tweens::misc::Alarm;
using rovurivo::tweens::misc::MultiVarTween;
using rovurivo::tweens::motion::Motion;
using rovurivo::tweens::motion::QuadMotion;

namespace {
// The four kinds go into the process-wide registry, which has to happen before the test reads or
// calls their members through a Dynamic.
void registerAll() {
    auto& r = dynamic::Registry::global();
    Alarm::registerClass(r);
    MultiVarTween::registerClass(r);
    Motion::registerClass(r);
    QuadMotion::registerClass(r);
}
std::vector<std::string> firstNames(const Dynamic& v, std::size_t n) {
    auto names = dynamic::fieldNames(v);
    // The count is capped at the number of names because resize() to a larger size would pad the
    // list with empty strings. A type with too few fields then shows up as a shorter list.
    names.resize(std::min(n, names.size()));
    return names;
}
}  // namespace

TEST(TweenKindsByName, MembersAndFieldNames) {
    registerAll();
    const Dynamic quad(std::make_shared<QuadMotion>());
    // The arguments run start (0, 0), control point (50, 100), end (100, 0), duration 2, then null
    // in the place of the easing function.
    dynamic::call(quad, "setMotion", {Dynamic(0), Dynamic(0), Dynamic(50), Dynamic(100), Dynamic(100), Dynamic(0), Dynamic(2), Dynamic()});
    EXPECT_EQ(dynamic::get(quad, "distance").toFloat(), 147.89428575445973);
    EXPECT_EQ(firstNames(quad, 9), (std::vector<std::string>{"distance", "_fromX", "_fromY", "_toX", "_toY",
                                                             "_controlX", "_controlY", "x", "y"}));
    dynamic::set(quad, "x", Dynamic(3));
    EXPECT_EQ(dynamic::get(quad, "x").toFloat(), 3);

    const Dynamic alarm(std::make_shared<Alarm>(2.0));
    EXPECT_EQ(dynamic::get(alarm, "remaining").toFloat(), 2);
    EXPECT_EQ(firstNames(alarm, 3), (std::vector<std::string>{"elapsed", "duration", "remaining"}));
    // The remaining time follows from the duration and the elapsed time, so it is listed as a
    // field and can be read but not written.
    EXPECT_THROW(dynamic::set(alarm, "remaining", Dynamic(1)), dynamic::Error);
    dynamic::call(alarm, "reset", {Dynamic(5)});
    EXPECT_EQ(dynamic::get(alarm, "duration").toFloat(), 5);

    // A multi-variable tween working on a registered object's fields by name.
    auto motion = std::make_shared<Motion>();
    motion->x = 4;
    auto multi = std::make_shared<MultiVarTween>();
    const Dynamic multiValue(multi);
    Dynamic target = Dynamic::record();
    dynamic::set(target, "x", Dynamic(10));
    // The tween runs from the current x of 4 to 10 over a duration of 1, so half the time gives 4
    // + 6 * 0.5 = 7. Reading motion->x directly shows that the write by name reached the C++
    // member.
    dynamic::call(multiValue, "tween", {Dynamic(motion), target, Dynamic(1)});
    multi->update(0.5);
    EXPECT_EQ(motion->x, 7);
    EXPECT_EQ(firstNames(multiValue, 4), (std::vector<std::string>{"_object", "_vars", "_start", "_range"}));
}
