#pragma once
// The hero of a run: runs along the bent track at the level speed plus its own speed, falls
// toward its gravity side (`direction`), jumps, kicks, switches gravity, picks up collectibles
// and takes hits with a spell of invincibility after each. Positions are track coordinates.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/entities/BendEntity.hpp"

namespace graphics {
class SpritePack;
}
namespace gameContext {
class ChargedItem;
class InGameInventory;
}

namespace entities {

class Collectible;

enum class Gizmode { None = 0, Wood = 1, Ice = 2, Fire = 3, Metal = 4, Earth = 5 };
enum class ControlScheme { Cardinal = 0, NumpadJoystick = 1, Pedals = 2 };

// Something asked before a hit is applied; false refuses the hit.
class IDamageWatcher {
public:
    virtual ~IDamageWatcher() = default;
    virtual bool notify() = 0;
};

// The input of one step as the player reads it.
struct InputRecord {
    bool forward = false;
    bool backward = false;
    bool jump = false;
    bool superjump = false;
    bool kick = false;
};

// Shown each step's input record before it is used; may change it.
class IInputWatcher {
public:
    virtual ~IInputWatcher() = default;
    virtual void notify(InputRecord& input) = 0;
};

class Player;

class Player : public BendEntity {
public:
    static void registerClass(dynamic::Registry& registry);
    static constexpr double KICK_DAMAGE = 5.0;
    static constexpr double SWITCH_DAMAGE = 2.0;
    static constexpr double GRAVITY_MIN = 1.0;
    static constexpr double GRAVITY_ACC = 0.5;
    static constexpr double JUMP_SPEED = 12.0;
    static constexpr double SPEED = 4.0;
    static constexpr double ACCEL = 3.0;
    static constexpr double DECEL = 1.5;
    static constexpr std::int32_t KICK_TIME = 20;
    static constexpr std::int32_t COYOTE_TIME = 4;
    static constexpr double CARDINAL_THRESHOLD = 5.0;
    static constexpr double INV_MAX = 60.0;

    explicit Player(const std::shared_ptr<CartesianEntity>& _level, double _x = 0.0, double _y = 0.0);
    // A player holding its starting items: the shield (a damage watcher of the player, its
    // field owned by it) at a full meter and one soccer ball. Both need the player held by a
    // shared pointer, so the game makes its player here.
    static std::shared_ptr<Player> create(const std::shared_ptr<CartesianEntity>& _level, double _x = 0.0,
                                          double _y = 0.0);

    // The kind of the consumable every player starts with.
    static const std::string STARTING_CONSUMABLE;

    void added() override;

    double dx = 0.0;
    double dy = 0.0;
    double yVelocity = 0.0;
    bool isGrounded = false;
    bool lastGrounded = false;
    std::int32_t direction = 1;
    double jumpVelocity = 0.0;
    double downVelocity = 0.0;
    // What the player's moves stop at; held as one set of names so that a move copies none.
    rovurivo::SolidType tangibles{"level", "collectible", "breakthrough", "enemy", "kickable"};
    bool isJumping = false;
    bool gravitySwitching = false;
    double kickPeriod = 0.0;
    bool isKicking = false;
    bool kicked = false;
    bool quickKick = false;
    std::int32_t coyoteTimer = 0;
    ControlScheme controls = ControlScheme::Cardinal;
    // Owned by the player; its owner is set once the player is held by a shared pointer.
    std::shared_ptr<gameContext::InGameInventory> inventory;
    std::shared_ptr<graphics::SpritePack> sprite;
    double camOffX = 0.0;
    double camOffY = 0.0;
    bool victory = false;
    Gizmode gizmode = Gizmode::None;
    double invFrames = 0.0;
    std::vector<std::shared_ptr<IDamageWatcher>> damageWatchers;
    std::vector<std::shared_ptr<IInputWatcher>> inputWatchers;

    // The running game's player, or null outside a run.
    static std::shared_ptr<Player> get_current();
    // The game scene's level speed; 0 outside a run.
    static double get_levelSpeed();

    // The run's hit points; 0 and no effect outside a run.
    std::int32_t get_hp() const;
    std::int32_t set_hp(std::int32_t value);
    bool get_canCoyoteJump() const { return coyoteTimer > 0; }
    bool set_canCoyoteJump(bool value);

    void registerDamageWatcher(std::shared_ptr<IDamageWatcher> w) { damageWatchers.push_back(std::move(w)); }
    void registerInputWatcher(std::shared_ptr<IInputWatcher> w) { inputWatchers.push_back(std::move(w)); }

    void resetVars(std::int32_t d);
    void animate(const std::string& name);
    bool checkSprite(const std::string& name) const;
    void doAnimation();

    void update() override;
    void movement();
    void doMove();
    void decelDY();
    void groundify(rovurivo::Entity* e);
    void hurt(std::int32_t amount = 1);
    void onCollectible(Collectible& c);
    bool moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) override;
    bool moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) override;
    void winTime();

    InputRecord getInput();
    void useInput();
    void doJump();
    void doQuickKick();
    void doKick();
    void doAttack();
    void doGravitySwitch();

    // The screen angle (degrees) of the track at along-track position y, as the direction
    // windows read it.
    double trackScreenAngle(double y) const;
    // The forward and backward flags for screen angle a and the held direction keys.
    static void directionWindows(double a, bool right, bool left, bool up, bool down, InputRecord& out);

private:
    void kickEntity(rovurivo::Entity& e);
};

}  // namespace entities
