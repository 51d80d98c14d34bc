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

// An optional argument: its value, or the default when the caller left it out (or passed null).
double floatOr(Args args, std::size_t i, double fallback) {
    const Dynamic& v = arg(args, i);
    return v.isNull() ? fallback : v.toFloat();
}
std::int32_t intOr(Args args, std::size_t i, std::int32_t fallback) {
    const Dynamic& v = arg(args, i);
    return v.isNull() ? fallback : v.toInt();
}
double f(Args args, std::size_t i) { return arg(args, i).toFloat(); }
std::int32_t n(Args args, std::size_t i) { return arg(args, i).toInt(); }

}  // namespace

// The statics in their declared order. The settings are reached through their accessors only;
// `instance` reads as the stored context (null before the first use) and a write keeps only a
// drawing context (anything else stores null).
void Draw::registerClass(dynamic::Registry& registry) {
    registry.statics("rovurivo.utils.Draw")
        .staticField("instance", &instance, dynamic::nullOnMismatch)
        .staticMethod("get_instance", [](Args) -> Dynamic { return Dynamic(get_instance()); })
        .staticMethod("get_blend", [](Args) -> Dynamic { return Dynamic(get_blend()); })
        .staticMethod("set_blend", [](Args a) -> Dynamic { return Dynamic(set_blend(n(a, 0))); })
        .staticMethod("get_shader", [](Args) -> Dynamic { return Dynamic(get_shader()); })
        .staticMethod("set_shader", [](Args a) -> Dynamic {
            const Dynamic& v = arg(a, 0);
            auto shader = v.asObject<graphics::shader::Shader>();
            if (!v.isNull() && !shader) throw dynamic::Error("Draw.set_shader: argument 1 is not a shader");
            return Dynamic(set_shader(shader));
        })
        .staticMethod("get_smooth", [](Args) -> Dynamic { return Dynamic(get_smooth()); })
        .staticMethod("set_smooth", [](Args a) -> Dynamic { return Dynamic(set_smooth(arg(a, 0).toBool())); })
        .staticMethod("get_color", [](Args) -> Dynamic { return Dynamic(get_color()); })
        .staticMethod("set_color", [](Args a) -> Dynamic { return Dynamic(set_color(n(a, 0))); })
        .staticMethod("get_alpha", [](Args) -> Dynamic { return Dynamic(get_alpha()); })
        .staticMethod("set_alpha", [](Args a) -> Dynamic { return Dynamic(set_alpha(f(a, 0))); })
        .staticMethod("get_lineThickness", [](Args) -> Dynamic { return Dynamic(get_lineThickness()); })
        .staticMethod("set_lineThickness",
                      [](Args a) -> Dynamic { return Dynamic(set_lineThickness(f(a, 0))); })
        .staticMethod("setColor",
                      [](Args a) -> Dynamic {
                          setColor(intOr(a, 0, 0xFFFFFF), floatOr(a, 1, 1.0));
                          return {};
                      })
        .staticMethod("line",
                      [](Args a) -> Dynamic {
                          line(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
                          return {};
                      })
        .staticMethod("polyline",
                      [](Args a) -> Dynamic {
                          std::vector<double> points;
                          if (auto list = arg(a, 0).asArray()) {
                              points.reserve(list->size());
                              for (const Dynamic& v : *list) points.push_back(v.toFloat());
                          }
                          polyline(points, !arg(a, 1).isNull() && arg(a, 1).toBool());
                          return {};
                      })
        .staticMethod("rect",
                      [](Args a) -> Dynamic {
                          rect(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
                          return {};
                      })
        .staticMethod("rectFilled",
                      [](Args a) -> Dynamic {
                          rectFilled(f(a, 0), f(a, 1), f(a, 2), f(a, 3));
                          return {};
                      })
        .staticMethod("circle",
                      [](Args a) -> Dynamic {
                          circle(f(a, 0), f(a, 1), f(a, 2), intOr(a, 3, 25), floatOr(a, 4, 1.0), floatOr(a, 5, 1.0));
                          return {};
                      })
        .staticMethod("circleFilled",
                      [](Args a) -> Dynamic {
                          circleFilled(f(a, 0), f(a, 1), f(a, 2), intOr(a, 3, 25), floatOr(a, 4, 1.0),
                                       floatOr(a, 5, 1.0));
                          return {};
                      })
        .staticMethod("arc",
                      [](Args a) -> Dynamic {
                          arc(f(a, 0), f(a, 1), f(a, 2), f(a, 3), f(a, 4), intOr(a, 5, 25));
                          return {};
                      })
        .staticMethod("curve", [](Args a) -> Dynamic {
            curve(n(a, 0), n(a, 1), n(a, 2), n(a, 3), n(a, 4), n(a, 5), intOr(a, 6, 25));
            return {};
        });
}

}  // namespace rovurivo::utils
