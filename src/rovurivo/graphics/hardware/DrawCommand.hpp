#pragma once
// The record of one GL draw call: its render state (shader, texture, smoothing, blend mode,
// clip rectangle) and the triangles it draws, as a chain or as quad records. Commands,
// triangles and blocks of quad records are pooled on class-wide free lists for the whole run,
// so steady-state drawing allocates nothing.
//
// DrawTriangle and TriangleIterator live here too: a triangle exists only inside a command's
// chain or on the free list.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "num/Numbers.hpp"
#include "rovurivo/Prefetch.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::graphics::hardware {

/// One triangle queued for a draw call: three positions, three texture coordinates and the
/// vertex colour word of the whole triangle, stored as GL receives them. The callers work in
/// double and the values are narrowed to float once, here, which is what the vertex stream holds
/// anyway; the record then fills one cache line (64 bytes) instead of two.
class DrawTriangle {
public:
    float tx1 = 0, ty1 = 0, uvx1 = 0, uvy1 = 0;
    float tx2 = 0, ty2 = 0, uvx2 = 0, uvy2 = 0;
    float tx3 = 0, ty3 = 0, uvx3 = 0, uvy3 = 0;
    // The colour word of every vertex (RenderBuffer::colorWord): the opacity as a byte above the
    // caller's 0xRRGGBB (whose top byte is dropped).
    std::int32_t color = 0;
    // The opacity as given, narrowed (the word holds the byte GL uses; this is for inspection).
    float alpha = 0;
    DrawTriangle* _next = nullptr;

    // Bounds, computed on every read. The comparison order settles which value wins with NaN.
    double get_x1() const { return min3(tx1, tx2, tx3); }
    double get_x2() const { return max3(tx1, tx2, tx3); }
    double get_y1() const { return min3(ty1, ty2, ty3); }
    double get_y2() const { return max3(ty1, ty2, ty3); }

    // Whether the triangle (x1, y1), (x2, y2), (x3, y3) overlaps or touches this one.
    bool intersectsTriangle(double x1, double y1, double x2, double y2, double x3, double y3) const;

    // Segment (x11, y11)-(x12, y12) against (x21, y21)-(x22, y22); a zero determinant counts as
    // crossing.
    static bool linesIntersect(double x11, double y11, double x12, double y12, double x21, double y21,
                               double x22, double y22);
    // Inclusive point-in-triangle test, independent of winding.
    static bool triangleContains(double x1, double y1, double x2, double y2, double x3, double y3, double px,
                                 double py);
    static double cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

    // The colour word of a triangle's vertices: the opacity (clamped to 0..1, as a byte of
    // 255ths, truncated) above the colour's low 24 bits.
    [[gnu::always_inline]] static std::uint32_t colorWord(std::int32_t color, double alpha) {
        // The opacity byte in place, so that the common opaque case is one constant.
        std::uint32_t top;
        if (!(alpha > 0)) {
            top = 0;
        } else if (alpha >= 1) {
            top = 0xFF000000u;
        } else {
            top = static_cast<std::uint32_t>(num::toInt(alpha * 255)) << 24;
        }
        return top | (static_cast<std::uint32_t>(color) & 0xFFFFFFu);
    }

    static double min3(double a, double b, double c) { return a > b ? (b > c ? c : b) : (a > c ? c : a); }
    static double max3(double a, double b, double c) { return b > a ? (c > b ? c : b) : (c > a ? c : a); }
};

/// One corner of a queued quad, stored as the texture shader's vertex stream holds it: position,
/// texture coordinates and the colour word (20 bytes).
struct QuadVertex {
    float x, y, u, v;
    std::int32_t color;
};
/// A quad queued whole: its corners top left, top right, bottom left, bottom right (80 bytes).
/// A command's quads lie one after the other in its blocks, so each block's corners are the
/// vertex stream as is.
struct QuadRecord {
    QuadVertex corner[4];
};
/// One corner of a queued quad whose corners are all opaque white, stored without the colour
/// word, as the stream of a program that reads no colour holds it: position and texture
/// coordinates (16 bytes).
struct WhiteQuadVertex {
    float x, y, u, v;
};
/// A white quad queued whole, corners in QuadRecord's order (64 bytes).
struct WhiteQuadRecord {
    WhiteQuadVertex corner[4];
};
static_assert(sizeof(QuadVertex) == 20 && sizeof(QuadRecord) == 80 && sizeof(WhiteQuadVertex) == 16 &&
              sizeof(WhiteQuadRecord) == 64);
static_assert(offsetof(QuadVertex, x) == offsetof(WhiteQuadVertex, x) &&
              offsetof(QuadVertex, y) == offsetof(WhiteQuadVertex, y) &&
              offsetof(QuadVertex, u) == offsetof(WhiteQuadVertex, u) &&
              offsetof(QuadVertex, v) == offsetof(WhiteQuadVertex, v) && offsetof(QuadVertex, color) == 16);

/// How a command's quad records lie in its blocks: as QuadRecords, or as WhiteQuadRecords while
/// every quad of the command is opaque white and its shader draws such a command with a program
/// that reads no colour (Shader::hasUntinted). The first quad of any other colour turns the
/// white records into QuadRecords, once, in place.
enum class QuadLayout : std::uint8_t { Coloured, White };

