// The console's button row and the draw-call limit steps; its members by name.

#include "rovurivo/debug/ButtonTray.hpp"

#include "num/Numbers.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/input/MouseManager.hpp"

namespace rovurivo::debug {

// Lays out picture buttons in a row and ties each to an action. The first three actions come from
// the caller of create, while the last two change the renderer's static draw-call limit, so they
// act on the renderer as a whole and not on one tray. Use create to get a filled tray, as the
// constructor alone adds no buttons.
ButtonTray::ButtonTray() : EntityList<DebugButton>() { _class = "rovurivo.debug.ButtonTray"; }

std::shared_ptr<ButtonTray> ButtonTray::create(input::MouseManager& mouseManager, std::function<void()> onHide,
                                               std::function<void()> onPause, std::function<void()> onStep) {
    auto tray = std::make_shared<ButtonTray>();
    const std::pair<const char*, std::function<void()>> rows[] = {
        {"graphics/debug/console_visible.png", std::move(onHide)},
        {"graphics/debug/console_pause.png", std::move(onPause)},
        {"graphics/debug/console_step.png", std::move(onStep)},
        {"graphics/debug/console_drawcall_add.png", &ButtonTray::incrementDrawCallDebug},
        {"graphics/debug/console_drawcall_all.png", &ButtonTray::resetDrawCallDebug},
    };
    for (const auto& [picture, action] : rows) {
        auto button = DebugButton::create(picture, mouseManager, action);
        // The button goes at the width gathered so far, and only then does the width grow. With a
        // tray width starting at 0 and buttons 20 and 30 wide, the third button lands at x 50.
        button->set_x(tray->width);
        tray->width += button->width;
        tray->add(button);
    }
    return tray;
}

void ButtonTray::incrementDrawCallDebug() {
    using graphics::hardware::HardwareRenderer;
    // After a reset the limit is -1, so the first press gives 0 and the next gives 1.
    HardwareRenderer::drawCallLimit = num::add(HardwareRenderer::drawCallLimit, 1);
}

// The value -1 lifts the limit, so all draw calls are made again.
void ButtonTray::resetDrawCallDebug() { graphics::hardware::HardwareRenderer::drawCallLimit = -1; }

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Convert;
using dynamic::Dynamic;
using dynamic::arg;
using Action = std::function<void()>;
}  // namespace

void ButtonTray::registerClass(dynamic::Registry& registry) {
    registry.klass<ButtonTray>("rovurivo.debug.ButtonTray")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            // The three callbacks follow the mouse manager in the order hide, pause, step, as in
            // create.
            return ButtonTray::create(*input::MouseManager::fromArgument(a, 0, "rovurivo.debug.ButtonTray"),
                                      Convert<Action>::from(arg(a, 1)), Convert<Action>::from(arg(a, 2)),
                                      Convert<Action>::from(arg(a, 3)));
        })
        .method("incrementDrawCallDebug", [](ButtonTray&) { ButtonTray::incrementDrawCallDebug(); })
        .method("resetDrawCallDebug", [](ButtonTray&) { ButtonTray::resetDrawCallDebug(); });
}

}  // namespace rovurivo::debug
