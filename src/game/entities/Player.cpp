// The player: its set-up and inventory, animation, each update's movement, landing and
// collisions, damage and pickups, kicks, jumps, the gravity switch, input and its members by name.

#include "game/entities/Player.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "game/Main.hpp"
#include "game/PerRunInfo.hpp"
#include "game/Utils.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/IKickable.hpp"
#include "game/entities/attacks/MainAttack.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/items/ShieldFieldItem.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/gameContext/blocks/Breakthrough.hpp"
#include "game/entities/Collectible.hpp"
#include "game/graphics/SpritePack.hpp"
#include "game/graphics/effects/VLightningBuff.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/input/Input.hpp"

namespace entities {

using rovurivo::input::Input;

// Advances the player one update at a time and connects it to its inventory, the run state and the
// scripts. Each step moves first and reads the input afterwards, so a key press changes speeds
// that the next step applies. The collision handlers run during the move and leave their result in
// isGrounded, gravitySwitching and the velocities, which the input and animation code then reads.
// Across the track, dx is positive towards the surface the player falls to and negative away from
// it; direction turns that into a side of the track. Hit points and the alive flag belong to
// Main::run, not to the player.
const std::string Player::STARTING_CONSUMABLE = "gameContext.items.SoccerBallItem";

Player::Player(const std::shared_ptr<CartesianEntity>& _level, double _x, double _y) : BendEntity(_level, _x, _y) {
    set_name("player");
    set_type("player");
    sprite = std::make_shared<graphics::SpritePack>(std::vector<graphics::SpritePack::Description>{
        {"run", "graphics/vantor/running.png", 84, {42, 40}, true},
        {"kick", "graphics/vantor/kick.png", 114, {62, 54}, false},
        {"jump", "graphics/vantor/jump.png", 64, {36, 54}, false},
        {"land", "graphics/vantor/land.png", 80, {40, 40}, false},
        {"hardland", "graphics/vantor/hardland.png", 78, {43, 50}, false},
        {"stop", "graphics/vantor/stop.png", 90, {42, 46}, false},
    });
    // Needs the sprite pack built above, and gives the entity the picture that added() insists on.
    animate("run");
    width = 64;
    height = 32;
    // These zeros hold only until the player is added: BendEntity::added() then sets the origins
    // from the 64 by 32 hitbox, to 32 and 16.
    originX = 0;
    originY = 0;
    dx = 0.0;
    dy = 0.0;
    isGrounded = false;
    direction = 1;
    set_layer(Utils::layers.PLAYER);
    controls = ControlScheme::Cardinal;
    // Made without an owner, because a shared pointer to this object cannot be had inside its
    // constructor; create() and added() fill it in.
    inventory = std::make_shared<gameContext::InGameInventory>(nullptr);
}

std::shared_ptr<Player> Player::create(const std::shared_ptr<CartesianEntity>& _level, double _x, double _y) {
    auto p = std::make_shared<Player>(_level, _x, _y);
    // The owner is set before the charged item is created from the inventory, so the item can
    // already find its player there.
    p->inventory->owner = p;
    p->inventory->chargedItem = gameContext::items::ShieldFieldItem::create(*p->inventory);
    p->inventory->chargedItem->set_charge(40);
    // An unknown kind is an error naming it.
    p->inventory->addConsumable(STARTING_CONSUMABLE);
    return p;
}

void Player::added() {
    BendEntity::added();
    inventory->owner = std::static_pointer_cast<rovurivo::Entity>(shared_from_this());
}

std::shared_ptr<Player> Player::get_current() {
    if (!Main::run) return nullptr;
    auto scene = Main::run->get_scene();
    if (!scene) return nullptr;
    return scene->player;
}

double Player::get_levelSpeed() {
    auto scene = scenes::GameScene::get_current();
    return scene ? scene->levelSpeed : 0.0;
}

// Reads 0 when there is no run. The setter then drops the value but still returns it.
std::int32_t Player::get_hp() const { return Main::run ? Main::run->playerHP : 0; }

std::int32_t Player::set_hp(std::int32_t value) {
    if (Main::run) Main::run->playerHP = value;
    return value;
}

// The flag is stored as a countdown: true starts it at COYOTE_TIME, false ends it at once, and
// movement() takes one off per step.
bool Player::set_canCoyoteJump(bool value) {
    coyoteTimer = value ? COYOTE_TIME : 0;
    return value;
}

// Clears speeds, kick state and invulnerability, and sets the side the player falls to. Position,
// hit points, isGrounded, isJumping and the coyote timer are left as they are.
void Player::resetVars(std::int32_t d) {
    gravitySwitching = false;
    kickPeriod = 0.0;
    dx = 0.0;
    dy = 0.0;
    direction = d;
    isKicking = false;
    kicked = false;
    invFrames = 0.0;
    jumpVelocity = 0.0;
    downVelocity = 0.0;
}

void Player::animate(const std::string& name) {
    // Read before set_gfx replaces the picture that carries the sign. On the constructor's first
    // call there is no picture yet, so this is false.
    const bool flipped = get_vflip();
    set_gfx(sprite->set(name));
    // The mirroring belongs to the player, not to one animation.
    set_vflip(flipped);
}

bool Player::checkSprite(const std::string& name) const { return sprite->currentAnim == name; }

// Picks the animation from the state the step has left. On the ground a negative dy shows braking,
// and a landing animation plays to its end before running resumes. In the air a kick comes before
// the jump picture, which shows only while the player moves away from its surface.
void Player::doAnimation() {
    sprite->setRate(0.75);
    if (isGrounded) {
        if (dy < 0) {
            if (!checkSprite("stop")) animate("stop");
            sprite->setRate(0.4);
        } else if (!((checkSprite("land") || checkSprite("hardland")) && !sprite->complete())) {
            if (!checkSprite("run")) animate("run");
            // The running rate follows the whole speed along the track: a level speed of 10 plus a
            // dy of 2 gives 12 * 0.0625 + 0.25 = 1.
            sprite->setRate((get_levelSpeed() + dy) * 0.0625 + 0.25);
        }
    } else {
        if (isKicking) animate("kick");
        // The kick ends once its animation is complete, but during a jump it also waits until the
        // player has stopped rising (dx >= 0).
        if ((!isKicking || sprite->complete()) && (!isJumping || dx >= 0)) {
            isKicking = false;
            sprite->setRate(0.4);
        }
    }
    if (isJumping && dx < 0 && !isKicking) {
        sprite->setRate(0.4);
        animate("jump");
    }
    // Comes last so that it overrides whatever rate the branches above chose for a landing
    // animation.
    if (checkSprite("hardland") || checkSprite("land")) sprite->setRate(0.5);
}

// A lost run freezes everything here, the blinking and the inventory included. After a victory
// only winTime() moves the player, and neither the end of the track nor its walls can lose the run
// in this method.
void Player::update() {
    if (!Main::run || !Main::run->alive) return;
    if (victory) {
        winTime();
    } else {
        auto l = get_level();
        if (l && get_y() > l->height) Main::run->alive = false;
        movement();
        // A player outside the track (beyond its walls, or at no place at all) cannot get back:
        // the run is lost and restored from the last checkpoint.
        if (l && l->width > 0 && !(std::fabs(get_x() - l->get_x()) <= l->width * 0.5)) Main::run->alive = false;
    }
    // Visibility flips at each update while the counter runs, which makes the player blink. The
    // first update that finds it at 0 forces the player visible, whichever phase the blinking
    // stopped in.
    if (invFrames > 0) {
        invFrames -= 1;
        visible = !visible;
    } else {
        visible = true;
    }
    inventory->update();
}

// The order matters: a kick left over from the ground, the timers, the move with its collisions,
// the input, and last the animation, which shows the result of them all.
void Player::movement() {
    // The three values are saved because the collisions inside doMove() may change them.
    const bool oldIsGrounded = isGrounded;
    const double oldX = get_x();
    const bool oldSuper = gravitySwitching;
    // Ground contact has to be proved again in every step: only a collision that reaches
    // groundify() sets this back to true.
    isGrounded = false;
    if (quickKick) {
        // Runs the kick asked for on the ground in the step before. The flag is cleared only
        // afterwards, since doKick() reads it to decide whether to keep the hop.
        doKick();
        quickKick = false;
    }
    if (kickPeriod > 0) kickPeriod -= 1;
    if (get_canCoyoteJump()) coyoteTimer -= 1;
    // Starts as the wanted speed; moveCollideY() sets it to 0 when something blocks the way along
    // the track.
    yVelocity = dy;
    doMove();
    // Losing the ground starts the grace period. The countdown was already lowered above, so
    // useInput() finds the full COYOTE_TIME in this step.
    if (oldIsGrounded && !isGrounded) set_canCoyoteJump(true);
    // Uses the saved flag, because a switch that lands within this step has already been cleared
    // by groundify(). The effect starts at the x the player left from.
    if (oldSuper) {
        if (auto* s = get_scene()) s->add(std::make_shared<::graphics::effects::VLightningBuff>(get_level(), oldX, get_y()));
    }
    useInput();
    // Set after the input, which may just have reversed direction through a gravity switch.
    set_vflip(direction > 0);
    doAnimation();
    lastGrounded = isGrounded;
}

// Combines fall and jump into one step across the track, and adds dy to the level speed for the
// step along it. After a victory the step along the track is 0 while the fall goes on.
void Player::doMove() {
    if (Input::released("jump")) isJumping = false;
    // dx still holds the value of the step before. Once jump is released in the air, a rising
    // player loses a fifth of the jump speed per step, 10 to 8 to 6.4, so a short press gives a
    // lower jump; anything under 1 is cut to 0.
    if (dx < 0) {
        if (!isJumping && !isGrounded) jumpVelocity *= 0.8;
        if (std::fabs(jumpVelocity) < 1.0) jumpVelocity = 0.0;
    }
    // Grows by GRAVITY_ACC per step with GRAVITY_MIN as its floor. It applies on the ground too,
    // which brings the player against its surface again so that the contact is found anew.
    downVelocity = std::max(GRAVITY_MIN, downVelocity + GRAVITY_ACC);
    // Jump speed works against the fall. A gravity switch sets it to -500, so with a fall speed of
    // 2 the step is 502 towards the new surface.
    dx = downVelocity - jumpVelocity;
    // Always swept: a gravity switch moves hundreds of pixels across in one step, and a move
    // tested only at its end would pass through a wall thinner than the step.
    moveBy(direction * dx, victory ? 0.0 : get_levelSpeed() + dy, tangibles, true);
}

// Brings dy towards 0 by DECEL from either side; the max and min stop it at 0 instead of letting
// it swing past.
void Player::decelDY() {
    if (dy > 0) {
        dy = std::max(dy - DECEL, 0.0);
    } else {
        dy = std::min(dy + DECEL, 0.0);
    }
}

// Ends the fall on contact with a surface, and with it any gravity switch in progress.
void Player::groundify(rovurivo::Entity*) {
    dx = 0.0;
    // movement() clears isGrounded before the move, so the speeds are reset at the first contact
    // of a step; a second contact in the same step leaves them alone.
    if (!isGrounded) {
        jumpVelocity = 0.0;
        downVelocity = 0.0;
    }
    if (gravitySwitching) {
        // The sign follows the side landed on: with direction 1 the first argument is -18, with -1
        // it is 18.
        if (auto scene = scenes::GameScene::get_current()) scene->cameraShake(-18.0 * direction, 3.0);
        animate("hardland");
    } else if (!lastGrounded) {
        // lastGrounded is the result of the step before, so running on does not start the landing
        // animation again.
        animate("land");
    }
    if (!isGrounded) {
        isGrounded = true;
        isJumping = false;
    }
    gravitySwitching = false;
}

// Does nothing while the player is invulnerable or has won. Otherwise the watchers are asked in
// order, and the first one to answer false cancels the damage, which also means no invulnerability
// is granted.
void Player::hurt(std::int32_t amount) {
    if (invFrames > 0 || victory) return;
    bool doHurt = true;
    // Copied: a watcher may change the list while it is asked.
    const auto watchers = damageWatchers;
    for (const auto& w : watchers) {
        if (!doHurt) break;
        // An empty entry counts as a refusal as well.
        doHurt = w && w->notify();
    }
    if (!doHurt) return;
    invFrames = INV_MAX;
    // Hit points are kept in 32 bits and wrap like the rest of the game's integer counters.
    set_hp(num::sub(get_hp(), amount));
    if (get_hp() <= 0) {
        // Hit points do not stay below 0: 1 point minus 3 is first stored as -2 and then put back
        // to 0 as the run is lost.
        set_hp(0);
        if (Main::run) Main::run->alive = false;
    }
}

void Player::onCollectible(Collectible& c) {
    // Tested before pickup(), which clears the active flag. A second contact with the same
    // collectible therefore adds no charge.
    if (c.get_active() && inventory->chargedItem)
        inventory->chargedItem->set_charge(num::add(inventory->chargedItem->charge, 1));
    c.pickup();
}

void Player::kickEntity(rovurivo::Entity& e) {
    // The type name alone does not prove that the entity can be kicked, so one without the
    // interface is passed over.
    if (auto* k = dynamic_cast<IKickable*>(&e)) k->kick(rovurivo::math::Vector2{get_x(), get_y()}, false);
}

// Answers whether the move across the track stops at e: true blocks, false lets the player pass
// through. The type name selects the case, and an unknown type blocks without counting as ground.
bool Player::moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) {
    bool ret = false;
    const std::string& t = e->get_type();
    if (t == "level") {
        groundify(e.get());
        ret = true;
    } else if (t == "collectible") {
        if (auto* c = dynamic_cast<Collectible*>(e.get())) onCollectible(*c);
        ret = false;
    } else if (t == "breakthrough") {
        if (gravitySwitching) {
            // A gravity switch breaks the block and carries on through it; at other times the
            // block is ground like the level itself.
            if (auto* b = dynamic_cast<gameContext::blocks::Breakthrough*>(e.get())) b->kill();
            ret = false;
        } else {
            groundify(e.get());
            ret = true;
        }
    } else if (t == "enemy") {
        // Empty for an entity that has the enemy type name without being this class; it then hurts
        // the player like an ordinary enemy.
        auto* coded = dynamic_cast<enemies::prototype::Enemy*>(e.get());
        if (gravitySwitching && coded && coded->switchHurts) {
            coded->hurt(SWITCH_DAMAGE);
            ret = false;
        } else {
            hurt();
            // Outside a switch the player is hurt but passes through. During one it is stopped at
            // the enemy, and as groundify() is not called the switch stays in progress.
            ret = gravitySwitching;
        }
    } else if (t == "kickable") {
        kickEntity(*e);
        ret = false;
    } else {
        ret = true;
    }
    return ret;
}

