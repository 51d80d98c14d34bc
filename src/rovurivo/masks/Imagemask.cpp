// The image mask: its bounds and pixels laid out from its image, and its members by name.

#include "rovurivo/masks/Imagemask.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "hscript/Interp.hpp"
#include "num/Numbers.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"

namespace rovurivo::masks {

namespace {

// Returns the image it was given, so the null check can sit inside an initialiser or an assignment
// and raise before anything is stored.
std::shared_ptr<graphics::Image> required(std::shared_ptr<graphics::Image> source) {
    if (!source) throw std::invalid_argument("Imagemask: the source image is null");
    return source;
}

}  // namespace

// The base needs a bitmap before the image can be measured, so it starts with a 1 x 1 placeholder
// that update replaces. The source must be in place before update runs, and an exception from
// update makes the construction fail. The handler can cast to Pixelmask because an Imagemask is
// one, and the pixel test needs no more.
Imagemask::Imagemask(std::string className, std::shared_ptr<graphics::Image> source)
    : Pixelmask(std::move(className), platform::display::BitmapData::create(1, 1, false, 0), 0, 0),
      _source(required(std::move(source))) {
    update();
    _check["rovurivo.masks.Imagemask"] = [this](Mask& other) {
        return collidePixelmask(static_cast<Pixelmask&>(other));
    };
}

// A null image raises before the assignment, so the old source stays. The new one is stored before
// update because getBounds, checkBitmap and rasterise all read _source.
void Imagemask::setSource(std::shared_ptr<graphics::Image> newsource) {
    _source = required(std::move(newsource));
    update();
}

// Scales each corner about the origin, rotates it, and takes the smallest and largest results.
// Because the extremes are searched for, a negative scale or any angle still gives a width and
// height that are not negative. A 10 x 20 image at scale 1, origin (0, 0) and angle 90 gives,
// apart from rounding, x 0, y -10, width 20, height 10.
math::Rectangle Imagemask::getBounds() const {
    const graphics::Image& img = *_source;
    const double sx = img.scale * img.scaleX, sy = img.scale * img.scaleY;
    // Degrees become radians with the sign reversed; rasterise must use the same sign or the
    // pixels would not lie inside this box.
    const double theta = img.angle * std::numbers::pi / -180;
    const double w = img.get_width(), h = img.get_height();
    const double c = std::cos(theta), s = std::sin(theta);
    const double corners[4][2] = {{0, 0}, {w, h}, {0, h}, {w, 0}};
    double xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        const double u = sx * (corners[i][0] - img.originX), v = sy * (corners[i][1] - img.originY);
        xs[i] = u * c - v * s;
        ys[i] = u * s + v * c;
    }
    const double x = std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]));
    const double y = std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]));
    const double maxX = std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]));
    const double maxY = std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]));
    return math::Rectangle(x, y, maxX - x, maxY - y);
}

// Everything that can refuse the size comes before the first field is written, so a refusal leaves
// the old box and bitmap together. The fields are written directly because Hitbox's setters would
// each notify the list or call update again halfway through. rasterise reads the new _x, _y and
// _data, so it follows them, and the entity and list are told last.
void Imagemask::update() {
    const math::Rectangle r = getBounds();
    checkBitmap(r);
    const std::int32_t width = num::ceil(r.width), height = num::ceil(r.height);
    // From a script, a step for each pixel laid out, before any is made.
    hscript::chargeHostWork(std::uint64_t(width) * std::uint64_t(height));
    auto bitmap = platform::display::BitmapData::create(width, height, true, 0);
    _x = num::floor(r.x);
    _y = num::floor(r.y);
    _width = width;
    _height = height;
    _data = std::move(bitmap);
    rasterise();
    Hitbox::update();
}

