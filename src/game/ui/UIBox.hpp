#pragma once
// The game's framed panel: a nine-slice of "graphics/ui/box.png" stretched to a width and
// height, borders 9 pixels left and top, 6 pixels right and bottom.

#include <memory>

#include "game/ui/ScreenObject.hpp"
#include "rovurivo/graphics/NineSlice.hpp"

namespace ui {

class UIBox : public ScreenObject {
public:
    UIBox(double _x, double _y, double w, double h);

    std::shared_ptr<rovurivo::graphics::NineSlice> slicedBox;
};

}  // namespace ui
