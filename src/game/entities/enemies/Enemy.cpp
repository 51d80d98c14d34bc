// The script-driven enemy: its three behaviour scripts and their hooks, its life (hits, death,
// escape, removal), its brain of links and timed actions, its storage, and its members by name.

#include "game/entities/enemies/Enemy.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "dynamic/StringMap.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/graphics/SpritePack.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/scripts/ActionElem.hpp"
#include "game/scripts/EnemyScript.hpp"
#include "game/scripts/ScriptArgs.hpp"
#include "game/scripts/ThinkLink.hpp"
#include "game/scripts/Toolbelt.hpp"
#include "hscript/Errors.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace entities::enemies {

using dynamic::Dynamic;
using scripts::ActionElem;
using scripts::EnemyScript;
using scripts::ThinkLink;

// Runs an enemy whose behaviour comes from a main, a kind and a sprite script. While hp is above
// zero an update calls the scripts' update hooks, runs the front group of the action queue and
// thinks through the links; otherwise it asks the scripts about death, and in both cases it then
// moves. Things met in the move go to onHit, where the main script's answer becomes damage.
// Argument lists, links and stored values can hold the enemy itself, so dropState has to break
// those cycles when it is removed or its scene ends. Enemies are made through create, which adds
// the sweep binding and the scene guard.
std::int32_t Enemy::INV_MAX = 10;

// INV_MAX is shared by all enemies and scripts can write it by name, so a changed value lasts
// until this puts the starting one back.
void Enemy::reset() { INV_MAX = 10; }

// The script names are built from the two words: kind "bat" and variant "red" load "bat-red",
// "bat" and "bat-red-sprite". The queue, brain, blacklist and storage start as empty containers,
// not null, because the methods below use them without a check.
Enemy::Enemy(const std::shared_ptr<CartesianEntity>& l, double _x, double _y, const std::string& kind,
             const std::string& variant)
    : BendEntity(l, _x, _y),
      actions(std::make_shared<dynamic::Array>()),
      brain(std::make_shared<dynamic::StringMap>()),
      brainBlacklist(std::make_shared<dynamic::Array>()),
      storage(std::make_shared<dynamic::StringMap>()) {
    _class = "entities.enemies.Enemy";
    mainScript = std::make_shared<EnemyScript>(kind + "-" + variant);
    kindScript = std::make_shared<EnemyScript>(kind);
    spriteScript = std::make_shared<EnemyScript>(kind + "-" + variant + "-sprite");
    set_type("enemy");
    set_layer(Utils::layers.ENEMY);
}

// Does the steps that need the enemy to be held by a shared pointer already, which is not yet so
// inside the constructor: the weak hold for the sweep and the guard of the owning scene.
std::shared_ptr<Enemy> Enemy::create(const std::shared_ptr<CartesianEntity>& l, double _x, double _y,
                                     const std::string& kind, const std::string& variant) {
    auto e = std::make_shared<Enemy>(l, _x, _y, kind, variant);
    std::weak_ptr<Enemy> w = e;
    // The function holds the enemy weakly. It is stored in the enemy and copied into the static
    // sweep list, so a shared hold would keep the enemy alive through itself. If the enemy is
    // gone, the call does nothing.
    e->sweepFunc = Dynamic(dynamic::makeFunction("sweepFunc", [w](dynamic::Args) {
        if (auto s = w.lock()) s->escape();
        return Dynamic();
    }));
    e->bindSweep();
    // Until it is added, an enemy is the scene's it is made for: one that a script makes, never
    // adds and makes hold itself is let go of with that scene.
    e->guardWith(rovurivo::Scene::owningScene());
    return e;
}

// The sweep list is static and outlives the enemy, so the callback has to be taken out here for an
// enemy that was never removed from a scene.
Enemy::~Enemy() { unbindSweep(); }

