// The cursor (following the mouse, keeping its size on screen, installed mid-update), stacking
// graphics, and the entity operations reached by name.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"

using namespace rovurivo;
using dynamic::Dynamic;

namespace {

class CursorTest : public entitiestest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Each test gets its own application, published through ZAZ::app, whose mouse position the
        // test sets by hand.
        app = std::make_shared<enginetest::ManualApp>();
        ZAZ::app = app;
    }
    std::shared_ptr<enginetest::ManualApp> app;
};

// Installs a cursor from inside its own update, as a game object might.
class Installer : public Entity {
public:
    // Created together with the installer, so a test can position the cursor before any update
    // installs it.
    std::shared_ptr<Cursor> cursor = std::make_shared<Cursor>();
    void update() override { ZAZ::set_cursor(cursor); }
};

}  // namespace

TEST_F(CursorTest, InstalledDuringAnUpdateBeforeItHasAScene) {
    auto scene = std::make_shared<Scene>();
    auto installer = std::make_shared<Installer>();
    scene->add(installer);
    scene->updateLists();
    installer->cursor->set_x(7);
    scene->update();  // the cursor is updated in this step without a scene: it stays put
    EXPECT_EQ(ZAZ::get_cursor(), installer->cursor);
    EXPECT_EQ(installer->cursor->get_x(), 7);
    // The cursor is installed by now but still has no scene, so a direct update must leave x at 7
    // too.
    installer->cursor->update();
    EXPECT_EQ(installer->cursor->get_x(), 7);

    // The fractions show that the position is cut towards zero: 10.7 becomes 10, where rounding
    // gives 11, and -3.2 becomes -3, where a floor gives -4.
    app->mouseX = 10.7;
    app->mouseY = -3.2;
    scene->updateLists();  // the scene makes itself the cursor's scene
    EXPECT_EQ(installer->cursor->get_scene(), scene.get());
    installer->cursor->update();
    EXPECT_EQ(installer->cursor->get_x(), 10);
    EXPECT_EQ(installer->cursor->get_y(), -3);
    // The cursor is held globally through ZAZ, so it is cleared here to keep it from reaching
    // later tests.
    ZAZ::set_cursor(nullptr);
}

TEST_F(CursorTest, ImageKeepsItsScreenSize) {
    auto tex = graphics::hardware::texture::create(4, 4, true);
    Cursor c{ImageType(tex)};
    auto image = std::dynamic_pointer_cast<graphics::Image>(c.get_graphic());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->smooth);
    EXPECT_EQ(c.toString(), "rovurivo.Cursor");
    image->set_visible(false);  // measured, not drawn
    Camera cam;
    // At camera scale 2 the image must be scaled by 1 / 2 = 0.5, so that the two factors cancel
    // out on screen.
    cam.scale = 2;
    c.render(cam);
    EXPECT_EQ(image->scaleX, 0.5);
    EXPECT_EQ(image->scaleY, 0.5);
    c.hide();
    c.show();
    EXPECT_TRUE(c.get_visible());

    auto plain = std::make_shared<Graphic>();
    c.set_graphic(plain);  // not an image: drawn without the correction
    c.render(cam);
    // The replaced image keeps its last scale, since render now works on the plain graphic.
    EXPECT_EQ(image->scaleX, 0.5);
}

TEST_F(CursorTest, AddGraphicStacksIntoAList) {
    Entity e;
    auto a = std::make_shared<Graphic>(), b = std::make_shared<Graphic>(), c = std::make_shared<Graphic>();
    EXPECT_EQ(e.addGraphic(a), a);
    EXPECT_EQ(e.get_graphic(), a);
    // The first graphic is used directly; the second makes the entity wrap both in a Graphiclist.
    // The third must join that same list, so a pointer to the list taken earlier stays current,
    // and the children keep the order in which they were added.
    e.addGraphic(b);
    auto list = std::dynamic_pointer_cast<graphics::Graphiclist>(e.get_graphic());
    ASSERT_TRUE(list);
    e.addGraphic(c);
    EXPECT_EQ(e.get_graphic(), list);
    EXPECT_EQ(list->get_children(), (graphics::Graphiclist::Array{a, b, c}));
}

TEST_F(CursorTest, OperationsByName) {
    auto& r = dynamic::Registry::global();
    // The calls by name below depend on the engine classes being registered first.
    registerEngineClasses(r);
    auto scene = std::make_shared<Scene>();
    auto mover = std::make_shared<Entity>();
    mover->setHitbox(10, 10);
    // The mover covers x from 0 to 10 and the wall starts at 13, which leaves a gap of 3.
    auto wall = std::make_shared<Entity>(13, 0);
    wall->setHitbox(10, 10);
    wall->set_type("level");
    scene->add(mover);
    scene->add(wall);
    scene->updateLists();

    const Dynamic m(mover);
    // No entity has the type "enemy", so the stop comes from the second name in the array. Of the
    // 10 pixels asked for, 3 are walked: at x = 3 the mover's right edge is at 13 and touches the
    // wall without overlapping it.
    dynamic::call(m, "moveBy", {Dynamic(10.0), Dynamic(0.0), Dynamic::array({Dynamic("enemy"), Dynamic("level")})});
    EXPECT_EQ(mover->get_x(), 3);
    auto hits = Dynamic::array({});
    // The array passed in is filled in place and read afterwards through the same Dynamic. Tested
    // at x = 4, the mover reaches 14 and overlaps the wall by 1.
    dynamic::call(m, "collideInto", {Dynamic("level"), Dynamic(4.0), Dynamic(0.0), hits});
    ASSERT_EQ(hits.asArray()->size(), 1u);
    EXPECT_EQ(hits.asArray()->at(0).asObject<Entity>(), wall);
    EXPECT_EQ(dynamic::call(m, "collideTypes", {Dynamic("level"), Dynamic(4.0), Dynamic(0.0)}).asObject<Entity>(), wall);
    // A record serves as the source here, and its numbers are cut towards zero: 31.9 gives 31 and
    // -2.7 gives -2.
    dynamic::call(m, "setHitboxTo", {Dynamic::record({{"width", Dynamic(31.9)}, {"height", Dynamic(-2.7)}})});
    EXPECT_EQ(mover->width, 31);
    EXPECT_EQ(mover->height, -2);
    // The mover stands at (3, 0), so the offsets to the point are 3 and 4 and the distance is 5.
    EXPECT_EQ(dynamic::call(m, "distanceToPoint", {Dynamic(6.0), Dynamic(4.0)}).toFloat(), 5);
    EXPECT_EQ(dynamic::get(m, "HITBOX").asObject<Mask>(), mover->get_HITBOX());
    auto old = mover->get_HITBOX(), replacement = std::make_shared<Mask>();
    // Setting the mask by name must also move the parent link: the new mask gets the mover as its
    // parent and the old one loses it. A null value is refused with an error.
    dynamic::set(m, "HITBOX", Dynamic(replacement));
    EXPECT_EQ(replacement->get_parent(), mover.get());
    EXPECT_EQ(old->get_parent(), nullptr);
    EXPECT_THROW(dynamic::set(m, "HITBOX", Dynamic()), dynamic::Error);
}
