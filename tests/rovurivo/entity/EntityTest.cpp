// Entity core: composed position and flags, update gating, registration setters, masks.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"

using namespace rovurivo;

// Gives each test freshly reset global state plus the scratch entity, which the point and
// rectangle tests use as the other party in a collision. Nothing is torn down, so the state of one
// test lasts until the next SetUp.
class EntityCore : public ::testing::Test {
protected:
    void SetUp() override {
        ZAZ::reset();
        ZAZ::entity = std::make_shared<Entity>();
    }
};

TEST_F(EntityCore, Defaults) {
    auto e = std::make_shared<Entity>();
    EXPECT_EQ(e->get_x(), 0);
    EXPECT_EQ(e->get_layer(), 0);
    EXPECT_TRUE(e->get_type().empty());
    EXPECT_TRUE(e->get_enabled());
    EXPECT_EQ(e->get_mask(), nullptr);
    // The own box is there from construction and already linked to its entity, while the
    // assignable mask starts as null.
    EXPECT_EQ(e->get_HITBOX()->get_parent(), e.get());
    EXPECT_EQ(e->toString(), "rovurivo.Entity");
    e->set_width(5);
    EXPECT_EQ(e->get_halfWidth(), 2.5);
}

TEST_F(EntityCore, ComposedPositionAndFlags) {
    auto parent = std::make_shared<Entity>(10, 20);
    auto child = std::make_shared<Entity>(5, 0);
    child->set_parent(parent);
    EXPECT_EQ(child->get_x(), 15);
    EXPECT_EQ(child->get_localX(), 5);
    // Writing x takes a world position and stores it relative to the parent: 30 - 10 = 20.
    child->set_x(30);
    EXPECT_EQ(child->_localXStore, 20);
    EXPECT_EQ(child->get_localX(), 20);

    auto cam = std::make_shared<Camera>(100, 0);
    auto follower = std::make_shared<Entity>();
    follower->set_followCamera(cam);
    follower->set_x(10);
    // The camera's x is subtracted on writing, 10 - 100 = -90, and its current x is added on
    // reading, so moving the camera to 150 gives -90 + 150 = 60.
    EXPECT_EQ(follower->_localXStore, -90);
    EXPECT_EQ(follower->get_x(), 10);
    cam->x = 150;
    EXPECT_EQ(follower->get_x(), 60);

    parent->set_visible(false);
    parent->set_active(false);
    // The getters combine the child's own flag with the parent's. The child's field stays true,
    // which is why showing the parent again is enough to show the child.
    EXPECT_FALSE(child->get_visible());
    EXPECT_FALSE(child->get_active());
    EXPECT_TRUE(child->visible);
    parent->set_visible(true);
    EXPECT_TRUE(child->get_visible());
    child->set_enabled(false);
    EXPECT_FALSE(child->collidable || child->visible || child->active);
}

TEST_F(EntityCore, ShouldUpdateCountsSkippedFrames) {
    struct Case {
        int skip;
        std::vector<bool> calls;
    };
    // With 3, calls 1, 4 and 7 update and the two between are skipped; 0 and 1 both update on
    // every call.
    for (const auto& c : std::vector<Case>{{3, {true, false, false, true, false, false, true}},
                                           {0, {true, true, true}},
                                           {1, {true, true, true}}}) {
        Entity e;
        e.set_skipFrames(c.skip);
        for (std::size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(e.shouldUpdate(), c.calls[i]) << c.skip << " " << i;
    }
}

TEST_F(EntityCore, SettersReRegisterInTheScene) {
    Scene s;
    auto e = std::make_shared<Entity>();
    e->set_type("a");  // outside a scene: only stored
    s.add(e);
    // The entity is counted under its type once updateLists has run after add; the setters below
    // take effect at once.
    s.updateLists();
    EXPECT_EQ(s.typeCount("a"), 1);
    // An empty type means no type, so the entity leaves the index of "a".
    e->set_type("");
    EXPECT_EQ(s.typeCount("a"), 0);
    e->set_name("n");
    EXPECT_EQ(s.getInstance("n"), e);
    e->set_name("m");
    EXPECT_EQ(s.getInstance("n"), nullptr);
    EXPECT_EQ(s.getInstance("m"), e);
    e->set_layer(3);
    EXPECT_EQ(s.layerFirst(3), e);
    EXPECT_EQ(s.layerCount(0), 0);
}

TEST_F(EntityCore, MaskOwnershipAndTests) {
    auto e = std::make_shared<Entity>(0, 0);
    e->set_width(10);
    e->set_height(10);
    auto m = std::make_shared<Mask>();
    e->set_mask(m);
    EXPECT_EQ(m->get_parent(), e.get());
    e->set_mask(m);  // same mask: nothing changes
    EXPECT_EQ(m->get_parent(), e.get());
    // The entity's box against the scratch entity's box: strict overlap for masks.
    EXPECT_TRUE(e->collidePoint(0, 0, 5, 5));
    // The box spans 0 to 10, so a point at x = 10 lies on its edge and misses.
    EXPECT_FALSE(e->collidePoint(0, 0, 10, 5));
    // The rectangle starts at 9.5 and overlaps the box by 0.5.
    EXPECT_TRUE(e->collideRect(0, 0, 9.5, 0, 5, 5));
    EXPECT_FALSE(e->collideRect(0, 0, 10, 0, 5, 5));  // touches: box yes, mask no
    EXPECT_EQ(e->get_x(), 0);  // restored after the test
    // Removing the mask must also clear its link back to the entity.
    e->set_mask(nullptr);
    EXPECT_EQ(m->get_parent(), nullptr);
    EXPECT_TRUE(e->collideRect(0, 0, 10, 0, 5, 5));  // no mask: touching counts
}
