#pragma once
// The HUD's inventory panel: the panel picture, the charged item's icon, one icon per held
// consumable (the bin) and a selector frame over the active consumable. It follows the player's
// inventory: every consumable added or removed is reported to notify, and the active index is
// read again every frame. It never changes the player's inventory.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/ui/ScreenObject.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace ui::hud {

class Inventory : public ScreenObject {
public:
    Inventory(double _x, double _y);

    std::shared_ptr<rovurivo::graphics::Graphiclist> graphics;
    std::vector<std::shared_ptr<rovurivo::Graphic>> consumableBin;
    std::shared_ptr<rovurivo::graphics::Image> itemSelector;
    // Reads the active consumable index of the followed inventory; null until armed.
    std::function<std::int32_t()> activeConsumableIndex;

    // Arms the panel with the player's inventory: `activeIndex` reads its active consumable
    // index, `registerWatcher` registers this panel with it (the inventory then reports each
    // consumable it holds), and `chargedGraphic`, when not null, is the charged item's icon.
    void arm(std::function<std::int32_t()> activeIndex, const std::function<void()>& registerWatcher,
             const std::shared_ptr<rovurivo::Graphic>& chargedGraphic);

    // The bin update for a consumable's HUD graphic: appended when added, else its first
    // occurrence taken out; then the bin is laid out again.
    void notify(const std::shared_ptr<rovurivo::Graphic>& itemGraphic, bool added);
    // Slot k of the bin at (20 + 36 k, 88).
    void updatePos();

    void update() override;
};

}  // namespace ui::hud
