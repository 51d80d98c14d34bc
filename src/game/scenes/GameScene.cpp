// The game scene: building a run's level, background and player, each update's shake, camera
// and death check, drawing from the track camera, checkpoints, and its members by name.

#include "game/scenes/GameScene.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "dynamic/Record.hpp"
#include "game/Main.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/menu/SumScreen.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/SignalRef.hpp"

namespace scenes {

using rovurivo::ZAZ;
using rovurivo::math::Vector2;

// Runs one play session: the constructor builds level, background and player along these control
// points, begin adds the track camera, and then update and render alternate. The camera holds
// track coordinates (sideways offset and length along the track) between frames, and render swaps
// in flat ones only while drawing. The checkpoint is static and shared: the constructor replaces
// it, setCheckpoint rewrites it in place, and loadCheckpoint copies it back into the run after a
// death. Scripts reach the same state through the registration at the end, which refuses values
// that would break the next frame.
const std::vector<Vector2> GameScene::TRACK = {
    {0, 0},       {166, 9},     {275, -53},   {456, -19},   {637, 15},    {538, 88},    {842, 72},
    {1146, 56},   {1279, -28},  {1423, -43},  {1567, -58},  {2031, 1},    {2199, 58},   {2367, 115},
    {2436, 196},  {2489, 355},  {2542, 514},  {2720, 658},  {3043, 688},  {3366, 718},  {3511, 585},
    {3559, 401},  {3607, 217},  {3726, 150},  {4036, 65},   {4346, -20},  {4516, -61},  {4642, -40},
    {4768, -19},  {4850, 37},   {5092, 37},   {5334, 37},   {5900, -92},  {6215, -296}, {6530, -500},
    {6563, -792}, {6568, -1017}, {6573, -1242}};

// The signals belong to the class and not to a scene, so listeners outlive the scene they came
// from until sweepEnemies or reset clears them.
rovurivo::Signal0 GameScene::sweepCall;
rovurivo::Signal0 GameScene::fleeCall;
std::shared_ptr<Checkpoint> GameScene::checkpoint;
const std::string GameScene::LEVEL_FILE = "levels/prototype1.json";
const std::string GameScene::BACKGROUND_FILE = "test_background.json";

namespace {
// Degrees from radians and back, in the engine's convention (angles turn the other way).
constexpr double DEG = -180.0 / std::numbers::pi;
// The inverse of DEG, so a round trip gives the same angle: 90 degrees becomes -pi/2, and -pi/2
// times DEG is 90 again.
constexpr double RAD = std::numbers::pi / -180.0;
}  // namespace

// The level comes first because the background and the player are both created from it, and the
// player must exist before its inventory can be copied into the first checkpoint.
GameScene::GameScene() : Scene("scenes.GameScene") {
    // What the level makes now is this scene's, though another scene is still running.
    const Building building(*this);
    profilerStarted = false;
    gyroAngle = 0.0;
    gyroMode = false;
    doVictorySequence = false;
    cdToVictory = 0;
    levelSpeed = MIN_LEVEL_SPEED;
    const std::vector<Vector2> curve = TRACK;
    level = gameContext::Level::create(0, 0, curve);
    level->init(LEVEL_FILE);
    backdrop = std::make_shared<gameContext::VtLevelGraphics>(level, BACKGROUND_FILE);
    player = entities::Player::create(level, 0, 0);
    shakeOffX = 0.0;
    shakeOffY = 0.0;
    skipStabilize = false;

    // Gives a death before any checkpoint somewhere to go back to: x, y and total keep their
    // defaults of 0, and orientation stays false, which is direction -1. It replaces the record of
    // an earlier scene.
    auto first = std::make_shared<Checkpoint>();
    first->speed = levelSpeed;
    first->consumablesClasses = player->inventory->dumpItemClasses();
    first->activeConsumableIndex = 0;
    if (player->inventory->chargedItem) first->activeItemCharge = player->inventory->chargedItem->charge;
    checkpoint = first;

    add(backdrop);
    add(level);
    add(player);
}

// The run does not own its scene, so the result is also null when the run exists but its scene is
// gone.
std::shared_ptr<GameScene> GameScene::get_current() { return Main::run ? Main::run->scene.lock() : nullptr; }

void GameScene::reset() {
    sweepCall.clear();
    fleeCall.clear();
    checkpoint.reset();
}

// The HUD is checked before anything is created, so a failed begin leaves neoCamera null. The
// track camera starts at the player's y, not at 0.
void GameScene::begin() {
    if (!Main::hud || !Main::hud->inventory)
        throw std::logic_error("GameScene.begin: the run's HUD (Main.hud) with its inventory panel is missing");
    neoCamera = std::make_shared<gameContext::NeoCamera>(level, 0, player->get_y());
    Main::hud->inventory->arm(*player);
    Scene::begin();
}

void GameScene::update() {
    if (!Main::run) throw std::logic_error("GameScene.update: the run state (Main.run) is missing");
    handleShake();
    // The whole-pixel amounts are kept because the next handleShake must take off exactly what was
    // added here. Subtracting the fractional offsets instead would let the screen drift.
    _shakenY = num::toInt(shakeOffY);
    _shakenX = num::toInt(shakeOffX);
    ZAZ::screen->y = num::add(ZAZ::screen->y, _shakenY);
    ZAZ::screen->x = num::add(ZAZ::screen->x, _shakenX);
    if (neoCamera) neoCamera->update();
    const bool visible =
        Utils::isFrenetVisible(player->get_x(), player->get_y(), player->get_width(), player->get_height());
    // A dead run is put back before Scene::update, so the scene's step starts from the restored
    // positions and not from the place of death.
    if (!visible || !Main::run->alive) loadCheckpoint();
    Scene::update();
}

// Must run while the camera still holds track coordinates, because camera->y is used as a length
// along the track. The normal is reversed before its angle is taken: a normal of (0, 1) gives
// atan2 = -pi/2, which is 90 degrees.
double GameScene::trackAngleAtCentre(const renderFunctions::BendTransform& bt) const {
    const Vector2 n = bt.normal(camera->y + ZAZ::halfHeight);
    double a = std::atan2(-n.y, -n.x) * DEG;
    // Brings the result into 0..360: a normal of (0, -1) first gives -90 and ends as 270.
    if (a < 0) a += 360;
    return a;
}

void GameScene::render() {
    const auto& bt = level->bendTransform;
    // Turns the track by the difference between the angle held since gyro mode was switched on and
    // the angle now. With 90 held and 120 now, -30 degrees becomes pi/6. This has to come before
    // the camera is moved to flat coordinates below.
    if (gyroMode) bt->angle = (gyroAngle - trackAngleAtCentre(*bt)) * RAD;
    const double backupX = camera->x;
    const double backupY = camera->y;
    const Vector2 c = bt->curve(backupY);
    const Vector2 n = bt->normal(backupY);
    // Steps sideways from the centre line along the normal. With c = (500, 300), n = (0, 1) and a
    // sideways offset of 20, the flat point is (500, 280); taking off half the view size then puts
    // that point in the middle of the picture.
    const double flatX = c.x - backupX * n.x;
    const double flatY = c.y - backupX * n.y;
    camera->x = flatX - ZAZ::halfWidth;
    camera->y = flatY - ZAZ::halfHeight;
    try {
        Scene::render();
    } catch (...) {
        // Without this, an exception while drawing would leave flat coordinates in the camera, and
        // the next update would read them as a place on the track.
        camera->x = backupX;
        camera->y = backupY;
        throw;
    }
    camera->x = backupX;
    camera->y = backupY;
}

// Returns the speed actually stored, which can differ from the one asked for: 20 gives 16 and 3
// gives 8.
double GameScene::set_levelSpeed(double v) {
    levelSpeed = rovurivo::math::MathUtil::clamp(v, MIN_LEVEL_SPEED, MAX_LEVEL_SPEED);
    return levelSpeed;
}

// The factor applies to the current speed, and the limits make it irreversible: from 10, a factor
// of 0.5 stops at 8, and a following factor of 2 gives 16, not 10.
void GameScene::changeLevelSpeed(double p) {
    set_levelSpeed(rovurivo::math::MathUtil::clamp(levelSpeed * p, MIN_LEVEL_SPEED, MAX_LEVEL_SPEED));
}

// Adds to the running offsets, so several shakes within one frame sum up. The next update passes
// them through handleShake before showing them, so a magnitude of 10 first appears as -7.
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
    // Cleared so that a second call before the next update, which scripts can make by name, does
    // not take the same pixels off twice.
    _shakenX = 0;
    _shakenY = 0;
    skipStabilize = false;
    // Each step flips the direction and keeps 70 percent: 10, -7, 4.9, -3.43 and so on. An offset
    // of 0.2 or less becomes 0, otherwise the shake would never quite end.
    shakeOffX = std::fabs(shakeOffX) > 0.2 ? shakeOffX * -0.7 : 0.0;
    shakeOffY = std::fabs(shakeOffY) > 0.2 ? shakeOffY * -0.7 : 0.0;
}

