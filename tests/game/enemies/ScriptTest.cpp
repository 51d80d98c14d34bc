// Enemy scripts, the Toolbelt, brain links and timed actions, and the script-driven enemy:
// loading from the script folder three directories above the working directory, hook
// defaults and order, the brain's verdicts and successors, the action queue, damage with its
// blinking guard, death and escape, and errors that name the script and the line.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "EnemyFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/StringMap.hpp"
#include "game/entities/enemies/Enemy.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/triggers/EntitySpawnTrigger.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/scripts/ActionElem.hpp"
#include "game/scripts/EnemyScript.hpp"
#include "game/scripts/ThinkLink.hpp"
#include "game/scripts/Toolbelt.hpp"
#include "game/graphics/SpritePack.hpp"
#include "hscript/Errors.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/Graphic.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "support/ByNameTable.hpp"
#include "support/ErrorOf.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"

namespace enemytest {
namespace {

namespace fs = std::filesystem;
using dynamic::Dynamic;
using entities::enemies::Enemy;
using entities::enemies::EnemyType;
using scripts::ActionElem;
using scripts::EnemyScript;
using scripts::ThinkLink;
using scripts::Toolbelt;

TEST(ActionElemTest, ProgressAccumulatesInFloatingPoint) {
    struct Case {
        double frames;
        int advancesToDone;  // -1: never
    };
    for (const auto& c : {Case{1, 1}, Case{4, 4}, Case{6, 7}, Case{10, 11}, Case{0, 1}, Case{-1, -1}}) {
        ActionElem a("x", nullptr, c.frames);
        int n = 0;
        while (!a.get_done() && n < 100) {
            a.adv();
            ++n;
        }
        EXPECT_EQ(c.advancesToDone < 0 ? 100 : c.advancesToDone, n) << c.frames;
    }
    ActionElem six("x", nullptr, 6);
    for (int i = 0; i < 6; ++i) six.adv();
    EXPECT_EQ(six.time, 0.9999999999999999);
    ActionElem once("x", nullptr, 1);
    EXPECT_EQ(once.adv(), 1.0);
    EXPECT_EQ(once.adv(), 1.0);
    once.reset();
    EXPECT_FALSE(once.get_done());
    EXPECT_EQ(once.speed, 1.0);
    ActionElem never("x", nullptr, -1);
    EXPECT_EQ(never.adv(), 0.0);
}

TEST(ThinkLinkTest, DoneResetAndLinks) {
    ThinkLink empty(std::make_shared<dynamic::Array>());
    EXPECT_TRUE(empty.done());
    EXPECT_FALSE(empty.getLink(true));
    EXPECT_FALSE(empty.getLink(false));
    ThinkLink none(nullptr);  // made by name without a list
    EXPECT_TRUE(none.done());
    none.reset();
    auto a = std::make_shared<ThinkLink>(nullptr);
    auto b = std::make_shared<ThinkLink>(nullptr);
    empty.makeLink(true, a);
    empty.makeLink(true, b);
    EXPECT_EQ(empty.getLink(true), b);
    EXPECT_FALSE(empty.getLink(false));
    auto acts = std::make_shared<dynamic::Array>();
    auto act = std::make_shared<ActionElem>("x", nullptr, 2);
    acts->push_back(Dynamic(act));
    ThinkLink one(acts);
    EXPECT_EQ(one.actions, acts);  // the list itself
    act->adv();
    EXPECT_FALSE(one.done());
    act->adv();
    EXPECT_TRUE(one.done());
    one.reset();
    EXPECT_EQ(act->time, 0.0);
}

TEST(EnemyScriptPathTest, PathRuleAndRefusedNames) {
    struct Case {
        const char* cwd;
        const char* expected;
    };
    for (const auto& c : {Case{"C:/proj/export/windows/bin", "C:/proj/assets/hscript/a-b.hx"},
                          Case{"C:\\proj\\export\\windows\\bin", "C:/proj/assets/hscript/a-b.hx"},
                          Case{"C:/proj//export/./windows/x/../bin/", "C:/proj/assets/hscript/a-b.hx"},
                          Case{"C:/proj", "/assets/hscript/a-b.hx"},
                          Case{"/home/u/run/export/game/bin", "/home/u/run/assets/hscript/a-b.hx"}})
        EXPECT_EQ(EnemyScript::pathBack(c.cwd, "assets/hscript/a-b.hx", 4), c.expected) << c.cwd;
    // A climb past the root stops there, however many levels are asked for.
    EXPECT_EQ(EnemyScript::pathBack("/home/u", "x.hx", 2147483647), "/x.hx");
    for (const char* bad : {"../x", "a/../../etc/passwd", "..\\x", "/etc/passwd", "\\x", "C:/x", ""})
        EXPECT_THROW(EnemyScript::checkName(bad), std::invalid_argument) << bad;
    EXPECT_NO_THROW(EnemyScript::checkName("bat-red-sprite"));
    // Refused before any file is looked for.
    EXPECT_THROW(EnemyScript("../../../../etc/hostname"), std::invalid_argument);
}

// A working directory three levels below a temporary root whose assets/hscript holds the
// scripts a test writes.
class ScriptDirTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        saved = fs::current_path();
        root = fs::temp_directory_path() / ("vantor-scripts-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "export/game/bin");
        fs::create_directories(root / "assets/hscript");
        fs::current_path(root / "export/game/bin");
        write("Toolbelt.hx", "function twice(a) { return a[0] * 2; }\n");
    }
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(root);
        EnemyTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / "assets/hscript" / name, std::ios::binary) << text;
    }
    fs::path saved;
    fs::path root;
};

TEST_F(ScriptDirTest, HookDefaultsAndCallsByName) {
    write("plain.hx", "var n = 0;\nfunction bump(a) { n = n + a[0]; return n; }\nbump([5]);\n");
    EnemyScript s("plain");
    const Dynamic list = Dynamic::array({Dynamic(2)});
    EXPECT_EQ(s.callHook(s.preShoot, "preShoot", list), Dynamic(true));
    EXPECT_EQ(s.callHook(s.onDeath, "onDeath", list), Dynamic(true));
    EXPECT_EQ(s.callHook(s.onHit, "onHit", list).toFloat(), 0.0);
    EXPECT_TRUE(s.callHook(s.update, "update", list).isNull());
    EXPECT_TRUE(s.doFunc("nothingHere", list).isNull());
    // The top level ran its own call during construction.
    EXPECT_EQ(s.doFunc("bump", list), Dynamic(7));
    EXPECT_EQ(s.funcMap, s.interp->variables);
    EXPECT_EQ(Toolbelt::f("twice", Dynamic::array({Dynamic(21)})), Dynamic(42));
    // A second script does not read the Toolbelt again: the same map.
    const auto map = Toolbelt::map;
    write("Toolbelt.hx", "this is not read again");
    EnemyScript s2("plain");
    EXPECT_EQ(Toolbelt::map, map);
}

