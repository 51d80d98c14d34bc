/*
 * Binds the debug console and its widgets to string names in a dynamic registry, so that they can
 * be read, changed and called by name. A single function takes the registry and adds one chained
 * registration per class, naming the base class first and then the members. The factories turn a
 * loose argument list into typed values and pass them to the class's own create function, so an
 * object made by name takes the same path as one made in C++. Two small helpers serve them: one
 * reads an argument that may be absent, the other insists on a mouse manager.
 */
#include "rovurivo/debug/DebugClasses.hpp"

#include "dynamic/Registry.hpp"
#include "rovurivo/debug/ButtonTray.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/debug/DebugButton.hpp"
#include "rovurivo/debug/LayerList.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/debug/Metric.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/NineSlice.hpp"
#include "rovurivo/input/MouseManager.hpp"

namespace rovurivo::debug {

namespace {

using dynamic::Args;
using dynamic::Convert;
using dynamic::Dynamic;
using ManagerPtr = std::shared_ptr<input::MouseManager>;
using Action = std::function<void()>;

// Returns a reference without copying. An index past the end yields the static null value, which
// outlives every call: with one argument given, index 1 reads as null instead of running off the
// list. A reference to a real element is good only as long as the argument list is.
const Dynamic& at(Args a, std::size_t i) {
    static const Dynamic none;
    return i < a.size() ? a[i] : none;
}

// The console's mouse manager, which every widget needs to register with.
ManagerPtr managerOf(Args a, const char* cls) {
    auto m = Convert<ManagerPtr>::from(at(a, 0));
    // Thrown here because the factories below mostly dereference the result at once; the class
    // name tells the caller which constructor was called wrongly.
    if (!m) throw std::runtime_error(std::string(cls) + " needs a MouseManager as its first argument");
    return m;
}

}  // namespace

// The strings are what callers by name depend on, so renaming a C++ member does not require
// changing its string, while changing a string breaks those callers.
void registerDebugClasses(dynamic::Registry& registry) {
    // Paused is bound as a property over its getter and setter, not as a field, so writing it by
    // name runs set_paused just as a C++ call would.
    registry.klass<Console>("rovurivo.debug.Console")
        .extends("rovurivo.Scene")
        .factory([](Args) { return Console::create(); })
        .staticMethod("enable", [] { Console::enable(); })
        .staticProperty("enabled", [] { return Console::get_enabled(); }, [](bool v) { Console::set_enabled(v); })
        .staticMethod("get_enabled", [] { return Console::get_enabled(); })
        .staticMethod("set_enabled", [](bool v) { return Console::set_enabled(v); })
        .staticMethod("add2", [](double a, double b) { return Console::add2(a, b); })
        .field("debugDraw", &Console::debugDraw)
        .field("logo", &Console::logo)
        .field("buttonTray", &Console::buttonTray)
        .field("logPanel", &Console::logPanel)
        .field("layerList", &Console::layerList)
        .field("fpsChart", &Console::fpsChart)
        .field("memoryChart", &Console::memoryChart)
        .field("entitiesChart", &Console::entitiesChart)
        .field("trianglesChart", &Console::trianglesChart)
        .field("drawCallsChart", &Console::drawCallsChart)
        .field("selected", &Console::selected)
        .field("clickActive", &Console::clickActive)
        .field("dragging", &Console::dragging)
        .field("panning", &Console::panning)
        .field("mouseManager", &Console::mouseManager)
        .property("paused", &Console::get_paused, &Console::set_paused)
        .method("get_paused", &Console::get_paused)
        .method("set_paused", &Console::set_paused)
        .method("togglePause", &Console::togglePause)
        .method("step", &Console::step)
        .method("toggleDebugDraw", &Console::toggleDebugDraw)
        .method("log", [](Console& c, Args a) -> Dynamic {
            // Called by name without an argument, this passes the null value on to Console::log;
            // the empty result stands for a void return.
            c.log(at(a, 0));
            return {};
        })
        .method("watch", [](Console&, Args) -> Dynamic { return {}; })
        .method("updateMetrics", &Console::updateMetrics)
        .method("setSelection", &Console::setSelection)
        .method("debugRender", &Console::debugRender)
        .method("update", &Console::update);

    // No factory is given in this chain. The fields take effect at different moments: metricName
    // is read by update, while minScale and color are read by render, which also refills points
    // whenever there are at least two samples.
    registry.klass<Metric>("rovurivo.debug.Metric")
        .extends("rovurivo.Entity")
        .field("metricName", &Metric::metricName)
        .field("minScale", &Metric::minScale)
        .field("color", &Metric::color)
        .field("points", &Metric::points)
        .method("update", &Metric::update);

    // Writing expanded by name has the same effect as a click, since update compares the height
    // with the target on each run and moves towards it.
    registry.klass<LogPanel>("rovurivo.debug.LogPanel")
        .extends("rovurivo.Entity")
        .factory([](Args a) { return LogPanel::create(*managerOf(a, "rovurivo.debug.LogPanel")); })
        .field("expanded", &LogPanel::expanded)
        .field("alpha", &LogPanel::alpha)
        .method("update", &LogPanel::update)
        .method("log", [](LogPanel& p, Args a) -> Dynamic {
            p.log(at(a, 0));
            return {};
        })
        .method("onClick", &LogPanel::onClick)
        .method("onEnter", &LogPanel::onEnter)
        .method("onExit", &LogPanel::onExit);

    // The shared pointer is passed on whole, not dereferenced as for the log panel, because the
    // layer list keeps its own weak link to the manager. childY is where the next new row goes, so
    // writing it leaves existing rows in place.
    registry.klass<LayerList>("rovurivo.debug.LayerList")
        .extends("rovurivo.Entity")
        .factory([](Args a) { return LayerList::create(managerOf(a, "rovurivo.debug.LayerList")); })
        .field("alpha", &LayerList::alpha)
        .field("childY", &LayerList::childY)
        .method("update", &LayerList::update)
        .method("onEnter", &LayerList::onEnter)
        .method("onExit", &LayerList::onExit);

    registry.klass<_LayerList::LayerToggle>("rovurivo.debug._LayerList.LayerToggle")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            return _LayerList::LayerToggle::create(*managerOf(a, "rovurivo.debug._LayerList.LayerToggle"));
        })
        .property(
            "layerNumber",
            [](_LayerList::LayerToggle& t) { return t.layerNumber ? Dynamic(*t.layerNumber) : Dynamic(); },
            [](_LayerList::LayerToggle& t, const Dynamic& v) {
                // Null means the row has no layer, which differs from layer 0: the number 0 is
                // kept as a real layer, while null makes the next update hide the row.
                if (v.isNull())
                    t.layerNumber.reset();
                else
                    t.layerNumber = v.toInt();
            })
        .method("update", &_LayerList::LayerToggle::update)
        .method("onClick", &_LayerList::LayerToggle::onClick)
        .method("onEnter", &_LayerList::LayerToggle::onEnter)
        .method("onExit", &_LayerList::LayerToggle::onExit);

    registry.klass<DebugButton>("rovurivo.debug.DebugButton")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            // The manager is the second argument here, so managerOf, which looks only at the
            // first, cannot be used and the test is repeated.
            auto manager = Convert<ManagerPtr>::from(at(a, 1));
            if (!manager) throw std::runtime_error("rovurivo.debug.DebugButton needs a MouseManager as its second argument");
            return DebugButton::create(Convert<std::string>::from(at(a, 0)), *manager,
                                       Convert<Action>::from(at(a, 2)));
        })
        .field("bg", &DebugButton::bg)
        .field("icon", &DebugButton::icon)
        .method("update", &DebugButton::update)
        .method("onEnter", &DebugButton::onEnter)
        .method("onExit", &DebugButton::onExit);

    registry.klass<ButtonTray>("rovurivo.debug.ButtonTray")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            // The three actions share one type, so swapping them would still compile; their order
            // here must match the parameters of create.
            return ButtonTray::create(*managerOf(a, "rovurivo.debug.ButtonTray"), Convert<Action>::from(at(a, 1)),
                                      Convert<Action>::from(at(a, 2)), Convert<Action>::from(at(a, 3)));
        })
        .method("incrementDrawCallDebug", [](ButtonTray&) { ButtonTray::incrementDrawCallDebug(); })
        .method("resetDrawCallDebug", [](ButtonTray&) { ButtonTray::resetDrawCallDebug(); });
}

}  // namespace rovurivo::debug
