// The block base: leaves its scene once the player has run past it and it is out of view.

#include "game/gameContext/blocks/BlockEntity.hpp"

#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "game/scenes/GameScene.hpp"
#include "rovurivo/Scene.hpp"

namespace gameContext::blocks {

BlockEntity::BlockEntity(const std::shared_ptr<Level>& l, double x, double y) : BendEntity(l, x, y) {
    _class = "gameContext.blocks.BlockEntity";
}

std::shared_ptr<entities::Player> BlockEntity::currentPlayer() {
    auto game = scenes::GameScene::get_current();
    return game ? game->player : nullptr;
}

void BlockEntity::update() {
    BendEntity::update();
    if (auto* scene = get_scene()) {
        // Without a player nothing is behind it.
        auto player = currentPlayer();
        if (player && player->get_y() > get_y() && !Utils::isFrenetVisible(get_x(), get_y(), width, height))
            scene->remove(self<rovurivo::Entity>());
    }
    set_layer(Utils::layers.BLOCK);
}

}  // namespace gameContext::blocks
