// A metric graph: its samples, caption and line; its members by name.

#include "rovurivo/debug/Metric.hpp"

#include <cmath>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "rovurivo/utils/Color.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/debug/WidgetByName.hpp"
#include "rovurivo/input/MouseManager.hpp"

namespace rovurivo::debug {

// One context serves all metrics, so render sets the scene and colours again each time and does
// not rely on what the last metric left.
std::shared_ptr<utils::DrawContext> Metric::drawContext;

// Holds the buffer by shared pointer, so samples pushed by its other holders appear here without a
// call to the metric.
Metric::Metric(std::string name, std::shared_ptr<SampleBuffer> data_, std::int32_t color_, double minScale_)
    : Entity(), metricName(std::move(name)), data(std::move(data_)), minScale(minScale_), color(color_) {
    _class = "rovurivo.debug.Metric";
    graphics::text::BitmapTextOptions options;
    options.size = 12;
    label = graphics::text::BitmapText::create(metricName, 0, 0, 0, 0, &options);
    label->y = 4;
    label->x = 4;
    addGraphic(label);
    width = 160;
    height = 80;
    sharedContext();
}

utils::DrawContext& Metric::sharedContext() {
    // Made by the first metric; made again after a script cleared it by name.
    if (!drawContext) {
        drawContext = std::make_shared<utils::DrawContext>();
        // Set only when the context is made, so a thickness changed later holds for all metrics
        // until the context is replaced.
        drawContext->lineThickness = 4;
    }
    return *drawContext;
}

// The newest sample is the last index. An absent or empty buffer, or an element that does not read
// as a number, gives 0. Otherwise two decimals are kept by cutting, not rounding: 59.987 becomes
// 5998.7, then 5998, then 59.98.
double Metric::captionValue() const {
    if (!data || data->get_length() < 1) return 0;
    const auto newest = data->numberAt(data->get_length() - 1);
    if (!newest) return 0;
    // Cut toward zero in floating point, so a sample beyond the 32-bit range keeps its value.
    const double v = std::trunc(*newest * 100) / 100;
    // Turns negative zero into plain zero: -0.004 is cut to -0, which could otherwise show a minus
    // sign.
    return v == 0 ? 0 : v;
}

void Metric::update() { label->set_text(metricName + ": " + num::toString(captionValue())); }

void Metric::render(Camera& camera) {
    const double fsx = camera.get_screenScaleX();
    const double fsy = camera.get_screenScaleY();
    auto& dc = sharedContext();
    // Cleared when the metric has no scene, or the shared context would keep the scene of the
    // metric drawn before.
    if (get_scene())
        dc.scene = get_scene()->self<Scene>();
    else
        dc.scene.reset();
    const double x = get_x(), y = get_y();
    const double w = width, h = height;
    dc.setColor(utils::Color::colorLerp(color, 0x000000, 0.9), 0.8);
    dc.rectFilled(x * fsx, y * fsy, w * fsx, h * fsy);
    // A line needs two points. With fewer samples only the background and caption are drawn, and
    // points keeps its earlier contents.
    if (data && data->get_length() > 1) {
        ZAZ::clear(points);
        // Starting from minScale keeps small values from filling the graph. With minScale 60,
        // samples 30 and 45 reach 0.5 and 0.75 of the height; once a 120 arrives the scale grows
        // and the 45 drops to 0.375.
        double max = minScale;
        for (auto& it = data->iteratorAt(0); it.hasNext();) {
            const auto s = data->numberAt(it.advance());
            if (s && *s > max) max = *s;
        }
        const std::int32_t n = data->get_length();
        const double cap = data->get_maxLength();
        for (std::int32_t i = 0; i < n; ++i) {
            // An unreadable sample is drawn as 0 and keeps its place, so the later points do not
            // shift.
            const double s = data->numberAt(i).value_or(0.0);
            // With no positive full scale every sample lies on the bottom edge.
            const double ratio = max > 0 ? math::MathUtil::clamp(s / max, 0, 1) : 0.0;
            // Divides by the buffer's capacity, not its current length, so the line grows from the
            // left as samples arrive. With a capacity of 15 and a width of 160, index 3 lies 32
            // pixels in.
            points.push_back((x + w * math::MathUtil::clamp(i / cap, 0, 1)) * fsx);
            // Screen y grows downwards, so the ratio is inverted: 1 lies on the top edge and 0 on
            // the bottom.
            points.push_back((y + h * (1 - ratio)) * fsy);
        }
        dc.setColor(color, 0.75);
        dc.polyline(points, false);
    }
    // Comes last so that the caption is drawn over the graph.
    Entity::render(camera);
}


// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Convert;
using dynamic::Dynamic;
using dynamic::arg;
}  // namespace

void Metric::registerClass(dynamic::Registry& registry) {
    registry.klass<Metric>("rovurivo.debug.Metric")
        .extends("rovurivo.Entity")
        // All four arguments are required: the metric reads its buffer at every update.
        .factory([](Args a) {
            const std::string callee = "new rovurivo.debug.Metric";
            std::string why;
            auto data = bufferFor(arg(a, 1), BufferUse::Samples, why);
            // bufferFor reports failure by returning null and filling in the reason. The message
            // counts arguments from 1, so index 1 is named as argument 2.
            if (!data) throw dynamic::Error("Argument 2 of " + callee + ": " + why);
            return Metric::create(dynamic::detail::convertArg<std::string>(a, 0, callee), std::move(data),
                                  dynamic::detail::convertArg<std::int32_t>(a, 2, callee),
                                  dynamic::detail::convertArg<double>(a, 3, callee));
        })
        .field("metricName", &Metric::metricName)
        .property("data", [](Metric& m) { return Dynamic(m.data); },
                  [](Metric& m, const Dynamic& v) { m.data = bufferByName(v, BufferUse::Samples); })
        .field("minScale", &Metric::minScale)
        .field("color", &Metric::color)
        .property("label", [](Metric& w) { return Dynamic(w.label); },
                  [](Metric& w, const Dynamic& v) { w.label = captionByName(v, "rovurivo.debug.Metric", "label"); })
        .field("points", &Metric::points)
        .method("update", &Metric::update)
        .method("render", [](Metric& m, Args a) { return renderByName(m, a, "rovurivo.debug.Metric"); })
        .staticField("drawContext", &Metric::drawContext);
}

}  // namespace rovurivo::debug