// Every call with true records the angle afresh, even when the mode is already on. Switching off
// leaves gyroAngle as it was.
bool GameScene::set_gyroMode(bool v) {
    if (v) {
        gyroAngle = trackAngleAtCentre(*level->bendTransform);
    }
    gyroMode = v;
    return v;
}

// Clearing after the call means a listener hears one sweep only; the next sweep reaches those
// connected since.
void GameScene::sweepEnemies() {
    sweepCall.invoke();
    sweepCall.clear();
}

// The victory flag keeps repeated calls from adding a second summary screen.
void GameScene::win() {
    if (player->victory) return;
    add(std::make_shared<ui::menu::SumScreen>());
    player->victory = true;
}

// Both checks come before the first write, so a call that fails leaves the previous checkpoint
// whole.
void GameScene::setCheckpoint(double x, double y, const dynamic::Dynamic& d, rovurivo::Scene*) {
    if (!Main::run) throw std::logic_error("GameScene.setCheckpoint: the run state (Main.run) is missing");
    if (!Main::splash) throw std::logic_error("GameScene.setCheckpoint: the splash texts (Main.splash) are missing");
    // A new record is made only when there is none, after reset or after a script wrote null.
    // Otherwise the record is changed in place, and views already handed out show the new values.
    if (!checkpoint) checkpoint = std::make_shared<Checkpoint>();
    checkpoint->x = x;
    checkpoint->y = y;
    checkpoint->total = Main::run->total;
    bool orientation = false;
    if (auto record = d.asRecord()) orientation = record->get("orientation").toBool();
    checkpoint->orientation = orientation;
    checkpoint->speed = levelSpeed;
    const auto& inventory = *player->inventory;
    checkpoint->consumablesClasses = inventory.dumpItemClasses();
    checkpoint->activeConsumableIndex = inventory.activeConsumableIndex;
    if (inventory.chargedItem) checkpoint->activeItemCharge = inventory.chargedItem->charge;
    Main::splash->awakeSplash("checkpoint");
}

