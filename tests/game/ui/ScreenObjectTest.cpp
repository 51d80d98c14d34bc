// Screen objects and canvases: the time ratio, lifetimes that hide or remove, the canvas's
// names, layers and burning, and the failures of an object or canvas without its link.
#include <memory>
#include <string>

#include "UiFixture.hpp"
#include "game/ui/Canvas.hpp"
#include "rovurivo/Scene.hpp"

namespace uitest {
namespace {

using ui::Canvas;
using ui::ScreenObject;

TEST(ScreenObjectRatio, EndlessLoopsAndTimedRises) {
    struct Case {
        double duration;
        double loopLength;
        std::int32_t time;
        double ratio;
    };
    // A duration of 0 means an endless loop, where the ratio is the rest of time by loopLength,
    // divided by loopLength: 90 in a loop of 60 leaves 30, so 0.5. With a duration the loop length
    // plays no part and the ratio is time by duration, held at 1: 25 of 10 still gives 1.
    const Case cases[] = {{0, 60, 0, 0.0},  {0, 60, 30, 0.5}, {0, 60, 60, 0.0}, {0, 60, 90, 0.5},
                          {0, 15, 5, 1.0 / 3}, {10, 60, 5, 0.5}, {10, 60, 10, 1.0}, {10, 60, 25, 1.0}};
    for (const auto& c : cases) {
        ScreenObject o;
        o.setDuration(c.duration);
        o.setSpeed(c.loopLength);
        // Set directly, as no scene is there to update the object and advance its time.
        o.time = c.time;
        EXPECT_DOUBLE_EQ(o.get_timeRatio(), c.ratio) << "duration " << c.duration << " time " << c.time;
    }
}

// Offers a canvas that is already in the scene, which addObject needs in order to bring its
// objects there too.
class CanvasTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = std::make_shared<Canvas>();
        canvas->set_layer(-10);
        scene->add(canvas);
        step();
    }
    // Hidden and removed objects both fail this check. What tells them apart is whether the canvas
    // still holds their name.
    bool inScene(const std::shared_ptr<rovurivo::Entity>& e) const { return e->get_scene() == scene.get(); }

    std::shared_ptr<Canvas> canvas;
};

TEST_F(CanvasTest, LifetimeHidesOrRemovesAfterItsFrames) {
    for (bool mortal : {false, true}) {
        auto o = std::make_shared<ScreenObject>();
        int hooks = 0;
        o->onUpdate = [&](ScreenObject&) { ++hooks; };
        // The second argument decides how the lifetime ends: false takes the object out of the
        // scene but keeps its name on the canvas, true drops the name as well.
        o->setDuration(10, mortal);
        canvas->addObject("timed", o);
        // This step brings time from 0 to 1 and the nine below bring it to 10. The update after
        // that finds the lifetime used up: it still calls the hook but no longer advances time,
        // hence 11 calls at time 10.
        step();  // added, and its first update
        EXPECT_TRUE(inScene(o));
        EXPECT_EQ(o->get_followCamera(), scene->camera);
        step(9);
        EXPECT_EQ(o->time, 10);
        EXPECT_TRUE(inScene(o));
        step();  // the eleventh update ends the lifetime
        EXPECT_EQ(hooks, 11);
        EXPECT_FALSE(inScene(o));
        EXPECT_EQ(o->time, 10);
        EXPECT_EQ(canvas->objects.count("timed"), mortal ? 0u : 1u) << "mortal " << mortal;
        // An object that has left the scene gets no updates, so the number of calls must stand
        // still.
        step();
        EXPECT_EQ(hooks, 11);
    }
}

