// The level's background: built from its level-graphics file (horizon, parallax layers, tile
// atlases, obstruction shaders, decorations), each update's chance of a new decoration, and the
// shaders' origin at each draw.

#include "game/gameContext/VtLevelGraphics.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/Utils.hpp"
#include "platform/assets/FileRead.hpp"
#include "platform/assets/JsonText.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/StochasticEntity.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "game/graphics/VtBackdrop.hpp"
#include "game/graphics/VtHorizon.hpp"
#include "game/graphics/VtTileset3D.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/assets/AssetLoader.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

namespace gameContext {

using nlohmann::json;
using rovurivo::ZAZ;

std::string VtLevelGraphics::CONF_ROOT = "conf/";
std::string VtLevelGraphics::GRAPHICS_ROOT = "graphics/levels/";

namespace {

// A value in its text form: strings as they are, anything else as its JSON text.
std::optional<std::string> text(const json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

std::optional<double> number(const json& v, const std::string& where, const char* key) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_number()) throw std::runtime_error(where + ": \"" + key + "\" is not a number");
    return v.get<double>();
}

}  // namespace

json VtLevelGraphics::field(const json& record, const std::string& key) {
    if (!record.is_object() || !record.contains(key)) return nullptr;
    return record.at(key);
}

VtLevelGraphics::~VtLevelGraphics() {
    for (const auto& weak : backdrops)
        if (auto b = weak.lock(); b && b->lg == this) b->lg = nullptr;
}

void VtLevelGraphics::initStatics() {
    CONF_ROOT = "conf/";
    GRAPHICS_ROOT = "graphics/levels/";
}

VtLevelGraphics::VtLevelGraphics(const std::shared_ptr<Level>& l, const std::string& conf)
    : CartesianEntity(l ? l->bendTransform : nullptr) {
    _class = "gameContext.VtLevelGraphics";
    if (!l) throw std::runtime_error("Null Object Reference");
    level = l;
    const std::string path = CONF_ROOT + conf;
    std::string body;
    if (auto why = platform::assets::readRegularFile(path, platform::assets::FileLimits::kText, body))
        throw std::runtime_error(path + ": cannot read the level graphics file: " + *why);
    json doc;
    if (auto fault = platform::assets::parseJson(body, doc))
        throw std::runtime_error(path + ": not valid JSON: " + *fault);
    const json entries = field(doc, "data");
    if (!entries.is_array()) throw std::runtime_error(path + ": \"data\" is missing or not an array");
    auto list = rovurivo::graphics::Graphiclist::create();
    if (l->maps.empty()) throw std::runtime_error(path + ": the level has no tile layer");
    auto& tiles = *l->maps.front().map;
    auto tileset = graphics::VtTileset3D::_new();
    tiles.set__tileset3d(tileset);
    auto& cache = *rovurivo::assets::AssetCache::global;
    std::size_t k = 0;
    for (const json& e : entries) {
        const std::string where = path + ", entry " + std::to_string(k++);
        const auto file = text(field(e, "file"));
        const std::string id = GRAPHICS_ROOT + file.value_or("");
        const auto yDisplacement = number(field(e, "y_displacement"), where, "y_displacement");
        const auto yAlign = text(field(e, "y_align"));
        const auto scrollX = number(field(e, "scroll_x"), where, "scroll_x");
        const auto scrollY = number(field(e, "scroll_y"), where, "scroll_y");
        const auto behind = text(field(e, "behind"));
        const std::string type = text(field(e, "type")).value_or("");
        try {
            if (type == "horizon") {
                auto h = rovurivo::Graphic::make<graphics::VtHorizon>(std::int32_t(0xFF689BD1), cache.getAtlasRegion(id, false));
                width = h->_width;
                height = h->_height;
                originX = 0;
                originY = 0;
                list->add(h);
            } else if (type == "pipe_foreground" || type == "pipe_background" || type == "pipe_foreground_edge" ||
                       type == "displaced_earth") {
                const std::int32_t slot = type == "pipe_foreground"        ? 0
                                          : type == "pipe_background"      ? 1
                                          : type == "pipe_foreground_edge" ? 2
                                                                           : 3;
                tileset.set(slot, std::make_shared<rovurivo::graphics::atlas::Atlas>(cache.getAtlasData(id, false)));
            } else if (type == "linear") {
                auto b = graphics::VtBackdrop::create(this, l, cache.getAtlasRegion(id, false), true, false);
                backdrops.push_back(b);
                auto s = std::make_shared<rovurivo::graphics::shader::TextureShader>(
                    std::nullopt, rovurivo::assets::AssetLoader::getText("shaders/Obstruction_frag.glsl"));
                const double m = (!behind || *behind == "ground") ? -1.0 : *behind == "none" ? 0.0 : 1.0;
                s->setUniform("uMask", m);
                b->shader = s;
                linearShaders.push_back(s);
                b->scrollX = scrollX.value_or(1.0);
                b->scrollY = scrollY.value_or(1.0);
                if (yAlign) {
                    const double f = *yAlign == "bottom" ? 1.0 : *yAlign == "center" ? 0.5 : 0.0;
                    b->y -= b->_height * f;
                }
                if (yDisplacement) b->y -= *yDisplacement;
                list->add(b);
            } else if (type == "stochastic") {
                auto img = rovurivo::graphics::Image::create(cache.getAtlasRegion(id, false));
                Stochastic s;
                s.asset = img;
                s.probability = number(field(e, "probability"), where, "probability").value_or(0.0);
                s.x_range = number(field(e, "x_range"), where, "x_range");
                s.y_min = number(field(e, "y_min"), where, "y_min");
                s.y_max = number(field(e, "y_max"), where, "y_max");
                img->scrollX = 0;
                img->scrollY = 0;
                stochastics.push_back(s);
            } else {
                throw std::runtime_error("Invalid type in background conf file");
            }
        } catch (const std::exception& err) {
            throw std::runtime_error(where + ": " + err.what());
        }
    }
    set_graphic(list);
    set_layer(Utils::layers.BACKDROP);
}

