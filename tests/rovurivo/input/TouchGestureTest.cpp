// The touch table and the gesture recogniser, stepped at 60 steps per second.
#include <map>
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "rovurivo/input/Gesture.hpp"
#include "rovurivo/input/Touch.hpp"

namespace rovurivo::input {
namespace {

// Touch installed as the touch adapter installs it, steps of 1/60 s.
class TouchTest : public testing::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        ZAZ::elapsed = 1.0 / 60;
        Input::multiTouchSupported = true;
        Input::handlers.push_back(Touch::handler());
    }
    void TearDown() override {
        ZAZ::elapsed = 0;
        InputTest::TearDown();
    }
    static void step() {
        Input::update();
        Input::postUpdate();
    }
};

TEST_F(TouchTest, AgeingAndDropping) {
    Touch::onTouchBegin(1, 10, 20);
    Touch::onTouchBegin(2, 30, 40);
    ASSERT_TRUE(Touch::_touches.at(1)->get_pressed());
    step();
    const auto first = Touch::_touches.at(1);
    EXPECT_FALSE(first->get_pressed());
    EXPECT_EQ(first->time, 1.0 / 60);
    Touch::onTouchMove(1, 15, 25);
    EXPECT_EQ(first->startX, 10);
    EXPECT_EQ(first->x, 15);
    EXPECT_EQ(Touch::_touchOrder, (std::vector<int>{1, 2}));

    // Lifting the earlier finger leaves the later one first and alone.
    Touch::onTouchEnd(1);
    step();
    EXPECT_EQ(Touch::_touchOrder, (std::vector<int>{2}));
    EXPECT_EQ(Touch::_touches.count(1), 0u);

    // Events of an id no longer in the table change nothing.
    Touch::onTouchMove(1, 99, 99);
    Touch::onTouchEnd(1);
    EXPECT_EQ(Touch::_touches.size(), 1u);
    EXPECT_EQ(first->x, 15);

    // Touches are never bound to named inputs.
    EXPECT_FALSE(Touch::checkInput("anything") || Input::check("anything"));
}

TEST_F(TouchTest, IdReusedBeforeItsTouchIsDropped) {
    Touch::onTouchBegin(1, 0, 0);
    Touch::onTouchBegin(2, 5, 5);
    Touch::onTouchEnd(1);
    Touch::onTouchBegin(1, 50, 60);  // the platform reuses the id before the next step
    EXPECT_EQ(Touch::_touchOrder, (std::vector<int>{2, 1}));
    step();
    ASSERT_EQ(Touch::_touchOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(Touch::_touches.at(1)->startX, 50);
    EXPECT_FALSE(Touch::_touches.at(1)->released);

    // An id listed without an entry (the table changed from outside) is dropped, not read.
    Touch::_touches.erase(2);
    Gesture::enable();
    step();
    EXPECT_EQ(Touch::_touchOrder, (std::vector<int>{1}));
}

TEST_F(TouchTest, TouchPointsWalksInOrder) {
    Touch::onTouchBegin(7, 0, 0);
    Touch::onTouchBegin(3, 0, 0);
    std::vector<int> seen;
    Touch::touchPoints([&](const std::shared_ptr<Touch>& t) {
        seen.push_back(t->id);
        Touch::_touchOrder.pop_back();  // a callback that shortens the list shortens the walk
    });
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

class TouchScene : public enginetest::EngineTest {};

TEST_F(TouchScene, SceneCoordinatesFollowTheCamera) {
    const auto touch = Touch::create(100, 10, 0);
    ZAZ::get_camera()->x = 40;
    EXPECT_EQ(touch->get_sceneX(), 140);
    ZAZ::get_camera()->x = -5;
    EXPECT_EQ(touch->get_sceneX(), 95);
    EXPECT_EQ(touch->get_sceneY(), 10 + ZAZ::get_camera()->y);
}

// Gestures: a script of touch events before given steps, and the kinds started (pressed)
// in each step.
struct TouchEvent {
    int beforeStep;
    char what;  // 'd' down, 'm' move, 'u' up
    int id;
    double x = 0;
    double y = 0;
};

class GestureTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        Gesture::enable();
    }

    static std::map<int, std::vector<int>> run(const std::vector<TouchEvent>& events, int steps) {
        std::map<int, std::vector<int>> started;
        for (int s = 1; s <= steps; ++s) {
            for (const TouchEvent& e : events) {
                if (e.beforeStep != s) continue;
                if (e.what == 'd') Touch::onTouchBegin(e.id, e.x, e.y);
                if (e.what == 'm') Touch::onTouchMove(e.id, e.x, e.y);
                if (e.what == 'u') Touch::onTouchEnd(e.id);
            }
            Input::update();
            for (int kind = Gesture::TAP; kind <= Gesture::TWO_FINGER_TAP; ++kind) {
                if (Gesture::pressed(kind)) started[s].push_back(kind);
            }
            Input::postUpdate();
        }
        return started;
    }
};

