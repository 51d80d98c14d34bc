// The members the behaviour scripts reach by name on entities and tweens: one table per class
// says how each name is reached (written with a new value and read back, read only, written and
// ignored, a link only its keeper sets, called), and each row is checked through the by-name
// access. Then the engine's rules that a write by name meets as C++ does (no parent cycle, an
// own box never null), and the storage writes that keep a scene's indexes in step.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "support/ByNameTable.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using dynamic::Dynamic;
using enginetest::EngineTest;
using testsupport::addCalls;
using testsupport::checkMembers;
using testsupport::classValue;
using testsupport::errorOf;
using testsupport::make;
using testsupport::Member;
using testsupport::signalRow;
using enum testsupport::Reach;

TEST_F(EngineTest, EntityMembersByName) {
    auto e = std::make_shared<Entity>(10, 20);
    const Dynamic d(e);
    auto scene = std::make_shared<Scene>();
    std::vector<Member> members = {
        {"parent", RW, make("rovurivo.Entity")}, {"camera", RW, make("rovurivo.Camera")}, {"skipFrames", RW},
        {"visible", RW}, {"collidable", RW}, {"enabled", RW, Dynamic(false)}, {"x", RW}, {"y", RW}, {"localX", RW},
        {"localY", RW}, {"followCamera", RW, make("rovurivo.Camera")}, {"width", RW}, {"height", RW},
        {"originX", RW}, {"originY", RW}, signalRow("preUpdate"), signalRow("postUpdate"), {"scene", RO},
        {"halfWidth", IGNORED}, {"halfHeight", IGNORED}, {"centerX", IGNORED}, {"centerY", IGNORED},
        {"left", IGNORED}, {"right", IGNORED}, {"top", IGNORED}, {"bottom", IGNORED}, {"layer", RW},
        {"type", RW, Dynamic("crate")}, {"mask", RW, make("rovurivo.masks.Hitbox")},
        {"graphic", RW, make("rovurivo.Graphic")}, {"name", RW, Dynamic("box")}, {"_class", RW},
        // The scene's links: only the scene sets them.
        {"_scene", CHECKED, Dynamic(scene)}, {"_recycleNext", CHECKED, make("rovurivo.Entity")},
        {"_type", RW, Dynamic("wall")}, {"_layer", RW}, {"_name", RW, Dynamic("door")}, {"_frames", RW},
        {"HITBOX", RW, make("rovurivo.masks.Hitbox")}, {"_mask", RW, make("rovurivo.masks.Hitbox")}, {"_x", RW},
        {"_y", RW}, {"_moveX", RW}, {"_moveY", RW},
        // inherited from Tweener
        {"active", RW}, {"autoClear", RW}, {"hasTween", RO},
    };
    addCalls(members,
             {"get_x", "set_x", "get_y", "set_y", "get_localX", "set_localX", "get_localY", "set_localY",
              "get_visible", "set_visible", "get_collidable", "set_collidable", "get_enabled", "set_enabled",
              "get_width", "set_width", "get_height", "set_height", "get_scene", "get_halfWidth", "get_halfHeight",
              "get_centerX", "get_centerY", "get_left", "get_right", "get_top", "get_bottom", "get_layer",
              "set_layer", "get_type", "set_type", "get_mask", "set_mask", "get_name", "set_name", "set_camera",
              "get_parent", "set_parent", "added", "removed", "update", "resized", "shouldUpdate", "render",
              "toString", "addGraphic", "setHitbox", "setHitboxTo", "setOrigin", "centerOrigin",
              "centerGraphicInRect", "clampHorizontal", "clampVertical", "collide", "collideTypes", "collideWith",
              "collideRect", "collidePoint", "collideInto", "collideTypesInto", "moveBy", "moveTo", "moveTowards",
              "moveAtAngle", "moveCollideX", "moveCollideY", "distanceFrom", "distanceToPoint", "distanceToRect",
              "debugDraw", "addTween", "removeTween", "clearTweens", "updateTweens", "get_active", "set_active"});
    checkMembers(d, "rovurivo.Entity", members);
    // The class-wide members.
    const Dynamic cls = classValue("rovurivo.Entity");
    checkMembers(cls, "rovurivo.Entity",
                 {{"_EMPTY", RW, make("rovurivo.Entity")},
                  {"_point", RW, Dynamic::record({{"x", Dynamic(4)}, {"y", Dynamic(9)}})}});
    dynamic::set(dynamic::get(cls, "_point"), "x", Dynamic(12));
    EXPECT_EQ(Entity::_point.x, 12);
    EXPECT_FALSE(dynamic::has(d, "set_halfWidth"));

    // The engine's own rules hold for C++ and by name alike: no parent cycle, no null own box.
    e->set_parent(nullptr);
    auto child = std::make_shared<Entity>();
    child->set_parent(e);
    EXPECT_THROW(e->set_parent(child), std::invalid_argument);
    EXPECT_EQ(errorOf([&] { dynamic::set(d, "parent", Dynamic(child)); }),
              "Cannot write \"parent\" of rovurivo.Entity: an entity cannot be its own ancestor");
    EXPECT_EQ(errorOf([&] { dynamic::set(d, "parent", d); }),
              "Cannot write \"parent\" of rovurivo.Entity: an entity cannot be its own ancestor");
    EXPECT_EQ(e->get_parent(), nullptr);
    EXPECT_THROW(e->set_HITBOX(nullptr), std::invalid_argument);
    EXPECT_EQ(errorOf([&] { dynamic::set(d, "HITBOX", Dynamic()); }),
              "Cannot write \"HITBOX\" of rovurivo.Entity: the own box mask is never null");
    ASSERT_TRUE(e->get_HITBOX());
    EXPECT_EQ(e->get_HITBOX()->get_parent(), e.get());

    // In a scene, the storage writes keep the scene's indexes in step, and the class stays.
    auto current = engine->get_scene();
    current->add(e);
    current->updateLists();
    ASSERT_EQ(e->get_scene(), current.get());
    EXPECT_EQ(dynamic::get(d, "_scene").asObject<Scene>(), current);
    dynamic::set(d, "_type", Dynamic("enemy"));
    EXPECT_EQ(current->typeCount("enemy"), 1);
    dynamic::set(d, "_layer", Dynamic(7));
    EXPECT_EQ(current->layerCount(7), 1);
    dynamic::set(d, "_name", Dynamic("boss"));
    EXPECT_EQ(current->getInstance("boss"), e);
    EXPECT_EQ(errorOf([&] { dynamic::set(d, "_class", Dynamic("other.Kind")); }),
              "Cannot write \"_class\" of rovurivo.Entity: the entity is in a scene");
    current->remove(e);
    current->updateLists();
    EXPECT_EQ(current->typeCount("enemy"), 0);
    EXPECT_EQ(current->layerCount(7), 0);
    // Outside a scene they store the value as it is.
    dynamic::set(d, "_type", Dynamic("wall"));
    EXPECT_EQ(e->get_type(), "wall");
}


