#pragma once
// Immediate drawing: lines, rectangles, thick polylines with bevelled or mitred joints, circle
// rings, filled circles, arcs and quadratic curves, cut into flat-coloured triangles at the
// moment they are asked for and appended to a draw command of a scene's batch, so they are
// drawn in the same pass as the scene's other graphics, in the order appended.
//
// Each shape calls `begin` once (which picks the draw command) and then emits all of its
// triangles before it returns. `addTriangle`, `drawTriangle` and `drawQuad` append to whatever
// `begin` chose last; they never choose a command themselves.
//
// The target scene is `scene` when set, else the scene being rendered, else the engine's
// current scene. Coordinates are the target scene's pixels, used unchanged (no camera offset),
// multiplied by the screen's scale only when `scale` is set. Colours are 0xRRGGBB with a
// separate alpha; a triangle with alpha <= 0 or wholly outside the batch's visible area is
// dropped by the draw command.
//
// The context is also the engine's debug-outline context (the colour, alpha and line thickness
// fields are the ones DebugDrawContext declares), so masks and entities draw through it. It is
// held by reference (std::make_shared) and can be reached by name through the Draw facade.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "dynamic/Object.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/math/Vector2.hpp"
#include "rovurivo/utils/BlendMode.hpp"

namespace dynamic {
class Registry;
}
namespace rovurivo {
class Scene;
}
namespace rovurivo::graphics::shader {
class Shader;
}
namespace rovurivo::graphics::hardware {
class DrawCommandBatch;
}

namespace rovurivo::utils {

class DrawContext : public DebugDrawContext, public dynamic::Object {
public:
    explicit DrawContext(double lineThickness = 1, std::int32_t color = 0xFFFFFF, double alpha = 1);
    // By name: the settings and the shapes (each shape chooses its own command; the command
    // and the raw triangle calls stay the context's own).
    static void registerClass(dynamic::Registry& registry);

    // Target scene. Not owned: a scene may hold a context that draws into it. When never set
    // the context follows the scene being rendered (or the current scene); when set to a scene
    // that has since gone, shapes are dropped.
    std::weak_ptr<Scene> scene;
    std::int32_t blend = BlendMode::Alpha;
    // Made at the first `begin` when null (a flat-colour shader of the context's own).
    std::shared_ptr<graphics::shader::Shader> shader;
    bool smooth = true;
    // color, alpha and lineThickness: see DebugDrawContext.
    bool scale = false;
    // The command chosen by the latest `begin`; owned by the scene's batch.
    graphics::hardware::DrawCommand* command = nullptr;

    // Stores both unchanged (no clamping).
    void setColor(std::int32_t color = 0xFFFFFF, double alpha = 1) {
        this->color = color;
        this->alpha = alpha;
    }

    // Chooses `command` for the shape that follows. Fails with "Null Object Reference" when
    // there is no target scene at all. When the engine's renderer keeps no batches (a run
    // without the hardware renderer) `command` becomes null and the shape draws nothing.
    void begin();

    void addTriangle(double tx1, double ty1, double uvx1, double uvy1, double tx2, double ty2, double uvx2,
                     double uvy2, double tx3, double ty3, double uvx3, double uvy3, std::int32_t color,
                     double alpha) {
        if (scale) {
            if (!ZAZ::screen) throw std::runtime_error("Null Object Reference");
            const double sx = ZAZ::screen->get_scaleX(), sy = ZAZ::screen->get_scaleY();
            tx1 *= sx;
            tx2 *= sx;
            tx3 *= sx;
            ty1 *= sy;
            ty2 *= sy;
            ty3 *= sy;
        }
        if (!command) {
            // Nothing to draw into: a shape of a context without a batch is dropped; emitting
            // before any `begin` is the caller's error.
            if (!(alpha > 0) || _noBatch) return;
            throw std::runtime_error("Null Object Reference");
        }
        command->addTriangle(tx1, ty1, uvx1, uvy1, tx2, ty2, uvx2, uvy2, tx3, ty3, uvx3, uvy3, color, alpha);
    }
    void drawTriangle(const math::Vector2& v1, const math::Vector2& v2, const math::Vector2& v3) {
        addTriangle(v1.x, v1.y, 0, 0, v2.x, v2.y, 0, 0, v3.x, v3.y, 0, 0, color, alpha);
    }
    // Two triangles split along the diagonal from the first corner to the third, corner order
    // kept: (1, 2, 3) then (1, 3, 4).
    void drawQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
        addTriangle(x1, y1, 0, 0, x2, y2, 0, 0, x3, y3, 0, 0, color, alpha);
        addTriangle(x1, y1, 0, 0, x3, y3, 0, 0, x4, y4, 0, 0, color, alpha);
    }

    // A band `lineThickness` wide centred on the segment, its ends cut square and flush with
    // the end points. A zero-length segment gives two zero-area triangles at its point.
    void line(double x1, double y1, double x2, double y2);
    // The outline centred on the rectangle's edges, each covered point covered once: top and
    // bottom lengthened by half the thickness at both ends, left and right shortened to fit.
    void rect(double x, double y, double width, double height) override;
    void rectFilled(double x, double y, double width, double height) override;

    // A thick open polyline through the points (x0, y0, x1, y1, ...), bevelled at each interior
    // point, or mitred when `miterJoint`. Fails with "Invalid number of values. Expected an even
    // number greater than 4." for fewer than 4 values or an odd count, before drawing anything.
    void polyline(const std::vector<double>& points, bool miterJoint = false);

    // Angles are radians from +y toward +x: the point at angle t is (x + r sin t, y + r cos t).
    // A ring `lineThickness` wide in 2 * segments triangles; scaleX and scaleY stretch both rims.
    void circle(double x, double y, double radius, std::int32_t segments = 25, double scaleX = 1,
                double scaleY = 1) override;
    // A fan of `segments` triangles about the centre.
    void circleFilled(double x, double y, double radius, std::int32_t segments = 25, double scaleX = 1,
                      double scaleY = 1);
    // The arc from angle `start` over `angle`, through segments + 1 points, mitred.
    void arc(double x, double y, double radius, double start, double angle, std::int32_t segments = 25);
    // The quadratic curve from (x1, y1) bent toward (x2, y2) to (x3, y3), through segments + 1
    // points, bevelled.
    void curve(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
               std::int32_t y3, std::int32_t segments = 25);

    // The batch that drawing into this scene lands in, or null when the engine's renderer keeps
    // none.
    static graphics::hardware::DrawCommandBatch* batchOf(Scene& scene);

private:
    bool _noBatch = false;          // the latest `begin` found no batch to draw into
    std::vector<double> _points;    // arc and curve points, reused between calls

    // One interior joint of a polyline at pos, between the segment coming in along prev and the
    // one going out along next (unit directions pointing back along the line).
    void polylineJoint(const math::Vector2& pos, math::Vector2 prev, math::Vector2 next, bool miterJoint,
                       math::Vector2& a, math::Vector2& b);
};

}  // namespace rovurivo::utils
