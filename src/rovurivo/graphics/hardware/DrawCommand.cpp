// DrawCommand's out-of-line steps: the pools of commands, triangles and quad-record blocks
// shared by every batch, the general quad case, turning quad records into chain triangles,
// recycling, and the triangle geometry tests the batch orders its draws by.

#include "rovurivo/graphics/hardware/DrawCommand.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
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
//
// Quad records are kept in blocks of 64, 128, 256, 512 and 1024 records (a command's first
// block is the smallest, its fifth and later ones the largest), each size on its own free list:
// a command holds at most one block's worth of room it does not use, and the room of a frame's
// quads goes back to the lists for the next frame instead of staying with one command.
struct Pools {
    static constexpr std::size_t kBlock = 1024;
    static constexpr std::size_t kQuadSizes = 5;
    static constexpr std::int32_t kFirstQuadBlock = 64;
    std::deque<DrawCommand> commands;
    std::vector<std::unique_ptr<DrawTriangle[]>> triangleBlocks;
    std::size_t usedInBlock = kBlock;
    DrawCommand* pool = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> quadStorage;
    std::vector<std::byte*> freeQuadBlocks[kQuadSizes];
    std::size_t madeQuadBlocks[kQuadSizes] = {};
    std::size_t quadBytes = 0;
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
        command->uScale = QuadTexCoords::scaleFor(texture->width());
        command->vScale = QuadTexCoords::scaleFor(texture->height());
    }
    return command;
}

DrawTriangle* DrawCommand::getData() { return takeTriangle(); }

QuadTexCoords QuadTexCoords::of(const Texture* texture, double rx, double ry, double rw, double rh) {
    if (!texture) return of(0.0f, 0.0f, static_cast<float>(rw), static_cast<float>(rh));
    return of(rx, ry, rw, rh, scaleFor(texture->width()), scaleFor(texture->height()));
}

void DrawCommand::addQuadElsewhere(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4, double u1, double v1, double u2, double v2, std::int32_t color,
                                   double alpha) {
    const bool keepAll = shader->get_hasAttributes();
    if (!(alpha > 0) && !keepAll) return;
    const auto word = static_cast<std::int32_t>(DrawTriangle::colorWord(color, alpha));
    const auto opacity = static_cast<float>(alpha);
    if (!keepAll && !data) {
        if (x1 == x3 && x2 == x4 && y1 == y2 && y3 == y4) {
            // Upright (no NaN gets here): both halves have the quad's box, and growing the
            // bounds by it a second time would change nothing.
            const double left = x1 > x2 ? x2 : x1, right = x2 > x1 ? x2 : x1;
            const double top = y1 > y3 ? y3 : y1, bottom = y3 > y1 ? y3 : y1;
            if (visible(left, right, top, bottom)) {
                storeUpright(x1, x2, y1, y3, texCoords(u1, v1, u2, v2), word, opacity);
                growBounds(left, right, top, bottom);
            }
            return;
        }
        // The halves' boxes, as queue works them out for the culling and the bounds.
        const double ax1 = DrawTriangle::min3(x1, x2, x3), ax2 = DrawTriangle::max3(x1, x2, x3);
        const double ay1 = DrawTriangle::min3(y1, y2, y3), ay2 = DrawTriangle::max3(y1, y2, y3);
        const double bx1 = DrawTriangle::min3(x3, x2, x4), bx2 = DrawTriangle::max3(x3, x2, x4);
        const double by1 = DrawTriangle::min3(y3, y2, y4), by2 = DrawTriangle::max3(y3, y2, y4);
        if (visible(ax1, ax2, ay1, ay2) && visible(bx1, bx2, by1, by2)) {
            storeQuad(x1, y1, x2, y2, x3, y3, x4, y4, u1, v1, u2, v2, word, opacity);
            growSpan(_bounds.x, _bounds.width, ax1, ax2);
            growSpan(_bounds.y, _bounds.height, ay1, ay2);
            growBounds(bx1, bx2, by1, by2);
            return;
        }
    }
    const bool top = queue(x1, y1, u1, v1, x2, y2, u2, v1, x3, y3, u1, v2, word, opacity, keepAll);
    const bool bottom = queue(x3, y3, u1, v2, x2, y2, u2, v1, x4, y4, u2, v2, word, opacity, keepAll);
    if (top && bottom) quadTriangles += 2;
}

void DrawCommand::addData(DrawTriangle* triangle) {
    if (_quadCount > 0) spillQuads();
    tinted |= triangle->color != kWhite;
    link(triangle, triangle->get_x1(), triangle->get_x2(), triangle->get_y1(), triangle->get_y2());
}

