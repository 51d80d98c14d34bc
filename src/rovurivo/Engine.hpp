#pragma once
// The application object: owns the renderer, the scene stack, the current scene, the
// engine-wide signals and the frame timing. It has no loop of its own: the application sprite
// calls onUpdate once per platform frame and onRender once per render callback. Changes to the
// scene stack take effect at the next update (the scene switch).
//
// Construction is two-phase so that a subclass's `init` runs: make the engine with
// Engine::create<T>(...), which constructs it and then hands it to the application sprite
// (`app->init()`); the sprite's stage set-up calls checkScene, then init.
//
// The application sprite is given to the engine at construction, as the maker that builds it
// around the engine (the platform's FlashApp::maker(), or a test's own sprite); an engine
// given none fails at construction.

#include <cstdint>
#include <functional>
#include <memory>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}
#include <vector>

#include "rovurivo/EngineRenderer.hpp"
#include "rovurivo/Signal.hpp"
#include "rovurivo/Signals.hpp"

namespace rovurivo {

class EngineApp;
class Engine;
class EngineTestAccess;
class Scene;

namespace _Engine {
// Collects the scenes to draw: the stack from the top down to the first opaque scene, drawn
// lowest first, and the debug console last.
class VisibleSceneIterator {
public:
    std::vector<std::shared_ptr<Scene>> scenes;  // in the reverse of the order of yielding
    VisibleSceneIterator& reset(Engine& engine);
    bool hasNext() const { return !scenes.empty(); }
    std::shared_ptr<Scene> next();
};
}  // namespace _Engine

// The scene flow of a program that keeps state per scene (the game makes and drops its run,
// HUD and dialogue with each scene). A scene written by name (ZAZ.scene, Engine.scene: a
// script) enters through it, so that it enters as the program's own scenes do, or is refused.
class SceneFlow {
public:
    virtual ~SceneFlow() = default;
    // Enters the scene (not null) the program's way, through the engine's scene setter; or
    // fails with an error that starts with `member` and says why the program cannot enter it.
    virtual void enterScene(const std::shared_ptr<Scene>& scene, const char* member) = 0;
    // A scene pushed by name (Engine.pushScene): enters by the same rule as enterScene, or
    // fails as it does.
    virtual void enterPushedScene(const std::shared_ptr<Scene>& scene, const char* member) { enterScene(scene, member); }
    // The top of the stack popped by name (Engine.popScene): the popped scene, or fails with an
    // error that starts with `member` and says why the program cannot leave its scene so.
    virtual std::shared_ptr<Scene> leaveScene(const char* member) = 0;
};

class Engine : public dynamic::Object {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    // Makes the application sprite of the engine it is given.
    using AppMaker = std::function<std::shared_ptr<EngineApp>(Engine&)>;

    // Fails with a std::invalid_argument naming the missing sprite when makeApp is empty or
    // makes none.
    explicit Engine(AppMaker makeApp, std::int32_t width = 0, std::int32_t height = 0, double frameRate = 60,
                    bool fixed = false);
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Constructs the engine (or the game's subclass), then starts it: the application sprite
    // is added to the stage, whose set-up reaches the subclass's `init`.
    template <class T = Engine, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto engine = std::make_shared<T>(std::forward<A>(args)...);
        engine->start();
        return engine;
    }
    // The last construction step: `app->init()`. Called once, by create.
    void start();

    // A weak reference to this engine (empty when it is not held by a shared pointer).
    std::weak_ptr<Engine> weak_from_this() noexcept {
        return std::static_pointer_cast<Engine>(dynamic::Object::weak_from_this().lock());
    }

    std::shared_ptr<Scene> console;
    bool paused = false;
    double maxElapsed = 0.0333;
    std::int32_t maxFrameSkip = 5;
    Signal0 preUpdate;
    Signal0 postUpdate;
    Signal0 preRender;
    Signal0 postRender;
    Signal0 onResize;
    Signals onInputPressed;
    Signals onInputReleased;
    Signal0 onSceneSwitch;
    Signal0 onClose;
    std::shared_ptr<EngineApp> app;

    virtual void init() {}
    std::shared_ptr<EngineApp> createApp();
    void onUpdate();
    void step();
    void update();
    void onRender();
    std::shared_ptr<Scene> get_scene() const { return _scene; }
    std::shared_ptr<Scene> set_scene(std::shared_ptr<Scene> value);
    // A scene written by name as `member` (ZAZ.scene, Engine.scene): through sceneFlow when the
    // program has one, else set_scene. Returns the current scene, which stays current until
    // the next update performs the switch.
    std::shared_ptr<Scene> enterScene(std::shared_ptr<Scene> value, const char* member);
    // The program's scene flow, or null (scenes written by name go to set_scene). The game's
    // engine subclass sets it to itself.
    SceneFlow* sceneFlow = nullptr;
    void pushScene(std::shared_ptr<Scene> value);
    // Removes the top of the stack and disposes its asset cache when enabled; null when the
    // stack is empty.
    std::shared_ptr<Scene> popScene();
    void checkScene();
    _Engine::VisibleSceneIterator& iterator();
    void focusGained() {}
    void focusLost() {}

    // The scene stack, bottom first (changed only through set_scene, pushScene, popScene).
    const std::vector<std::shared_ptr<Scene>>& scenes() const noexcept { return _scenes; }
    // The time stamp of the last frame, in milliseconds of the application's clock.
    double lastFrameTime() const noexcept { return _last; }

    // The renderer behind the render pass (never null).
    EngineRenderer* renderer() const { return _renderer.get(); }
    void setRenderer(std::unique_ptr<EngineRenderer> renderer);

private:
    friend class _Engine::VisibleSceneIterator;
    friend class EngineApp;  // stamps the first frame's time when the stage is set up
    // Test fixtures make a scene current without a scene switch (tests/support/EngineTestAccess.hpp).
    friend class EngineTestAccess;

    // The maker given at construction; createApp runs it once.
    AppMaker _makeApp;
    // The scene being run: the only one that is updated.
    std::shared_ptr<Scene> _scene;
    std::vector<std::shared_ptr<Scene>> _scenes;
    double _time = 0;
    double _last = 0;
    double _elapsed = 0;
    double _updateTime = 0;
    double _gameTime = 0;
    double _systemTime = 0;
    double _frameLast = 0;
    std::int32_t _frameListSum = 0;
    std::vector<std::int32_t> _frameList;
    std::unique_ptr<EngineRenderer> _renderer;
    _Engine::VisibleSceneIterator _iterator;
};

}  // namespace rovurivo
