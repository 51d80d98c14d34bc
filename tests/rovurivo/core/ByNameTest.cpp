// ZAZ and the objects reached through it answer by name.
#include "EngineFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/Camera.hpp"

using namespace rovurivo;
using dynamic::Dynamic;
using enginetest::EngineTest;

namespace {
// Reads, writes and calls engine members by their names and checks the C++ state behind them. The
// helper registers the engine classes and wraps the class found as rovurivo.ZAZ, so static members
// are reached through it like an object's. The fixture's SetUp has already registered the same
// classes, so registration has to stand being repeated. The entity test calls the helper for that
// registration alone and drops its result.
Dynamic zaz() {
    auto& r = dynamic::Registry::global();
    registerEngineClasses(r);
    return Dynamic(r.findClass("rovurivo.ZAZ"));
}
}  // namespace

TEST_F(EngineTest, ZazByName) {
    const Dynamic z = zaz();
    dynamic::set(z, "width", Dynamic(321));
    EXPECT_EQ(ZAZ::width, 321);
    // Volume is held to an upper bound of 1, so 1.5 is stored as 1, while 0.25 passes unchanged.
    dynamic::set(z, "volume", Dynamic(1.5));
    EXPECT_EQ(ZAZ::volume, 1);
    dynamic::set(z, "volume", Dynamic(0.25));
    EXPECT_EQ(dynamic::get(z, "volume").toFloat(), 0.25);
    EXPECT_EQ(dynamic::get(z, "scene").asObject<Scene>(), engine->get_scene());
    EXPECT_EQ(dynamic::get(z, "camera").asObject<Camera>(), engine->get_scene()->camera);
    // Wrong kinds and null are refused for the objects the engine depends on.
    EXPECT_THROW(dynamic::set(z, "screen", Dynamic()), dynamic::Error);
    EXPECT_THROW(dynamic::set(z, "screen", Dynamic(std::string("x"))), dynamic::Error);
    EXPECT_THROW(dynamic::set(z, "engine", Dynamic()), dynamic::Error);
    EXPECT_NE(ZAZ::screen, nullptr);

    // Three entries fit a stride of 2 over 0 to 5 (0, 2, 4): the last argument counts the values
    // skipped between two frames.
    auto frames = dynamic::call(z, "frames", {Dynamic(0), Dynamic(5), Dynamic(1)}).asArray();
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->size(), 3u);
    EXPECT_EQ(dynamic::call(z, "next", {Dynamic(3), Dynamic::array({Dynamic(1), Dynamic(2), Dynamic(3)})}).toInt(), 1);

    // The fixed seed makes the pick between 10 and 20 repeatable; the reset below ends its use.
    math::Random::set_randomSeed(1);
    const Dynamic choose = dynamic::get(z, "choose");
    EXPECT_EQ(choose.call({Dynamic(10), Dynamic(20)}).toInt(), 10);
    EXPECT_EQ(choose.call({Dynamic::array({Dynamic(7)})}).toInt(), 7);
    EXPECT_THROW(choose.call({}), std::runtime_error);
    math::Random::reset();

    // The scene's camera by name, down to its own members.
    const Dynamic cam = dynamic::get(z, "camera");
    dynamic::set(cam, "x", Dynamic(12));
    EXPECT_EQ(engine->get_scene()->camera->x, 12);
    EXPECT_EQ(dynamic::get(cam, "fullScaleX").toFloat(), 1);
    dynamic::call(cam, "shake", {});
    EXPECT_EQ(engine->get_scene()->camera->_shakeTime, 0.5);
}

TEST_F(EngineTest, EntityByName) {
    zaz();
    auto e = std::make_shared<Entity>(1, 2);
    const Dynamic d(std::static_pointer_cast<dynamic::Object>(e));
    dynamic::set(d, "x", Dynamic(7));
    EXPECT_EQ(e->get_x(), 7);
    dynamic::set(d, "left", Dynamic(99));  // accepted, no effect
    EXPECT_EQ(dynamic::get(d, "left").toFloat(), 7);
    EXPECT_TRUE(dynamic::get(d, "scene").isNull());
    EXPECT_THROW(dynamic::set(d, "scene", Dynamic()), dynamic::Error);
    auto s = std::make_shared<Scene>();
    s->add(e);
    // An added entity waits in a queue, and its scene is set once the lists are updated.
    s->updateLists();
    EXPECT_EQ(dynamic::get(d, "scene").asObject<Scene>(), s);
    // A parent cycle is refused.
    auto child = std::make_shared<Entity>();
    child->set_parent(e);
    // The child already hangs from e, so this write would close the loop e, child, e.
    EXPECT_THROW(dynamic::set(d, "parent", Dynamic(std::static_pointer_cast<dynamic::Object>(child))), dynamic::Error);
    EXPECT_EQ(e->get_parent(), nullptr);
}
