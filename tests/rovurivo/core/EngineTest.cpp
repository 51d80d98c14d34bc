// The engine's time steps, scene stack and switch, render walk and frame rate.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "dynamic/Access.hpp"
#include "rovurivo/SceneAssets.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using enginetest::EngineTest;

namespace {

// Runs a headless engine through time steps, scene changes and drawing, and checks mostly the
// order in which things happen. The logging scene appends its name and the event to a list owned
// by the test, so one list shows how several scenes and signals interleave. Time moves only when a
// test advances the fixture's clock. Assigning, pushing or popping a scene changes the stack at
// once, but the current scene changes in the next update, which is why the tests call update
// between steps.
class LogScene : public Scene {
public:
    LogScene(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void begin() override { _log.push_back(_name + ".begin"); }
    void resume() override { _log.push_back(_name + ".resume"); }
    void end() override { _log.push_back(_name + ".end"); }
    void render() override {
        _log.push_back(_name + ".render");
        Scene::render();
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

}  // namespace

// The application sprite is given at construction; an engine given none (or a maker that makes
// none) fails there, naming what is missing, instead of running without a stage.
TEST_F(EngineTest, AnEngineWithoutItsApplicationSpriteFailsAtConstruction) {
    EXPECT_EQ(engine->app, app);
    // The maker stored this pointer while the engine was being built, so the sprite and the engine
    // know each other from the start.
    EXPECT_EQ(app->engine, engine.get());
    const rovurivo::Engine::AppMaker none;
    // Two ways to end up without a sprite: an empty function, which cannot be called at all, and
    // one that runs but returns null. Both must give the same kind of error.
    const rovurivo::Engine::AppMaker makesNone = [](rovurivo::Engine&) { return std::shared_ptr<rovurivo::EngineApp>(); };
    for (const auto* maker : {&none, &makesNone}) {
        try {
            rovurivo::Engine::create<rovurivo::Engine>(*maker);
            // Reached only if construction returned; without this line a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("application sprite"), std::string::npos) << e.what();
        }
    }
}

// At 50 Hz a tick is 20 ms. The first 20 ms frame runs none, since a backlog of exactly one tick
// is held; the second makes it 40 ms, one tick runs and 20 ms stay. At 60 Hz, a 1000 ms gap gives
// 5 ticks and not 60, because the backlog is capped. Gaps of 16, 17 and 17 ms add up to 50 ms,
// three ticks in all, spread as 0, 1 and 2.
TEST_F(EngineTest, FixedStepTicksPerFrame) {
    struct Case {
        double fps;
        std::vector<double> gaps;
        std::vector<int> ticks;
    };
    const std::vector<Case> cases = {
        {50, {20, 20, 20, 20}, {0, 1, 1, 1}},
        {60, {1000}, {5}},
        {60, {16, 17, 17, 16, 17, 17}, {0, 1, 2, 0, 1, 2}},  // whole-millisecond clock
    };
    for (const auto& c : cases) {
        // Each case needs a new engine with its clock at 0 and an empty backlog. The settings
        // below come after this call because it resets ZAZ, and the signal must be bound on the
        // new engine.
        SetUp();
        ZAZ::fixed = true;
        ZAZ::assignedFrameRate = c.fps;
        ZAZ::rate = 2;  // never applies to a fixed step
        int ticks = 0;
        engine->preUpdate.bind([&] {
            ++ticks;
            // Each tick sees the nominal step, 1/50 or 1/60 s, whatever the real gap was.
            EXPECT_EQ(ZAZ::elapsed, 1 / c.fps);
        });
        for (std::size_t i = 0; i < c.gaps.size(); ++i) {
            ticks = 0;
            frame(c.gaps[i]);
            EXPECT_EQ(ticks, c.ticks[i]) << c.fps << " Hz, frame " << i;
        }
        // Pairs with the SetUp in the loop. The framework's own TearDown still runs after the last
        // case and finds the engine already released.
        TearDown();
    }
}

TEST_F(EngineTest, FixedStepWithUnusableTickDoesNotHang) {
    ZAZ::fixed = true;
    int ticks = 0;
    engine->preUpdate.bind([&] { ++ticks; });
    // One tick would last 1/fps seconds: infinitely long for 0, zero for infinity and NaN for NaN.
    // A loop taking zero-length ticks off the backlog would never end, so no tick may run.
    for (double fps : {0.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        ZAZ::assignedFrameRate = fps;
        frame(100);
    }
    EXPECT_EQ(ticks, 0);
}

TEST_F(EngineTest, VariableStepIsClampedAndScaled) {
    ZAZ::rate = 2;
    int steps = 0;
    engine->preUpdate.bind([&] { ++steps; });
    frame(100);
    EXPECT_EQ(steps, 1);
    // The 0.1 s gap is first cut to 0.0333 s and then doubled by the rate. Doubling first and
    // cutting after would give 0.0333. The 10 ms frame is below the limit and is only doubled, to
    // 0.02.
    EXPECT_DOUBLE_EQ(ZAZ::elapsed, 0.0666);
    frame(10);
    EXPECT_DOUBLE_EQ(ZAZ::elapsed, 0.02);
}

TEST_F(EngineTest, SceneStackAndSwitch) {
    std::vector<std::string> log;
    auto a = std::make_shared<LogScene>(log, "A");
    auto b = std::make_shared<LogScene>(log, "B");
    auto c = std::make_shared<LogScene>(log, "C");
    auto first = engine->get_scene();
    engine->set_scene(a);
    EXPECT_EQ(engine->get_scene(), first);
    engine->update();
    EXPECT_EQ(engine->get_scene(), a);
    // The engine's first scene is a plain one and logs nothing, so only A's begin shows.
    EXPECT_EQ(log, (std::vector<std::string>{"A.begin"}));

    // Assigning the current scene changes nothing.
    engine->set_scene(a);
    EXPECT_EQ(engine->scenes().size(), 1u);

    // Assigning C while A is current and on top: A leaves the stack at once, its cache is
    // disposed, and the scene still reads A until the next update.
    a->assetCache->enable();
    // The setter returns the scene that is current, not the one assigned.
    EXPECT_EQ(engine->set_scene(c), a);
    EXPECT_FALSE(a->assetCache->isEnabled());
    // C replaces A on the stack instead of lying on top of it, so a later pop cannot bring A back.
    EXPECT_EQ(engine->scenes(), (std::vector<std::shared_ptr<Scene>>{c}));
    EXPECT_EQ(ZAZ::get_scene(), a);
    log.clear();
    engine->update();
    EXPECT_EQ(log, (std::vector<std::string>{"A.end", "C.begin"}));

    // Push B over C, pop it: C resumes, begin never runs twice.
    engine->pushScene(b);
    engine->update();
    EXPECT_EQ(engine->popScene(), b);
    engine->update();
    EXPECT_EQ(log, (std::vector<std::string>{"A.end", "C.begin", "C.end", "B.begin", "B.end", "C.resume"}));
    // Unlike A, which was replaced, C was only covered by B, and its cache is enabled once it is
    // back on top.
    EXPECT_TRUE(c->assetCache->isEnabled());

    EXPECT_EQ(engine->popScene(), c);
    EXPECT_EQ(engine->popScene(), nullptr);  // empty stack: nothing to pop
}

TEST_F(EngineTest, SwitchAppliesQueuedEntitiesBeforeBegin) {
    std::vector<std::string> log;
    auto a = std::make_shared<LogScene>(log, "A");
    auto e = std::make_shared<Entity>();
    a->add(e);
    bool memberAtBegin = false;
    engine->onSceneSwitch.bind([&] { log.push_back("switch"); });
    // The flag starts false and is set only when the scene's preUpdate fires, so the last check
    // proves both that it fired and that the queued entity had joined the scene by then.
    a->preUpdate.bind([&] { memberAtBegin = e->get_scene() == a.get(); });
    engine->set_scene(a);
    engine->update();
    // The switch signal comes before the new scene's begin.
    EXPECT_EQ(log, (std::vector<std::string>{"switch", "A.begin"}));
    EXPECT_TRUE(memberAtBegin);
}

TEST_F(EngineTest, RenderWalkAndFrameRate) {
    std::vector<std::string> log;
    auto a = std::make_shared<LogScene>(log, "A");
    auto b = std::make_shared<LogScene>(log, "B");
    auto console = std::make_shared<LogScene>(log, "Console");
    engine->pushScene(a);
    engine->pushScene(b);
    b->bgAlpha = 0.5;
    engine->console = console;
    // No update has run since the pushes, and no begin is logged: drawing walks the stack from the
    // bottom up and does not wait for the switch. B's half-transparent background lets A be drawn
    // below it, and the console comes last.
    engine->onRender();
    EXPECT_EQ(log, (std::vector<std::string>{"A.render", "B.render", "Console.render"}));
    EXPECT_EQ(ZAZ::renderingScene, nullptr);

    // An invisible opaque scene on top hides everything below it; only the console draws.
    log.clear();
    b->bgAlpha = 1;
    b->visible = false;
    engine->onRender();
    EXPECT_EQ(log, (std::vector<std::string>{"Console.render"}));

    // Paused without a console: nothing is drawn and the frame rate keeps its value.
    engine->console = nullptr;
    // Twelve even frames push earlier gaps out of the averaged window, leaving 16 ms each, and
    // 1000 / 16 is 62.5.
    for (int i = 0; i < 12; ++i) {
        app->now += 16;
        engine->onRender();
    }
    EXPECT_EQ(ZAZ::frameRate, 62.5);
    engine->paused = true;
    log.clear();
    app->now += 26;
    engine->onRender();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ZAZ::frameRate, 62.5);
    engine->paused = false;
    app->now += 26;
    engine->onRender();
    // The window holds ten gaps: nine of 16 ms and one of 26 ms make 170 ms, a mean of 17. The
    // paused render added no gap but did move the time stamp on; otherwise the last gap would be
    // 52 ms and the mean 19.6.
    EXPECT_DOUBLE_EQ(ZAZ::frameRate, 1000.0 / 17);
}

TEST_F(EngineTest, PausedStepsSkipTheSceneButRunTheConsole) {
    int sceneUpdates = 0, consoleUpdates = 0;
    // Counts updates instead of running them, so the same type serves as the scene and as the
    // console, each with its own counter.
    class Counting : public Scene {
    public:
        explicit Counting(int& n) : _n(n) {}
        void update() override { ++_n; }

    private:
        int& _n;
    };
    engine->set_scene(std::make_shared<Counting>(sceneUpdates));
    engine->console = std::make_shared<Counting>(consoleUpdates);
    engine->paused = true;
    frame(10);
    EXPECT_EQ(sceneUpdates, 0);
    EXPECT_EQ(consoleUpdates, 1);
}

TEST_F(EngineTest, ResizeReachesDrawnScenes) {
    auto a = std::make_shared<Scene>();
    int resized = 0;
    a->onResize.bind([&] { ++resized; });
    // The scene is on the stack but not yet current, as no update follows; the resize must still
    // reach it.
    engine->pushScene(a);
    ZAZ::screen->scaleMode->setBaseSize(640, 360);
    ZAZ::resize(1280, 720);
    // The game size stays at the base size while the window doubles, giving a scale of 2. The
    // bounds and window fields carry the real 1280 x 720.
    EXPECT_EQ(ZAZ::width, 640);
    EXPECT_EQ(ZAZ::height, 360);
    EXPECT_EQ(ZAZ::halfWidth, 320);
    EXPECT_EQ(ZAZ::halfHeight, 180);
    EXPECT_EQ(ZAZ::bounds->width, 1280);
    EXPECT_EQ(ZAZ::bounds->height, 720);
    EXPECT_EQ(ZAZ::windowWidth, 1280);
    EXPECT_EQ(ZAZ::windowHeight, 720);
    EXPECT_FALSE(ZAZ::needsResize);
    EXPECT_EQ(resized, 1);

    // A directly assigned scale lasts until the next update's resize.
    ZAZ::screen->set_scaleX(3);
    EXPECT_TRUE(ZAZ::needsResize);
    engine->update();
    // The update works the scale out again from the window and the base size, 1280 / 640, and the
    // assigned 3 is lost.
    EXPECT_EQ(ZAZ::screen->get_scaleX(), 2);
}

TEST_F(EngineTest, ZazCameraAndSceneThroughTheEngine) {
    EXPECT_EQ(ZAZ::get_camera(), engine->get_scene()->camera);
    ZAZ::setCamera(5, 6);
    EXPECT_EQ(ZAZ::get_camera()->x, 5);
    ZAZ::resetCamera();
    EXPECT_EQ(ZAZ::get_camera()->y, 0);
    auto s = std::make_shared<Scene>();
    // The setter's result and the getter agree whichever runs first, because the old scene stays
    // current until the update.
    EXPECT_EQ(ZAZ::set_scene(s), engine->get_scene());
    EXPECT_NE(ZAZ::get_scene(), s);
    engine->update();
    EXPECT_EQ(ZAZ::get_scene(), s);
}

TEST_F(EngineTest, ASceneWrittenByNameGoesThroughTheSceneFlow) {
    // Without a scene flow of the program's own, ZAZ.scene and Engine.scene written by name are
    // the engine's setter: the old scene reads on until the next update, whose switch ends it,
    // fires onSceneSwitch and begins the new one.
    std::vector<std::string> log;
    auto a = std::make_shared<LogScene>(log, "A");
    auto b = std::make_shared<LogScene>(log, "B");
    engine->onSceneSwitch.bind([&] { log.push_back("switch"); });
    const dynamic::Dynamic zaz(dynamic::Registry::global().findClass("rovurivo.ZAZ"));
    const dynamic::Dynamic byName(std::static_pointer_cast<dynamic::Object>(engine));
    const auto first = engine->get_scene();
    dynamic::set(zaz, "scene", dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(a)));
    EXPECT_EQ(ZAZ::get_scene(), first);
    // This update lets A begin before B is assigned, so the second switch has a logged scene to
    // end.
    engine->update();
    dynamic::set(byName, "scene", dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(b)));
    engine->update();
    // On the second switch A ends before the signal fires and B begins after it.
    EXPECT_EQ(log, (std::vector<std::string>{"switch", "A.begin", "A.end", "switch", "B.begin"}));
    EXPECT_NE(testsupport::errorOf([&] { dynamic::set(zaz, "scene", dynamic::Dynamic()); })
                  .find("ZAZ.scene must be a scene, not null."),
              std::string::npos);

