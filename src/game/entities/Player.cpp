#include "game/entities/Player.hpp"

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
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/NeoCamera.hpp"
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

PlayerReach Player::reach;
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
    animate("run");
    width = 64;
    height = 32;
    originX = 0;
    originY = 0;
    dx = 0.0;
    dy = 0.0;
    isGrounded = false;
    direction = 1;
    set_layer(Utils::layers.PLAYER);
    controls = ControlScheme::Cardinal;
    inventory = std::make_shared<gameContext::InGameInventory>(nullptr);
    if (reach.makeChargedItem) {
        inventory->chargedItem = reach.makeChargedItem(*inventory);
        if (inventory->chargedItem) inventory->chargedItem->set_charge(40);
    }
    // The soccer ball joins once its kind is known to the inventory.
    if (gameContext::InGameInventory::itemClasses().count(STARTING_CONSUMABLE))
        inventory->addConsumable(STARTING_CONSUMABLE);
    // The gravity switch's lightning runs toward the running game's player.
    if (!::graphics::effects::VLightningBuff::currentPlayer)
        ::graphics::effects::VLightningBuff::currentPlayer = [] { return std::shared_ptr<rovurivo::Entity>(get_current()); };
}

void Player::added() {
    BendEntity::added();
    inventory->owner = std::static_pointer_cast<rovurivo::Entity>(shared_from_this());
}

void Player::install(scenes::GameSceneReach& r) {
    gameContext::Level::objectFactories["collectable"] = [](const std::shared_ptr<gameContext::Level>& l,
                                                            const nlohmann::json&, double ex, double ey) {
        return std::static_pointer_cast<rovurivo::Entity>(std::make_shared<Collectible>(l, ex, ey, false));
    };
    // The player is made after whatever was installed before it (the level first).
    auto prev = r.build;
    r.build = [prev](scenes::GameScene& g, const std::vector<rovurivo::math::Vector2>& curve) {
        if (prev) prev(g, curve);
        auto l = std::dynamic_pointer_cast<CartesianEntity>(g.level);
        auto p = std::make_shared<Player>(l);
        p->inventory->owner = p;
        g.player = p;
    };
    auto inv = [](scenes::GameScene& g) -> gameContext::InGameInventory* {
        auto p = std::dynamic_pointer_cast<Player>(g.player);
        return p ? p->inventory.get() : nullptr;
    };
    r.dumpItemClasses = [inv](scenes::GameScene& g) {
        auto* i = inv(g);
        return i ? i->dumpItemClasses() : std::vector<std::string>{};
    };
    r.activeConsumableIndex = [inv](scenes::GameScene& g) {
        auto* i = inv(g);
        return i ? i->activeConsumableIndex : -1;
    };
    r.setActiveConsumableIndex = [inv](scenes::GameScene& g, std::int32_t v) {
        if (auto* i = inv(g)) i->set_activeConsumableIndex(v);
    };
    r.chargedItemCharge = [inv](scenes::GameScene& g) -> std::optional<std::int32_t> {
        auto* i = inv(g);
        if (!i || !i->chargedItem) return std::nullopt;
        return i->chargedItem->charge;
    };
    r.setChargedItemCharge = [inv](scenes::GameScene& g, std::int32_t v) {
        auto* i = inv(g);
        if (i && i->chargedItem) i->chargedItem->set_charge(v);
    };
    r.emptyConsumables = [inv](scenes::GameScene& g) {
        if (auto* i = inv(g)) i->emptyConsumables();
    };
    r.addConsumable = [inv](scenes::GameScene& g, const std::string& name) {
        // Streak rewards and restored checkpoints name item kinds by class; a kind this build
        // does not have yet is not given, rather than ending the run.
        if (!gameContext::InGameInventory::itemClasses().count(name)) return;
        if (auto* i = inv(g)) i->addConsumable(name);
    };
    r.resetPlayer = [](scenes::GameScene& g, std::int32_t d) {
        if (auto p = std::dynamic_pointer_cast<Player>(g.player)) p->resetVars(d);
    };
    r.victory = [](scenes::GameScene& g) {
        auto p = std::dynamic_pointer_cast<Player>(g.player);
        return p && p->victory;
    };
    r.setVictory = [](scenes::GameScene& g, bool v) {
        if (auto p = std::dynamic_pointer_cast<Player>(g.player)) p->victory = v;
    };
}