/// The QuadRecord of a white quad: its corners with the colour word of opaque white.
inline QuadRecord widened(const WhiteQuadRecord& white) {
    QuadRecord r;
    for (int k = 0; k < 4; ++k) {
        const WhiteQuadVertex& c = white.corner[k];
        r.corner[k] = {c.x, c.y, c.u, c.v, -1};  // 0xFFFFFFFF
    }
    return r;
}

/// The texture coordinates of a quad's corners as its record holds them, top left, top right,
/// bottom left, bottom right: (u1, v1), (u2, v1), (u1, v2), (u2, v2). Held for each corner, so
/// that a corner's pair is copied whole.
struct QuadTexCoords {
    struct Pair {
        float u, v;
    };
    Pair corner[4] = {};

    static QuadTexCoords of(float u1, float v1, float u2, float v2) {
        return {{{u1, v1}, {u2, v1}, {u1, v2}, {u2, v2}}};
    }

    // What a texture pixel coordinate is multiplied by to give a texture coordinate (0..1 across
    // a texture of `size` pixels).
    static double scaleFor(std::int32_t size) { return 1.0 / size; }
    // The texture rectangle (rx, ry, rw, rh), in pixels, of a texture of the scales uScale and
    // vScale (scaleFor of its sizes).
    [[gnu::always_inline]] static QuadTexCoords of(double rx, double ry, double rw, double rh, double uScale,
                                                   double vScale) {
        return of(static_cast<float>(rx * uScale), static_cast<float>(ry * vScale),
                  static_cast<float>((rx + rw) * uScale), static_cast<float>((ry + rh) * vScale));
    }
    // The texture rectangle (rx, ry, rw, rh) of `texture`; without a texture, (0, 0) and the
    // rectangle's size.
    static QuadTexCoords of(const Texture* texture, double rx, double ry, double rw, double rh);
};

/// One block of a command's quad records: `count` records in use at `bytes`, of room for
/// `capacity` QuadRecords (in either layout: a block's room is counted in quads). Blocks come
/// from a pool shared by every command and go back to it when the command is recycled.
struct QuadBlock {
    std::byte* bytes;
    std::int32_t capacity;
    std::int32_t count;

    // The size of one record in the layout.
    static constexpr std::size_t recordBytes(QuadLayout layout) {
        return layout == QuadLayout::White ? sizeof(WhiteQuadRecord) : sizeof(QuadRecord);
    }
    // The record at `slot` as a QuadRecord (a white one widened).
    QuadRecord record(std::int32_t slot, QuadLayout layout) const {
        const std::byte* at = bytes + static_cast<std::size_t>(slot) * recordBytes(layout);
        if (layout == QuadLayout::White) {
            WhiteQuadRecord white;
            std::memcpy(&white, at, sizeof white);
            return widened(white);
        }
        QuadRecord r;
        std::memcpy(&r, at, sizeof r);
        return r;
    }
};

/// Makes `t` one half of the quad `q`: the top one (top left, top right, bottom left) or the
/// bottom one (bottom left, top right, bottom right), in the quad's colour word, with the
/// opacity `alpha`. The triangle's link is left as it is.
inline void setQuadHalf(DrawTriangle& t, const QuadRecord& q, bool bottom, float alpha) {
    const QuadVertex& a = q.corner[bottom ? 2 : 0];
    const QuadVertex& b = q.corner[1];
    const QuadVertex& c = q.corner[bottom ? 3 : 2];
    t.tx1 = a.x; t.ty1 = a.y; t.uvx1 = a.u; t.uvy1 = a.v;
    t.tx2 = b.x; t.ty2 = b.y; t.uvx2 = b.u; t.uvy2 = b.v;
    t.tx3 = c.x; t.ty3 = c.y; t.uvx3 = c.u; t.uvy3 = c.v;
    t.color = a.color;
    t.alpha = alpha;
}

/// Walks one command's triangles: its chain, or its quads as their two halves each (top left,
/// top right, bottom left; then bottom left, top right, bottom right), given as triangles made
/// on the walk. A made triangle stays valid until the walk makes the second one after it. One
/// per command, reused: one walk at a time.
class TriangleIterator {
public:
    DrawTriangle* triangle = nullptr;
    void reset(DrawTriangle* first) {
        triangle = first;
        _blocks = nullptr;
        _blockCount = 0;
    }
    // The quads of `blockCount` blocks of records in `layout`; the opacity of quad i is
    // alphas[i], or `alpha` for every quad when alphas is null.
    void reset(const QuadBlock* blocks, std::size_t blockCount, QuadLayout layout, const float* alphas, float alpha) {
        triangle = nullptr;
        _blocks = blocks;
        _blockCount = blockCount;
        _layout = layout;
        _alphas = alphas;
        _alpha = alpha;
        _block = 0;
        _slot = 0;
        _quad = 0;
        _bottom = false;
        skipEmptyBlocks();
    }
    bool hasNext() const { return triangle != nullptr || _block < _blockCount; }
    DrawTriangle* next() {
        if (_block < _blockCount) return nextHalf();
        DrawTriangle* t = triangle;
        triangle = t->_next;
        return t;
    }

private:
    DrawTriangle* nextHalf() {
        DrawTriangle& t = _made[_bottom ? 1 : 0];
        setQuadHalf(t, _blocks[_block].record(_slot, _layout), _bottom, _alphas ? _alphas[_quad] : _alpha);
        t._next = nullptr;
        if (_bottom) {
            ++_quad;
            if (++_slot == _blocks[_block].count) {
                ++_block;
                _slot = 0;
                skipEmptyBlocks();
            }
        }
        _bottom = !_bottom;
        return &t;
    }
    void skipEmptyBlocks() {
        while (_block < _blockCount && _blocks[_block].count == 0) ++_block;
    }

