// The track camera: its class-wide tuning, each update's advance and easing across the track,
// its reset, and its members by name.

#include "game/gameContext/NeoCamera.hpp"

#include <cmath>

#include "dynamic/Registry.hpp"

#include "game/Main.hpp"
#include "game/PerRunInfo.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"

namespace gameContext {

using rovurivo::ZAZ;

double NeoCamera::FAR_BACK_BARRIER_FRENET = -150;
double NeoCamera::CRUSH_BARRIER_FRENET = -50;
double NeoCamera::FORWARD_BARRIER_FRENET = 400;
double NeoCamera::BACKWARD_BARRIER_FRENET = -300;
double NeoCamera::FORWARD_SWEETSPOT_FRENET = -500;
double NeoCamera::SIDEWARD_BARRIER_FRENET = 100;
double NeoCamera::FORWARD_BARRIER = 300;
double NeoCamera::BACKWARD_BARRIER = 150;
double NeoCamera::FORWARD_SWEETSPOT = 500;
double NeoCamera::SIDEWARD_BARRIER = 100;
double NeoCamera::ADJUST_SPEED = 4;

namespace {
NeoCamera::Vector2 quadrant(const NeoCamera::Vector2& v) { return {v.x > 0 ? 1.0 : -1.0, v.y > 0 ? 1.0 : -1.0}; }
}  // namespace

void NeoCamera::initStatics() {
    FAR_BACK_BARRIER_FRENET = -150;
    CRUSH_BARRIER_FRENET = -50;
    FORWARD_BARRIER_FRENET = 400;
    BACKWARD_BARRIER_FRENET = -300;
    FORWARD_SWEETSPOT_FRENET = -500;
    SIDEWARD_BARRIER_FRENET = 100;
    FORWARD_BARRIER = 300;
    BACKWARD_BARRIER = 150;
    FORWARD_SWEETSPOT = 500;
    SIDEWARD_BARRIER = 100;
    ADJUST_SPEED = 4;
}

NeoCamera::NeoCamera(const std::shared_ptr<Level>& l, double _x, double _y) {
    x = _x;
    y = _y;
    level = l;
    player = entities::Player::get_current();
}

NeoCamera::Vector2 NeoCamera::getScreenDifference(const Vector2& p1, const Vector2& p2) const {
    auto l = level.lock();
    if (!l) return {0, 0};
    const Vector2 a = l->bendTransform->frenetToCartesian(p1.x, p1.y);
    const Vector2 b = l->bendTransform->frenetToCartesian(p2.x, p2.y);
    return {a.x - b.x, a.y - b.y};
}

// What one update sees of the player: the track's frame at the player's row and the flat
// distance from the camera to the player's remembered place, with the two tests the camera's
// barriers are made of.
struct NeoCamera::View {
    const entities::Player& player;
    const BendTransform& track;
    double playerX;
    double playerY;
    Vector2 normal;
    Vector2 forward;
    Vector2 back;
    Vector2 across;
    Vector2 distanceFromPlayer;