TEST_F(EngineTest, TweenMembersByName) {
    auto t = std::make_shared<Tween>(1.0);
    auto holder = std::make_shared<TweenList>();
    auto before = std::make_shared<Tween>(1.0);
    holder->addTween(before);
    holder->addTween(t);
    const Dynamic d(t);
    std::vector<Member> members = {
        {"active", RW}, {"forward", RW}, signalRow("onStart"), signalRow("onUpdate"), signalRow("onComplete"),
        {"percent", RW, Dynamic(0.5)}, {"scale", RO}, {"_type", RW, dynamic::createEnum("rovurivo.TweenType", "Looping")},
        {"_ease", RW, dynamic::get(classValue("rovurivo.utils.Ease"), "quadIn"),
         [](const Dynamic& read) { return read.isFunction(); }}, {"_t", RW}, {"_time", RW},
        {"_target", RW},
        // The list links are the tweener's.
        {"_parent", CHECKED, make("rovurivo.Tweener")}, {"_prev", CHECKED, Dynamic(before)},
        {"_next", CHECKED, Dynamic(t)},
    };
    addCalls(members, {"start", "update", "finish", "cancel", "get_percent", "set_percent", "get_scale",
                       "updateInternal"});
    checkMembers(d, "rovurivo.Tween", members);
    t->cancel();
    EXPECT_FALSE(holder->removeTween(before)->_parent);
    EXPECT_EQ(dynamic::fieldNames(d),
              (std::vector<std::string>{"active", "forward", "onStart", "onUpdate", "onComplete", "percent", "scale",
                                        "_type", "_t", "_time", "_target", "_parent", "_prev", "_next"}));
}


