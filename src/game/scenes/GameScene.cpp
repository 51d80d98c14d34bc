#include "game/scenes/GameScene.hpp"

#include <cmath>
#include <numbers>

#include "dynamic/Record.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/Utils.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace scenes {

using rovurivo::ZAZ;
using rovurivo::math::Vector2;

const std::vector<Vector2> GameScene::TRACK = {
    {0, 0},       {166, 9},     {275, -53},   {456, -19},   {637, 15},    {538, 88},    {842, 72},
    {1146, 56},   {1279, -28},  {1423, -43},  {1567, -58},  {2031, 1},    {2199, 58},   {2367, 115},
    {2436, 196},  {2489, 355},  {2542, 514},  {2720, 658},  {3043, 688},  {3366, 718},  {3511, 585},
    {3559, 401},  {3607, 217},  {3726, 150},  {4036, 65},   {4346, -20},  {4516, -61},  {4642, -40},
    {4768, -19},  {4850, 37},   {5092, 37},   {5334, 37},   {5900, -92},  {6215, -296}, {6530, -500},
    {6563, -792}, {6568, -1017}, {6573, -1242}};

rovurivo::Signal0 GameScene::sweepCall;
rovurivo::Signal0 GameScene::fleeCall;
std::shared_ptr<Checkpoint> GameScene::checkpoint;
GameSceneReach GameScene::reach;

namespace {
// Degrees from radians and back, in the engine's convention (angles turn the other way).
constexpr double DEG = -180.0 / std::numbers::pi;
constexpr double RAD = std::numbers::pi / -180.0;
}  // namespace

GameScene::GameScene() : Scene("scenes.GameScene") {
    profilerStarted = false;
    gyroAngle = 0.0;
    gyroMode = false;
    doVictorySequence = false;
    cdToVictory = 0;
    levelSpeed = MIN_LEVEL_SPEED;
    const std::vector<Vector2> curve = TRACK;
    if (reach.build) reach.build(*this, curve);
    shakeOffX = 0.0;
    shakeOffY = 0.0;
    skipStabilize = false;

    auto first = std::make_shared<Checkpoint>();
    first->speed = levelSpeed;
    if (reach.dumpItemClasses) first->consumablesClasses = reach.dumpItemClasses(*this);
    first->activeConsumableIndex = 0;
    if (reach.chargedItemCharge) first->activeItemCharge = reach.chargedItemCharge(*this);
    checkpoint = first;

    if (backdrop) add(backdrop);
    if (level) add(level);
    if (player) add(player);
}

std::shared_ptr<GameScene> GameScene::get_current() { return Main::run ? Main::run->scene.lock() : nullptr; }

void GameScene::reset() {
    sweepCall.clear();
    fleeCall.clear();
    checkpoint.reset();
    reach = GameSceneReach{};
}

void GameScene::begin() {
    if (reach.createCamera) reach.createCamera(*this, 0, player ? player->get_y() : 0.0);
    hasCamera = true;
    if (reach.armHud) reach.armHud(*this);
    Scene::begin();
}

void GameScene::update() {
    handleShake();
    _shakenY = num::toInt(shakeOffY);
    _shakenX = num::toInt(shakeOffX);
    ZAZ::screen->y = num::add(ZAZ::screen->y, _shakenY);
    ZAZ::screen->x = num::add(ZAZ::screen->x, _shakenX);
    if (hasCamera && reach.updateCamera) reach.updateCamera(*this);
    const bool visible = player && Utils::isFrenetVisible(player->get_x(), player->get_y(), player->get_width(),
                                                          player->get_height());
    if (!visible || (Main::run && !Main::run->alive)) loadCheckpoint();
    Scene::update();
}

double GameScene::trackAngleAtCentre(const renderFunctions::BendTransform& bt) const {
    const Vector2 n = bt.normal(camera->y + ZAZ::halfHeight);
    double a = std::atan2(-n.y, -n.x) * DEG;
    if (a < 0) a += 360;
    return a;
}

void GameScene::render() {
    auto bt = reach.bendTransform ? reach.bendTransform(*this) : renderFunctions::BendTransform::get_current();
    if (!bt) {
        // No track yet: draw in the camera's own coordinates.
        Scene::render();
        return;
    }
    if (gyroMode) bt->angle = (gyroAngle - trackAngleAtCentre(*bt)) * RAD;
    const double backupX = camera->x;
    const double backupY = camera->y;
    const Vector2 c = bt->curve(backupY);
    const Vector2 n = bt->normal(backupY);
    const double flatX = c.x - backupX * n.x;
    const double flatY = c.y - backupX * n.y;
    camera->x = flatX - ZAZ::halfWidth;
    camera->y = flatY - ZAZ::halfHeight;
    try {
        Scene::render();
    } catch (...) {
        camera->x = backupX;
        camera->y = backupY;
        throw;
    }
    camera->x = backupX;
    camera->y = backupY;
}