void GameScene::loadCheckpoint() {
    if (!Main::run) throw std::logic_error("GameScene.loadCheckpoint: the run state (Main.run) is missing");
    // With no checkpoint to return to, a dead run skips the restore and is just marked alive again
    // where it stands.
    if (!Main::run->alive && checkpoint) {
        if (!neoCamera) throw std::logic_error("GameScene.loadCheckpoint: the track camera is missing (the scene has not begun)");
        // Works on a copy, so nothing called during the restore can change the values halfway by
        // writing to the shared checkpoint.
        const Checkpoint cp = *checkpoint;
        Main::run->resetOnDeath(cp.total);
        const std::int32_t direction = cp.orientation ? 1 : -1;
        // Places the player one unit to the side that the direction points to: a checkpoint at x =
        // 100 gives 101 with orientation true and 99 with false.
        player->set_x(cp.x + direction);
        player->set_y(cp.y);
        neoCamera->reset();
        // Set after reset, so that the checkpoint's y is the value that stays.
        neoCamera->y = cp.y;
        // The view goes back with the track camera at once: the level looks for what comes into
        // view later in this step, and what the view held at the death, ahead of the
        // checkpoint, must wait until the run reaches it again.
        if (camera) {
            camera->x = neoCamera->x;
            camera->y = neoCamera->y;
        }
        // Goes through the setter because scripts can write any speed into the checkpoint; 40
        // comes back as 16.
        set_levelSpeed(cp.speed);
        level->reset(cp.y);
        player->resetVars(direction);
        auto& inventory = *player->inventory;
        // Emptied first, or the items still held at the death would be kept beside the
        // checkpoint's. The active index is set after the refill because it refers to the refilled
        // list.
        inventory.emptyConsumables();
        for (const auto& name : cp.consumablesClasses) inventory.addConsumable(name);
        inventory.set_activeConsumableIndex(cp.activeConsumableIndex);
        if (cp.activeItemCharge && inventory.chargedItem) inventory.chargedItem->set_charge(*cp.activeItemCharge);
    }
    // Comes last, so a restore that throws does not reach it.
    Main::run->alive = true;
}

