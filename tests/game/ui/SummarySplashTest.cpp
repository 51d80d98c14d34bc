// The run summary's box and texts, and the splash texts: the checkpoint text's slide, its
// waking and sleeping, and a splash shown once.
#include <memory>
#include <string>

#include "UiFixture.hpp"
#include "game/ui/UIBox.hpp"
#include "game/ui/menu/SumScreen.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/Scene.hpp"

namespace uitest {
namespace {

using ui::UIBox;
using ui::VtText;
using ui::menu::SumScreen;
using ui::splash::GameSplash;

TEST(SumScreenLines, LabelsAndNumbers) {
    PerRunInfo::Summary s;
    EXPECT_EQ(SumScreen::timeLine(s), "time:  0 seconds");
    EXPECT_EQ(SumScreen::streakLine(s), "highest streak:  0");
    EXPECT_EQ(SumScreen::totalLine(s), "total bits:  0");
    EXPECT_EQ(SumScreen::deathsLine(s), "death count:  0");
    // The number text keeps up to 15 significant digits and drops trailing zeros: 0.1 + 0.2, which
    // is not exactly 0.3 as a double, reads 0.3, and 2/3 ends in a rounded 7.
    const std::pair<double, std::string> times[] = {
        {12.0, "time:  12 seconds"}, {1.5, "time:  1.5 seconds"}, {0.1 + 0.2, "time:  0.3 seconds"},
        {2.0 / 3.0, "time:  0.666666666666667 seconds"}};
    for (const auto& [t, line] : times) {
        s.time = t;
        EXPECT_EQ(SumScreen::timeLine(s), line);
    }
    s.streak = 31;
    s.total = 120;
    s.deaths = 2;
    EXPECT_EQ(SumScreen::streakLine(s), "highest streak:  31");
    EXPECT_EQ(SumScreen::totalLine(s), "total bits:  120");
    EXPECT_EQ(SumScreen::deathsLine(s), "death count:  2");
}

class ClockedTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The clock counts milliseconds and then moves only through advanceClock, so elapsed times
        // come out exact.
        platform::Lib::setManualClock(1000.0);
    }
    void TearDown() override {
        // The clock is static and outlives the fixture, so it is reset here to keep the fixed time
        // from later tests.
        platform::Lib::setManualClock(std::nullopt);
        UiTest::TearDown();
    }
};

TEST_F(ClockedTest, SummaryShowsTheRunInABoxOnTheMenuLayer) {
    // run is a reference to Main::run, so this assignment is what the screen reads. The run must
    // be made after the clock is set: it starts at 1000, and 42500 ms later the summary reads 42.5
    // seconds.
    run = std::make_shared<PerRunInfo>(nullptr);
    // One call raises both the streak and the total bits to 1 and leaves the deaths at 0.
    run->increaseStreak();
    platform::Lib::advanceClock(42500.0);
    auto sum = std::make_shared<SumScreen>();
    scene->add(sum);
    step();
    platform::Lib::advanceClock(5000.0);  // read once: later time does not show
    step();
    EXPECT_EQ(sum->get_layer(), -20);
    auto box = std::dynamic_pointer_cast<UIBox>(sum->objects.at("big box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_x(), 120);
    EXPECT_EQ(box->get_y(), 120);
    EXPECT_EQ(box->slicedBox->width, 800);
    EXPECT_EQ(box->slicedBox->height, 540);
    EXPECT_EQ(box->get_layer(), -20);
    const std::pair<const char*, std::pair<double, std::string>> texts[] = {
        {"time", {160, "time:  42.5 seconds"}},
        {"streak", {260, "highest streak:  1"}},
        {"total", {360, "total bits:  1"}},
        {"deaths", {460, "death count:  0"}}};
    for (const auto& [name, expected] : texts) {
        auto t = std::dynamic_pointer_cast<VtText>(sum->objects.at(name));
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->text, expected.second);
        EXPECT_EQ(t->bmt->x, 240);
        EXPECT_EQ(t->bmt->y, expected.first);
        EXPECT_EQ(t->get_layer(), -20);
    }
}

// The fixture makes a campaign but no run. Building and adding the screen still succeed; the throw
// comes from the step.
TEST_F(UiTest, SummaryOutsideARunNamesTheFault) {
    auto sum = std::make_shared<SumScreen>();
    scene->add(sum);
    EXPECT_THROW(step(), std::runtime_error);
}

class SplashTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        splash = std::make_shared<GameSplash>();
        splash->awakeSplash("checkpoint");  // before the canvas is in: nothing to wake
        scene->add(splash);
        step();
        text = std::dynamic_pointer_cast<VtText>(splash->objects.at("checkpoint"));
    }
    // A sleeping text stays in the splash's objects but leaves the scene, so scene membership
    // tells whether it shows.
    bool showing() const { return text->get_scene() == scene.get(); }

    std::shared_ptr<GameSplash> splash;
    std::shared_ptr<VtText> text;
};

