// The level: reading and checking its file, building its tile layers and grids, placing its
// objects (at once or through triggers), its solid-cell queries, and its members by name.

#include "game/gameContext/Level.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/ByName.hpp"
#include "game/Utils.hpp"
#include "game/entities/enemies/Enemy.hpp"
#include "game/entities/enemies/prototype/BeamBot.hpp"
#include "game/entities/enemies/prototype/MagBot.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "game/entities/enemies/prototype/RocketBot.hpp"
#include "game/entities/Collectible.hpp"
#include "game/gameContext/EndingHalf.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"
#include "game/gameContext/Trigger.hpp"
#include "game/gameContext/blocks/Breakthrough.hpp"
#include "game/gameContext/blocks/FinishLine.hpp"
#include "game/gameContext/blocks/Incinerator.hpp"
#include "game/gameContext/blocks/SpeedPad.hpp"
#include "game/gameContext/blocks/SpikesBlock.hpp"
#include "game/gameContext/triggers/EntitySpawnTrigger.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "num/Numbers.hpp"
#include "platform/assets/FileRead.hpp"
#include "platform/assets/JsonText.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/utils/Log.hpp"

namespace gameContext {

using nlohmann::json;
using num::toInt;
using rovurivo::ZAZ;

// "spike" is the collision type of spike blocks (the file's kind is "spikes"): listing it too
// keeps a reset from stacking a second spike on one already in the scene.
const std::vector<std::string> Level::typeStrings = {"enemy",        "incinerator", "collectible", "checkpoint",
                                                     "fleepoint",    "breakthrough", "spikes",     "ending",
                                                     "kickable",     "buddy",       "mine",        "spike"};

namespace {

void trace(int line, const std::string& text) {
    rovurivo::utils::Log::debug("Level.cpp:" + std::to_string(line) + ": " + text);
}
#define LEVEL_TRACE(text) trace(__LINE__, text)

// The value in its text form is "true": the string "true" or the JSON true.
bool readsTrue(const json& v) { return (v.is_string() && v.get_ref<const std::string&>() == "true") || v == true; }

bool isSolidEntry(const json& d) { return d.is_object() && d.contains("isSolid") && readsTrue(d.at("isSolid")); }

double number(const json& v) {
    if (!v.is_number()) throw std::runtime_error("Invalid Cast");
    return v.get<double>();
}

// The checks of a solid tile's entry: its tile word, when given, is a 32-bit integer.
template <class Fail>
void checkTileEntry(const json& d, const std::string& ent, Fail& fail) {
    if (!d.contains("index")) return;
    const json& i = d.at("index");
    if (!i.is_number_integer()) fail(ent + ": \"index\" is not an integer");
    if (!platform::assets::jsonInt32(i)) fail(ent + ": \"index\" is out of range");
}

// The checks of an entry that places an object: its kind, the types of its optional fields
// and what a kind requires.
template <class Fail>
void checkObjectEntry(const json& d, const std::string& ent, Fail& fail) {
    if (!d.contains("block") || !d.at("block").is_string()) fail(ent + ": \"block\" is missing or not a string");
    for (const char* key : {"move_direction", "rotation", "interval"})
        if (d.contains(key) && !d.at(key).is_null() && !d.at(key).is_number())
            fail(ent + ": \"" + key + "\" is not a number");
    if (d.contains("orientation") && !d.at("orientation").is_boolean())
        fail(ent + ": \"orientation\" is not a boolean");
    const std::string& kind = d.at("block").get_ref<const std::string&>();
    // A beam bot's shoot clock cannot run backwards: refused here, naming the entry,
    // instead of failing inside the frame loop when the bot appears.
    if (kind == "beambot" && d.contains("interval") && d.at("interval").is_number() &&
        !(d.at("interval").get<double>() >= 0))
        fail(ent + ": \"interval\" of a beam bot is negative");
    if (kind == "enemy")
        for (const char* key : {"kind", "variant"})
            if (!d.contains(key) || !d.at(key).is_string())
                fail(ent + ": \"" + key + "\" of a script-driven enemy is missing or not a string");
}

// The pipe pass over a tile layer's solid tiles: end pieces beside each row's outer tiles,
// interior between them. A row without solid tiles keeps the span of the row before it.
void layPipes(graphics::TransformedTilemap& m) {
    auto empty = [&m](std::int32_t c, std::int32_t r) { return m.getTile(c, r) == -1; };
    std::int32_t pipeStart = m.columns - 1;
    std::int32_t pipeEnd = 0;
    for (std::int32_t r = 0; r < m.rows; ++r) {
        for (std::int32_t c = 0; c < m.columns; ++c) {
            if (empty(c, r)) {
                if (c + 1 < m.columns && !empty(c + 1, r)) m.setTile(c, r, 0x08000003);
                continue;
            }
            pipeStart = c;
            break;
        }
        for (std::int32_t kk = 1; kk <= m.columns; ++kk) {
            const std::int32_t c = m.columns - kk;
            if (empty(c, r)) {
                if (c - 1 >= 0 && !empty(c - 1, r)) m.setTile(c, r, 3);
                continue;
            }
            pipeEnd = c;
            break;
        }
        for (std::int32_t c = pipeStart; c < pipeEnd; ++c)
            if (empty(c, r)) m.setTile(c, r, 1);
    }
}

// The layer of the document whose "layer" number is n, and its place in "data"; null when no
// layer has that number.
std::pair<const json*, std::size_t> layerNumbered(const json& data, std::int32_t n) {
    if (!data.is_object() || !data.contains("data") || !data.at("data").is_array()) return {nullptr, 0};
    std::size_t index = 0;
    for (const json& L : data.at("data")) {
        if (L.is_object() && L.contains("layer") && L.at("layer").is_number() && toInt(L.at("layer").get<double>()) == n)
            return {&L, index};
        ++index;
    }
    return {nullptr, 0};
}

}  // namespace

std::shared_ptr<Level> Level::create(double x, double y, std::optional<std::vector<rovurivo::math::Vector2>> curve) {
    return std::make_shared<Level>(x, y, std::move(curve));
}

Level::Level(double x, double y, std::optional<std::vector<rovurivo::math::Vector2>> curve)
    : CartesianEntity(std::make_shared<renderFunctions::BendTransform>(), x, y) {
    _class = "gameContext.Level";
    data = nullptr;
    set_type("level");
    set_layer(Utils::layers.LEVEL);
    lastCurve = std::move(curve);
}

std::string Level::entryName(std::size_t layerIndex, std::size_t entryIndex, const json& d) {
    std::string name = "layer " + std::to_string(layerIndex) + ", entry " + std::to_string(entryIndex);
    if (d.is_object() && d.contains("block") && d.at("block").is_string()) {
        name += " (\"" + d.at("block").get<std::string>() + "\"";
        for (const char* key : {"kind", "variant"})
            if (d.contains(key) && d.at(key).is_string()) name += " " + d.at(key).get<std::string>();
        name += ")";
    }
    return name;
}

std::string Level::where() const { return fileName.empty() ? std::string("level") : fileName; }

void Level::init(const std::string& filename) {
    LEVEL_TRACE("Reading JSON file ...");
    std::string text;
    if (auto why = platform::assets::readRegularFile(filename, platform::assets::FileLimits::kText, text))
        throw std::runtime_error(filename + ": cannot read the level file: " + *why);
    LEVEL_TRACE("Parsing JSON file ...");
    json doc;
    if (auto fault = platform::assets::parseJson(text, doc, MAX_CONTAINERS, MAX_VALUES))
        throw std::runtime_error(filename + ": not valid JSON: " + *fault);
    try {
        validate(doc, filename);
    } catch (const json::exception& e) {
        throw std::runtime_error(filename + ": " + e.what());
    }
    LEVEL_TRACE("Done parsing");
    data = std::move(doc);
    _dataByName = {};  // a new document; scripts read it afresh
    fileName = filename;
    resetLevel();
}

void Level::validate(const json& doc, const std::string& name) {
    auto fail = [&name](const std::string& what) { throw std::runtime_error(name + ": " + what); };
    if (!doc.is_object()) fail("the root is not an object");
    auto size = [&](const char* key, std::int32_t lo, std::int32_t hi) {
        if (!doc.contains(key)) fail(std::string("\"") + key + "\" is missing");
        const json& v = doc.at(key);
        if (!v.is_number()) fail(std::string("\"") + key + "\" is not a number");
        const double d = v.get<double>();
        if (std::trunc(d) == 0 && lo > 0) fail("Illegal Grid, sizes cannot be 0.");
        if (!(d >= lo && d < double(hi) + 1))
            fail(std::string("\"") + key + "\" must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
        return toInt(d);
    };
    const std::int32_t w = size("width", 1, MAX_COLUMNS);
    const std::int32_t h = size("height", 1, MAX_ROWS);
    if (std::int64_t(w) * h > MAX_CELLS) fail("the level has more than " + std::to_string(MAX_CELLS) + " cells");
    const std::int32_t layers = size("layers", 0, MAX_LAYERS);
    if (!doc.contains("data") || !doc.at("data").is_array()) fail("\"data\" is missing or not an array");
    const json& layerList = doc.at("data");
    if (std::size_t(layers) > layerList.size())
        fail("\"layers\" is " + std::to_string(layers) + " but \"data\" holds " + std::to_string(layerList.size()) +
             " layers");
    std::vector<std::int32_t> seen;
    std::size_t entries = 0, objects = 0;
    std::unordered_map<std::uint64_t, std::size_t> perCell;
    for (std::int32_t k = 0; k < layers; ++k) {
        const std::string at = "layer " + std::to_string(k);
        const json& L = layerList.at(std::size_t(k));
        if (!L.is_object()) fail(at + " is not an object");
        if (!L.contains("layer") || !L.at("layer").is_number_integer()) fail(at + ": \"layer\" is missing or not an integer");
        const auto layerNumber = platform::assets::jsonInt32(L.at("layer"));
        if (!layerNumber) fail(at + ": \"layer\" is out of range");
        const std::int32_t n = *layerNumber;
        // Two layers with one number would build one layer's objects twice and lose the other's.
        if (std::find(seen.begin(), seen.end(), n) != seen.end())
            fail(at + ": layer number " + std::to_string(n) + " is used twice");
        seen.push_back(n);
        if (!L.contains("map") || !L.at("map").is_array()) fail(at + ": \"map\" is missing or not an array");
        const json& map = L.at("map");
        entries += map.size();
        if (entries > MAX_ENTRIES)
            fail("the level holds more than " + std::to_string(MAX_ENTRIES) + " entries (layer " + std::to_string(k) +
                 " brings them to " + std::to_string(entries) + ")");
        perCell.clear();
        std::size_t e = 0;
        for (const json& d : map) {
            const std::string ent = entryName(std::size_t(k), e++, d);
            if (!d.is_object()) fail(ent + " is not an object");
            for (const char* key : {"x", "y"})
                if (!d.contains(key) || !d.at(key).is_number()) fail(ent + ": \"" + key + "\" is missing or not a number");
            const std::uint64_t cell = (std::uint64_t(std::uint32_t(toInt(d.at("x").get<double>()))) << 32) |
                                       std::uint32_t(toInt(d.at("y").get<double>()));
            if (++perCell[cell] > MAX_ENTRIES_PER_CELL)
                fail(ent + ": more than " + std::to_string(MAX_ENTRIES_PER_CELL) + " entries in the cell (" +
                     std::to_string(toInt(d.at("x").get<double>())) + ", " +
                     std::to_string(toInt(d.at("y").get<double>())) + ")");
            if (!isSolidEntry(d) && ++objects > MAX_OBJECTS)
                fail(ent + ": the level places more than " + std::to_string(MAX_OBJECTS) + " objects");
            if (isSolidEntry(d))
                checkTileEntry(d, ent, fail);
            else
                checkObjectEntry(d, ent, fail);
        }
    }
}

void Level::resetLevel() {
    takeDataByName(true);
    LEVEL_TRACE("Reapplying data to level ...");
    if (!data.is_object()) throw std::runtime_error(where() + ": no level document");
    const std::int32_t cols = toInt(number(data.at("width")));
    const std::int32_t rws = toInt(number(data.at("height")));
    width = num::mul(cols, TILE_SIZE);
    height = num::mul(rws, TILE_SIZE);
    LEVEL_TRACE("w = " + std::to_string(width) + ", h = " + std::to_string(height));
    LEVEL_TRACE("Hooking BendTransform");
    auto me = self<Level>();
    if (lastCurve)
        bendTransform->init(me, CURVE_SAMPLES, *lastCurve);
    else
        bendTransform->init_noTransform(me);
    LEVEL_TRACE("Done hooking");
    // The tile set the level graphics gave the first tile layer: a rebuild hands it on to the
    // new first layer, which would otherwise draw the track with no pictures.
    const graphics::VtTileset3D tileset = maps.empty() ? graphics::VtTileset3D() : maps.front().map->_tileset3d;
    ZAZ::clear(maps);
    ZAZ::clear(grids);
    if (get_graphic()) {
        auto list = std::dynamic_pointer_cast<rovurivo::graphics::Graphiclist>(get_graphic());
        if (!list) throw std::runtime_error("Invalid Cast");
        list->destroy();
        set_graphic(nullptr);
    }
    LEVEL_TRACE("Done clearing maps");
    const std::int32_t layers = toInt(number(data.at("layers")));
    for (std::int32_t k = 0; k < layers; ++k) {
        LEVEL_TRACE("Adding map " + std::to_string(k));
        const json& L = data.at("data").at(std::size_t(k));
        LEVEL_TRACE("Creating transformed tilemap ...");
        auto tilemap = rovurivo::Graphic::make<graphics::TransformedTilemap>(me, graphics::VtTileset3D(), cols, rws);
        auto grid = std::make_shared<rovurivo::masks::Grid>(width, height, TILE_SIZE, TILE_SIZE);
        grid->set_x(toInt(-width * 0.5));
        LEVEL_TRACE("Adding tilemap to array ...");
        const std::int32_t i = toInt(number(L.at("layer")));
        maps.push_back({tilemap, i});
        grids.push_back({grid, i});
        LEVEL_TRACE("Done\nAdding blocks");
        for (const json& d : L.at("map")) {
            if (!isSolidEntry(d)) continue;
            const std::int32_t c = toInt(number(d.at("x")));
            const std::int32_t r = toInt(number(d.at("y")));
            const std::int32_t word = d.contains("index") ? toInt(number(d.at("index"))) : 0;
            tilemap->setTile(c, r, word);
            grid->setTile(c, r, true);
        }
        layPipes(*tilemap);
        LEVEL_TRACE("Done with blocks");
    }
    std::stable_sort(maps.begin(), maps.end(), [](const MapEntry& a, const MapEntry& b) { return a.i < b.i; });
    if (!maps.empty()) maps.front().map->set__tileset3d(tileset);
    auto list = rovurivo::graphics::Graphiclist::create();
    for (auto it = maps.rbegin(); it != maps.rend(); ++it) list->add(it->map);
    set_graphic(list);
    std::vector<std::shared_ptr<rovurivo::Mask>> masks;
    for (const auto& g : grids) masks.push_back(g.grid);
    set_mask(std::make_shared<rovurivo::masks::Masklist>(masks));
    LEVEL_TRACE("Level reset finished");
    reset();
    LEVEL_TRACE("Resetting finished");
}

void Level::reset(double _y) {
    takeDataByName(true);
    LEVEL_TRACE("Resetting entities");
    if (auto* scene = get_scene()) {
        LEVEL_TRACE("Scene is not null");
        std::vector<std::shared_ptr<rovurivo::Entity>> found;
        for (const auto& t : typeStrings) scene->getType(t, found);
        // The ending halves and the speed pads have no collision type, so no name of the list
        // finds them; the reset builds them again, and those left in the scene would pile up
        // at every reload.
        for (const auto& e : scene->_update) {
            if (const auto* half = dynamic_cast<const EndingHalf*>(e.get()); half && half->level.lock().get() == this)
                found.push_back(e);
            else if (const auto* pad = dynamic_cast<const blocks::SpeedPad*>(e.get()); pad && pad->get_level().get() == this)
                found.push_back(e);
        }
        scene->removeList(found);
        if (ZAZ::tweener) ZAZ::tweener->clearTweens();
    }
    LEVEL_TRACE("Flushing triggers");
    triggers.clear();
    auto me = self<Level>();
    for (const auto& M : maps) {
        LEVEL_TRACE("Casting global data");
        const auto [layer, layerIndex] = layerNumbered(data, M.i);
        if (!layer) throw std::runtime_error(where() + ": layer " + std::to_string(M.i) + " is missing");
        std::shared_ptr<rovurivo::masks::Grid> grid;
        for (const auto& g : grids)
            if (g.i == M.i) {
                grid = g.grid;
                break;
            }
        LEVEL_TRACE("Casting objects list");
        if (!layer->contains("map") || !layer->at("map").is_array()) continue;
        std::size_t e = 0;
        for (const json& d : layer->at("map")) {
            if (!d.is_object()) throw std::runtime_error("Invalid Cast");
            ++e;
            if (isSolidEntry(d)) {
                if (grid) grid->setTile(toInt(number(d.at("x"))), toInt(number(d.at("y"))), true);
                continue;
            }
            if (number(d.at("y")) * TILE_SIZE < _y) continue;
            // A fault in building one object (an enemy kind with no script, ...) names the level
            // file and the entry, as the file's own faults do.
            try {
                buildObject(d, me);
            } catch (const std::exception& ex) {
                throw std::runtime_error(where() + ": " + entryName(layerIndex, e - 1, d) + ": " + ex.what());
            }
        }
    }
    for (const auto& t : triggers)
        if (t->y >= _y) t->triggered = false;
    LEVEL_TRACE("Resetting finished");
}

void Level::buildObject(const json& d, const std::shared_ptr<Level>& me) {
    if (!d.contains("block") || !d.at("block").is_string()) throw std::runtime_error("Invalid Cast");
    const std::string& kind = d.at("block").get_ref<const std::string&>();
    const double ex = get_x() + (number(d.at("x")) + 0.5) * TILE_SIZE - width * 0.5;
    const double ey = get_y() + (number(d.at("y")) + 0.5) * TILE_SIZE;
    auto spawn = [&](std::shared_ptr<rovurivo::Entity> e) {
        if (e) triggers.push_back(std::make_shared<triggers::EntitySpawnTrigger>(ex, ey, std::move(e), d));
    };
    if (kind == "checkpoint") {
        triggers.push_back(std::make_shared<Trigger>(ex, ey, d, &Level::setCheckpointScene));
    } else if (kind == "fleepoint") {
        triggers.push_back(std::make_shared<Trigger>(ex, ey, d, &Level::emitFleeSignal));
    } else if (kind == "breakthrough") {
        spawn(blocks::Breakthrough::create(me, ex, ey));
    } else if (kind == "boost") {
        spawn(blocks::SpeedPad::create(me, ex, ey));
    } else if (kind == "spikes") {
        spawn(blocks::SpikesBlock::create(me, ex, ey));
    } else if (kind == "incinerator") {
        spawn(blocks::Incinerator::create(me, ex, ey));
    } else if (kind == "endpoint") {
        const bool left = d.contains("side") && d.at("side").is_string() && d.at("side").get<std::string>() == "left";
        spawn(std::make_shared<EndingHalf>(me, ex, ey, left));
    } else if (kind == "rocketbot") {
        spawn(std::make_shared<entities::enemies::prototype::RocketBot>(me, ex, ey));
    } else if (kind == "magbot") {
        spawn(std::make_shared<entities::enemies::prototype::MagBot>(me, ex, ey));
    } else if (kind == "beambot") {
        const double interval = d.contains("interval") && d.at("interval").is_number() ? number(d.at("interval")) : 0.0;
        std::optional<double> rotation;
        if (d.contains("rotation") && d.at("rotation").is_number()) rotation = number(d.at("rotation"));
        spawn(std::make_shared<entities::enemies::prototype::BeamBot>(me, ex, ey, interval, rotation));
    } else if (kind == "mine") {
        std::optional<double> direction;
        if (d.contains("move_direction") && d.at("move_direction").is_number())
            direction = number(d.at("move_direction"));
        spawn(std::make_shared<entities::enemies::prototype::Mine>(me, direction, ex, ey));
    } else if (kind == "enemy") {
        spawn(entities::enemies::Enemy::create(me, ex, ey, d.at("kind").get<std::string>(),
                                               d.at("variant").get<std::string>()));
    } else if (kind == "collectable") {
        spawn(std::make_shared<entities::Collectible>(me, ex, ey, false));
    }
    // Any other kind creates nothing.
}

void Level::update() {
    CartesianEntity::update();
    // Every trigger present now is updated once, even if a callback changes the list.
    // The list walked is a copy into storage kept from the last update (an update reached
    // from a trigger's callback finds it taken and makes its own).
    std::vector<std::shared_ptr<Trigger>> pending = std::move(updating_);
    pending.assign(triggers.begin(), triggers.end());
    for (const auto& t : pending) {
        t->update(get_scene());
        if (t->triggered) {
            auto it = std::find(triggers.begin(), triggers.end(), t);
            if (it != triggers.end()) triggers.erase(it);
        }
    }
    pending.clear();
    updating_ = std::move(pending);
    if (endpoint.active) {
        if (auto* scene = get_scene()) {
            auto me = self<Level>();
            // Halves given the wrong way round still span the track between them, instead of
            // a line of negative length that no contact can reach.
            const double from = std::min(endpoint.x1, endpoint.x2);
            const double to = std::max(endpoint.x1, endpoint.x2);
            const std::int32_t w = num::floor(to - from);
            // Halves built again by a reload (the endpoint keeps their values) find the line
            // they placed before still in the scene: a second one over it would only make it
            // stop blinking, and one more would pile up at every reload.
            auto line = finishLine_.lock();
            const bool placed = line && line->get_scene() == scene && line->get_y() == endpoint.y &&
                                line->width == w && line->get_x() == from + w * 0.5;
            if (!placed) {
                line = blocks::FinishLine::create(me, from, endpoint.y, w);
                scene->add(line);
                finishLine_ = line;
            }
        }
        endpoint.active = false;
    }
}

void Level::cleanMapData(json& m) {
    if (m.is_object() && m.contains("map") && m.at("map").is_array()) m.at("map").clear();
}

void Level::cleanLevelData() {
    if (!data.is_object() || !data.contains("data") || !data.at("data").is_array()) return;
    for (json& m : data.at("data")) cleanMapData(m);
    data.at("data").clear();
}

bool Level::collideGrid(std::int32_t x, std::int32_t y) const {
    for (const auto& g : grids)
        if (g.grid->getTile(x, y)) return true;
    return false;
}

std::optional<std::int32_t> Level::getEmptyLeft(double _y) const {
    const std::int32_t w = toInt(double(width) / TILE_SIZE);
    const std::int32_t r = toInt(_y / TILE_SIZE);
    for (std::int32_t c = 0; c < w; ++c)
        if (collideGrid(c, r)) return c * TILE_SIZE;
    return std::nullopt;
}

std::optional<std::int32_t> Level::getEmptyRight(double _y) const {
    const std::int32_t w = toInt(double(width) / TILE_SIZE);
    const std::int32_t r = toInt(_y / TILE_SIZE);
    for (std::int32_t c = w - 1; c >= 0; --c)
        if (collideGrid(c, r)) return (w - 1 - c) * TILE_SIZE;
    return std::nullopt;
}

double Level::getMiddle(double _y) const {
    const auto l = getEmptyLeft(_y);
    const auto r = getEmptyRight(_y);
    if (!l || !r) return 0.0;
    return double(width - *l - *r);
}

void Level::setCheckpointScene(double x, double y, const json& d, rovurivo::Scene* scene) {
    auto game = scenes::GameScene::get_current();
    if (!game) return;
    auto record = dynamic::Dynamic::record();
    if (d.is_object() && d.contains("orientation") && d.at("orientation").is_boolean())
        record.asRecord()->set("orientation", dynamic::Dynamic(d.at("orientation").get<bool>()));
    game->setCheckpoint(x, y, record, scene);
}

void Level::emitFleeSignal(double, double, const json&, rovurivo::Scene*) { scenes::GameScene::fleeCall.invoke(); }

std::shared_ptr<Level> Level::get_current() {
    auto game = scenes::GameScene::get_current();
    return game ? game->level : nullptr;
}

// By name (the enemy scripts and the console). The constants and the type list are read
// only; the document is reached through the operations that work on it.
namespace {

using dynamic::Dynamic;

Dynamic entriesOf(const auto& entries, const char* key) {
    dynamic::Array out;
    for (const auto& e : entries) {
        std::shared_ptr<dynamic::Object> obj;
        if constexpr (requires { e.map; })
            obj = e.map;
        else
            obj = e.grid;
        out.push_back(Dynamic::record({{key, Dynamic(obj)}, {"i", Dynamic(e.i)}}));
    }
    return Dynamic::array(std::move(out));
}

// A list the level computes from its own state, read only by name: a view that reads it anew
// and refuses every change, naming the member.
template <class Read>
Dynamic computedList(Level& l, const char* member, Read read) {
    static const auto access = std::make_shared<const dynamic::AccessorList::Access>(
        dynamic::AccessorList::Access{[read](dynamic::Object& o) { return read(static_cast<Level&>(o)); }, {}});
    return Dynamic(dynamic::AccessorList::make(l, access, "gameContext.Level", member));
}

// The layer object a by-name `cleanMapData` names: its index in the document's "data", or an
// object whose "layer" is the layer's number.
json* layerObject(Level& l, const Dynamic& m) {
    if (!l.data.is_object() || !l.data.contains("data") || !l.data.at("data").is_array()) return nullptr;
    json& layers = l.data.at("data");
    if (m.isInt()) {
        const auto i = m.toInt();
        return i >= 0 && static_cast<std::size_t>(i) < layers.size() ? &layers.at(static_cast<std::size_t>(i)) : nullptr;
    }
    const Dynamic number = dynamic::get(m, "layer");
    if (number.isNull()) throw dynamic::Error("Level.cleanMapData: the layer is neither an index nor a layer object");
    for (json& layer : layers)
        if (layer.is_object() && layer.contains("layer") && layer.at("layer").is_number() &&
            layer.at("layer").get<double>() == number.toFloat())
            return &layer;
    return nullptr;
}

Dynamic optionalInt(std::optional<std::int32_t> v) { return v ? Dynamic(*v) : Dynamic(); }

// The level document as script values and back: objects are records, lists arrays, whole
// numbers Int where they fit.
Dynamic fromJson(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return Dynamic(j.get<bool>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            if (auto i = platform::assets::jsonInt32(j)) return Dynamic(*i);
            return Dynamic(j.get<double>());
        case json::value_t::number_float: return Dynamic(j.get<double>());
        case json::value_t::string: return Dynamic(j.get<std::string>());
        case json::value_t::array: {
            dynamic::Array out;
            out.reserve(j.size());
            for (const json& e : j) out.push_back(fromJson(e));
            return Dynamic::array(std::move(out));
        }
        case json::value_t::object: {
            Dynamic r = Dynamic::record();
            auto rec = r.asRecord();
            rec->reserve(j.size());
            for (const auto& [key, value] : j.items()) rec->set(key, fromJson(value));
            return r;
        }
        default: return {};
    }
}

// Fails with std::invalid_argument for a value no level file can hold (an object, a function)
// and for nesting deeper than any level file has (a record that holds itself). A script's
// document takes sixteen steps for each value made (as long as sixteen statements take) and one
// for each 64 characters of text copied: a list holding itself twice, thirty deep, is a billion
// values, and one text sixty times a gigabyte.
json toJson(const Dynamic& v, int depth = 0) {
    if (depth > 32) throw std::invalid_argument("the document is nested too deeply (or holds itself)");
    const std::string* text = v.stringPtr();
    hscript::chargeHostWork(16 + (text ? text->size() / 64 : 0));
    if (v.isNull()) return nullptr;
    if (v.isBool()) return v.toBool();
    if (v.isInt()) return v.toInt();
    if (v.isFloat()) return v.toFloat();
    if (v.isString()) return v.toString();
    if (auto list = v.asArray()) {
        json out = json::array();
        for (const Dynamic& e : *list) out.push_back(toJson(e, depth + 1));
        return out;
    }
    if (auto rec = v.asRecord()) {
        json out = json::object();
        for (const auto& name : rec->fieldNames()) out[name] = toJson(rec->get(name), depth + 1);
        return out;
    }
    throw std::invalid_argument("a value of type " + std::string(v.typeName()) + " cannot be part of a level document");
}

// The document by name, made at the first read (null while the level has none).
Dynamic dataByName(Level& l) {
    if (l._dataByName.isNull() && !l.data.is_null()) l._dataByName = fromJson(l.data);
    return l._dataByName;
}

// After an operation of the level changed `data`, the scripts' document shows the change.
void refreshDataByName(Level& l) {
    auto rec = l._dataByName.asRecord();
    if (!rec) return;
    const Dynamic fresh = fromJson(l.data);
    rec->clear();
    if (auto from = fresh.asRecord())
        for (const auto& name : from->fieldNames()) rec->set(name, from->get(name));
}

}  // namespace

void Level::takeDataByName(bool check) {
    if (_dataByName.isNull()) return;
    json doc;
    try {
        doc = toJson(_dataByName);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(where() + ": the document written by name: " + e.what());
    }
    if (check) validate(doc, where());
    data = std::move(doc);
}

namespace {

// The level's height is the length of its track: the transform divides by it, so a height below
// one pixel would leave every position on the track not a number from the next frame on.
std::string heightFault(std::int32_t h) {
    return h >= 1 ? std::string() : "the level's height is its track's length and must be at least 1, not " + std::to_string(h);
}

// A hitbox change by name that would leave the level without a length is undone and refused.
void keepLength(Level& l, const char* fn, const std::function<void()>& change) {
    const std::int32_t w = l.get_width(), h = l.get_height(), ox = l.originX, oy = l.originY;
    change();
    const std::string fault = heightFault(l.get_height());
    if (fault.empty()) return;
    l.set_width(w);
    l.set_height(h);
    l.originX = ox;
    l.originY = oy;
    throw dynamic::Error(std::string("Level.") + fn + ": " + fault);
}

}  // namespace

void Level::registerClass(dynamic::Registry& registry) {
    registry.klass<Level>("gameContext.Level")
        .extends("entities.CartesianEntity")
        .factory([](dynamic::Args a) -> dynamic::ObjectPtr {
            std::optional<std::vector<rovurivo::math::Vector2>> curve;
            if (auto points = dynamic::arg(a, 2).asArray()) {
                curve.emplace();
                for (const Dynamic& p : *points) curve->push_back(rovurivo::byname::pointOf(p));
            }
            return create(dynamic::arg(a, 0).toFloat(), dynamic::arg(a, 1).toFloat(), std::move(curve));
        })
        .staticReadonly("TILE_SIZE", &TILE_SIZE)
        .staticReadonly("CURVE_SAMPLES", &CURVE_SAMPLES)
        .staticReadonly("typeStrings", &typeStrings)
        .staticProperty("current", &Level::get_current)
        .property("maps", [](Level& l) {
            return computedList(l, "maps", [](Level& o) { return *entriesOf(o.maps, "map").asArray(); });
        })
        .property("grids", [](Level& l) {
            return computedList(l, "grids", [](Level& o) { return *entriesOf(o.grids, "grid").asArray(); });
        })
        .property("height", &Level::get_height,
                  [](Level& l, std::int32_t v) {
                      if (const std::string fault = heightFault(v); !fault.empty()) throw std::invalid_argument(fault);
                      l.set_height(v);
                  })
        .method("setHitbox",
                [](Level& l, dynamic::Args a) -> Dynamic {
                    auto n = [&](std::size_t i) { return dynamic::Convert<std::int32_t>::from(dynamic::arg(a, i)); };
                    keepLength(l, "setHitbox", [&] { l.setHitbox(n(0), n(1), n(2), n(3)); });
                    return {};
                })
        .method("setHitboxTo",
                [](Level& l, dynamic::Args a) -> Dynamic {
                    keepLength(l, "setHitboxTo", [&] { l.setHitboxTo(dynamic::arg(a, 0)); });
                    return {};
                })
        .field("dataComesFromFile", &Level::dataComesFromFile)
        // The document itself, shared with the script; a whole document written must pass the
        // checks of a file read.
        .property("data", &dataByName,
                  [](Level& l, const Dynamic& v) {
                      if (!v.isRecord()) throw std::invalid_argument("not a level document");
                      json doc = toJson(v);
                      try {
                          validate(doc, l.where());
                      } catch (const std::runtime_error& e) {
                          throw std::invalid_argument(e.what());
                      }
                      l.data = std::move(doc);
                      l._dataByName = v;
                  })
        .property("endpoint", [](Level& l) {
            return Dynamic::record({{"active", Dynamic(l.endpoint.active)}, {"x1", Dynamic(l.endpoint.x1)},
                                    {"x2", Dynamic(l.endpoint.x2)}, {"y", Dynamic(l.endpoint.y)}});
        })
        // The pending triggers themselves: a trigger a script pushes waits as the level's own
        // do (the update walks a copy, so a change made from a callback counts from the next).
        .field("triggers", &Level::triggers)
        .property("lastCurve", [](Level& l) -> Dynamic {
            if (!l.lastCurve) return {};
            return computedList(l, "lastCurve", [](Level& o) {
                dynamic::Array out;
                if (o.lastCurve)
                    for (const auto& p : *o.lastCurve) out.push_back(rovurivo::byname::pointRecord(p));
                return out;
            });
        })
        .method("init", &Level::init)
        // A rebuild by name meets the checks of a file read: a document that a script has
        // emptied fails with an error that names the level's file and the fault.
        .method("resetLevel", [](Level& l) {
            l.takeDataByName(false);
            validate(l.data, l.fileName);
            l.resetLevel();
        })
        .method("reset", &Level::reset, dynamic::defaults(0.0))
        .method("cleanMapData", [](Level& l, const Dynamic& m) {
            l.takeDataByName(false);
            if (json* layer = layerObject(l, m)) l.cleanMapData(*layer);
            refreshDataByName(l);
        })
        .method("cleanLevelData", [](Level& l) {
            l.takeDataByName(false);
            l.cleanLevelData();
            refreshDataByName(l);
        })
        .method("collideGrid", &Level::collideGrid)
        .method("getEmptyLeft", [](Level& l, double y) { return optionalInt(l.getEmptyLeft(y)); })
        .method("getEmptyRight", [](Level& l, double y) { return optionalInt(l.getEmptyRight(y)); })
        .method("getMiddle", &Level::getMiddle);
}

}  // namespace gameContext