// The same answer for moves along the track. Walls here block but are not ground, so groundify()
// is not called, and a breakthrough block holds even during a gravity switch.
bool Player::moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) {
    bool ret = false;
    const std::string& t = e->get_type();
    if (t == "collectible") {
        if (auto* c = dynamic_cast<Collectible*>(e.get())) onCollectible(*c);
    } else if (t == "breakthrough") {
        ret = true;
    } else if (t == "enemy") {
        hurt();
    } else if (t == "kickable") {
        kickEntity(*e);
    } else {
        ret = true;
    }
    if (ret) {
        yVelocity = 0.0;
        // Held back by a wall while the view runs on: crushed at the screen's trailing edge.
        const double behind = get_y() + gameContext::NeoCamera::CRUSH_BARRIER_FRENET;
        // Only a blocked move gets here, so falling behind in the view without touching a wall
        // does not end the run at this point.
        if (!Utils::isFrenetVisible(get_x(), behind, width, height) && Main::run) Main::run->alive = false;
    }
    return ret;
}

void Player::winTime() {
    // Without input, a speed left from running would otherwise stay in dy.
    dy = 0.0;
    doMove();
    if (!checkSprite("stop")) animate("stop");
    sprite->setRate(0.4);
}

// Gives the track's direction at y in degrees, for directionWindows(). A normal of (0, 1) gives
// 90, as does a player without a level, and there "right" means forward. The angle is brought into
// 0 to 360 before the transform's own angle is subtracted.
double Player::trackScreenAngle(double y) const {
    auto l = get_level();
    if (!l || !l->bendTransform) return 90.0;
    const auto n = l->bendTransform->normal(y);
    double a = -std::atan2(-n.y, -n.x) * 180.0 / std::numbers::pi;
    if (a < 0) a += 360.0;
    return a - l->bendTransform->angle * 180.0 / std::numbers::pi;
}