    // With one, both go to it with the member written; what it refuses leaves the stack as it was.
    struct Flow : SceneFlow {
        Engine* engine = nullptr;
        std::vector<std::string> seen;
        void enterScene(const std::shared_ptr<Scene>& scene, const char* member) override {
            seen.push_back(member);
            // Only scenes of the class name "test.Entered" get through. The exception thrown for
            // others comes out of the by-name write as an error that carries the member's name.
            if (scene->className() != "test.Entered") throw std::invalid_argument(std::string(member) + ": refused");
            engine->set_scene(scene);
        }
        std::shared_ptr<Scene> leaveScene(const char* member) override {
            seen.push_back(member);
            throw std::invalid_argument(std::string(member) + ": refused");
        }
    } flow;
    flow.engine = engine.get();
    // The engine keeps a plain pointer to this local object and outlives the test body, so the
    // pointer has to be cleared before the body ends.
    engine->sceneFlow = &flow;
    const auto entered = std::make_shared<Scene>("test.Entered");
    EXPECT_NE(testsupport::errorOf([&] {
                  dynamic::set(zaz, "scene", dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(a)));
              }).find("ZAZ.scene: refused"),
              std::string::npos);
    EXPECT_EQ(engine->scenes(), (std::vector<std::shared_ptr<Scene>>{b}));
    dynamic::set(byName, "scene", dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(entered)));
    engine->update();
    EXPECT_EQ(engine->get_scene(), entered);
    // A refused write is recorded too, since the member is noted before the check.
    EXPECT_EQ(flow.seen, (std::vector<std::string>{"ZAZ.scene", "Engine.scene"}));
    // A push and a pop by name go to it too: a push as a write, a pop to be left or refused.
    const auto pushed = std::make_shared<Scene>("test.Entered");
    dynamic::call(byName, "pushScene", {dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(pushed))});
    EXPECT_NE(testsupport::errorOf([&] {
                  dynamic::call(byName, "pushScene", {dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(a))});
              }).find("Engine.pushScene: refused"),
              std::string::npos);
    EXPECT_NE(testsupport::errorOf([&] { dynamic::call(byName, "popScene", {}); }).find("Engine.popScene: refused"),
              std::string::npos);
    // The flow answers an accepted push with set_scene, so the new scene replaced the entered one
    // and the stack holds one scene, not two. The refused push and pop changed nothing.
    EXPECT_EQ(engine->scenes(), (std::vector<std::shared_ptr<Scene>>{pushed}));
    EXPECT_EQ(flow.seen, (std::vector<std::string>{"ZAZ.scene", "Engine.scene", "Engine.pushScene", "Engine.pushScene",
                                                  "Engine.popScene"}));
    engine->sceneFlow = nullptr;
    // Without one, they are the engine's own push and pop.
    dynamic::call(byName, "pushScene", {dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(a))});
    // With the flow gone the class name no longer matters, and the push really stacks A on top.
    EXPECT_EQ(engine->scenes(), (std::vector<std::shared_ptr<Scene>>{pushed, a}));
    EXPECT_EQ(dynamic::call(byName, "popScene", {}).objectPtr(), static_cast<dynamic::Object*>(a.get()));
    EXPECT_EQ(engine->scenes(), (std::vector<std::shared_ptr<Scene>>{pushed}));
}

