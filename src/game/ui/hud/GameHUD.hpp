#pragma once
// The heads-up display of a run: the current streak, the health bar and the inventory panel,
// all on the HUD layer. It reads the run state every frame and never writes it.

#include <memory>

#include "game/ui/Canvas.hpp"
#include "game/ui/hud/Inventory.hpp"

namespace ui::hud {

class GameHUD : public Canvas {
public:
    explicit GameHUD(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr,
                     std::shared_ptr<rovurivo::Mask> mask = nullptr);

    // The inventory panel; null until the HUD has been added to its scene.
    std::shared_ptr<Inventory> inventory;

    void added() override;
};

}  // namespace ui::hud
