// MouseManager: enter, press, release, wheel and exit callbacks with fall-through and the
// default registration, in a running scene.
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/input/MouseManager.hpp"

namespace rovurivo::input {
namespace {

class MouseManagerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::reset();
        scene = ZAZ::get_scene();
        manager = MouseManager::create();
        scene->add(manager);
        app->mouseX = 5;
        app->mouseY = 5;
    }
    void TearDown() override {
        Input::reset();
        EngineTest::TearDown();
    }

    // An entity of type "button" covering (0, 0) to (20, 20), or elsewhere.
    std::shared_ptr<Entity> button(double x = 0) {
        auto e = std::make_shared<Entity>(x, 0);
        e->set_type("button");
        e->width = 20;
        e->height = 20;
        return e;
    }

    // Registers the entity with every callback writing to the log.
    void watch(const std::shared_ptr<Entity>& e, const std::string& name, bool fallThrough) {
        manager->add(
            e, note(name + " press"), note(name + " release"), note(name + " enter"), note(name + " exit"),
            [this, name](int d) { log.push_back(name + " wheel " + std::to_string(d)); }, fallThrough);
    }
    void watchDefault() {
        manager->addDefault(note("default press"), note("default release"), note("default enter"),
                            note("default exit"));
    }
    MouseData::Callback note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    // One step; returns what the callbacks logged in it.
    std::vector<std::string> step() {
        log.clear();
        frame(17);
        return log;
    }

    std::shared_ptr<Scene> scene;
    std::shared_ptr<MouseManager> manager;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(MouseManagerTest, EnterPressReleaseExitAndFallThrough) {
    auto a = button();
    auto b = button();
    auto c = button();
    // The scene lists a type newest first: added C, B, A, it lists A, B, C.
    scene->add(c);
    scene->add(b);
    scene->add(a);
    watch(a, "A", true);
    watch(b, "B", false);
    watch(c, "C", true);
    watchDefault();

    // Pointer off the window: nothing is under it, so the default is entered.
    Mouse::_mouseOnScreen = false;
    EXPECT_EQ(step(), (Log{"default enter"}));

    // Pointer back, with a wheel movement and a click: B blocks C; the default is left.
    Mouse::_mouseOnScreen = true;
    Mouse::onMouseWheel(2);
    Mouse::onMouseDown();
    Mouse::onMouseUp();
    EXPECT_EQ(step(), (Log{"A enter", "B enter", "A wheel 2", "B wheel 2", "A press", "B press", "A release",
                           "B release", "default exit"}));

    // B no longer registered: it blocks nothing, gets no exit, and C and the default come in.
    manager->remove(b);
    EXPECT_EQ(manager->getData(b), nullptr);
    EXPECT_EQ(step(), (Log{"C enter", "default enter"}));
    EXPECT_EQ(step(), Log{});

    // Pointer leaves the window: every entity under it is left; the default stays entered.
    Mouse::_mouseOnScreen = false;
    EXPECT_EQ(step(), (Log{"A exit", "C exit"}));
}

TEST_F(MouseManagerTest, DefaultShareAndWheelConsumption) {
    auto a = button();
    scene->add(a);
    watch(a, "A", true);
    watchDefault();
    Mouse::onMouseDown();
    EXPECT_EQ(step(), (Log{"A enter", "A press", "default enter", "default press"}));

    // A wheel movement with nobody under the pointer is taken all the same.
    app->mouseX = 500;
    Mouse::onMouseWheel(4);
    int readAfter = -1;
    manager->postUpdate().bind([&] { readAfter = Mouse::get_mouseWheelDelta(); });
    EXPECT_EQ(step(), (Log{"A exit"}));
    EXPECT_EQ(readAfter, 0);
}

TEST_F(MouseManagerTest, KnownByItsOwnClassName) {
    frame(17);  // the manager joins the scene
    EXPECT_EQ(manager->toString(), "rovurivo.input.MouseManager");
    EXPECT_EQ(scene->classCount("rovurivo.input.MouseManager"), 1);
    EXPECT_EQ(scene->classCount("rovurivo.Entity"), 0);
}

TEST_F(MouseManagerTest, RegistrationRules) {
    auto untyped = std::make_shared<Entity>();
    manager->add(untyped);
    EXPECT_EQ(manager->get_type(), "");  // an untyped first entity leaves the manager untyped
    auto a = button();
    manager->add(a, note("first"));
    EXPECT_EQ(manager->get_type(), "button");

    auto other = std::make_shared<Entity>();
    other->set_type("panel");
    try {
        manager->add(other);
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Entities added to a MouseManager must all be the same type.");
    }
    EXPECT_EQ(manager->getData(other), nullptr);

    // The second registration of an entity replaces the first.
    manager->add(a, note("second"));
    scene->add(a);
    Mouse::onMouseDown();
    EXPECT_EQ(step(), (Log{"second"}));
    EXPECT_FALSE(manager->collidable);
    EXPECT_FALSE(manager->visible);
}

TEST_F(MouseManagerTest, ClearForgetsWhatWasUnderThePointer) {
    auto a = button();
    scene->add(a);
    watch(a, "A", false);
    EXPECT_EQ(step(), (Log{"A enter"}));
    // Registered again right after clear: entered anew at the next step, never exited.
    manager->clear();
    watch(a, "A", false);
    EXPECT_EQ(step(), (Log{"A enter"}));
    manager->clear();
    EXPECT_EQ(step(), Log{});
}

TEST_F(MouseManagerTest, CallbacksMayChangeTheManager) {
    auto a = button();
    auto b = button();
    scene->add(b);
    scene->add(a);
    // A's enter drops every registration; B's own calls then find no registration.
    manager->add(a, nullptr, nullptr, [this] { log.push_back("A enter"); manager->clear(); }, nullptr, nullptr,
                 true);
    watch(b, "B", false);
    EXPECT_EQ(step(), (Log{"A enter"}));
    // An exit that removes itself while the previous list is walked.
    watch(a, "A", true);
    watch(b, "B", false);
    step();
    manager->add(a, nullptr, nullptr, nullptr, [this, a] { log.push_back("A exit"); manager->remove(a); }, nullptr,
                 true);
    app->mouseX = 500;
    EXPECT_EQ(step(), (Log{"A exit", "B exit"}));
}

}  // namespace
}  // namespace rovurivo::input
