// Writes and calls by name that the running game refuses, from a script: the game is started as
// the executable starts it and the level entered; then each line runs in the script interpreter
// with the names a behaviour script is given (and the input class, as the console reaches it).
// A value of the wrong kind for a tween's members, its callbacks, an entity's camera, graphic
// or mask, a graphic's shader or a camera's target fails at the line that wrote it, naming the
// class and the member, where it was once taken as none or failed later inside the engine's
// step, ending the game. After each line the game goes on stepping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/scenes/GameScene.hpp"
#include "hscript/Interp.hpp"
#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "rovurivo/input/Input.hpp"
#include "support/InputScript.hpp"
#include "support/LaunchedGame.hpp"

namespace {

using dynamic::Dynamic;

class RefusedWrites : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::launchGame(application, game, VANTOR_ASSET_DIR, 7);
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 30) application->injectKey(testsupport::keyCode("SPACE"), true);
            if (frame == 32) application->injectKey(testsupport::keyCode("SPACE"), false);
            pump();
        }
        ASSERT_TRUE(scenes::GameScene::get_current()) << "the level came up";
        vars = std::make_shared<dynamic::StringMap>();
        vars->set("Math", Dynamic(hscript::mathClass()));
        for (const char* name : {"rovurivo.ZAZ", "rovurivo.utils.Ease", "rovurivo.input.Input"}) {
            const std::string full(name);
            vars->set(full.substr(full.rfind('.') + 1), Dynamic(dynamic::Registry::global().findClass(name)));
        }
    }
    void TearDown() override { testsupport::endGame(application, game); }

    void pump() {
        platform::Lib::advanceClock(testsupport::kFrameMs);
        if (!application->pumpFrames(1)) throw std::runtime_error("the program ended");
    }

    // Runs the line; returns its error ("" when it ran), then steps the game a few frames.
    std::string run(const std::string& line) {
        std::string error;
        try {
            hscript::run(line, "refused.hx", vars);
        } catch (const std::exception& e) {
            error = e.what();
        }
        for (int i = 0; i < 3; ++i) pump();
        return error;
    }

    std::unique_ptr<platform::app::Application> application;
    std::shared_ptr<Main> game;
    dynamic::MapPtr vars;
};

TEST_F(RefusedWrites, WrongKindsFailAtTheLineNamingTheMember) {
    const std::string tween = "var t = ZAZ.tween(ZAZ.point, {x: 10}, 1);\n";
    struct Case {
        std::string line;
        std::string error;  // after "refused.hx:<line>: "
    };
    const std::vector<Case> cases = {
        // A tween's object and member names: each later step writes them.
        {tween + "t._object = null;",
         "Cannot write \"_object\" of rovurivo.tweens.misc.MultiVarTween: The property x cannot be tweened: the "
         "tweened object is null."},
        {tween + "t._vars = ['x', 'b'];",
         "Cannot write \"_vars\" of rovurivo.tweens.misc.MultiVarTween: The property b does not exist on "
         "rovurivo.math.Vector2."},
        {tween + "t._vars.push('b');",
         "Cannot write \"_vars\" of rovurivo.tweens.misc.MultiVarTween: The property b does not exist on "
         "rovurivo.math.Vector2."},
        {tween + "t._vars = 5;", "Cannot write \"_vars\" of rovurivo.tweens.misc.MultiVarTween: expected Array, got Int"},
        // A tween's duration, callback and easing, made by name or through ZAZ.
        {"new rovurivo.Tween('a');", "rovurivo.Tween: the duration (argument 1) is not a number"},
        {"new rovurivo.Tween(Math.NaN);", "Tween duration must be positive!"},
        {"new rovurivo.Tween(1, null, 5);", "rovurivo.Tween: the completion callback (argument 3) is not a function"},
        {"new rovurivo.Tween(1, null, null, 'quadIn');", "rovurivo.Tween: the easing function (argument 4) is not a function"},
        {"ZAZ.alarm(Math.NaN, null);", "Tween duration must be positive!"},
        {"ZAZ.tween(ZAZ.point, {x: 10}, 1, {ease: 5});", "ZAZ.tween: the option \"ease\" is not a function"},
        {"ZAZ.tween(ZAZ.point, {x: 10}, 1, {complete: 'done'});", "ZAZ.tween: the option \"complete\" is not a function"},
        {"ZAZ.tween(ZAZ.point, {x: 10}, 1, {delay: 'soon'});", "ZAZ.tween: the option \"delay\" is not a number"},
        {"ZAZ.tween(ZAZ.point, {x: 10}, 1, {type: 2});", "ZAZ.tween: the option \"type\" is not a TweenType"},
        {"ZAZ.tween(ZAZ.point, {x: 10}, 1, 5);", "ZAZ.tween: the options (argument 4) are not a record"},
        // An entity's camera, graphic and mask: null or an object of their class.
        {"new rovurivo.Entity().camera = 5;", "Cannot write \"camera\" of rovurivo.Entity: not a camera"},
        {"new rovurivo.Entity().followCamera = 'cam';", "Cannot write \"followCamera\" of rovurivo.Entity: not a camera"},
        {"new rovurivo.Entity().graphic = [];", "Cannot write \"graphic\" of rovurivo.Entity: not a graphic"},
        {"new rovurivo.Entity().mask = ZAZ.camera;", "Cannot write \"mask\" of rovurivo.Entity: not a mask"},
        {"new rovurivo.Entity(0, 0, 5);", "rovurivo.Entity: argument 3 is not a graphic"},
        {"new rovurivo.Entity(0, 0, null, 'box');", "rovurivo.Entity: argument 4 is not a mask"},
        // A graphic draws with a shader, or with none draws nothing.
        {"new rovurivo.Graphic().shader = ZAZ.camera;", "Cannot write \"shader\" of rovurivo.Graphic: not a shader"},
        // The scene camera's target: an entity or an object with x and y.
        {"ZAZ.camera.anchor(5);", "the target of Camera.anchor is neither an entity nor an object with x and y"},
        {"ZAZ.camera.anchorTarget = 'player';",
         "Cannot write \"anchorTarget\" of rovurivo.Camera: the target of Camera.anchor is neither an entity nor an "
         "object with x and y"},
        // The fixed step's rate and backlog: out of range, no step would run again.
        {"ZAZ.assignedFrameRate = 0;",
         "Cannot write \"assignedFrameRate\" of rovurivo.ZAZ: ZAZ.assignedFrameRate must be a finite number above 0, "
         "not 0."},
        {"ZAZ.assignedFrameRate = Math.NaN;",
         "Cannot write \"assignedFrameRate\" of rovurivo.ZAZ: ZAZ.assignedFrameRate must be a finite number above 0, "
         "not NaN."},
        {"ZAZ.engine.maxFrameSkip = 0;",
         "Cannot write \"maxFrameSkip\" of rovurivo.Engine: the engine's maxFrameSkip must be at least 1, not 0."},
        // The input queue: a queue, or null for a new one.
        {"Input.__signals = 5;", "Cannot write \"__signals\" of rovurivo.input.Input: not a press and release queue"},
    };
    for (const Case& c : cases) {
        const std::string error = run(c.line);
        const auto colon = error.find(": ");
        EXPECT_EQ(error.rfind("refused.hx:", 0), 0u) << c.line << "\n" << error;
        EXPECT_EQ(colon == std::string::npos ? error : error.substr(colon + 2), c.error) << c.line;
    }
}