    const QuadBlock* _blocks = nullptr;
    std::size_t _blockCount = 0, _block = 0;
    QuadLayout _layout = QuadLayout::Coloured;
    const float* _alphas = nullptr;
    float _alpha = 0;
    std::int32_t _slot = 0;
    std::int64_t _quad = 0;
    bool _bottom = false;
    DrawTriangle _made[2];
};

/// The box a command's upright quads are tested against (DrawCommand::keepBox): its near corner
/// (left, top), then its far one (right, bottom), each a pair of adjacent values.
struct QuadBox {
    double left, top, right, bottom;
};

/// Where an upright quad with the edges x1..x2 across and y1..y3 down goes among a command's
/// quad records: Outside when its edges are out of order (or NaN) or its box is not within
/// `box`, which the caller's general steps then decide; Culled when it is within but does not
/// touch the visible area `area`; Kept when it is within and touches it.
enum class QuadPlace { Outside, Culled, Kept };

/// The plain form of the test, one comparison at a time: the reference of placeUpright.
inline QuadPlace placeUprightPlain(double x1, double x2, double y1, double y3, const QuadBox& box,
                                   const math::Rectangle& area) {
    if (!(x1 <= x2 && y1 <= y3 && x1 >= box.left && x2 <= box.right && y1 >= box.top && y3 <= box.bottom))
        return QuadPlace::Outside;
    const bool touches = x1 <= area.x + area.width && x2 >= area.x && y1 <= area.y + area.height && y3 >= area.y;
    return touches ? QuadPlace::Kept : QuadPlace::Culled;
}

#if defined(__SSE2__)
#define ROVURIVO_QUAD_LANES 1
/// placeUprightPlain with the across and down tests made together, each pair of them as one
/// comparison of two lanes (SSE2's, which every x86-64 processor has): the same comparisons,
/// each false where a value is NaN as the plain one is, so the same answer for every value.
[[gnu::always_inline]] inline QuadPlace placeUprightLanes(double x1, double x2, double y1, double y3,
                                                          const QuadBox& box, const math::Rectangle& area) {
    // The pairs are read from adjacent fields: (left, top), (right, bottom); (x, y), (width, height).
    static_assert(offsetof(QuadBox, top) == offsetof(QuadBox, left) + sizeof(double) &&
                  offsetof(QuadBox, bottom) == offsetof(QuadBox, right) + sizeof(double));
    static_assert(offsetof(math::Rectangle, y) == offsetof(math::Rectangle, x) + sizeof(double) &&
                  offsetof(math::Rectangle, height) == offsetof(math::Rectangle, width) + sizeof(double));
    const auto pairAt = [](const auto& object, std::size_t offset) {
        return _mm_loadu_pd(reinterpret_cast<const double*>(reinterpret_cast<const char*>(&object) + offset));
    };
    // Lane 0 across, lane 1 down.
    const __m128d nearEdges = _mm_set_pd(y1, x1), farEdges = _mm_set_pd(y3, x2);
    const __m128d inOrder = _mm_cmple_pd(nearEdges, farEdges);
    const __m128d within = _mm_and_pd(_mm_cmpge_pd(nearEdges, pairAt(box, offsetof(QuadBox, left))),
                                      _mm_cmple_pd(farEdges, pairAt(box, offsetof(QuadBox, right))));
    const __m128d inside = _mm_and_pd(inOrder, within);
    const __m128d areaNear = pairAt(area, offsetof(math::Rectangle, x));
    const __m128d areaFar = _mm_add_pd(areaNear, pairAt(area, offsetof(math::Rectangle, width)));
    const __m128d touches = _mm_and_pd(_mm_cmple_pd(nearEdges, areaFar), _mm_cmpge_pd(farEdges, areaNear));
    // Most quads are inside and touch: one answer for both. A mask of 3 is both lanes.
    if (_mm_movemask_pd(_mm_and_pd(inside, touches)) == 3) [[likely]]
        return QuadPlace::Kept;
    return _mm_movemask_pd(inside) == 3 ? QuadPlace::Culled : QuadPlace::Outside;
}
#endif

/// The test the draw makes: in lanes where the processor has them, else the plain form.
[[gnu::always_inline]] inline QuadPlace placeUpright(double x1, double x2, double y1, double y3, const QuadBox& box,
                                                     const math::Rectangle& area) {
#if defined(ROVURIVO_QUAD_LANES)
    return placeUprightLanes(x1, x2, y1, y3, box, area);
#else
    return placeUprightPlain(x1, x2, y1, y3, box, area);
#endif
}