// Maps the four screen directions to forward and backward. Right leads forward around 90 degrees,
// up around 180, left around 270 and down around 0 or 360, each window reaching 90 - CT to both
// sides of its centre.
void Player::directionWindows(double a, bool right, bool left, bool up, bool down, InputRecord& out) {
    constexpr double CT = CARDINAL_THRESHOLD;
    if (CT <= a && a <= 180 - CT) {
        out.forward = right;
        out.backward = left;
    }
    if (180 + CT <= a && a <= 360 - CT) {
        out.forward = left;
        out.backward = right;
    }
    if (90 + CT <= a && a <= 270 - CT) {
        // Joined with "or", so that on a diagonal stretch where two windows overlap either key
        // works and the first pair's result is kept.
        out.forward = out.forward || up;
        out.backward = out.backward || down;
    }
    if (a >= 270 + CT || a <= 90 - CT) {
        out.forward = out.forward || down;
        out.backward = out.backward || up;
    }
}

// Only the Cardinal scheme reads the keys; under the others the record holds just what the
// watchers put into it. Items are used right here, before the watchers are told, so a watcher
// cannot hold them back through the record.
InputRecord Player::getInput() {
    InputRecord in;
    if (controls == ControlScheme::Cardinal) {
        directionWindows(trackScreenAngle(get_y()), Input::check("right"), Input::check("left"), Input::check("up"),
                         Input::check("down"), in);
        in.jump = Input::pressed("jump");
        in.superjump = Input::pressed("superjump");
        in.kick = Input::pressed("kick");
        if (Input::pressed("charged") && inventory->chargedItem) inventory->chargedItem->activate();
        if (Input::pressed("consumable")) inventory->useConsumable();
        if (Input::pressed("modifier"))
            inventory->set_activeConsumableIndex(num::add(inventory->activeConsumableIndex, 1));
    }
    const auto watchers = inputWatchers;  // copied, as for the damage watchers
    for (const auto& w : watchers) {
        // All watchers share one record, so a later one sees the changes of those before it.
        if (w) w->notify(in);
    }
    return in;
}

