#pragma once
// The ordered draw commands of one scene for one frame, and the batching decision: a new
// triangle joins the last command when its render state matches, or an earlier matching
// command when nothing queued after that command overlaps it; only otherwise does a new
// command (one more GL draw call) start. Commands come from the DrawCommand pools.

#include <cstdint>
#include <memory>

#include "rovurivo/graphics/hardware/DrawCommand.hpp"

namespace rovurivo::graphics::hardware {

/// Walks a batch's command chain; also the owner of the chain's first command.
class DrawCommandIterator {
public:
    DrawCommand* command = nullptr;
    DrawCommand* current = nullptr;

    void reset() { current = command; }
    bool hasNext() const { return current != nullptr; }
    DrawCommand* next() {
        DrawCommand* c = current;
        current = c->_next;
        return c;
    }
    // Returns the whole chain and its triangles to the pools and empties the iterator.
    void recycle() {
        if (command) command->recycle();
        command = nullptr;
        current = nullptr;
    }
};

class DrawCommandBatch {
public:
    DrawCommandBatch() = default;
    DrawCommandBatch(const DrawCommandBatch&) = delete;
    DrawCommandBatch& operator=(const DrawCommandBatch&) = delete;
    ~DrawCommandBatch() { recycle(); }

    // The culling rectangle, shared by every command of the batch; the scene sets its values.
    math::Rectangle visibleArea;
    DrawCommandIterator head;
    DrawCommand* last = nullptr;

    // Look-back budget in triangles.
    static std::int32_t maxTriangleChecks;

    void recycle() {
        head.recycle();
        last = nullptr;
    }
    // The batch's one iterator, restarted.
    DrawCommandIterator& iterator() {
        head.reset();
        return head;
    }

    // The command that is to receive the triangle (x1, y1), (x2, y2), (x3, y3); the triangle
    // itself is not added. Called without coordinates it returns the last command or a new one.
    DrawCommand* getDrawCommand(const std::shared_ptr<Texture>& texture, const std::shared_ptr<shader::Shader>& shader,
                                bool smooth, std::int32_t blend, const math::Rectangle* clipRect, double x1 = 0,
                                double y1 = 0, double x2 = 0, double y2 = 0, double x3 = 0, double y3 = 0,
                                bool flexibleLayer = false);

