// The console reached by name, as an application without a typed hook turns it on, and its
// widgets created by name with the console's mouse manager.
#include "ConsoleFixture.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/debug/LayerList.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/debug/Metric.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "rovurivo/input/MouseManager.hpp"

namespace {

using dynamic::Dynamic;
using rovurivo::debug::Console;

class ConsoleByName : public consoletest::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        rovurivo::registerEngineClasses(dynamic::Registry::global());
    }
    static Dynamic cls(const char* name) {
        const dynamic::ClassInfo* c = dynamic::Registry::global().findClass(name);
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
    dynamic::set(console, "enabled", Dynamic(true));
    EXPECT_EQ(engine->console, first);
    dynamic::set(console, "enabled", Dynamic(false));
    EXPECT_FALSE(engine->console);
    EXPECT_DOUBLE_EQ(dynamic::call(console, "add2", {Dynamic(1.5), Dynamic(2)}).toFloat(), 3.5);

    Console::enable();
    const Dynamic c(engine->console);
    dynamic::call(c, "togglePause", {});
    EXPECT_TRUE(engine->paused);
    EXPECT_TRUE(dynamic::get(c, "paused").toBool());
    dynamic::call(c, "log", {Dynamic("by name")});
    auto panel = std::static_pointer_cast<Console>(engine->console)->logPanel;
    EXPECT_EQ(panel->logMessages->get_length(), 1);
}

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
    EXPECT_EQ(std::static_pointer_cast<Console>(engine->console)->logPanel->logMessages->get_length(), 0);
}

TEST_F(ConsoleByName, WidgetsAreCreatedWithTheMouseManager) {
    auto manager = rovurivo::input::MouseManager::create();
    manager->set_type("zaz_debug_ui");
    const Dynamic panel = dynamic::create("rovurivo.debug.LogPanel", {Dynamic(manager)});
    EXPECT_EQ(dynamic::get(panel, "type").toString(), "zaz_debug_ui");
    dynamic::call(panel, "onClick", {});
    EXPECT_TRUE(dynamic::get(panel, "expanded").toBool());
    const Dynamic tray = dynamic::create("rovurivo.debug.ButtonTray", {Dynamic(manager), Dynamic(), Dynamic(), Dynamic()});
    dynamic::call(tray, "incrementDrawCallDebug", {});
    EXPECT_EQ(rovurivo::graphics::hardware::HardwareRenderer::drawCallLimit, 0);
    try {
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
    console->fps->push(30.0);
    console->fps->push(60.0);
    const Dynamic chart(console->fpsChart);
    EXPECT_EQ(dynamic::get(dynamic::get(chart, "points"), "length").toInt(), 0);
    dynamic::call(chart, "render", {camera});
    EXPECT_EQ(dynamic::get(dynamic::get(chart, "points"), "length").toInt(), 4);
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

}  // namespace