std::shared_ptr<Player> Player::get_current() {
    if (!Main::run) return nullptr;
    auto scene = Main::run->get_scene();
    if (!scene) return nullptr;
    return std::dynamic_pointer_cast<Player>(scene->player);
}

double Player::get_levelSpeed() {
    auto scene = scenes::GameScene::get_current();
    return scene ? scene->levelSpeed : 0.0;
}

std::int32_t Player::get_hp() const { return Main::run ? Main::run->playerHP : 0; }

std::int32_t Player::set_hp(std::int32_t value) {
    if (Main::run) Main::run->playerHP = value;
    return value;
}

bool Player::set_canCoyoteJump(bool value) {
    coyoteTimer = value ? COYOTE_TIME : 0;
    return value;
}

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
    const bool flipped = get_vflip();
    set_gfx(sprite->set(name));
    // The mirroring belongs to the player, not to one animation.
    set_vflip(flipped);
}

bool Player::checkSprite(const std::string& name) const { return sprite->currentAnim == name; }

void Player::doAnimation() {
    sprite->setRate(0.75);
    if (isGrounded) {
        if (dy < 0) {
            if (!checkSprite("stop")) animate("stop");
            sprite->setRate(0.4);
        } else if (!((checkSprite("land") || checkSprite("hardland")) && !sprite->complete())) {
            if (!checkSprite("run")) animate("run");
            sprite->setRate((get_levelSpeed() + dy) * 0.0625 + 0.25);
        }
    } else {
        if (isKicking) animate("kick");
        if ((!isKicking || sprite->complete()) && (!isJumping || dx >= 0)) {
            isKicking = false;
            sprite->setRate(0.4);
        }
    }
    if (isJumping && dx < 0 && !isKicking) {
        sprite->setRate(0.4);
        animate("jump");
    }
    if (checkSprite("hardland") || checkSprite("land")) sprite->setRate(0.5);
}

void Player::update() {
    if (!Main::run || !Main::run->alive) return;
    if (victory) {
        winTime();
    } else {
        auto l = get_level();
        if (l && get_y() > l->height) Main::run->alive = false;
        movement();
    }
    if (invFrames > 0) {
        invFrames -= 1;
        visible = !visible;
    } else {
        visible = true;
    }
    inventory->update();
}

void Player::movement() {
    const bool oldIsGrounded = isGrounded;
    const double oldX = get_x();
    const bool oldSuper = gravitySwitching;
    isGrounded = false;
    if (quickKick) {
        doKick();
        quickKick = false;
    }
    if (kickPeriod > 0) kickPeriod -= 1;
    if (get_canCoyoteJump()) coyoteTimer -= 1;
    yVelocity = dy;
    doMove();
    if (oldIsGrounded && !isGrounded) set_canCoyoteJump(true);
    if (oldSuper) {
        if (auto* s = get_scene()) s->add(std::make_shared<::graphics::effects::VLightningBuff>(get_level(), oldX, get_y()));
    }
    useInput();
    set_vflip(direction > 0);
    doAnimation();
    lastGrounded = isGrounded;
}

void Player::doMove() {
    if (Input::released("jump")) isJumping = false;
    if (dx < 0) {
        if (!isJumping && !isGrounded) jumpVelocity *= 0.8;
        if (std::fabs(jumpVelocity) < 1.0) jumpVelocity = 0.0;
    }
    downVelocity = std::max(GRAVITY_MIN, downVelocity + GRAVITY_ACC);
    dx = downVelocity - jumpVelocity;
    moveBy(direction * dx, victory ? 0.0 : get_levelSpeed() + dy, tangibles);
}

void Player::decelDY() {
    if (dy > 0) {
        dy = std::max(dy - DECEL, 0.0);
    } else {
        dy = std::min(dy + DECEL, 0.0);
    }
}

void Player::groundify(rovurivo::Entity*) {
    dx = 0.0;
    if (!isGrounded) {
        jumpVelocity = 0.0;
        downVelocity = 0.0;
    }
    if (gravitySwitching) {
        if (auto scene = scenes::GameScene::get_current()) scene->cameraShake(-18.0 * direction, 3.0);
        animate("hardland");
    } else if (!lastGrounded) {
        animate("land");
    }
    if (!isGrounded) {
        isGrounded = true;
        isJumping = false;
    }
    gravitySwitching = false;
}