TEST_F(ScriptDirTest, ToolbeltFailuresAreReportedAndRetried) {
    write("plain.hx", "function f(a) { return 1; }\n");
    fs::remove(root / "assets/hscript/Toolbelt.hx");
    try {
        EnemyScript s("plain");
        FAIL() << "no Toolbelt";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Toolbelt.hx"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Toolbelt::f("twice", Dynamic::array({})), dynamic::Error);
    write("Toolbelt.hx", "function broken(a) { return ; ; }\nfunction (\n");
    try {
        EnemyScript s("plain");
        FAIL() << "broken Toolbelt";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Toolbelt.hx could not be set up"), std::string::npos) << what;
        EXPECT_NE(what.find("Toolbelt.hx:"), std::string::npos) << what;
    }
    EXPECT_EQ(Toolbelt::script, "");
    write("Toolbelt.hx", "function twice(a) { return a[0] * 2; }\n");
    EnemyScript ok("plain");
    EXPECT_EQ(Toolbelt::f("twice", Dynamic::array({Dynamic(4)})), Dynamic(8));
    // An empty Toolbelt is read again by every script.
    Toolbelt::reset();
    write("Toolbelt.hx", "");
    EnemyScript e1("plain");
    const auto first = Toolbelt::map;
    EnemyScript e2("plain");
    EXPECT_NE(Toolbelt::map, first);
}

TEST_F(ScriptDirTest, ScriptErrorsNameTheScriptAndTheLine) {
    write("syntax.hx", "function f(a) {\n  return (1 + ;\n}\n");
    write("fault.hx", "var x = null;\n\nvar y = x.field.deeper;\n");
    write("hook.hx", "var update = 5;\n");
    try {
        EnemyScript s("syntax");
        FAIL();
    } catch (const hscript::SyntaxError& e) {
        EXPECT_EQ(e.script(), "syntax.hx");
        EXPECT_EQ(e.line(), 2);
    }
    try {
        EnemyScript s("fault");
        FAIL();
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(e.script(), "fault.hx");
        EXPECT_EQ(e.line(), 3);
    }
    EXPECT_THROW(EnemyScript("missing"), std::runtime_error);
    EnemyScript h("hook");
    try {
        h.callHook(h.update, "update", Dynamic::array({}));
        FAIL();
    } catch (const dynamic::Error& e) {
        EXPECT_NE(std::string(e.what()).find("hook.hx"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"update\""), std::string::npos) << e.what();
    }
}

TEST_F(ScriptDirTest, RunawayScriptsEndOnTheGamesBudgetsNamingScriptAndLine) {
    // Without budgets a hook with an endless loop hung the game, and a growing string took
    // gigabytes before a bare allocation failure.
    write("spin.hx", "var n = 0;\nfunction update(a) {\n  while (true) n++;\n}\n"
                     "function onHit(a) {\n  var s = 'x';\n  while (true) s = s + s;\n}\n");
    EnemyScript s("spin");
    struct Case {
        const Dynamic* hook;
        const char* name;
        std::string fault;
    };
    const Case cases[] = {
        {&s.update, "update", "spin.hx:3: the script ran past its budget of 2000000 steps"},
        {&s.onHit, "onHit", "spin.hx:7: the script passed its memory budget of 67108864 bytes"},
    };
    for (const auto& c : cases) {
        try {
            s.callHook(*c.hook, c.name, Dynamic::array({}));
            ADD_FAILURE() << c.name << " returned";
        } catch (const hscript::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.fault);
        }
    }
}

TEST_F(ScriptDirTest, GridWalksCountTowardTheStepBudgetTileByTile) {
    // A grid's setRect or saveToString over four million tiles took one step, so a loop of them
    // held the game for hours within the budget. Each tile walked is a step now.
    write("grid.hx",
          "var g = new rovurivo.masks.Grid(32768, 32768, 16, 16);\n"
          "function update(a) {\n  while (true) g.setRect(0, 0, 2048, 2048, true);\n}\n"
          "function onHit(a) {\n  while (true) g.saveToString();\n}\n"
          "function onDeath(a) {\n  g.setRect(0, 0, 100, 100, true);\n  return g.getTile(99, 99);\n}\n"
          // A text of a thousand tiles with a separator of 1 MiB was a gigabyte made in one call.
          "function escape(a) {\n  var w = 'x';\n  for (i in 0...20) w += w;\n"
          "  return new rovurivo.masks.Grid(64, 16, 1, 1).saveToString(w).length;\n}\n");
    EnemyScript s("grid");
    EXPECT_TRUE(s.callHook(s.onDeath, "onDeath", Dynamic::array({})).toBool());
    // The second runs in the same engine step, on what the first left of the step's shared budget.
    for (const auto& [hook, name, fault] :
         {std::tuple{&s.update, "update", "grid.hx:3: the script ran past its budget of 2000000 steps"},
          std::tuple{&s.onHit, "onHit", "grid.hx:6: the scripts together ran past their budget of 4000000 steps per frame"}}) {
        const auto started = std::chrono::steady_clock::now();
        try {
            s.callHook(*hook, name, Dynamic::array({}));
            ADD_FAILURE() << name << " returned";
        } catch (const hscript::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), fault);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << name;
    }
    step();
    try {
        s.callHook(s.escape, "escape", Dynamic::array({}));
        ADD_FAILURE() << "escape returned";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "grid.hx:15: the script ran past its budget of 2000000 steps");
    }
}

