#pragma once
// The container of one game state: the entities updated and drawn together, indexed by layer,
// collision type, class and name. Membership changes only when the deferred lists are applied
// (updateLists); add, remove and recycle only queue a request.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityChain.hpp"
#include "rovurivo/Signal.hpp"
#include "rovurivo/Signals.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo {

class Camera;
class Entity;
class Graphic;
class Mask;
class SceneAssets;
}  // namespace rovurivo
namespace platform::display {
class BitmapData;
}
namespace rovurivo::graphics::shader {
class SceneShader;
}
namespace rovurivo {

// A class of entities: its full dotted name (the entities' `_class`), a factory, and an
// instance-of test that also accepts derived classes.
struct EntityClass {
    std::string name;
    std::function<std::shared_ptr<Entity>()> factory;
    std::function<bool(const Entity&)> isInstance;

    template <class T>
    static EntityClass of(std::string fullName) {
        return EntityClass{std::move(fullName), [] { return std::static_pointer_cast<Entity>(std::make_shared<T>()); },
                           [](const Entity& e) { return dynamic_cast<const T*>(&e) != nullptr; }};
    }
};

namespace utils {
class DrawContext;
}

class Scene : public Tweener {
public:
    // Something told once when a scene ends: when the engine leaves it for good (it is no
    // longer on the scene stack), or when it is destroyed without that, whichever comes first.
    // Watchers are held weakly and reached by no name, so no script can take one away.
    class EndWatcher {
    public:
        virtual void sceneEnded(Scene& scene) = 0;

    protected:
        ~EndWatcher() = default;
    };

    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    // The drawing context that every scene's background fill goes through (made on first use,
    // in the flat-colour shader, and kept for the run).
    static std::shared_ptr<utils::DrawContext> get_drawContext();

    Scene();
    ~Scene() override;

    bool visible = true;
    std::optional<std::int32_t> bgColor;
    double bgAlpha = 1.0;
    bool trackDrawCalls = true;
    std::shared_ptr<Camera> camera;
    bool started = false;
    std::shared_ptr<SceneAssets> assetCache;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::optional<std::int32_t> _width;
    std::optional<std::int32_t> _height;
    // Post-process shaders the renderer applies when it flushes the scene; none when absent.
    std::optional<std::vector<std::shared_ptr<graphics::shader::SceneShader>>> shaders;
    Signal0 preUpdate;
    Signal0 postUpdate;
    Signal0 preRender;
    Signal0 postRender;
    Signal0 onResize;
    Signals onInputPressed;
    Signals onInputReleased;

    std::vector<std::shared_ptr<Entity>> _add;
    // The room the add queue keeps between batches (entries); a larger queue is given back.
    static constexpr std::size_t kKeptQueueRoom = 256;
    std::vector<std::shared_ptr<Entity>> _remove;
    std::vector<std::shared_ptr<Entity>> _recycle;
    UpdateChain _update{EntityChainKind::Update};
    std::vector<std::int32_t> _layerList;
    std::map<std::int32_t, bool> _layerDisplay;
    std::map<std::int32_t, std::shared_ptr<EntityChain>> _layers;
    std::map<std::string, std::int32_t, std::less<>> _classCount;
    std::map<std::string, std::shared_ptr<EntityChain>, std::less<>> _types;
    std::map<std::string, std::shared_ptr<Entity>, std::less<>> _recycled;
    std::map<std::string, std::shared_ptr<Entity>, std::less<>> _entityNames;

    static std::vector<std::shared_ptr<EntityChain>> _pooledEntityLists;

    // The walks of the scene's own lists under way (its update, its render, its resize hook).
    // While one is, membership does not change: updateLists applies nothing and the requests
    // wait in the queues for the next application after the walk (the engine's, at the end of
    // the step), so the lists hold every entity the walk visits.
    std::int32_t _walks = 0;
    class WalkGuard {
    public:
        explicit WalkGuard(Scene& scene);
        ~WalkGuard();
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        Scene& _scene;
    };

    // The full dotted class name of the scene (its asset cache's name). A subclass passes its
    // own name to the constructor.
    explicit Scene(std::string className);
    const std::string& className() const { return _className; }

    // ---- lifecycle hooks ----
    void update() override;
    virtual void begin() {}
    virtual void render();
    virtual void end() {}
    virtual void resume() {}
    virtual void focusGained() {}
    virtual void focusLost() {}
    void _resize();

    // ---- the scene's end, engine-side ----
    // Adds a watcher of this scene's end (once: a watcher already watching is not added again).
    void watchEnd(const std::shared_ptr<EndWatcher>& watcher);
    // Tells every watcher that the scene has ended, and forgets them (the engine calls it).
    void tellEnded();
    // The scene that objects made now belong to: the one being built (a scene makes its level
    // and entities in its constructor, before the engine enters it), or else the engine's
    // current scene; null when there is neither.
    static Scene* owningScene();
    // Marks a scene as being built for as long as it lives (nested ones stack).
    class Building {
    public:
        explicit Building(Scene& scene);
        ~Building();
        Building(const Building&) = delete;
        Building& operator=(const Building&) = delete;