TEST_F(CanvasTest, HiddenObjectShownAgainRunsItsFullLifetime) {
    auto o = std::make_shared<ScreenObject>();
    o->setDuration(3);
    canvas->addObject("o", o);
    // Three updates bring time to 3, the fourth hides the object and the fifth passes without it.
    step(5);
    ASSERT_FALSE(inScene(o));
    // Added to the scene directly, since the canvas still holds it under its name. Its time must
    // start again from 0; left at 3, the object would be hidden again in its first update.
    scene->add(canvas->objects.at("o"));
    step();
    EXPECT_TRUE(inScene(o));
    EXPECT_EQ(o->time, 1);
    step(3);
    EXPECT_FALSE(inScene(o));
}

TEST_F(CanvasTest, NamesLayersAndBurning) {
    auto first = std::make_shared<ScreenObject>();
    auto second = std::make_shared<ScreenObject>();
    canvas->addObject("a", first);
    EXPECT_EQ(first->ref, "a");
    EXPECT_EQ(first->get_canvas(), canvas);
    EXPECT_EQ(first->get_layer(), -10);
    canvas->set_layer(-20);  // later objects only
    canvas->addObject("a", second);
    step();
    EXPECT_EQ(first->get_layer(), -10);
    EXPECT_EQ(second->get_layer(), -20);
    EXPECT_EQ(canvas->objects.at("a"), second);
    EXPECT_TRUE(inScene(first));  // replaced, not removed

    int calls = 0;
    canvas->assignObjectUpdate("a", [&](ScreenObject&) { ++calls; });
    // A name the canvas does not know is passed over without a failure, here and in the two calls
    // below. The count of 1 also shows that the hook went to the second object alone.
    canvas->assignObjectUpdate("nobody", [&](ScreenObject&) { ++calls; });
    canvas->hideObject("nobody");
    canvas->removeObject("nobody");
    step();
    EXPECT_EQ(calls, 1);

    // One object held under two names still leaves the canvas empty.
    canvas->objects["b"] = second;
    // The map has two entries for one object, so burning meets it twice and must cope with the
    // second meeting. The first object lost its entry when "a" was reassigned, which is why it
    // survives.
    canvas->burnObjects();
    step();
    EXPECT_TRUE(canvas->objects.empty());
    EXPECT_FALSE(inScene(second));
    EXPECT_TRUE(inScene(first));

    auto third = std::make_shared<ScreenObject>();
    // Burning empties the canvas but does not end its use: it must still accept new objects.
    canvas->addObject("c", third);
    step();
    EXPECT_TRUE(inScene(third));
    EXPECT_EQ(canvas->objects.size(), 1u);
}

TEST_F(CanvasTest, MissingLinksFailWithTheirMessages) {
    auto loose = std::make_shared<ScreenObject>();
    loose->setDuration(1);
    // Placed in the scene without a canvas. That goes well until the lifetime ends, because hiding
    // the object is the canvas's work; with a duration of 1 this happens in the second update.
    scene->add(loose);
    step();  // added: time 0 -> 1
    try {
        step();
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ScreenObject <not on a canvas> doesn't have a link to the canvas.");
    }

    auto offstage = std::make_shared<Canvas>();
    auto o = std::make_shared<ScreenObject>();
    // A null object is refused before anything is stored, as the empty map below shows.
    EXPECT_THROW(offstage->addObject("x", nullptr), std::runtime_error);
    EXPECT_TRUE(offstage->objects.empty());
    try {
        // The canvas is in no scene, so the call fails, but not before it has set the object's ref
        // and entered it in the map. Both remain after the exception, so a caller that catches it
        // still has the object on the canvas.
        offstage->addObject("x", o);
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Null Object Reference");
    }
    EXPECT_EQ(o->ref, "x");
    EXPECT_EQ(offstage->objects.count("x"), 1u);
    // A known name leads on to the scene that is not there and fails, while an unknown name ends
    // the call before a scene is needed.
    EXPECT_THROW(offstage->hideObject("x"), std::runtime_error);
    EXPECT_NO_THROW(offstage->hideObject("unknown"));
}

}  // namespace
}  // namespace uitest