// Breaks the holds that lead from the enemy back to itself. Links are first gathered into a list
// that keeps them alive, then cut apart, and only then are the containers replaced. With
// scriptsToo the scripts' function tables are emptied as well; removed() passes false, so an enemy
// taken out of its scene keeps its hooks and can be added again.
void Enemy::dropState(bool scriptsToo) {
    _updateArgs.reset();
    _actionArgs.reset();
    _dodgeArgs.reset();
    std::vector<std::shared_ptr<ThinkLink>> links;
    // Takes each link once. Links may point at each other in a ring, and without this check the
    // walk below would not end.
    auto visit = [&links](const std::shared_ptr<ThinkLink>& l) {
        if (l && std::find(links.begin(), links.end(), l) == links.end()) links.push_back(l);
    };
    visit(mainBrain);
    for (const auto& [name, v] : brain->items()) visit(v.asObject<ThinkLink>());
    // Reaches links that a script made and holds outside the brain, which the two walks above
    // cannot find.
    for (const auto& w : _madeLinks) visit(w.lock());
    _madeLinks.clear();
    // Goes by index and reads the size anew each round, because visit appends to the list being
    // walked; an iterator could be left dangling when the vector grows.
    for (std::size_t i = 0; i < links.size(); ++i) {
        visit(links[i]->truelink);
        visit(links[i]->falselink);
    }
    for (const auto& l : links) {
        l->truelink = nullptr;
        l->falselink = nullptr;
        // The actions' argument lists usually carry the enemy, so they are let go even where a
        // script still holds the link.
        if (l->actions) l->actions->clear();
    }
    // New containers take the place of the old ones instead of null, so later calls such as
    // nextAction or storageGet still find something to work on.
    actions = std::make_shared<dynamic::Array>();
    brain = std::make_shared<dynamic::StringMap>();
    storage = std::make_shared<dynamic::StringMap>();
    mainBrain = nullptr;
    if (scriptsToo)
        for (const auto& s : {mainScript, kindScript, spriteScript})
            if (s && s->funcMap) s->funcMap->clear();
}

// Binds at most once, so calling it from both create and added does not make the sweep run twice.
// The function is copied at this moment: setting sweepFunc later does not reach a live binding,
// and takes effect after the enemy is removed and added again.
void Enemy::bindSweep() {
    if (_sweepCallback || !sweepFunc.isFunction()) return;
    auto fn = sweepFunc;
    _sweepCallback = scenes::GameScene::sweepCall.bind([fn] { fn.call({}); });
}

void Enemy::unbindSweep() {
    if (!_sweepCallback) return;
    scenes::GameScene::sweepCall.remove(_sweepCallback);
    _sweepCallback = nullptr;
}

// Gives a shared hold on the enemy, so a list made with it keeps the enemy alive for as long as
// the list itself is kept.
Dynamic Enemy::me() { return Dynamic(self<Enemy>()); }

Dynamic Enemy::player() { return Dynamic(Player::get_current()); }

Dynamic Enemy::list(std::initializer_list<Dynamic> items) { return Dynamic::array(items); }

// Fills a reusable argument list for one round of script calls. While _value holds it the list has
// two owners, so a nested use of the same kept pointer, from within a script call, sees that and
// gets a list of its own.
Enemy::ArgsInUse::ArgsInUse(dynamic::ArrayPtr& kept, std::initializer_list<Dynamic> items) : _kept(kept) {
    fresh().assign(items.begin(), items.end());
    _value = Dynamic(_kept);
}

Enemy::ArgsInUse::ArgsInUse(dynamic::ArrayPtr& kept, const dynamic::ArrayPtr& args, double progress) : _kept(kept) {
    dynamic::Array& list = fresh();
    if (args) list.assign(args->begin(), args->end());
    list.emplace_back(progress);
    _value = Dynamic(_kept);
}

dynamic::Array& Enemy::ArgsInUse::fresh() {
    // A count other than 1 means that a script kept the list or that an outer call is still using
    // it. Clearing it would change their arguments under them, so a new list is made.
    if (!_kept || _kept.use_count() != 1) _kept = std::make_shared<dynamic::Array>();
    _kept->clear();
    return *_kept;
}

Enemy::ArgsInUse::~ArgsInUse() {
    // Let go of first, so that the count below shows only the holds of others.
    _value = Dynamic();
    if (!_kept) return;
    if (_kept.use_count() == 1) {
        // Emptied through a hold of its own: a value let go may be the last hold on the enemy,
        // and the kept pointer goes with it.
        const dynamic::ArrayPtr list = _kept;
        list->clear();
        return;
    }
    // Someone else still holds the list, so it is left to them with its contents, and the next use
    // makes a new one.
    _kept.reset();
}

// The sprite script starts before the base class is told and before the other two scripts, so what
// it sets up is there when they start. hp is filled after the three starts: an hpMax set in a
// start counts, while an hp set there is overwritten.
void Enemy::added() {
    spriteScript->callHook(spriteScript->start, "start", list({me()}));
    BendEntity::added();
    kindScript->callHook(kindScript->start, "start", list({me()}));
    mainScript->callHook(mainScript->start, "start", list({me()}));
    hp = hpMax;
    // An enemy added again is reached by the sweep again.
    bindSweep();
    guardWith(get_scene());
}

// Asks a scene to report its end, once per change of scene. An earlier scene is not told to stop
// watching, so its report can still arrive later; sceneEnded sorts that out by comparing with
// _guardScene. A null scene leaves the present guard in place.
void Enemy::guardWith(rovurivo::Scene* s) {
    if (!s || s == _guardScene) return;
    _guardScene = s;
    s->watchEnd(self<Enemy>());
}

