// Writes and calls by name of the wrong kind, on the running game: the game is started as the
// executable starts it and the level is entered; then every object a behaviour script can reach
// from the names it is given (ZAZ and what its members lead to, the level, the scene's
// entities, the enemies of every kind, the player, graphics, masks, tweens, cameras, signals,
// input) is walked by its members. Each writable member is written with values of the wrong
// kind (null, a number where an object is kept, a text, an object of an unrelated class, a list,
// NaN and huge numbers where sizes and indexes are kept) and each operation is called with
// missing or wrong arguments. A write or call must either fail with an error (a write's names the
// member; the script reports it with its line, and the program ends there), or leave the game running: the next steps and renders, and the reads of the object's
// members, go on without an error. A crash ends the test; set VANTOR_BYNAME_TRACE=1 to see each
// write and call before it is made, and VANTOR_BYNAME_FROM=<class>.<member> to start at one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/math/Random.hpp"
#include "support/ChosenFrames.hpp"
#include "support/InputScript.hpp"
#include "support/LaunchedGame.hpp"

namespace {

using dynamic::Dynamic;
using scenes::GameScene;

bool tracing() {
    static const bool on = std::getenv("VANTOR_BYNAME_TRACE") != nullptr;
    return on;
}

// A write or call that has not come back after a minute hangs the game: the case is named and
// the test ends there instead of at the test run's time limit.
class Watchdog {
public:
    Watchdog()
        : _thread([this] {
              std::unique_lock lock(_mutex);
              while (!_stop) {
                  if (_wake.wait_for(lock, std::chrono::seconds(1), [this] { return _stop; })) break;
                  if (!_current.empty() && std::chrono::steady_clock::now() - _since > std::chrono::seconds(60)) {
                      std::fprintf(stderr, "hangs: %s\n", _current.c_str());
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    void watch(const std::string& what) {
        if (tracing()) std::fprintf(stderr, "%s\n", what.c_str());
        std::lock_guard lock(_mutex);
        _current = what;
        _since = std::chrono::steady_clock::now();
    }

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    std::string _current;
    std::chrono::steady_clock::time_point _since;
    bool _stop = false;
    std::thread _thread;  // last: starts once the rest is made
};

// Something a script reaches: an object, or a class with its statics.
struct Target {
    std::string path;  // how a script reaches it, for messages
    Dynamic value;
};

class WrongKind : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // The program's start, as its entry does it, and the level entered by "Start Game".
    void start() {
        frame = 0;
        testsupport::launchGame(application, game, VANTOR_ASSET_DIR, 7);
        while (frame < 400 && !(running() && frame >= 60)) {
            if (frame == 30) application->injectKey(testsupport::keyCode("SPACE"), true);
            if (frame == 32) application->injectKey(testsupport::keyCode("SPACE"), false);
            pump(false);
        }
        ASSERT_TRUE(running()) << "the level came up";
        scene = GameScene::get_current();
        placeEnemies();
        if (withConsole) {
            // As a tool turns it on: by name, with its graphs and panels shown.
            dynamic::set(Dynamic(dynamic::Registry::global().findClass("rovurivo.debug.Console")), "enabled", Dynamic(true));
            ASSERT_TRUE(game->console) << "the console came up";
            dynamic::call(Dynamic(game->console), "toggleDebugDraw", {});
        }
        pump(false);
    }
    void stop() {
        scene = nullptr;
        targets.clear();
        chosen = nullptr;
        testsupport::endGame(application, game);
    }
    void restart() {
        stop();
        start();
        discover();
    }

    bool running() const {
        auto s = GameScene::get_current();
        return s && s->player && game && game->get_scene() == s;
    }
    // Still the level the harness entered (a write may end the run or change the scene).
    bool sameRun() const { return running() && GameScene::get_current() == scene; }

    // Pumps one frame; drawn: its batches go to GL.
    void pump(bool drawn) {
        if (game && !chosen) {
            auto renderer = std::make_unique<testsupport::ChosenFramesRenderer>();
            chosen = renderer.get();
            game->setRenderer(std::move(renderer));
        }
        if (chosen) chosen->drawing = drawn;
        platform::Lib::advanceClock(testsupport::kFrameMs);
        if (!application->pumpFrames(1)) throw std::runtime_error("the program ended");
        ++frame;
    }

    // Enemies of every kind near the player: the authored script-driven ones and the coded
    // ones with their projectiles.
    void placeEnemies() {
        const Dynamic level(scene->level);
        const double y = scene->player->get_y() + 300;
        auto add = [&](const char* cls, std::vector<Dynamic> args) {
            const Dynamic e = dynamic::create(cls, dynamic::Args(args));
            dynamic::call(Dynamic(scene), "add", {e});
        };
        add("entities.enemies.Enemy", {level, Dynamic(2.0), Dynamic(y), Dynamic("bat"), Dynamic("red")});
        add("entities.enemies.Enemy", {level, Dynamic(6.0), Dynamic(y), Dynamic("crawler"), Dynamic("green")});
        add("entities.enemies.prototype.RocketBot", {level, Dynamic(0.0), Dynamic(y)});
        add("entities.enemies.prototype.MagBot", {level, Dynamic(0.0), Dynamic(y)});
        add("entities.enemies.prototype.BeamBot", {level, Dynamic(0.0), Dynamic(y), Dynamic(2.0)});
        add("entities.enemies.prototype.Mine", {level});
    }

    // Every object and class reachable from the script's names and the scene's entities,
    // one of each class, by breadth.
    void discover() {
        targets.clear();
        // A class's statics and its objects are walked apart: one of each.
        std::set<std::pair<bool, const void*>> seen;
        std::vector<Target> queue;
        auto& r = dynamic::Registry::global();
        // The names a script is given, and the level and scene it runs in.
        for (const char* name : {"rovurivo.ZAZ", "gameContext.Level", "scripts.Toolbelt", "Point", "rovurivo.utils.Ease",
                                 "Main", "scenes.GameScene", "rovurivo.input.Input", "rovurivo.input.Key",
                                 "rovurivo.input.Mouse", "rovurivo.utils.Draw"})
            if (const auto* c = r.findClass(name)) queue.push_back({name, Dynamic(c)});
        queue.push_back({"level", Dynamic(scene->level)});
        queue.push_back({"scene", Dynamic(scene)});
        for (const auto& e : scene->_update) queue.push_back({"scene entity", Dynamic(e)});
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Target t = queue[i];
            const void* key = t.value.isClass() ? static_cast<const void*>(t.value.asClass())
                                                : static_cast<const void*>(t.value.objectPtr()->dynamicClass());
            if (!key || !seen.insert({t.value.isClass(), key}).second) continue;
            targets.push_back(t);
            for (const auto& name : names(t.value, false)) {
                Dynamic v;
                try {
                    v = dynamic::get(t.value, name);
                } catch (const std::exception&) {
                    continue;
                }
                const std::string path = t.path + "." + name;
                std::vector<Dynamic> items;
                if (v.isObject() || v.isClass()) {
                    queue.push_back({path, v});
                } else if (dynamic::listItems(v, items)) {
                    for (std::size_t k = 0; k < items.size() && k < 4; ++k)
                        if (items[k].isObject()) queue.push_back({path + "[" + std::to_string(k) + "]", items[k]});
                }
            }
        }
    }

    // The members of a target: its readable and writable ones (methods = false), or its
    // operations (methods = true; the accessors a property makes are its write and read).
    static std::vector<std::string> names(const Dynamic& t, bool methods) {
        std::vector<std::string> out;
        if (t.isClass()) {
            for (const auto* m : t.asClass()->allStatics())
                if ((m->kind == dynamic::MemberKind::Method) == methods && !m->derived) out.push_back(m->name);
        } else if (const auto* cls = t.objectPtr()->dynamicClass()) {
            for (const auto* m : cls->allMembers())
                if ((m->kind == dynamic::MemberKind::Method) == methods && !m->derived) out.push_back(m->name);
        }
        return out;
    }
    static bool writable(const Dynamic& t, const std::string& name) {
        if (t.isClass()) {
            const auto* m = t.asClass()->findStatic(name);
            return m && m->set;
        }
        const auto* m = t.objectPtr()->dynamicClass()->findMember(name);
        return m && m->set;
    }
    static std::string ownerName(const Dynamic& t) {
        return t.isClass() ? t.asClass()->name() : t.objectPtr()->dynamicClass()->name();
    }

    // The target of that class (or class value) in the running game, after a restart.
    const Target* find(const std::string& owner, bool statics) const {
        for (const auto& t : targets)
            if (t.value.isClass() == statics && ownerName(t.value) == owner) return &t;
        return nullptr;
    }

    // The game goes on after a write or call: a few steps and renders, one of them drawn, and
    // every member of the target reads. An error here is the fault of what was accepted.
    std::string goesOn(const Dynamic& t, bool drawn = true) {
        try {
            pump(false);
            if (drawn) pump(true);
            for (const auto& n : names(t, false)) {
                try {
                    dynamic::get(t, n);
                } catch (const dynamic::Error&) {
                    // write-only members refuse reads by name
                }
            }
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    // Values of the wrong kind for any member.
    std::vector<std::pair<std::string, Dynamic>> wrongValues() const {
        const double nan = std::nan("");
        return {
            {"null", Dynamic()},
            {"7", Dynamic(7)},
            {"-1", Dynamic(-1)},
            {"NaN", Dynamic(nan)},
            {"1e300", Dynamic(1e300)},
            {"a text", Dynamic("wrong")},
            {"a list", Dynamic::array({Dynamic(1), Dynamic("x")})},
            {"a record", dynamic::create("Point", {Dynamic(1.0), Dynamic(2.0)})},
            {"a tween", dynamic::create("rovurivo.Tween", {Dynamic(1.0)})},
            {"true", Dynamic(true)},
        };
    }

    void note(const std::string& what, const std::string& fault) {
        faults.push_back(what + ": " + fault);
        if (tracing()) std::fprintf(stderr, "FAULT %s: %s\n", what.c_str(), fault.c_str());
    }

    std::unique_ptr<platform::app::Application> application;
    std::shared_ptr<Main> game;
    std::shared_ptr<GameScene> scene;
    testsupport::ChosenFramesRenderer* chosen = nullptr;
    int frame = 0;
    std::vector<Target> targets;
    std::vector<std::string> faults;
    bool withConsole = false;  // the game's runs turn the debug console on
    Watchdog watchdog;

    // A member of a target, found again by its owner's name after a restart.
    struct Case {
        std::string owner, member;
        bool statics;
    };
    // Every target's writable members (methods = false) or its operations (methods = true), in
    // the order of the targets.
    std::vector<Case> allCases(bool methods) const {
        std::vector<Case> out;
        for (const auto& t : targets)
            for (const auto& n : names(t.value, methods))
                if (methods || writable(t.value, n)) out.push_back({ownerName(t.value), n, t.value.isClass()});
        return out;
    }

    void writeCases(const std::vector<Case>& cases, const std::function<bool(std::size_t)>& mine);
    void callCases(const std::vector<Case>& cases, const std::function<bool(std::size_t)>& mine);
    std::string allFaults() const {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        return all;
    }
};

// Writes the game accepts whose use then fails with a clear error, as the objects are made to:
// the track's render functions and curve hold null before they are set up, and are then used
// with the engine's null reference error; an action's arguments are the script's own, and what
// its script reads of them is its own error, with its line.
bool keptFailure(const std::string& owner, const std::string& member, const std::string& error) {
    struct Kept {
        const char* owner;
        const char* member;  // null: every member
        const char* error;
    };
    static const Kept kept[] = {
        {"renderFunctions.BendTransform", nullptr, "Null Object Reference"},
        {"renderFunctions.BendRenderFunc", "axisDef", "Null Object Reference"},
        {"renderFunctions.CartesianRenderFunc", "axisDef", "Null Object Reference"},
        {"renderFunctions.DiscreteBezier", "interpolationPoints", "Null Object Reference"},
        {"scripts.ActionElem", "args", ".hx:"},
    };
    for (const auto& k : kept)
        if (owner == k.owner && (!k.member || member == k.member) && error.find(k.error) != std::string::npos) return true;
    return false;
}

// The walks over every member are shared out among test runs that go side by side: a run takes
// every kShards-th member from its own index on (all of them when a start member is given).
constexpr int kShards = 24;
class WrongKindShare : public WrongKind, public ::testing::WithParamInterface<int> {
protected:
    std::function<bool(std::size_t)> mine() const {
        const int share = GetParam();
        return [share](std::size_t index) {
            return std::getenv("VANTOR_BYNAME_FROM") || static_cast<int>(index % kShards) == share;
        };
    }
};
INSTANTIATE_TEST_SUITE_P(Share, WrongKindShare, ::testing::Range(0, kShards));

// Every writable member of every reachable class, written with every wrong value: refused
// naming the member, or the game goes on.
TEST_P(WrongKindShare, WritesAreRefusedOrTheGameGoesOn) {
    ASSERT_FALSE(HasFatalFailure());
    discover();
    const std::vector<Case> cases = allCases(false);
    ASSERT_GT(cases.size(), 50u);
    writeCases(cases, mine());
    EXPECT_TRUE(faults.empty()) << allFaults();
}

void WrongKind::writeCases(const std::vector<Case>& cases, const std::function<bool(std::size_t)>& mine) {
    const auto values = wrongValues();
    // VANTOR_BYNAME_FROM=<class>.<member>: start at that member (to go on after a crash).
    std::string from = std::getenv("VANTOR_BYNAME_FROM") ? std::getenv("VANTOR_BYNAME_FROM") : "";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        if (!mine(i) || (!from.empty() && c.owner + "." + c.member != from)) continue;
        from.clear();
        for (const auto& [label, value] : values) {
            const Target* t = find(c.owner, c.statics);
            if (!t) break;  // not in this run
            const std::string what = c.owner + "." + c.member + " = " + label + " (" + t->path + ")";
            watchdog.watch("write " + what);
            Dynamic before;
            try {
                before = dynamic::get(t->value, c.member);
            } catch (const dynamic::Error&) {
            }
            std::vector<Dynamic> held;
            if (!before.isArray() && dynamic::listItems(before, held)) before = Dynamic::array(held);
            const Dynamic target = t->value;  // a restart replaces the targets
            try {
                dynamic::set(target, c.member, value);
            } catch (const dynamic::Error& e) {
                const std::string error = e.what();
                if (error.find(c.member) == std::string::npos)
                    note(what, "refused without naming the member: " + error);
                continue;
            } catch (const std::exception&) {
                // The host's own error: the script reports it with its line, which ends the program.
                if (!sameRun()) restart();
                continue;
            }
            const std::string later = goesOn(target);
            if (!later.empty() && !keptFailure(c.owner, c.member, later)) {
                note(what, "accepted, then the game failed: " + later);
                restart();
                continue;
            }
            try {
                dynamic::set(target, c.member, before);
            } catch (const std::exception&) {
            }
            if (!sameRun()) restart();
        }
    }
}

// Objects by identity, except views, which read anew each time: points and rectangles by their
// fields, lists element by element.
bool sameContent(const Dynamic& a, const Dynamic& b) {
    std::vector<Dynamic> as, bs;
    if (dynamic::listItems(a, as) && dynamic::listItems(b, bs)) {
        if (as.size() != bs.size()) return false;
        for (std::size_t i = 0; i < as.size(); ++i)
            if (!sameContent(as[i], bs[i])) return false;
        return true;
    }
    if (dynamic::has(a, "x") && dynamic::has(b, "x")) {
        for (const char* f : {"x", "y", "width", "height"})
            if (!(dynamic::get(a, f) == dynamic::get(b, f))) return false;
        return true;
    }
    if (a.isObject() || b.isObject()) return a.objectPtr() == b.objectPtr();
    return a.toString() == b.toString();
}

// Writes that a script could once make and that then crashed, hung or broke the running game:
// each is refused naming the member and why, and the member keeps what it held; a write of the
// right kind is still taken.
TEST_F(WrongKind, WritesThatBrokeTheGameAreRefusedNamingTheMember) {
    ASSERT_FALSE(HasFatalFailure());
    discover();
    const double nan = std::nan("");
    const Dynamic player(scene->player);
    const Dynamic pack = dynamic::get(player, "sprite");
    const Dynamic bezier = dynamic::get(dynamic::get(Dynamic(scene->level), "bendTransform"), "discreteBezier");
    ASSERT_TRUE(pack.isObject());
    ASSERT_TRUE(bezier.isObject());
    const Dynamic zaz(dynamic::Registry::global().findClass("rovurivo.ZAZ"));
    const Dynamic toolbelt(dynamic::Registry::global().findClass("scripts.Toolbelt"));
    struct Case {
        Dynamic target;
        const char* member;
        Dynamic value;
        const char* error;  // a part of the error after "Cannot write "member" of <class>: "
        Dynamic good;       // a value of the right kind, taken (null: none)
    };
    const Case cases[] = {
        {player, "sprite", Dynamic(), "it must not be null", pack},
        {player, "dy", Dynamic(nan), "it must be a finite number, not NaN", Dynamic(-2.5)},
        {player, "jumpVelocity", Dynamic(HUGE_VAL), "it must be a finite number", Dynamic(3.0)},
        {player, "_moveY", Dynamic(nan), "it must be a finite number", Dynamic(0.25)},
        {player, "gfx", Dynamic(), "gfx cannot be null for BendEntity", dynamic::get(player, "gfx")},
        {player, "gfx", Dynamic("wrong"), "expected a rovurivo.graphics.Image or null", {}},
        {pack, "currentAnim", Dynamic("nope"), "the pack has no animation \"nope\"", Dynamic("jump")},
        {bezier, "curveLength", Dynamic(nan), "it must be a finite number", dynamic::get(bezier, "curveLength")},
        {bezier, "interpolationPoints", Dynamic::array({Dynamic(1)}), "interpolationPoints: a point must be an object", {}},
        {zaz, "point", Dynamic(), "a point is null", {}},
        {zaz, "point", Dynamic(7), "a point must be an object with x and y, not 7",
         dynamic::create("Point", {Dynamic(3.0), Dynamic(4.0)})},
        {zaz, "rect", Dynamic("wrong"), "a rectangle must be an object", {}},
        {toolbelt, "map", Dynamic(), "it must not be null", dynamic::get(toolbelt, "map")},
        {Dynamic(scene), "level", Dynamic(), "it must not be null", Dynamic(scene->level)},
        {Dynamic(scene), "player", Dynamic(), "it must not be null", player},
        {Dynamic(scene), "neoCamera", Dynamic(), "it must not be null", dynamic::get(Dynamic(scene), "neoCamera")},
        {Dynamic(scene), "levelSpeed", Dynamic(nan), "it must be a number, not NaN", {}},
        {Dynamic(scene->level), "bendTransform", Dynamic(7), "expected", {}},
        {Dynamic(scene->level), "bendTransform", Dynamic(), "it must not be null", {}},
        {Dynamic(scene->level), "height", Dynamic(), "must be at least 1, not 0", Dynamic(scene->level->get_height())},
        {Dynamic(scene->level), "height", Dynamic(1e300), "the level's height is its track's length", {}},
        {Dynamic(scene), "bgColor", Dynamic("wrong"), "expected Int", Dynamic(0x102030)},
        {dynamic::get(Dynamic(scene), "batch"), "visibleArea", Dynamic(7), "a rectangle must be an object", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const Dynamic before = dynamic::get(c.target, c.member);
        std::string error;
        try {
            dynamic::set(c.target, c.member, c.value);
        } catch (const dynamic::Error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.member), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(sameContent(dynamic::get(c.target, c.member), before));
        if (!c.good.isNull()) {
            EXPECT_NO_THROW(dynamic::set(c.target, c.member, c.good));
        }
    }
    EXPECT_EQ(dynamic::get(player, "dy"), Dynamic(-2.5));
    EXPECT_EQ(dynamic::get(pack, "currentAnim"), Dynamic("jump"));
    EXPECT_EQ(dynamic::get(dynamic::get(zaz, "point"), "y"), Dynamic(4.0));
    EXPECT_EQ(goesOn(player), "");
}

// Calls that once left the game unable to draw its next frame: each is refused naming the
// operation, and what it would have changed keeps its value.
TEST_F(WrongKind, CallsThatBrokeTheGameAreRefused) {
    ASSERT_FALSE(HasFatalFailure());
    const Dynamic level(scene->level);
    const std::int32_t w = scene->level->get_width(), h = scene->level->get_height();
    const double speed = scene->levelSpeed;
    const struct {
        Dynamic target;
        const char* method;
        std::vector<Dynamic> args;
        const char* error;
    } cases[] = {
        {level, "setHitbox", {}, "Level.setHitbox: the level's height is its track's length and must be at least 1, not 0"},
        {level, "setHitbox", {Dynamic(7), Dynamic(-1)}, "must be at least 1, not -1"},
        {level, "setHitboxTo", {Dynamic()}, "Level.setHitboxTo: the level's height"},
        {level, "setHitboxTo", {dynamic::create("Point", {Dynamic(1.0), Dynamic(2.0)})}, "must be at least 1"},
        {Dynamic(scene), "changeLevelSpeed", {Dynamic(std::nan(""))}, "GameScene.changeLevelSpeed: the factor must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        std::string error;
        try {
            dynamic::call(c.target, c.method, dynamic::Args(c.args));
        } catch (const dynamic::Error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(scene->level->get_width(), w);
        EXPECT_EQ(scene->level->get_height(), h);
        EXPECT_EQ(scene->levelSpeed, speed);
    }
    // A hitbox with a length is still taken.
    dynamic::call(level, "setHitbox", {Dynamic(w), Dynamic(h), Dynamic(0), Dynamic(0)});
    EXPECT_EQ(scene->level->get_height(), h);
    EXPECT_EQ(goesOn(level), "");
}

// Every operation of every reachable class, called with missing and wrong arguments: a script
// error, or the game goes on.
TEST_P(WrongKindShare, CallsWithWrongArgumentsFailOrTheGameGoesOn) {
    ASSERT_FALSE(HasFatalFailure());
    discover();
    const std::vector<Case> cases = allCases(true);
    ASSERT_GT(cases.size(), 50u);
    callCases(cases, mine());
    EXPECT_TRUE(faults.empty()) << allFaults();
}

void WrongKind::callCases(const std::vector<Case>& cases, const std::function<bool(std::size_t)>& mine) {
    const auto values = wrongValues();
    std::vector<std::pair<std::string, std::vector<Dynamic>>> argLists{{"()", {}}};
    for (const auto& [label, value] : values)
        argLists.push_back({"(" + label + " x4)", std::vector<Dynamic>(4, value)});
    std::string from = std::getenv("VANTOR_BYNAME_FROM") ? std::getenv("VANTOR_BYNAME_FROM") : "";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        if (!mine(i) || (!from.empty() && c.owner + "." + c.member != from)) continue;
        from.clear();
        for (const auto& [label, args] : argLists) {
            const Target* t = find(c.owner, c.statics);
            if (!t) break;
            const std::string what = c.owner + "." + c.member + label + " (" + t->path + ")";
            watchdog.watch("call " + what);
            const Dynamic target = t->value;
            try {
                dynamic::call(target, c.member, dynamic::Args(args));
            } catch (const std::exception&) {
                // A refused call: the script reports it with its line, which ends the program.
                // What the call did before it failed may leave the game unable to go on (a
                // sprite pack asked for an animation it lacks keeps the name): start again then.
                if (!goesOn(target, false).empty() || !sameRun()) restart();
                continue;
            }
            const std::string later = goesOn(target);
            if (!later.empty()) {
                note(what, "accepted, then the game failed: " + later);
                restart();
                continue;
            }
            // An emptied level document is the script's own: the level's next rebuild fails
            // naming its file and the fault. Start again so that no later case is blamed.
            if (!sameRun() || (c.owner == "gameContext.Level" && c.member.rfind("clean", 0) == 0)) restart();
        }
    }
}

// The debug console turned on by name in the running game, its graphs and panels shown: every
// writable member of the console, its graphs, panels and buttons, their ring buffers and their
// bitmap-text captions, written
// with every wrong value, and every operation of theirs called with missing and wrong arguments.
// Each is refused, or the game and the console go on stepping and drawing.
// Shared out among side-by-side runs as the whole walk is.
constexpr int kConsoleShards = 4;
class WrongKindConsole : public WrongKind, public ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Share, WrongKindConsole, ::testing::Range(0, kConsoleShards));

TEST_P(WrongKindConsole, TheConsoleByNameRefusesOrGoesOn) {
    ASSERT_FALSE(HasFatalFailure());
    withConsole = true;
    restart();
    ASSERT_FALSE(HasFatalFailure());
    auto ofConsole = [](const std::vector<Case>& all) {
        std::vector<Case> out;
        for (const auto& c : all)
            if (c.owner.rfind("rovurivo.debug.", 0) == 0 || c.owner.rfind("rovurivo.utils.CircularBuffer", 0) == 0 ||
                c.owner.rfind("rovurivo.graphics.text.", 0) == 0)
                out.push_back(c);
        return out;
    };
    const std::vector<Case> writes = ofConsole(allCases(false));
    const std::vector<Case> calls = ofConsole(allCases(true));
    std::set<std::string> owners;
    for (const auto& list : {writes, calls})
        for (const auto& c : list) owners.insert(c.owner);
    for (const char* cls : {"rovurivo.debug.Console", "rovurivo.debug.Metric", "rovurivo.debug.LogPanel",
                            "rovurivo.debug.LayerList", "rovurivo.utils.CircularBuffer",
                            "rovurivo.graphics.text.BitmapText"})
        EXPECT_TRUE(owners.count(cls)) << cls << " is reached from ZAZ";
    const int share = GetParam();
    const auto mine = [share](std::size_t i) {
        return std::getenv("VANTOR_BYNAME_FROM") || static_cast<int>(i % kConsoleShards) == share;
    };
    writeCases(writes, mine);
    callCases(calls, mine);
    EXPECT_TRUE(faults.empty()) << allFaults();
}

}  // namespace
