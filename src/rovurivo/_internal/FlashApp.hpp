#pragma once
// The engine's application sprite: it sits on the platform's stage, and every platform event
// that drives the engine enters through it. "enterFrame" runs the engine's update, the GL
// view's render callback the engine's render, the stage's "resize", "activate" and
// "deactivate" resize the screen and report focus, and the application's exit invokes
// `Engine::onClose`. It also configures the stage, installs the input adapters, runs the first
// scene check and the game's `Engine::init`, and serves the engine its clock and a few facts of
// the platform.
//
// One per engine, made by `Engine::createApp` through the maker the engine is given (`maker`).
//
// By name it is reached through a small object of its own (`byName`), registered as
// "rovurivo._internal.FlashApp": the sprite is a platform display object, whose own shared
// ownership cannot also be the by-name objects'. That object refers to the sprite without
// keeping it alive; once the sprite is gone its members fail with "Null Object Reference".

#include <functional>
#include <memory>

#include "platform/display/OpenGLView.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "rovurivo/EngineApp.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Engine;
}

namespace rovurivo::_internal {

class FlashApp : public platform::display::Sprite, public EngineApp {
public:
    // Listens for its own "addedToStage", which runs the stage set-up.
    explicit FlashApp(Engine& engine);
    ~FlashApp() override;

    // The maker an engine is given to use a FlashApp as its application sprite.
    static auto maker() -> std::function<std::shared_ptr<EngineApp>(Engine&)>;
    static void registerClass(dynamic::Registry& registry);

    // The same object at every call, for as long as the sprite lives.
    std::shared_ptr<dynamic::Object> byName() override;

    // The owning engine, or null once it is gone.
    Engine* engine() const;

    // Adds the sprite to the platform's root display object; the set-up runs during the call.
    void init() override;
    void onStage();
    void setStageProperties();
    void _resize();
    void onEnterFrame();

    double getTimeMillis() override;
    double getMemoryUse();
    double getMouseX() override;
    double getMouseY() override;
    std::int32_t stageWidth() override;
    std::int32_t stageHeight() override;
    DisplayState getDisplayState() override;
    void setDisplayState(DisplayState state) override;

    bool get_fullscreen();
    bool set_fullscreen(bool value);
    bool multiTouchSupported();

    void initKeyInput();
    void initMouseInput();
    void initTouchInput();
    void initGamepadInput();

    // The GL view whose render callback draws the engine's frame; null before the set-up.
    std::shared_ptr<platform::display::OpenGLView> glView;

private:
    void focusGained();
    void focusLost();
    // A listener that reaches this sprite only while it exists.
    platform::events::Listener bound(void (FlashApp::*member)());

    Engine* _engine;
    std::weak_ptr<const void> _engineRef;  // set at the set-up when the engine is shared
    bool _engineShared = false;
    platform::events::ListenerId _stageListener = 0;
    std::uint64_t _exitListener = 0;
    std::shared_ptr<dynamic::Object> _byName;
};

}  // namespace rovurivo::_internal
