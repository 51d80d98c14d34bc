// A bent tile layer: its tile words (tile, rotation, flips, shading), and drawing the visible
// rows as quads along the track's curve; its members by name.

#include "game/graphics/TransformedTilemap.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/entities/CartesianEntity.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "hscript/Interp.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetLoader.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "rovurivo/masks/Grid.hpp"

namespace graphics {

using rovurivo::math::Vector2;


TransformedTilemap::TransformedTilemap(const std::shared_ptr<entities::CartesianEntity>& l,
                                       const VtTileset3D& tileset, std::int32_t cols, std::int32_t rws)
    : rovurivo::Graphic("graphics.TransformedTilemap") {
    _shadedTiles.push_back(1);
    _level = l;
    columns = std::max(cols, 0);
    rows = std::max(rws, 0);
    width = num::mul(columns, TILE_SIZE);
    height = num::mul(rows, TILE_SIZE);
    _data.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), -1);
    if (!tileset.isNull()) set__tileset3d(tileset);
    shadowShader = std::make_shared<rovurivo::graphics::shader::TextureShader>(
        rovurivo::assets::AssetLoader::getText("shaders/EdgeShadow_vert.glsl"),
        rovurivo::assets::AssetLoader::getText("shaders/EdgeShadow_frag.glsl"));
}

std::int32_t TransformedTilemap::getTileRaw(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= columns || y < 0 || y >= rows) return -1;
    return _data[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)];
}

std::int32_t TransformedTilemap::getTile(std::int32_t x, std::int32_t y) const {
    const std::int32_t w = getTileRaw(x, y);
    return w < 0 ? w : (w & ~TILE_HEADER_RANGE);
}

std::int32_t TransformedTilemap::getTileHeader(std::int32_t x, std::int32_t y) const {
    const std::int32_t w = getTileRaw(x, y);
    return w < 0 ? 0 : (w & TILE_HEADER_RANGE);
}

void TransformedTilemap::setTile(std::int32_t x, std::int32_t y, std::int32_t tile) {
    if (x < 0 || x >= columns || y < 0 || y >= rows) return;
    _data[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)] = tile;
}

void TransformedTilemap::setTileShaded(std::int32_t tile, bool yes) {
    auto it = std::find(_shadedTiles.begin(), _shadedTiles.end(), tile);
    if (it == _shadedTiles.end() && yes) {
        _shadedTiles.push_back(tile);
    } else if (it != _shadedTiles.end() && !yes) {
        _shadedTiles.erase(it);
    }
}

void TransformedTilemap::clearShadedTiles() {
    _shadedTiles.clear();
    _shadedTiles.push_back(0);
}

void TransformedTilemap::updateTileRect(std::int32_t x, std::int32_t y, std::int32_t,
                                        const rovurivo::graphics::atlas::Atlas& atlas) {
    _tile.width = atlas.get_width();
    _tile.height = atlas.get_height();
    _tile.x = std::fmod(static_cast<double>(TILE_SIZE) * x, _tile.width);
    _tile.y = std::fmod(static_cast<double>(TILE_SIZE) * y, _tile.height);
}

std::int32_t TransformedTilemap::neighborMask(std::int32_t x, std::int32_t y, std::int32_t tile) const {
    std::int32_t m = 0;
    if (getTile(x + 1, y + 1) == tile) m += 0x80;
    if (getTile(x + 1, y) == tile) m += 0x40;
    if (getTile(x + 1, y - 1) == tile) m += 0x20;
    if (getTile(x, y - 1) == tile) m += 0x10;
    if (getTile(x - 1, y - 1) == tile) m += 0x08;
    if (getTile(x - 1, y) == tile) m += 0x04;
    if (getTile(x - 1, y + 1) == tile) m += 0x02;
    if (getTile(x, y + 1) == tile) m += 0x01;
    return m;
}