// An enemy made during one scene and added to another has the second as its guard, so the end of
// the first must not empty it.
void Enemy::sceneEnded(rovurivo::Scene& scene) {
    // Only while the enemy still counts that scene as its guard.
    if (&scene != _guardScene) return;
    _guardScene = nullptr;
    dropState(true);
}

void Enemy::removed() {
    BendEntity::removed();
    // Once out of its scene the enemy is no longer swept, and it lets go of what its scripts
    // left with it (action arguments, links and stored values hold the enemy itself).
    unbindSweep();
    _guardScene = nullptr;
    dropState(false);
    // Out of every scene it can still be reached (a script keeps it, a call by name reaches
    // it) and its hooks and actions can hold it again (`added` or `nextAction` called on it
    // runs its start or queues its main action with itself): the running scene's end lets
    // go of that.
    guardWith(rovurivo::ZAZ::get_scene().get());
}

void Enemy::update() {
    BendEntity::update();
    // Taken before the hooks, actions and links run, because dx and dy below are these values
    // minus vx and vy as they are afterwards: vx going from 3 to 1 gives dx 2, and an unchanged vx
    // gives 0.
    const double vx2 = vx;
    const double vy2 = vy;
    if (hp > 0) {
        {
            // One list serves the three update hooks, so a change one script makes to it is seen
            // by the next. The block ends its use before the actions begin.
            const ArgsInUse ep(_updateArgs, {me(), player()});
            mainScript->callHook(mainScript->update, "update", ep.value());
            kindScript->callHook(kindScript->update, "update", ep.value());
            spriteScript->callHook(spriteScript->update, "update", ep.value());
        }
        if (actions && !actions->empty() && !actions->front().isNull()) {
            // The group is held by its own pointer, so an action that calls nextAction or
            // forceAction does not take it away in mid loop. The size is read each round, so an
            // action piled onto the group by one of its own actions still runs in this update.
            auto group = actions->front().asArray();
            for (std::size_t i = 0; group && i < group->size(); ++i) {
                auto a = (*group)[i].asObject<ActionElem>();
                if (!a) continue;
                // adv() is called once here, before the three scripts, so they get the same
                // progress and the action's time moves one step per update and not three.
                const ArgsInUse args(_actionArgs, a->args, a->adv());
                mainScript->doFunc(a->action, args.value());
                kindScript->doFunc(a->action, args.value());
                spriteScript->doFunc(a->action, args.value());
            }
        }
        whenLiving();
        if (isEscaping) escape();
        if (isShooting) preShoot();
    } else {
        // Reached in every update while hp is at or below zero, until the main script agrees to
        // the death.
        die(true, Dynamic(value));
    }
    // Makes the picture blink by flipping it at each update of the spell. From 10 the counter
    // needs ten updates to reach 0, and the update after that shows the picture again whichever
    // way the last flip left it.
    if (invFrames > 0) {
        if (get_graphic()) get_graphic()->set_visible(!get_graphic()->get_visible());
        invFrames -= 1;
    } else if (get_graphic()) {
        get_graphic()->set_visible(true);
    }
    dx = vx2 - vx;
    dy = vy2 - vy;
    auto game = scenes::GameScene::get_current();
    // The set of types is rebuilt only when a script has changed detectThese, not at every move.
    if (_detecting != detectThese) {
        _detecting = detectThese;
        _detectingTypes = rovurivo::SolidType(detectThese);
    }
    // The move is the scripts' doing (their speeds and detected types): where it tests pixel by
    // pixel, it takes from the steps the scripts share in this frame, as their own work does.
    try {
        // Stays empty when the scripts have no budget refilled per frame. Otherwise the charge
        // lasts until the try block is left, also when a hook throws, so it covers the whole move.
        std::optional<hscript::PoolCharge> charge;
        if (scripts::EnemyScript::refillEachFrame()) charge.emplace(*scripts::EnemyScript::framePool());
        moveBy(dx, dy + (game ? game->levelSpeed : 0.0), _detectingTypes, true);
    } catch (const hscript::ScriptError&) {
        throw;  // a hook's own, named by it
    } catch (const dynamic::Error& e) {
        throw dynamic::Error(mainScript->name() + ".hx: the enemy's move by its vx and vy: " + e.what());
    }
}

// What is met is only reported to onHit; the answer is false whatever the scripts return.
// moveCollideY does the same for the other axis.
bool Enemy::moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) {
    onHit(e);
    return false;
}

bool Enemy::moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) {
    onHit(e);
    return false;
}

namespace {
// A script's result used as a number: null counts as 0; a value of another kind (a text, a
// list) fails naming the script and the function, where it would otherwise count as no number
// at all (no damage, or a dodge to nowhere).
double numberFrom(const Dynamic& v, std::string_view script, const char* function) {
    if (v.isNull() || v.isNumber() || v.isBool()) return v.toFloat();
    throw dynamic::Error(std::string(script) + ".hx: " + function + " returned " + v.toString() + ", not a number");
}
}  // namespace