void VtLevelGraphics::update() {
    auto l = level.lock();
    for (auto& s : stochastics) {
        if (!s.tested) {
            const double r0 = rovurivo::math::MathUtil::random();
            if (!(r0 < s.probability)) continue;
            if (!l) continue;
            auto e = std::make_shared<StochasticEntity>(l->bendTransform);
            e->set_graphic(s.asset);
            e->set_layer(get_layer());
            e->set_type("stochastic");
            e->setHitbox(s.asset->get_width(), s.asset->get_height());
            s.x_offset = s.x_range ? *s.x_range : s.asset->get_width();
            e->set_x(ZAZ::width - get_x());
            e->set_y(s.y_min.value_or(0) - get_y());
            double f = ZAZ::height, dy = 0;
            if (s.y_max) {
                if (s.y_min)
                    f = std::min<double>(ZAZ::height, *s.y_max - *s.y_min);
                else
                    dy = std::max(0.0, e->get_y() + ZAZ::height - *s.y_max);
            }
            const double r1 = rovurivo::math::MathUtil::random();
            e->set_y(e->get_y() + r1 * f - dy);
            e->set_y(e->get_y() - height * 0.5);
            s.tested = true;
            if (auto* scene = get_scene()) scene->add(e);
        } else {
            auto game = scenes::GameScene::get_current();
            s.x_offset -= game ? game->levelSpeed : 0.0;
            if (s.x_offset <= 0) s.tested = false;
        }
    }
}

void VtLevelGraphics::renderHook(rovurivo::Camera& camera) {
    const double o = ZAZ::height - (get_y() - camera.y);
    for (const auto& s : linearShaders) s->setUniform("uOriginY", o);
}

rovurivo::math::Vector2 VtLevelGraphics::getN(const Level& level) {
    auto camera = ZAZ::get_camera();
    const double t = (camera ? camera->y : 0.0) + ZAZ::halfHeight;
    const auto n = level.bendTransform->normal(t);
    return {-n.x, -n.y};
}

std::shared_ptr<rovurivo::graphics::tile::Backdrop> VtLevelGraphics::displace(
    const std::shared_ptr<rovurivo::graphics::tile::Backdrop>& bd) {
    if (bd) bd->y -= bd->_height / 2.0;
    return bd;
}

}  // namespace gameContext
