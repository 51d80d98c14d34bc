#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "game/Utils.hpp"

#include <cmath>

#include "game/Main.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"

using rovurivo::ZAZ;
using rovurivo::math::Vector2;

const Utils::Layers Utils::layers{};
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

void Utils::reset() { ans = platform::Lib::getTimer() / 1000.0; }

// By name (scripts and tools).
void Utils::registerClass(dynamic::Registry& r) {
    using dynamic::Dynamic;
    r.statics("Utils")
        .staticProperty("layers",
                        [] {
                            const auto& l = Utils::layers;
                            return Dynamic::record({{"MENU", l.MENU},
                                                    {"DIALOGUE", l.DIALOGUE},
                                                    {"SPLASH", l.SPLASH},
                                                    {"HUD", l.HUD},
                                                    {"EXPLOSION", l.EXPLOSION},
                                                    {"ATTACK", l.ATTACK},
                                                    {"PLAYER", l.PLAYER},
                                                    {"ENEMY", l.ENEMY},
                                                    {"COLLECTIBLE", l.COLLECTIBLE},
                                                    {"BLOCK", l.BLOCK},
                                                    {"LEVEL", l.LEVEL},
                                                    {"BACKDROP", l.BACKDROP}});
                        })
        .staticField("ans", &Utils::ans)
        .staticMethod("isFrenetVisible", &Utils::isFrenetVisible)
        .staticMethod("isCartesianVisible", &Utils::isCartesianVisible)
        .staticMethod("dt", &Utils::dt)
        .staticMethod("getFrames", &Utils::getFrames);
}
