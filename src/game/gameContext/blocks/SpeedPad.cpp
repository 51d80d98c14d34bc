// The speed pad: raises the level speed once per row of pads.

#include "game/gameContext/blocks/SpeedPad.hpp"

#include "game/scenes/GameScene.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace gameContext::blocks {

SpeedPad::SpeedPad(const std::shared_ptr<Level>& l, double _x, double _y) : ContactBlock(l, nullptr, nullptr, _x, _y) {
    _class = "gameContext.blocks.SpeedPad";
    triggered = false;
    auto img = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/speedpad.png", false));
    set_gfx(img);
    setHitbox(img->get_width(), img->get_height());
    angleHook = nullptr;  // turned by the track angle itself
}

// One touch raises the speed for the whole row: the touched pad marks its neighbours as used, so
// running over several pads side by side counts once.
void SpeedPad::execute(const dynamic::Dynamic&) {
    if (triggered) return;
    // The factor applies to the current speed, so rows compound: two rows give 1.2 * 1.2 = 1.44
    // times the starting speed.
    if (auto game = scenes::GameScene::get_current()) game->set_levelSpeed(game->levelSpeed * 1.2);
    if (auto* scene = get_scene()) {
        std::vector<std::shared_ptr<rovurivo::Entity>> pads;
        const rovurivo::EntityClass padClass{
            "gameContext.blocks.SpeedPad", nullptr,
            [](const rovurivo::Entity& e) { return dynamic_cast<const SpeedPad*>(&e) != nullptr; }};
        scene->getClass(padClass, pads);
        // Rows are matched by exact equality of y, so pads that differ by even a fraction count as
        // separate rows.
        for (const auto& e : pads)
            if (e->get_y() == get_y()) static_cast<SpeedPad&>(*e).triggered = true;
    }
    // Set here as well, so this pad is spent even when it has no scene to search.
    triggered = true;
}

}  // namespace gameContext::blocks