// Only the main script's answer counts as damage; those of the other two are dropped. It is turned
// into a number before they are called, so a wrong kind of answer fails before they run. The
// damage comes last, so the hooks still see the hp from before this hit, and null, zero or a
// negative answer does no harm.
void Enemy::onHit(const std::shared_ptr<rovurivo::Entity>& e) {
    const Dynamic args = list({me(), player(), Dynamic(e)});
    const double damage = numberFrom(mainScript->callHook(mainScript->onHit, "onHit", args),
                                     mainScript->name(), "the hook \"onHit\"");
    spriteScript->callHook(spriteScript->onHit, "onHit", args);
    kindScript->callHook(kindScript->onHit, "onHit", args);
    if (damage > 0) hurt(damage);
}

void Enemy::hurt(double damage) {
    // A hit during the spell is lost, not saved up. With INV_MAX 10, a hit taken in one update's
    // move blocks the next nine updates; in the tenth the counter reaches 0 before the move, so a
    // hit can count again.
    if (invFrames <= 0) {
        hp = hp - damage;
        invFrames = INV_MAX;
    }
}

// The main script is asked last and decides. While its answer is not true the enemy stays in the
// scene and the hooks are called again at the next update, which leaves a script time to show the
// death over several frames. Once it agrees, dying stops further calls.
void Enemy::die(bool, const Dynamic&) {
    if (dying) return;
    const Dynamic args = list({me()});
    spriteScript->callHook(spriteScript->onDeath, "onDeath", args);
    kindScript->callHook(kindScript->onDeath, "onDeath", args);
    if (mainScript->callHook(mainScript->onDeath, "onDeath", args).toBool()) {
        if (auto* s = get_scene()) s->remove(self<rovurivo::Entity>());
        dying = true;
    }
}

// Called by the sweep and, while isEscaping is set, by every living update. The hooks run first
// and may still move the enemy, so whether it is out of view is tested after them.
void Enemy::escape() {
    const Dynamic args = list({me()});
    mainScript->callHook(mainScript->escape, "escape", args);
    kindScript->callHook(kindScript->escape, "escape", args);
    spriteScript->callHook(spriteScript->escape, "escape", args);
    if (!Utils::isFrenetVisible(get_x(), get_y(), width, height)) onRemove();
}

void Enemy::onRemove() {
    const Dynamic args = list({me()});
    mainScript->callHook(mainScript->remove, "remove", args);
    kindScript->callHook(kindScript->remove, "remove", args);
    spriteScript->callHook(spriteScript->remove, "remove", args);
    // An enemy already out of every scene (reached by a late sweep) has nothing to leave.
    if (auto* s = get_scene()) s->remove(self<rovurivo::Entity>());
}

// The scripts are asked in the order main, sprite, kind, and the first that says true ends the
// asking, so the later hooks are then not called. If none agrees, isShooting stays set and they
// are asked again at the next update.
void Enemy::preShoot() {
    const Dynamic args = list({me(), player()});
    if (mainScript->callHook(mainScript->preShoot, "preShoot", args).toBool() ||
        spriteScript->callHook(spriteScript->preShoot, "preShoot", args).toBool() ||
        kindScript->callHook(kindScript->preShoot, "preShoot", args).toBool())
        shoot();
}

void Enemy::shoot() {
    const Dynamic args = list({me(), player()});
    mainScript->callHook(mainScript->shoot, "shoot", args);
    kindScript->callHook(kindScript->shoot, "shoot", args);
    spriteScript->callHook(spriteScript->shoot, "shoot", args);
    // Cleared after the hooks, so setting isShooting inside a shoot hook does not bring on another
    // shot.
    isShooting = false;
}

