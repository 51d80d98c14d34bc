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

void NeoCamera::update() {
    auto p = player.lock();
    auto l = level.lock();
    if (Main::run && Main::run->alive && p && l && !p->victory) {
        const auto& bt = *l->bendTransform;
        const double py = p->get_y();
        const Vector2 tangent = bt.tangent(py);
        const Vector2 normal = bt.normal(py);
        const Vector2 qT = quadrant(tangent);
        const Vector2 qN = quadrant(normal);
        const Vector2 back{-qT.x, -qT.y};
        if (p->isGrounded) memorizedPlayerX = p->get_x();
        const Vector2 distanceFromPlayer = getScreenDifference({memorizedPlayerX, py}, {x, y});
        auto isPastScreen = [&](const Vector2& q, double size) {
            const double bx = (ZAZ::halfWidth - size) * q.x;
            const double by = (ZAZ::halfHeight - size) * q.y;
            const bool retX = q.x > 0 ? distanceFromPlayer.x > bx : distanceFromPlayer.x < bx;
            const bool retY = q.y > 0 ? distanceFromPlayer.y > by : distanceFromPlayer.y < by;
            return retX || retY;
        };
        auto isPastFrenet = [&](double dx, double dy) {
            return !Utils::isFrenetVisible(memorizedPlayerX + dx, py + dy, p->width, p->height);
        };

        if (py > y + 150 && p->yVelocity > 0 &&
            (isPastFrenet(0, FORWARD_BARRIER_FRENET) || isPastScreen(qT, FORWARD_BARRIER))) {
            speed = ADJUST_SPEED + PLAYER_SPEED;
            moveForthMode = true;
        }
        if (moveForthMode) {
            const double oldSpeed = speed;
            if (speed > PLAYER_SPEED &&
                (isPastFrenet(0, FORWARD_SWEETSPOT_FRENET) || (isPastScreen(back, FORWARD_SWEETSPOT) && py <= y + 150)))
                speed = std::max(speed * 0.8, PLAYER_SPEED);
            if (isPastFrenet(0, BACKWARD_BARRIER_FRENET) || (isPastScreen(back, BACKWARD_BARRIER) && py <= y + 150)) {
                speed = oldSpeed * 0.8;
                if (speed < 2) {
                    speed = 0;
                    moveForthMode = false;
                }
            }
        }

        const double left = l->getEmptyLeft(py).value_or(0);
        const double middle = l->getMiddle(py);
        const double middleX = left + middle * 0.5 - l->width * 0.5;

        if (!xMoveActive) {
            const Vector2 curve = bt.curve(py);
            const Vector2 playerCartesian = bt.frenetToCartesian(memorizedPlayerX, py);
            // The quotient is the memorized offset itself; where the normal has no x component
            // it has no value, and the offset's magnitude keeps the target finite.
            double magnitude = std::fabs(memorizedPlayerX);
            if (normal.x != 0) {
                const double q = std::fabs((playerCartesian.x - curve.x) / normal.x);
                if (std::isfinite(q)) magnitude = q;
            }
            if (isPastScreen(qN, SIDEWARD_BARRIER) && isPastFrenet(-SIDEWARD_BARRIER_FRENET, 0)) {
                xMoveActive = true;
                xTargetSpeed = 0.1;
                xTarget = -1.2 * magnitude;
            }
            if (isPastScreen({-qN.x, -qN.y}, SIDEWARD_BARRIER) && isPastFrenet(SIDEWARD_BARRIER_FRENET, 0)) {
                xMoveActive = true;
                xTargetSpeed = 0.1;
                xTarget = 1.2 * magnitude;
            }
            if (!xMoveActive && p->isGrounded) {
                xTargetSpeed = (xMoveTimer > 30 && std::fabs(xTarget - middleX) < 32) ? 0.01 : 0;
                xTarget = middleX;
                xMoveTimer += 1;
            } else {
                xMoveTimer = 0;
            }
        }
        x = x + (xTarget - x) * xTargetSpeed;
        if (std::fabs(xTarget - x) < 2) {
            x = xTarget;
            xMoveTimer = 0;
            xMoveActive = false;
        }
        auto game = scenes::GameScene::get_current();
        y = y + ((game ? game->levelSpeed : 0.0) + speed);
    }
    if (auto camera = ZAZ::get_camera()) {
        camera->x = x;
        camera->y = y;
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
