// Immediate drawing: lines, rectangles, polylines, circles, arcs and curves cut into triangles
// and sent to the scene's batch; its members by name.

#include "rovurivo/utils/DrawContext.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"

namespace rovurivo::utils {

using math::Vector2;

namespace {

// A circle, an arc or a curve of n segments is n pieces worked out and drawn (a million took
// 0.2 s and 120 MiB for one call): from a script, each costs what some ten plain statements
// take, charged before they are made.
constexpr std::uint64_t kStepsPerSegment = 8;
void chargeSegments(std::int32_t segments) {
    if (segments > 0) hscript::chargeHostWork((std::uint64_t(segments) + 1) * kStepsPerSegment);
}

// True for a weak pointer that was never given a scene (as opposed to one whose scene is gone).
bool isUnset(const std::weak_ptr<Scene>& w) {
    const std::weak_ptr<Scene> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}

}  // namespace

DrawContext::DrawContext(double lineThickness, std::int32_t color, double alpha) {
    this->lineThickness = lineThickness;
    this->color = color;
    this->alpha = alpha;
}

graphics::hardware::DrawCommandBatch* DrawContext::batchOf(Scene& target) {
    if (!ZAZ::engine) return nullptr;
    auto* hardware = dynamic_cast<graphics::hardware::HardwareEngineRenderer*>(ZAZ::engine->renderer());
    return hardware ? &hardware->batchFor(target) : nullptr;
}

void DrawContext::begin() {
    if (!shader) shader = std::make_shared<graphics::shader::ColorShader>();
    std::shared_ptr<Scene> target;
    if (isUnset(scene)) {
        target = ZAZ::renderingScene ? ZAZ::renderingScene : ZAZ::get_scene();
        if (!target) throw std::runtime_error("Null Object Reference");
    } else {
        target = scene.lock();  // null when the chosen scene has gone: the shape is dropped
    }
    graphics::hardware::DrawCommandBatch* batch = target ? batchOf(*target) : nullptr;
    _noBatch = batch == nullptr;
    command = batch ? batch->getDrawCommand(nullptr, shader, smooth, blend, nullptr) : nullptr;
}

// ------------------------------------------------------------------ lines and rectangles

void DrawContext::line(double x1, double y1, double x2, double y2) {
    Vector2 b{x2 - x1, y2 - y1};
    Vector2::normalize(b, lineThickness * 0.5);  // a zero-length segment stays (0, 0)
    Vector2::perpendicular(b);
    begin();
    drawQuad(x1 + b.x, y1 + b.y, x1 - b.x, y1 - b.y, x2 - b.x, y2 - b.y, x2 + b.x, y2 + b.y);
}

void DrawContext::rect(double x, double y, double width, double height) {
    const double ht = lineThickness * 0.5;
    const double x2 = x + width;
    const double y2 = y + height;
    line(x - ht, y, x2 + ht, y);
    line(x - ht, y2, x2 + ht, y2);
    line(x, y + ht, x, y2 - ht);
    line(x2, y + ht, x2, y2 - ht);
}

void DrawContext::rectFilled(double x, double y, double width, double height) {
    begin();
    drawQuad(x, y, x + width, y, x + width, y + height, x, y + height);
}

// ------------------------------------------------------------------ polyline

void DrawContext::polyline(const std::vector<double>& points, bool miterJoint) {
    const std::size_t n = points.size();
    if (n < 4 || n % 2 != 0)
        throw std::runtime_error("Invalid number of values. Expected an even number greater than 4.");

    const double halfThick = lineThickness * 0.5;
    const std::size_t last = n / 2;

    Vector2 a, b;
    Vector2 pos{points[0], points[1]};
    Vector2 prev{pos.x - points[2], pos.y - points[3]};
    Vector2 next = prev;

    begin();

    // The first segment's start corners; `a` on the side the backward direction turns to.
    a = pos;
    b = pos;
    Vector2::normalize(Vector2::perpendicular(next), halfThick);
    Vector2::add(a, next);
    Vector2::subtract(b, next);
    Vector2::normalize(prev);

    for (std::size_t i = 1; i + 1 < last; ++i) {
        const std::size_t index = 2 * i;
        Vector2::setTo(pos, points[index], points[index + 1]);
        Vector2::setTo(next, pos.x - points[index + 2], pos.y - points[index + 3]);
        Vector2::normalize(next);
        polylineJoint(pos, prev, next, miterJoint, a, b);
        prev = next;
    }

    // The last segment's end corners.
    Vector2::setTo(next, points[n - 2], points[n - 1]);
    Vector2::subtract(pos, next);
    Vector2::normalize(Vector2::perpendicular(pos), halfThick);
    prev = Vector2::plus(next, pos);
    Vector2::subtract(next, pos);
    drawTriangle(a, b, prev);
    drawTriangle(b, prev, next);
}

// The band from the carried corners a and b up to the joint, the bevel between the two bands
// and, with miterJoint, the miter's tip; leaves a and b at the outgoing band's start corners.
void DrawContext::polylineJoint(const Vector2& pos, Vector2 prev, Vector2 next, bool miterJoint, Vector2& a,
                                Vector2& b) {
    const double halfThick = lineThickness * 0.5;
    const bool over180 = Vector2::zcross(prev, next) > 0;
    // Rounding can carry the dot product of two unit vectors just past +-1 (nearly straight
    // runs, near reversals); clamped, so the arc cosine stays a number.
    const double angle = std::acos(std::clamp(Vector2::dot(prev, next), -1.0, 1.0)) * 0.5;

    // The miter offset, pointing to the inside of the turn, halfThick / cos(angle) long.
    Vector2 inner = Vector2::plus(prev, next);
    Vector2 outer;
    Vector2::perpendicular(inner);
    if (over180) Vector2::inverse(inner);
    if (inner.x != 0 || inner.y != 0) {
        const double f = (halfThick / std::cos(angle)) / std::sqrt(inner.x * inner.x + inner.y * inner.y);
        inner.x = inner.x * f;
        inner.y = inner.y * f;
    }
    if (miterJoint) outer = Vector2::minus(pos, inner);
    Vector2::add(inner, pos);

    // The incoming and outgoing normals, turned to the outside of the turn.
    Vector2::normalize(Vector2::perpendicular(prev), halfThick);
    Vector2::normalize(Vector2::perpendicular(next), halfThick);
    if (!over180) {
        Vector2::inverse(prev);
        Vector2::inverse(next);
    }
    Vector2::add(prev, pos);
    Vector2::add(next, pos);

    drawTriangle(a, b, over180 ? prev : inner);
    drawTriangle(b, prev, inner);
    drawTriangle(next, prev, inner);  // the bevel between the two bands
    if (miterJoint) drawTriangle(next, prev, outer);

    if (over180) {
        a = next;
        b = inner;
    } else {
        a = inner;
        b = next;
    }
}

// ------------------------------------------------------------------ circles, arcs, curves

void DrawContext::circle(double x, double y, double radius, std::int32_t segments, double scaleX, double scaleY) {
    chargeSegments(segments);
    const double radians = (std::numbers::pi * 2) / static_cast<double>(segments);
    const double halfThick = lineThickness * 0.5;
    const double innerRadius = radius - halfThick;
    const double outerRadius = halfThick + radius;
    Vector2 inner, outer, lastOuter, lastInner;

    begin();
    for (std::int64_t segment = 0; segment <= segments; ++segment) {
        const double theta = static_cast<double>(segment) * radians;
        const double s = std::sin(theta);
        const double c = std::cos(theta);
        Vector2::setTo(inner, x + s * innerRadius * scaleX, y + c * innerRadius * scaleY);
        Vector2::setTo(outer, x + s * outerRadius * scaleX, y + c * outerRadius * scaleY);
        if (segment != 0) {
            drawTriangle(lastInner, lastOuter, outer);
            drawTriangle(lastInner, outer, inner);
        }
        lastOuter = outer;
        lastInner = inner;
    }
}

void DrawContext::circleFilled(double x, double y, double radius, std::int32_t segments, double scaleX,
                               double scaleY) {
    chargeSegments(segments);
    const double radians = (std::numbers::pi * 2) / static_cast<double>(segments);
    double x1 = x;
    double y1 = y + radius * scaleY;

    begin();
    for (std::int64_t segment = 1; segment <= segments; ++segment) {
        const double theta = static_cast<double>(segment) * radians;
        const double x2 = x + std::sin(theta) * radius * scaleX;
        const double y2 = y + std::cos(theta) * radius * scaleY;
        addTriangle(x, y, 0, 0, x1, y1, 0, 0, x2, y2, 0, 0, color, alpha);
        x1 = x2;
        y1 = y2;
    }
}

void DrawContext::arc(double x, double y, double radius, double start, double angle, std::int32_t segments) {
    chargeSegments(segments);
    const double radians = angle / static_cast<double>(segments);
    _points.clear();
    for (std::int64_t segment = 0; segment <= segments; ++segment) {
        const double theta = start + radians * static_cast<double>(segment);
        _points.push_back(x + radius * std::sin(theta));
        _points.push_back(y + radius * std::cos(theta));
    }
    polyline(_points, true);
}

void DrawContext::curve(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                        std::int32_t y3, std::int32_t segments) {
    chargeSegments(segments);
    const double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2, fx3 = x3, fy3 = y3;
    _points.clear();
    _points.push_back(fx1);
    _points.push_back(fy1);
    const double deltaT = 1.0 / static_cast<double>(segments);
    for (std::int64_t segment = 1; segment < segments; ++segment) {
        const double t = static_cast<double>(segment) * deltaT;
        const double u = 1 - t;
        _points.push_back(u * u * fx1 + 2 * t * u * fx2 + t * t * fx3);
        _points.push_back(u * u * fy1 + 2 * t * u * fy2 + t * t * fy3);
    }
    _points.push_back(fx3);
    _points.push_back(fy3);
    polyline(_points);
}

void DrawContext::registerClass(dynamic::Registry& registry) {
    using dynamic::Dynamic;
    using dynamic::defaults;
    registry.klass<DrawContext>("rovurivo.utils.DrawContext")
        .constructor<double, std::int32_t, double>(defaults(1.0, 0xFFFFFF, 1.0))
        // The target scene: a scene or null (null: the scene being rendered, else the current one).
        .property("scene", [](DrawContext& c) { return Dynamic(c.scene.lock()); },
                  [](DrawContext& c, const Dynamic& v) {
                      auto s = v.asObject<Scene>();
                      if (!v.isNull() && !s) throw std::invalid_argument("not a scene");
                      c.scene = s;
                      if (!s) c.scene.reset();
                  })
        .field("blend", &DrawContext::blend)
        // A shader or null (null: a flat-colour shader of the context's own at the next shape).
        .property("shader", [](DrawContext& c) { return c.shader; },
                  [](DrawContext& c, const Dynamic& v) {
                      auto shader = v.asObject<graphics::shader::Shader>();
                      if (!v.isNull() && !shader) throw std::invalid_argument("not a shader");
                      c.shader = shader;
                  })
        .field("smooth", &DrawContext::smooth)
        .field("color", &DrawContext::color)
        .field("alpha", &DrawContext::alpha)
        .field("scale", &DrawContext::scale)
        .field("lineThickness", &DrawContext::lineThickness)
        .method("setColor", [](DrawContext& c, std::int32_t color, double alpha) { c.setColor(color, alpha); },
                defaults(0xFFFFFF, 1.0))
        .method("line", &DrawContext::line)
        .method("rect", &DrawContext::rect)
        .method("rectFilled", &DrawContext::rectFilled)
        // The points: a list of numbers (null counts as an empty one); anything else is refused.
        .method("polyline", &DrawContext::polyline, defaults(false))
        .method("circle", &DrawContext::circle, defaults(25, 1.0, 1.0))
        .method("circleFilled", &DrawContext::circleFilled, defaults(25, 1.0, 1.0))
        .method("arc", &DrawContext::arc, defaults(25))
        .method("curve", &DrawContext::curve, defaults(25));
}

}  // namespace rovurivo::utils