void Enemy::makeSprite(const Dynamic& arr) {
    auto items = arr.asArray();
    if (!items) throw dynamic::Error("makeSprite needs a list of animation descriptions, got " + arr.toString());
    std::vector<graphics::SpritePack::Description> descs;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const Dynamic& d = (*items)[i];
        // Each description is read by field name; one that lacks a field or holds the wrong
        // kind of value is refused here, naming it, rather than looked up as "null" or shown
        // at a wrong place.
        const std::string which = "makeSprite: animation description " + std::to_string(i);
        if (!d.isRecord() && !d.isObject()) throw dynamic::Error(which + " must be a record, not " + d.toString());
        auto field = [&](const char* name, bool isText) {
            // A field that is absent and one that is null come out the same here, and both are
            // refused by the check of the kind.
            const Dynamic v = dynamic::has(d, name) ? dynamic::get(d, name) : Dynamic();
            if (isText ? !v.isString() : !v.isNumber())
                throw dynamic::Error(which + ": \"" + name + "\" must be " + (isText ? "a String" : "a number") +
                                     ", got " + (v.isNull() ? std::string("null") : v.toString()));
            return v;
        };
        graphics::SpritePack::Description desc;
        desc.name = field("name", true).toString();
        desc.mapFile = field("mapFile", true).toString();
        desc.frameWidth = field("frameWidth", false).toInt();
        // Without an origin the picture hangs from its top left corner.
        const Dynamic origin = dynamic::has(d, "origin") ? dynamic::get(d, "origin") : Dynamic();
        if (!origin.isNull() && !origin.isRecord() && !origin.isObject())
            throw dynamic::Error(which + ": \"origin\" must be a point {x, y}, got " + origin.toString());
        // Once an origin is given it needs both numbers: one with only x fails on "origin.y" and
        // does not fall back to 0.
        for (const char* axis : {"x", "y"}) {
            if (origin.isNull()) break;
            const Dynamic v = dynamic::has(origin, axis) ? dynamic::get(origin, axis) : Dynamic();
            if (!v.isNumber())
                throw dynamic::Error(which + ": \"origin." + axis + "\" must be a number, got " +
                                     (v.isNull() ? std::string("null") : v.toString()));
            (axis[0] == 'x' ? desc.origin.x : desc.origin.y) = v.toFloat();
        }
        const Dynamic looped = dynamic::has(d, "looped") ? dynamic::get(d, "looped") : Dynamic();
        // Absent or null leaves the description's own default standing.
        if (!looped.isNull()) desc.looped = looped.toBool();
        descs.push_back(std::move(desc));
    }
    // Replaced only after the whole list has been read, so a bad description leaves the old pack
    // in use. The new pack is not shown until animate is called.
    sprite = std::make_shared<graphics::SpritePack>(descs);
}

void Enemy::animate(const std::string& name) {
    // Without a sprite pack there is nothing to show.
    if (!sprite) return;
    // A name the pack does not hold fails naming it, and the pack stays on its animation.
    if (!sprite->spritemaps.count(name))
        throw dynamic::Error("animate: the enemy's sprite has no animation \"" + name + "\"");
    set_gfx(sprite->set(name));
}

// Handles the dodge of flying enemies beside the main brain, so both can act in the same update.
// eGetDodge is asked each time; a result of 0 plans nothing.
void Enemy::whenLiving() {
    if (enemyType == EnemyType::FLYING) {
        double mx = 0;
        {
            const ArgsInUse args(_dodgeArgs, {me(), Dynamic(dodgeSensor)});
            mx = numberFrom(scripts::Toolbelt::f("eGetDodge", args.value()), "Toolbelt", "\"eGetDodge\"");
        }
        std::shared_ptr<ThinkLink> dodgeTL;
        // A dodge under way is not planned anew, so its action keeps the vx and vy that were read
        // when it began.
        if (mx != 0 && !brain->exists("dodge")) {
            auto acts = std::make_shared<dynamic::Array>();
            acts->emplace_back(std::make_shared<ActionElem>(
                "moveEaseChild", list({me(), Dynamic(vx), Dynamic(vy), Dynamic(mx), Dynamic(std::int32_t(0))}).asArray(),
                double(dodgeSpeed)));
            dodgeTL = std::make_shared<ThinkLink>(acts);
            madeLink(dodgeTL);
        }
        // Called also with a null link, because that is how a dodge begun in an earlier update
        // goes on.
        sideThink("dodge", dodgeTL);
    }
    if (mainBrain) think(mainBrain, true);
}

// Runs one pass over the link's unfinished actions, giving them the time from before the step, and
// moves their time on afterwards. The verdict starts as true in each pass and is not carried over,
// so the pass in which the link ends is the one that chooses the branch.
void Enemy::think(const std::shared_ptr<ThinkLink>& tl, bool linkitmain) {
    // A missing link has nothing to think.
    if (!tl) return;
    bool verdict = true;
    auto acts = tl->actions;
    for (std::size_t i = 0; acts && i < acts->size(); ++i) {
        auto a = (*acts)[i].asObject<ActionElem>();
        if (!a || a->get_done()) continue;
        const ArgsInUse args(_actionArgs, a->args, a->time);
        const Dynamic ret2 = mainScript->doFunc(a->action, args.value());
        const Dynamic ret3 = spriteScript->doFunc(a->action, args.value());
        const Dynamic ret4 = kindScript->doFunc(a->action, args.value());
        a->adv();
        // Turns false only when the three scripts all answer with a Bool false. A single null,
        // number or true, for instance from a script that returns nothing, leaves the verdict as
        // it was.
        if (ret2.isBool() && ret3.isBool() && ret4.isBool() && !ret2.toBool() && !ret3.toBool() && !ret4.toBool())
            verdict = false;
    }
    if (tl->done() && linkitmain) {
        // Only a main link moves on to another; a side link is taken out by sideThink instead. The
        // next link is reset because it may have run before, as when two links lead to each other.
        mainBrain = mainBrain ? mainBrain->getLink(verdict) : nullptr;
        if (mainBrain) mainBrain->reset();
    }
}