class DrawCommand {
public:
    std::shared_ptr<shader::Shader> shader;
    std::shared_ptr<Texture> texture;
    bool smooth = false;
    std::int32_t blend = 1;  // BlendMode.Alpha

private:
    math::Rectangle _bounds;

public:
    // The box of the command's triangles, (0, 0, 0, 0) while it has none: grown by the command
    // alone, read anywhere.
    const math::Rectangle& bounds = _bounds;
    std::int32_t triangleCount = 0;
    // How many of the triangles were queued as the two halves of a quad, one after the other
    // (DrawCommandBatch::addRect). When all of them were, the renderer sends four vertices a
    // quad instead of six and draws them through an index buffer.
    std::int32_t quadTriangles = 0;
    // Whether a triangle queued has a colour word other than opaque white: a command without
    // one draws every texel as it is, and may be drawn without the tint.
    bool tinted = false;
    static constexpr std::int32_t kWhite = -1;  // the colour word 0xFFFFFFFF
    // What a texture pixel coordinate is multiplied by to give a texture coordinate (0..1
    // across the texture), across and down (QuadTexCoords::scaleFor of its sizes): one division
    // per command, made by create, in place of four per quad. Unused without a texture.
    double uScale = 0, vScale = 0;
    // A command that has received only whole, visible quads, for a shader without custom
    // attributes, holds them as quad records (quads()) and has no triangle chain. Its first
    // triangle of any other kind turns the records into chain triangles first, in their order,
    // so a command's triangles are always in one place and in the order they were queued.
    // The owning batch's visible area (not owned, shared by every command of the batch).
    const math::Rectangle* visibleArea = nullptr;
    TriangleIterator _iterator;
    DrawTriangle* data = nullptr;
    DrawTriangle* _lastData = nullptr;
    DrawCommand* _prev = nullptr;
    DrawCommand* _next = nullptr;

    DrawCommand() = default;
    DrawCommand(const DrawCommand&) = delete;
    DrawCommand& operator=(const DrawCommand&) = delete;

    // The clip rectangle, or null. The command keeps its own copy of the caller's rectangle, so
    // a caller may reuse one rectangle object for several draws within a frame.
    const math::Rectangle* get_clipRect() const { return _hasClip ? &_clip : nullptr; }
    void set_clipRect(const math::Rectangle* clip);

    // A command from the free list (or a new one) with this render state and no triangles.
    static DrawCommand* create(const std::shared_ptr<Texture>& texture, const std::shared_ptr<shader::Shader>& shader,
                               bool smooth, std::int32_t blend, const math::Rectangle* clipRect);
    // Whether a triangle with this render state may join this command. Defined here: every
    // quad drawn asks it of the last command.
    [[gnu::always_inline]] bool match(const Texture* tex, const shader::Shader& sh, bool smoothing,
                                      std::int32_t blendMode, const math::Rectangle* clipRect) const {
        if (smooth != smoothing) return false;
        if (texture.get() != tex) return false;
        if (shader->id != sh.id) return false;
        if (blend != blendMode) return false;
        if (!_hasClip || !clipRect) return !_hasClip && !clipRect;
        using num::toInt;
        return toInt(_clip.x) == toInt(clipRect->x) && toInt(_clip.y) == toInt(clipRect->y) &&
               toInt(_clip.width) == toInt(clipRect->width) && toInt(_clip.height) == toInt(clipRect->height);
    }