    // Whether the player stands farther than `size` inside the screen's edge in quadrant `q`.
    bool pastScreen(const Vector2& q, double size) const {
        const double bx = (ZAZ::halfWidth - size) * q.x;
        const double by = (ZAZ::halfHeight - size) * q.y;
        const bool retX = q.x > 0 ? distanceFromPlayer.x > bx : distanceFromPlayer.x < bx;
        const bool retY = q.y > 0 ? distanceFromPlayer.y > by : distanceFromPlayer.y < by;
        return retX || retY;
    }
    // Whether the player, moved by (dx, dy) along the track, is out of view.
    bool pastFrenet(double dx, double dy) const {
        return !Utils::isFrenetVisible(playerX + dx, playerY + dy, player.width, player.height);
    }
};

void NeoCamera::update() {
    auto p = player.lock();
    auto l = level.lock();
    if (Main::run && Main::run->alive && p && l && !p->victory) {
        if (p->isGrounded) memorizedPlayerX = p->get_x();
        const View view = look(*p, *l->bendTransform);
        catchUp(view);
        chooseAcrossTarget(view, *l);
        easeAcross();
        auto game = scenes::GameScene::get_current();
        y = y + ((game ? game->levelSpeed : 0.0) + speed);
    }
    if (auto camera = ZAZ::get_camera()) {
        camera->x = x;
        camera->y = y;
    }
}

NeoCamera::View NeoCamera::look(const entities::Player& p, const BendTransform& track) const {
    const double py = p.get_y();
    const Vector2 qT = quadrant(track.tangent(py));
    const Vector2 normal = track.normal(py);
    return View{p, track, memorizedPlayerX, py, normal, qT, {-qT.x, -qT.y}, quadrant(normal),
                getScreenDifference({memorizedPlayerX, py}, {x, y})};
}

// Speeds up once the player runs ahead past the forward barrier, and slows back down to the
// player's speed, then to a stop, as the player falls behind the sweet spot and the backward
// barrier.
void NeoCamera::catchUp(const View& v) {
    const double py = v.playerY;
    if (py > y + 150 && v.player.yVelocity > 0 &&
        (v.pastFrenet(0, FORWARD_BARRIER_FRENET) || v.pastScreen(v.forward, FORWARD_BARRIER))) {
        speed = ADJUST_SPEED + PLAYER_SPEED;
        moveForthMode = true;
    }
    if (!moveForthMode) return;
    const double oldSpeed = speed;
    if (speed > PLAYER_SPEED &&
        (v.pastFrenet(0, FORWARD_SWEETSPOT_FRENET) || (v.pastScreen(v.back, FORWARD_SWEETSPOT) && py <= y + 150)))
        speed = std::max(speed * 0.8, PLAYER_SPEED);
    if (v.pastFrenet(0, BACKWARD_BARRIER_FRENET) || (v.pastScreen(v.back, BACKWARD_BARRIER) && py <= y + 150)) {
        speed = oldSpeed * 0.8;
        if (speed < 2) {
            speed = 0;
            moveForthMode = false;
        }
    }
}

// While no move across is under way: a player past a side barrier starts one toward beyond
// the player's side; a grounded player draws the target to the middle of the open track.
void NeoCamera::chooseAcrossTarget(const View& v, const Level& l) {
    if (xMoveActive) return;
    const double py = v.playerY;
    const double left = l.getEmptyLeft(py).value_or(0);
    const double middle = l.getMiddle(py);
    const double middleX = left + middle * 0.5 - l.width * 0.5;
    const Vector2 curve = v.track.curve(py);
    const Vector2 playerCartesian = v.track.frenetToCartesian(memorizedPlayerX, py);
    // The quotient is the memorized offset itself; where the normal has no x component
    // it has no value, and the offset's magnitude keeps the target finite.
    double magnitude = std::fabs(memorizedPlayerX);
    if (v.normal.x != 0) {
        const double q = std::fabs((playerCartesian.x - curve.x) / v.normal.x);
        if (std::isfinite(q)) magnitude = q;
    }
    if (v.pastScreen(v.across, SIDEWARD_BARRIER) && v.pastFrenet(-SIDEWARD_BARRIER_FRENET, 0)) {
        xMoveActive = true;
        xTargetSpeed = 0.1;
        xTarget = -1.2 * magnitude;
    }
    if (v.pastScreen({-v.across.x, -v.across.y}, SIDEWARD_BARRIER) && v.pastFrenet(SIDEWARD_BARRIER_FRENET, 0)) {
        xMoveActive = true;
        xTargetSpeed = 0.1;
        xTarget = 1.2 * magnitude;
    }
    if (!xMoveActive && v.player.isGrounded) {
        xTargetSpeed = (xMoveTimer > 30 && std::fabs(xTarget - middleX) < 32) ? 0.01 : 0;
        xTarget = middleX;
        xMoveTimer += 1;
    } else {
        xMoveTimer = 0;
    }
}

// Eases across toward the target and settles on it once within two pixels.
void NeoCamera::easeAcross() {
    x = x + (xTarget - x) * xTargetSpeed;
    if (std::fabs(xTarget - x) < 2) {
        x = xTarget;
        xMoveTimer = 0;
        xMoveActive = false;
    }
}

void NeoCamera::reset() {
    speed = 0;
    moveForthMode = false;
    xMoveTimer = 0;
    xTargetSpeed = 0;
    xMoveActive = false;
    xTarget = 0;
    x = 0;
}

std::shared_ptr<NeoCamera> NeoCamera::get_current() {
    auto game = scenes::GameScene::get_current();
    return game ? game->neoCamera : nullptr;
}

// By name: the camera's place and speed along the track and its horizontal motion.
void NeoCamera::registerClass(dynamic::Registry& registry) {
    registry.klass<NeoCamera>("gameContext.NeoCamera")
        .field("x", &NeoCamera::x)
        .field("y", &NeoCamera::y)
        .field("speed", &NeoCamera::speed)
        .property("level", [](NeoCamera& c) { return c.level.lock(); })
        .property("player", [](NeoCamera& c) { return c.player.lock(); })
        .field("memorizedPlayerX", &NeoCamera::memorizedPlayerX)
        .field("moveForthMode", &NeoCamera::moveForthMode)
        .field("xTarget", &NeoCamera::xTarget)
        .field("xTargetSpeed", &NeoCamera::xTargetSpeed)
        .field("xMoveTimer", &NeoCamera::xMoveTimer)
        .field("xMoveActive", &NeoCamera::xMoveActive)
        .method("update", &NeoCamera::update)
        .method("reset", &NeoCamera::reset)
        .staticProperty("current", &NeoCamera::get_current)
        .staticReadonly("PLAYER_SPEED", &NeoCamera::PLAYER_SPEED);
}

}  // namespace gameContext
