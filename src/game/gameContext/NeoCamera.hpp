#pragma once
// The track camera: follows the player along the bent track, advancing at the level speed plus
// a catch-up speed of its own and easing across the track toward a target chosen from the
// player's position and the walls at the player's row; every update it writes its position
// (track coordinates) into the current scene's camera.

#include <cstdint>
#include <memory>

#include "dynamic/Object.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}

namespace entities {
class Player;
}

namespace renderFunctions {
class BendTransform;
}

namespace gameContext {

class Level;

class NeoCamera : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    using Vector2 = rovurivo::math::Vector2;

    static double FAR_BACK_BARRIER_FRENET;
    static double CRUSH_BARRIER_FRENET;
    static double FORWARD_BARRIER_FRENET;
    static double BACKWARD_BARRIER_FRENET;
    static double FORWARD_SWEETSPOT_FRENET;
    static double SIDEWARD_BARRIER_FRENET;
    static double FORWARD_BARRIER;
    static double BACKWARD_BARRIER;
    static double FORWARD_SWEETSPOT;
    static double SIDEWARD_BARRIER;
    static double ADJUST_SPEED;
    // The player's own running speed along the track.
    static constexpr double PLAYER_SPEED = 4.0;

    // The player is the current game scene's, taken once.
    NeoCamera(const std::shared_ptr<Level>& l, double _x, double _y);

    double x = 0;
    double y = 0;
    double speed = 0;
    std::weak_ptr<Level> level;
    std::weak_ptr<entities::Player> player;
    double memorizedPlayerX = 0;
    bool moveForthMode = false;
    double xTarget = 0;
    double xTargetSpeed = 0;
    std::int32_t xMoveTimer = 0;
    bool xMoveActive = false;

    void update();
    void reset();
    // The flat difference of two track points.
    Vector2 getScreenDifference(const Vector2& p1, const Vector2& p2) const;

    // The current game scene's camera, or null.
    static std::shared_ptr<NeoCamera> get_current();
    // The statics at their start values.
    static void initStatics();

private:
    using BendTransform = renderFunctions::BendTransform;
    struct View;
    // The steps of an update, in order.
    View look(const entities::Player& p, const BendTransform& track) const;
    void catchUp(const View& v);
    void chooseAcrossTarget(const View& v, const Level& l);
    void easeAcross();
};

}  // namespace gameContext