// By name: the enemy behaviour scripts reach the game through these members.
namespace {

// The checkpoint by name: a live view of the shared record, so a field written lands.
class CheckpointView : public dynamic::Object {
public:
    // Shares ownership, so a view stays usable after GameScene::checkpoint is replaced; its writes
    // then go to the old record. The pointer must not be null, since the properties below use it
    // unchecked.
    explicit CheckpointView(std::shared_ptr<Checkpoint> c) : checkpoint(std::move(c)) {}
    std::shared_ptr<Checkpoint> checkpoint;
};

void registerCheckpoint(dynamic::Registry& r) {
    using V = CheckpointView;
    // No factory is given, so scripts get their views from GameScene's checkpoint property.
    // consumablesClasses is returned as a copy: a changed list takes effect only when it is
    // written back.
    r.klass<V>("scenes.Checkpoint")
        .property("x", [](V& v) { return v.checkpoint->x; }, [](V& v, double x) { v.checkpoint->x = x; })
        .property("y", [](V& v) { return v.checkpoint->y; }, [](V& v, double y) { v.checkpoint->y = y; })
        .property("total", [](V& v) { return v.checkpoint->total; }, [](V& v, std::int32_t t) { v.checkpoint->total = t; })
        .property("orientation", [](V& v) { return v.checkpoint->orientation; },
                  [](V& v, bool o) { v.checkpoint->orientation = o; })
        .property("speed", [](V& v) { return v.checkpoint->speed; }, [](V& v, double s) { v.checkpoint->speed = s; })
        .property("consumablesClasses", [](V& v) { return v.checkpoint->consumablesClasses; },
                  [](V& v, const std::vector<std::string>& c) { v.checkpoint->consumablesClasses = c; })
        .property("activeConsumableIndex", [](V& v) { return v.checkpoint->activeConsumableIndex; },
                  [](V& v, std::int32_t i) { v.checkpoint->activeConsumableIndex = i; })
        .property("activeItemCharge",
                  [](V& v) { return v.checkpoint->activeItemCharge ? dynamic::Dynamic(*v.checkpoint->activeItemCharge) : dynamic::Dynamic(); },
                  [](V& v, const dynamic::Dynamic& c) {
                      // Null means that no charge is stored, and a restore then leaves the item's
                      // charge alone. It is not the same as 0, which is restored as a charge of 0.
                      v.checkpoint->activeItemCharge = c.isNull() ? std::nullopt : std::optional(c.toInt());
                  });
}

// Each read makes a new view, so two reads give different objects over the same record.
dynamic::Dynamic checkpointView() {
    return GameScene::checkpoint ? dynamic::Dynamic(std::make_shared<CheckpointView>(GameScene::checkpoint))
                                 : dynamic::Dynamic();
}

}  // namespace

namespace {
// A part of the run the scene's steps use at every frame: a script may replace it, not take it away.
template <class V>
auto keptPart(std::shared_ptr<V> GameScene::*member) {
    // Throws before assigning, so a refused write leaves the part in use where it was.
    return [member](GameScene& s, std::shared_ptr<V> v) {
        if (!v) throw std::invalid_argument("it must not be null");
        s.*member = std::move(v);
    };
}
template <class V>
auto partOf(std::shared_ptr<V> GameScene::*member) {
    return [member](GameScene& s) { return s.*member; };
}
}  // namespace

