// The game's engine: its start (the campaign and the first scene), every scene change of the
// game with the run, HUD, splash texts and dialogue it brings, and scenes written by name.

#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "game/Main.hpp"

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/scenes/GameScene.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "game/ui/VtText.hpp"
#include "game/ui/controls/Controller.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/ZAZ.hpp"

std::int32_t Main::fps = 60;
bool Main::doTitle = true;
std::shared_ptr<PerCampaignInfo> Main::campaign;
std::shared_ptr<PerRunInfo> Main::run;
std::shared_ptr<ui::hud::GameHUD> Main::hud;
std::shared_ptr<ui::splash::SplashCanvas> Main::splash;
std::shared_ptr<ui::dialogue::DialogueHandler> Main::dialogue;

Main::Main(AppMaker makeApp, std::int32_t width, std::int32_t height, double frameRate, bool fixed)
    : Engine(std::move(makeApp), width, height, frameRate, fixed) {
    sceneFlow = this;
}

std::shared_ptr<Main> Main::main(AppMaker makeApp) { return Engine::create<Main>(std::move(makeApp)); }

void Main::reset() {
    fps = 60;
    doTitle = true;
    campaign.reset();
    run.reset();
    hud.reset();
    splash.reset();
    dialogue.reset();
}

void Main::init() {
    rovurivo::ZAZ::fixed = true;
    ui::controls::Controller::init();
    ui::VtText::init();
    campaign = std::make_shared<PerCampaignInfo>();
    if (doTitle)
        changeScene(std::make_shared<scenes::TitleScreen>());
    else
        changeScene(std::make_shared<scenes::GameScene>());
}

namespace {
// Lets go of a tween's own callbacks and then of the tweens of a list.
void letGoOfTweens(rovurivo::Tweener& list) {
    for (auto t = list.headTween(); t; t = t->_next) {
        t->onStart.clear();
        t->onUpdate.clear();
        t->onComplete.clear();
        t->_ease = nullptr;
    }
    list.clearTweens();
}

// What scripts bound to a scene of the game and to the entities in it (callbacks on the
// scene's signals and the entities' update signals, tweens with their callbacks) is let go of
// when the scene ends: the game begins each of its scenes once, so nothing runs them again, and
// a callback holding what it is bound to (the scene, the entity, the tween) would otherwise
// keep the whole run alive.
class LetGoAtEnd final : public rovurivo::Scene::EndWatcher {
public:
    void sceneEnded(rovurivo::Scene& s) override {
        for (auto* signal : {&s.preUpdate, &s.postUpdate, &s.preRender, &s.postRender, &s.onResize}) signal->clear();
        for (auto* set : {&s.onInputPressed, &s.onInputReleased})
            for (auto& [name, signal] : set->signals) signal.clear();
        letGoOfTweens(s);
        // The list is copied: what a callback let go of may leave the scene's lists.
        const std::vector<std::shared_ptr<rovurivo::Entity>> entities(s._update.begin(), s._update.end());
        for (const auto& e : entities) {
            if (e->hasUpdateSignals()) {
                e->preUpdate().clear();
                e->postUpdate().clear();
            }
            letGoOfTweens(*e);
        }
    }
};

const std::shared_ptr<LetGoAtEnd>& letGoAtEnd() {
    static const auto watcher = std::make_shared<LetGoAtEnd>();
    return watcher;
}
}  // namespace

void Main::changeScene(const std::shared_ptr<rovurivo::Scene>& scene) {
    if (!scene) throw std::invalid_argument("Main.changeScene: the scene is null");
    if (!rovurivo::ZAZ::engine) throw std::logic_error("Main.changeScene: no engine is running");
    if (hud) {
        hud->burnObjects();
        hud.reset();
    }
    if (splash) {
        splash->burnObjects();
        splash.reset();
    }
    rovurivo::ZAZ::engine->set_scene(scene);
    scene->watchEnd(letGoAtEnd());
    if (auto game = std::dynamic_pointer_cast<scenes::GameScene>(scene)) {
        run = std::make_shared<PerRunInfo>(game);
        hud = std::make_shared<ui::hud::GameHUD>();
        splash = std::make_shared<ui::splash::GameSplash>();
        scene->add(hud);
        scene->add(splash);
    } else {
        run.reset();
    }
    dialogue = std::make_shared<ui::dialogue::DialogueHandler>();
    scene->add(dialogue);
}

void Main::enterScene(const std::shared_ptr<rovurivo::Scene>& scene, const char* member) {
    if (scene == get_scene()) return;  // as the engine's setter: nothing changes
    const std::string m(member);
    if (!std::dynamic_pointer_cast<scenes::GameScene>(scene) && !std::dynamic_pointer_cast<scenes::TitleScreen>(scene))
        throw std::invalid_argument(m + " must be a new scenes.GameScene or scenes.TitleScreen, not " + scene->className() +
                                    ": the game has no way on from any other scene, and its run would never end.");
    if (scene->started)
        throw std::invalid_argument(m + " must be a new scene: this " + scene->className() +
                                    " has run before, and the game begins each of its scenes once.");
    changeScene(scene);
}

std::shared_ptr<rovurivo::Scene> Main::leaveScene(const char* member) {
    throw std::invalid_argument(std::string(member) + " is refused: the game changes scenes only through Main.changeScene, "
                                "and popping its scene would leave the run with nothing to draw and no way on.");
}

// By name (scripts and tools).
void Main::registerClass(dynamic::Registry& r) {
    // The per-scene state is Main's to make and drop as scenes change: read only by name.
    r.klass<Main>("Main")
        .extends("rovurivo.Engine")
        .staticField("fps", &Main::fps)
        .staticField("doTitle", &Main::doTitle)
        .staticProperty("run", [] { return Main::run; })
        .staticProperty("hud", [] { return std::static_pointer_cast<dynamic::Object>(Main::hud); })
        .staticProperty("splash", [] { return std::static_pointer_cast<dynamic::Object>(Main::splash); })
        .staticProperty("campaign", [] { return CampaignView::of(Main::campaign); })
        .staticProperty("dialogue", [] { return std::static_pointer_cast<dynamic::Object>(Main::dialogue); })
        .staticMethod("changeScene", [](const dynamic::Dynamic& scene) {
            auto s = scene.asObject<rovurivo::Scene>();
            if (!s) throw dynamic::Error("Main.changeScene: argument 1 is not a scene");
            // By the rule of every scene a script hands over: a scene that has run before was let
            // go of at its end, and any other kind of scene leaves the game no way on.
            if (!rovurivo::ZAZ::engine) throw dynamic::Error("Main.changeScene: no engine is running");
            rovurivo::ZAZ::engine->enterScene(s, "Main.changeScene");
        })
        // The program's one engine is made at start-up: by name the call is refused.
        .staticMethod("main", [](dynamic::Args) -> dynamic::Dynamic {
            throw dynamic::Error("Main.main cannot be called by name: the program makes its one engine at start-up, "
                                 "and that engine is running");
        });
}
