// The charged item's meter and its icon, revealed as the meter fills and pulsing when full.

#include "game/gameContext/ChargedItem.hpp"

#include <cmath>

#include "platform/Lib.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace gameContext {

ChargedItem::ChargedItem(const std::string& path, const std::string& grayPath, std::int32_t _maxCharge,
                         InGameInventory& i, std::string className)
    : Item(path, i, std::move(className)) {
    charge = 0;
    const double w = hud_img->get_width();
    const double h = hud_img->get_height();
    // With its top at y = h the rectangle begins below the picture, so none of the coloured icon
    // shows. That is the edge set_charge works out for a charge of 0.
    hud_img->set_clipRect(std::make_shared<rovurivo::math::Rectangle>(0, h, 1.25 * w, 1.25 * h));
    gray_hud_img =
        rovurivo::graphics::Image::create(rovurivo::assets::AssetCache::global->getAtlasRegion(grayPath, false));
    gray_hud_img->set_clipRect(std::make_shared<rovurivo::math::Rectangle>(0, 0, gray_hud_img->get_width(), gray_hud_img->get_height()));
    // Item's constructor centres only the coloured icon; the grey one needs the same origin for
    // the two to line up.
    gray_hud_img->centerOrigin();
    // A meter of no steps could never fill and would divide by zero.
    maxCharge = _maxCharge > 0 ? _maxCharge : 1;
    graphic = rovurivo::graphics::Graphiclist::create();
    graphic->add(hud_img);
    graphic->add(gray_hud_img);
}

std::int32_t ChargedItem::set_charge(std::int32_t v) {
    charge = v < maxCharge ? v : maxCharge;
    // With maxCharge 4, charge 3 and a height of 40 the edge is (1 - 0.75) * 40 = 10: grey covers
    // 0 to 10 and colour the rest. The casts matter, since integer division would give 0 until the
    // meter is full.
    const double edge = (1.0 - double(charge) / double(maxCharge)) * hud_img->get_height();
    hud_img->get_clipRect()->y = edge;
    gray_hud_img->get_clipRect()->height = edge;
    return charge;
}

std::shared_ptr<rovurivo::Graphic> ChargedItem::getGraphic() { return graphic; }

void ChargedItem::update() {
    Item::update();
    if (charge == maxCharge) {
        const double t = platform::Lib::getTimer();
        // The timer counts milliseconds, so the cosine makes one turn per 1000: scale 1.25 at 0,
        // 1.0 at 500.
        hud_img->scale = std::cos((t / 1000 * 3.1415926) * 2) * 0.125 + 1.125;
    } else {
        // Puts the size back once the charge drops, or the icon would stay at whatever size the
        // pulse had reached.
        hud_img->scale = 1.0;
    }
}

}  // namespace gameContext
