#pragma once
// The player fixture with the game scene as the engine's current scene (the items put their
// entities into the current game scene), the item, enemy and bullet pictures, the item kinds
// known by name and a manual clock.

#include <memory>
#include <string>

#include "../player/PlayerFixture.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/items/BombItem.hpp"
#include "game/gameContext/items/BuddyItem.hpp"
#include "game/gameContext/items/ShieldFieldItem.hpp"
#include "game/gameContext/items/SoccerBallItem.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace itemstest {

using rovurivo::assets::AssetCache;
using rovurivo::input::Key;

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
        playertest::addPicture("graphics/enemies/mine.png", 128, 62);
        playertest::addPicture("graphics/effects/bigexplosion.png", 96 * 8, 96);
        playertest::addPicture("graphics/testrocket.png", 78, 6);
        playertest::addPicture("graphics/enemy.png", 32, 32);
        gameContext::items::SoccerBallItem::registerKind();
        gameContext::items::BuddyItem::registerKind();
        gameContext::items::BombItem::registerKind();
        // The items act in the run's game scene: make it the engine's scene, with the HUD it
        // requires; the view stays where the tests put it (no track camera).
        Main::hud = std::make_shared<ui::hud::GameHUD>();
        game->add(Main::hud);
        engine->set_scene(game);
        engine->checkScene();
        game->neoCamera.reset();
        scene = game;
    }
    void TearDown() override {
        gameContext::InGameInventory::itemClasses().clear();
        Main::hud.reset();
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
    // A coded enemy of `hp` hit points with a 32 x 32 picture, in the scene.
    std::shared_ptr<entities::enemies::prototype::Enemy> makeEnemy(double x, double y, double hp) {
        auto e = std::make_shared<entities::enemies::prototype::Enemy>(level, x, y);
        e->HP = hp;
        auto picture = rovurivo::graphics::Image::create(AssetCache::global->getAtlasRegion("graphics/enemy.png", false));
        e->set_gfx(picture);
        e->setHitbox(32, 32);
        scene->add(e);
        return e;
    }
    std::shared_ptr<entities::enemies::prototype::Mine> makeMine(double x, double y) {
        auto m = std::make_shared<entities::enemies::prototype::Mine>(level, 0.0, x, y);
        scene->add(m);
        return m;
    }
    static void advance(double seconds) { platform::Lib::advanceClock(seconds * 1000); }
};

}  // namespace itemstest
