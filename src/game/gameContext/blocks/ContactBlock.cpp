// The contact block: runs its kind's action in every update in which it overlaps the player.

#include "game/gameContext/blocks/ContactBlock.hpp"

#include "game/entities/Player.hpp"

namespace gameContext::blocks {

ContactBlock::ContactBlock(const std::shared_ptr<Level>& l, dynamic::Dynamic ctcbargs, dynamic::Dynamic ccbargs,
                           double x, double y)
    : BlockEntity(l, x, y) {
    _class = "gameContext.blocks.ContactBlock";
    testArgs = std::move(ctcbargs);
    executeArgs = std::move(ccbargs);
}

bool ContactBlock::test(const dynamic::Dynamic&) {
    auto player = currentPlayer();
    if (!player) return false;
    return collideWith(player, get_x(), get_y()) == player;
}

void ContactBlock::execute(const dynamic::Dynamic&) {}

void ContactBlock::update() {
    BlockEntity::update();
    if (test(testArgs)) execute(executeArgs);
}

}  // namespace gameContext::blocks