// Works in doubles throughout, so a huge size is compared as it is and cannot wrap before it is
// refused. The message text is built by the lambda only when a test fails.
void Imagemask::checkBitmap(const math::Rectangle& r) const {
    const auto bounds = [&] {
        const graphics::Image& img = *_source;
        return "(" + num::toString(r.x) + ", " + num::toString(r.y) + ", " + num::toString(r.width) + ", " +
               num::toString(r.height) + ") at scale " + num::toString(img.scale) + " (scaleX " +
               num::toString(img.scaleX) + ", scaleY " + num::toString(img.scaleY) + ")";
    };
    // This test has to come first: a NaN width or height would make each comparison in the size
    // test false and so pass it.
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)))
        throw std::invalid_argument("Imagemask: the image's bounds " + bounds() + " are not finite numbers.");
    // The box's corner is a 32-bit offset from the entity.
    if (!(std::fabs(r.x) < 2147483648.0 && std::fabs(r.y) < 2147483648.0))
        throw std::invalid_argument("Imagemask: the image's bounds " + bounds() +
                                    " lie farther from the entity than a mask's box reaches.");
    const double w = std::ceil(r.width), h = std::ceil(r.height);
    // Both limits matter. 16384 x 256 is exactly 4194304 pixels and is accepted; 16384 x 257 fits
    // the side limit but exceeds the pixel count.
    if (w > MAX_SIDE || h > MAX_SIDE || w * h > double(MAX_PIXELS))
        throw std::invalid_argument("Imagemask: the image's bounds " + bounds() + " make a bitmap of " +
                                    num::toString(w) + " x " + num::toString(h) + " pixels, more than a mask may hold (" +
                                    std::to_string(MAX_PIXELS) + " pixels, " + std::to_string(MAX_SIDE) +
                                    " on a side).");
}

// Walks the bitmap's pixels and looks up the image pixel behind each one, instead of pushing image
// pixels forward, so an enlarged image leaves no holes.
void Imagemask::rasterise() {
    const graphics::Image& img = *_source;
    auto region = std::dynamic_pointer_cast<graphics::atlas::AtlasRegion>(img._region);
    // An image whose region is not in an atlas with a texture leaves the bitmap as update created
    // it.
    if (!region || !region->_parent || !region->_parent->texture) return;
    const auto& tex = *region->_parent->texture;
    const std::int32_t w = img.get_width(), h = img.get_height();
    const double sx = img.scale * img.scaleX, sy = img.scale * img.scaleY;
    // Both scales are divisors below, so zero must leave here.
    if (w <= 0 || h <= 0 || sx == 0 || sy == 0) return;
    const double theta = img.angle * std::numbers::pi / -180;
    const double c = std::cos(theta), s = std::sin(theta);
    const std::int32_t rx = num::toInt(region->get_rect().x), ry = num::toInt(region->get_rect().y);
    auto& out = *_data;
    const std::int32_t bw = out.width(), bh = out.height();
    for (std::int32_t py = 0; py < bh; ++py)
        for (std::int32_t px = 0; px < bw; ++px) {
            // The centre of the bitmap pixel, relative to the entity, taken back through the
            // rotation, the scale and the origin into the image's own pixels.
            const double X = _x + px + 0.5, Y = _y + py + 0.5;
            // The inverse of the rotation in getBounds: the same cosine and sine with the sign of
            // the sine terms swapped.
            const double u = X * c + Y * s, v = -X * s + Y * c;
            const double ix = u / sx + img.originX, iy = v / sy + img.originY;
            // Pixels of the box outside the rotated image are skipped and keep their initial
            // value.
            if (!(ix >= 0 && ix < w && iy >= 0 && iy < h)) continue;
            // The coordinates are not negative here, so the cast rounds down. At scale 2 with no
            // rotation or origin, bitmap column 5 has its centre at 5.5, which gives 2.75 and so
            // image column 2.
            std::int32_t col = std::int32_t(ix), row = std::int32_t(iy);
            // Flipping comes after the range test and keeps the index in range: with a width of 8,
            // column 2 becomes 5.
            if (img.flipX) col = w - 1 - col;
            if (img.flipY) row = h - 1 - row;
            // The region's pixels as they lie in the texture, in the orientation the bounds use.
            out.setPixel32(px, py, tex.getPixel32(rx + col, ry + row));
        }
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

// The image is checked here so that a script gets a dynamic::Error naming the operation, ahead of
// the constructor's own exception for null.
void Imagemask::registerClass(dynamic::Registry& r) {
    r.klass<Imagemask>("rovurivo.masks.Imagemask")
        .extends("rovurivo.masks.Pixelmask")
        .factory([](Args a) {
            auto img = arg(a, 0).asObject<graphics::Image>();
            if (!img) throw dynamic::Error("new rovurivo.masks.Imagemask: the source is not an image");
            return std::make_shared<Imagemask>(img);
        })
        .method("setSource", [](Imagemask& m, Args a) -> Dynamic {
            auto img = arg(a, 0).asObject<graphics::Image>();
            if (!img) throw dynamic::Error("Imagemask.setSource: argument 1 is not an image");
            m.setSource(img);
            return {};
        })
        .method("getBounds", [](Imagemask& m, Args) -> Dynamic { return byname::rectRecord(m.getBounds()); });
}

}  // namespace rovurivo::masks
