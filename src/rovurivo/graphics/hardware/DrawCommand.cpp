#include "rovurivo/graphics/hardware/DrawCommand.hpp"

#include <algorithm>
#include <deque>
#include <vector>

#include "num/Numbers.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::graphics::hardware {
namespace {

// Every command and triangle ever made lives here for the rest of the run; the free lists
// link into this storage. The lists are filled with 32 commands and 128 triangles up front.
//
// Triangles are made in blocks of consecutive records. The free list hands them out again in
// the order they were first taken, which is then their order in storage, so taking one can
// ask for the storage a few triangles further on (see takeTriangle).
struct Pools {
    static constexpr std::size_t kBlock = 1024;
    std::deque<DrawCommand> commands;
    std::vector<std::unique_ptr<DrawTriangle[]>> triangleBlocks;
    std::size_t usedInBlock = kBlock;
    DrawCommand* pool = nullptr;
};

// Never destroyed: batches owned by long-lived objects may hand their chains back during
// program exit, after ordinary statics are gone.
Pools& pools() {
    static Pools* const p = new Pools();  // NOLINT: intentionally immortal
    return *p;
}

DrawCommand* newCommand() { return &pools().commands.emplace_back(); }

const bool prefilled = [] {
    DrawCommand::_prePopulatePool(32, 4);
    return true;
}();

}  // namespace

DrawCommand*& DrawCommand::_pool() { return pools().pool; }
DrawTriangle* DrawCommand::newTriangle() {
    Pools& p = pools();
    if (p.usedInBlock == Pools::kBlock) {
        p.triangleBlocks.push_back(std::make_unique<DrawTriangle[]>(Pools::kBlock));
        p.usedInBlock = 0;
    }
    return &p.triangleBlocks.back()[p.usedInBlock++];
}

void DrawCommand::set_clipRect(const math::Rectangle* clip) {
    _hasClip = clip != nullptr;
    if (clip) {
        _clip.x = clip->x;
        _clip.y = clip->y;
        _clip.width = clip->width;
        _clip.height = clip->height;
    }
}

DrawCommand* DrawCommand::create(const std::shared_ptr<Texture>& texture,
                                 const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                                 const math::Rectangle* clipRect) {
    (void)prefilled;
    DrawCommand*& pool = _pool();
    DrawCommand* command;
    if (pool) {
        command = pool;
        pool = command->_next;
        command->_next = nullptr;
        command->_prev = nullptr;
    } else {
        command = newCommand();
    }
    command->shader = shader;
    command->texture = texture;
    command->smooth = smooth;
    command->blend = blend;
    command->set_clipRect(clipRect);
    if (texture) {
        command->uScale = 1.0 / texture->width();
        command->vScale = 1.0 / texture->height();
    }
    return command;
}

DrawTriangle* DrawCommand::getData() { return takeTriangle(); }

void DrawCommand::addData(DrawTriangle* triangle) {
    if (_quadCount > 0) spillQuads();
    tinted |= triangle->color != kWhite;
    link(triangle, triangle->get_x1(), triangle->get_x2(), triangle->get_y1(), triangle->get_y2());
}

void DrawCommand::growQuads() {
    const std::int32_t capacity = std::max<std::int32_t>(64, _quadCapacity * 2);
    auto quads = std::make_unique_for_overwrite<QuadRecord[]>(static_cast<std::size_t>(capacity));
    auto alphas = std::make_unique_for_overwrite<float[]>(static_cast<std::size_t>(capacity));
    std::copy_n(_quads.get(), _quadCount, quads.get());
    std::copy_n(_quadAlphas.get(), _quadCount, alphas.get());
    _quads = std::move(quads);
    _quadAlphas = std::move(alphas);
    _quadCapacity = capacity;
}

void DrawCommand::spillQuads() {
    const std::int32_t count = _quadCount;
    _quadCount = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        for (const bool bottom : {false, true}) {
            DrawTriangle* t = takeTriangle();
            setQuadHalf(*t, _quads[i], bottom, _quadAlphas[i]);
            if (!data) {
                data = t;
            } else {
                _lastData->_next = t;
            }
            _lastData = t;
        }
    }
}