    private:
        Scene* _outer;
    };

    // ---- deferred membership ----
    std::shared_ptr<Entity> add(std::shared_ptr<Entity> e);
    std::shared_ptr<Entity> remove(std::shared_ptr<Entity> e);
    void removeAll();
    template <class Seq>
    void addList(const Seq& list) {
        for (const auto& e : list) add(e);
    }
    template <class Seq>
    void removeList(const Seq& list) {
        for (const auto& e : list) remove(e);
    }
    std::shared_ptr<Entity> recycle(std::shared_ptr<Entity> e);
    std::shared_ptr<Entity> addGraphic(std::shared_ptr<Graphic> graphic, std::int32_t layer = 0, double ex = 0,
                                       double ey = 0);
    std::shared_ptr<Entity> addMask(std::shared_ptr<Mask> mask, const std::string& type, std::int32_t mx = 0,
                                    std::int32_t my = 0);
    std::shared_ptr<Entity> create(const EntityClass& classType, bool addToScene = true);
    // The same for a class registered by name, made from the constructor arguments (none when
    // absent). Fails when the name is not a registered entity class.
    std::shared_ptr<Entity> create(const std::string& className, bool addToScene,
                                   const std::vector<dynamic::Dynamic>& constructorsArgs);
    template <class T>
    std::shared_ptr<T> create(const EntityClass& classType, bool addToScene = true) {
        return std::dynamic_pointer_cast<T>(create(classType, addToScene));
    }
    void clearRecycled(const std::string& className);
    void clearRecycled(const EntityClass& classType) { clearRecycled(classType.name); }
    void clearRecycledAll();

    // Applies the queued requests; during a walk of the scene's own lists it applies nothing
    // (see _walks).
    void updateLists(bool shouldAdd = true);

    // ---- indexes ----
    void addUpdate(const std::shared_ptr<Entity>& e);
    void removeUpdate(const std::shared_ptr<Entity>& e);
    void addRender(const std::shared_ptr<Entity>& e);
    void removeRender(const std::shared_ptr<Entity>& e);
    void addType(const std::shared_ptr<Entity>& e);
    void removeType(const std::shared_ptr<Entity>& e);
    void registerName(const std::shared_ptr<Entity>& e);
    void unregisterName(const Entity& e);
    std::shared_ptr<Entity> getInstance(const std::string& name) const;
    static std::int32_t layerSort(std::int32_t a, std::int32_t b) { return platform_sub(b, a); }

    // ---- accessors ----
    std::int32_t get_width() const;
    std::optional<std::int32_t> set_width(std::optional<std::int32_t> v) { return _width = v; }
    std::int32_t get_height() const;
    std::optional<std::int32_t> set_height(std::optional<std::int32_t> v) { return _height = v; }
    std::int32_t get_mouseX() const;
    std::int32_t get_mouseY() const;
    // The texture under id from the scene's asset cache (shared with the other enabled caches).
    std::shared_ptr<platform::display::BitmapData> getTexture(const std::string& id);

    // ---- layers ----
    bool layerVisible(std::int32_t layer) const;
    void showLayer(std::int32_t layer, bool show = true) { _layerDisplay[layer] = show; }
    std::int32_t get_layers() const { return static_cast<std::int32_t>(_layerList.size()); }
    bool bringToFront(const std::shared_ptr<Entity>& e);
    bool sendToBack(const std::shared_ptr<Entity>& e);
    bool bringForward(const std::shared_ptr<Entity>& e) const;
    bool sendBackward(const std::shared_ptr<Entity>& e) const;
    bool isAtFront(const std::shared_ptr<Entity>& e) const;
    bool isAtBack(const std::shared_ptr<Entity>& e) const;