namespace {

// A cell's four corners on screen, before its header turns and flips them.
struct Corners {
    Vector2 tl, tr, bl, br;
};

// Cell (wx, wy) in track units laid on the track's curve, its column running across the track
// along the normal.
Corners cellCorners(const renderFunctions::BendTransform& bt, double wx, double wy, const Vector2& originOffset) {
    constexpr std::int32_t T = TransformedTilemap::TILE_SIZE;
    const Vector2 basey1 = bt.curve(wy);
    const Vector2 basey2 = bt.curve(wy + T);
    const Vector2 normaly1 = bt.normal(wy);
    const Vector2 normaly2 = bt.normal(wy + T);
    const double x1 = -wx;
    const double x2 = -(wx + T);
    return {{basey1.x + normaly1.x * x1 + originOffset.x, basey1.y + normaly1.y * x1 + originOffset.y},
            {basey1.x + normaly1.x * x2 + originOffset.x, basey1.y + normaly1.y * x2 + originOffset.y},
            {basey2.x + normaly2.x * x1 + originOffset.x, basey2.y + normaly2.y * x1 + originOffset.y},
            {basey2.x + normaly2.x * x2 + originOffset.x, basey2.y + normaly2.y * x2 + originOffset.y}};
}

// The header's quarter turn, half turn, vertical and horizontal flip, in that order:
// reorder(a, b, c, d) takes the new top-left, top-right, bottom-left and bottom-right from the
// old corners a, b, c and d (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
void turnCorners(Corners& q, std::int32_t tileHeader) {
    auto reorder = [&q](int a, int b, int c, int d) {
        const Vector2 o[4] = {q.tl, q.tr, q.bl, q.br};
        q.tl = o[a];
        q.tr = o[b];
        q.bl = o[c];
        q.br = o[d];
    };
    if (tileHeader & TransformedTilemap::TILE_HEADER_ROTATE90) reorder(2, 0, 3, 1);
    if (tileHeader & TransformedTilemap::TILE_HEADER_ROTATE180) reorder(3, 2, 1, 0);
    if (tileHeader & TransformedTilemap::TILE_HEADER_VFLIP) reorder(2, 3, 0, 1);
    if (tileHeader & TransformedTilemap::TILE_HEADER_HFLIP) reorder(1, 0, 3, 2);
}

}  // namespace

void TransformedTilemap::render(const Vector2& point, rovurivo::Camera& camera) {
    constexpr std::int32_t T = TILE_SIZE;
    auto level = _level.lock();
    if (!level) throw std::runtime_error("Null Object Reference");
    const std::shared_ptr<renderFunctions::BendTransform> btp = level->bendTransform;
    if (!btp) throw std::runtime_error("TransformedTilemap.render : _level.BendTransform cannot be null");
    const renderFunctions::BendTransform& bt = *btp;

    _point.x = point.x + x - camera.x * scrollX;
    _point.y = point.y + y - camera.y * scrollY;
    const auto cells = visibleCells(scaleX * scale, scaleY * scale);
    if (!cells) return;

    _shadedTiles_neighborMap.clear();
    const Vector2 c0 = bt.curve(0);
    const Vector2 originOffset{_point.x - c0.x, _point.y - c0.y};

    double wx = cells->startx * T - width * 0.5;
    for (std::int32_t cx = cells->startx; cx < cells->destx; ++cx) {
        double wy = static_cast<double>(cells->starty) * T;
        for (std::int32_t cy = cells->starty; cy < cells->desty; ++cy, wy += T)
            drawCell(cx, cy, wx, wy, bt, originOffset);
        wx += T;
    }
    if (!_shadedTiles.empty()) shadowShader->setVertexAttribData("aNeighbors", _shadedTiles_neighborMap, 1);
}

