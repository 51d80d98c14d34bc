// The framed panel's nine-slice.

#include "game/ui/UIBox.hpp"

#include "rovurivo/assets/AssetCache.hpp"

namespace ui {

// Builds a screen object whose graphic is a nine-slice; setting its width and height stretches the
// middle while the borders keep their thickness.
UIBox::UIBox(double _x, double _y, double w, double h) : ScreenObject() {
    _class = "ui.UIBox";
    set_x(_x);
    set_y(_y);
    slicedBox = rovurivo::graphics::NineSlice::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/ui/box.png"), 9, 6, 9, 6);
    slicedBox->width = w;
    slicedBox->height = h;
    set_graphic(slicedBox);
}

}  // namespace ui
