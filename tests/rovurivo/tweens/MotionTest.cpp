// QuadMotion: its distances, the curve it follows to its exact end, and a speed as duration.

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "rovurivo/tweens/motion/QuadMotion.hpp"
#include "rovurivo/utils/Ease.hpp"

using rovurivo::TweenType;
using rovurivo::tweens::motion::QuadMotion;

TEST(QuadMotion, Distances) {
    struct Case {
        const char* what;
        double fx, fy, cx, cy, tx, ty;
        double want;
    };
    const Case cases[] = {
        {"curved", 0, 0, 50, 100, 100, 0, 147.89428575445973},
        {"straight, control inside", 0, 0, 30, 0, 100, 0, 100},
        // The closed form has no value for these: they give the length travelled on the line.
        {"control at the midpoint", 0, 0, 50, 0, 100, 0, 100},
        {"control at the start", 0, 0, 0, 0, 100, 0, 100},
        {"control at the end", 0, 0, 100, 0, 100, 0, 100},
        {"diagonal midpoint", 0, 0, 3, 4, 6, 8, 10},
        // Beyond the end: out to the turning point (t = 2/3 at x = 133.33) and back to 100.
        {"control beyond the end", 0, 0, 200, 0, 100, 0, 100 + 2 * (400.0 / 3 - 100)},
        // Start and end coincide: out to half way to the control point and back.
        {"start equals end", 10, 10, 10, 50, 10, 10, 40},
        {"a single point", 5, 5, 5, 5, 5, 5, 0},
    };
    for (const auto& c : cases) {
        auto m = std::make_shared<QuadMotion>();
        m->set(c.fx, c.fy, c.cx, c.cy, c.tx, c.ty);
        EXPECT_NEAR(m->distance, c.want, 1e-9) << c.what;
        EXPECT_EQ(m->x, c.fx);
        EXPECT_EQ(m->y, c.fy);
    }
    auto m = std::make_shared<QuadMotion>();
    m->set(0, 0, 50, 100, 100, 0);
    EXPECT_EQ(m->distance, 147.89428575445973);
}

TEST(QuadMotion, FollowsTheCurveAndEndsExactly) {
    auto m = std::make_shared<QuadMotion>(TweenType::OneShot);
    m->setMotion(0, 0, 50, 100, 100, 0, 2);
    m->update(1);
    EXPECT_EQ(m->x, 50);
    EXPECT_EQ(m->y, 50);

    auto eased = std::make_shared<QuadMotion>();
    eased->setMotion(1, 2, 50, 100, 100.3, 0.7, 1, rovurivo::utils::Ease::backInOut);
    eased->update(0.3);
    eased->update(0.9);
    EXPECT_EQ(eased->x, 100.3);
    EXPECT_EQ(eased->y, 0.7);
    EXPECT_FALSE(eased->active);
}

TEST(QuadMotion, SpeedGivesTheDuration) {
    auto m = std::make_shared<QuadMotion>();
    m->setMotionSpeed(0, 0, 50, 100, 100, 0, 100);
    EXPECT_NEAR(m->_target, 1.4789428575445973, 1e-12);

    // A straight path now has a length, so it completes in finite time.
    auto straight = std::make_shared<QuadMotion>();
    straight->setMotionSpeed(0, 0, 50, 0, 100, 0, 50);
    EXPECT_EQ(straight->_target, 2);
    straight->update(2);
    EXPECT_FALSE(straight->active);
    EXPECT_EQ(straight->x, 100);

    auto still = std::make_shared<QuadMotion>();
    still->setMotionSpeed(0, 0, 50, 100, 100, 0, 0);
    EXPECT_TRUE(std::isinf(still->_target));
    still->update(1000);
    EXPECT_TRUE(still->active);
    EXPECT_EQ(still->x, 0);

    auto back = std::make_shared<QuadMotion>();
    back->setMotionSpeed(0, 0, 50, 100, 100, 0, -10);
    back->update(0.01);
    EXPECT_FALSE(back->active);
    EXPECT_EQ(back->x, 100);
}
