#pragma once
// The scene in which a run is played: the bent track from its control points, the level on
// it, the level's background graphics and the player; the track camera; the level speed, the
// camera shake and the gyro mode; drawing from the track camera's place on the bent track; the
// restore of a dead run from the last checkpoint and the run summary at the finish.
//
// The scene holds its level, background graphics, player and track camera by their own types;
// the level objects, items and enemies reach them through the scene.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Signal.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}

namespace renderFunctions {
class BendTransform;
}
namespace gameContext {
class Level;
class NeoCamera;
class VtLevelGraphics;
}
namespace entities {
class Player;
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

class GameScene : public rovurivo::Scene {
public:
    static void registerClass(dynamic::Registry& registry);
    static constexpr double MIN_LEVEL_SPEED = 8.0;
    static constexpr double MAX_LEVEL_SPEED = 16.0;

    // The track's control points, in order.
    static const std::vector<rovurivo::math::Vector2> TRACK;

    GameScene();

    double levelSpeed = MIN_LEVEL_SPEED;
    std::int32_t cdToVictory = 0;
    bool doVictorySequence = false;
    std::shared_ptr<gameContext::VtLevelGraphics> backdrop;
    std::shared_ptr<gameContext::Level> level;
    std::shared_ptr<entities::Player> player;
    // The track camera; null until begin.
    std::shared_ptr<gameContext::NeoCamera> neoCamera;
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

    // The level file and background configuration every game scene is built from, relative to
    // the working directory (levels/ and conf/).
    static const std::string LEVEL_FILE;
    static const std::string BACKGROUND_FILE;

    // The shared members at their start values (signals emptied, no checkpoint).
    static void reset();

private:
    // The track angle (degrees, 0..360) at the view's centre.
    double trackAngleAtCentre(const renderFunctions::BendTransform& bt) const;
    // The whole pixels the last update moved the screen by, taken off by the next handleShake.
    std::int32_t _shakenX = 0;
    std::int32_t _shakenY = 0;
};

}  // namespace scenes
