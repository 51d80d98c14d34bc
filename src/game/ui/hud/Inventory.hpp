#pragma once
// The HUD's inventory panel: the panel picture, the charged item's icon, one icon per held
// consumable (the bin) and a selector frame over the active consumable. It is a watcher of the
// player's inventory: every consumable added or removed is reported to notify, and the active
// index is read again every frame. It never changes the player's inventory.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/gameContext/IWatcher.hpp"
#include "game/ui/ScreenObject.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace entities {
class Player;
}
namespace gameContext {
class InGameInventory;
}

namespace ui::hud {

class Inventory : public ScreenObject, public gameContext::IWatcher {
public:
    Inventory(double _x, double _y);

    std::shared_ptr<rovurivo::graphics::Graphiclist> graphics;
    std::vector<std::shared_ptr<rovurivo::Graphic>> consumableBin;
    std::shared_ptr<rovurivo::graphics::Image> itemSelector;

    // The followed inventory; null until armed or once the player is gone. Not owned: the
    // inventory holds the panel as its watcher.
    std::shared_ptr<gameContext::InGameInventory> get_inventory() const { return _inventory.lock(); }

    // Arms the panel with the player's inventory: registers with it (it then reports every
    // consumable it holds) and shows its charged item's icon at (34, 34). Fails naming the
    // player's inventory when there is none; the panel must be held by a shared pointer.
    void arm(const entities::Player& player);
    void arm(const std::shared_ptr<gameContext::InGameInventory>& inventory);

    // The bin update for a consumable's HUD graphic: appended when added, else its first
    // occurrence taken out; then the bin is laid out again.
    void binUpdate(const std::shared_ptr<rovurivo::Graphic>& itemGraphic, bool added);
    // Slot k of the bin at (20 + 36 k, 88).
    void updatePos();

    void update() override;

private:
    std::weak_ptr<gameContext::InGameInventory> _inventory;
};

}  // namespace ui::hud