void GameScene::registerClass(dynamic::Registry& r) {
    registerCheckpoint(r);
    using dynamic::Args;
    using dynamic::Dynamic;
    r.klass<GameScene>("scenes.GameScene")
        .extends("rovurivo.Scene")
        .factory([](Args) { return std::make_shared<GameScene>(); })
        .property("levelSpeed", [](GameScene& s) { return s.levelSpeed; },
                  [](GameScene& s, double v) {
                      // NaN passes the clamp and would make every later move of the player fail.
                      if (std::isnan(v)) throw std::invalid_argument("it must be a number, not NaN");
                      s.set_levelSpeed(v);
                  })
        .field("cdToVictory", &GameScene::cdToVictory)
        .field("doVictorySequence", &GameScene::doVictorySequence)
        .field("backdrop", &GameScene::backdrop)
        .property("level", partOf(&GameScene::level), keptPart(&GameScene::level))
        .property("player", partOf(&GameScene::player), keptPart(&GameScene::player))
        .field("shakeOffX", &GameScene::shakeOffX)
        .field("shakeOffY", &GameScene::shakeOffY)
        .field("skipStabilize", &GameScene::skipStabilize)
        .property("gyroMode", [](GameScene& s) { return s.gyroMode; },
                  [](GameScene& s, bool v) { s.set_gyroMode(v); })
        .field("gyroAngle", &GameScene::gyroAngle)
        .field("profilerStarted", &GameScene::profilerStarted)
        .method("changeLevelSpeed",
                [](GameScene& s, double p) {
                    // A NaN factor passes the clamp as the levelSpeed write's NaN would.
                    if (std::isnan(p)) throw dynamic::Error("GameScene.changeLevelSpeed: the factor must be a number, not NaN");
                    s.changeLevelSpeed(p);
                })
        .method("cameraShake", &GameScene::cameraShake)
        .method("handleShake", &GameScene::handleShake)
        .method("sweepEnemies", &GameScene::sweepEnemies)
        .method("win", &GameScene::win)
        .method("setCheckpoint",
                [](GameScene& s, Args a) -> Dynamic {
                    // Only three arguments are taken by name; the scene parameter keeps its null
                    // default.
                    s.setCheckpoint(dynamic::arg(a, 0).toFloat(), dynamic::arg(a, 1).toFloat(), dynamic::arg(a, 2));
                    return {};
                })
        .method("loadCheckpoint", &GameScene::loadCheckpoint)
        .property("neoCamera", partOf(&GameScene::neoCamera), keptPart(&GameScene::neoCamera))
        .staticProperty("current", [] { return GameScene::get_current(); })
        // The shared checkpoint: a view, or null before the first one; a checkpoint object
        // written is shared, null drops it.
        .staticProperty("checkpoint", &checkpointView,
                        [](const dynamic::Dynamic& v) {
                            // The cast gives null both for a null value and for an object of
                            // another kind, so the next line tells them apart: null drops the
                            // checkpoint, anything else is refused.
                            auto view = v.asObject<CheckpointView>();
                            if (!view && !v.isNull()) throw std::invalid_argument("not a checkpoint");
                            // Takes over the record behind the view, not a copy, so a later
                            // setCheckpoint shows up in that view too.
                            GameScene::checkpoint = view ? view->checkpoint : nullptr;
                        })
        // The enemies' sweep and flee signals (static: no owner to keep alive).
        .staticProperty("sweepCall", [] { return rovurivo::SignalRef::of(nullptr, GameScene::sweepCall); })
        .staticProperty("fleeCall", [] { return rovurivo::SignalRef::of(nullptr, GameScene::fleeCall); })
        .staticReadonly("MIN_LEVEL_SPEED", &GameScene::MIN_LEVEL_SPEED)
        .staticReadonly("MAX_LEVEL_SPEED", &GameScene::MAX_LEVEL_SPEED);
}

}  // namespace scenes
