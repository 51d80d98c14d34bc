// The log panel: the latest log texts and the status line; its members by name.

#include "rovurivo/debug/LogPanel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/debug/WidgetByName.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "rovurivo/utils/Draw.hpp"
#include "dynamic/Registry.hpp"

namespace rovurivo::debug {

LogPanel::LogPanel()
    : Entity(), logMessages(std::make_shared<utils::CircularBuffer<std::string>>(LOG_LINES)) {
    _class = "rovurivo.debug.LogPanel";
    label = graphics::text::BitmapText::create("Mouse");
    label->x = 8;
    addGraphic(label);
    // Matches the collapsed state that expanded starts in, so the first update has no height
    // change to animate.
    height = MIN_HEIGHT;
}

std::shared_ptr<LogPanel> LogPanel::create(input::MouseManager& mouseManager) {
    auto panel = std::make_shared<LogPanel>();
    panel->set_type(mouseManager.get_type());
    LogPanel* p = panel.get();
    // Handlers use a plain pointer, so the panel must outlive its registration with the manager.
    mouseManager.add(panel, nullptr, [p] { p->onClick(); }, [p] { p->onEnter(); }, [p] { p->onExit(); });
    return panel;
}

void LogPanel::log(const dynamic::Dynamic& data) {
    // Converted when logged, not when drawn, so the line shows the value as it was at that moment.
    logMessages->pushValue(data.isString() ? data : dynamic::Dynamic(data.toString()));
}

std::string LogPanel::statusLine() {
    const auto scene = ZAZ::get_scene();
    // Without a scene the status is empty, and update then shows the log texts alone.
    if (!scene) return "";
    std::string mouse = "Mouse: " + num::toString(scene->get_mouseX()) + "," +
                        num::toString(scene->get_mouseY());
    // Pads short text so that the camera part starts in a steady column: "Mouse: 12,34" has 12
    // characters and gets 8 spaces.
    if (mouse.size() < 20) mouse.append(20 - mouse.size(), ' ');
    const double cx = scene->camera ? scene->camera->x : 0.0;
    const double cy = scene->camera ? scene->camera->y : 0.0;
    return mouse + "Camera: " + num::toString(cx) + "," + num::toString(cy);
}

// The order matters: the height is moved first, the number of lines follows from it, and the label
// is placed last because its height depends on the new text.
void LogPanel::update() {
    Entity::update();
    const std::int32_t target = expanded ? MAX_HEIGHT : MIN_HEIGHT;
    if (height != target) {
        // With an elapsed time of 1/64 second the step is 32 pixels. Opening covers 168 pixels, so
        // five steps cover 160 and the sixth, larger than the 8 left, snaps to the target instead
        // of passing it.
        const std::int32_t change = num::toInt(ZAZ::elapsed * EXPAND_PER_SECOND);
        // In 64 bits: a height written by name may lie anywhere in the 32-bit range.
        const std::int64_t distance = std::abs(static_cast<std::int64_t>(height) - target);
        if (change > distance)
            height = target;
        else
            height = target < height ? num::sub(height, change) : num::add(height, change);
    }
    // Maps the height onto the line count: 48 gives 0 and one line, 216 gives 1 and all ten.
    const double p = (static_cast<double>(height) - MIN_HEIGHT) / (MAX_HEIGHT - MIN_HEIGHT);
    const std::int32_t lines = num::toInt(p * (LOG_LINES - 1) + 1);

    // Indexes below 0 contribute nothing, so the walk starts at 0 at the earliest: a panel made
    // very tall by name does not walk millions of empty places at every update.
    std::string text;
    // With 4 texts stored and one line to show, the walk starts at index 3, the newest; with ten
    // lines the result of -6 is raised to 0.
    const std::int32_t first = std::max<std::int32_t>(0, num::sub(logMessages->get_length(), lines));
    // The line break is added only when appendText reports that it added something, so skipped
    // elements leave no blank lines.
    for (auto& it = logMessages->iteratorAt(first); it.hasNext();)
        if (logMessages->appendText(it.advance(), text)) text += "\n";
    text += statusLine();
    if (text != label->get_text()) label->set_text(text);
    // Keeps the text 4 pixels above the panel's lower edge: a height of 48 and a text height of 36
    // give y 8.
    label->y = height - label->get_textHeight() - 4;
}

void LogPanel::render(Camera& camera) {
    const double fsx = camera.get_screenScaleX();
    const double fsy = camera.get_screenScaleY();
    utils::Draw::setColor(0x000000, alpha);
    utils::Draw::set_lineThickness(4);
    // Drawn before Entity::render, so the text lies on top of the background.
    utils::Draw::rectFilled(get_x() * fsx, get_y() * fsy, width * fsx, height * fsy);
    Entity::render(camera);
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Convert;
using dynamic::Dynamic;
using dynamic::arg;
}  // namespace

void LogPanel::registerClass(dynamic::Registry& registry) {
    registry.klass<LogPanel>("rovurivo.debug.LogPanel")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            return LogPanel::create(*input::MouseManager::fromArgument(a, 0, "rovurivo.debug.LogPanel"));
        })
        .property("label", [](LogPanel& w) { return Dynamic(w.label); },
                  [](LogPanel& w, const Dynamic& v) { w.label = captionByName(v, "rovurivo.debug.LogPanel", "label"); })
        .field("expanded", &LogPanel::expanded)
        .field("alpha", &LogPanel::alpha)
        .property("logMessages", [](LogPanel& p) { return Dynamic(p.logMessages); },
                  [](LogPanel& p, const Dynamic& v) { p.logMessages = bufferByName(v, BufferUse::Lines); })
        .method("update", &LogPanel::update)
        .method("render", [](LogPanel& p, Args a) { return renderByName(p, a, "rovurivo.debug.LogPanel"); })
        .method("log", [](LogPanel& p, Args a) -> Dynamic {
            // With no argument given, the panel logs the text form of whatever arg returns for a
            // missing one.
            p.log(arg(a, 0));
            return {};
        })
        .method("onClick", &LogPanel::onClick)
        .method("onEnter", &LogPanel::onEnter)
        .method("onExit", &LogPanel::onExit);
}

}  // namespace rovurivo::debug
