#pragma once
// The run's hit points as a row of icons; each icon stands for three hit points and shows how
// many of its three are left (frame 0 full .. frame 3 empty).

#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/ScreenObject.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace ui::hud {

class Healthbar : public ScreenObject {
public:
    static constexpr double SPACING = 32.0;
    static constexpr double PADDING = 5.0;
    static constexpr std::int32_t SLICE_COUNT = 3;

    // Icons for the campaign's hit-point limit, centred on the screen, at height _y.
    explicit Healthbar(double _y);

    std::shared_ptr<rovurivo::graphics::Graphiclist> bar;
    std::vector<std::shared_ptr<rovurivo::graphics::Spritemap>> imgRef;

    // Shows hp hit points on the icons.
    void refresh(std::int32_t hp);
};

}  // namespace ui::hud