TEST_F(EngineTest, RenderPassDrivesTheRendererAndFillsBackgrounds) {
    // Writes each renderer call into the test's list, next to the signals around the pass, so the
    // whole frame reads as one sequence.
    struct Recording : EngineRenderer {
        std::vector<std::string>& log;
        explicit Recording(std::vector<std::string>& l) : log(l) {}
        void startFrame() override { log.push_back("startFrame"); }
        void startScene(Scene&) override { log.push_back("startScene"); }
        void renderBatch(Scene&) override { log.push_back("renderBatch"); }
        void flushScene(Scene&) override { log.push_back("flushScene"); }
        void endFrame() override { log.push_back("endFrame"); }
        void beginSceneBatch(Scene&, std::int32_t w, std::int32_t h) override {
            log.push_back("batch " + std::to_string(w) + "x" + std::to_string(h));
        }
        void fillBackground(Scene&, std::int32_t color, double alpha, std::int32_t w, std::int32_t h) override {
            log.push_back("fill " + std::to_string(color) + " " + std::to_string(alpha) + " " + std::to_string(w) +
                          "x" + std::to_string(h));
        }
    };
    std::vector<std::string> log;
    engine->setRenderer(std::make_unique<Recording>(log));
    // Scene a sets no background colour of its own, so its fill takes this one: 0x050505 is 5 *
    // 65536 + 5 * 256 + 5 = 328965.
    ZAZ::screen->color = 0x050505;
    auto a = std::make_shared<Scene>();
    auto b = std::make_shared<Scene>();
    b->bgAlpha = 0;
    b->bgColor = 0xFF0000;
    engine->pushScene(a);
    engine->pushScene(b);
    engine->preRender.bind([&] { log.push_back("preRender"); });
    engine->postRender.bind([&] { log.push_back("postRender"); });
    engine->onRender();
    // Two scenes are drawn, the pushed ones; the engine's starting scene is not on the stack. B's
    // background alpha of 0 leaves out its fill, but its batch is still begun, rendered and
    // flushed.
    EXPECT_EQ(log, (std::vector<std::string>{"preRender", "startFrame", "startScene", "batch 640x360",
                                             "fill 328965 1.000000 640x360", "renderBatch", "flushScene",
                                             "startScene", "batch 640x360", "renderBatch", "flushScene",
                                             "endFrame", "postRender"}));
    log.clear();
    b->bgAlpha = 0.5;
    engine->onRender();
    // Entries 0 to 6 are the frame's opening and scene a, 7 and 8 are the start and batch of b, so
    // its fill is entry 9. 0xFF0000 prints as 16711680.
    EXPECT_EQ(log[9], "fill 16711680 0.500000 640x360");
}