std::optional<TransformedTilemap::CellRange> TransformedTilemap::visibleCells(double scx, double scy) const {
    constexpr std::int32_t T = TILE_SIZE;
    using rovurivo::ZAZ;
    const double diagWidth = std::sqrt(ZAZ::halfWidth * ZAZ::halfWidth + ZAZ::halfHeight * ZAZ::halfHeight) * 1.5;
    const std::int32_t halfOfTilesH = num::toInt(diagWidth / (T * scy));
    const std::int32_t halfOfTilesW = num::toInt(diagWidth / (T * scx));

    const auto cam = gameContext::NeoCamera::get_current();
    if (!cam) throw std::runtime_error("Null Object Reference");
    const std::int32_t cameraY = num::toInt(cam->y / (T * scy));
    // The camera's x counts in columns from column 0, as its y counts rows from row 0; it is
    // not shifted by half the map's width, so a map of more columns than the window's half
    // shows its first ones around the track's centre.
    const std::int32_t cameraX = num::toInt(cam->x / (T * scx));

    CellRange r{num::sub(cameraX, halfOfTilesW), num::add(cameraX, halfOfTilesW), num::sub(cameraY, halfOfTilesH),
                num::add(cameraY, halfOfTilesH)};
    if (r.startx > columns || r.starty > rows || r.destx < 0 || r.desty < 0) return std::nullopt;
    r.startx = std::max(r.startx, 0);
    r.starty = std::max(r.starty, 0);
    r.destx = std::min(r.destx, columns);
    r.desty = std::min(r.desty, rows);
    return r;
}

void TransformedTilemap::drawCell(std::int32_t cx, std::int32_t cy, double wx, double wy,
                                  const renderFunctions::BendTransform& bt, const Vector2& originOffset) {
    constexpr std::int32_t T = TILE_SIZE;
    const std::int32_t w = getTileRaw(cx, cy);
    if (w < 0) return;
    const std::int32_t tileHeader = w & TILE_HEADER_RANGE;
    const std::int32_t tile = w & ~TILE_HEADER_RANGE;
    const auto atlas = _tileset3d.isNull() ? nullptr : _tileset3d.get(tile);
    // Nothing to draw the cell with: skip it rather than fail the whole frame.
    if (!atlas || !atlas->_data || atlas->get_width() <= 0 || atlas->get_height() <= 0) return;
    updateTileRect(cx, cy, tile, *atlas);

    Corners q = cellCorners(bt, wx, wy, originOffset);
    turnCorners(q, tileHeader);

    std::shared_ptr<rovurivo::graphics::shader::Shader> sh =
        get_shader() ? get_shader() : rovurivo::graphics::shader::TextureShader::get_defaultShader();
    // Every cell's triangles may join an earlier command of their picture, shaded ones
    // too. A shaded cell carries one neighbour value per vertex, consumed in the order
    // its triangles sit in the batch; the batch moves a triangle of a shader with vertex
    // values back only into the last command of that shader, so every value still
    // reaches its own cell's vertices.
    if (std::find(_shadedTiles.begin(), _shadedTiles.end(), tile) != _shadedTiles.end()) {
        sh = shadowShader;
        const double m = neighborMask(cx, cy, tile);
        _shadedTiles_neighborMap.insert(_shadedTiles_neighborMap.end(), 6, m);
    }
    const double uLeft = _tile.x / _tile.width;
    const double vTop = _tile.y / _tile.height;
    const double uRight = (_tile.x + T - 1) / _tile.width;
    const double vBottom = (_tile.y + T - 1) / _tile.height;
    atlas->_data->prepareTriangle(q.tl.x, q.tl.y, uLeft, vTop, q.tr.x, q.tr.y, uRight, vTop, q.bl.x, q.bl.y, uLeft,
                                  vBottom, 0xFFFFFF, 1.0, sh, true, blend, nullptr, true);
    atlas->_data->prepareTriangle(q.tr.x, q.tr.y, uRight, vTop, q.bl.x, q.bl.y, uLeft, vBottom, q.br.x, q.br.y, uRight,
                                  vBottom, 0xFFFFFF, 1.0, sh, true, blend, nullptr, true);
}