TEST_F(GestureTest, Timing) {
    using G = Gesture;
    struct Case {
        const char* what;
        std::vector<TouchEvent> events;
        std::map<int, std::vector<int>> started;
    };
    const std::vector<Case> cases = {
        {"lift seen in the 30th step: tap", {{1, 'd', 0}, {30, 'u', 0}}, {{30, {G::TAP}}}},
        {"lift seen in the 31st step: long press", {{1, 'd', 0}, {31, 'u', 0}}, {{31, {G::LONG_PRESS}}}},
        {"held past 0.5 s: long press, no tap", {{1, 'd', 0}, {40, 'u', 0}}, {{31, {G::LONG_PRESS}}}},
        {"second tap 30 steps after: double tap",
         {{1, 'd', 0}, {2, 'u', 0}, {31, 'd', 1}, {32, 'u', 1}},
         {{2, {G::TAP}}, {32, {G::DOUBLE_TAP}}}},
        {"second tap 31 steps after: tap again",
         {{1, 'd', 0}, {2, 'u', 0}, {32, 'd', 1}, {33, 'u', 1}},
         {{2, {G::TAP}}, {33, {G::TAP}}}},
        {"down and up between two steps: nothing", {{1, 'd', 0}, {1, 'u', 0}}, {}},
        {"moved exactly the dead zone: still a tap", {{1, 'd', 0}, {3, 'm', 0, 5, 0}, {6, 'u', 0}}, {{6, {G::TAP}}}},
        {"moved beyond the dead zone: move", {{1, 'd', 0}, {3, 'm', 0, 5.0001, 0}, {6, 'u', 0}}, {{4, {G::MOVE}}}},
        {"second finger during a move: two-finger tap",
         {{1, 'd', 0}, {3, 'm', 0, 20, 0}, {5, 'd', 1, 50, 50}, {8, 'u', 1}, {10, 'u', 0}},
         {{4, {G::MOVE}}, {5, {G::TWO_FINGER_TAP}}}},
        {"two fingers lifted together: two-finger tap",
         {{1, 'd', 0}, {1, 'd', 1, 100, 0}, {3, 'u', 0}, {3, 'u', 1}},
         {{3, {G::TWO_FINGER_TAP}}}},
        {"two fingers spread: pinch",
         {{1, 'd', 0}, {1, 'd', 1, 100, 0}, {3, 'm', 0, -50, 0}, {3, 'm', 1, 150, 0}},
         {{3, {G::PINCH}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::reset();
        SetUp();
        EXPECT_EQ(run(c.events, 45), c.started);
    }
}

TEST_F(GestureTest, ExactTimesAtSixtyStepsPerSecond) {
    Touch::onTouchBegin(0, 0, 0);
    for (int i = 0; i < 30; ++i) Input::update(), Input::postUpdate();
    EXPECT_EQ(Touch::_touches.at(0)->time, 0.49999999999999994);
    Input::update();
    EXPECT_EQ(Touch::_touches.at(0)->time, 0.5166666666666666);

    // The double-tap window after a tap: slightly above 0 thirty steps on, 0 one step later.
    Input::reset();
    SetUp();
    run({{1, 'd', 0}, {2, 'u', 0}}, 2);
    EXPECT_EQ(Gesture::_lastTap, 1);
    run({}, 30);
    EXPECT_GT(Gesture::_lastTap, 0);
    EXPECT_LT(Gesture::_lastTap, 1e-15);
    run({}, 1);
    EXPECT_EQ(Gesture::_lastTap, 0);
}

TEST_F(GestureTest, MoveAndPinchMeasures) {
    run({{1, 'd', 0, 10, 10}, {2, 'm', 0, 13, 14}, {3, 'm', 0, 16, 18}}, 4);
    const auto move = Gesture::get(Gesture::MOVE);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->x, 10);
    EXPECT_EQ(move->x2, 16);
    EXPECT_EQ(move->magnitude, 10);
    EXPECT_EQ(move->get_distance(), move->magnitude);

    Input::reset();
    SetUp();
    run({{1, 'd', 0, 0, 0}, {1, 'd', 1, 100, 0}, {3, 'm', 0, -50, 0}, {3, 'm', 1, 150, 0}}, 3);
    const auto pinch = Gesture::get(Gesture::PINCH);
    ASSERT_TRUE(pinch);
    EXPECT_EQ(pinch->magnitude, 0.5);
    EXPECT_EQ(pinch->x, -50);  // half the difference of the start points
}

TEST_F(GestureTest, DirectQueries) {
    Gesture::init();
    for (int kind = Gesture::TAP; kind <= Gesture::TWO_FINGER_TAP; ++kind) {
        EXPECT_FALSE(Gesture::check(kind) || Gesture::pressed(kind) || Gesture::released(kind));
        EXPECT_EQ(Gesture::get(kind), nullptr);
    }
    // Off by default: the touch table never runs the recogniser.
    Touch::onTouchBegin(0, 0, 0);
    for (int i = 0; i < 40; ++i) Input::update(), Input::postUpdate();
    EXPECT_TRUE(Gesture::gestures.empty());

    Gesture::finish(Gesture::PINCH);
    EXPECT_TRUE(Gesture::released(Gesture::PINCH));
    EXPECT_FALSE(Gesture::check(Gesture::PINCH));

    Gesture::start(Gesture::TAP, 3, 4);
    Gesture::start(Gesture::TAP, 7, 8);
    ASSERT_TRUE(Gesture::get(Gesture::TAP));
    EXPECT_EQ(Gesture::get(Gesture::TAP)->x, 3);
    EXPECT_EQ(Gesture::get(Gesture::TAP)->y, 4);

    // A recogniser step outside the touch table with nothing listed does nothing harmful.
    Touch::init();
    Gesture::mode = 1;
    Gesture::update();
    EXPECT_EQ(Gesture::mode, 0);
}

}  // namespace
}  // namespace rovurivo::input