TEST_F(RefusedWrites, WhatIsTakenKeepsTheGameStepping) {
    // Each line leaves its finding in `r`.
    auto result = [this](const std::string& line) {
        vars->set("r", Dynamic());
        const std::string error = run(line);
        return error.empty() ? vars->get("r").toString() : error;
    };
    // Parallel lists of a tween written apart: only the members all three describe move.
    EXPECT_EQ(result("var t = ZAZ.tween(ZAZ.point, {x: 10}, 1);\nt._vars = ['x', 'y', 'x'];\nt._start.push(3);\n"
                     "r = t._vars.length;"),
              "3");
    // A null duration counts as 0; an object or record target is followed.
    EXPECT_EQ(result("r = new rovurivo.Tween(null)._target;"), "0");
    EXPECT_EQ(result("var c = new rovurivo.Camera();\nc.anchor({x: 30, y: 40}, 0, 0);\nc.update();\nr = c.x + ' ' + c.y;"),
              "30 40");
    // The fixed step by name: a rate and a backlog in range are taken, and the game steps on.
    EXPECT_EQ(result("ZAZ.assignedFrameRate = 60;\nZAZ.engine.maxFrameSkip = 3;\n"
                     "r = ZAZ.assignedFrameRate + ' ' + ZAZ.engine.maxFrameSkip;\nZAZ.engine.maxFrameSkip = 5;"),
              "60 3");
    // A graphic's shader by name: read, and shared with another graphic.
    EXPECT_EQ(result("var g = new rovurivo.Graphic();\nvar h = new rovurivo.Graphic();\nh.shader = g.shader;\n"
                     "r = [g.shader != null, h.shader == g.shader];\nh.shader = null;\nr.push(h.shader);"),
              "[true,true,null]");
    // The press and release queue by name: Input's own, made on first use, pushed to by name.
    rovurivo::input::Input::signalsStore.reset();
    EXPECT_EQ(result("r = [Input.__signals == null, Input._signals == Input.get__signals()];\n"
                     "Input.pushSignal('release');\nInput.pushSignal('never');\nr.push(Input._signals.length);"),
              "[true,true,2]");
    EXPECT_TRUE(rovurivo::input::Input::signalsStore && rovurivo::input::Input::signalsStore->empty())
        << "the next step drained the entries pushed by name";
    EXPECT_EQ(result("Input.__signals = null;\nr = Input.__signals;"), "null");
}

}  // namespace