// Turns the input into speeds and flags for the next step. Forward wins when both directions are
// held, and a backward press that is not allowed brakes on the ground as if no key were held.
void Player::useInput() {
    const InputRecord input = getInput();
    // Steering in the air has a fifth of its effect on the ground.
    const double airFactor = isGrounded ? 1.0 : 0.2;
    if (input.forward) {
        dy = std::min(SPEED, dy + ACCEL * airFactor);
    } else if (input.backward &&
               Utils::isFrenetVisible(get_x(), get_y() + gameContext::NeoCamera::FAR_BACK_BARRIER_FRENET, width, height)) {
        // The floor cancels the level speed exactly: at a level speed of 5, dy stops at -5 and the
        // player stands still on the track instead of running back.
        dy = std::max(dy - ACCEL * airFactor, -get_levelSpeed());
    } else if (isGrounded) {
        // In the air dy is kept when no direction applies.
        decelDY();
    }
    if (isGrounded || get_canCoyoteJump()) {
        // Touching ground, or the grace period after it, makes the next kick possible again. This
        // comes before the kick test below, so a kick from the ground is not refused because of an
        // earlier one.
        isKicking = false;
        kicked = false;
        if (input.jump) doJump();
    }
    // Not tied to the ground: a switch can also be started in the air.
    if (input.superjump) doGravitySwitch();
    if (input.kick && kickPeriod <= 0) {
        if (isGrounded) {
            doQuickKick();
        } else {
            doKick();
        }
    }
}

