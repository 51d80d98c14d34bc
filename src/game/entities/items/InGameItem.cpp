// The base of the entities items put into play: placed on the player's level beside the player.

#include "game/entities/items/InGameItem.hpp"

#include <stdexcept>

#include "game/entities/Player.hpp"

namespace entities::items {

namespace {
const std::shared_ptr<Player>& required(const std::shared_ptr<Player>& p) {
    if (!p) throw std::runtime_error("InGameItem needs its owner, the player");
    return p;
}
}  // namespace

InGameItem::InGameItem(const std::shared_ptr<Player>& _owner, double offsetX, double offsetY)
    : BendEntity(required(_owner)->get_level(), _owner->get_x() + offsetX, _owner->get_y() + offsetY) {
    _class = "entities.items.InGameItem";
    this->_owner = _owner;
}

}  // namespace entities::items
