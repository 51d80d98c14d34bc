#pragma once
// The base of the player's items: the inventory holding it and its HUD icon (origin centred).

#include <memory>
#include <string>

#include "dynamic/Object.hpp"

namespace rovurivo {
class Graphic;
}
namespace rovurivo::graphics {
class Image;
}
namespace entities {
class Player;
}

namespace gameContext {

class InGameInventory;

class Item : public dynamic::Object {
public:
    // className: the item's full dotted name, under which its kind is registered.
    Item(const std::string& path, InGameInventory& i, std::string className = "gameContext.Item");

    // The holding inventory, which owns the item; empty once the inventory is gone (or when it
    // is not held by a shared pointer).
    std::weak_ptr<InGameInventory> inventory;
    std::shared_ptr<rovurivo::graphics::Image> hud_img;
    std::string _class;

    // The player that owns the holding inventory, or null.
    std::shared_ptr<entities::Player> get_player() const;

    virtual std::shared_ptr<rovurivo::Graphic> getGraphic();
    virtual void activate() {}
    virtual void update() {}
};

}  // namespace gameContext