void Player::doJump() {
    // Keeps doMove() from damping the rise until the jump key is released.
    isJumping = true;
    jumpVelocity = JUMP_SPEED;
}

// A kick from the ground first hops. The attack itself follows at the start of the next
// movement(), when the flag set here is found.
void Player::doQuickKick() {
    quickKick = true;
    jumpVelocity = 8.0;
    isJumping = true;
}

// Allows one kick until useInput() clears kicked again.
void Player::doKick() {
    if (kicked) return;
    if (!quickKick) {
        // In the air the kick cancels fall and jump, so gravity starts afresh. A quick kick skips
        // this, or its hop of 8 would be lost.
        downVelocity = 0.0;
        jumpVelocity = 0.0;
    }
    kickPeriod = KICK_TIME;
    dy = 0.0;
    isKicking = true;
    kicked = true;
    doAttack();
}

// Needs the player to be held by a shared pointer, as create() does, since the attack is handed
// one to it. Outside a scene no attack appears, though doKick() has already set its flags.
void Player::doAttack() {
    auto* s = get_scene();
    if (!s) return;
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    s->add(std::make_shared<attacks::MainAttack>(get_level(), 0.0, 40.0, self));
}

void Player::doGravitySwitch() {
    direction = -direction;
    // Negative jump speed adds to the fall in doMove(), so the player shoots towards the side that
    // direction now points to. The switch lasts until groundify() ends it.
    jumpVelocity = -500.0;
    gravitySwitching = true;
}