// By name: the tiles, the scale and the tile set (written through set__tileset3d). The size
// is read only: the tile data is laid out by it.
void TransformedTilemap::registerClass(dynamic::Registry& registry) {
    using dynamic::Dynamic;
    registry.klass<TransformedTilemap>("graphics.TransformedTilemap")
        .extends("rovurivo.Graphic")
        .factory([](dynamic::Args a) {
            const std::int32_t cols = dynamic::arg(a, 2).toInt(), rws = dynamic::arg(a, 3).toInt();
            // The tiles are laid out at once, four bytes each: 20 000 x 20 000 took 1.5 GiB and two
            // seconds. A map holds no more tiles than a grid may (the largest level's stay within
            // that), and a script pays a step for each, before they are made.
            rovurivo::masks::Grid::checkTiles("graphics.TransformedTilemap", cols, rws, true);
            if (cols > 0 && rws > 0) hscript::chargeHostWork(std::uint64_t(cols) * std::uint64_t(rws));
            return std::make_shared<TransformedTilemap>(dynamic::arg(a, 0).asObject<entities::CartesianEntity>(),
                                                        Tileset3DView::setOf(dynamic::arg(a, 1)), cols, rws);
        })
        .property("width", [](TransformedTilemap& t) { return t.width; })
        .property("height", [](TransformedTilemap& t) { return t.height; })
        .property("columns", [](TransformedTilemap& t) { return t.columns; })
        .property("rows", [](TransformedTilemap& t) { return t.rows; })
        .field("scale", &TransformedTilemap::scale)
        .field("scaleX", &TransformedTilemap::scaleX)
        .field("scaleY", &TransformedTilemap::scaleY)
        .property("_level", [](TransformedTilemap& t) { return t._level.lock(); })
        .property("_tileset3d", [](TransformedTilemap& t) { return Tileset3DView::of(t._tileset3d); },
                  [](TransformedTilemap& t, const Dynamic& v) { t.set__tileset3d(Tileset3DView::setOf(v)); })
        .property("_shadedTiles", [](TransformedTilemap& t) { return t._shadedTiles; })
        // The words, the last frame's neighbour masks and the cell window are read only: the
        // grid keeps its size (setTile writes a word) and drawing rewrites the other two.
        .readonlyField("_data", &TransformedTilemap::_data)
        .readonlyField("_shadedTiles_neighborMap", &TransformedTilemap::_shadedTiles_neighborMap)
        .property("_tile", [](TransformedTilemap& t) { return rovurivo::byname::rectRecord(t._tile); })
        // The map's own edge-shadow shader, read only: its drawing hands it the neighbour masks,
        // which only a program declaring them can take.
        .property("shadowShader", [](TransformedTilemap& t) { return t.shadowShader; })
        .method("setTileset", [](TransformedTilemap& t, const Dynamic& v) { t.setTileset(Tileset3DView::setOf(v)); })
        .method("updateTileRect",
                [](TransformedTilemap& t, std::int32_t x, std::int32_t y, std::int32_t tile,
                   const std::shared_ptr<rovurivo::graphics::atlas::Atlas>& atlas) {
                    if (!atlas) throw dynamic::Error("TransformedTilemap.updateTileRect: argument 4 is not an atlas");
                    t.updateTileRect(x, y, tile, *atlas);
                })
        .method("getTileRaw", &TransformedTilemap::getTileRaw)
        .method("getTile", &TransformedTilemap::getTile)
        .method("getTileHeader", &TransformedTilemap::getTileHeader)
        .method("setTile", &TransformedTilemap::setTile)
        .method("setTileShaded", &TransformedTilemap::setTileShaded, dynamic::defaults(true))
        .method("clearShadedTiles", &TransformedTilemap::clearShadedTiles)
        .method("neighborMask", &TransformedTilemap::neighborMask)
        .staticReadonly("TILE_SIZE", &TILE_SIZE)
        .staticReadonly("TILE_HEADER_RANGE", &TILE_HEADER_RANGE)
        .staticReadonly("TILE_HEADER_BASE_BIT", &TILE_HEADER_BASE_BIT)
        .staticReadonly("TILE_HEADER_ROTATE90", &TILE_HEADER_ROTATE90)
        .staticReadonly("TILE_HEADER_ROTATE180", &TILE_HEADER_ROTATE180)
        .staticReadonly("TILE_HEADER_VFLIP", &TILE_HEADER_VFLIP)
        .staticReadonly("TILE_HEADER_HFLIP", &TILE_HEADER_HFLIP);
}

}  // namespace graphics
