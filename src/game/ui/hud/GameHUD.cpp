// The HUD: the streak text, the health bar and the inventory panel on the HUD layer.

#include "game/ui/hud/GameHUD.hpp"

#include "game/PerRunInfo.hpp"
#include "game/ui/GameLink.hpp"
#include "game/ui/VtText.hpp"
#include "game/ui/hud/Healthbar.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/ZAZ.hpp"

namespace ui::hud {

// The constructor creates no widgets; added sets the layer and then creates all three. The streak
// text and the health bar read the run through update hooks, while the inventory panel has to be
// armed separately before it follows anything.
GameHUD::GameHUD(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic, std::shared_ptr<rovurivo::Mask> mask)
    : Canvas(x, y, std::move(graphic), std::move(mask)) {
    _class = "ui.hud.GameHUD";
}

void GameHUD::added() {
    ScreenObject::added();
    set_layer(link::layer("HUD"));
    addObject("streak",
              std::make_shared<VtText>("", rovurivo::ZAZ::width - 200, 40, "font/plimtest.fnt", 32, false));
    assignObjectUpdate("streak", [](ScreenObject& me) {
        // With no run in progress the text keeps its last value, empty at first.
        if (const auto* r = link::run()) static_cast<VtText&>(me).set_text(num::toString(r->streak));
    });
    addObject("health", std::make_shared<Healthbar>(32.0));
    inventory = std::make_shared<Inventory>(120.0, 16.0);
    addObject("inventory", inventory);
}

}  // namespace ui::hud
