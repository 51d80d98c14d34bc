#pragma once
// Class-level immediate drawing for code that keeps no drawing context of its own: one shared
// DrawContext, made on first use and kept for the whole run. Its settings are the facade's
// settings and persist across calls, frames and scenes until written again; its operations are
// the context's, with the same arguments and defaults. The facade never sets a target scene,
// so shapes go to the scene being rendered, else to the engine's current scene.

#include <cstdint>
#include <memory>
#include <vector>

#include "rovurivo/utils/DrawContext.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::utils {

class Draw {
public:
    Draw() = delete;

    // Makes the class reachable by name as "rovurivo.utils.Draw".
    static void registerClass(dynamic::Registry& registry);

    // The shared context; null until the first use of any member.
    static std::shared_ptr<DrawContext> instance;

    static const std::shared_ptr<DrawContext>& get_instance() {
        if (!instance) instance = std::make_shared<DrawContext>();
        return instance;
    }

    static std::int32_t get_blend() { return get_instance()->blend; }
    static std::int32_t set_blend(std::int32_t v) { return get_instance()->blend = v; }
    static std::shared_ptr<graphics::shader::Shader> get_shader() { return get_instance()->shader; }
    static std::shared_ptr<graphics::shader::Shader> set_shader(std::shared_ptr<graphics::shader::Shader> v) {
        get_instance()->shader = v;
        return v;
    }
    static bool get_smooth() { return get_instance()->smooth; }
    static bool set_smooth(bool v) { return get_instance()->smooth = v; }
    static std::int32_t get_color() { return get_instance()->color; }
    static std::int32_t set_color(std::int32_t v) { return get_instance()->color = v; }
    static double get_alpha() { return get_instance()->alpha; }
    static double set_alpha(double v) { return get_instance()->alpha = v; }
    static double get_lineThickness() { return get_instance()->lineThickness; }
    static double set_lineThickness(double v) { return get_instance()->lineThickness = v; }

    static void setColor(std::int32_t color = 0xFFFFFF, double alpha = 1.0) { get_instance()->setColor(color, alpha); }
    static void line(double x1, double y1, double x2, double y2) { get_instance()->line(x1, y1, x2, y2); }
    static void polyline(const std::vector<double>& points, bool miterJoint = false) {
        get_instance()->polyline(points, miterJoint);
    }
    static void rect(double x, double y, double width, double height) { get_instance()->rect(x, y, width, height); }
    static void rectFilled(double x, double y, double width, double height) {
        get_instance()->rectFilled(x, y, width, height);
    }
    static void circle(double x, double y, double radius, std::int32_t segments = 25, double scaleX = 1.0,
                       double scaleY = 1.0) {
        get_instance()->circle(x, y, radius, segments, scaleX, scaleY);
    }
    static void circleFilled(double x, double y, double radius, std::int32_t segments = 25, double scaleX = 1.0,
                             double scaleY = 1.0) {
        get_instance()->circleFilled(x, y, radius, segments, scaleX, scaleY);
    }
    static void arc(double x, double y, double radius, double start, double angle, std::int32_t segments = 25) {
        get_instance()->arc(x, y, radius, start, angle, segments);
    }
    static void curve(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                      std::int32_t y3, std::int32_t segments = 25) {
        get_instance()->curve(x1, y1, x2, y2, x3, y3, segments);
    }
};

}  // namespace rovurivo::utils