void DrawCommand::recycleData() {
    triangleCount = 0;
    quadTriangles = 0;
    tinted = false;
    _quadCount = 0;
    texture.reset();
    if (data) {
        DrawTriangle*& dataPool = _dataPool();
        _lastData->_next = dataPool;
        dataPool = data;
    }
    data = nullptr;
    _lastData = nullptr;
    bounds.x = bounds.y = bounds.width = bounds.height = 0;
}

void DrawCommand::recycle() {
    recycleData();
    DrawCommand* lastCommand = this;
    while (lastCommand->_next) {
        lastCommand = lastCommand->_next;
        lastCommand->recycleData();
    }
    DrawCommand*& pool = _pool();
    lastCommand->_next = pool;
    pool = this;
}

DrawCommand* DrawCommand::_prePopulatePool(std::int32_t n, std::int32_t m) {
    for (std::int32_t i = 0; i < n; ++i) {
        DrawCommand* command = newCommand();
        for (std::int32_t j = 0; j < m; ++j) command->addData(newTriangle());
        command->recycle();
    }
    return _pool();
}

bool DrawTriangle::linesIntersect(double x11, double y11, double x12, double y12, double x21, double y21,
                                  double x22, double y22) {
    double d = (x12 - x11) * (y22 - y21) - (y12 - y11) * (x22 - x21);
    if (d != 0) {
        const double ua = ((x22 - x21) * (y11 - y21) - (y22 - y21) * (x11 - x21)) / d;
        const double ub = ((x12 - x11) * (y11 - y21) - (y12 - y11) * (x11 - x21)) / d;
        if (ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1) d = 0;
    }
    return d == 0;
}

bool DrawTriangle::triangleContains(double x1, double y1, double x2, double y2, double x3, double y3, double px,
                                    double py) {
    const double v0x = x3 - x1, v0y = y3 - y1;
    const double v1x = x2 - x1, v1y = y2 - y1;
    const double v2x = px - x1, v2y = py - y1;
    double u = cross(v2x, v2y, v0x, v0y);
    double v = cross(v1x, v1y, v2x, v2y);
    double d = cross(v1x, v1y, v0x, v0y);
    if (d < 0) {
        u = -u;
        v = -v;
        d = -d;
    }
    return u >= 0 && v >= 0 && u + v <= d;
}

bool DrawTriangle::intersectsTriangle(double x1, double y1, double x2, double y2, double x3, double y3) const {
    return linesIntersect(x1, y1, x2, y2, tx1, ty1, tx2, ty2) || linesIntersect(x2, y2, x3, y3, tx1, ty1, tx2, ty2) ||
           linesIntersect(x1, y1, x3, y3, tx1, ty1, tx2, ty2) || linesIntersect(x1, y1, x2, y2, tx2, ty2, tx3, ty3) ||
           linesIntersect(x2, y2, x3, y3, tx2, ty2, tx3, ty3) || linesIntersect(x1, y1, x3, y3, tx2, ty2, tx3, ty3) ||
           linesIntersect(x1, y1, x2, y2, tx1, ty1, tx3, ty3) || linesIntersect(x2, y2, x3, y3, tx1, ty1, tx3, ty3) ||
           linesIntersect(x1, y1, x3, y3, tx1, ty1, tx3, ty3) || triangleContains(x1, y1, x2, y2, x3, y3, tx1, ty1) ||
           triangleContains(x1, y1, x2, y2, x3, y3, tx2, ty2) || triangleContains(x1, y1, x2, y2, x3, y3, tx3, ty3) ||
           triangleContains(tx1, ty1, tx2, ty2, tx3, ty3, x1, y1) ||
           triangleContains(tx1, ty1, tx2, ty2, tx3, ty3, x2, y2) ||
           triangleContains(tx1, ty1, tx2, ty2, tx3, ty3, x3, y3);
}

}  // namespace rovurivo::graphics::hardware
