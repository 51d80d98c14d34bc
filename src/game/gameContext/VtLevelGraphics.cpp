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

// Builds the background in one pass over the conf file: each entry becomes a picture in the
// graphic list, an atlas of the tileset or a template in stochastics. After construction the work
// is split in two. update() turns the templates into entities added to the scene, while
// renderHook() feeds the shaders that makeLinear() collected in linearShaders. Both path roots are
// read during construction, so changing them later affects just the next level graphics built.
std::string VtLevelGraphics::CONF_ROOT = "conf/";
std::string VtLevelGraphics::GRAPHICS_ROOT = "graphics/levels/";

namespace {

// A value in its text form: strings as they are, anything else as its JSON text.
std::optional<std::string> text(const json& v) {
    // JSON null counts as absent, so an entry with "behind": null behaves like one without the
    // key. The number 5 comes back as "5".
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// Null gives an empty optional and leaves the default to the caller. A quoted number such as "3"
// is rejected rather than converted, with the entry's place in the message.
std::optional<double> number(const json& v, const std::string& where, const char* key) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_number()) throw std::runtime_error(where + ": \"" + key + "\" is not a number");
    return v.get<double>();
}

}  // namespace

// The object test comes first because at() throws on anything but an object. Callers can't tell a
// missing key from a null value, and they treat both as not given.
json VtLevelGraphics::field(const json& record, const std::string& key) {
    if (!record.is_object() || !record.contains(key)) return nullptr;
    return record.at(key);
}

// The backdrops hold a plain pointer back to this object, which would dangle after it is gone. The
// weak references skip pictures already freed, and the comparison leaves alone a backdrop whose lg
// points elsewhere by now.
VtLevelGraphics::~VtLevelGraphics() {
    for (const auto& weak : backdrops)
        if (auto b = weak.lock(); b && b->lg == this) b->lg = nullptr;
}

void VtLevelGraphics::initStatics() {
    CONF_ROOT = "conf/";
    GRAPHICS_ROOT = "graphics/levels/";
}

// The fields every entry may carry, read before its type decides which of them count.
struct VtLevelGraphics::Entry {
    // A reference into the parsed document, not a copy: an Entry must not outlive the JSON array
    // that the constructor loops over. makeStochastic() still reads its own keys through it.
    const json& record;
    std::string where;
    std::string id;
    std::optional<double> yDisplacement;
    std::optional<std::string> yAlign;
    std::optional<double> scrollX;
    std::optional<double> scrollY;
    std::optional<std::string> behind;
    std::string type;
};

// The base class is initialised before the null check in the body can run, so the initialiser has
// to cope with a null level itself.
VtLevelGraphics::VtLevelGraphics(const std::shared_ptr<Level>& l, const std::string& conf)
    : CartesianEntity(l ? l->bendTransform : nullptr) {
    _class = "gameContext.VtLevelGraphics";
    if (!l) throw std::runtime_error("Null Object Reference");
    level = l;
    const std::string path = CONF_ROOT + conf;
    const json entries = readEntries(path);
    auto list = rovurivo::graphics::Graphiclist::create();
    // Must come before maps.front(), which is undefined on an empty container.
    if (l->maps.empty()) throw std::runtime_error(path + ": the level has no tile layer");
    auto tileset = graphics::VtTileset3D::_new();
    l->maps.front().map->set__tileset3d(tileset);
    std::size_t k = 0;
    for (const json& e : entries) {
        // Stays outside the try: its number errors already name the entry, and the catch would
        // prefix the place again. Entries are counted from 0.
        const Entry entry = readEntry(e, path + ", entry " + std::to_string(k++));
        try {
            // Pictures join the list in file order. Atlas and stochastic entries return null and
            // add nothing here.
            if (auto g = addEntry(entry, l, tileset)) list->add(g);
        } catch (const std::exception& err) {
            throw std::runtime_error(entry.where + ": " + err.what());
        }
    }
    set_graphic(list);
    set_layer(Utils::layers.BACKDROP);
}