TEST_F(SplashTest, CheckpointTextSlidesAcrossAndSleepsAgain) {
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(showing());
    EXPECT_EQ(splash->get_layer(), -11);
    EXPECT_EQ(text->get_layer(), -11);
    EXPECT_EQ(text->text, "checkpoint!");
    EXPECT_EQ(text->bmt->y, 620);
    EXPECT_EQ(text->bmt->x, 0);  // the slide's x is where the text is drawn

    // The second round proves that a text put to sleep can be woken again and starts over from the
    // right edge.
    for (int round = 0; round < 2; ++round) {
        splash->awakeSplash("checkpoint");
        // x after the update whose hook saw each time: W, 0.567 W, W / 2, 0.375 W, 0.
        const std::pair<int, double> course[] = {{1, 1280}, {16, 1280 * (1 - 0.5 * std::sqrt(0.75))}, {31, 640},
                                                 {46, 480}, {61, 0}};
        // Rows count updates from the waking, so each pass steps only the difference: 1, then 15
        // four times.
        int done = 0;
        for (const auto& [updates, x] : course) {
            step(updates - done);
            done = updates;
            // The two halves of the slide follow different curves. Update 16 is 15 of 60 steps in:
            // progress 0.5 * sqrt(0.75) = 0.433, x about 725.7. Update 46 has progress 0.5 + 0.5 *
            // 0.25 = 0.625, so x = 1280 * 0.375 = 480.
            EXPECT_NEAR(text->get_x(), x, 1e-9) << "round " << round << " after " << updates;
            if (updates == 31) {
                splash->awakeSplash("checkpoint");  // already sliding: goes on from where it is
                EXPECT_TRUE(showing());
            }
        }
        // The text reaches 0 at update 61 and sleeps on the next one.
        step();
        EXPECT_FALSE(showing()) << "round " << round;
        EXPECT_EQ(splash->objects.count("checkpoint"), 1u);
        // Steps spent asleep must not advance the slide: the next round still begins at 1280.
        step(30);
    }
}

TEST_F(SplashTest, SingleSplashIsGoneAfterItsLifetime) {
    auto once = std::make_shared<ui::ScreenObject>();
    splash->singleSplash("once", 3, once);
    step(5);
    EXPECT_NE(once->get_scene(), scene.get());
    // Unlike the checkpoint text, a single splash also loses its entry, so waking it by name
    // afterwards does nothing.
    EXPECT_EQ(splash->objects.count("once"), 0u);
    splash->awakeSplash("once");
    step();
    EXPECT_NE(once->get_scene(), scene.get());
    EXPECT_THROW(splash->prepareSplash("x", 1, nullptr), std::runtime_error);
    EXPECT_THROW(splash->singleSplash("x", 1, nullptr), std::runtime_error);
    // A null object is refused before an entry is stored under its name.
    EXPECT_EQ(splash->objects.count("x"), 0u);
}

TEST(SplashSlide, UsesTheEntityWidthNotTheDrawnText) {
    EXPECT_EQ(GameSplash::slideX(0.5, 1280, 0), 640);
    EXPECT_EQ(GameSplash::slideX(1.0, 1280, 0), 0);
    // The path is the screen width plus the entity width, so x = 1280 - 0.5 * (1280 + 100) = 590,
    // and at full progress the entity ends at -100, just past the left edge.
    EXPECT_EQ(GameSplash::slideX(0.5, 1280, 100), 590);
    EXPECT_EQ(GameSplash::slideX(1.0, 1280, 100), -100);
}

}  // namespace
}  // namespace uitest
