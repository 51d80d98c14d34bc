// The health bar: one icon per three hit points, refreshed from the run.

#include "game/ui/hud/Healthbar.hpp"

#include "game/PerCampaignInfo.hpp"
#include "game/PerRunInfo.hpp"
#include "game/ui/GameLink.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"

namespace ui::hud {

using rovurivo::graphics::Spritemap;

// The constructor builds a fixed row of icons, and the update hook hands the run's hit points to
// refresh, which changes only their frames. The bar and imgRef share the same icons, so a frame
// set through imgRef is what the bar draws.
Healthbar::Healthbar(double _y) : ScreenObject() {
    _class = "ui.hud.Healthbar";
    bar = rovurivo::graphics::Graphiclist::create();
    const auto* campaign = link::campaign();
    const std::int32_t hpLimit = campaign ? campaign->hpLimit : PerCampaignInfo().hpLimit;
    const double lefthand = rovurivo::ZAZ::halfWidth - (hpLimit / 3.0) * SPACING;
    // Rounded down: a limit of 10 gives three icons, and the tenth point gets none.
    const std::int32_t icons = num::floor(static_cast<double>(hpLimit) / SLICE_COUNT);
    for (std::int32_t i = 0; i < icons; ++i) {
        auto icon = Spritemap::create(rovurivo::assets::AssetCache::global->getTileAtlas("graphics/hud/hitpoint.png"),
                                      32, 32);
        icon->x = (PADDING + SPACING) * i + lefthand;
        icon->y = _y;
        bar->add(icon);
        imgRef.push_back(icon);
    }
    set_graphic(bar);
    onUpdate = [](ScreenObject& me) {
        if (const auto* r = link::run()) static_cast<Healthbar&>(me).refresh(r->playerHP);
    };
}

void Healthbar::refresh(std::int32_t hp) {
    const auto icons = static_cast<std::int32_t>(imgRef.size());
    // Hit points beyond the icons have no place to show; they are left out.
    const std::int32_t shown = std::min(hp, icons * SLICE_COUNT);
    // The order matters, as the last write to an icon wins. With hp 5, icon 0 goes through frames
    // 2, 1, 0 and icon 1 through 2, 1, ending one point short of full.
    for (std::int32_t k = 0; k < shown; ++k) imgRef[k / SLICE_COUNT]->set_frame(SLICE_COUNT - (k % SLICE_COUNT) - 1);
    // For 5 or 6 points this is 2. Zero needs its own case: (0 - 1) / 3 + 1 is 1, which would
    // leave icon 0 unchanged.
    const std::int32_t firstEmpty = shown <= 0 ? 0 : (shown - 1) / SLICE_COUNT + 1;
    for (std::int32_t i = firstEmpty; i < icons; ++i) imgRef[i]->set_frame(SLICE_COUNT);
}

}  // namespace ui::hud