// A document whose top level is not an object ends in the "data" error, because field() reads it
// as null. An empty array is accepted and yields an empty background.
json VtLevelGraphics::readEntries(const std::string& path) {
    std::string body;
    if (auto why = platform::assets::readRegularFile(path, platform::assets::FileLimits::kText, body))
        throw std::runtime_error(path + ": cannot read the level graphics file: " + *why);
    json doc;
    if (auto fault = platform::assets::parseJson(body, doc))
        throw std::runtime_error(path + ": not valid JSON: " + *fault);
    json entries = field(doc, "data");
    if (!entries.is_array()) throw std::runtime_error(path + ": \"data\" is missing or not an array");
    return entries;
}

VtLevelGraphics::Entry VtLevelGraphics::readEntry(const json& e, std::string where) {
    const auto file = text(field(e, "file"));
    // The braces fill the members in declaration order, so a new member of Entry must be matched
    // here. The parameter has been moved from after this line, hence entry.where below.
    Entry entry{e, std::move(where), GRAPHICS_ROOT + file.value_or(""), {}, {}, {}, {}, {}, {}};
    entry.yDisplacement = number(field(e, "y_displacement"), entry.where, "y_displacement");
    entry.yAlign = text(field(e, "y_align"));
    entry.scrollX = number(field(e, "scroll_x"), entry.where, "scroll_x");
    entry.scrollY = number(field(e, "scroll_y"), entry.where, "scroll_y");
    entry.behind = text(field(e, "behind"));
    entry.type = text(field(e, "type")).value_or("");
    return entry;
}

std::shared_ptr<rovurivo::Graphic> VtLevelGraphics::addEntry(const Entry& e, const std::shared_ptr<Level>& l,
                                                             graphics::VtTileset3D& tileset) {
    auto& cache = *rovurivo::assets::AssetCache::global;
    const std::string& type = e.type;
    if (type == "horizon") {
        auto h = rovurivo::Graphic::make<graphics::VtHorizon>(std::int32_t(0xFF689BD1), cache.getAtlasRegion(e.id, false));
        // The horizon's size becomes this entity's own size, and update() later raises each new
        // decoration by half of this height.
        width = h->_width;
        height = h->_height;
        originX = 0;
        originY = 0;
        return h;
    } else if (type == "pipe_foreground" || type == "pipe_background" || type == "pipe_foreground_edge" ||
               type == "displaced_earth") {
        // displaced_earth has no test of its own and takes the final 3. A type added to the
        // condition above without its own case here would also land in slot 3.
        const std::int32_t slot = type == "pipe_foreground"        ? 0
                                  : type == "pipe_background"      ? 1
                                  : type == "pipe_foreground_edge" ? 2
                                                                   : 3;
        tileset.set(slot, std::make_shared<rovurivo::graphics::atlas::Atlas>(cache.getAtlasData(e.id, false)));
    } else if (type == "linear") {
        return makeLinear(e, l);
    } else if (type == "stochastic") {
        stochastics.push_back(makeStochastic(e));
    } else {
        // A missing type was read as an empty string and ends here too, so one such entry makes
        // the whole construction fail.
        throw std::runtime_error("Invalid type in background conf file");
    }
    return nullptr;
}