TEST_F(ScriptDirTest, MasksAScriptShapesStayWithinBoundsAndBudget) {
    // An image scaled by 800 made its mask lay out a bitmap of 64 million pixels at every update;
    // a sloped grid's box test walked a million tiles for one step, so a loop of them held the
    // game for hours within the budget.
    write("shape.hx",
          "function update(a) {\n  a[0].scale = 800;\n  return new rovurivo.masks.Imagemask(a[0]);\n}\n"
          "var g = new rovurivo.masks.SlopedGrid(1024, 1024, 1, 1);\n"
          "function onHit(a) {\n  while (true) g.collideBox(0, 0, 1024, 1024, 0, 0);\n}\n");
    EnemyScript s("shape");
    auto pixels = platform::display::BitmapData::create(10, 10, true, 0xFF000000);
    auto image = rovurivo::graphics::Image::create(
        rovurivo::graphics::atlas::AtlasData::create(pixels)->createRegion(rovurivo::math::Rectangle(0, 0, 10, 10)));
    EXPECT_EQ(testsupport::errorOf([&] { s.callHook(s.update, "update", Dynamic::array({Dynamic(image)})); }),
              "shape.hx:3: Imagemask: the image's bounds (0, 0, 8000, 8000) at scale 800 (scaleX 1, scaleY 1) make a "
              "bitmap of 8000 x 8000 pixels, more than a mask may hold (4194304 pixels, 16384 on a side).");
    step();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(testsupport::errorOf([&] { s.callHook(s.onHit, "onHit", Dynamic::array({})); }),
              "shape.hx:7: the script ran past its budget of 2000000 steps");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// A script hands an entity an image mask whose image it has grown past what a mask may hold:
// whichever way the entity is given the mask, the script gets the error naming its file and line,
// and the entity keeps the mask and the box it had.
TEST_F(ScriptDirTest, AnImageMaskRefusedByItsBoundsLeavesTheEntitysMask) {
    auto pixels = platform::display::BitmapData::create(10, 10, true, 0xFF000000);
    int n = 0;
    for (const auto& [take, what] : {std::pair{"a[0].mask = m", "Cannot write \"mask\" of rovurivo.Entity: "},
                                     std::pair{"a[0].set_mask(m)", "Cannot write \"mask\" of rovurivo.Entity: "},
                                     std::pair{"m.parent = a[0]", "Cannot write \"parent\" of rovurivo.Mask: "}}) {
        const std::string name = "take" + std::to_string(n++);
        write(name + ".hx", std::string("function update(a) {\n  var m = new rovurivo.masks.Imagemask(a[1]);\n"
                                     "  a[1].scale = 800;\n  ") +
                             take + ";\n}\n");
        EnemyScript s(name);
        auto image = rovurivo::graphics::Image::create(
            rovurivo::graphics::atlas::AtlasData::create(pixels)->createRegion(rovurivo::math::Rectangle(0, 0, 10, 10)));
        auto box = std::make_shared<rovurivo::masks::Hitbox>(5, 7, -1, -2);
        auto e = std::make_shared<rovurivo::Entity>(0, 0, nullptr, box);
        EXPECT_EQ(testsupport::errorOf([&] { s.callHook(s.update, "update", Dynamic::array({Dynamic(e), Dynamic(image)})); }),
                  name + ".hx:4: " + what + "Imagemask: the image's bounds (0, 0, 8000, 8000) at scale 800 (scaleX 1, scaleY 1) "
                  "make a bitmap of 8000 x 8000 pixels, more than a mask may hold (4194304 pixels, 16384 on a side).")
            << take;
        EXPECT_EQ(e->get_mask(), box) << take;
        EXPECT_EQ(box->get_parent(), e.get()) << take;
        EXPECT_EQ(e->width, 5) << take;
        EXPECT_EQ(e->height, 7) << take;
        EXPECT_EQ(e->originX, 1) << take;
        EXPECT_EQ(e->originY, 2) << take;
    }
}

// A wall a billion pixels long whose mask (an empty grid) meets nothing, of type "wall", at (x, y).
std::shared_ptr<rovurivo::Entity> emptyWall(double x, double y) {
    auto wall = std::make_shared<rovurivo::Entity>(x, y);
    wall->set_mask(std::make_shared<rovurivo::masks::Grid>(1000000000, 10, 1000000, 10));
    wall->setHitbox(1000000000, 10);
    wall->set_type("wall");
    return wall;
}

TEST_F(ScriptDirTest, LongMovesAndShapesCountTowardTheStepBudget) {
    // A move walked a test per pixel: ten million took 1.5 s, a billion minutes, for one step.
    // Where no box of the solid types can be met it is crossed at once; through a box, each
    // test is charged. A circle of a million segments took 0.2 s and 120 MiB for one step.
    write("far.hx",
          "function update(a) {\n  a[0].moveBy(1000000000, 0, 'wall', true);\n  return a[0].x;\n}\n"
          "function onHit(a) {\n  a[1].moveBy(1000000000, 0, 'wall', true);\n}\n"
          "function onDeath(a) {\n  new rovurivo.utils.DrawContext().circle(0, 0, 5, 10000000);\n}\n");
    EnemyScript s("far");
    addEntity(emptyWall(0, 0));
    auto clear = addEntity(std::make_shared<rovurivo::Entity>(0.5, 100.0));
    auto inside = addEntity(std::make_shared<rovurivo::Entity>(0.5, 0.0));
    clear->setHitbox(10, 10);
    inside->setHitbox(10, 10);
    const Dynamic movers = Dynamic::array({Dynamic(clear), Dynamic(inside)});
    step();
    EXPECT_EQ(s.callHook(s.update, "update", movers), Dynamic(1000000000.5));
    struct Case {
        const Dynamic* hook;
        const char* name;
        const char* fault;
    };
    for (const Case c : {Case{&s.onHit, "onHit", "far.hx:6: the script ran past its budget of 2000000 steps"},
                         Case{&s.onDeath, "onDeath", "far.hx:9: the script ran past its budget of 2000000 steps"}}) {
        step();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(testsupport::errorOf([&] { s.callHook(*c.hook, c.name, movers); }), c.fault);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << c.name;
    }
    EXPECT_GT(inside->get_x(), 1000);  // as far as its budget took it
}

TEST_F(ScriptDirTest, ACurveMadeByAScriptCountsItsSamples) {
    // Ten million samples took 2.7 s and 280 MiB for one `new`, one step.
    write("bez.hx",
          "function update(a) {\n  return new renderFunctions.DiscreteBezier([{x: 0, y: 0}, {x: 3, y: 4}], 10000000);\n}\n"
          "function onHit(a) {\n  var b = new renderFunctions.DiscreteBezier([{x: 0, y: 0}, {x: 3, y: 4}], 8);\n"
          "  return b.generateSteps(4).length + b.curveLength;\n}\n"
          "function onDeath(a) {\n  var b = new renderFunctions.DiscreteBezier([{x: 0, y: 0}, {x: 3, y: 4}], 8);\n"
          "  return b.generateSteps(10000000);\n}\n");
    GameSetup::registerClasses(dynamic::Registry::global());
    EnemyScript s("bez");
    EXPECT_EQ(s.callHook(s.onHit, "onHit", Dynamic::array({})), Dynamic(10.0));
    for (const auto& [hook, name, line] : {std::tuple{&s.update, "update", 2}, std::tuple{&s.onDeath, "onDeath", 10}}) {
        step();
        try {
            s.callHook(*hook, name, Dynamic::array({}));
            ADD_FAILURE() << name << " returned";
        } catch (const hscript::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), "bez.hx:" + std::to_string(line) + ": the script ran past its budget of 2000000 steps");
        }
    }
}

TEST_F(ScriptDirTest, ZazWalksOverAScriptsArrayCountTowardTheStepBudget) {
    // Over an array of a quarter million elements, indexOf and next took a millisecond a call
    // and shuffle some fifty, each one step, so a loop of them held the game for an hour within
    // the budget; frames(0, 2147483647) built two billion numbers at once, and insertSortedKey
    // moved the elements after its place uncounted.
    write("zaz.hx",
          "var a = [0];\nfor (i in 0...18) a = a.concat(a);\n"
          "function update(x) {\n  while (true) ZAZ.indexOf(a, -1);\n}\n"
          "function onHit(x) {\n  while (true) ZAZ.next(-1, a);\n}\n"
          "function onDeath(x) {\n  while (true) ZAZ.shuffle(a);\n}\n"
          "function escape(x) {\n  return ZAZ.frames(0, 2147483647).length;\n}\n"
          "function preShoot(x) {\n  return ZAZ.indexOf([4, 5, 6], 6) + ZAZ.frames(0, 6, 1).length + ZAZ.prev(4, [4, 5]);\n}\n"
          // Each insertion at the front of a growing array moved all of it, one step a call.
          "function shoot(x) {\n  var b = [];\n  while (true) ZAZ.insertSortedKey(b, 1, Math.max);\n}\n");
    EnemyScript s("zaz");
    EXPECT_EQ(s.callHook(s.preShoot, "preShoot", Dynamic::array({})), Dynamic(2 + 4 + 5));
    for (const auto& [hook, name, line] : {std::tuple{&s.update, "update", 4}, std::tuple{&s.onHit, "onHit", 7},
                                           std::tuple{&s.onDeath, "onDeath", 10}, std::tuple{&s.escape, "escape", 13},
                                           std::tuple{&s.shoot, "shoot", 20}}) {
        step();
        const auto started = std::chrono::steady_clock::now();
        try {
            s.callHook(*hook, name, Dynamic::array({}));
            ADD_FAILURE() << name << " returned";
        } catch (const hscript::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), "zaz.hx:" + std::to_string(line) + ": the script ran past its budget of 2000000 steps");
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << name;
    }
}

TEST_F(ScriptDirTest, AllScriptsShareOneStepBudgetPerFrame) {
    // The step budget was per call: fifty enemies just under it took 0.6 s a frame. Every
    // script's runs in one engine step now draw on one budget, refilled each step.
    write("busy.hx", "function update(a) {\n  var n = 0;\n  while (n < 300000) n++;\n  return n;\n}\n");
    std::vector<std::unique_ptr<EnemyScript>> scripts;
    for (int i = 0; i < 3; ++i) scripts.push_back(std::make_unique<EnemyScript>("busy"));
    step();
    auto frame = [&] {
        for (const auto& s : scripts) s->callHook(s->update, "update", Dynamic::array({}));
    };
    try {
        frame();
        ADD_FAILURE() << "the frame's budget held";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "busy.hx:3: the scripts together ran past their budget of 4000000 steps per frame");
    }
    step();
    EXPECT_EQ(scripts[0]->callHook(scripts[0]->update, "update", Dynamic::array({})), Dynamic(300000));
}

