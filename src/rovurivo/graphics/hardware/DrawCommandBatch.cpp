// DrawCommandBatch's out-of-line steps: choosing the command a triangle or quad joins (the last
// one, an earlier one it cannot be drawn out of order with, or a new one), and the rectangle and
// triangle draws that the last command does not take.

#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"

#include <algorithm>

#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::graphics::hardware {

std::int32_t DrawCommandBatch::maxTriangleChecks = 128;
math::Rectangle DrawCommandBatch::_bounds;

namespace {

bool boxesIntersect(const math::Rectangle& a, const math::Rectangle& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

DrawCommand* DrawCommandBatch::getDrawCommand(const std::shared_ptr<Texture>& texture,
                                              const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                              std::int32_t blend, const math::Rectangle* clipRect, double x1,
                                              double y1, double x2, double y2, double x3, double y3,
                                              bool flexibleLayer) {
    const double tri[6] = {x1, y1, x2, y2, x3, y3};
    return choose(texture, shader, smooth, blend, clipRect, tri, nullptr, flexibleLayer);
}

DrawCommand* DrawCommandBatch::choose(const std::shared_ptr<Texture>& texture,
                                      const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                                      const math::Rectangle* clipRect, const double* p, const double* q,
                                      bool flexibleLayer) {
    const Texture* tex = texture.get();
    const shader::Shader& sh = *shader;
    if (last && last->match(tex, sh, smooth, blend, clipRect)) return last;

    // A call without coordinates never looks back.
    const bool noCoordinates = (p[0] == 0 && p[2] == 0 && p[4] == 0) || (p[1] == 0 && p[3] == 0 && p[5] == 0);
    if (noCoordinates) return append(texture, shader, smooth, blend, clipRect);

    // A shader with custom vertex attributes consumes its per-vertex values command by command
    // in chain order, in the order its triangles were given: a triangle of it may join an
    // earlier command only when no later command draws with the same shader, so that its values
    // still come after those of every triangle given before it.
    const bool inOrder = sh.get_hasAttributes();
    std::int32_t t = 0;
    DrawCommand* current = last;
    bool found = false;
    while (current && t < maxTriangleChecks) {
        if (current->match(tex, sh, smooth, blend, clipRect)) {
            found = true;
            if (flexibleLayer) return current;
            break;
        }
        if (inOrder && current->shader->id == sh.id) break;
        t += current->triangleCount;
        current = current->_prev;
    }
    if (!found) return append(texture, shader, smooth, blend, clipRect);

    double rx1 = DrawTriangle::min3(p[0], p[2], p[4]), rx2 = DrawTriangle::max3(p[0], p[2], p[4]);
    double ry1 = DrawTriangle::min3(p[1], p[3], p[5]), ry2 = DrawTriangle::max3(p[1], p[3], p[5]);
    if (q) {
        // The box of the whole quad: both halves are tested below.
        rx1 = std::min(rx1, DrawTriangle::min3(q[0], q[2], q[4]));
        rx2 = std::max(rx2, DrawTriangle::max3(q[0], q[2], q[4]));
        ry1 = std::min(ry1, DrawTriangle::min3(q[1], q[3], q[5]));
        ry2 = std::max(ry2, DrawTriangle::max3(q[1], q[3], q[5]));
    }
    _bounds.setTo(rx1, ry1, rx2 - rx1, ry2 - ry1);

    current = last;
    while (current) {
        if (current->match(tex, sh, smooth, blend, clipRect)) return current;
        if (boxesIntersect(current->bounds, _bounds)) {
            TriangleIterator& it = current->get_triangles();
            while (it.hasNext()) {
                const DrawTriangle* other = it.next();
                if (other->intersectsTriangle(p[0], p[1], p[2], p[3], p[4], p[5]) ||
                    (q && other->intersectsTriangle(q[0], q[1], q[2], q[3], q[4], q[5]))) {
                    return append(texture, shader, smooth, blend, clipRect);
                }
            }
        }
        current = current->_prev;
    }
    return append(texture, shader, smooth, blend, clipRect);
}

DrawCommand* DrawCommandBatch::append(const std::shared_ptr<Texture>& texture,
                                      const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                                      const math::Rectangle* clipRect) {
    // Drop empty commands from the end first.
    while (last && last->triangleCount == 0) {
        DrawCommand* l = last;
        last = l->_prev;
        if (last) {
            last->_next = nullptr;
        } else {
            head.command = nullptr;
        }
        l->recycle();
    }
    DrawCommand* command = DrawCommand::create(texture, shader, smooth, blend, clipRect);
    command->visibleArea = &visibleArea;
    if (!last) {
        last = command;
        head.command = command;
        command->_prev = nullptr;
    } else {
        last->_next = command;
        command->_prev = last;
        last = command;
    }
    return command;
}

DrawCommand* DrawCommandBatch::chooseForRect(const std::shared_ptr<Texture>& texture,
                                             const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                             std::int32_t blend, const math::Rectangle* clipRect, double x1, double y1,
                                             double x2, double y2, double x3, double y3, double x4, double y4,
                                             bool flexibleLayer) {
    // The quad's halves: top left, top right, bottom left; bottom left, top right, bottom right.
    const double first[6] = {x1, y1, x2, y2, x3, y3};
    const double second[6] = {x3, y3, x2, y2, x4, y4};
    return choose(texture, shader, smooth, blend, clipRect, first, second, flexibleLayer);
}

void DrawCommandBatch::addRectElsewhere(const std::shared_ptr<Texture>& texture,
                                        const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                        std::int32_t blend, const math::Rectangle* clipRect, double rx, double ry,
                                        double rw, double rh, double a, double b, double c, double d, double tx,
                                        double ty, std::int32_t color, double alpha, bool flexibleLayer) {
    // A quad that cannot be drawn chooses no command (which could start a new one).
    if (!(alpha > 0) && !shader->get_hasAttributes()) return;
    const double xa = rw * a + tx, yb = rw * b + ty;
    const double xc = rh * c + tx, yd = rh * d + ty;
    const double xe = rh * c + xa, yf = rh * d + yb;
    DrawCommand* command = last;
    if (!command || !command->match(texture.get(), *shader, smooth, blend, clipRect))
        command = chooseForRect(texture, shader, smooth, blend, clipRect, tx, ty, xa, yb, xc, yd, xe, yf,
                                flexibleLayer);
    queueRect(*command, texture != nullptr, rx, ry, rw, rh, a, b, c, d, tx, ty, color, alpha);
}

void DrawCommandBatch::queueUprightElsewhere(DrawCommand& command, bool textured, double rx, double ry, double rw,
                                             double rh, double sx, double sy, double tx, double ty,
                                             std::int32_t color, double alpha) {
    queueRect(command, textured, rx, ry, rw, rh, sx, 0, 0, sy, tx, ty, color, alpha);
}

void DrawCommandBatch::addTriangle(const std::shared_ptr<Texture>& texture,
                                   const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                                   const math::Rectangle* clipRect, double tx1, double ty1, double uvx1, double uvy1,
                                   double tx2, double ty2, double uvx2, double uvy2, double tx3, double ty3,
                                   double uvx3, double uvy3, std::int32_t color, double alpha, bool flexibleLayer) {
    if (!(alpha > 0) && !shader->get_hasAttributes()) return;
    DrawCommand* command =
        getDrawCommand(texture, shader, smooth, blend, clipRect, tx1, ty1, tx2, ty2, tx3, ty3, flexibleLayer);
    command->addTriangle(tx1, ty1, uvx1, uvy1, tx2, ty2, uvx2, uvy2, tx3, ty3, uvx3, uvy3, color, alpha);
}

}  // namespace rovurivo::graphics::hardware
