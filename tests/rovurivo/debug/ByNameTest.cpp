// The console reached by name, as an application without a typed hook turns it on, and its
// widgets created by name with the console's mouse manager.
#include "ConsoleFixture.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/debug/LogPanel.hpp"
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

}  // namespace
