// The immediate-drawing facade's members by name.

#include "rovurivo/utils/Draw.hpp"

#include "dynamic/Registry.hpp"
#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::utils {

std::shared_ptr<DrawContext> Draw::instance;

namespace {

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using dynamic::defaults;

}  // namespace

// The statics in their declared order. The settings are reached through their accessors only;
// `instance` reads as the stored context (null before the first use) and a write keeps only a
// drawing context (anything else stores null). The operations take their arguments as the
// context's own do by name: a value of the wrong kind (a text for a coordinate, anything but a
// list of numbers for a polyline's points) fails naming the argument and the operation, and a
// trailing argument left out or null takes its default.
void Draw::registerClass(dynamic::Registry& registry) {
    registry.statics("rovurivo.utils.Draw")
        .staticField("instance", &instance, dynamic::nullOnMismatch)
        .staticMethod("get_instance", [](Args) -> Dynamic { return Dynamic(get_instance()); })
        .staticMethod("get_blend", &get_blend)
        .staticMethod("set_blend", &set_blend)
        .staticMethod("get_shader", [](Args) -> Dynamic { return Dynamic(get_shader()); })
        .staticMethod("set_shader", [](Args a) -> Dynamic {
            const Dynamic& v = arg(a, 0);
            auto shader = v.asObject<graphics::shader::Shader>();
            if (!v.isNull() && !shader) throw dynamic::Error("Draw.set_shader: argument 1 is not a shader");
            return Dynamic(set_shader(shader));
        })
        .staticMethod("get_smooth", &get_smooth)
        .staticMethod("set_smooth", &set_smooth)
        .staticMethod("get_color", &get_color)
        .staticMethod("set_color", &set_color)
        .staticMethod("get_alpha", &get_alpha)
        .staticMethod("set_alpha", &set_alpha)
        .staticMethod("get_lineThickness", &get_lineThickness)
        .staticMethod("set_lineThickness", &set_lineThickness)
        .staticMethod("setColor", &setColor, defaults(0xFFFFFF, 1.0))
        .staticMethod("line", &line)
        .staticMethod("polyline", &polyline, defaults(false))
        .staticMethod("rect", &rect)
        .staticMethod("rectFilled", &rectFilled)
        .staticMethod("circle", &circle, defaults(25, 1.0, 1.0))
        .staticMethod("circleFilled", &circleFilled, defaults(25, 1.0, 1.0))
        .staticMethod("arc", &arc, defaults(25))
        .staticMethod("curve", &curve, defaults(25));
}

}  // namespace rovurivo::utils
