#pragma once
// The player fixture with the game scene as the engine's current scene (the items put their
// entities into the current game scene), the item pictures, the item kinds known by name, a
// manual clock, and small stand-ins for the enemies, bullets and mines the items meet.

#include <memory>
#include <string>

#include "../player/PlayerFixture.hpp"
#include "game/entities/items/ItemTargets.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/items/BombItem.hpp"
#include "game/gameContext/items/ShieldFieldItem.hpp"
#include "game/gameContext/items/SoccerBallItem.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace itemstest {

using rovurivo::input::Key;

// An "enemy" with hit points that ignores hits for a while after one that counted, and leaves
// its scene at 0.
class FakeEnemy : public rovurivo::Entity, public entities::items::IHurtable {
public:
    FakeEnemy(double x, double y, double hp) : Entity(x, y), HP(hp) {
        setHitbox(32, 32, 16, 16);
        set_type("enemy");
    }
    double HP;
    bool invulnerable = false;
    std::vector<double> hits;
    double get_HP() const override { return HP; }
    void hurt(double damage) override {
        if (invulnerable) return;
        hits.push_back(damage);
        HP -= damage;
        if (HP <= 0)
            if (auto* s = get_scene()) s->remove(std::static_pointer_cast<rovurivo::Entity>(shared_from_this()));
    }
};

class FakeMine : public rovurivo::Entity, public entities::items::IDetonable {
public:
    FakeMine(double x, double y) : Entity(x, y) {
        setHitbox(32, 32, 16, 16);
        set_type("mine");
    }
    int exploded = 0;
    void die() override {
        ++exploded;
        if (auto* s = get_scene()) s->remove(std::static_pointer_cast<rovurivo::Entity>(shared_from_this()));
    }
};

class ItemsTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        platform::Lib::setManualClock(100000);
        playertest::addPicture("graphics/items/soccer_ball.png", 24, 24);
        playertest::addPicture("graphics/items/buddy.png", 24, 24);
        playertest::addPicture("graphics/items/shield_field.png", 1920, 96);
        for (const char* icon : {"shield_field", "shield_field_empty", "bomb", "buddy", "soccer_ball"})
            playertest::addPicture(std::string("graphics/items/hud/") + icon + ".png", 32, 32);
        gameContext::items::SoccerBallItem::registerKind();
        gameContext::items::BombItem::registerKind();
        // The items act in the run's game scene: make it the engine's scene.
        engine->set_scene(game);
        engine->checkScene();
        scene = game;
    }
    void TearDown() override {
        gameContext::InGameInventory::itemClasses().clear();
        PlayerTest::TearDown();
        platform::Lib::setManualClock(std::nullopt);
    }
    // The player of the other tests, holding the shield at full charge.
    std::shared_ptr<entities::Player> makeShieldedPlayer(double x = 0, double y = 0) {
        auto p = makePlayer(x, y);
        p->inventory->chargedItem = gameContext::items::ShieldFieldItem::create(*p->inventory);
        p->inventory->chargedItem->set_charge(40);
        return p;
    }
    std::shared_ptr<gameContext::items::ShieldFieldItem> shield() const {
        return std::dynamic_pointer_cast<gameContext::items::ShieldFieldItem>(player->inventory->chargedItem);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> all() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& e : scene->_update)
            if (auto t = std::dynamic_pointer_cast<T>(e)) out.push_back(t);
        return out;
    }
    static void advance(double seconds) { platform::Lib::advanceClock(seconds * 1000); }
};

}  // namespace itemstest