    // Appends one triangle when its alpha is above 0 and it touches the visible area, and says
    // whether it did. A shader with custom vertex attributes keeps every triangle, so that its
    // per-vertex values stay aligned with the triangles the caller gave. Defined here, so that
    // the per-triangle callers build their triangles without a call each.
    [[gnu::always_inline]] bool addTriangle(double tx1, double ty1, double uvx1, double uvy1, double tx2, double ty2,
                                            double uvx2, double uvy2, double tx3, double ty3, double uvx3,
                                            double uvy3, std::int32_t color, double alpha) {
        const bool keepAll = shader->get_hasAttributes();
        if (!(alpha > 0) && !keepAll) return false;
        return queue(tx1, ty1, uvx1, uvy1, tx2, ty2, uvx2, uvy2, tx3, ty3, uvx3, uvy3,
                     static_cast<std::int32_t>(DrawTriangle::colorWord(color, alpha)), static_cast<float>(alpha),
                     keepAll);
    }
    // The quad with corners top left (x1, y1), top right (x2, y2), bottom left (x3, y3) and
    // bottom right (x4, y4) and texture coordinates u1..u2 across, v1..v2 down, appended as
    // its top half (top left, top right, bottom left) and then its bottom half (bottom left,
    // top right, bottom right), each as addTriangle would; counted as a quad when both are kept.
    // When both halves are visible and the command holds quad records, the quad is stored as
    // one record of its four corners instead.
    //
    // The common case, an upright quad of a command that holds quad records and has room for
    // one more, is worked here, with no call; any other goes through addQuadElsewhere, which
    // decides every case alike.
    [[gnu::always_inline]] void addQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                        double y4, double u1, double v1, double u2, double v2, std::int32_t color,
                                        double alpha) {
        // The four comparisons are made together, with one branch.
        const bool upright = (x1 == x3) & (x2 == x4) & (y1 == y2) & (y3 == y4);
        if (!data && _quadNext != _quadEnd && alpha > 0 && upright && !shader->get_hasAttributes()) [[likely]] {
            // As addQuadElsewhere's upright case.
            const double left = x1 > x2 ? x2 : x1, right = x2 > x1 ? x2 : x1;
            const double top = y1 > y3 ? y3 : y1, bottom = y3 > y1 ? y3 : y1;
            if (visible(left, right, top, bottom)) {
                storeUpright(x1, x2, y1, y3, texCoords(u1, v1, u2, v2),
                             static_cast<std::int32_t>(DrawTriangle::colorWord(color, alpha)),
                             static_cast<float>(alpha));
                growBounds(left, right, top, bottom);
            }
            return;
        }
        addQuadElsewhere(x1, y1, x2, y2, x3, y3, x4, y4, u1, v1, u2, v2, color, alpha);
    }
    // The texture coordinates of the texture rectangle (rx, ry, rw, rh), in pixels, in this
    // command's texture: QuadTexCoords::of of the texture.
    [[gnu::always_inline]] QuadTexCoords texCoordsOf(double rx, double ry, double rw, double rh) const {
        if (!texture) return texCoords(0, 0, rw, rh);
        return QuadTexCoords::of(rx, ry, rw, rh, uScale, vScale);
    }
    // addQuad for the upright quad with corners (x1, y1), (x2, y1), (x1, y3), (x2, y3), placed by
    // DrawCommandBatch::addUprightRect (x2 = rw sx + x1, y3 = rh sy + y1), whose texture
    // coordinates are uv: culled, stored as one record and added to the bounds, as addQuad does.
    // Says false, having changed nothing, for a quad that it leaves to addQuad, which decides
    // every case: when the command has no room for one more quad record (so also when it has a
    // triangle chain: its first chain triangle gives the records' room back, and no record is
    // stored after one), the quad is not drawn (alpha not above 0), the shader has custom
    // attributes, or an edge is not finite. Finite far edges mean finite near ones (x1, y1) and
    // sizes too, and then addQuad finds the quad upright.
    //
    // Most quads of a frame fall inside the bounds the command already has: those leave the
    // bounds as they are, and are finite because the bounds are (see keepBox), so for them the
    // box test stands for both the growth and the finiteness test.
    [[gnu::always_inline]] bool addUprightQuad(double x1, double x2, double y1, double y3, const QuadTexCoords& uv,
                                               std::int32_t color, double alpha) {
        if (_quadNext == _quadEnd || !(alpha > 0) || shader->get_hasAttributes()) [[unlikely]]
            return false;
        // The quad's box. Its far edges are read as far (x1 > x2 ? x1 : x2), which is the box's
        // right edge as addQuad reads it (x2 > x1 ? x2 : x1) but for the sign of a zero, which
        // only the bounds' growth sees, and keeps a NaN edge where that drops it: with the near
        // edge (which keeps the other edge's NaN), a NaN edge fails every test below.
        const double left = x1 > x2 ? x2 : x1, farX = x1 > x2 ? x1 : x2;
        const double top = y1 > y3 ? y3 : y1, farY = y1 > y3 ? y1 : y3;
        const bool inside = left >= _box.left && farX <= _box.right && top >= _box.top && farY <= _box.bottom;
        // A finite sum times 0 is 0; an infinite or NaN edge (or a sum past the largest double,
        // which is left to addQuad too) makes it NaN.
        if (!inside && !((x2 + y3) * 0.0 == 0.0)) [[unlikely]]
            return false;
        if (!visible(left, farX, top, farY)) return true;
        storeUpright(x1, x2, y1, y3, uv, static_cast<std::int32_t>(DrawTriangle::colorWord(color, alpha)),
                     static_cast<float>(alpha));
        if (!inside) [[unlikely]]
            growBounds(left, x2 > x1 ? x2 : x1, top, y3 > y1 ? y3 : y1);
        return true;
    }
    // addUprightQuad for the quad whose box lies within the bounds the command already has, with
    // its edges in order (x1 <= x2, y1 <= y3: a picture drawn at a positive scale), the case of
    // most quads of a frame: it culls and stores the quad as addUprightQuad does (the box and
    // the bounds are then as that reads them). Says false, having changed nothing, for any
    // other quad, which the caller then queues through addUprightQuad's steps. Its only call,
    // to keep a second opacity, is its last step, so an inline caller that has nothing to do
    // after it needs no frame of its own.
    [[gnu::always_inline]] bool addUprightQuadInside(double x1, double x2, double y1, double y3,
                                                     const QuadTexCoords& uv, std::int32_t color, double alpha) {
        if (_quadNext == _quadEnd || !(alpha > 0) || shader->get_hasAttributes()) [[unlikely]]
            return false;
        // With the edges in order the near edges are x1 and y1 as addUprightQuad reads them; a
        // NaN edge is outside.
        const QuadPlace place = placeUpright(x1, x2, y1, y3, _box, *visibleArea);
        if (place == QuadPlace::Outside) [[unlikely]]
            return false;
        if (place == QuadPlace::Culled) return true;
        storeUpright(x1, x2, y1, y3, uv, static_cast<std::int32_t>(DrawTriangle::colorWord(color, alpha)),
                     static_cast<float>(alpha));
        return true;
    }
    // Whether a draw of this render state without a clip rectangle may join this command,
    // judged by the shader object itself (one object has one id): match would say the same for
    // it. Says false for every other draw, which match decides.
    [[gnu::always_inline]] bool matchUnclipped(const Texture* tex, const shader::Shader* sh, bool smoothing,
                                               std::int32_t blendMode) const {
        return smooth == smoothing && texture.get() == tex && shader.get() == sh && blend == blendMode && !_hasClip;
    }
    // addQuad for every case (out of line).
    void addQuadElsewhere(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                          double u1, double v1, double u2, double v2, std::int32_t color, double alpha);
    // The quad records, in queue order, block by block (none once the command has a triangle
    // chain). Every block but the last is full.
    const QuadBlock* quadBlocks() const {
        countLastBlock();
        return _quadBlocks.data();
    }
    std::size_t quadBlockCount() const { return _quadBlocks.size(); }
    // How the records lie in the blocks.
    QuadLayout quadLayout() const { return _quadLayout; }
    std::int32_t quadCount() const { return _quadCount; }
    // The opacity of the quad `i` as given.
    float quadAlpha(std::int32_t i) const {
        return _quadAlphas.empty() ? _quadAlpha : _quadAlphas[static_cast<std::size_t>(i)];
    }
    // The heap the command's quad records hold: its blocks (from the shared pool while it holds
    // them), their list, and the opacities kept one a quad once they differ.
    std::size_t quadRoomBytes() const;
    // The heap of every block the pool has made (held by commands or free), for the whole run.
    static std::size_t quadPoolBytes();
    static DrawTriangle* getData();
    void addData(DrawTriangle* triangle);

    // The command's own triangle iterator, restarted at the first triangle.
    TriangleIterator& get_triangles() {
        if (_quadCount > 0) {
            countLastBlock();
            _iterator.reset(_quadBlocks.data(), _quadBlocks.size(), _quadLayout,
                            _quadAlphas.empty() ? nullptr : _quadAlphas.data(), _quadAlpha);
        } else {
            _iterator.reset(data);
        }
        return _iterator;
    }

    // Returns this command and every command after it in its chain, with all their triangles,
    // to the free lists.
    void recycle();
    void recycleData();

    static DrawCommand* _prePopulatePool(std::int32_t n, std::int32_t m);

    // The heads of the free lists (commands linked by _next, triangles by their _next).
    static DrawCommand*& _pool();
    static DrawTriangle*& _dataPool() { return _freeTriangles; }

