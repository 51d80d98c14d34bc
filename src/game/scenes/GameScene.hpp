#pragma once
// The scene in which a run is played: the bent track from its control points, the level on
// it, the level's background graphics and the player; the track camera; the level speed, the
// camera shake and the gyro mode; drawing from the track camera's place on the bent track; the
// restore of a dead run from the last checkpoint and the run summary at the finish.
//
// The level, its background graphics, the player with its inventory and the track camera are
// reached through `reach`, a small set of functions their own code installs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Signal.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace renderFunctions {
class BendTransform;
}

namespace scenes {

class GameScene;

// Where a dead run starts again.
struct Checkpoint {
    double x = 0;
    double y = 0;
    std::int32_t total = 0;
    bool orientation = false;  // the gravity side: true is direction 1
    double speed = 8.0;
    std::vector<std::string> consumablesClasses;
    std::int32_t activeConsumableIndex = 0;
    std::optional<std::int32_t> activeItemCharge;
};

// What the scene needs of its level, background graphics, player and track camera.
struct GameSceneReach {
    // Makes the level (reading "levels/prototype1.json" on the track through `curve`), the
    // background graphics ("test_background.json") and the player (at 0, 0) into the scene's
    // fields; failures of those files surface from here.
    std::function<void(GameScene&, const std::vector<rovurivo::math::Vector2>& curve)> build;
    // The transform of the scene's level (null when there is none).
    std::function<std::shared_ptr<renderFunctions::BendTransform>(GameScene&)> bendTransform;
    // The track camera: made at begin at (0, y), moved once a step, reset and placed at a restore.
    std::function<void(GameScene&, double x, double y)> createCamera;
    std::function<void(GameScene&)> updateCamera;
    std::function<void(GameScene&, double y)> resetCamera;
    // Connects the HUD's inventory display to the player (at begin).
    std::function<void(GameScene&)> armHud;
    // The level's objects rebuilt from along-track position y on.
    std::function<void(GameScene&, double y)> resetLevel;
    // The player's motion state cleared, its gravity direction set.
    std::function<void(GameScene&, std::int32_t direction)> resetPlayer;
    std::function<bool(GameScene&)> victory;
    std::function<void(GameScene&, bool)> setVictory;
    // The player's inventory.
    std::function<std::vector<std::string>(GameScene&)> dumpItemClasses;
    std::function<std::int32_t(GameScene&)> activeConsumableIndex;
    std::function<void(GameScene&, std::int32_t)> setActiveConsumableIndex;
    std::function<std::optional<std::int32_t>(GameScene&)> chargedItemCharge;  // empty: no charged item
    std::function<void(GameScene&, std::int32_t)> setChargedItemCharge;
    std::function<void(GameScene&)> emptyConsumables;
    std::function<void(GameScene&, const std::string& className)> addConsumable;
};

class GameScene : public rovurivo::Scene {
public:
    static constexpr double MIN_LEVEL_SPEED = 8.0;
    static constexpr double MAX_LEVEL_SPEED = 16.0;

    // The track's control points, in order.
    static const std::vector<rovurivo::math::Vector2> TRACK;

    GameScene();

    double levelSpeed = MIN_LEVEL_SPEED;
    std::int32_t cdToVictory = 0;
    bool doVictorySequence = false;
    std::shared_ptr<rovurivo::Entity> backdrop;
    std::shared_ptr<rovurivo::Entity> level;
    std::shared_ptr<rovurivo::Entity> player;
    bool hasCamera = false;  // the track camera exists (from begin on)
    double shakeOffX = 0.0;
    double shakeOffY = 0.0;
    bool skipStabilize = false;
    bool gyroMode = false;
    double gyroAngle = 0.0;
    bool profilerStarted = false;

    // The game scene of the current run (Main::run's), or null.
    static std::shared_ptr<GameScene> get_current();
    static rovurivo::Signal0 sweepCall;
    static rovurivo::Signal0 fleeCall;
    static std::shared_ptr<Checkpoint> checkpoint;
    static GameSceneReach reach;

    void begin() override;
    void update() override;
    void render() override;

    double set_levelSpeed(double v);
    void changeLevelSpeed(double p);
    void cameraShake(double magX, double magY);
    void handleShake();
    bool set_gyroMode(bool v);
    void sweepEnemies();
    void win();
    void setCheckpoint(double x, double y, const dynamic::Dynamic& d, rovurivo::Scene* scene = nullptr);
    void loadCheckpoint();

    // Hands a streak reward (an item class by full name) to the player's inventory.
    void giveConsumable(const std::string& className);

    // The shared members at their start values (signals emptied, no checkpoint, no reach).
    static void reset();

private:
    // The track angle (degrees, 0..360) at the view's centre.
    double trackAngleAtCentre(const renderFunctions::BendTransform& bt) const;
    // The whole pixels the last update moved the screen by, taken off by the next handleShake.
    std::int32_t _shakenX = 0;
    std::int32_t _shakenY = 0;
};

}  // namespace scenes
