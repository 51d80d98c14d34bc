// The game's engine: its start (the campaign and the first scene), every scene change of the
// game with the run, HUD, splash texts and dialogue it brings, and scenes written by name.

#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "game/Main.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/scenes/GameScene.hpp"
#include "game/scripts/Toolbelt.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "game/ui/VtText.hpp"
#include "game/ui/controls/Controller.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/input/Gamepad.hpp"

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

// What a run left in the engine-wide holders, let go of at the end of its scene: the holders
// span scenes, but what the run bound there holds (and calls into) the run's scene, entities
// and scripts, which would then outlive the run and fire after it. "Since the run began" counts
// from the scene change before the run's (the run's scene is built, with its level and its
// enemies' scripts, before the game changes to it).
// - The engine's signals and the gamepads' connect and disconnect signals: the callbacks bound
//   by name (by the run's scripts) since the run began. Callbacks the engine or the game bound in code stay, as do those bound before.
// - The global tweener: the tweens added since the run began. The game's own use of it is the
//   level's (the level's build and every reset clear it), so what is there was added by the
//   run's enemies and scripts; tweens that were there before stay.
// - The Toolbelt, when the game goes on to no run: its variables are the shared state of the
//   run's scripts (the run's first enemy loaded it). The next run's first enemy loads it afresh,
//   as the first run's did. A run that the game goes on to at once shares it.
class Holders {
public:
    // What the engine-wide holders hold now, held weakly.
    static Holders now() {
        Holders h;
        if (auto* engine = rovurivo::ZAZ::engine)
            forEachSignal(*engine, [&h](auto& signal) {
                for (const auto& c : signal.callbacks)
                    if (c.identifiedByName()) h.bound_.push_back(c.handle());
            });
        if (const auto& tweener = rovurivo::ZAZ::tweener)
            for (auto t = tweener->headTween(); t; t = t->_next) h.tweens_.push_back(t);
        return h;
    }
    // The holders at the last scene change of the game.
    static Holders& atLastChange() {
        static Holders last;
        return last;
    }

    // Lets go of what was bound by name and of the tweens added since this was taken.
    void letGoOfTheRest() const {
        if (auto* engine = rovurivo::ZAZ::engine)
            forEachSignal(*engine, [this](auto& signal) {
                std::erase_if(signal.callbacks, [this](const auto& c) {
                    const auto h = c.handle();
                    return c.identifiedByName() && std::none_of(bound_.begin(), bound_.end(), [&h](const auto& b) {
                               return !b.owner_before(h) && !h.owner_before(b);
                           });
                });
            });
        if (const auto& tweener = rovurivo::ZAZ::tweener) {
            std::vector<std::shared_ptr<rovurivo::Tween>> added;
            for (auto t = tweener->headTween(); t; t = t->_next)
                if (std::none_of(tweens_.begin(), tweens_.end(), [&t](const auto& w) { return w.lock() == t; }))
                    added.push_back(t);
            for (const auto& t : added) {
                t->onStart.clear();
                t->onUpdate.clear();
                t->onComplete.clear();
                t->_ease = nullptr;
                if (t->_parent == tweener.get()) tweener->removeTween(t);
            }
        }
    }

private:
    template <class F>
    static void forEachSignal(rovurivo::Engine& engine, F&& f) {
        for (auto* signal : {&engine.preUpdate, &engine.postUpdate, &engine.preRender, &engine.postRender,
                             &engine.onResize, &engine.onSceneSwitch, &engine.onClose})
            f(*signal);
        for (auto* set : {&engine.onInputPressed, &engine.onInputReleased})
            for (auto& [name, signal] : set->signals) f(signal);
        f(rovurivo::input::Gamepad::onConnect);
        f(rovurivo::input::Gamepad::onDisconnect);
    }

    std::vector<std::weak_ptr<const void>> bound_;  // the callables bound by name
    std::vector<std::weak_ptr<rovurivo::Tween>> tweens_;
};

class RunEnd final : public rovurivo::Scene::EndWatcher {
public:
    explicit RunEnd(Holders before) : before_(std::move(before)) {}

    void sceneEnded(rovurivo::Scene&) override {
        before_.letGoOfTheRest();
        before_ = Holders();
        if (!Main::run) scripts::Toolbelt::reset();
        std::erase_if(pending(), [this](const auto& w) { return w.get() == this; });
    }

    // The watchers of the runs whose scenes have not ended yet (a scene keeps its watchers
    // weakly).
    static std::vector<std::shared_ptr<RunEnd>>& pending() {
        static std::vector<std::shared_ptr<RunEnd>> runs;
        return runs;
    }

private:
    Holders before_;
};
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
    Holders before = std::exchange(Holders::atLastChange(), Holders::now());
    if (auto game = std::dynamic_pointer_cast<scenes::GameScene>(scene)) {
        const auto runEnd = std::make_shared<RunEnd>(std::move(before));
        RunEnd::pending().push_back(runEnd);
        scene->watchEnd(runEnd);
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