TEST_F(EngineTest, TweenerMembersByName) {
    auto holder = std::make_shared<TweenList>();
    holder->addTween(std::make_shared<Tween>(1.0));
    const Dynamic d(holder);
    std::vector<Member> members = {
        {"active", RW}, {"autoClear", RW}, {"hasTween", RO},
        {"_tween", RW, Dynamic(std::make_shared<Tween>(2.0))},
    };
    addCalls(members, {"update", "addTween", "get_active", "set_active", "removeTween", "clearTweens",
                       "updateTweens", "get_hasTween"});
    checkMembers(d, "rovurivo.Tweener", members);
    EXPECT_EQ(dynamic::fieldNames(d), (std::vector<std::string>{"active", "autoClear", "hasTween", "_tween"}));
}

TEST_F(EngineTest, WritingTheTweenListHeadKeepsTheListSound) {
    // The list becomes the chain from the tween written, through the tweener's own links.
    auto holder = std::make_shared<TweenList>();
    auto a = std::make_shared<Tween>(1.0), b = std::make_shared<Tween>(1.0), c = std::make_shared<Tween>(1.0);
    holder->addTween(a);
    holder->addTween(b);  // the list: b, a
    const Dynamic d(holder);
    dynamic::set(d, "_tween", Dynamic(a));  // a tween of the list: those ahead of it leave
    EXPECT_EQ(holder->headTween(), a);
    EXPECT_EQ(a->_prev, nullptr);
    EXPECT_EQ(b->_parent, nullptr);
    c->active = true;
    dynamic::set(d, "_tween", Dynamic(c));  // a free tween: the only one, as active as it was
    EXPECT_EQ(holder->headTween(), c);
    EXPECT_EQ(c->_parent, holder.get());
    EXPECT_EQ(c->_next, nullptr);
    EXPECT_TRUE(c->active);
    EXPECT_EQ(a->_parent, nullptr);
    holder->addTween(a);
    EXPECT_EQ(errorOf([&] { holder->removeTween(c); }), "");  // the links hold: c is still removable
    holder->addTween(c);
    dynamic::set(d, "_tween", Dynamic());  // null: the list empties
    EXPECT_FALSE(holder->get_hasTween());
    EXPECT_EQ(a->_parent, nullptr);
    EXPECT_EQ(c->_parent, nullptr);

    // A tween of another tweener, or anything but a tween, is refused and the list kept.
    auto other = std::make_shared<TweenList>();
    other->addTween(b);
    holder->addTween(a);
    for (const Dynamic& v : {Dynamic(b), Dynamic(3), Dynamic(other)}) {
        SCOPED_TRACE(v.toString());
        EXPECT_NE(errorOf([&] { dynamic::set(d, "_tween", v); }).find("Cannot write \"_tween\" of rovurivo.Tweener"),
                  std::string::npos);
        EXPECT_EQ(holder->headTween(), a);
        EXPECT_EQ(b->_parent, other.get());
    }
}
