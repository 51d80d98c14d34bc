// The soccer-ball consumable: each use brings in a ball; its kind by name.

#include "game/gameContext/items/SoccerBallItem.hpp"

#include "game/entities/items/SoccerBall.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/scenes/GameScene.hpp"

namespace gameContext::items {

SoccerBallItem::SoccerBallItem(InGameInventory& i) : Item("graphics/items/hud/soccer_ball.png", i, CLASS_NAME) {}

void SoccerBallItem::activate() {
    auto scene = scenes::GameScene::get_current();
    auto player = get_player();
    if (scene && player) scene->add(std::make_shared<entities::items::SoccerBall>(player));
}

void SoccerBallItem::registerKind() {
    InGameInventory::registerItemClass(CLASS_NAME, [](InGameInventory& i) { return std::make_shared<SoccerBallItem>(i); });
}

}  // namespace gameContext::items
