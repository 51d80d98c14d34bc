// The console reached by name, as an application without a typed hook turns it on, and its
// widgets created by name with the console's mouse manager.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ConsoleFixture.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/debug/ButtonTray.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/debug/LayerList.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/debug/Metric.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "rovurivo/utils/CircularBuffer.hpp"

namespace {

using dynamic::Dynamic;
using rovurivo::debug::Console;

// Fixture for reaching the console through the dynamic layer: classes are looked up by their
// registered name, and members are read, written and called by string. The tests compare the
// results with the typed objects behind them.
class ConsoleByName : public consoletest::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The registry is global and this runs before each test, so registering the same classes
        // again has to be harmless. It must come before the first lookup or creation by name.
        rovurivo::registerEngineClasses(dynamic::Registry::global());
    }
    static Dynamic cls(const char* name) {
        const dynamic::ClassInfo* c = dynamic::Registry::global().findClass(name);
        // A fatal assertion cannot be used in a function that returns a value, so a missing class
        // is recorded with its name and the test goes on.
        EXPECT_NE(c, nullptr) << name;
        return Dynamic(c);
    }
};

TEST_F(ConsoleByName, EnabledSwitchesTheEnginesConsole) {
    const Dynamic console = cls("rovurivo.debug.Console");
    EXPECT_FALSE(dynamic::get(console, "enabled").toBool());
    dynamic::call(console, "enable", {});
    ASSERT_TRUE(engine->console);
    const auto first = engine->console;
    // Switching on a console that is already on must keep the same object, as its log and panels
    // would otherwise be lost; switching off releases it from the engine.
    dynamic::set(console, "enabled", Dynamic(true));
    EXPECT_EQ(engine->console, first);
    dynamic::set(console, "enabled", Dynamic(false));
    EXPECT_FALSE(engine->console);
    EXPECT_DOUBLE_EQ(dynamic::call(console, "add2", {Dynamic(1.5), Dynamic(2)}).toFloat(), 3.5);

    // The console was switched off above, so this makes a new one with an empty log, which is why
    // one logged line gives a length of exactly 1.
    Console::enable();
    const Dynamic c(engine->console);
    dynamic::call(c, "togglePause", {});
    EXPECT_TRUE(engine->paused);
    EXPECT_TRUE(dynamic::get(c, "paused").toBool());
    dynamic::call(c, "log", {Dynamic("by name")});
    auto panel = std::static_pointer_cast<Console>(engine->console)->logPanel;
    EXPECT_EQ(panel->logMessages->get_length(), 1);
}

// Each pass of the script's loop makes an array holding the previous one twice. Thirty passes
// create just thirty small arrays, but printing walks every path through them, 2^30 or about a
// billion zeros. The printing must therefore count against the script's step budget and stop part
// way.
TEST_F(ConsoleByName, AScriptsLogOfASelfHoldingValueEndsOnItsBudget) {
    // Such a value of a few hundred bytes prints to gigabytes: the log line was made whole.
    Console::enable();
    hscript::Interp interp;
    interp.setStepBudget(100000);
    interp.variables->set("console", Dynamic(engine->console));
    try {
        interp.execute(hscript::Parser().parse("var a = [0];\nfor (i in 0...30) a = [a, a];\nconsole.log(a);", "log.hx"));
        ADD_FAILURE() << "the log was written";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "log.hx:3: the script ran past its budget of 100000 steps");
    }
    // The line is built before it is stored, so an aborted print leaves no partial entry in the
    // log.
    EXPECT_EQ(std::static_pointer_cast<Console>(engine->console)->logPanel->logMessages->get_length(), 0);
}

TEST_F(ConsoleByName, WidgetsAreCreatedWithTheMouseManager) {
    auto manager = rovurivo::input::MouseManager::create();
    // The type is set before the widgets are made, and the panel is expected to carry it.
    manager->set_type("zaz_debug_ui");
    const Dynamic panel = dynamic::create("rovurivo.debug.LogPanel", {Dynamic(manager)});
    EXPECT_EQ(dynamic::get(panel, "type").toString(), "zaz_debug_ui");
    // The click handler is called directly, without a mouse event; one call is enough to expand
    // the panel.
    dynamic::call(panel, "onClick", {});
    EXPECT_TRUE(dynamic::get(panel, "expanded").toBool());
    const Dynamic tray = dynamic::create("rovurivo.debug.ButtonTray", {Dynamic(manager), Dynamic(), Dynamic(), Dynamic()});
    dynamic::call(tray, "incrementDrawCallDebug", {});
    // The limit is a static of the renderer, so the effect of the tray's method is read there and
    // not on the tray.
    EXPECT_EQ(rovurivo::graphics::hardware::HardwareRenderer::drawCallLimit, 0);
    try {
        // The missing argument must be reported by an error naming the class and what it needs,
        // not passed on as a null manager.
        dynamic::create("rovurivo.debug.LayerList", {});
        ADD_FAILURE() << "a layer list without a mouse manager was made";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "rovurivo.debug.LayerList needs a MouseManager as its first argument");
    }
    manager->clear();
}

