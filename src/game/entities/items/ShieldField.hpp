#pragma once
// The visible part of the shield: an animated field that sits on the player for its life time
// (clock seconds from its addition to a scene), then clears its shield item's flag and leaves.
// The one field of a shield item is put into the scene again at each use.

#include <memory>

#include "game/entities/items/InGameItem.hpp"

namespace rovurivo::graphics {
class Spritemap;
}
namespace gameContext::items {
class ShieldFieldItem;
}

namespace entities::items {

class ShieldField : public InGameItem {
public:
    ShieldField(gameContext::items::ShieldFieldItem* parent, const std::shared_ptr<Player>& p, double _lifeTime);

    double lifeTime = 0.0;
    double timeBase = 0.0;
    // The item that made the field and owns it; it clears this pointer when it goes.
    gameContext::items::ShieldFieldItem* parentItem = nullptr;
    std::shared_ptr<rovurivo::graphics::Spritemap> sprite;

    void added() override;
    void update() override;

    // The platform's clock in seconds.
    static double now();
};

}  // namespace entities::items