void Player::hurt(std::int32_t amount) {
    if (invFrames > 0 || victory) return;
    bool doHurt = true;
    for (const auto& w : damageWatchers) {
        if (!doHurt) break;
        doHurt = w && w->notify();
    }
    if (!doHurt) return;
    invFrames = INV_MAX;
    // Hit points are kept in 32 bits and wrap like the rest of the game's integer counters.
    set_hp(num::sub(get_hp(), amount));
    if (get_hp() <= 0) {
        set_hp(0);
        if (Main::run) Main::run->alive = false;
    }
}

void Player::onCollectible(Collectible& c) {
    if (c.get_active() && inventory->chargedItem)
        inventory->chargedItem->set_charge(num::add(inventory->chargedItem->charge, 1));
    c.pickup();
}

void Player::kickEntity(rovurivo::Entity& e) {
    if (auto* k = dynamic_cast<IKickable*>(&e)) k->kick(rovurivo::math::Vector2{get_x(), get_y()}, false);
}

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
            if (reach.breakthroughKill) reach.breakthroughKill(*e);
            ret = false;
        } else {
            groundify(e.get());
            ret = true;
        }
    } else if (t == "enemy") {
        if (gravitySwitching && reach.enemySwitchHurts && reach.enemySwitchHurts(*e)) {
            if (reach.enemyHurt) reach.enemyHurt(*e, SWITCH_DAMAGE);
            ret = false;
        } else {
            hurt();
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
        if (!Utils::isFrenetVisible(get_x(), behind, width, height) && Main::run) Main::run->alive = false;
    }
    return ret;
}

void Player::winTime() {
    dy = 0.0;
    doMove();
    if (!checkSprite("stop")) animate("stop");
    sprite->setRate(0.4);
}

double Player::trackScreenAngle(double y) const {
    auto l = get_level();
    if (!l || !l->bendTransform) return 90.0;
    const auto n = l->bendTransform->normal(y);
    double a = -std::atan2(-n.y, -n.x) * 180.0 / std::numbers::pi;
    if (a < 0) a += 360.0;
    return a - l->bendTransform->angle * 180.0 / std::numbers::pi;
}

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
        out.forward = out.forward || up;
        out.backward = out.backward || down;
    }
    if (a >= 270 + CT || a <= 90 - CT) {
        out.forward = out.forward || down;
        out.backward = out.backward || up;
    }
}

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
    for (const auto& w : inputWatchers) {
        if (w) w->notify(in);
    }
    return in;
}

void Player::useInput() {
    const InputRecord input = getInput();
    const double airFactor = isGrounded ? 1.0 : 0.2;
    if (input.forward) {
        dy = std::min(SPEED, dy + ACCEL * airFactor);
    } else if (input.backward &&
               Utils::isFrenetVisible(get_x(), get_y() + gameContext::NeoCamera::FAR_BACK_BARRIER_FRENET, width, height)) {
        dy = std::max(dy - ACCEL * airFactor, -get_levelSpeed());
    } else if (isGrounded) {
        decelDY();
    }
    if (isGrounded || get_canCoyoteJump()) {
        isKicking = false;
        kicked = false;
        if (input.jump) doJump();
    }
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
    isJumping = true;
    jumpVelocity = JUMP_SPEED;
}

void Player::doQuickKick() {
    quickKick = true;
    jumpVelocity = 8.0;
    isJumping = true;
}

void Player::doKick() {
    if (kicked) return;
    if (!quickKick) {
        downVelocity = 0.0;
        jumpVelocity = 0.0;
    }
    kickPeriod = KICK_TIME;
    dy = 0.0;
    isKicking = true;
    kicked = true;
    doAttack();
}

void Player::doAttack() {
    auto* s = get_scene();
    if (!s) return;
    auto self = std::static_pointer_cast<Player>(shared_from_this());
    s->add(std::make_shared<attacks::MainAttack>(get_level(), 0.0, 40.0, self));
}

void Player::doGravitySwitch() {
    direction = -direction;
    jumpVelocity = -500.0;
    gravitySwitching = true;
}

}  // namespace entities
