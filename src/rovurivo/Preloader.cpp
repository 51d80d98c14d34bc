// The engine's loading screen: cuts its pieces out of its picture once it has arrived, lays them
// out and animates the progress each frame.

#include "rovurivo/Preloader.hpp"

#include "num/Numbers.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/geom/Point.hpp"

namespace rovurivo {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Sprite;
using platform::geom::Rectangle;

// The load ends after the constructor has returned, perhaps after the screen is gone, so the
// callback carries a weak copy of the `_alive` token beside the raw `this`.
Preloader::Preloader() {
    std::weak_ptr<bool> alive = _alive;
    platform::assets::Assets::loadBitmapData(PICTURE)->onComplete(
        [this, alive](std::shared_ptr<BitmapData> picture) {
            // The token is tested before `this` is touched. Without a picture `largeCog` stays
            // null, which is what makes onEnterFrame return at once.
            if (alive.lock() && picture) setUp(picture);
        });
}

std::shared_ptr<BitmapData> Preloader::crop(const BitmapData& bitmap, const Rectangle& rect) {
    const int w = num::toInt(rect.width);
    const int h = num::toInt(rect.height);
    auto out = BitmapData::create(w, h, true);
    out->copyPixels(bitmap, rect, platform::geom::Point{0, 0});
    return out;
}

namespace {
std::shared_ptr<Bitmap> piece(const BitmapData& picture, const Rectangle& rect, double x, double y) {
    auto b = std::make_shared<Bitmap>(Preloader::crop(picture, rect));
    b->x = x;
    b->y = y;
    return b;
}

// The sprite's origin is the pivot for turning and scaling, so the content is shifted against it:
// the 134 by 136 cog at (-67, -68) turns about its centre, the 114 by 190 factory at (-57, -190)
// grows from the middle of its base.
std::shared_ptr<Sprite> holder(const std::shared_ptr<Bitmap>& content, double x, double y) {
    auto s = std::make_shared<Sprite>();
    s->x = x;
    s->y = y;
    s->addChild(content);
    return s;
}

// Drawn around the sprite's origin: 260 * 0.5 - 5 = 125, so the line runs from -125 to 125.
void drawLine(Sprite& sprite, std::uint32_t color) {
    const double half = Preloader::PANEL_WIDTH * 0.5 - Preloader::PADDING;
    sprite.graphics.lineStyle(1, color);
    sprite.graphics.moveTo(-half, 0);
    sprite.graphics.lineTo(half, 0);
}
}  // namespace

void Preloader::setUp(const std::shared_ptr<BitmapData>& picture) {
    // In a window 800 wide the panel starts at (800 - 260) * 0.5 = 270.
    const double ox = (getWidth() - PANEL_WIDTH) * 0.5;
    const double oy = (getHeight() - PANEL_HEIGHT) * 0.5;

    scaleIncrement = 0.002;
    outline->x = ox;
    outline->y = oy;
    outline->graphics.clear();

    addChild(piece(*picture, {0, 0, 274, 58}, outline->x, outline->y));
    addChild(piece(*picture, {0, 65, 274, 80}, outline->x, outline->y + 260));

    factory = holder(piece(*picture, {0, 165, 114, 190}, -57, -190), ox + 187, oy + 260);
    addChild(factory);
    largeCog = holder(piece(*picture, {115, 164, 134, 136}, -67, -68), ox + 80, oy + 190);
    addChild(largeCog);
    smallCog = holder(piece(*picture, {123, 305, 56, 56}, -28, -28), ox + 190, oy + 185);
    addChild(smallCog);

    complete = std::make_shared<Sprite>();
    complete->x = ox + PANEL_WIDTH * 0.5;
    complete->y = oy + 60;
    drawLine(*complete, 0xFFFFFFFF);
    // Index 0 puts the white track behind the other children, so that the progress line covers it.
    addChildAt(complete, 0);

    progress->x = ox + PANEL_WIDTH * 0.5;
    progress->y = oy + 60;
    progress->graphics.clear();
    drawLine(*progress, LINE_COLOR);

    addEventListener(platform::events::Event::ENTER_FRAME, [this](platform::events::Event& e) { onEnterFrame(&e); });
    onEnterFrame(nullptr);
}

void Preloader::onEnterFrame(platform::events::Event*) {
    if (!largeCog) return;  // not set up yet
    largeCog->rotation += 1;
    smallCog->rotation -= 1;
    factory->scaleX += scaleIncrement;
    factory->scaleY += scaleIncrement;
    // Starting at 1, the scale passes 1.02 after ten or eleven steps and the step changes sign,
    // then again below 1. Testing scaleX is enough, since scaleY takes the same steps.
    if (factory->scaleX > 1.02 || factory->scaleX < 1) scaleIncrement = -scaleIncrement;
    outline->graphics.clear();
}

}  // namespace rovurivo