    // Appends the texture rectangle (rx, ry, rw, rh) placed by the affine map
    // (u, v) -> (a u + c v + tx, b u + d v + ty) as two triangles. Defined here: every picture
    // drawn comes through it, and most quads join the last command, which takes no call; a quad
    // for any other command goes through addRectElsewhere, which chooses it.
    [[gnu::always_inline]] void addRect(const std::shared_ptr<Texture>& texture,
                                        const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                        std::int32_t blend, const math::Rectangle* clipRect, double rx, double ry,
                                        double rw, double rh, double a, double b, double c, double d, double tx,
                                        double ty, std::int32_t color, double alpha, bool flexibleLayer = false) {
        DrawCommand* command = last;
        if (!command || !command->match(texture.get(), *shader, smooth, blend, clipRect)) [[unlikely]] {
            addRectElsewhere(texture, shader, smooth, blend, clipRect, rx, ry, rw, rh, a, b, c, d, tx, ty, color,
                             alpha, flexibleLayer);
            return;
        }
        // The last command takes it: nothing is chosen, so a quad that is not drawn (see
        // DrawCommand::addQuad) leaves the batch as it was.
        queueRect(*command, texture != nullptr, rx, ry, rw, rh, a, b, c, d, tx, ty, color, alpha);
    }
    // addRect for a rectangle placed with no shear or turn, (u, v) -> (sx u + tx, sy v + ty): what
    // addRect(..., sx, 0, 0, sy, tx, ty, ...) queues, bit for bit. Its corners are the edges
    // tx, tx + rw sx across and ty, ty + rh sy down, which is all the common case works out;
    // any quad the last command's inline steps do not take goes through addRect's own steps.
    [[gnu::always_inline]] void addUprightRect(const std::shared_ptr<Texture>& texture,
                                               const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                               std::int32_t blend, const math::Rectangle* clipRect, double rx,
                                               double ry, double rw, double rh, double sx, double sy, double tx,
                                               double ty, std::int32_t color, double alpha,
                                               bool flexibleLayer = false) {
        addUpright(texture, shader, smooth, blend, clipRect, rx, ry, rw, rh, sx, sy, tx, ty, color, alpha,
                   flexibleLayer, [&](const DrawCommand& c) { return c.texCoordsOf(rx, ry, rw, rh); });
    }
    // addUprightRect with the rectangle's texture coordinates worked out once by the caller:
    // `uv` is QuadTexCoords::of(texture, rx, ry, rw, rh), which a picture's region keeps (the
    // size of a texture never changes), in place of their products for every quad.
    [[gnu::always_inline]] void addUprightRect(const std::shared_ptr<Texture>& texture,
                                               const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                               std::int32_t blend, const math::Rectangle* clipRect, double rx,
                                               double ry, double rw, double rh, const QuadTexCoords& uv, double sx,
                                               double sy, double tx, double ty, std::int32_t color, double alpha,
                                               bool flexibleLayer = false) {
        addUpright(texture, shader, smooth, blend, clipRect, rx, ry, rw, rh, sx, sy, tx, ty, color, alpha,
                   flexibleLayer, [&](const DrawCommand&) -> const QuadTexCoords& { return uv; });
    }
    // addUprightRect with kept texture coordinates and no clip rectangle, for the quad that the
    // last command takes as it is (DrawCommand::matchUnclipped, addUprightQuadInside): the common
    // case of a frame's pictures, in steps that call nothing. Says false, having changed
    // nothing, for any other quad, which the caller then queues through addUprightRect.
    [[gnu::always_inline]] bool addUprightRectToLast(const Texture* texture, const shader::Shader* shader,
                                                     bool smooth, std::int32_t blend, double rw, double rh,
                                                     const QuadTexCoords& uv, double sx, double sy, double tx,
                                                     double ty, std::int32_t color, double alpha) {
        DrawCommand* command = last;
        if (!command || !command->matchUnclipped(texture, shader, smooth, blend)) [[unlikely]]
            return false;
        return command->addUprightQuadInside(tx, rw * sx + tx, ty, rh * sy + ty, uv, color, alpha);
    }
    void addTriangle(const std::shared_ptr<Texture>& texture, const std::shared_ptr<shader::Shader>& shader,
                     bool smooth, std::int32_t blend, const math::Rectangle* clipRect, double tx1, double ty1,
                     double uvx1, double uvy1, double tx2, double ty2, double uvx2, double uvy2, double tx3,
                     double ty3, double uvx3, double uvy3, std::int32_t color, double alpha,
                     bool flexibleLayer = false);

private:
    // addUprightRect, with the texture coordinates of the rectangle in the last command's
    // texture given by texCoordsOf(command).
    template <class TexCoordsOf>
    [[gnu::always_inline]] void addUpright(const std::shared_ptr<Texture>& texture,
                                           const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                           std::int32_t blend, const math::Rectangle* clipRect, double rx, double ry,
                                           double rw, double rh, double sx, double sy, double tx, double ty,
                                           std::int32_t color, double alpha, bool flexibleLayer,
                                           TexCoordsOf&& texCoordsOf) {
        DrawCommand* command = last;
        if (!command || !command->match(texture.get(), *shader, smooth, blend, clipRect)) [[unlikely]] {
            addRectElsewhere(texture, shader, smooth, blend, clipRect, rx, ry, rw, rh, sx, 0, 0, sy, tx, ty, color,
                             alpha, flexibleLayer);
            return;
        }
        if (!command->addUprightQuad(tx, rw * sx + tx, ty, rh * sy + ty, texCoordsOf(*command), color, alpha))
            [[unlikely]] {
            queueUprightElsewhere(*command, texture != nullptr, rx, ry, rw, rh, sx, sy, tx, ty, color, alpha);
        }
    }
    // addRect for a quad the last command does not take (out of line).
    void addRectElsewhere(const std::shared_ptr<Texture>& texture, const std::shared_ptr<shader::Shader>& shader,
                          bool smooth, std::int32_t blend, const math::Rectangle* clipRect, double rx, double ry,
                          double rw, double rh, double a, double b, double c, double d, double tx, double ty,
                          std::int32_t color, double alpha, bool flexibleLayer);
    // queueRect for an unsheared rectangle that addUprightRect's inline steps do not take (out
    // of line, so that they keep their values in registers).
    static void queueUprightElsewhere(DrawCommand& command, bool textured, double rx, double ry, double rw,
                                      double rh, double sx, double sy, double tx, double ty, std::int32_t color,
                                      double alpha);
    // Appends the rectangle to `command`, whose texture is the rectangle's (if any).
    [[gnu::always_inline]] static void queueRect(DrawCommand& command, bool textured, double rx, double ry,
                                                 double rw, double rh, double a, double b, double c, double d,
                                                 double tx, double ty, std::int32_t color, double alpha) {
        const double xa = rw * a + tx, yb = rw * b + ty;
        const double xc = rh * c + tx, yd = rh * d + ty;
        const double xe = rh * c + xa, yf = rh * d + yb;
        double uvx1 = 0, uvy1 = 0, uvx2 = rw, uvy2 = rh;
        if (textured) {
            // The command's texture is this one: its scale stands for a division by the size.
            uvx1 = rx * command.uScale;
            uvy1 = ry * command.vScale;
            uvx2 = (rx + rw) * command.uScale;
            uvy2 = (ry + rh) * command.vScale;
        }
        command.addQuad(tx, ty, xa, yb, xc, yd, xe, yf, uvx1, uvy1, uvx2, uvy2, color, alpha);
    }
    // The choice for one triangle, or for a quad given as two triangles (second may be null):
    // a quad is placed only where neither of its halves would be drawn out of order.
    DrawCommand* choose(const std::shared_ptr<Texture>& texture, const std::shared_ptr<shader::Shader>& shader,
                        bool smooth, std::int32_t blend, const math::Rectangle* clipRect, const double* first,
                        const double* second, bool flexibleLayer);
    // The command for a quad with corners (x1, y1), (x2, y2), (x3, y3), (x4, y4) that the last
    // command does not take.
    DrawCommand* chooseForRect(const std::shared_ptr<Texture>& texture, const std::shared_ptr<shader::Shader>& shader,
                               bool smooth, std::int32_t blend, const math::Rectangle* clipRect, double x1, double y1,
                               double x2, double y2, double x3, double y3, double x4, double y4, bool flexibleLayer);
    DrawCommand* append(const std::shared_ptr<Texture>& texture, const std::shared_ptr<shader::Shader>& shader,
                        bool smooth, std::int32_t blend, const math::Rectangle* clipRect);

    static math::Rectangle _bounds;
};

}  // namespace rovurivo::graphics::hardware
