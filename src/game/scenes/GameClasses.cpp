// The game's start-up classes reached by name: the game scene (the enemy behaviour scripts
// reach it through the engine's current scene), the title scene, Main's settings and Utils.
#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "game/Main.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"
#include "game/scenes/GameClasses.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/scenes/TitleScreen.hpp"

namespace scenes {

using dynamic::Args;
using dynamic::Dynamic;

// Makes the start-up classes reachable by name, so that scripts can create the two scenes and read
// or write chosen members. Each class gets a builder on the shared registry, and the chained calls
// bind a name to a member pointer or a small function. A plain field binding writes the member
// directly, while members whose change has a consequence are bound through their setter. Main and
// Utils offer static members only.
void registerGameClasses(dynamic::Registry& r) {
    // levelSpeed and gyroMode go through their setters because a bare write would skip work: a
    // levelSpeed of 20 is stored as 16, and gyroMode = true also records the current track angle
    // in gyroAngle. Values bound with field, such as shakeOffX, are stored without such a step.
    r.klass<GameScene>("scenes.GameScene")
        .extends("rovurivo.Scene")
        .factory([](Args) { return std::make_shared<GameScene>(); })
        .property("levelSpeed", [](GameScene& s) { return s.levelSpeed; },
                  [](GameScene& s, double v) { s.set_levelSpeed(v); })
        .field("cdToVictory", &GameScene::cdToVictory)
        .field("doVictorySequence", &GameScene::doVictorySequence)
        .field("backdrop", &GameScene::backdrop)
        .field("level", &GameScene::level)
        .field("player", &GameScene::player)
        .field("shakeOffX", &GameScene::shakeOffX)
        .field("shakeOffY", &GameScene::shakeOffY)
        .field("skipStabilize", &GameScene::skipStabilize)
        .property("gyroMode", [](GameScene& s) { return s.gyroMode; },
                  [](GameScene& s, bool v) { s.set_gyroMode(v); })
        .field("gyroAngle", &GameScene::gyroAngle)
        .field("profilerStarted", &GameScene::profilerStarted)
        .method("set_levelSpeed", &GameScene::set_levelSpeed)
        .method("changeLevelSpeed", &GameScene::changeLevelSpeed)
        .method("cameraShake", &GameScene::cameraShake)
        .method("handleShake", &GameScene::handleShake)
        .method("set_gyroMode", &GameScene::set_gyroMode)
        .method("sweepEnemies", &GameScene::sweepEnemies)
        .method("win", &GameScene::win)
        .method("setCheckpoint",
                [](GameScene& s, Args a) -> Dynamic {
                    // Unpacks the arguments by hand because the C++ method has a fourth parameter,
                    // the scene, whose default value does not travel with a member pointer. The
                    // call here leaves it null.
                    s.setCheckpoint(dynamic::arg(a, 0).toFloat(), dynamic::arg(a, 1).toFloat(), dynamic::arg(a, 2));
                    return {};
                })
        .method("loadCheckpoint", &GameScene::loadCheckpoint)
        .staticProperty("current", [] { return GameScene::get_current(); })
        .staticMethod("get_current", [] { return GameScene::get_current(); })
        .staticProperty("MIN_LEVEL_SPEED", [] { return GameScene::MIN_LEVEL_SPEED; })
        .staticProperty("MAX_LEVEL_SPEED", [] { return GameScene::MAX_LEVEL_SPEED; });

    // Has a factory, so a title scene can be created by name without arguments.
    r.klass<TitleScreen>("scenes.TitleScreen")
        .extends("rovurivo.Scene")
        .factory([](Args) { return std::make_shared<TitleScreen>(); })
        .field("menu", &TitleScreen::menu);

    // Binds the addresses of the static variables, so a write by name changes the same fps and
    // doTitle that the C++ code uses. No factory is given here.
    r.klass<Main>("Main")
        .extends("rovurivo.Engine")
        .staticField("fps", &Main::fps)
        .staticField("doTitle", &Main::doTitle);

    r.statics("Utils")
        .staticProperty("layers",
                        [] {
                            // The record is put together on each read, so it holds the layer
                            // numbers as they are at that moment.
                            const auto& l = Utils::layers;
                            return Dynamic::record({{"MENU", l.MENU},
                                                    {"DIALOGUE", l.DIALOGUE},
                                                    {"SPLASH", l.SPLASH},
                                                    {"HUD", l.HUD},
                                                    {"EXPLOSION", l.EXPLOSION},
                                                    {"ATTACK", l.ATTACK},
                                                    {"PLAYER", l.PLAYER},
                                                    {"ENEMY", l.ENEMY},
                                                    {"COLLECTIBLE", l.COLLECTIBLE},
                                                    {"BLOCK", l.BLOCK},
                                                    {"LEVEL", l.LEVEL},
                                                    {"BACKDROP", l.BACKDROP}});
                        })
        .staticField("ans", &Utils::ans)
        .staticMethod("isFrenetVisible", &Utils::isFrenetVisible)
        .staticMethod("isCartesianVisible", &Utils::isCartesianVisible)
        .staticMethod("dt", &Utils::dt);
}

}  // namespace scenes