// A parallax layer with its obstruction shader, which masks it against the ground, the
// obstructions or nothing as the entry's "behind" says.
std::shared_ptr<graphics::VtBackdrop> VtLevelGraphics::makeLinear(const Entry& e, const std::shared_ptr<Level>& l) {
    auto b = graphics::VtBackdrop::create(this, l, rovurivo::assets::AssetCache::global->getAtlasRegion(e.id, false),
                                          true, false);
    // Recorded so that the destructor can clear the back pointer; held weakly, so this adds no
    // owner.
    backdrops.push_back(b);
    // Each layer gets its own shader object, since uMask differs from layer to layer.
    auto s = std::make_shared<rovurivo::graphics::shader::TextureShader>(
        std::nullopt, rovurivo::assets::AssetLoader::getText("shaders/Obstruction_frag.glsl"));
    // An absent "behind" equals "ground" and gives -1, "none" gives 0, and any other text gives 1,
    // a misspelt word included.
    const double m = (!e.behind || *e.behind == "ground") ? -1.0 : *e.behind == "none" ? 0.0 : 1.0;
    s->setUniform("uMask", m);
    b->set_shader(s);
    linearShaders.push_back(s);
    b->scrollX = e.scrollX.value_or(1.0);
    b->scrollY = e.scrollY.value_or(1.0);
    if (e.yAlign) {
        // With a height of 64, "bottom" lowers y by 64 and "center" by 32; other words leave it as
        // it is. A y_displacement of 10 is then subtracted as well, making 74 for "bottom".
        const double f = *e.yAlign == "bottom" ? 1.0 : *e.yAlign == "center" ? 0.5 : 0.0;
        b->y -= b->_height * f;
    }
    if (e.yDisplacement) b->y -= *e.yDisplacement;
    return b;
}

// A decoration that update() may place now and then, fixed to the screen rather than scrolled.
VtLevelGraphics::Stochastic VtLevelGraphics::makeStochastic(const Entry& e) {
    // One image per template, shared by all decorations later placed from it, so a change to it
    // shows on each of them.
    auto img = rovurivo::graphics::Image::create(rovurivo::assets::AssetCache::global->getAtlasRegion(e.id, false));
    Stochastic s;
    s.asset = img;
    s.probability = number(field(e.record, "probability"), e.where, "probability").value_or(0.0);
    s.x_range = number(field(e.record, "x_range"), e.where, "x_range");
    s.y_min = number(field(e.record, "y_min"), e.where, "y_min");
    s.y_max = number(field(e.record, "y_max"), e.where, "y_max");
    img->scrollX = 0;
    img->scrollY = 0;
    return s;
}

// Each template alternates between two states. While tested is false, every update draws against
// the probability; after a placement, x_offset counts down by the level speed until drawing
// resumes. With an offset of 100 and a speed of 4, that takes 25 updates.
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
            // x_range is the distance to wait before the next draw, not a spread of positions;
            // without it the picture's width is used.
            s.x_offset = s.x_range ? *s.x_range : s.asset->get_width();
            e->set_x(ZAZ::width - get_x());
            e->set_y(s.y_min.value_or(0) - get_y());
            // f is the length of the random band and dy an upward shift. With y_min 20 and y_max
            // 80, f is 60 and the band starts at 20. With y_max 100 alone, a view height of 240
            // and get_y() 0, dy is 140, so the band runs from -140 to 100.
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
            // Outside a game nothing is subtracted, so the wait stands still.
            s.x_offset -= game ? game->levelSpeed : 0.0;
            if (s.x_offset <= 0) s.tested = false;
        }
    }
}

void VtLevelGraphics::renderHook(rovurivo::Camera& camera) {
    // Measured from the bottom of the view: with a view height of 240, y 100 and camera y 60, the
    // origin is 200. It depends on the camera, so it is set anew at each draw.
    const double o = ZAZ::height - (get_y() - camera.y);
    for (const auto& s : linearShaders) s->setUniform("uOriginY", o);
}

rovurivo::math::Vector2 VtLevelGraphics::getN(const Level& level) {
    auto camera = ZAZ::get_camera();
    // Without a camera the view is taken to start at 0. The level's bendTransform is used
    // unchecked and must be set.
    const double t = (camera ? camera->y : 0.0) + ZAZ::halfHeight;
    const auto n = level.bendTransform->normal(t);
    return {-n.x, -n.y};
}

// Moves the given backdrop itself and returns the same pointer, so a second call shifts it by
// another half height. Null passes through.
std::shared_ptr<rovurivo::graphics::tile::Backdrop> VtLevelGraphics::displace(
    const std::shared_ptr<rovurivo::graphics::tile::Backdrop>& bd) {
    if (bd) bd->y -= bd->_height / 2.0;
    return bd;
}

}  // namespace gameContext
