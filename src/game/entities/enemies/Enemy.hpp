#pragma once
// An enemy on the bent track whose behaviour comes from three behaviour scripts: the main
// script (kind-variant), the kind script (kind) and the sprite script (kind-variant-sprite).
// It calls their hooks at fixed points of its life, runs the first group of its action queue
// every frame, thinks through a brain of linked timed actions, moves with the level plus the
// motion the scripts give it, meets the player and attacks, blinks after a hit, dies when its
// hit points run out and leaves when it escapes out of view. Created by class name
// ("entities.enemies.Enemy") or by the level's script-enemy entries.
//
// Argument lists handed to the scripts hold the enemy itself. So that an enemy that has left
// its scene is freed, leaving drops its queue, its brain and its value store. Its guard scene's
// end lets go of all of that and its scripts' variables as well: the guard is the scene the
// enemy is in, or, when it is in none, the scene it was made for (the one being built, or the
// one running) or the one that was running when it left.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/entities/enemies/EnemyType.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Signal.hpp"

namespace dynamic {
class Registry;
}
namespace graphics {
class SpritePack;
}
namespace scripts {
class EnemyScript;
class ThinkLink;
}

namespace entities::enemies {

class Enemy : public BendEntity, public rovurivo::Scene::EndWatcher {
public:
    static std::int32_t INV_MAX;

    // Loads the three scripts (each runs its top level once); use create, which also binds
    // the enemy to the game scene's sweep and guards it with the scene it is made for.
    Enemy(const std::shared_ptr<CartesianEntity>& l, double _x, double _y, const std::string& kind,
          const std::string& variant);
    static std::shared_ptr<Enemy> create(const std::shared_ptr<CartesianEntity>& l, double _x, double _y,
                                         const std::string& kind, const std::string& variant);
    ~Enemy() override;

    double hp = 0;
    double hpMax = 2;
    std::shared_ptr<scripts::EnemyScript> mainScript;
    std::shared_ptr<scripts::EnemyScript> kindScript;
    std::shared_ptr<scripts::EnemyScript> spriteScript;
    // The action queue: a list of groups, each a list of ActionElem; the first group runs.
    dynamic::ArrayPtr actions;
    double vx = 0;
    double vy = 0;
    std::string mode = "main";
    std::shared_ptr<graphics::SpritePack> sprite;
    std::int32_t invFrames = 0;
    bool isEscaping = false;
    bool isShooting = false;
    double dx = 0;
    double dy = 0;
    bool dying = false;
    bool dodging = false;
    std::int32_t value = 100;
    // Named side links (ThinkLink values).
    dynamic::MapPtr brain;
    dynamic::ArrayPtr brainBlacklist;
    dynamic::MapPtr storage;
    std::shared_ptr<scripts::ThinkLink> mainBrain;
    std::int32_t dodgeSensor = 2;
    std::int32_t dodgeSpeed = 10;
    std::vector<std::string> detectThese{"player", "attack"};
    std::vector<std::string> dodgeThese{"level", "breakthrough"};
    // Calls escape on this enemy; bound to the game scene's sweep while the enemy is alive.
    dynamic::Dynamic sweepFunc;
    EnemyType enemyType = EnemyType::UNTYPED;

    bool get_invincible() const { return invFrames > 0; }

    void added() override;
    void removed() override;
    void update() override;
    bool moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) override;
    bool moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) override;

    void onHit(const std::shared_ptr<rovurivo::Entity>& e);
    void hurt(double damage);
    void die(bool vantorDidIt = false, const dynamic::Dynamic& scorePlus = dynamic::Dynamic());
    void escape();
    void onRemove();
    void preShoot();
    void shoot();
    void makeSprite(const dynamic::Dynamic& arr);
    void animate(const std::string& name);

    // The brain.
    void whenLiving();
    void think(const std::shared_ptr<scripts::ThinkLink>& tl, bool linkitmain = false);
    void sideThink(const std::string& subject, const std::shared_ptr<scripts::ThinkLink>& tl = nullptr);
    void pushAction(const std::string& a, const dynamic::Dynamic& args, std::int32_t frames);
    void pileAction(const std::string& a, const dynamic::Dynamic& args, std::int32_t frames);
    void forceAction(const std::string& a, const dynamic::Dynamic& args, std::int32_t frames);
    void nextAction();
    std::shared_ptr<scripts::ThinkLink> tlNew(const dynamic::Dynamic& linkname, bool blacklist = false);
    std::shared_ptr<scripts::ThinkLink> tlGet(const dynamic::Dynamic& linkname) const;
    void tlPushAct(const dynamic::Dynamic& linkname, const std::string& actname, const dynamic::Dynamic& args,
                   std::int32_t time = 1);
    void brainFlush();
    void storageNew(const std::string& name, const dynamic::Dynamic& v);
    void storageOld(const std::string& name, const dynamic::Dynamic& v);
    void storageKill(const std::string& name);
    dynamic::Dynamic storageGet(const std::string& name) const;

    static void registerClass(dynamic::Registry& registry);
    static void reset();

private:
    dynamic::Dynamic me();
    static dynamic::Dynamic player();
    // A list for the scripts, made fresh for every call.
    static dynamic::Dynamic list(std::initializer_list<dynamic::Dynamic> items);
    // An argument list handed to the scripts by every update, for as long as it is in use.
    // The list made for the last use is refilled when nothing but the enemy holds it, so that
    // steady updates make none; it is emptied after each use (it never keeps the enemy alive),
    // and a list a script kept is left to the script and never touched again.
    class ArgsInUse {
    public:
        ArgsInUse(dynamic::ArrayPtr& kept, std::initializer_list<dynamic::Dynamic> items);
        // The action's own arguments followed by its progress.
        ArgsInUse(dynamic::ArrayPtr& kept, const dynamic::ArrayPtr& args, double progress);
        ~ArgsInUse();
        ArgsInUse(const ArgsInUse&) = delete;
        ArgsInUse& operator=(const ArgsInUse&) = delete;
        const dynamic::Dynamic& value() const { return _value; }

    private:
        dynamic::Array& fresh();
        dynamic::ArrayPtr& _kept;
        dynamic::Dynamic _value;
    };
    dynamic::ArrayPtr _updateArgs, _actionArgs, _dodgeArgs;
    // The solid types of the enemy's moves, remade only when the scripts change detectThese.
    std::vector<std::string> _detecting;
    rovurivo::SolidType _detectingTypes;
    void bindSweep();
    void unbindSweep();
    // Lets go of the queue, the links (and the links' own successors and actions), the store
    // and, with scriptsToo, the scripts' variables: all of them may hold the enemy itself.
    void dropState(bool scriptsToo);
    rovurivo::Signal0::Callback _sweepCallback;
    // The scene whose end frees the enemy's state (the enemy watches its end). A new guard
    // scene makes the end of the earlier one pass the enemy by.
    rovurivo::Scene* _guardScene = nullptr;
    // Makes s (when not null) the guard scene.
    void guardWith(rovurivo::Scene* s);
    void sceneEnded(rovurivo::Scene& scene) override;
    // Every link this enemy made, so that dropState reaches those no longer reachable from it.
    std::vector<std::weak_ptr<scripts::ThinkLink>> _madeLinks;
    void madeLink(const std::shared_ptr<scripts::ThinkLink>& l);
};

}  // namespace entities::enemies