TEST_F(ConsoleByName, WidgetsDrawAndShowTheirTextsByName) {
    Console::enable();
    tick();
    auto console = std::static_pointer_cast<Console>(engine->console);
    const Dynamic camera(console->camera);
    // Two samples are pushed straight into the console's buffer, so the graph has known data to
    // draw without waiting for the console to sample.
    console->fps->push(30.0);
    console->fps->push(60.0);
    const Dynamic chart(console->fpsChart);
    // The points are filled by rendering and not by pushing samples, so the list is still empty
    // here. Each sample then adds an x and a y: two samples make four numbers.
    EXPECT_EQ(dynamic::get(dynamic::get(chart, "points"), "length").toInt(), 0);
    dynamic::call(chart, "render", {camera});
    EXPECT_EQ(dynamic::get(dynamic::get(chart, "points"), "length").toInt(), 4);
    // Reading by name must give the very object the typed field holds, so identity is compared and
    // not content.
    EXPECT_EQ(dynamic::get(chart, "label").asObject<rovurivo::graphics::text::BitmapText>(), console->fpsChart->label);
    const Dynamic metricClass = cls("rovurivo.debug.Metric");
    EXPECT_EQ(dynamic::get(metricClass, "drawContext").asObject<rovurivo::utils::DrawContext>(),
              rovurivo::debug::Metric::drawContext);

    // The caption is laid out every update and the drawing context used every render: a
    // caption written away is refused, a context written away is made again.
    try {
        dynamic::set(chart, "label", Dynamic());
        ADD_FAILURE() << "the caption was written away";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("not a bitmap text"), std::string::npos) << e.what();
    }
    // The context is a static shared by the graphs, so it is cleared through the class and not
    // through one chart.
    dynamic::set(metricClass, "drawContext", Dynamic());
    dynamic::call(chart, "render", {camera});
    EXPECT_TRUE(rovurivo::debug::Metric::drawContext);
    tick();

    const Dynamic layers(console->layerList);
    EXPECT_EQ(dynamic::get(layers, "mouseManager").asObject<rovurivo::input::MouseManager>(), console->mouseManager);
    EXPECT_EQ(dynamic::get(layers, "sceneLabel").asObject<rovurivo::graphics::text::BitmapText>(),
              console->layerList->sceneLabel);
    const Dynamic log(console->logPanel);
    EXPECT_EQ(dynamic::get(log, "label").asObject<rovurivo::graphics::text::BitmapText>(), console->logPanel->label);
    // The row class is created by its full registered name; its caption must exist straight after
    // construction, before any update.
    const Dynamic row = dynamic::create("rovurivo.debug._LayerList.LayerToggle", {Dynamic(console->mouseManager)});
    EXPECT_FALSE(dynamic::get(row, "label").isNull());

    const struct {
        Dynamic widget;
        const char* error;
    } cases[] = {
        {chart, "rovurivo.debug.Metric.render: argument 1 is not a camera"},
        {log, "rovurivo.debug.LogPanel.render: argument 1 is not a camera"},
        {layers, "rovurivo.debug.LayerList.render: argument 1 is not a camera"},
    };
    // Each widget first draws with the real camera, proving that the refusal that follows is about
    // the argument alone. An Int in its place must give an error naming the class, the method and
    // the argument's position.
    for (const auto& c : cases) {
        EXPECT_NO_THROW(dynamic::call(c.widget, "render", {camera}));
        try {
            dynamic::call(c.widget, "render", {Dynamic(1)});
            ADD_FAILURE() << c.error;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// The console's sample buffers and the log panel's lines reached by name: the mean of a buffer,
// a graph made by name over a script's buffer, and each widget given a buffer of another
// capacity, which it draws from the next frame on; what a widget cannot read is refused.
TEST_F(ConsoleByName, SampleAndLogBuffersByName) {
    Console::enable();
    tick();
    auto console = std::static_pointer_cast<Console>(engine->console);
    const Dynamic consoleClass = cls("rovurivo.debug.Console");
    const Dynamic c(console);
    const Dynamic camera(console->camera);
    // Returns the error's text, or a fixed phrase when nothing was thrown, so a call that wrongly
    // succeeds shows up as a readable mismatch.
    auto errorOf = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    };
    // Makes a buffer the way a script would, created and filled by name. Such a buffer may hold
    // values of mixed kinds, unlike the console's own, whose element type is fixed.
    auto buffer = [](int capacity, std::vector<Dynamic> items) {
        const Dynamic b = dynamic::create("rovurivo.utils.CircularBuffer", {Dynamic(capacity)});
        for (const auto& v : items) dynamic::call(b, "push", {v});
        return b;
    };

    // The frame-rate samples are the graph's data; their mean by name.
    const Dynamic fps = dynamic::get(c, "fps");
    EXPECT_EQ(fps.objectPtr(), console->fps.get());
    const Dynamic chart = dynamic::get(c, "fpsChart");
    EXPECT_EQ(dynamic::get(chart, "data").objectPtr(), fps.objectPtr());
    // An empty buffer has a mean of 0, with no division by its length.
    EXPECT_EQ(dynamic::call(consoleClass, "avg", {fps}), Dynamic(0.0));
    for (double v : {1.0, 2.0, 3.0}) dynamic::call(fps, "push", {Dynamic(v)});
    EXPECT_EQ(dynamic::call(consoleClass, "avg", {fps}), Dynamic(2.0));
    // A null element counts as 0 and still counts towards the length: (1 + 0 + 5) / 3 = 2. Leaving
    // it out would give 3.
    EXPECT_EQ(dynamic::call(consoleClass, "avg", {buffer(4, {Dynamic(1), Dynamic(), Dynamic(5)})}), Dynamic(2.0));
    const Dynamic lines = dynamic::get(dynamic::get(c, "logPanel"), "logMessages");
    EXPECT_EQ(lines.objectPtr(), console->logPanel->logMessages.get());
    // The samples can be read and pushed to by name but not replaced: the write fails with a
    // message naming the member, and the next line checks that the old buffer is still there.
    EXPECT_NE(errorOf([&] { dynamic::set(c, "fps", buffer(3, {})); }).find("fps"), std::string::npos);
    EXPECT_EQ(dynamic::get(c, "fps").objectPtr(), console->fps.get());

    // Calls that must fail, each with its full message. They are stored as functions, so nothing
    // runs until the loop below. A buffer with a fixed element type is refused by that type, and a
    // script's buffer by its first unusable element, which the message gives by index.
    const struct {
        std::function<void()> call;
        const char* error;
    } refused[] = {
        {[&] { dynamic::call(consoleClass, "avg", {lines}); },
         "Console.avg: argument 1: expected a CircularBuffer of numbers, got a CircularBuffer of String"},
        {[&] { dynamic::call(consoleClass, "avg", {Dynamic(7)}); },
         "Console.avg: argument 1: expected a CircularBuffer of numbers, got Int"},
        {[&] { dynamic::call(consoleClass, "avg", {}); },
         "Console.avg: argument 1: it must be a CircularBuffer of numbers, not null"},
        {[&] { dynamic::call(consoleClass, "avg", {buffer(3, {Dynamic(1), Dynamic("x")})}); },
         "Console.avg: element 1 of the buffer is no number: x"},
        {[&] { dynamic::create("rovurivo.debug.Metric", {Dynamic("M")}); },
         "Argument 2 of new rovurivo.debug.Metric: it must be a CircularBuffer of numbers, not null"},
        {[&] { dynamic::create("rovurivo.debug.Metric", {Dynamic("M"), lines, Dynamic(0), Dynamic(16)}); },
         "Argument 2 of new rovurivo.debug.Metric: expected a CircularBuffer of numbers, got a CircularBuffer of String"},
        {[&] { dynamic::create("rovurivo.debug.Metric", {Dynamic(7), fps, Dynamic(0), Dynamic(16)}); },
         "Argument 1 of new rovurivo.debug.Metric: expected String, got Int"},
        {[&] { dynamic::set(chart, "data", lines); },
         "Cannot write \"data\" of rovurivo.debug.Metric: expected a CircularBuffer of numbers, got a CircularBuffer "
         "of String"},
        {[&] { dynamic::set(chart, "data", Dynamic()); },
         "Cannot write \"data\" of rovurivo.debug.Metric: it must be a CircularBuffer of numbers, not null"},
        {[&] { dynamic::set(Dynamic(console->logPanel), "logMessages", fps); },
         "Cannot write \"logMessages\" of rovurivo.debug.LogPanel: expected a CircularBuffer of texts, got a "
         "CircularBuffer of Float"},
        {[&] { dynamic::set(Dynamic(console->logPanel), "logMessages", Dynamic(3)); },
         "Cannot write \"logMessages\" of rovurivo.debug.LogPanel: expected a CircularBuffer of texts, got Int"},
    };
    for (const auto& r : refused) EXPECT_EQ(errorOf(r.call), r.error);
    // A refused write must leave the old value in place, so both buffers are still the original
    // objects.
    EXPECT_EQ(dynamic::get(chart, "data").objectPtr(), fps.objectPtr());
    EXPECT_EQ(console->logPanel->logMessages.get(), lines.objectPtr());

    // A graph made by name over a buffer of four slots: a text in it is an absent sample, drawn
    // on the bottom edge; the horizontal step is a quarter of the box.
    const Dynamic made = dynamic::create(
        "rovurivo.debug.Metric", {Dynamic("Made"), buffer(4, {Dynamic(8), Dynamic("x"), Dynamic(16)}), Dynamic(0x00FF00),
                                  Dynamic(16)});
    dynamic::call(made, "update", {});
    // The caption shows the newest sample, here 16, after the graph's name.
    EXPECT_EQ(made.asObject<rovurivo::debug::Metric>()->label->get_text(), "Made: 16");
    dynamic::call(made, "render", {camera});
    const auto& points = made.asObject<rovurivo::debug::Metric>()->points;
    // The pairs are x then y, with y growing downward in a box 160 wide and 80 high. Four slots
    // make the step 160 / 4 = 40. The sample 8 is half of 16 and lies at 40, the text lies on the
    // bottom at 80, and 16 reaches the top at 0.
    EXPECT_EQ(points, (std::vector<double>{0, 40, 40, 80, 80, 0}));

    // The console's own graph and log panel given buffers of other capacities: updated and
    // drawn from then on, while the console samples into its own buffers.
    const Dynamic five = buffer(5, {Dynamic(30), Dynamic(60)});
    dynamic::set(chart, "data", five);
    const Dynamic three = buffer(3, {});
    dynamic::set(Dynamic(console->logPanel), "logMessages", three);
    // The panel's buffer now has three slots, so older lines fall out. After l5 it holds l3, l4,
    // l5; pushing 42 and then null leaves l5, 42 and null.
    for (const char* line : {"l1", "l2", "l3", "l4", "l5"}) dynamic::call(c, "log", {Dynamic(line)});
    dynamic::call(three, "push", {Dynamic(42)});
    dynamic::call(three, "push", {Dynamic()});
    // The panels update in this mode, and the log panel has to be expanded to show its lines.
    console->toggleDebugDraw();
    console->logPanel->expanded = true;
    tick(30);
    dynamic::call(chart, "render", {camera});
    // Two samples still make four numbers after thirty ticks, so the console has not pushed its
    // own samples into the script's buffer.
    ASSERT_EQ(console->fpsChart->points.size(), 4u);
    // The step follows the new capacity of five slots: 160 / 5 = 32 to the right of the graph's
    // left edge.
    EXPECT_DOUBLE_EQ(console->fpsChart->points[2], console->fpsChart->get_x() + 160.0 / 5);
    EXPECT_EQ(console->fpsChart->label->get_text(), "FPS: 60");
    // The number is shown as text and the null gives no line at all. The mouse readout follows the
    // lines and varies, so just the start of the text is compared.
    EXPECT_EQ(console->logPanel->label->get_text().rfind("l5\n42\nMouse: ", 0), 0u) << console->logPanel->label->get_text();
    // Three samples were pushed by hand above, so a length of at least 4 proves that the console
    // went on sampling into its own buffer.
    EXPECT_GE(console->fps->get_length(), 4);
}

// The panels, graphs, logo and buttons' pictures that the console and its widgets use at every
// update: a write of null or of an object of another kind is refused naming the member, and
// the console goes on.
TEST_F(ConsoleByName, PartsUsedEveryUpdateAreNeverWrittenAway) {
    Console::enable();
    tick();
    auto console = std::static_pointer_cast<Console>(engine->console);
    const Dynamic c(console);
    // The tray must hold a button before the first one is taken, since reading the front of an
    // empty list is undefined.
    ASSERT_FALSE(console->buttonTray->entities.empty());
    const Dynamic button(console->buttonTray->entities.front());
    // Most rows write null; the one for drawCallsChart writes a log panel, a real object of the
    // wrong class, which must be refused with the expected class in the message.
    const struct {
        Dynamic target;
        const char* member;
        Dynamic value;
        const char* error;
    } cases[] = {
        {c, "logPanel", Dynamic(), "Cannot write \"logPanel\" of rovurivo.debug.Console: it must not be null"},
        {c, "layerList", Dynamic(), "Cannot write \"layerList\" of rovurivo.debug.Console: it must not be null"},
        {c, "buttonTray", Dynamic(), "Cannot write \"buttonTray\" of rovurivo.debug.Console: it must not be null"},
        {c, "logo", Dynamic(), "Cannot write \"logo\" of rovurivo.debug.Console: it must not be null"},
        {c, "fpsChart", Dynamic(), "Cannot write \"fpsChart\" of rovurivo.debug.Console: it must not be null"},
        {c, "drawCallsChart", Dynamic(console->logPanel),
         "Cannot write \"drawCallsChart\" of rovurivo.debug.Console: expected an object of rovurivo.debug.Metric"},
        {c, "mouseManager", Dynamic(), "Cannot write \"mouseManager\" of rovurivo.debug.Console: it must not be null"},
        {button, "bg", Dynamic(), "Cannot write \"bg\" of rovurivo.debug.DebugButton: it must not be null"},
        {button, "icon", Dynamic(), "Cannot write \"icon\" of rovurivo.debug.DebugButton: it must not be null"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.member);
        // The old value is read first, so the check after the refused write can show that the same
        // object is still in place.
        const Dynamic before = dynamic::get(k.target, k.member);
        try {
            dynamic::set(k.target, k.member, k.value);
            ADD_FAILURE() << "written";
        } catch (const dynamic::Error& e) {
            // This compares the start of the message, which may go on after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(k.error, 0), 0u) << e.what();
        }
        EXPECT_EQ(dynamic::get(k.target, k.member).objectPtr(), before.objectPtr());
    }
    // A script may write the log panel's height anywhere in the 32-bit range: the panel steps
    // back toward its own height, showing every line while it is tall and none below its floor.
    const Dynamic panel(console->logPanel);
    console->toggleDebugDraw();  // the panels update
    for (const char* line : {"a", "b", "c"}) dynamic::call(c, "log", {Dynamic(line)});
    tick();  // shown from the next update on
    // At the top of the range the panel's arithmetic must not overflow: a height that wrapped
    // round to a negative value would hide the lines expected below.
    dynamic::set(panel, "height", Dynamic(std::numeric_limits<std::int32_t>::max()));
    tick();
    EXPECT_EQ(console->logPanel->label->get_text().rfind("a\nb\nc\nMouse: ", 0), 0u) << console->logPanel->label->get_text();
    // At the bottom of the range no log line fits, so the text begins directly with the mouse
    // readout.
    dynamic::set(panel, "height", Dynamic(std::numeric_limits<std::int32_t>::min()));
    tick();
    EXPECT_EQ(console->logPanel->label->get_text().rfind("Mouse: ", 0), 0u) << console->logPanel->label->get_text();
    // Exactly one tick lies between the write and this check, so the height has moved by a single
    // step of 34 towards its normal value. Another tick before it would change the number.
    EXPECT_EQ(console->logPanel->height, std::numeric_limits<std::int32_t>::min() + 34);

    // A graph of its own kind is taken and switched with the others.
    const Dynamic graph = dynamic::create(
        "rovurivo.debug.Metric", {Dynamic("Mine"), Dynamic(console->fps), Dynamic(0xFF00FF), Dynamic(16)});
    dynamic::set(c, "fpsChart", graph);
    // The replacement was never made visible by the test; the console has to do that itself during
    // its updates, which proves that it now works with the new object.
    tick(3);
    EXPECT_TRUE(console->fpsChart->get_visible());
}

}  // namespace
