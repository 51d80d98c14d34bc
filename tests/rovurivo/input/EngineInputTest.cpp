// Named inputs inside the engine's frame loop: the drain into the engine's and the current
// scene's signals, and steps per frame.
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"

namespace rovurivo::input {
namespace {

// Feeds key and mouse events to the static input classes, then runs engine frames and checks when
// signals fire and what the named inputs report. Events sent between frames wait until a frame
// takes a step; the signals are then called before preUpdate, and a press is cleared once that
// step is over. Input's state is static and outlives a test, so it is reset after the engine is
// set up and again before it is torn down.
class EngineInput : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::reset();
    }
    void TearDown() override {
        Input::reset();
        EngineTest::TearDown();
    }
};

TEST_F(EngineInput, DrainCallsEngineThenSceneAndPressesBeforeReleases) {
    std::vector<std::string> log;
    // The returned callback holds the text by copy but the log by reference, so the log must
    // outlive the frame.
    auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
    const std::shared_ptr<Scene> scene = ZAZ::get_scene();
    ASSERT_TRUE(scene);
    scene->onInputPressed.resolve("jump").bind(note("scene press jump"));
    scene->onInputReleased.resolve("jump").bind(note("scene release jump"));
    engine->onInputPressed.resolve("jump").bind(note("engine press jump"));
    engine->onInputReleased.resolve("jump").bind(note("engine release jump"));
    engine->onInputPressed.resolve("fire").bind(note("engine press fire"));
    engine->preUpdate.bind([&] {
        log.push_back("update");
        EXPECT_TRUE(Input::pressed("jump"));
        // Down and up both came before the frame, so jump counts as pressed and released in this
        // step yet is no longer held, while fire is still down.
        EXPECT_TRUE(Input::released("jump"));
        EXPECT_FALSE(Input::check("jump"));
        EXPECT_TRUE(Input::check("fire"));
    });

    Input::define("jump", {Key::SPACE});
    Mouse::define("fire", MouseButton::LEFT);
    Key::onKeyDown(Key::SPACE, false);
    Key::onKeyUp(Key::SPACE);
    Mouse::onMouseDown();
    frame(17);

    // The drain goes input by input: jump's press and release are both done before fire's press,
    // and for each the engine is called ahead of the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"engine press jump", "scene press jump", "engine release jump",
                                             "scene release jump", "engine press fire", "update"}));
    // A name the scene never resolved gets no signal there.
    EXPECT_FALSE(scene->onInputPressed.exists("fire"));
    EXPECT_FALSE(Input::pressed("jump"));
}

TEST_F(EngineInput, PressedOnlyInTheFirstStepOfAFrame) {
    ZAZ::fixed = true;
    ZAZ::assignedFrameRate = 60;
    std::vector<bool> pressedPerStep;
    engine->preUpdate.bind([&] { pressedPerStep.push_back(Input::pressed("jump")); });
    Input::define("jump", {Key::SPACE});

    Key::onKeyDown(Key::SPACE, false);
    frame(5);  // too short for a tick: the press waits
    EXPECT_TRUE(pressedPerStep.empty());
    // A tick at 60 a second lasts about 16.7 ms. The 5 ms carried over plus 29 make 34, just past
    // two ticks at 33.3.
    frame(29);  // two ticks
    EXPECT_EQ(pressedPerStep, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Input::check("jump"));
}

TEST_F(EngineInput, MousePositionOnTheScreen) {
    ZAZ::screen->x = 10;
    ZAZ::screen->set_scaleX(2);
    ZAZ::screen->y = 0;
    ZAZ::screen->set_scaleY(1);
    app->mouseX = 31;
    app->mouseY = 5;
    // The screen's offset is taken off before dividing by its scale: (31 - 10) / 2 = 10.5, cut to
    // 10.
    EXPECT_EQ(Mouse::get_mouseX(), 10);
    EXPECT_EQ(Mouse::get_mouseY(), 5);
    app->mouseX = 7;  // -1.5 truncates toward zero
    // Rounding down would give -2 here.
    EXPECT_EQ(Mouse::get_mouseX(), -1);
}

}  // namespace
}  // namespace rovurivo::input
