// The on-screen tests of things on the bent track and in the flat world, the frame-rate step,
// frame lists, and the draw-layer table by name.

#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "game/Utils.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/Main.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"

using rovurivo::ZAZ;
using rovurivo::math::Vector2;

Utils::Layers Utils::layers{};
double Utils::ans = 0;

namespace {

// Tests the flat point e against the view centred on the camera's track position.
bool inView(const renderFunctions::BendTransform& bt, const rovurivo::Camera& camera, const Vector2& e, double w,
            double h) {
    const Vector2 cc = bt.curve(camera.y);
    const Vector2 cn = bt.normal(camera.y);
    const double cx = cc.x - camera.x * cn.x;
    const double cy = cc.y - camera.x * cn.y;
    // Comparisons with NaN are false, so a NaN position is never visible.
    if (!(std::fabs(e.x - cx) < ZAZ::halfWidth + w)) return false;
    return std::fabs(e.y - cy) < ZAZ::halfHeight + h;
}

}  // namespace

bool Utils::isFrenetVisible(double x, double y, double w, double h) {
    auto bt = renderFunctions::BendTransform::get_current();
    auto camera = ZAZ::get_camera();
    if (!bt || !camera) return false;
    const Vector2 c = bt->curve(y);
    const Vector2 n = bt->normal(y);
    return inView(*bt, *camera, Vector2{c.x - x * n.x, c.y - x * n.y}, w, h);
}

bool Utils::isCartesianVisible(double x, double y, double w, double h) {
    auto bt = renderFunctions::BendTransform::get_current();
    auto camera = ZAZ::get_camera();
    if (!bt || !camera) return false;
    const Vector2 s = bt->curve(0);
    return inView(*bt, *camera, Vector2{x + s.x, y + s.y}, w, h);
}

double Utils::dt() {
    const double t = platform::Lib::getTimer() / 1000.0;
    const double r = (t - ans) * Main::fps;
    ans = platform::Lib::getTimer() / 1000.0;
    return r;
}

std::vector<std::int32_t> Utils::getFrames(std::int32_t frames) {
    std::vector<std::int32_t> r;
    for (std::int32_t i = 0; i < frames; ++i) r.push_back(i);
    return r;
}

void Utils::reset() {
    ans = platform::Lib::getTimer() / 1000.0;
    layers = Layers{};
}

// By name (scripts and tools).
// The layer table by name is a live view: `Utils.layers.PLAYER = 3` changes the table. A
// write of the whole table takes the named layers of any record; the others keep theirs.
namespace {
class LayersView : public dynamic::Object {};

constexpr std::pair<const char*, std::int32_t Utils::Layers::*> LAYER_NAMES[] = {
    {"MENU", &Utils::Layers::MENU},     {"DIALOGUE", &Utils::Layers::DIALOGUE},
    {"SPLASH", &Utils::Layers::SPLASH}, {"HUD", &Utils::Layers::HUD},
    {"EXPLOSION", &Utils::Layers::EXPLOSION}, {"ATTACK", &Utils::Layers::ATTACK},
    {"PLAYER", &Utils::Layers::PLAYER}, {"ENEMY", &Utils::Layers::ENEMY},
    {"COLLECTIBLE", &Utils::Layers::COLLECTIBLE}, {"BLOCK", &Utils::Layers::BLOCK},
    {"LEVEL", &Utils::Layers::LEVEL},   {"BACKDROP", &Utils::Layers::BACKDROP},
};
}  // namespace

void Utils::registerClass(dynamic::Registry& r) {
    using dynamic::Dynamic;
    auto view = r.klass<LayersView>("Utils.Layers");
    for (const auto& [name, member] : LAYER_NAMES)
        view.property(name, [m = member](LayersView&) { return Utils::layers.*m; },
                      [m = member](LayersView&, std::int32_t v) { Utils::layers.*m = v; });
    r.statics("Utils")
        .staticProperty("layers", [] { return Dynamic(std::make_shared<LayersView>()); },
                        [](const Dynamic& v) {
                            if (!dynamic::isObject(v)) throw std::invalid_argument("not a table of layers");
                            for (const auto& [name, member] : LAYER_NAMES)
                                if (dynamic::has(v, name)) Utils::layers.*member = dynamic::get(v, name).toInt();
                        })
        .staticField("ans", &Utils::ans)
        .staticMethod("isFrenetVisible", &Utils::isFrenetVisible)
        .staticMethod("isCartesianVisible", &Utils::isCartesianVisible)
        .staticMethod("dt", &Utils::dt)
        .staticMethod("getFrames", &Utils::getFrames);
}