// Three scripts that record every hook they run, in order, in the enemy's store.
class ScriptEnemyTest : public ScriptDirTest {
protected:
    void SetUp() override {
        ScriptDirTest::SetUp();
        addPicture("graphics/enemies/test.png", 96, 32);
        makePlayer(0, 0);
        player->active = false;
        scene->camera->y = 0;
        for (const char* who : {"main", "kind", "sprite"}) {
            std::string s = "function log(e, what) { e.storageNew(\"log\", []); e.storageGet(\"log\").push(what); }\n";
            for (const char* hook : {"start", "update", "escape", "shoot", "remove"})
                s += std::string("function ") + hook + "(a) { log(a[0], \"" + who + "." + hook + "\"); " +
                     (std::string(hook) == "start" && std::string(who) == "sprite"
                          ? "a[0].makeSprite([{name: \"m\", mapFile: \"graphics/enemies/test.png\", frameWidth: 32}]); a[0].animate(\"m\"); "
                          : "") +
                     "}\n";
            s += std::string("function onHit(a) { log(a[0], \"") + who + ".onHit\"); return " +
                 (std::string(who) == "main" ? "a[0].storageGet(\"damage\")" : "99") + "; }\n";
            s += std::string("function onDeath(a) { log(a[0], \"") + who + ".onDeath\"); " +
                 (std::string(who) == "main" ? "a[0].storageNew(\"deaths\", 0); var d = a[0].storageGet(\"deaths\") + 1; a[0].storageOld(\"deaths\", d); return d >= 4; "
                                             : "return false; ") +
                 "}\n";
            s += std::string("function preShoot(a) { log(a[0], \"") + who + ".preShoot\"); return " +
                 (std::string(who) == "sprite" ? "true" : "false") + "; }\n";
            s += std::string("function act(a) { log(a[0], \"") + who + ".act \" + a[a.length - 1]); return a[1]; }\n";
            s += std::string("function own(a) { log(a[0], \"") + who + ".own\"); return " +
                 (std::string(who) == "main" ? "false" : "null") + "; }\n";
            s += std::string("function main(a) { log(a[0], \"") + who + ".main \" + a[2]); }\n";
            const std::string file = std::string(who) == "main" ? "k-v.hx" : std::string(who) == "kind" ? "k.hx" : "k-v-sprite.hx";
            write(file, s);
        }
        write("Toolbelt.hx", "function eGetDodge(a) { return a[0].storageGet(\"dodge\"); }\n");
    }
    std::shared_ptr<Enemy> makeEnemy() {
        return dynamic::create("entities.enemies.Enemy", {Dynamic(level), Dynamic(0.0), Dynamic(300.0), "k", "v"})
            .asObject<Enemy>();
    }
    std::vector<std::string> takeLog(Enemy& e) {
        std::vector<std::string> out;
        if (auto a = e.storageGet("log").asArray())
            for (const auto& v : *a) out.push_back(v.toString());
        e.storageKill("log");
        return out;
    }
    using Log = std::vector<std::string>;
};

TEST_F(ScriptEnemyTest, HooksRunInTheirOrderPerOperation) {
    auto e = makeEnemy();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->get_type(), "enemy");
    EXPECT_EQ(e->get_layer(), 1);
    EXPECT_EQ(e->enemyType, EnemyType::UNTYPED);
    addEntity(e);
    EXPECT_EQ(e->hp, 2);
    EXPECT_EQ(takeLog(*e), (Log{"sprite.start", "kind.start", "main.start"}));
    step();
    EXPECT_EQ(takeLog(*e), (Log{"main.update", "kind.update", "sprite.update"}));
    e->storageNew("damage", 0);
    e->onHit(player);
    EXPECT_EQ(takeLog(*e), (Log{"main.onHit", "sprite.onHit", "kind.onHit"}));
    EXPECT_EQ(e->hp, 2);  // the main hook's 0 costs nothing
    e->isShooting = true;
    step();
    EXPECT_EQ(takeLog(*e), (Log{"main.update", "kind.update", "sprite.update", "main.preShoot", "sprite.preShoot",
                                "main.shoot", "kind.shoot", "sprite.shoot"}));
    EXPECT_FALSE(e->isShooting);
    e->isEscaping = true;
    step();
    EXPECT_EQ(takeLog(*e), (Log{"main.update", "kind.update", "sprite.update", "main.escape", "kind.escape",
                                "sprite.escape"}));
    EXPECT_EQ(e->get_scene(), scene.get());  // still on screen
}

TEST_F(ScriptEnemyTest, MovementIsTheDropOfTheMotionValuesPlusTheLevelSpeed) {
    auto e = addEntity(makeEnemy());
    game->levelSpeed = 8;
    const double x0 = e->get_x(), y0 = e->get_y();
    e->pushAction("push", Dynamic::array({}), 5);
    // No script defines "push": the queue runs it and nothing happens.
    step();
    EXPECT_EQ(e->dx, 0);
    EXPECT_EQ(e->dy, 0);
    EXPECT_NEAR(e->get_y() - y0, 8, 1e-9);
    e->mainScript->update = Dynamic(dynamic::makeFunction("u", [](dynamic::Args a) {
        auto self = dynamic::arg(a, 0).asArray()->at(0);
        dynamic::set(self, "vx", Dynamic(dynamic::get(self, "vx").toFloat() - 3));
        return Dynamic();
    }));
    step();
    EXPECT_EQ(e->dx, 3);
    EXPECT_NEAR(e->get_x() - x0, 3, 1e-9);
}