// A subject holds one link at a time: while an entry exists, the tl passed in is ignored and the
// stored link goes on. The entry goes when its link is done, or when the stored value is not a
// link at all, and that frees the subject for a new one.
void Enemy::sideThink(const std::string& subject, const std::shared_ptr<ThinkLink>& tl) {
    if (!brain->exists(subject)) {
        if (!tl) return;
        brain->set(subject, Dynamic(tl));
    }
    auto link = brain->get(subject).asObject<ThinkLink>();
    think(link, false);
    if (!link || link->done()) brain->remove(subject);
}

// Makes a new group behind the others. Since update runs only the front group, the action waits
// until nextAction has dropped the groups before it.
void Enemy::pushAction(const std::string& a, const Dynamic& args, std::int32_t frames) {
    auto group = std::make_shared<dynamic::Array>();
    group->emplace_back(std::make_shared<ActionElem>(a, args.asArray(), double(frames)));
    actions->emplace_back(group);
}

// Joins the group already running, so the action runs beside the others instead of waiting its
// turn.
void Enemy::pileAction(const std::string& a, const Dynamic& args, std::int32_t frames) {
    // With no group running, the action starts the first one.
    if (actions->empty() || !actions->front().asArray()) {
        pushAction(a, args, frames);
        return;
    }
    actions->front().asArray()->emplace_back(std::make_shared<ActionElem>(a, args.asArray(), double(frames)));
}

void Enemy::forceAction(const std::string& a, const Dynamic& args, std::int32_t frames) {
    // A new queue is set instead of clearing the old one, so whoever still holds the old list
    // keeps its contents.
    actions = std::make_shared<dynamic::Array>();
    pushAction(a, args, frames);
}

// Drops the running group whether or not its actions are done. An empty queue is given "main", so
// the call never leaves the enemy without a group.
void Enemy::nextAction() {
    if (!actions->empty()) actions->erase(actions->begin());
    if (actions->empty()) pushAction("main", list({me(), player()}), -1);
}

// Remembers links weakly, so this list does not keep them alive; dropState uses it to find those
// outside the brain. From 64 entries on, expired ones are cleared out before adding: with 60 of 64
// expired, 4 stay and the new one makes 5.
void Enemy::madeLink(const std::shared_ptr<ThinkLink>& l) {
    if (_madeLinks.size() >= 64)
        std::erase_if(_madeLinks, [](const std::weak_ptr<ThinkLink>& w) { return w.expired(); });
    _madeLinks.push_back(l);
}

// A null name makes the link the main brain, replacing the one before. A name already in use keeps
// its old link: the new one is returned but not stored, so tlGet with that name still gives the
// old one.
std::shared_ptr<ThinkLink> Enemy::tlNew(const Dynamic& linkname, bool blacklist) {
    auto link = std::make_shared<ThinkLink>(std::make_shared<dynamic::Array>());
    madeLink(link);
    if (!linkname.isNull()) {
        const std::string n = linkname.toString();
        if (!brain->exists(n)) brain->set(n, Dynamic(link));
        if (blacklist) brainBlacklist->emplace_back(n);
    } else {
        mainBrain = link;
    }
    return link;
}

std::shared_ptr<ThinkLink> Enemy::tlGet(const Dynamic& linkname) const {
    if (!linkname.isNull() && brain->exists(linkname.toString()))
        return brain->get(linkname.toString()).asObject<ThinkLink>();
    // A name the brain does not hold ends here too, so tlPushAct with an unknown name adds its
    // action to the main brain.
    return mainBrain;
}

void Enemy::tlPushAct(const Dynamic& linkname, const std::string& actname, const Dynamic& args, std::int32_t time) {
    auto target = tlGet(linkname);
    if (!target) return;
    if (!target->actions) target->actions = std::make_shared<dynamic::Array>();
    target->actions->emplace_back(std::make_shared<ActionElem>(actname, args.asArray(), double(time)));
}

// Removes the entries named in the blacklist but keeps the list, so a name stored again later is
// removed by the next flush as well.
void Enemy::brainFlush() {
    for (const auto& n : *brainBlacklist) brain->remove(n.toString());
}

// Sets a first value and leaves an existing one alone, so a script can call it repeatedly without
// losing what it stored. storageOld is the opposite and changes only a name that exists.
void Enemy::storageNew(const std::string& name, const Dynamic& v) {
    if (!storage->exists(name)) storage->set(name, v);
}

void Enemy::storageOld(const std::string& name, const Dynamic& v) {
    if (storage->exists(name)) storage->set(name, v);
}

void Enemy::storageKill(const std::string& name) { storage->remove(name); }