double GameScene::set_levelSpeed(double v) {
    levelSpeed = rovurivo::math::MathUtil::clamp(v, MIN_LEVEL_SPEED, MAX_LEVEL_SPEED);
    return levelSpeed;
}

void GameScene::changeLevelSpeed(double p) {
    set_levelSpeed(rovurivo::math::MathUtil::clamp(levelSpeed * p, MIN_LEVEL_SPEED, MAX_LEVEL_SPEED));
}

void GameScene::cameraShake(double magX, double magY) {
    shakeOffX += magX;
    shakeOffY += magY;
    skipStabilize = true;
}

void GameScene::handleShake() {
    // What the previous update added is always taken off, also when a new shake was asked for
    // since then: otherwise a shake started while another runs leaves the picture shifted.
    ZAZ::screen->x = num::sub(ZAZ::screen->x, _shakenX);
    ZAZ::screen->y = num::sub(ZAZ::screen->y, _shakenY);
    _shakenX = 0;
    _shakenY = 0;
    skipStabilize = false;
    shakeOffX = std::fabs(shakeOffX) > 0.2 ? shakeOffX * -0.7 : 0.0;
    shakeOffY = std::fabs(shakeOffY) > 0.2 ? shakeOffY * -0.7 : 0.0;
}

bool GameScene::set_gyroMode(bool v) {
    if (v) {
        auto bt = reach.bendTransform ? reach.bendTransform(*this) : renderFunctions::BendTransform::get_current();
        if (bt) gyroAngle = trackAngleAtCentre(*bt);
    }
    gyroMode = v;
    return v;
}

void GameScene::sweepEnemies() {
    sweepCall.invoke();
    sweepCall.clear();
}

void GameScene::win() {
    if (reach.victory && reach.victory(*this)) return;
    if (GameSetup::newSummary)
        if (auto summary = GameSetup::newSummary()) add(summary);
    if (reach.setVictory) reach.setVictory(*this, true);
}

void GameScene::setCheckpoint(double x, double y, const dynamic::Dynamic& d, rovurivo::Scene*) {
    if (!checkpoint) checkpoint = std::make_shared<Checkpoint>();
    checkpoint->x = x;
    checkpoint->y = y;
    checkpoint->total = Main::run ? Main::run->total : 0;
    bool orientation = false;
    if (auto record = d.asRecord()) orientation = record->get("orientation").toBool();
    checkpoint->orientation = orientation;
    checkpoint->speed = levelSpeed;
    if (reach.dumpItemClasses) checkpoint->consumablesClasses = reach.dumpItemClasses(*this);
    if (reach.activeConsumableIndex) checkpoint->activeConsumableIndex = reach.activeConsumableIndex(*this);
    if (reach.chargedItemCharge)
        if (auto charge = reach.chargedItemCharge(*this)) checkpoint->activeItemCharge = *charge;
    if (Main::splash && GameSetup::awakeSplash) GameSetup::awakeSplash(*Main::splash, "checkpoint");
}

void GameScene::loadCheckpoint() {
    if (!Main::run) return;
    if (!Main::run->alive && checkpoint) {
        const Checkpoint cp = *checkpoint;
        Main::run->resetOnDeath(cp.total);
        const std::int32_t direction = cp.orientation ? 1 : -1;
        if (player) {
            player->set_x(cp.x + direction);
            player->set_y(cp.y);
        }
        if (reach.resetCamera) reach.resetCamera(*this, cp.y);
        set_levelSpeed(cp.speed);
        if (reach.resetLevel) reach.resetLevel(*this, cp.y);
        if (reach.resetPlayer) reach.resetPlayer(*this, direction);
        if (reach.emptyConsumables) reach.emptyConsumables(*this);
        if (reach.addConsumable)
            for (const auto& name : cp.consumablesClasses) reach.addConsumable(*this, name);
        if (reach.setActiveConsumableIndex) reach.setActiveConsumableIndex(*this, cp.activeConsumableIndex);
        if (cp.activeItemCharge && reach.setChargedItemCharge) reach.setChargedItemCharge(*this, *cp.activeItemCharge);
    }
    Main::run->alive = true;
}

void GameScene::giveConsumable(const std::string& className) {
    if (reach.addConsumable) reach.addConsumable(*this, className);
}

}  // namespace scenes
