// The pixel mask: its solid pixels, its tests against boxes and pixel masks, and its members by
// name.

#include "rovurivo/masks/Pixelmask.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/graphics/hardware/TextureBox.hpp"
#include "dynamic/Access.hpp"
#include "hscript/Interp.hpp"

namespace rovurivo::masks {

namespace {

Pixelmask::TexturePtr textureOf(const std::string& assetId) {
    auto cache = assets::AssetCache::global;
    return cache ? cache->getTexture(assetId) : nullptr;
}

}  // namespace

Pixelmask::Pixelmask(const std::string& assetId, std::int32_t x, std::int32_t y)
    : Pixelmask("rovurivo.masks.Pixelmask", textureOf(assetId), x, y) {}

Pixelmask::Pixelmask(std::string className, TexturePtr source, std::int32_t x, std::int32_t y)
    : Hitbox(std::move(className), 1, 1, 0, 0), _data(std::move(source)) {
    if (!_data) throw std::invalid_argument("Invalid Pixelmask source image.");
    _width = _data->width();
    _height = _data->height();
    _x = x;
    _y = y;
    _check["rovurivo.Mask"] = [this](Mask& other) { return collideMask(other); };
    _check["rovurivo.masks.Pixelmask"] = [this](Mask& other) {
        return collidePixelmask(static_cast<Pixelmask&>(other));
    };
    _check["rovurivo.masks.Hitbox"] = [this](Mask& other) { return collideHitbox(static_cast<Hitbox&>(other)); };
}

const Pixelmask::TexturePtr& Pixelmask::set_data(TexturePtr value) {
    _data = std::move(value);
    _width = _data ? _data->width() : 0;
    _height = _data ? _data->height() : 0;
    update();
    return _data;
}

bool Pixelmask::solidAt(const graphics::hardware::Texture* data, std::int32_t x, std::int32_t y) {
    return data && (data->getPixel32(x, y) >> 24) != 0;
}

bool Pixelmask::scan(double ox, double oy, double ow, double oh, const graphics::hardware::Texture* other) const {
    // A mask without a bitmap has no solid pixel.
    if (!_data) return false;
    const math::Rectangle own(0, 0, _data->width(), _data->height());
    const auto I = own.intersection(math::Rectangle(ox, oy, ow, oh));
    if (!I) return false;
    // Exactly the pixels the overlap covers: rectangles that only touch share no pixel. The
    // overlap lies inside the bitmap, so the bounds fit in 32 bits.
    const auto x0 = std::int32_t(std::floor(I->x)), x1 = std::int32_t(std::ceil(I->x + I->width));
    const auto y0 = std::int32_t(std::floor(I->y)), y1 = std::int32_t(std::ceil(I->y + I->height));
    // From a script, a step for each pixel of the overlap walked.
    if (x1 > x0 && y1 > y0) hscript::chargeHostWork(std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0));
    for (std::int32_t dx = x0; dx < x1; ++dx)
        for (std::int32_t dy = y0; dy < y1; ++dy) {
            if (!solidAt(_data.get(), dx, dy)) continue;
            if (!other) return true;
            // The other bitmap's pixels that share some area with this one: one per axis when the
            // two bitmaps lie a whole number of pixels apart, else two. Reading only the one under
            // the pixel's corner missed an overlap from one side that the other side found.
            const double fx = dx - ox, fy = dy - oy;
            const double qx0 = std::max(std::floor(fx), 0.0), qx1 = std::min<double>(std::ceil(fx), other->width() - 1);
            const double qy0 = std::max(std::floor(fy), 0.0), qy1 = std::min<double>(std::ceil(fy), other->height() - 1);
            for (double qx = qx0; qx <= qx1; ++qx)
                for (double qy = qy0; qy <= qy1; ++qy)
                    if (solidAt(other, std::int32_t(qx), std::int32_t(qy))) return true;
        }
    return false;
}

math::Rectangle Pixelmask::boundsInScene() const {
    const Entity& o = parentEntity();
    return math::Rectangle(o.get_x() + _x, o.get_y() + _y, _width, _height);
}

bool Pixelmask::collideHitbox(Hitbox& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    const double ox = (o.get_x() + other._x) - (p.get_x() + _x);
    const double oy = (o.get_y() + other._y) - (p.get_y() + _y);
    return scan(ox, oy, other._width, other._height, nullptr);
}

bool Pixelmask::collideMask(Mask& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    const double ox = (o.get_x() - o.originX) - (p.get_x() + _x);
    const double oy = (o.get_y() - o.originY) - (p.get_y() + _y);
    return scan(ox, oy, o.width, o.height, nullptr);
}

bool Pixelmask::collidePixelmask(Pixelmask& other) {
    if (!other._data) return false;
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    const double ox = (o.get_x() + other._x) - (p.get_x() + _x);
    const double oy = (o.get_y() + other._y) - (p.get_y() + _y);
    return scan(ox, oy, other._data->width(), other._data->height(), other._data.get());
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

void Pixelmask::registerClass(dynamic::Registry& r) {
    r.klass<Pixelmask>("rovurivo.masks.Pixelmask")
        .extends("rovurivo.masks.Hitbox")
        // The source is a texture or an asset id; the offsets are numbers.
        .factory([](Args a) {
            const char* fn = "new rovurivo.masks.Pixelmask";
            const std::int32_t x = byname::intIn(arg(a, 1), fn, "argument 2");
            const std::int32_t y = byname::intIn(arg(a, 2), fn, "argument 3");
            if (arg(a, 0).isString()) return std::make_shared<Pixelmask>(arg(a, 0).toString(), x, y);
            if (!arg(a, 0).asObject<graphics::hardware::TextureBox>())
                throw dynamic::Error(std::string(fn) + ": the source is neither a texture nor an asset id");
            return std::make_shared<Pixelmask>(graphics::hardware::TextureBox::unwrap(arg(a, 0), fn), x, y);
        })
        // Null leaves a box of 0 by 0 that collides with nothing.
        .property("data", [](Pixelmask& p) { return graphics::hardware::TextureBox::wrap(p._data); },
                  [](Pixelmask& p, const Dynamic& v) {
                      if (v.isNull()) {
                          p.set_data(nullptr);
                          return;
                      }
                      if (!v.asObject<graphics::hardware::TextureBox>())
                          throw dynamic::Error("Cannot write \"data\" of rovurivo.masks.Pixelmask: not a texture");
                      p.set_data(graphics::hardware::TextureBox::unwrap(v, "Pixelmask.data"));
                  })
        .method("collidePixelmask", [](Pixelmask& p, Args a) -> Dynamic {
            return Dynamic(p.collidePixelmask(objectArg<Pixelmask>(a, 0, "Pixelmask.collidePixelmask", "a pixel mask")));
        });
}

}  // namespace rovurivo::masks
