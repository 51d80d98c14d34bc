// The finish line: wins the run on contact; drawn in every other frame.

#include "game/gameContext/blocks/FinishLine.hpp"

#include "game/scenes/GameScene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace gameContext::blocks {

// Stretches one picture over the line's width and relies on the contact test in
// ContactBlock::update() to call execute(), which reports the win to the current game scene.
FinishLine::FinishLine(const std::shared_ptr<Level>& l, double _x, double _y, std::int32_t w)
    : ContactBlock(l, nullptr, nullptr, _x, _y) {
    _class = "gameContext.blocks.FinishLine";
    width = w;
    height = 16;
    auto img = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/blue.png", false));
    set_gfx(img);
    // 0.0625 is 1/16: the height of 16 gives a scale of 1, a width of 160 gives 10.
    img->scaleX = height * 0.0625;
    img->scaleY = width * 0.0625;
    setHitbox(width, height, 0, 0);
    // Moves x from the left end to the middle: 32 with width 160 becomes 112.
    set_x(get_x() + width * 0.5);
}

void FinishLine::added() { BendEntity::added(); }

void FinishLine::update() {
    ContactBlock::update();
    if (get_graphic()) get_graphic()->set_visible(!get_graphic()->get_visible());
}

void FinishLine::execute(const dynamic::Dynamic&) {
    if (auto game = scenes::GameScene::get_current()) game->win();
}

}  // namespace gameContext::blocks