void DrawCommand::growQuads() {
    Pools& p = pools();
    if (_quadBlocks.empty()) {
        _quadLayout = shader->hasUntinted() ? QuadLayout::White : QuadLayout::Coloured;
    } else {
        _quadBlocks.back().count = _quadBlocks.back().capacity;
    }
    const std::size_t size = std::min(_quadBlocks.size(), Pools::kQuadSizes - 1);
    const std::int32_t capacity = Pools::kFirstQuadBlock << size;
    std::vector<std::byte*>& free = p.freeQuadBlocks[size];
    std::byte* records;
    if (!free.empty()) {
        records = free.back();
        free.pop_back();
    } else {
        // Room for the block's quads in the larger layout.
        const std::size_t bytes = static_cast<std::size_t>(capacity) * sizeof(QuadRecord);
        auto block = std::make_unique_for_overwrite<std::byte[]>(bytes);
        records = block.get();
        // The free list gets room for the block now, so that giving it back never allocates.
        free.reserve(++p.madeQuadBlocks[size]);
        p.quadStorage.push_back(std::move(block));
        p.quadBytes += bytes;
    }
    _quadBlocks.push_back({records, capacity, 0});
    _quadNext = records;
    _quadEnd = records + static_cast<std::size_t>(capacity) * QuadBlock::recordBytes(_quadLayout);
}

void DrawCommand::putFirstColoured(float x0, float x1, float x2, float x3, float y0, float y1, float y2, float y3,
                                   QuadTexCoords uv, std::int32_t word, float opacity) {
    widenQuads();
    putQuad(x0, x1, x2, x3, y0, y1, y2, y3, uv, word, opacity);
}

void DrawCommand::widenQuads() {
    countLastBlock();
    // From the last record to the first: a record's coloured place starts at or after its white
    // one, and ends before the white place of no record still to be read.
    for (QuadBlock& block : _quadBlocks) {
        for (std::int32_t slot = block.count; slot-- > 0;) {
            const QuadRecord wide = block.record(slot, QuadLayout::White);
            std::memcpy(block.bytes + static_cast<std::size_t>(slot) * sizeof(QuadRecord), &wide, sizeof wide);
        }
    }
    _quadLayout = QuadLayout::Coloured;
    if (_quadBlocks.empty()) return;
    const QuadBlock& last = _quadBlocks.back();
    _quadNext = last.bytes + static_cast<std::size_t>(last.count) * sizeof(QuadRecord);
    _quadEnd = last.bytes + static_cast<std::size_t>(last.capacity) * sizeof(QuadRecord);
}

void DrawCommand::noteQuadAlpha(float opacity) {
    if (_quadCount == 1) {
        _quadAlpha = opacity;
        return;
    }
    if (_quadAlphas.empty()) {
        _quadAlphas.assign(static_cast<std::size_t>(_quadCount - 1), _quadAlpha);
        _quadAlpha = std::numeric_limits<float>::quiet_NaN();
    }
    _quadAlphas.push_back(opacity);
}

void DrawCommand::releaseQuads() {
    Pools& p = pools();
    for (const QuadBlock& block : _quadBlocks) {
        const std::size_t size = static_cast<std::size_t>(std::countr_zero(
            static_cast<std::uint32_t>(block.capacity / Pools::kFirstQuadBlock)));
        p.freeQuadBlocks[size].push_back(block.bytes);
    }
    _quadBlocks.clear();
    _quadNext = _quadEnd = nullptr;
    _quadLayout = QuadLayout::Coloured;
    _quadCount = 0;
    _quadAlpha = 0;
    _quadAlphas.clear();
}

void DrawCommand::spillQuads() {
    countLastBlock();
    std::int32_t i = 0;
    for (const QuadBlock& block : _quadBlocks) {
        for (std::int32_t slot = 0; slot < block.count; ++slot, ++i) {
            for (const bool bottom : {false, true}) {
                DrawTriangle* t = takeTriangle();
                setQuadHalf(*t, block.record(slot, _quadLayout), bottom, quadAlpha(i));
                if (!data) {
                    data = t;
                } else {
                    _lastData->_next = t;
                }
                _lastData = t;
            }
        }
    }
    releaseQuads();
}

std::size_t DrawCommand::quadRoomBytes() const {
    std::size_t bytes = _quadBlocks.capacity() * sizeof(QuadBlock) + _quadAlphas.capacity() * sizeof(float);
    // A block's room is for its quads as QuadRecords, whichever layout they lie in.
    for (const QuadBlock& block : _quadBlocks) bytes += static_cast<std::size_t>(block.capacity) * sizeof(QuadRecord);
    return bytes;
}

std::size_t DrawCommand::quadPoolBytes() { return pools().quadBytes; }

void DrawCommand::recycleData() {
    triangleCount = 0;
    quadTriangles = 0;
    tinted = false;
    releaseQuads();
    texture.reset();
    if (data) {
        DrawTriangle*& dataPool = _dataPool();
        _lastData->_next = dataPool;
        dataPool = data;
    }
    data = nullptr;
    _lastData = nullptr;
    _bounds.x = _bounds.y = _bounds.width = _bounds.height = 0;
    _box.left = kNoBox;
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
