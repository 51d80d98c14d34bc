// The clock and its manual seam, memory in use, and the free-standing stage without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Lib.hpp"
#include "platform/System.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

using platform::Lib;

TEST(Lib, ClockIsWholeMillisecondsAndCanBeDrivenByHand) {
    const double t = Lib::getTimer();
    EXPECT_EQ(t, std::floor(t));
    EXPECT_GE(t, 0);
    Lib::setManualClock(1000);
    EXPECT_EQ(Lib::getTimer(), 1000);
    Lib::advanceClock(16.5);
    EXPECT_EQ(Lib::getTimer(), 1016.5);
    Lib::reset();
    EXPECT_LT(Lib::getTimer(), 1e9);  // the real clock again
    EXPECT_NE(Lib::getTimer(), 1016.5);
}

TEST(Lib, WithoutAWindowTheRootSitsOnAFreeStandingStage) {
    auto root = Lib::current();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->stage(), &Lib::stage());
    EXPECT_EQ(Lib::stage().stageWidth(), 1280);
    EXPECT_EQ(Lib::stage().stageHeight(), 720);
    EXPECT_EQ(Lib::stage().color, 0x050505u);
    Lib::exit(3);  // no application: nothing happens
    Lib::reset();
    EXPECT_NE(Lib::current(), root);
    EXPECT_GT(platform::System::totalMemory(), 0u);
}