    // ---- collision and proximity queries ----
    std::shared_ptr<Entity> collideRect(const std::string& type, double rX, double rY, double rWidth,
                                        double rHeight) const;
    std::shared_ptr<Entity> collidePoint(const std::string& type, double pX, double pY) const;
    std::shared_ptr<Entity> collideLine(const std::string& type, std::int32_t fromX, std::int32_t fromY,
                                        std::int32_t toX, std::int32_t toY, std::int32_t precision = 1,
                                        math::Vector2* p = nullptr) const;
    template <class Into>
    void collideRectInto(const std::string& type, double rX, double rY, double rWidth, double rHeight,
                         Into& into) const {
        // Each entity is held while it is tested: a mask's handler may change the lists.
        if (const auto* list = typeList(type))
            for (auto it = list->begin(); it != list->end(); ++it)
                if (const std::shared_ptr<Entity> e = *it;
                    e->get_collidable() && e->collideRect(e->get_x(), e->get_y(), rX, rY, rWidth, rHeight))
                    into.push_back(cast<Into>(e));
    }
    template <class Into>
    void collidePointInto(const std::string& type, double pX, double pY, Into& into, bool cameraAdjust = false) const {
        if (const auto* list = typeList(type))
            for (auto it = list->begin(); it != list->end(); ++it)
                if (const std::shared_ptr<Entity> e = *it; pointHit(*e, pX, pY, cameraAdjust))
                    into.push_back(cast<Into>(e));
    }
    template <class Into>
    void collideCircleInto(const std::string& type, double circleX, double circleY, double radius, Into& into) const {
        const double r2 = radius * radius;
        if (const auto* list = typeList(type))
            for (const auto& e : *list) {
                const double dx = e->get_x() - circleX, dy = e->get_y() - circleY;
                if (dx * dx + dy * dy < r2) into.push_back(cast<Into>(e));
            }
    }
    std::shared_ptr<Entity> nearestToRect(const std::string& type, double rx, double ry, double rwidth,
                                          double rheight) const;
    std::shared_ptr<Entity> nearestToEntity(const std::string& type, const Entity& e, bool useHitboxes = false) const;
    std::shared_ptr<Entity> nearestToClass(const std::string& type, const Entity& e, const EntityClass& classType,
                                           bool useHitboxes = false) const;
    std::shared_ptr<Entity> nearestToPoint(const std::string& type, double px, double py,
                                           bool useHitboxes = false) const;
    static double squareRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);
    static double squarePointRect(double px, double py, double rx, double ry, double rw, double rh);

    // ---- counts, firsts and listings ----
    std::int32_t get_count() const { return static_cast<std::int32_t>(_update.size()); }
    std::shared_ptr<Entity> get_first() const;
    std::shared_ptr<Entity> get_farthest() const;
    std::shared_ptr<Entity> get_nearest() const;
    std::int32_t get_layerFarthest() const;
    std::int32_t get_layerNearest() const;
    std::int32_t get_uniqueTypes() const;
    std::int32_t typeCount(const std::string& type) const;
    std::int32_t classCount(const std::string& c) const;
    std::int32_t layerCount(std::int32_t layer) const;
    // The type's own list (not a copy), or null; use it at once and do not keep it.
    std::shared_ptr<EntityChain> entitiesForType(const std::string& type) const;
    std::shared_ptr<Entity> classFirst(const EntityClass& c) const;
    std::shared_ptr<Entity> layerFirst(std::int32_t layer) const;
    std::shared_ptr<Entity> layerLast(std::int32_t layer) const;
    template <class Into>
    void getType(const std::string& type, Into& into) const {
        if (const auto* list = typeList(type))
            for (const auto& e : *list) into.push_back(cast<Into>(e));
    }
    template <class Into>
    void getClass(const EntityClass& c, Into& into) const {
        for (const auto& e : _update)
            if (c.isInstance(*e)) into.push_back(cast<Into>(e));
    }
    template <class Into>
    void getLayer(std::int32_t layer, Into& into) const {
        if (auto it = _layers.find(layer); it != _layers.end())
            for (const auto& e : *it->second) into.push_back(cast<Into>(e));
    }
    template <class Into>
    void getAll(Into& into) const {
        for (const auto& e : _update) into.push_back(cast<Into>(e));
    }

protected:
    const EntityChain* typeList(const std::string& type) const {
        auto it = _types.find(type);
        return it == _types.end() ? nullptr : it->second.get();
    }
    bool pointHit(Entity& e, double pX, double pY, bool cameraAdjust) const;

private:
    // The tween list's head, kept in line (Tweener).
    Tween* head() const override { return _tweenHead; }
    void setHead(Tween* t) override { _tweenHead = t; }
    Tween* _tweenHead = nullptr;

    template <class Into>
    static auto cast(const std::shared_ptr<Entity>& e) {
        using Elem = typename Into::value_type::element_type;
        if constexpr (std::is_same_v<Elem, Entity>)
            return e;
        else
            return std::static_pointer_cast<Elem>(e);
    }
    static std::int32_t platform_sub(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
    static std::shared_ptr<EntityChain> takePooledList(EntityChain::Kind kind);
    // Visits each entity of the chain in order, as a walk under way (EntityChain::Walk),
    // reading ahead what Reads names of the entities ahead of it (SceneWalk.hpp).
    template <class Reads, class Chain, class Visit>
    void walk(Chain& chain, Visit&& visit);
    // The render walk over one layer's list (out of line: the walk keeps its state in registers).
    void renderLayer(EntityChain& list);

    std::string _className = "rovurivo.Scene";
    std::vector<std::weak_ptr<EndWatcher>> _endWatchers;
    static Scene* _building;
};

}  // namespace rovurivo