TEST_F(ScriptEnemyTest, HitsCostHitPointsWithABlinkingGuard) {
    auto e = addEntity(makeEnemy());
    e->hpMax = 100;
    scene->remove(e);
    scene->updateLists();
    addEntity(e);
    EXPECT_EQ(e->hp, 100);
    e->storageNew("damage", 1.5);
    std::vector<int> lossFrames;
    for (int f = 0; f < 25; ++f) {
        const double before = e->hp;
        e->onHit(player);  // a lasting touch
        if (e->hp < before) lossFrames.push_back(f);
        step();
        if (f == 0) {
            EXPECT_FALSE(e->get_graphic()->get_visible());
        }
        if (f == 1) {
            EXPECT_TRUE(e->get_graphic()->get_visible());
        }
    }
    EXPECT_EQ(lossFrames, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(e->hp, 100 - 4.5);
    e->storageOld("damage", -1);
    e->invFrames = 0;
    e->onHit(player);
    EXPECT_EQ(e->invFrames, 0);
}

TEST_F(ScriptEnemyTest, DeathWaitsForTheMainOnDeathAndRunsOnce) {
    auto e = addEntity(makeEnemy());
    e->hp = 0;
    int frames = 0;
    while (e->get_scene() && frames < 10) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(e->dying);
    EXPECT_EQ(e->storageGet("deaths").toInt(), 0);  // the store went with the enemy
    e->die();
    e->die(true, Dynamic(5));
}

TEST_F(ScriptEnemyTest, BrainVerdictsSuccessorsAndTheQueue) {
    auto e = addEntity(makeEnemy());
    takeLog(*e);
    // A main link whose action returns false in one script only keeps the verdict true.
    auto a = e->tlNew(Dynamic());
    auto t = std::make_shared<ThinkLink>(std::make_shared<dynamic::Array>());
    auto f = std::make_shared<ThinkLink>(std::make_shared<dynamic::Array>());
    e->tlPushAct(Dynamic(), "own", Dynamic::array({Dynamic(e)}), 1);
    a->makeLink(true, t);
    a->makeLink(false, f);
    e->whenLiving();
    EXPECT_EQ(e->mainBrain, t);
    // All three false: the false successor.
    auto b = e->tlNew(Dynamic());
    e->tlPushAct(Dynamic(), "act", Dynamic::array({Dynamic(e), Dynamic(false)}), 1);
    b->makeLink(true, t);
    b->makeLink(false, f);
    e->whenLiving();
    EXPECT_EQ(e->mainBrain, f);
    // An empty link with no successor: the main thinking stops.
    e->whenLiving();
    EXPECT_FALSE(e->mainBrain);
    // A link that is its own successor starts again from 0.
    auto c = e->tlNew(Dynamic());
    e->tlPushAct(Dynamic(), "act", Dynamic::array({Dynamic(e), Dynamic(true)}), 2);
    c->makeLink(true, c);
    takeLog(*e);
    for (int i = 0; i < 3; ++i) e->whenLiving();
    EXPECT_EQ(takeLog(*e), (Log{"main.act 0", "sprite.act 0", "kind.act 0", "main.act 0.5", "sprite.act 0.5",
                                "kind.act 0.5", "main.act 0", "sprite.act 0", "kind.act 0"}));
    // Side links, names and the blacklist.
    auto s1 = e->tlNew(Dynamic("side"), true);
    auto s2 = e->tlNew(Dynamic("side"), true);
    EXPECT_NE(s1, s2);
    EXPECT_EQ(e->tlGet(Dynamic("side")), s1);
    EXPECT_EQ(e->brainBlacklist->size(), 2u);
    EXPECT_EQ(e->tlGet(Dynamic("nope")), e->mainBrain);
    e->brainFlush();
    EXPECT_FALSE(e->brain->exists("side"));
    // The queue: nextAction leaves the standing "main" action, called with progress 0.
    e->nextAction();
    ASSERT_EQ(e->actions->size(), 1u);
    takeLog(*e);
    e->mainBrain = nullptr;
    step();
    EXPECT_EQ(takeLog(*e), (Log{"main.update", "kind.update", "sprite.update", "main.main 0", "kind.main 0",
                                "sprite.main 0"}));
    e->pushAction("x", Dynamic::array({}), 1);
    e->pushAction("y", Dynamic::array({}), 1);
    e->pileAction("z", Dynamic::array({}), 1);
    EXPECT_EQ(e->actions->at(0).asArray()->size(), 2u);
    e->nextAction();
    EXPECT_EQ(e->actions->size(), 2u);
    e->forceAction("w", Dynamic::array({}), 1);
    EXPECT_EQ(e->actions->size(), 1u);
    // The store.
    e->storageNew("k", 1);
    e->storageNew("k", 2);
    e->storageOld("missing", 3);
    EXPECT_EQ(e->storageGet("k"), Dynamic(1));
    EXPECT_TRUE(e->storageGet("missing").isNull());
}

// A damage or a dodge distance that is no number fails naming the script and the function,
// where it used to count as no damage, or as a dodge to a place that is no number.
// The move an enemy makes by the speeds its scripts set walks after their hooks, in the host: a
// speed of a hundred million through a box that meets nothing took seconds a frame. Its tests
// take from the frame's budget of the scripts, and past it the move fails naming the script.
TEST_F(ScriptEnemyTest, AMoveByItsScriptsSpeedsTakesFromTheFramesBudget) {
    auto e = addEntity(makeEnemy());
    addEntity(emptyWall(-500000000, e->get_y()));
    e->detectThese = {"wall"};
    e->mainScript->update = Dynamic(dynamic::makeFunction("u", [](dynamic::Args a) {
        auto self = dynamic::arg(a, 0).asArray()->at(0);
        dynamic::set(self, "vx", Dynamic(dynamic::get(self, "vx").toFloat() - 100000000));
        return Dynamic();
    }));
    // Past the wall's box the move is crossed at once.
    e->set_x(500000010.0);
    step();
    EXPECT_NEAR(e->get_x(), 600000010.0, 1e-6);
    e->set_x(0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(testsupport::errorOf([&] { step(); }),
              "k-v.hx: the enemy's move by its vx and vy: the scripts together ran past their budget of 4000000 steps "
              "per frame");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(ScriptEnemyTest, AResultUsedAsANumberMustBeOne) {
    auto e = addEntity(makeEnemy());
    e->storageNew("damage", "lots");
    const std::string hit = testsupport::errorOf([&] { e->onHit(player); });
    EXPECT_EQ(hit, "k-v.hx: the hook \"onHit\" returned lots, not a number");
    e->storageOld("damage", Dynamic());
    e->onHit(player);  // null counts as 0
    EXPECT_EQ(e->hp, e->hpMax);
    e->enemyType = EnemyType::FLYING;
    e->storageNew("dodge", Dynamic::array({Dynamic(1)}));
    EXPECT_EQ(testsupport::errorOf([&] { e->whenLiving(); }), "Toolbelt.hx: \"eGetDodge\" returned [1], not a number");
    EXPECT_FALSE(e->brain->exists("dodge"));
    e->removed();
}

TEST_F(ScriptEnemyTest, FlyingEnemiesDodgeOnTheToolbeltsWord) {
    auto e = addEntity(makeEnemy());
    e->storageNew("dodge", 0);
    e->whenLiving();
    EXPECT_FALSE(e->brain->exists("dodge"));  // an untyped enemy is never asked
    e->enemyType = EnemyType::FLYING;
    e->whenLiving();
    EXPECT_FALSE(e->brain->exists("dodge"));
    e->storageOld("dodge", 5);
    e->vx = 1.5;
    e->whenLiving();
    ASSERT_TRUE(e->brain->exists("dodge"));
    auto link = e->brain->get("dodge").asObject<ThinkLink>();
    auto act = link->actions->at(0).asObject<ActionElem>();
    EXPECT_EQ(act->action, "moveEaseChild");
    EXPECT_EQ(act->speed, 0.1);
    ASSERT_EQ(act->args->size(), 5u);
    EXPECT_EQ(act->args->at(0).asObject<Enemy>(), e);
    EXPECT_EQ(act->args->at(1), Dynamic(1.5));
    EXPECT_EQ(act->args->at(2), Dynamic(0.0));
    EXPECT_EQ(act->args->at(3), Dynamic(5.0));
    EXPECT_TRUE(act->args->at(4).isInt());
    int frames = 1;
    while (e->brain->exists("dodge") && frames < 50) {
        e->whenLiving();
        ++frames;
        // While a dodge runs no second one starts.
        if (e->brain->exists("dodge")) {
            EXPECT_EQ(e->brain->get("dodge").asObject<ThinkLink>(), link);
        }
    }
    EXPECT_EQ(frames, 11);
}

TEST_F(ScriptEnemyTest, EscapeOutOfViewAndTheSweepReachesOnlyEnemiesInTheGame) {
    auto e = addEntity(makeEnemy());
    e->set_y(100000);  // far out of view
    takeLog(*e);
    scenes::GameScene::sweepCall.invoke();
    EXPECT_EQ(takeLog(*e), (Log{"main.escape", "kind.escape", "sprite.escape", "main.remove", "kind.remove",
                                "sprite.remove"}));
    scene->updateLists();
    EXPECT_EQ(e->get_scene(), nullptr);
    // Once out of the scene the enemy is no longer swept.
    EXPECT_TRUE(scenes::GameScene::sweepCall.callbacks.empty());
    scenes::GameScene::sweepCall.invoke();
    EXPECT_TRUE(takeLog(*e).empty());
    // Freed without ever joining a scene, it unbinds itself too.
    {
        auto other = makeEnemy();
        EXPECT_EQ(scenes::GameScene::sweepCall.callbacks.size(), 1u);
    }
    EXPECT_TRUE(scenes::GameScene::sweepCall.callbacks.empty());
}

TEST_F(ScriptEnemyTest, AnEnemyWhoseBrainHoldsItselfIsFreedWithItsScene) {
    std::weak_ptr<Enemy> gone;
    {
        auto e = makeEnemy();
        gone = e;
        auto loop = e->tlNew(Dynamic());
        e->tlPushAct(Dynamic(), "act", Dynamic::array({Dynamic(e), Dynamic(true)}), 5);
        loop->makeLink(true, loop);
        e->storageNew("me", Dynamic(e));
        auto other = std::make_shared<rovurivo::Scene>();
        other->add(e);
        other->updateLists();
        ASSERT_EQ(e->get_scene(), other.get());
    }
    EXPECT_TRUE(gone.expired());
    // Leaving a scene frees it as well.
    {
        auto e = addEntity(makeEnemy());
        gone = e;
        auto loop = e->tlNew(Dynamic());
        e->tlPushAct(Dynamic(), "act", Dynamic::array({Dynamic(e), Dynamic(true)}), 5);
        loop->makeLink(true, loop);
        scene->remove(e);
        scene->updateLists();
    }
    EXPECT_TRUE(gone.expired());
}

// An enemy out of every scene can still be reached by name, and a call that runs its start
// again (whose hook keeps the enemy, as an authored brain's actions do), queues its main action
// or stores it in its own store makes it hold itself anew. One that has left its scene is let
// go of with the scene running when it left; one a script made and never added, with the scene
// running when it was made.
TEST_F(ScriptEnemyTest, AnEnemyOutOfEverySceneThatHoldsItselfIsFreedWithTheRunningScene) {
    for (const bool left : {true, false})
        for (const char* call : {"added", "nextAction", "storageNew"}) {
            SCOPED_TRACE(std::string(call) + (left ? " after leaving" : " never added"));
            std::weak_ptr<Enemy> gone;
            {
                auto e = makeEnemy();
                gone = e;
                if (left) {
                    addEntity(e);
                    scene->remove(e);
                    scene->updateLists();
                }
                ASSERT_EQ(e->get_scene(), nullptr);
                const Dynamic me(e);
                e->mainScript->start = Dynamic(dynamic::makeFunction("start", [](dynamic::Args a) {
                    const Dynamic self = (*dynamic::arg(a, 0).asArray())[0];
                    dynamic::call(self, "storageNew", {Dynamic("kept"), self});
                    return Dynamic();
                }));
                std::vector<Dynamic> args;
                if (std::string(call) == "storageNew") args = {Dynamic("me"), me};
                dynamic::call(me, call, dynamic::Args(args));
            }
            EXPECT_FALSE(gone.expired()) << "it holds itself while the scene runs";
            engine->set_scene(std::make_shared<rovurivo::Scene>());
            engine->checkScene();
            EXPECT_TRUE(gone.expired()) << "freed as the scene ends";
            scene = engine->get_scene();
        }
}

// The enemy's guard is no signal of the scene's: a script that clears the scene's signals by
// name leaves the enemies in it working, and their scene's end still frees them.
TEST_F(ScriptEnemyTest, ClearingTheScenesSignalsByNameLeavesItsEnemiesWorking) {
    std::weak_ptr<Enemy> gone;
    {
        auto e = addEntity(makeEnemy());
        gone = e;
        e->storageNew("me", Dynamic(e));
        takeLog(*e);
        for (const char* signal : {"onResize", "preUpdate", "postUpdate", "preRender", "postRender"})
            dynamic::call(dynamic::get(Dynamic(scene), signal), "clear", {});
        dynamic::set(Dynamic(scene), "onResize", dynamic::create("rovurivo.Signal0", {}));
        step(2);
        EXPECT_FALSE(e->mainScript->funcMap->items().empty()) << "its scripts' variables are kept";
        EXPECT_EQ(e->storageGet("me").asObject<Enemy>(), e);
        EXPECT_EQ(takeLog(*e), (Log{"main.update", "kind.update", "sprite.update", "main.update", "kind.update",
                                    "sprite.update"}));
    }
    engine->set_scene(std::make_shared<rovurivo::Scene>());
    engine->checkScene();
    scene = engine->get_scene();
    EXPECT_TRUE(gone.expired());
}

// A game scene builds its level while another scene runs, and the level's script-driven
// enemies are the game scene's: the end of the scene running as they were built leaves their
// scripts as they are, and the game scene's end lets go of one that holds itself before the
// view ever reached it.
TEST_F(EnemyTest, TheLevelsEnemiesAreTheGameScenesTheyAreBuiltFor) {
    std::vector<std::weak_ptr<Enemy>> enemies;
    {
        const auto built = std::make_shared<scenes::GameScene>();
        for (const auto& t : built->level->triggers)
            if (auto spawn = std::dynamic_pointer_cast<gameContext::triggers::EntitySpawnTrigger>(t))
                if (auto e = std::dynamic_pointer_cast<Enemy>(spawn->entity)) {
                    e->storageNew("me", Dynamic(e));
                    enemies.push_back(e);
                }
        ASSERT_FALSE(enemies.empty()) << "the authored level has script-driven enemies";
        engine->set_scene(std::make_shared<rovurivo::Scene>());
        engine->checkScene();
        scene = engine->get_scene();
        for (const auto& w : enemies) {
            const auto e = w.lock();
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->mainScript->funcMap->exists("start")) << e->mainScript->name();
            EXPECT_EQ(e->storageGet("me").asObject<Enemy>().get(), e.get());
        }
    }
    for (const auto& w : enemies) EXPECT_TRUE(w.expired());
}

// What a script binds in a scene of the game, as it reaches it by name, may hold what it is
// bound to: the scene kept in a script variable, a callback on one of the scene's signals or a
// tween on its list holding the scene, a callback on an entity's update signal or a tween on its
// list holding the entity. The game's leaving the scene lets go of each, and with it of the
// enemy whose script did it.
TEST_F(ScriptDirTest, WhatAScriptBindsInASceneGoesWhenTheGameLeavesIt) {
    addPicture("graphics/enemies/test.png", 96, 32);
    write("k.hx", "\n");
    write("k-v-sprite.hx", "function start(a) { a[0].makeSprite([{name: \"m\", mapFile: \"graphics/enemies/test.png\", "
                           "frameWidth: 32}]); a[0].animate(\"m\"); }\n");
    const struct {
        const char* what;
        const char* start;  // the main script's start hook
    } rows[] = {
        {"the scene in a script variable", "var s = null;\nfunction start(a) { s = ZAZ.scene; }"},
        {"a scene signal's callback", "function start(a) { var s = ZAZ.scene; s.postUpdate.bind(function() { return s; }); }"},
        {"a scene input signal's callback",
         "function start(a) { var s = ZAZ.scene; s.onInputPressed.resolve(\"jump\").bind(function() { return s; }); }"},
        {"a tween on the scene", "function start(a) { var s = ZAZ.scene; "
                                 "s.addTween(new rovurivo.Tween(1000, null, function() { s.x = 1; }), true); }"},
        {"a tween on an entity", "function start(a) { var p = new rovurivo.Entity(); ZAZ.scene.add(p); "
                                 "p.addTween(new rovurivo.Tween(1000, null, function() { p.x = 1; }), true); }"},
        {"a tween's own callback", "function start(a) { var p = new rovurivo.Entity(); ZAZ.scene.add(p); "
                                   "var t = new rovurivo.Tween(1000); t.onComplete.bind(function() { t.start(); }); "
                                   "p.addTween(t, true); }"},
        {"an entity's update signal", "function start(a) { var p = new rovurivo.Entity(); ZAZ.scene.add(p); "
                                      "p.preUpdate.bind(function() { return p; }); }"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        write("k-v.hx", row.start);
        Main::changeScene(std::make_shared<rovurivo::Scene>());
        engine->checkScene();
        scene = engine->get_scene();
        std::weak_ptr<Enemy> enemy;
        const std::weak_ptr<rovurivo::Scene> left = scene;
        {
            auto e = dynamic::create("entities.enemies.Enemy", {Dynamic(level), Dynamic(0.0), Dynamic(300.0), "k", "v"})
                         .asObject<Enemy>();
            enemy = e;
            addEntity(e);
            step(2);
        }
        scene = nullptr;
        ASSERT_FALSE(enemy.expired()) << "held while the scene runs";
        Main::changeScene(std::make_shared<rovurivo::Scene>());
        engine->checkScene();
        scene = engine->get_scene();
        EXPECT_TRUE(enemy.expired());
        EXPECT_TRUE(left.expired());
    }
}

// The update's argument list is refilled from one update to the next; a list a script keeps is
// its own from then on, and the lists the enemy keeps for reuse never keep the enemy alive.
TEST_F(ScriptEnemyTest, ArgumentListsAScriptKeepsStayAsTheyWere) {
    std::weak_ptr<Enemy> gone;
    {
        auto e = addEntity(makeEnemy());
        gone = e;
        std::vector<dynamic::ArrayPtr> kept;
        int calls = 0;
        e->mainScript->update = Dynamic(dynamic::makeFunction("u", [&kept, &calls](dynamic::Args a) {
            if (++calls % 2 == 0) kept.push_back(dynamic::arg(a, 0).asArray());
            return Dynamic();
        }));
        e->pushAction("push", Dynamic::array({Dynamic(7)}), 4);  // no script defines "push"
        step(6);
        ASSERT_GE(kept.size(), 2u);
        EXPECT_NE(kept[0], kept[1]);
        for (const auto& list : kept) {
            ASSERT_EQ(list->size(), 2u);
            EXPECT_EQ((*list)[0].asObject<Enemy>(), e);
            EXPECT_TRUE((*list)[1].isObject());  // the player
        }
        kept.clear();
        scene->remove(e);
        scene->updateLists();
    }
    EXPECT_TRUE(gone.expired());
}

TEST_F(ScriptEnemyTest, ABadKindOrVariantIsRefusedBeforeAnyFileIsRead) {
    EXPECT_THROW(dynamic::create("entities.enemies.Enemy", {Dynamic(level), Dynamic(0.0), Dynamic(0.0), "k", "../../v"}),
                 std::invalid_argument);
    EXPECT_THROW(dynamic::create("entities.enemies.Enemy", {Dynamic(level), Dynamic(0.0), Dynamic(0.0), "/etc/k", "v"}),
                 std::invalid_argument);
}

TEST_F(ScriptEnemyTest, EveryMemberAndOperationByName) {
    const Dynamic e(makeEnemy());
    using enum testsupport::Reach;
    // Every member is written with a new value and read back (each put back after its row).
    const Dynamic scriptsOfAnother(makeEnemy());
    testsupport::checkMembers(e, "entities.enemies.Enemy", {
        {"hp", RW}, {"hpMax", RW}, {"mainScript", RW, dynamic::get(scriptsOfAnother, "mainScript")},
        {"kindScript", RW, dynamic::get(scriptsOfAnother, "kindScript")},
        {"spriteScript", RW, dynamic::get(scriptsOfAnother, "spriteScript")},
        {"actions", RW, Dynamic::array({Dynamic::array({})})}, {"vx", RW}, {"vy", RW}, {"mode", RW},
        {"sprite", RW, Dynamic(std::make_shared<graphics::SpritePack>(std::vector<graphics::SpritePack::Description>{}))}, {"invFrames", RW}, {"isEscaping", RW},
        {"isShooting", RW}, {"dx", RW}, {"dy", RW}, {"dying", RW}, {"dodging", RW}, {"value", RW},
        {"brain", RW, Dynamic::map()}, {"brainBlacklist", RW, Dynamic::array({Dynamic("dodge")})},
        {"storage", RW, Dynamic::map()}, {"mainBrain", RW, dynamic::call(scriptsOfAnother, "tlNew", {Dynamic()})},
        {"dodgeSensor", RW}, {"dodgeSpeed", RW}, {"detectThese", RW, Dynamic::array({Dynamic("player")})},
        {"dodgeThese", RW, Dynamic::array({Dynamic("level")})},
        {"sweepFunc", RW, Dynamic(dynamic::makeFunction("sweep", [](dynamic::Args) { return Dynamic(); }))},
        {"enemyType", RW, dynamic::createEnum("entities.enemies.EnemyType", "FLYING")}, {"invincible", RO},
    });
    scriptsOfAnother.asObject<Enemy>()->removed();
    // The types the enemy meets while it moves: the player and attacks.
    EXPECT_EQ(e.asObject<Enemy>()->detectThese, (std::vector<std::string>{"player", "attack"}));
    for (const char* op : {"added", "update", "moveCollideX", "moveCollideY", "onHit", "hurt", "get_invincible", "die",
                           "escape", "onRemove", "preShoot", "shoot", "makeSprite", "animate", "whenLiving", "think",
                           "sideThink", "pushAction", "pileAction", "forceAction", "nextAction", "tlNew", "tlGet",
                           "tlPushAct", "brainFlush", "storageNew", "storageOld", "storageKill", "storageGet"})
        EXPECT_TRUE(dynamic::get(e, op).isFunction()) << op;
    // Writes convert to the member's type.
    dynamic::set(e, "invFrames", Dynamic(3.7));
    EXPECT_EQ(dynamic::get(e, "invFrames"), Dynamic(3));
    EXPECT_EQ(dynamic::get(e, "invincible"), Dynamic(true));
    dynamic::set(e, "enemyType", dynamic::createEnum("entities.enemies.EnemyType", "FLYING"));
    EXPECT_EQ(e.asObject<Enemy>()->enemyType, EnemyType::FLYING);
    const Dynamic cls(dynamic::Registry::global().findClass("entities.enemies.Enemy"));
    EXPECT_EQ(dynamic::get(cls, "INV_MAX"), Dynamic(10));
    dynamic::set(cls, "INV_MAX", Dynamic(4));
    EXPECT_EQ(Enemy::INV_MAX, 4);
    // The store and the links through calls by name, as the scripts use them.
    dynamic::call(e, "storageNew", {"a", Dynamic(1)});
    EXPECT_EQ(dynamic::call(e, "storageGet", {"a"}), Dynamic(1));
    const Dynamic link = dynamic::call(e, "tlNew", {Dynamic()});
    EXPECT_EQ(dynamic::get(e, "mainBrain"), link);
    dynamic::call(e, "tlPushAct", {Dynamic(), "x", Dynamic::array({})});
    EXPECT_EQ(link.asObject<ThinkLink>()->actions->size(), 1u);
    EXPECT_EQ(link.asObject<ThinkLink>()->actions->at(0).asObject<ActionElem>()->speed, 1.0);
    e.asObject<Enemy>()->removed();  // lets go of the links that hold the enemy
}

// What a script writes wrongly is refused where it wrote it: a required argument left out, a
// value of the wrong kind, a member or a list of the wrong kind, and a null where the enemy's
// own steps need a list, a map or a script. Each fails naming the script and the line, and the
// enemy is left as it was (before, such calls counted the missing argument as null, read a
// number as a link name, dropped a wrong list silently, and a null store crashed the game).
TEST_F(ScriptEnemyTest, WrongCallsAndWritesFromAScriptAreRefusedNamingTheLine) {
    struct Case {
        const char* code;  // run with e = the enemy
        const char* error;
    };
    const Case cases[] = {
        {"e.tlNew(5);", "Argument 1 of entities.enemies.Enemy.tlNew: expected String or null, got Int"},
        {"e.tlNew();", "Argument 1 of entities.enemies.Enemy.tlNew is missing"},
        {"e.tlGet(5);", "Argument 1 of entities.enemies.Enemy.tlGet: expected String or null"},
        {"e.tlPushAct(null, 5, [e], 10);", "Argument 2 of entities.enemies.Enemy.tlPushAct: expected String, got Int"},
        {"e.tlPushAct(null, \"x\", 7, 10);", "Argument 3 of entities.enemies.Enemy.tlPushAct: expected Array, got Int"},
        {"e.tlPushAct(null, \"x\", [e], \"ten\");", "Argument 4 of entities.enemies.Enemy.tlPushAct: expected Int"},
        {"e.tlPushAct(null, \"x\");", "Argument 3 of entities.enemies.Enemy.tlPushAct is missing"},
        {"e.pushAction(\"x\", 5, 10);", "Argument 2 of entities.enemies.Enemy.pushAction: expected Array"},
        {"e.pushAction(\"x\");", "Argument 2 of entities.enemies.Enemy.pushAction is missing"},
        {"e.pileAction(\"x\", [e]);", "Argument 3 of entities.enemies.Enemy.pileAction is missing"},
        {"e.forceAction(1, [e], 2);", "Argument 1 of entities.enemies.Enemy.forceAction: expected String"},
        {"e.think(\"a link\");", "Argument 1 of entities.enemies.Enemy.think: expected an object of scripts.ThinkLink"},
        {"e.sideThink(5);", "Argument 1 of entities.enemies.Enemy.sideThink: expected String"},
        {"e.sideThink(\"s\", [1]);", "Argument 2 of entities.enemies.Enemy.sideThink: expected an object of scripts.ThinkLink"},
        {"e.storageNew(\"a\");", "Argument 2 of entities.enemies.Enemy.storageNew is missing"},
        {"e.storageOld();", "Argument 1 of entities.enemies.Enemy.storageOld is missing"},
        {"e.storageGet(5);", "Argument 1 of entities.enemies.Enemy.storageGet: expected String"},
        {"e.storageKill();", "Argument 1 of entities.enemies.Enemy.storageKill is missing"},
        {"e.hurt();", "Argument 1 of entities.enemies.Enemy.hurt is missing"},
        {"e.animate();", "Argument 1 of entities.enemies.Enemy.animate is missing"},
        {"e.animate(\"run\");", "animate: the enemy's sprite has no animation \"run\""},
        {"e.makeSprite([5]);", "makeSprite: animation description 0 must be a record, not 5"},
        {"e.makeSprite([{name: \"a\", frameWidth: 32}]);", "makeSprite: animation description 0: \"mapFile\" must be a String, got null"},
        {"e.makeSprite([{name: \"a\", mapFile: \"graphics/enemies/test.png\", frameWidth: \"wide\"}]);",
         "\"frameWidth\" must be a number, got wide"},
        {"e.makeSprite([{name: \"a\", mapFile: \"graphics/enemies/test.png\", frameWidth: 32, origin: 4}]);",
         "\"origin\" must be a point {x, y}, got 4"},
        {"e.storage = null;", "Cannot write \"storage\" of entities.enemies.Enemy: it must not be null"},
        {"e.brain = null;", "Cannot write \"brain\" of entities.enemies.Enemy: it must not be null"},
        {"e.brainBlacklist = null;", "Cannot write \"brainBlacklist\" of entities.enemies.Enemy: it must not be null"},
        {"e.actions = null;", "Cannot write \"actions\" of entities.enemies.Enemy: it must not be null"},
        {"e.actions = [[5]];", "Cannot write \"actions\" of entities.enemies.Enemy: group 0: element 0 must be an object of scripts.ActionElem"},
        {"e.actions = [7];", "group 0 must be a list of actions, not 7"},
        {"e.mainScript = null;", "Cannot write \"mainScript\" of entities.enemies.Enemy: it must not be null"},
        {"e.mainBrain = 5;", "Cannot write \"mainBrain\" of entities.enemies.Enemy: expected an object of scripts.ThinkLink"},
        {"e.sweepFunc = 5;", "Cannot write \"sweepFunc\" of entities.enemies.Enemy: expected a function or null"},
        {"e.kindScript.update = 5;", "Cannot write \"update\" of scripts.EnemyScript: a hook must be a function, got 5"},
        {"new scripts.ActionElem(5, [], 4);", "Argument 1 of new scripts.ActionElem: expected String"},
        {"new scripts.ActionElem(\"a\", [], \"four\");", "Argument 3 of new scripts.ActionElem: expected Float"},
        {"new scripts.ActionElem(\"a\", [], 4).action = 5;", "Cannot write \"action\" of scripts.ActionElem: expected String"},
        {"new scripts.ThinkLink(5);", "Argument 1 of new scripts.ThinkLink: expected Array"},
        {"new scripts.ThinkLink([5]);", "Argument 1 of new scripts.ThinkLink: element 0 must be an object of scripts.ActionElem"},
        {"new scripts.ThinkLink([]).actions = [\"x\"];", "Cannot write \"actions\" of scripts.ThinkLink: the list: element 0"},
        {"new scripts.ThinkLink([]).truelink = 5;", "Cannot write \"truelink\" of scripts.ThinkLink: expected an object of scripts.ThinkLink"},
        {"new scripts.FunctionPie(5, null);", "Argument 1 of new scripts.FunctionPie: expected String"},
        {"new scripts.FunctionPie(\"f\", 5);", "Argument 2 of new scripts.FunctionPie: expected Map"},
        {"new scripts.FunctionPie(\"f\", null).execute = 5;", "Cannot write \"execute\" of scripts.FunctionPie: expected a function"},
        {"new scripts.EnemyScript(5);", "Argument 1 of new scripts.EnemyScript: expected String"},
        {"new Point(\"a\", 1);", "Argument 1 of new Point: expected Float"},
        {"new scripts.ThinkLink([]).makeLink(true);", "Argument 2 of scripts.ThinkLink.makeLink is missing"},
        {"new scripts.ThinkLink([]).getLink();", "Argument 1 of scripts.ThinkLink.getLink is missing"},
        {"e.mainScript.doFunc(\"c0\");", "Argument 2 of scripts.EnemyScript.doFunc is missing"},
        {"Toolbelt.f(\"eGetDodge\");", "Argument 2 of Toolbelt.f is missing"},
        {"Toolbelt.f(\"eGetDodge\", e);", "Argument 2 of Toolbelt.f: expected Array"},
        {"e.mainScript.doFunc(\"c0\", 5);", "Argument 2 of scripts.EnemyScript.doFunc: expected Array, got Int"},
        {"new entities.enemies.Enemy(5, 0, 0, \"k\", \"v\");", "Argument 1 of new entities.enemies.Enemy: expected an object of entities.CartesianEntity"},
        {"new entities.enemies.Enemy(Level.current, \"a\", 0, \"k\", \"v\");", "Argument 2 of new entities.enemies.Enemy: expected Float"},
    };
    // One case a line, so that the line of each failure is its case's number.
    std::string text;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        text += "function c" + std::to_string(i) + "(a) { var e = a[0]; " + cases[i].code + " }\n";
    // The forms the operations take with their optional arguments left out still work.
    text += "function fine(a) { var e = a[0]; e.tlNew(\"side\"); e.tlPushAct(\"side\", \"go\", [e]); e.sideThink(\"side\");"
            " e.think(e.tlNew(null)); new scripts.ActionElem(\"a\"); new scripts.ThinkLink(); new Point();"
            " new scripts.FunctionPie(\"f\"); return e.brain.exists(\"side\"); }\n";
    write("probe-v.hx", text);
    write("probe.hx", "");
    write("probe-v-sprite.hx",
          "function start(a) { a[0].makeSprite([{name: \"m\", mapFile: \"graphics/enemies/test.png\", frameWidth: 32}]); "
          "a[0].animate(\"m\"); }\n");
    GameSetup::registerClasses(dynamic::Registry::global());
    auto e = dynamic::create("entities.enemies.Enemy", {Dynamic(level), Dynamic(0.0), Dynamic(300.0), "probe", "v"})
                 .asObject<Enemy>();
    ASSERT_TRUE(e);
    addEntity(e);
    const auto kindUpdate = e->kindScript->update;
    const Dynamic args = Dynamic::array({Dynamic(e), Dynamic(player)});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        const std::string error = testsupport::errorOf([&] { e->mainScript->doFunc("c" + std::to_string(i), args); });
        EXPECT_EQ(error.rfind("probe-v.hx:" + std::to_string(i + 1) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(cases[i].error), std::string::npos) << error;
    }
    // Nothing of the enemy changed.
    EXPECT_TRUE(e->actions && e->actions->empty());
    EXPECT_TRUE(e->brain && e->brain->size() == 0);
    EXPECT_TRUE(e->storage && e->storage->size() == 0);
    EXPECT_TRUE(e->brainBlacklist && e->brainBlacklist->empty());
    EXPECT_FALSE(e->mainBrain);
    EXPECT_TRUE(e->mainScript && e->sweepFunc.isFunction());
    EXPECT_EQ(e->kindScript->update, kindUpdate);
    EXPECT_EQ(e->sprite->currentAnim, "m");
    step(2);
    EXPECT_EQ(e->mainScript->doFunc("fine", args), Dynamic(false)) << "the side link ran its one-frame action and left";
    e->removed();
}

}  // namespace
}  // namespace enemytest
