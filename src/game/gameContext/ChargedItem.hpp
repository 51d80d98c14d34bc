#pragma once
// The charged item: a meter of maxCharge steps shown as the coloured icon revealed from the
// bottom under the grey one; the full icon pulses once a second.

#include <cstdint>
#include <memory>

#include "game/gameContext/Item.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace gameContext {

class ChargedItem : public Item {
public:
    ChargedItem(const std::string& path, const std::string& grayPath, std::int32_t _maxCharge, InGameInventory& i,
                std::string className = "gameContext.ChargedItem");

    std::shared_ptr<rovurivo::graphics::Image> gray_hud_img;
    std::int32_t charge = 0;
    std::shared_ptr<rovurivo::graphics::Graphiclist> graphic;
    std::int32_t maxCharge = 1;
    // The meter is drawn by the icons' clip rectangles (in their own pixels, from the drawn top
    // left): the coloured icon shows from the edge down, the grey one from its top down to the
    // edge.

    // Stores v, capped at maxCharge, and moves the meter's edge.
    std::int32_t set_charge(std::int32_t v);
    std::shared_ptr<rovurivo::Graphic> getGraphic() override;
    void update() override;
    virtual void cancel() {}
};

}  // namespace gameContext
