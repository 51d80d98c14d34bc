// The input classes reached by name, as behaviour scripts reach them.
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "support/ByNameTable.hpp"
#include "support/ErrorOf.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "rovurivo/EngineSetup.hpp"

namespace rovurivo::input {
namespace {

using dynamic::Dynamic;

// Drives the input classes through the dynamic layer, by class and member name, and checks each
// result against the C++ statics and objects behind them, so that both sides are shown to share
// one state. Registration in the global registry has to come before any lookup, which is why SetUp
// does it after the base fixture's own. Tests then take a class with cls, or an instance with
// dynamic::create, and work on it with get, set and call. Writes of a wrong type are expected to
// fail with an error and leave the old value in place.
class InputByName : public testing::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // The registry is global while SetUp runs once per test, so registration has to bear being
        // repeated in one process.
        rovurivo::registerEngineClasses(dynamic::Registry::global());
    }
    // An unknown name fails the test with that name in the message, but does not stop it:
    // EXPECT_NE lets the null pointer go on into the returned Dynamic.
    static Dynamic cls(const char* name) {
        const dynamic::ClassInfo* c = dynamic::Registry::global().findClass(name);
        EXPECT_NE(c, nullptr) << name;
        return Dynamic(c);
    }
};

TEST_F(InputByName, HandlerListShowsClassesAndGamepads) {
    const Dynamic input = cls("rovurivo.input.Input");
    auto pad = Gamepad::connect(0);
    const std::vector<Dynamic> list = testsupport::itemsOf(dynamic::get(input, "handlers"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asClass(), cls("rovurivo.input.Key").asClass());
    EXPECT_EQ(list[1].asClass(), cls("rovurivo.input.Mouse").asClass());
    EXPECT_EQ(list[2].asObject<Gamepad>(), pad);
    // The list read is Input's own: a handler pushed onto it is asked, one that is none refused.
    testsupport::checkLiveList(input, "rovurivo.input.Input", "handlers", cls("rovurivo.input.Touch"), Dynamic(3),
                               [] { return Input::handlers.size(); });

    // Written back in another order, and refused when an entry is no handler.
    dynamic::set(input, "handlers", Dynamic::array({list[1], list[0]}));
    // The write replaces the whole list: the two classes come back as their handler objects in the
    // new order, and the gamepad left out of the array is gone.
    EXPECT_EQ(Input::handlers, (std::vector<std::shared_ptr<InputHandler>>{Mouse::handler(), Key::handler()}));
    EXPECT_THROW(dynamic::set(input, "handlers", Dynamic::array({Dynamic(3)})), dynamic::Error);
    // The refused array had one entry, so a size of 2 shows that the failed write changed nothing.
    EXPECT_EQ(Input::handlers.size(), 2u);
}

TEST_F(InputByName, OperationsAndState) {
    const Dynamic input = cls("rovurivo.input.Input");
    const Dynamic key = cls("rovurivo.input.Key");
    const Dynamic mouse = cls("rovurivo.input.Mouse");
    // The binding is made through one class and the key event sent through another; the check by
    // name below passes only if both reach the same static state.
    dynamic::call(input, "define", {Dynamic("jump"), Dynamic::array({Dynamic(Key::SPACE)})});
    dynamic::call(key, "onKeyDown", {Dynamic(Key::SPACE), Dynamic(false)});
    EXPECT_TRUE(dynamic::call(input, "check", {Dynamic("jump")}).toBool());
    EXPECT_TRUE(dynamic::call(key, "pressed", {Dynamic(Key::SPACE)}).toBool());
    EXPECT_EQ(dynamic::call(key, "nameOfKey", {Dynamic(Key::F12)}).toString(), "F12");
    EXPECT_TRUE(dynamic::get(key, "keyString").isNull());  // the keyboard's state is not offered

    Mouse::onMouseWheel(5);
    EXPECT_EQ(dynamic::get(mouse, "mouseWheelDelta").toInt(), 5);
    // Reading the wheel delta consumes it: the first read gives 5, the second 0.
    EXPECT_EQ(dynamic::get(mouse, "mouseWheelDelta").toInt(), 0);
    dynamic::set(mouse, "mouseDown", Dynamic(true));
    EXPECT_TRUE(Mouse::mouseDown);
}

TEST_F(InputByName, GamepadCreatedByName) {
    const Dynamic pad = dynamic::create("rovurivo.input.Gamepad", {Dynamic(4)});
    auto gamepad = pad.asObject<Gamepad>();
    ASSERT_TRUE(gamepad);
    EXPECT_EQ(gamepad->id, 4);
    // Only the name and the axis are passed, so the range 0 to 1 checked below comes from the
    // defaults. The later move to 0.5 lies inside it and makes the input active.
    dynamic::call(pad, "defineAxis", {Dynamic("right"), Dynamic(0)});
    const AxisDef& def = *gamepad->_axisControl["right"][0];
    EXPECT_EQ(def.minValue, 0);
    EXPECT_EQ(def.maxValue, 1);
    dynamic::call(pad, "onAxisMove", {Dynamic(0), Dynamic(0.5)});
    EXPECT_TRUE(dynamic::call(pad, "checkInput", {Dynamic("right")}).toBool());
    // Creating a gamepad by name does not connect it, so looking up id 4 finds nothing.
    EXPECT_TRUE(dynamic::call(cls("rovurivo.input.Gamepad"), "gamepad", {Dynamic(4)}).isNull());
}

// The lists of controls seen are the gamepad's own; the connect and disconnect signals are the
// class's, and a write takes another signal's callbacks.
TEST_F(InputByName, GamepadListsAndSignals) {
    const Dynamic pad = dynamic::create("rovurivo.input.Gamepad", {Dynamic(2)});
    auto gamepad = pad.asObject<Gamepad>();
    gamepad->onButtonDown(7);
    gamepad->onAxisMove(1, 0.5);
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(pad, "_allButtons")).at(0).toInt(), 7);
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(pad, "_allAxes")).at(0).toInt(), 1);
    // The pushed 9 must land in the gamepad's own vector, not in a copy. It is then listed without
    // ever having had a button event, the case postUpdate has to get through.
    dynamic::call(dynamic::get(pad, "_allButtons"), "push", {Dynamic(9)});
    EXPECT_EQ(gamepad->_allButtons, (std::vector<int>{7, 9}));
    gamepad->postUpdate();
    EXPECT_TRUE(gamepad->check(7));
    EXPECT_FALSE(gamepad->buttons.count(9)) << "a listed button without a state gets none";
    EXPECT_NE(testsupport::errorOf([&] { dynamic::call(dynamic::get(pad, "_allAxes"), "push", {Dynamic("x")}); })
                  .find("_allAxes"),
              std::string::npos);

    // The local variable hides the member function of the same name even inside its own
    // initialiser, hence the this->.
    const Dynamic cls = this->cls("rovurivo.input.Gamepad");
    std::vector<int> seen;
    dynamic::call(dynamic::get(cls, "onConnect"), "bind",
                  {Dynamic(dynamic::makeFunction("seen", [&](dynamic::Args a) {
                      // The callback gets the gamepad as its first argument and reads the id by
                      // name, as a script would.
                      seen.push_back(dynamic::get(a[0], "id").toInt());
                      return Dynamic();
                  }))});
    // After this both signals hold the same callback, so connecting and then disconnecting gamepad
    // 5 logs 5 twice.
    dynamic::set(cls, "onDisconnect", dynamic::get(cls, "onConnect"));
    Gamepad::connect(5);
    Gamepad::disconnect(5);
    EXPECT_EQ(seen, (std::vector<int>{5, 5})) << "called at the connection and, as written, at the disconnection";
    // Null, a number and a signal of another class are all refused, each with an error that names
    // the field.
    for (const Dynamic& wrong : {Dynamic(), Dynamic(3), dynamic::create("rovurivo.Signal0", {})})
        EXPECT_NE(testsupport::errorOf([&] { dynamic::set(cls, "onConnect", wrong); }).find("onConnect"),
                  std::string::npos);
    EXPECT_EQ(Gamepad::onConnect.callbacks.size(), 1u) << "a refused write keeps the callbacks";
}

TEST_F(InputByName, MouseManagerAndItsRecords) {
    const Dynamic manager = dynamic::create("rovurivo.input.MouseManager", {});
    ASSERT_TRUE(manager.asObject<MouseManager>());
    auto entity = std::make_shared<Entity>();
    entity->set_type("button");
    int presses = 0;
    const Dynamic onPress(dynamic::makeFunction("onPress", [&presses](dynamic::Args) -> Dynamic {
        ++presses;
        return {};
    }));
    // The four nulls are callbacks left out; the closing true is what getData later shows as
    // fallThrough.
    dynamic::call(manager, "add", {Dynamic(entity), onPress, Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(true)});
    const Dynamic data = dynamic::call(manager, "getData", {Dynamic(entity)});
    EXPECT_TRUE(dynamic::get(data, "fallThrough").toBool());
    EXPECT_EQ(dynamic::get(data, "entity").asObject<Entity>(), entity);
    EXPECT_TRUE(dynamic::get(data, "onRelease").isNull());
    // Calls the stored callback from the C++ side, which proves that the script function was
    // wrapped into a working native one.
    manager.asObject<MouseManager>()->getData(entity)->onPress();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace rovurivo::input