Dynamic Enemy::storageGet(const std::string& name) const {
    return storage->exists(name) ? storage->get(name) : Dynamic();
}

namespace {
// A member the enemy's own steps use at every call: a script may replace it, not take it away.
template <class V>
auto notNull(V Enemy::*member) {
    return [member](Enemy& e, V v) {
        if (!v) throw std::invalid_argument("it must not be null");
        e.*member = std::move(v);
    };
}
template <class V>
auto reader(V Enemy::*member) {
    return [member](Enemy& e) { return e.*member; };
}
// pushAction, pileAction and forceAction take the same arguments: the action's name, the list
// of its arguments and its time in frames.
auto queueing(void (Enemy::*queue)(const std::string&, const dynamic::Dynamic&, std::int32_t), const char* op) {
    // Name, list and time are all checked before the queue is touched, so a bad argument leaves
    // the actions as they were.
    return [queue, op](Enemy& e, dynamic::Args a) {
        const auto name = scripts::required<std::string>(a, 0, op);
        scripts::required<dynamic::ArrayPtr>(a, 1, op);
        (e.*queue)(name, a[1], scripts::required<std::int32_t>(a, 2, op));
        return dynamic::Dynamic();
    };
}
}  // namespace

void Enemy::registerClass(dynamic::Registry& r) {
    registerEnemyType(r);
    using E = Enemy;
    using dynamic::Args;
    using scripts::nameOrNull;
    using scripts::optional;
    using scripts::required;
    using Link = std::shared_ptr<ThinkLink>;
    using Met = std::shared_ptr<rovurivo::Entity>;
    // The operations the scripts call take their arguments as written: a required one that is
    // missing, or one of the wrong kind, fails naming the operation (and, through the
    // interpreter, the script and the line) instead of counting as null.
    r.klass<Enemy>("entities.enemies.Enemy")
        .extends("entities.BendEntity")
        .factory([](Args a) {
            // Goes through create and not the constructor, so an enemy made by a script is swept
            // and guarded like any other.
            constexpr const char* made = "new entities.enemies.Enemy";
            return Enemy::create(required<std::shared_ptr<CartesianEntity>>(a, 0, made), required<double>(a, 1, made),
                                 required<double>(a, 2, made), required<std::string>(a, 3, made),
                                 required<std::string>(a, 4, made));
        })
        .field("hp", &E::hp)
        .field("hpMax", &E::hpMax)
        .property("mainScript", reader(&E::mainScript), notNull(&E::mainScript))
        .property("kindScript", reader(&E::kindScript), notNull(&E::kindScript))
        .property("spriteScript", reader(&E::spriteScript), notNull(&E::spriteScript))
        .property("actions", reader(&E::actions), [](E& e, dynamic::ArrayPtr v) {
            // The whole list is checked before it replaces the queue, so a refused one leaves the
            // running actions in place.
            if (!v) throw std::invalid_argument("it must not be null");
            // The queue holds groups (lists of actions, or null for none).
            for (std::size_t i = 0; i < v->size(); ++i) {
                const Dynamic& g = (*v)[i];
                if (g.isNull()) continue;
                if (!g.isArray())
                    throw std::invalid_argument("group " + std::to_string(i) + " must be a list of actions, not " +
                                                g.toString());
                try {
                    scripts::requireElements<ActionElem>(g.asArray(), ("group " + std::to_string(i)).c_str());
                } catch (const dynamic::Error& bad) {
                    // Passed on as the same exception type that the other refusals of this setter
                    // use.
                    throw std::invalid_argument(bad.what());
                }
            }
            e.actions = std::move(v);
        })
        .field("vx", &E::vx)
        .field("vy", &E::vy)
        .field("mode", &E::mode)
        .field("sprite", &E::sprite)
        .field("invFrames", &E::invFrames)
        .field("isEscaping", &E::isEscaping)
        .field("isShooting", &E::isShooting)
        .property("invincible", &E::get_invincible)
        .field("dx", &E::dx)
        .field("dy", &E::dy)
        .field("dying", &E::dying)
        .field("dodging", &E::dodging)
        .field("value", &E::value)
        .property("brain", reader(&E::brain), notNull(&E::brain))
        .property("brainBlacklist", reader(&E::brainBlacklist), notNull(&E::brainBlacklist))
        .property("storage", reader(&E::storage), notNull(&E::storage))
        .field("mainBrain", &E::mainBrain)
        .field("dodgeSensor", &E::dodgeSensor)
        .field("dodgeSpeed", &E::dodgeSpeed)
        .field("detectThese", &E::detectThese)
        .field("dodgeThese", &E::dodgeThese)
        .property("sweepFunc", reader(&E::sweepFunc), [](E& e, const Dynamic& v) {
            if (!v.isNull() && !v.isFunction())
                throw std::invalid_argument("expected a function or null, got " + v.toString());
            // Stores the function only; the sweep goes on calling the one that was bound before.
            e.sweepFunc = v;
        })
        .field("enemyType", &E::enemyType)
        .staticField("INV_MAX", &E::INV_MAX)
        .method("added", [](E& e) { e.added(); })
        .method("update", [](E& e) { e.update(); })
        .method("moveCollideX", [](E& e, Args a) {
            return Dynamic(e.moveCollideX(required<Met>(a, 0, "entities.enemies.Enemy.moveCollideX")));
        })
        .method("moveCollideY", [](E& e, Args a) {
            return Dynamic(e.moveCollideY(required<Met>(a, 0, "entities.enemies.Enemy.moveCollideY")));
        })
        .method("onHit", [](E& e, Args a) {
            e.onHit(required<Met>(a, 0, "entities.enemies.Enemy.onHit"));
            return Dynamic();
        })
        .method("hurt", [](E& e, Args a) {
            e.hurt(required<double>(a, 0, "entities.enemies.Enemy.hurt"));
            return Dynamic();
        })
        .method("get_invincible", &E::get_invincible)
        .method("die", [](E& e, Args a) {
            e.die(dynamic::arg(a, 0).toBool(), dynamic::arg(a, 1));
            return Dynamic();
        })
        .method("escape", &E::escape)
        .method("onRemove", &E::onRemove)
        .method("preShoot", &E::preShoot)
        .method("shoot", &E::shoot)
        .method("makeSprite", [](E& e, Args a) {
            constexpr const char* op = "entities.enemies.Enemy.makeSprite";
            required<dynamic::ArrayPtr>(a, 0, op);
            e.makeSprite(a[0]);
            return Dynamic();
        })
        .method("animate", [](E& e, Args a) {
            e.animate(required<std::string>(a, 0, "entities.enemies.Enemy.animate"));
            return Dynamic();
        })
        .method("whenLiving", &E::whenLiving)
        .method("think", [](E& e, Args a) {
            constexpr const char* op = "entities.enemies.Enemy.think";
            // Without a second argument the link is thought through as a side link, and the main
            // brain does not move on when it ends.
            e.think(required<Link>(a, 0, op), optional<bool>(a, 1, op, false));
            return Dynamic();
        })
        .method("sideThink", [](E& e, Args a) {
            constexpr const char* op = "entities.enemies.Enemy.sideThink";
            e.sideThink(required<std::string>(a, 0, op), optional<Link>(a, 1, op, nullptr));
            return Dynamic();
        })
        .method("pushAction", queueing(&E::pushAction, "entities.enemies.Enemy.pushAction"))
        .method("pileAction", queueing(&E::pileAction, "entities.enemies.Enemy.pileAction"))
        .method("forceAction", queueing(&E::forceAction, "entities.enemies.Enemy.forceAction"))
        .method("nextAction", &E::nextAction)
        .method("tlNew", [](E& e, Args a) {
            constexpr const char* op = "entities.enemies.Enemy.tlNew";
            return Dynamic(e.tlNew(nameOrNull(a, 0, op), optional<bool>(a, 1, op, false)));
        })
        .method("tlGet", [](E& e, Args a) {
            return Dynamic(e.tlGet(nameOrNull(a, 0, "entities.enemies.Enemy.tlGet")));
        })
        .method("tlPushAct", [](E& e, Args a) {
            constexpr const char* op = "entities.enemies.Enemy.tlPushAct";
            const Dynamic& link = nameOrNull(a, 0, op);
            const auto name = required<std::string>(a, 1, op);
            required<dynamic::ArrayPtr>(a, 2, op);
            // An action pushed without a time gets one frame.
            e.tlPushAct(link, name, a[2], optional<std::int32_t>(a, 3, op, 1));
            return Dynamic();
        })
        .method("brainFlush", &E::brainFlush)
        .method("storageNew", [](E& e, Args a) {
            constexpr const char* op = "entities.enemies.Enemy.storageNew";
            const auto name = required<std::string>(a, 0, op);
            e.storageNew(name, required<Dynamic>(a, 1, op));
            return Dynamic();
        })
        .method("storageOld", [](E& e, Args a) {
            constexpr const char* op = "entities.enemies.Enemy.storageOld";
            const auto name = required<std::string>(a, 0, op);
            e.storageOld(name, required<Dynamic>(a, 1, op));
            return Dynamic();
        })
        .method("storageKill", [](E& e, Args a) {
            e.storageKill(required<std::string>(a, 0, "entities.enemies.Enemy.storageKill"));
            return Dynamic();
        })
        .method("storageGet", [](E& e, Args a) {
            return e.storageGet(required<std::string>(a, 0, "entities.enemies.Enemy.storageGet"));
        });
}

}  // namespace entities::enemies