// By name (the enemy scripts reach the player handed to their hooks this way): the state of
// the data model, the hit points through the run state, and the operations.
namespace {

using B = dynamic::ClassBuilder<Player>;
using dynamic::Dynamic;

// Watchers given by name: any object or record whose member `notify` a script can call. A
// watcher of the program's own (the shield) is kept as itself.
struct ScriptDamageWatcher : IDamageWatcher {
    explicit ScriptDamageWatcher(Dynamic w) : watcher(std::move(w)) {}
    // The script's result, taken as a boolean, decides whether the damage goes on: false cancels
    // it.
    bool notify() override { return dynamic::call(watcher, "notify", {}).toBool(); }
    Dynamic watcher;
};

// Shown the step's input as a record {forward, backward, jump, superjump, kick}; what it
// writes into the record is the input the step uses.
struct ScriptInputWatcher : IInputWatcher {
    explicit ScriptInputWatcher(Dynamic w) : watcher(std::move(w)) {}
    void notify(InputRecord& in) override {
        const Dynamic r = Dynamic::record({{"forward", Dynamic(in.forward)},
                                           {"backward", Dynamic(in.backward)},
                                           {"jump", Dynamic(in.jump)},
                                           {"superjump", Dynamic(in.superjump)},
                                           {"kick", Dynamic(in.kick)}});
        dynamic::call(watcher, "notify", {r});
        // Read back from the same record the script was given, so its writes reach the step; a
        // member it leaves alone returns with its old value.
        in.forward = dynamic::get(r, "forward").toBool();
        in.backward = dynamic::get(r, "backward").toBool();
        in.jump = dynamic::get(r, "jump").toBool();
        in.superjump = dynamic::get(r, "superjump").toBool();
        in.kick = dynamic::get(r, "kick").toBool();
    }
    Dynamic watcher;
};

// Turns a script value into a watcher. A program object that already implements W is used
// directly; anything else needs a member notify and is wrapped, and null is refused.
template <class W, class Script>
std::shared_ptr<W> watcherOf(const Dynamic& v) {
    if (auto obj = v.asObject<dynamic::Object>())
        if (auto own = std::dynamic_pointer_cast<W>(obj)) return own;
    if (v.isNull() || !dynamic::has(v, "notify")) throw std::invalid_argument("a watcher has no member notify");
    return std::make_shared<Script>(v);
}

// A watcher as a script sees it: its own object for a script's watcher, the program's own
// watcher (the shield) as itself.
template <class W, class Script>
Dynamic watcherValue(const std::shared_ptr<W>& w) {
    // Undoes the wrapping of watcherOf(), so a script that reads the list gets back the object it
    // put in.
    if (auto* script = dynamic_cast<Script*>(w.get())) return script->watcher;
    return Dynamic(std::dynamic_pointer_cast<dynamic::Object>(w));
}

// The player's own list of watchers by name: a script's push or index write lands on it, each
// element checked as registerDamageWatcher checks it.
template <class W, class Script>
Dynamic watchersOf(Player& p, std::vector<std::shared_ptr<W>> Player::*list, const char* member) {
    using List = dynamic::VectorList<std::shared_ptr<W>>;
    // Built once for each kind of watcher and shared by all players, as the two conversions hold
    // no state of a particular player.
    static const auto elements = std::make_shared<const typename List::Elements>(typename List::Elements{
        [](const std::shared_ptr<W>& w) { return watcherValue<W, Script>(w); },
        [](const Dynamic& v) { return watcherOf<W, Script>(v); }});
    return Dynamic(List::make(
        &p, [list](dynamic::Object* o) { return &(static_cast<Player*>(o)->*list); }, "entities.Player", member, false,
        elements));
}

// Builds the whole list before returning it. One bad element throws here, before the caller
// assigns, and the player keeps its old watchers.
template <class W, class Script>
std::vector<std::shared_ptr<W>> watcherList(const Dynamic& v) {
    std::vector<Dynamic> list;
    if (!dynamic::listItems(v, list)) throw std::invalid_argument("not an array of watchers");
    std::vector<std::shared_ptr<W>> out;
    for (const Dynamic& w : list) out.push_back(watcherOf<W, Script>(w));
    return out;
}

// The collision types as an array of names (null for none); a write takes an array of names.
std::vector<Dynamic> tangibleNames(const Player& p) {
    if (p.tangibles.isNull()) return {};
    const auto& t = p.tangibles.types();
    // A single type is stored as a bare name and several as an array; scripts see an array in both
    // cases.
    if (t.isL()) return {Dynamic(t.left())};
    return std::vector<Dynamic>(t.right().begin(), t.right().end());
}

// All names are checked before the player is touched, so a wrong element leaves the old collision
// types in place.
void setTangibleNames(Player& p, const std::vector<Dynamic>& list) {
    std::vector<std::string> names;
    for (const Dynamic& n : list) {
        if (!n.isString()) throw std::invalid_argument("a collision type name is not a string");
        names.push_back(n.toString());
    }
    p.tangibles = std::move(names);
}

void setTangibles(Player& p, const Dynamic& v) {
    if (v.isNull()) {
        p.tangibles = nullptr;
        return;
    }
    std::vector<Dynamic> list;
    if (!dynamic::listItems(v, list)) throw std::invalid_argument("not an array of collision type names");
    setTangibleNames(p, list);
}

// The names as a view: a change is checked and stored as a write of the whole list is.
Dynamic tangiblesOf(Player& p) {
    // No collision types reads as null, not as an empty array.
    if (p.tangibles.isNull()) return {};
    static const auto access = std::make_shared<const dynamic::AccessorList::Access>(dynamic::AccessorList::Access{
        [](dynamic::Object& o) { return tangibleNames(static_cast<Player&>(o)); },
        [](dynamic::Object& o, std::vector<Dynamic> items) { setTangibleNames(static_cast<Player&>(o), items); }});
    return Dynamic(dynamic::AccessorList::make(p, access, "entities.Player", "tangibles"));
}

// A speed the player's move adds up at every step: a number that is not finite would make every
// later move fail.
auto finiteSpeed(double Player::*member) {
    return [member](Player& p, double v) {
        // Refuses infinities as well as values that are not a number, and the old speed stays.
        if (!std::isfinite(v)) throw std::invalid_argument("it must be a finite number, not " + num::toString(v));
        p.*member = v;
    };
}
auto speedOf(double Player::*member) {
    return [member](Player& p) { return p.*member; };
}

// Plain fields are bound directly. A property stands where a write must be checked or where the
// value is kept in another form, such as hp in the run or canCoyoteJump in a timer.
void registerPlayerState(B& b) {
    b.property("dx", speedOf(&Player::dx), finiteSpeed(&Player::dx))
        .property("dy", speedOf(&Player::dy), finiteSpeed(&Player::dy))
        .property("yVelocity", speedOf(&Player::yVelocity), finiteSpeed(&Player::yVelocity))
        .field("isGrounded", &Player::isGrounded)
        .field("lastGrounded", &Player::lastGrounded)
        .field("direction", &Player::direction)
        .property("jumpVelocity", speedOf(&Player::jumpVelocity), finiteSpeed(&Player::jumpVelocity))
        .property("downVelocity", speedOf(&Player::downVelocity), finiteSpeed(&Player::downVelocity))
        .field("isJumping", &Player::isJumping)
        .field("gravitySwitching", &Player::gravitySwitching)
        .field("kickPeriod", &Player::kickPeriod)
        .field("isKicking", &Player::isKicking)
        .field("kicked", &Player::kicked)
        .field("quickKick", &Player::quickKick)
        .field("coyoteTimer", &Player::coyoteTimer)
        .property("canCoyoteJump", &Player::get_canCoyoteJump, &Player::set_canCoyoteJump)
        .property("controls", [](Player& p) { return static_cast<std::int32_t>(p.controls); },
                  [](Player& p, std::int32_t v) {
                      // Checked before the cast, which would accept any number and leave the
                      // player with a scheme that no code handles.
                      if (v < 0 || v > 2) throw std::invalid_argument("not a control scheme (0 to 2)");
                      p.controls = static_cast<ControlScheme>(v);
                  })
        .property("inventory", [](Player& p) { return gameContext::InventoryView::of(p.inventory); })
        // The animations the player's steps switch between at every frame: replaced, never taken away.
        .property("sprite", [](Player& p) { return p.sprite; },
                  [](Player& p, std::shared_ptr<graphics::SpritePack> v) {
                      if (!v) throw std::invalid_argument("it must not be null");
                      p.sprite = std::move(v);
                  })
        .field("camOffX", &Player::camOffX)
        .field("camOffY", &Player::camOffY)
        .field("victory", &Player::victory)
        .property("gizmode", [](Player& p) { return static_cast<std::int32_t>(p.gizmode); },
                  [](Player& p, std::int32_t v) {
                      // The same check before the cast as for the control scheme.
                      if (v < 0 || v > 5) throw std::invalid_argument("not a gizmode (0 to 5)");
                      p.gizmode = static_cast<Gizmode>(v);
                  })
        .property("hp", &Player::get_hp, &Player::set_hp)
        .field("invFrames", &Player::invFrames)
        .property("tangibles", &tangiblesOf, &setTangibles)
        .property("damageWatchers",
                  [](Player& p) {
                      return watchersOf<IDamageWatcher, ScriptDamageWatcher>(p, &Player::damageWatchers, "damageWatchers");
                  },
                  [](Player& p, const Dynamic& v) {
                      p.damageWatchers = watcherList<IDamageWatcher, ScriptDamageWatcher>(v);
                  })
        .property("inputWatchers",
                  [](Player& p) {
                      return watchersOf<IInputWatcher, ScriptInputWatcher>(p, &Player::inputWatchers, "inputWatchers");
                  },
                  [](Player& p, const Dynamic& v) {
                      p.inputWatchers = watcherList<IInputWatcher, ScriptInputWatcher>(v);
                  });
}

void registerPlayerOperations(B& b) {
    // A script may leave out the amount, which then counts as 1.
    b.method("hurt", &Player::hurt, dynamic::defaults(1))
        .method("registerDamageWatcher", [](Player& p, const Dynamic& w) {
            try {
                p.registerDamageWatcher(watcherOf<IDamageWatcher, ScriptDamageWatcher>(w));
            } catch (const std::invalid_argument& e) {
                // Thrown on as a script error that names the called method, since the text from
                // watcherOf() does not say which registration failed.
                throw dynamic::Error(std::string("Player.registerDamageWatcher: ") + e.what());
            }
        })
        .method("registerInputWatcher", [](Player& p, const Dynamic& w) {
            try {
                p.registerInputWatcher(watcherOf<IInputWatcher, ScriptInputWatcher>(w));
            } catch (const std::invalid_argument& e) {
                throw dynamic::Error(std::string("Player.registerInputWatcher: ") + e.what());
            }
        })
        .method("resetVars", &Player::resetVars)
        .method("animate", &Player::animate)
        .method("checkSprite", &Player::checkSprite)
        .method("doAnimation", &Player::doAnimation)
        .method("movement", &Player::movement)
        .method("doMove", &Player::doMove)
        .method("decelDY", &Player::decelDY)
        .method("winTime", &Player::winTime)
        .staticProperty("current", &Player::get_current)
        .staticProperty("levelSpeed", &Player::get_levelSpeed)
        .staticReadonly("KICK_DAMAGE", &Player::KICK_DAMAGE)
        .staticReadonly("SWITCH_DAMAGE", &Player::SWITCH_DAMAGE)
        .staticReadonly("GRAVITY_MIN", &Player::GRAVITY_MIN)
        .staticReadonly("GRAVITY_ACC", &Player::GRAVITY_ACC)
        .staticReadonly("JUMP_SPEED", &Player::JUMP_SPEED)
        .staticReadonly("SPEED", &Player::SPEED)
        .staticReadonly("ACCEL", &Player::ACCEL)
        .staticReadonly("DECEL", &Player::DECEL)
        .staticReadonly("KICK_TIME", &Player::KICK_TIME)
        .staticReadonly("COYOTE_TIME", &Player::COYOTE_TIME)
        .staticReadonly("CARDINAL_THRESHOLD", &Player::CARDINAL_THRESHOLD)
        .staticReadonly("INV_MAX", &Player::INV_MAX);
}

}  // namespace

// Extends the BendEntity registration, so gfx, vflip, level and moveBy come from there and only
// the player's own members are added.
void Player::registerClass(dynamic::Registry& registry) {
    auto b = registry.klass<Player>("entities.Player").extends("entities.BendEntity");
    registerPlayerState(b);
    registerPlayerOperations(b);
}

}  // namespace entities