private:
    // Appends a triangle of a colour word and opacity worked out by the caller, unless it lies
    // outside the visible area (a shader with custom attributes keeps it anyway).
    [[gnu::always_inline]] bool queue(double tx1, double ty1, double uvx1, double uvy1, double tx2, double ty2,
                                      double uvx2, double uvy2, double tx3, double ty3, double uvx3, double uvy3,
                                      std::int32_t word, float opacity, bool keepAll) {
        // The triangle's box, worked out once for the culling and for the command's bounds.
        const double x1 = DrawTriangle::min3(tx1, tx2, tx3), x2 = DrawTriangle::max3(tx1, tx2, tx3);
        const double y1 = DrawTriangle::min3(ty1, ty2, ty3), y2 = DrawTriangle::max3(ty1, ty2, ty3);
        if (!keepAll && !visible(x1, x2, y1, y2)) return false;
        if (_quadCount > 0) spillQuads();
        DrawTriangle* t = takeTriangle();
        t->tx1 = static_cast<float>(tx1); t->ty1 = static_cast<float>(ty1);
        t->uvx1 = static_cast<float>(uvx1); t->uvy1 = static_cast<float>(uvy1);
        t->tx2 = static_cast<float>(tx2); t->ty2 = static_cast<float>(ty2);
        t->uvx2 = static_cast<float>(uvx2); t->uvy2 = static_cast<float>(uvy2);
        t->tx3 = static_cast<float>(tx3); t->ty3 = static_cast<float>(ty3);
        t->uvx3 = static_cast<float>(uvx3); t->uvy3 = static_cast<float>(uvy3);
        t->color = word;
        t->alpha = opacity;
        tinted |= word != kWhite;
        link(t, x1, x2, y1, y2);
        return true;
    }

    // The next triangle of the free list, or a new one. Taking one asks for the two cache lines
    // eight triangles further on in storage, which the free list usually hands out next (its
    // order is the order of first use), so that their link to the next one is read without a
    // wait. The request is only a hint: where the order differs nothing is wrong, only slower.
    static DrawTriangle* takeTriangle() {
        DrawTriangle* t = _freeTriangles;
        if (!t) return newTriangle();
        const char* ahead = reinterpret_cast<const char*>(t) + 8 * sizeof(DrawTriangle);
        prefetchLine(ahead);
        prefetchLine(ahead + 64);
        _freeTriangles = t->_next;
        t->_next = nullptr;
        return t;
    }
    // A triangle added to the pools' storage for good (the free list is empty).
    static DrawTriangle* newTriangle();

    // Appends a quad record (the caller grows the bounds).
    [[gnu::always_inline]] void storeQuad(double x1, double y1, double x2, double y2, double x3, double y3,
                                          double x4, double y4, double u1, double v1, double u2, double v2,
                                          std::int32_t word, float opacity) {
        putQuad(static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x3), static_cast<float>(x4),
                static_cast<float>(y1), static_cast<float>(y2), static_cast<float>(y3), static_cast<float>(y4),
                texCoords(u1, v1, u2, v2), word, opacity);
    }
    // Counts the quad just stored, of that colour word and opacity.
    [[gnu::always_inline]] void countQuad(std::int32_t word, float opacity) {
        tinted |= word != kWhite;
        ++_quadCount;
        triangleCount += 2;
        quadTriangles += 2;
        // The opacity is kept once for the command while every quad has the same one. Last, so
        // that the call is the inline callers' last step (see addUprightQuadInside).
        if (opacity != _quadAlpha) [[unlikely]] noteQuadAlpha(opacity);
    }
    // storeQuad for an upright quad, from its edges: its corners that lie on one edge get that
    // edge's value (an upright quad's corners compare equal there, and may differ only in the
    // sign of a zero), so every path that stores an upright quad stores the same bits.
    // Each value is narrowed once and stored where the corners share it.
    [[gnu::always_inline]] void storeUpright(double x1, double x2, double y1, double y3, const QuadTexCoords& uv,
                                             std::int32_t word, float opacity) {
        const auto fx1 = static_cast<float>(x1), fx2 = static_cast<float>(x2);
        const auto fy1 = static_cast<float>(y1), fy3 = static_cast<float>(y3);
        putQuad(fx1, fx2, fx1, fx2, fy1, fy1, fy3, fy3, uv, word, opacity);
    }
    // Appends the record of the quad whose corners, top left, top right, bottom left, bottom
    // right, are (x0, y0) .. (x3, y3) with the texture coordinates uv.corner[0..3], in the
    // command's layout: a quad of opaque white in a white layout is stored without its colour
    // words; any other turns a white layout into the coloured one first (putFirstColoured).
    // Its only calls, to keep a second opacity or to widen, are its last steps, so an inline
    // caller that has nothing to do after it needs no frame of its own.
    [[gnu::always_inline]] void putQuad(float x0, float x1, float x2, float x3, float y0, float y1, float y2,
                                        float y3, const QuadTexCoords& uv, std::int32_t word, float opacity) {
        if (_quadNext == _quadEnd) growQuads();
        std::byte* const at = _quadNext;
        if (_quadLayout == QuadLayout::White) {
            if (word != kWhite) [[unlikely]] {
                putFirstColoured(x0, x1, x2, x3, y0, y1, y2, y3, uv, word, opacity);
                return;
            }
            _quadNext = at + sizeof(WhiteQuadRecord);
            putCorner(at, x0, y0, uv.corner[0]);
            putCorner(at + sizeof(WhiteQuadVertex), x1, y1, uv.corner[1]);
            putCorner(at + 2 * sizeof(WhiteQuadVertex), x2, y2, uv.corner[2]);
            putCorner(at + 3 * sizeof(WhiteQuadVertex), x3, y3, uv.corner[3]);
            countQuad(word, opacity);
            return;
        }
        _quadNext = at + sizeof(QuadRecord);
        const auto coloured = [word](std::byte* c, float x, float y, const QuadTexCoords::Pair& pair) {
            putCorner(c, x, y, pair);
            std::memcpy(c + offsetof(QuadVertex, color), &word, sizeof word);
        };
        coloured(at, x0, y0, uv.corner[0]);
        coloured(at + sizeof(QuadVertex), x1, y1, uv.corner[1]);
        coloured(at + 2 * sizeof(QuadVertex), x2, y2, uv.corner[2]);
        coloured(at + 3 * sizeof(QuadVertex), x3, y3, uv.corner[3]);
        countQuad(word, opacity);
    }
    // Stores a corner's position and texture coordinates at `at`, as both layouts hold them
    // (the pair of coordinates copied whole).
    [[gnu::always_inline]] static void putCorner(std::byte* at, float x, float y, const QuadTexCoords::Pair& uv) {
        static_assert(offsetof(QuadVertex, y) == 4 && offsetof(QuadVertex, u) == 8 &&
                      offsetof(QuadVertex, v) == 12 && sizeof(QuadTexCoords::Pair) == 2 * sizeof(float));
        std::memcpy(at, &x, sizeof x);
        std::memcpy(at + offsetof(QuadVertex, y), &y, sizeof y);
        std::memcpy(at + offsetof(QuadVertex, u), &uv, sizeof uv);
    }
    // putQuad for a quad of another colour than opaque white in a white layout: widens the
    // records, then stores it (out of line).
    void putFirstColoured(float x0, float x1, float x2, float x3, float y0, float y1, float y2, float y3,
                          QuadTexCoords uv, std::int32_t word, float opacity);
    // Texture coordinates given as doubles, narrowed as a record holds them.
    static QuadTexCoords texCoords(double u1, double v1, double u2, double v2) {
        return QuadTexCoords::of(static_cast<float>(u1), static_cast<float>(v1), static_cast<float>(u2),
                                 static_cast<float>(v2));
    }

    // Whether the box x1..x2, y1..y2 touches the visible area.
    [[gnu::always_inline]] bool visible(double x1, double x2, double y1, double y2) const {
        const math::Rectangle& area = *visibleArea;
        return x1 <= area.x + area.width && x2 >= area.x && y1 <= area.y + area.height && y2 >= area.y;
    }

    // Takes one more block of quad records from the pool (the last one is full or there is
    // none); the blocks grow from 64 records to 1024. The first block sets the layout: white
    // when the shader draws white commands with a program that reads no colour.
    void growQuads();
    // Turns the white records into coloured ones, each in its place in its block (a block has
    // room for its quads in either layout), and makes the layout coloured.
    void widenQuads();
    // Keeps the opacity of the quad just counted when it is not the one every earlier quad of
    // the command has.
    void noteQuadAlpha(float opacity);
    // Turns the quad records into chain triangles, in order, and gives the blocks back; the
    // count and bounds already hold them.
    void spillQuads();
    // Gives the quad blocks back to the pool and forgets the quads.
    void releaseQuads();
    // Brings the last block's count up to the records stored in it (storing moves only the
    // free-room pointer).
    void countLastBlock() const {
        if (_quadBlocks.empty()) return;
        QuadBlock& last = _quadBlocks.back();
        const auto used = static_cast<std::size_t>(_quadNext - last.bytes);
        last.count = static_cast<std::int32_t>(used / QuadBlock::recordBytes(_quadLayout));
    }

    // Appends a triangle whose box (x1..x2, y1..y2) is known and grows the bounds by it.
    void link(DrawTriangle* triangle, double x1, double x2, double y1, double y2) {
        if (!data) {
            data = triangle;
        } else {
            _lastData->_next = triangle;
        }
        _lastData = triangle;
        ++triangleCount;

        growSpan(_bounds.x, _bounds.width, x1, x2);
        growSpan(_bounds.y, _bounds.height, y1, y2);
        // A command with a chain takes no more quad records, which is all the box is read for.
        _box.left = kNoBox;
    }
    // Grows the bounds by the box x1..x2, y1..y2 of a quad stored as a record, and keeps the box
    // that the upright quads test against.
    void growBounds(double x1, double x2, double y1, double y2) {
        growSpan(_bounds.x, _bounds.width, x1, x2);
        growSpan(_bounds.y, _bounds.height, y1, y2);
        keepBox();
    }
    // The bounds as the edges a quad is tested against in addUprightQuad: a quad whose box lies
    // within them (left >= box.left, right <= box.right, ...) leaves the bounds as they are,
    // since growSpan then finds nothing to grow. Kept only for bounds of some width and height
    // (growSpan restarts an axis of no length) whose edges are finite, so that a quad inside is
    // finite too; otherwise its left edge is NaN, which no quad is inside of. Kept after every
    // growth by a quad record; a triangle of the chain sets it to none.
    void keepBox() {
        const double right = _bounds.x + _bounds.width, bottom = _bounds.y + _bounds.height;
        if (_bounds.width != 0 && _bounds.height != 0 && (_bounds.x + right + _bounds.y + bottom) * 0.0 == 0.0) {
            _box = {_bounds.x, _bounds.y, right, bottom};
        } else {
            _box.left = kNoBox;
        }
    }

    // Grows one axis of the bounds (start `pos`, length `size`) to cover lo..hi; an empty
    // length takes the span as it is.
    [[gnu::always_inline]] static void growSpan(double& pos, double& size, double lo, double hi) {
        if (size == 0) {
            pos = lo;
            size = hi - lo;
            return;
        }
        if (pos > lo) {
            size += pos - lo;
            pos = lo;
        }
        if (hi > pos + size) size = hi - pos;
    }

    // The head of the triangles' free list (a plain pointer: it outlives every batch that may
    // hand its chain back during program exit).
    static inline DrawTriangle* _freeTriangles = nullptr;

    bool _hasClip = false;
    math::Rectangle _clip;

    static constexpr double kNoBox = std::numeric_limits<double>::quiet_NaN();
    QuadBox _box = {kNoBox, 0, 0, 0};

    // The quad records: blocks from the pool, in order, and the free room of the last one.
    // The list keeps its room from frame to frame; the blocks go back to the pool.
    mutable std::vector<QuadBlock> _quadBlocks;
    std::byte* _quadNext = nullptr;
    std::byte* _quadEnd = nullptr;
    QuadLayout _quadLayout = QuadLayout::Coloured;
    std::int32_t _quadCount = 0;
    // The quads' opacity as given (for inspection: the colour word holds the byte GL uses):
    // one value while every quad has the same (no quad has an opacity of 0 or below, so 0 marks
    // none yet), else one a quad (and the one value is NaN, which no opacity equals).
    float _quadAlpha = 0;
    std::vector<float> _quadAlphas;
};

}  // namespace rovurivo::graphics::hardware
