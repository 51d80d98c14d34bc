// The scene: adding, removing and recycling entities through its deferred lists, its indexes
// by layer, type and name, its update and render walks, the order within layers, counts and
// listings, and its members by name.

#include "rovurivo/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "dynamic/Access.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/SceneWalk.hpp"
#include "rovurivo/SceneAssets.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatchView.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"
#include "rovurivo/graphics/shader/SceneShader.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/SignalRef.hpp"
#include "rovurivo/Entity.hpp"

namespace rovurivo {

// Emptied layer and type lists, kept for reuse. The pool is static, so a list given up by one
// scene may serve another.
std::vector<std::shared_ptr<EntityChain>> Scene::_pooledEntityLists;

// The context is built on the first call, which is also when the default colour shader is asked
// for; later calls return the same object.
std::shared_ptr<utils::DrawContext> Scene::get_drawContext() {
    static const std::shared_ptr<utils::DrawContext> context = [] {
        auto c = std::make_shared<utils::DrawContext>();
        c->shader = graphics::shader::ColorShader::get_defaultShader();
        return c;
    }();
    return context;
}
Scene::Scene() : Scene(std::string("rovurivo.Scene")) {}

// The class name also names the asset cache, so a subclass that passes its own name gets a cache
// under that name.
Scene::Scene(std::string className_) : _className(std::move(className_)) {
    camera = std::make_shared<Camera>();
    assetCache = std::make_shared<assets::AssetCache>(_className);
}

// The watchers are told last, when no entity of the update list points here any more, but still
// inside the destructor's body, so the scene's own members exist while sceneEnded reads them.
// Entities waiting in `_add` need no reset on this scene's account: it becomes their scene only in
// updateLists.
Scene::~Scene() {
    detachTweens();
    // Entities outlive their scene only as free entities.
    for (auto& e : _update)
        if (e->_scene == this) e->_scene = nullptr;
    if (auto c = ZAZ::get_cursor(); c && c->_scene == this) c->_scene = nullptr;
    tellEnded();
}

// ---------------------------------------------------------------- the scene's end

Scene* Scene::_building = nullptr;

void Scene::watchEnd(const std::shared_ptr<EndWatcher>& watcher) {
    if (!watcher) return;
    // Two pointers are the same watcher when neither orders before the other by ownership. This
    // needs no lock and also works on entries that have expired.
    const auto same = [&watcher](const std::weak_ptr<EndWatcher>& w) {
        return !w.owner_before(watcher) && !watcher.owner_before(w);
    };
    // A watcher registered twice is kept once, and so is told once.
    if (std::any_of(_endWatchers.begin(), _endWatchers.end(), same)) return;
    // Watchers gone before the end are forgotten as the list grows, so that it stays as long as
    // the watchers alive.
    if (_endWatchers.size() == _endWatchers.capacity())
        std::erase_if(_endWatchers, [](const std::weak_ptr<EndWatcher>& w) { return w.expired(); });
    _endWatchers.push_back(watcher);
}

void Scene::tellEnded() {
    // A watcher told may add others (or let go of the last hold on some): the list is taken
    // first, and taken again until it stays empty.
    while (!_endWatchers.empty()) {
        // The loop runs over a local list because sceneEnded may call watchEnd, which pushes to
        // `_endWatchers`; growing the vector being walked would invalidate the loop's iterators.
        const auto told = std::move(_endWatchers);
        _endWatchers.clear();
        for (const auto& w : told)
            if (const auto watcher = w.lock()) watcher->sceneEnded(*this);
    }
}

// The scene of the innermost Building in scope comes first, then the current scene. The result is
// not owned and can be null when there is neither.
Scene* Scene::owningScene() { return _building ? _building : ZAZ::get_scene().get(); }

// The previous scene is saved and put back by the destructor, so constructions nest: while B is
// built inside A the owner is B, and afterwards A again. Building objects must therefore end in
// the reverse order of their making.
Scene::Building::Building(Scene& scene) : _outer(_building) { _building = &scene; }

Scene::Building::~Building() { _building = _outer; }

// ---------------------------------------------------------------- deferred membership

std::shared_ptr<Entity> Scene::add(std::shared_ptr<Entity> e) {
    // The entity is merely queued: its `_scene` and the indexes change when updateLists runs with
    // `shouldAdd` true. It must not be null, since updateLists reads it without a test. Queued
    // twice, it is added once, because the second entry finds `_scene` already set.
    _add.push_back(e);
    return e;
}

std::shared_ptr<Entity> Scene::remove(std::shared_ptr<Entity> e) {
    _remove.push_back(e);
    return e;
}

// Queues the present members and leaves `_add` alone, so entities still waiting there join the
// scene in the same updateLists that takes the others out.
void Scene::removeAll() {
    for (const auto& e : _update) _remove.push_back(e);
}

// The entity goes on both queues. updateLists works through the removals before the recycling, so
// by then the entity has lost its scene, which is the condition for entering a recycle chain.
std::shared_ptr<Entity> Scene::recycle(std::shared_ptr<Entity> e) {
    _recycle.push_back(e);
    return remove(std::move(e));
}

// Inactive, the entity is skipped by the update walk, but its graphic is not: update() tests the
// graphic's own `active` separately, so an animated graphic keeps running.
std::shared_ptr<Entity> Scene::addGraphic(std::shared_ptr<Graphic> graphic, std::int32_t layer, double ex, double ey) {
    auto e = std::make_shared<Entity>(ex, ey, std::move(graphic));
    e->set_layer(layer);
    e->set_active(false);
    return add(e);
}

// The entity is neither drawn nor updated and serves as a shape to collide with. With an empty
// `type` none is set, and the entity does not enter the type index.
std::shared_ptr<Entity> Scene::addMask(std::shared_ptr<Mask> mask, const std::string& type, std::int32_t mx,
                                       std::int32_t my) {
    auto e = std::make_shared<Entity>(mx, my, nullptr, std::move(mask));
    if (!type.empty()) e->set_type(type);
    e->set_visible(false);
    e->set_active(false);
    return add(e);
}

std::shared_ptr<Entity> Scene::create(const EntityClass& classType, bool addToScene) {
    std::shared_ptr<Entity> e;
    // Takes the head of the class's chain. With A -> B recycled, the first call returns A and
    // leaves B as the head, the second returns B and erases the key, the third calls the factory.
    // `classType.name` has to equal the `_class` of the entities, the key updateLists files them
    // under. A reused entity is not constructed again and comes as it was left.
    if (auto it = _recycled.find(classType.name); it != _recycled.end() && it->second) {
        e = it->second;
        it->second = e->get_recycleNext();
        if (!it->second) _recycled.erase(it);
        // Link and mark are both cleared, otherwise updateLists would take the entity for one
        // still in a chain and refuse to recycle it later.
        e->setRecycleNext(nullptr);
        e->setWalkBit(Entity::kInRecycleChain, false);
    } else {
        e = classType.factory();
    }
    return addToScene ? add(e) : e;
}

std::shared_ptr<Entity> Scene::create(const std::string& className, bool addToScene,
                                     const std::vector<dynamic::Dynamic>& constructorsArgs) {
    // The factory captures the arguments by reference, which holds because it is called, if at
    // all, before this method returns. When a recycled entity is found the constructor arguments
    // go unused.
    EntityClass cls{className,
                    [&]() -> std::shared_ptr<Entity> {
                        auto made = dynamic::create(className, constructorsArgs).asObject<Entity>();
                        if (!made) throw dynamic::Error("Class " + className + " does not make entities");
                        return made;
                    },
                    nullptr};
    return create(cls, addToScene);
}

void Scene::clearRecycled(const std::string& name) {
    auto it = _recycled.find(name);
    if (it == _recycled.end()) return;
    auto e = it->second;
    while (e) {
        // The next entity is taken before the link is cut, since cutting it may drop the last hold
        // on the rest of the chain. Clearing the mark lets an entity still held elsewhere be
        // recycled again.
        auto next = e->get_recycleNext();
        e->setRecycleNext(nullptr);
        e->setWalkBit(Entity::kInRecycleChain, false);
        e = std::move(next);
    }
    _recycled.erase(name);
}

void Scene::clearRecycledAll() {
    // The names are gathered first because clearRecycled erases from `_recycled`, which would
    // invalidate the iterator of a loop over that map.
    std::vector<std::string> heads;
    for (const auto& [name, e] : _recycled)
        if (e) heads.push_back(e->_class);
    for (const auto& name : heads) clearRecycled(name);
    _recycled.clear();
}

// Applies the queues in a fixed order: removals, additions, recycling. An entity of this scene
// that was both removed and added thus leaves and enters again, and one that was recycled and
// added again has a scene by the last step and is not put in a chain. With `shouldAdd` false the
// additions stay queued for a later call.
void Scene::updateLists(bool shouldAdd) {
    if (_walks > 0) return;  // membership stays as the walk under way found it
    if (auto c = ZAZ::get_cursor()) c->_scene = this;

    if (!_remove.empty()) {
        // Walked by index with the size read afresh each turn, since removed() may queue further
        // removals and make the vector move its storage; these are handled in the same pass. The
        // copied pointer keeps the entity alive once the lists have let go of it.
        for (std::size_t i = 0; i < _remove.size(); ++i) {
            const auto e = _remove[i];
            if (!e->_scene) {
                // An entity without a scene may still be waiting to be added. Taking it out of
                // `_add` cancels that, so an entity queued once for each leaves no trace,
                // whichever call came first.
                auto it = std::find(_add.begin(), _add.end(), e);
                if (it != _add.end()) _add.erase(it);
                continue;
            }
            // Member of another scene: that scene's own queue has to remove it.
            if (e->_scene != this) continue;
            // The hook runs while the entity still has its scene and stands in the indexes, so it
            // can query the scene as a member. The unlinking below uses the entity's layer, type
            // and name as they are after the hook.
            e->removed();
            e->_scene = nullptr;
            removeUpdate(e);
            removeRender(e);
            if (!e->_type.empty()) removeType(e);
            if (!e->get_name().empty()) _entityNames.erase(e->get_name());
            if (e->autoClear && e->get_hasTween()) e->clearTweens();
        }
        ZAZ::clear(_remove);
    }

    if (shouldAdd && !_add.empty()) {
        // A batch of entities takes the room it needs in the update list at once, and in its
        // layer's list when it shares one layer, instead of up to twice that from growing one
        // entity at a time. Only a hint: hooks may add more, and the lists grow as they need.
        _update.reserveMore(_add.size());
        // The batch's layer is taken from its first entity and compared with the rest before any
        // hook runs, as the hooks may change layers or queue more entities.
        const std::int32_t firstLayer = _add.front()->_layer;
        const bool oneLayer = std::all_of(_add.begin(), _add.end(),
                                          [firstLayer](const auto& e) { return e->_layer == firstLayer; });
        bool layerReserved = false;
        for (std::size_t i = 0; i < _add.size(); ++i) {
            const auto e = _add[i];
            // Already a member here, through a second entry in the queue, or still in another
            // scene. The request is dropped with the queue and not tried again.
            if (e->_scene) continue;
            // The scene and the indexes are set before added() is called, so the hook can find its
            // own entity through them. Entities later in the queue are not members yet at that
            // moment; those the hook itself adds are reached by this same loop.
            e->_scene = this;
            addUpdate(e);
            addRender(e);
            // The layer's list may not exist until the first addRender has made it, so the room is
            // asked for after that, once per batch: with 100 entities queued, after the first one
            // for 99 more. The layer is compared again because a hook may have moved the entity.
            if (oneLayer && !layerReserved && e->_layer == firstLayer) {
                layerReserved = true;
                if (auto it = _layers.find(firstLayer); it != _layers.end()) it->second->reserveMore(_add.size() - i - 1);
            }
            if (!e->_type.empty()) addType(e);
            if (!e->get_name().empty()) _entityNames[e->get_name()] = e;
            e->added();
        }
        ZAZ::clear(_add);
        // The room of a large batch is given back: a scene adds that many again rarely, and
        // then it allocates the entities themselves anyway.
        if (_add.capacity() > kKeptQueueRoom) _add.shrink_to_fit();
    }

    if (!_recycle.empty()) {
        for (std::size_t i = 0; i < _recycle.size(); ++i) {
            const auto e = _recycle[i];
            // An entity already in a chain is never linked twice, so the chain cannot loop
            // back on itself and hand out an entity that is still in use.
            if (e->_scene || e->get_recycleNext() || (e->_walkBits & Entity::kInRecycleChain)) continue;
            // New entries go to the head: recycling A, then B of one class gives B -> A, and
            // create hands out B first. The mark is needed besides the link because the last
            // entity of a chain has a null link, like one in no chain at all.
            auto& head = _recycled[e->_class];
            e->setRecycleNext(head);
            head = e;
            e->setWalkBit(Entity::kInRecycleChain, true);
        }
        ZAZ::clear(_recycle);
    }
}

// ---------------------------------------------------------------- indexes

std::shared_ptr<EntityChain> Scene::takePooledList(EntityChain::Kind kind) {
    // Lists enter the pool empty and may have held either kind, so reset gives the reused one the
    // kind wanted now.
    if (_pooledEntityLists.empty()) return std::make_shared<EntityChain>(kind);
    auto list = std::move(_pooledEntityLists.back());
    _pooledEntityLists.pop_back();
    list->reset(kind);
    return list;
}

// The count is kept under the entity's `_class`, so that name must not change while the entity is
// a member, or removeUpdate would lower another class's count.
void Scene::addUpdate(const std::shared_ptr<Entity>& e) {
    _update.append(e);
    auto& count = _classCount[e->_class];
    count = num::add(count, 1);
}

void Scene::removeUpdate(const std::shared_ptr<Entity>& e) {
    _update.unlink(*e);
    auto& count = _classCount[e->_class];
    count = num::sub(count, 1);
}

// `_layers` and `_layerList` hold the same layer numbers, the second in drawing order. A layer is
// entered in both with its first entity. The entity goes to the back of its layer, where isAtBack
// finds it.
void Scene::addRender(const std::shared_ptr<Entity>& e) {
    auto it = _layers.find(e->_layer);
    if (it == _layers.end()) {
        it = _layers.emplace(e->_layer, takePooledList(EntityChain::Kind::Layer)).first;
        if (_layerList.empty())
            _layerList.push_back(e->_layer);
        else
            ZAZ::insertSortedKey(_layerList, e->_layer, &Scene::layerSort);
    }
    it->second->append(e);
}

// Looks the list up by the entity's present `_layer`, so it has to run before that field changes.
void Scene::removeRender(const std::shared_ptr<Entity>& e) {
    auto it = _layers.find(e->_layer);
    if (it == _layers.end()) return;  // not on a layer of this scene
    it->second->unlink(*e);
    // An emptied layer leaves both indexes at once. The listing methods rely on this: a list found
    // in `_layers` has at least one entity, so layerFirst and get_nearest take its ends without a
    // test.
    if (it->second->empty()) {
        auto li = std::find(_layerList.begin(), _layerList.end(), e->_layer);
        if (li != _layerList.end()) _layerList.erase(li);
        _pooledEntityLists.push_back(std::move(it->second));
        _layers.erase(it);
    }
}

// The newest entity of a type comes first, unlike in the update and layer lists, which append.
void Scene::addType(const std::shared_ptr<Entity>& e) {
    auto it = _types.find(e->_type);
    if (it == _types.end()) it = _types.emplace(e->_type, takePooledList(EntityChain::Kind::Type)).first;
    it->second->prepend(e);
}

// Like removeRender, this needs the field it looks up, here `_type`, to hold the value the entity
// was entered under. An emptied type is erased, so that get_uniqueTypes counts types in use.
void Scene::removeType(const std::shared_ptr<Entity>& e) {
    auto it = _types.find(e->_type);
    if (it == _types.end()) return;
    it->second->unlink(*e);
    if (it->second->empty()) {
        _pooledEntityLists.push_back(std::move(it->second));
        _types.erase(it);
    }
}

// The index holds one entity per name: registering a second one under the same name replaces the
// first.
void Scene::registerName(const std::shared_ptr<Entity>& e) { _entityNames[e->get_name()] = e; }
void Scene::unregisterName(const Entity& e) { _entityNames.erase(e.get_name()); }

std::shared_ptr<Entity> Scene::getInstance(const std::string& name) const {
    auto it = _entityNames.find(name);
    return it == _entityNames.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- hooks and accessors

void Scene::_resize() {
    {
        const WalkGuard guard(*this);
        UpdateChain::Walk w(_update);
        while (Entity* const e = w.next()) e->resized();
    }
    // Called after the guard's block has ended. A handler may therefore call updateLists and see
    // it take effect, unless an outer walk is under way, while the same call from a resized() hook
    // returns without doing anything.
    onResize.invoke();
}

// Without a width of its own the scene reaches from `x` to the screen's right edge: at x = 50 on a
// screen 800 wide that is 750. It is worked out at each call, so it follows the screen's size.
std::int32_t Scene::get_width() const {
    return _width ? *_width : num::sub(ZAZ::screen->width, x);
}

std::int32_t Scene::get_height() const {
    return _height ? *_height : num::sub(ZAZ::screen->height, y);
}

// Undoes the placing of the view: the offsets of screen and scene are taken off, the rest is
// divided by the camera's scale and the camera's position added. Mouse at 500, screen at 0, scene
// at 100, scale 2 and camera at 30 give 400 / 2 + 30 = 230.
std::int32_t Scene::get_mouseX() const {
    return num::toInt((ZAZ::app->getMouseX() - ZAZ::screen->x - x) / camera->get_screenScaleX() + camera->x);
}

std::int32_t Scene::get_mouseY() const {
    return num::toInt((ZAZ::app->getMouseY() - ZAZ::screen->y - y) / camera->get_screenScaleY() + camera->y);
}

std::shared_ptr<platform::display::BitmapData> Scene::getTexture(const std::string& id) {
    // The cast is unchecked, so whatever is put in `assetCache` has to be an assets::AssetCache.
    return std::static_pointer_cast<assets::AssetCache>(assetCache)->getTexture(id, true);
}

// ---------------------------------------------------------------- update and render

Scene::WalkGuard::WalkGuard(Scene& scene) : _scene(scene) { ++_scene._walks; }
// Walks are counted, not flagged, because they can nest, as when a hook starts another walk.
// updateLists works again once the outermost has ended, and the destructor lowers the count even
// when a hook throws.
Scene::WalkGuard::~WalkGuard() { --_scene._walks; }

namespace {

// An active entity's step on the update walk's general path: with a parent (whose activity
// counts too), tweens (which may change the activity before the update), update signals or
// skipped frames.
[[gnu::noinline]] void updateEntity(Entity& e) {
    if (!e.get_active()) return;
    // Only the tweens can change the entity's activity before its update: without any, the
    // first answer stands.
    const bool stillActive = !e.get_hasTween() || (e.updateTweens(ZAZ::elapsed), e.get_active());
    // An entity that its own tweens have just made inactive gets neither update nor signals this
    // frame, though its tweens have advanced.
    if (stillActive && e.shouldUpdate()) {
        e.invokePreUpdate();
        e.update();
        e.invokePostUpdate();
    }
}

// The graphic's own step, held while it runs (its update may replace the entity's graphic).
[[gnu::noinline]] void updateGraphic(const std::shared_ptr<Graphic>& graphic) {
    const auto g = graphic;
    g->update();
}

}  // namespace

void Scene::update() {
    // Membership does not change while the walk runs, so the list holds every entity it visits
    // and no reference is taken per entity.
    const WalkGuard guard(*this);
    // The camera is updated on both sides of the walk: the entities read one brought up to date
    // this frame, and rendering gets one updated after they have moved.
    camera->update();
    walk<scenewalk::UpdateReads>(_update, [](Entity* e) {
        if (e->active) {
            // The plain path is the general one with nothing to compose, tween, signal or
            // skip. The entity's update may make its signals: then postUpdate is invoked
            // after it, as on the general path.
            if (e->plainUpdate()) {
                e->update();
                e->invokePostUpdate();
            } else {
                updateEntity(*e);
            }
        }
        // A graphic whose class has no update of its own is not read; most others are
        // inactive and are not touched beyond the test.
        if (e->graphicUpdates() && e->get_graphic()->active) updateGraphic(e->get_graphic());
    });
    camera->update();
    // updateLists gives the cursor this scene without putting it in the update list, so the walk
    // above does not reach it through that assignment and it is updated here, after the entities.
    if (auto c = ZAZ::get_cursor(); c && c->get_active() && c->_scene) c->update();
}

void Scene::render() {
    const WalkGuard guard(*this);
    // With no engine or renderer the batch and the background are left out, while the signals and
    // the entities' render calls still take place.
    EngineRenderer* renderer = ZAZ::engine ? ZAZ::engine->renderer() : nullptr;
    if (renderer) renderer->beginSceneBatch(*this, get_width(), get_height());
    // The background is filled before preRender is invoked, so what a preRender handler draws
    // comes after it. Without a colour of its own the scene uses the screen's.
    if (bgAlpha > 0 && renderer)
        renderer->fillBackground(*this, bgColor ? *bgColor : ZAZ::screen->color, bgAlpha, get_width(), get_height());
    preRender.invoke();
    // Layers are drawn from the highest down (the list is kept in that order). A hook may move
    // entities to other layers while they are drawn, which can make or empty a layer, so each
    // turn takes the next layer below the one just drawn from the list as it then stands.
    bool first = true;
    std::int32_t drawn = 0;
    for (;;) {
        // In a descending list this search finds the first layer below `drawn`: with 5, 3, 0 and 3
        // just drawn it gives 0. A layer 4 made while 3 was drawn waits for the next frame. The
        // `first` flag is used because any integer may be a layer number, which leaves none to
        // mean "nothing drawn yet".
        const auto li = first ? _layerList.begin()
                              : std::upper_bound(_layerList.begin(), _layerList.end(), drawn, std::greater<>());
        if (li == _layerList.end()) break;
        const std::int32_t layer = *li;
        first = false;
        drawn = layer;
        if (!layerVisible(layer)) continue;
        auto it = _layers.find(layer);
        if (it == _layers.end()) continue;
        const auto list = it->second;  // held: a render hook may move the layer's last entity
        renderLayer(*list);
    }
    // The cursor comes after all layers, and so over them. A scene rendered while it is not the
    // engine's current one leaves the cursor out.
    if (auto c = ZAZ::get_cursor();
        c && c->get_visible() && ZAZ::engine && ZAZ::engine->get_scene().get() == this)
        c->render(*camera);
    postRender.invoke();
}

[[gnu::noinline]] void Scene::renderLayer(EntityChain& list) {
    // The scene's camera is read for each entity: a render hook may replace it.
    walk<scenewalk::RenderReads>(list, [this](Entity* e) {
        // A plain entity is judged by its own `visible` field and drawn with the scene's camera;
        // for any other both answers are asked of the entity, which may choose another camera.
        if (e->plainRender()) {
            if (e->visible) e->render(*camera);
        } else if (e->get_visible()) {
            e->render(e->renderCamera(*camera));
        }
    });
}

// ---------------------------------------------------------------- layers

bool Scene::layerVisible(std::int32_t layer) const {
    // A layer without an entry counts as visible, so new layers show without being registered
    // here.
    auto it = _layerDisplay.find(layer);
    return it == _layerDisplay.end() || it->second;
}

// Moves the entity within its own layer; entities on nearer layers still come before it. The chain
// is changed directly instead of through removeRender, which would give up the layer if this was
// its sole entity.
bool Scene::bringToFront(const std::shared_ptr<Entity>& e) {
    if (e->_scene != this) return false;
    // `at` relies on a member of the scene having its layer in `_layers`, which addRender sees to.
    auto& list = *_layers.at(e->_layer);
    list.unlink(*e);
    list.prepend(e);
    return true;
}

bool Scene::sendToBack(const std::shared_ptr<Entity>& e) {
    if (e->_scene != this) return false;
    auto& list = *_layers.at(e->_layer);
    list.unlink(*e);
    list.append(e);
    return true;
}

bool Scene::bringForward(const std::shared_ptr<Entity>& e) const { return e->_scene == this; }
bool Scene::sendBackward(const std::shared_ptr<Entity>& e) const { return e->_scene == this; }

// Membership is not asked for: an entity of another scene that has the same layer number is
// compared with this scene's front entity and gives false.
bool Scene::isAtFront(const std::shared_ptr<Entity>& e) const {
    auto it = _layers.find(e->_layer);
    return it != _layers.end() && !it->second->empty() && it->second->front() == e;
}

bool Scene::isAtBack(const std::shared_ptr<Entity>& e) const {
    auto it = _layers.find(e->_layer);
    return it != _layers.end() && !it->second->empty() && it->second->back() == e;
}

// ---------------------------------------------------------------- counts and listings

std::shared_ptr<Entity> Scene::get_first() const { return _update.empty() ? nullptr : _update.front(); }

// The layer list descends, so its last entry is the layer drawn first. With layers 5, 3 and 0 the
// farthest entity is the back of layer 0, and the nearest, below, the front of layer 5.
std::shared_ptr<Entity> Scene::get_farthest() const {
    if (_layerList.empty()) return nullptr;
    return _layers.at(_layerList.back())->back();
}

std::shared_ptr<Entity> Scene::get_nearest() const {
    if (_layerList.empty()) return nullptr;
    return _layers.at(_layerList.front())->front();
}

// An empty scene also answers 0, as does one whose outermost layer is layer 0; get_first tells the
// two apart.
std::int32_t Scene::get_layerFarthest() const { return _layerList.empty() ? 0 : _layerList.back(); }
std::int32_t Scene::get_layerNearest() const { return _layerList.empty() ? 0 : _layerList.front(); }
std::int32_t Scene::get_uniqueTypes() const { return static_cast<std::int32_t>(_types.size()); }

std::int32_t Scene::typeCount(const std::string& type) const {
    const auto* list = typeList(type);
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

// Counts entities whose own class name is `c`. Subclasses are counted under their own names,
// unlike in classFirst, which asks isInstance.
std::int32_t Scene::classCount(const std::string& c) const {
    auto it = _classCount.find(c);
    return it == _classCount.end() ? 0 : it->second;
}

std::int32_t Scene::layerCount(std::int32_t layer) const {
    auto it = _layers.find(layer);
    return it == _layers.end() ? 0 : static_cast<std::int32_t>(it->second->size());
}

// The caller gets the live list, not a copy: it changes as entities come and go. When the type's
// last entity leaves, the list returns to the pool and may then serve another type or layer, so
// read it at once instead of keeping it.
std::shared_ptr<EntityChain> Scene::entitiesForType(const std::string& type) const {
    auto it = _types.find(type);
    return it == _types.end() ? nullptr : it->second;
}

// Goes through the update list from its front, at a cost that grows with the scene. `c` needs a
// working isInstance, which the class made inside create by name does not have.
std::shared_ptr<Entity> Scene::classFirst(const EntityClass& c) const {
    for (const auto& e : _update)
        if (c.isInstance(*e)) return e;
    return nullptr;
}

std::shared_ptr<Entity> Scene::layerFirst(std::int32_t layer) const {
    auto it = _layers.find(layer);
    return it == _layers.end() ? nullptr : it->second->front();
}

std::shared_ptr<Entity> Scene::layerLast(std::int32_t layer) const {
    auto it = _layers.find(layer);
    return it == _layers.end() ? nullptr : it->second->back();
}

// By name (scripts and tools).
namespace {

// A class of entities given by name: a class value or its full name.
EntityClass entityClassOf(const dynamic::Dynamic& v, const char* fn) {
    // A class value is used as it is; a string is looked up in the global registry. The result's
    // functions keep the bare class pointer, so the registered class has to outlive them.
    const dynamic::ClassInfo* cls = v.asClass();
    if (!cls && v.stringPtr()) cls = dynamic::Registry::global().findClass(*v.stringPtr());
    if (!cls) throw dynamic::Error(std::string("Scene.") + fn + ": the class is not a registered class");
    return EntityClass{cls->name(),
                       [cls] {
                           auto made = std::dynamic_pointer_cast<Entity>(cls->create({}));
                           if (!made) throw dynamic::Error("Class " + cls->name() + " does not make entities");
                           return made;
                       },
                       [cls](const Entity& e) {
                           // An object that reports no class of its own is no instance of anything
                           // here.
                           const dynamic::ClassInfo* own = e.dynamicClass();
                           return own && own->isSubclassOf(*cls);
                       }};
}

// Stops null and other objects with an error that names the method, before they reach scene
// methods that use the entity without a test.
std::shared_ptr<Entity> entityOf(const dynamic::Dynamic& v, const char* fn) {
    auto e = v.asObject<Entity>();
    if (!e) throw dynamic::Error(std::string("Scene.") + fn + ": the entity is not an entity");
    return e;
}

// Appends entities to the script's array, after what it holds.
dynamic::Array& intoArg(const dynamic::Dynamic& v, const char* fn) {
    // The reference is good as long as the caller's value holds the array, so `v` has to outlive
    // its use.
    auto a = v.asArray();
    if (!a) throw dynamic::Error(std::string("Scene.") + fn + ": the array argument is not an array");
    return *a;
}

// Offers the push_back and value_type of a container over a script array, so that the queries
// written for C++ containers can fill it. It refers to the array and does not own it.
struct Into {
    using value_type = std::shared_ptr<Entity>;
    dynamic::Array& out;
    void push_back(std::shared_ptr<Entity> e) { out.emplace_back(std::move(e)); }
};

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

// The post-process shaders by name: a view of the scene's own list of scene shaders (a push
// lands on it), or null for none.
Dynamic shadersOf(Scene& s) {
    if (!s.shaders) return {};
    using List = dynamic::VectorList<std::shared_ptr<graphics::shader::SceneShader>>;
    return Dynamic(List::make(
        &s,
        [](dynamic::Object* o) {
            // The view reaches the list through the scene instead of keeping a pointer to it, so
            // it gets null once the list has been reset.
            auto& list = static_cast<Scene*>(o)->shaders;
            return list ? &*list : nullptr;
        },
        "rovurivo.Scene", "shaders", false));
}

void setShaders(Scene& s, const Dynamic& v) {
    if (v.isNull()) {
        s.shaders.reset();
        return;
    }
    // The new list is completed before the scene is touched, so an element that is no scene shader
    // leaves the old shaders in place. An empty array gives an empty list, which differs from
    // null: shadersOf then still returns a view.
    std::vector<Dynamic> list;
    if (!dynamic::listItems(v, list)) throw std::invalid_argument("not an array of scene shaders");
    std::vector<std::shared_ptr<graphics::shader::SceneShader>> shaders;
    for (const Dynamic& item : list) {
        auto shader = item.asObject<graphics::shader::SceneShader>();
        if (!shader) throw std::invalid_argument("an element is not a scene shader");
        shaders.push_back(std::move(shader));
    }
    s.shaders = std::move(shaders);
}

// What the scene holds: its drawing state, its signals, its size and its read-only figures.
void registerState(dynamic::ClassBuilder<Scene>& b) {
    b.field("visible", &Scene::visible)
        .field("bgAlpha", &Scene::bgAlpha)
        .field("trackDrawCalls", &Scene::trackDrawCalls)
        .property("bgColor", [](Scene& s) { return s.bgColor ? Dynamic(*s.bgColor) : Dynamic(); },
                  [](Scene& s, const Dynamic& v) {
                      if (v.isNull())
                          s.bgColor.reset();
                      else
                          try {
                              s.bgColor = dynamic::Convert<std::int32_t>::from(v);
                          } catch (const dynamic::Error& e) {
                              throw std::invalid_argument(e.what());  // the write's error names the member
                          }
                  })
        .property("preUpdate", signalOf(&Scene::preUpdate), assignSignal(&Scene::preUpdate))
        .property("postUpdate", signalOf(&Scene::postUpdate), assignSignal(&Scene::postUpdate))
        .property("preRender", signalOf(&Scene::preRender), assignSignal(&Scene::preRender))
        .property("postRender", signalOf(&Scene::postRender), assignSignal(&Scene::postRender))
        .property("onResize", signalOf(&Scene::onResize), assignSignal(&Scene::onResize))
        .property("onInputPressed", signalsOf(&Scene::onInputPressed))
        .property("onInputReleased", signalsOf(&Scene::onInputReleased))
        .property("camera", [](Scene& s) { return s.camera; },
                  [](Scene& s, const Dynamic& v) {
                      auto c = v.asObject<Camera>();
                      // Null is refused as well, since update and render use the camera without a
                      // test.
                      if (!c) throw std::invalid_argument("not a camera");
                      s.camera = c;
                  })
        .field("started", &Scene::started)
        .property("assetCache", [](Scene& s) { return AssetCacheView::of(s.assetCache); },
                  [](Scene& s, const Dynamic& v) { s.assetCache = AssetCacheView::cacheOf(v); })
        .property("shaders", &shadersOf, &setShaders)
        // The renderer's batch of this scene, read only (null when the renderer keeps none).
        .property("batch", [](Scene& s) { return graphics::hardware::DrawCommandBatchView::of(s); })
        .staticProperty("drawContext", [] { return Dynamic(Scene::get_drawContext()); })
        .field("x", &Scene::x)
        .field("y", &Scene::y)
        .property("width", &Scene::get_width,
                  [](Scene& s, const Dynamic& v) { s.set_width(v.isNull() ? std::nullopt : std::optional(v.toInt())); })
        .property("height", &Scene::get_height,
                  [](Scene& s, const Dynamic& v) { s.set_height(v.isNull() ? std::nullopt : std::optional(v.toInt())); })
        .property("mouseX", &Scene::get_mouseX)
        .property("mouseY", &Scene::get_mouseY)
        .property("count", &Scene::get_count)
        .property("first", &Scene::get_first)
        .property("layers", &Scene::get_layers)
        .property("farthest", &Scene::get_farthest)
        .property("nearest", &Scene::get_nearest)
        .property("layerFarthest", &Scene::get_layerFarthest)
        .property("layerNearest", &Scene::get_layerNearest)
        .property("uniqueTypes", &Scene::get_uniqueTypes);
}

// Membership: the deferred lists, creation and recycling.
void registerMembership(dynamic::ClassBuilder<Scene>& b) {
    // Null is turned away in these three methods because updateLists reads the queued entities
    // without a test.
    b.method("add", [](Scene& s, Args a) -> Dynamic {
            auto e = arg(a, 0).asObject<Entity>();
            if (!e) throw dynamic::Error("Scene.add: argument 1 is not an entity");
            return s.add(e);
        })
        .method("remove", [](Scene& s, Args a) -> Dynamic {
            auto e = arg(a, 0).asObject<Entity>();
            if (!e) throw dynamic::Error("Scene.remove: argument 1 is not an entity");
            return s.remove(e);
        })
        .method("recycle", [](Scene& s, Args a) -> Dynamic {
            auto e = arg(a, 0).asObject<Entity>();
            if (!e) throw dynamic::Error("Scene.recycle: argument 1 is not an entity");
            return s.recycle(e);
        })
        .method("removeAll", &Scene::removeAll)
        .method("addList", [](Scene& s, Args a) -> Dynamic {
            // Entities are checked one at a time as they are queued, so an error part way leaves
            // the earlier ones queued: of A, a number and B, A is still added.
            for (const Dynamic& e : byname::arrayArg(a, 0, "Scene.addList")) s.add(entityOf(e, "addList"));
            return {};
        })
        .method("removeList", [](Scene& s, Args a) -> Dynamic {
            for (const Dynamic& e : byname::arrayArg(a, 0, "Scene.removeList")) s.remove(entityOf(e, "removeList"));
            return {};
        })
        .method("addGraphic",
                [](Scene& s, const std::shared_ptr<Graphic>& g, std::int32_t layer, double x, double y) {
                    return s.addGraphic(g, layer, x, y);
                })
        .method("addMask",
                [](Scene& s, const std::shared_ptr<Mask>& m, const std::string& type, std::int32_t x, std::int32_t y) {
                    return s.addMask(m, type, x, y);
                })
        .method("create",
                [](Scene& s, const Dynamic& cls, bool addToScene, const Dynamic& args) {
                    std::vector<Dynamic> list;
                    if (!args.isNull()) list = dynamic::Convert<std::vector<Dynamic>>::from(args);
                    // entityClassOf serves here to check the class and give its name. Creation
                    // then goes by name, since the factory it returns takes no constructor
                    // arguments.
                    return s.create(entityClassOf(cls, "create").name, addToScene, list);
                },
                dynamic::defaults(true, Dynamic()))
        .method("clearRecycled", [](Scene& s, const Dynamic& cls) { s.clearRecycled(entityClassOf(cls, "clearRecycled")); })
        .method("clearRecycledAll", &Scene::clearRecycledAll)
        .method("updateLists", [](Scene& s, Args a) -> Dynamic {
            // A call without an argument, or with null, also applies the additions.
            s.updateLists(a.empty() || arg(a, 0).isNull() ? true : arg(a, 0).toBool());
            return {};
        });
}

// The collision, proximity and listing queries (results appended to the array given).
void registerQueries(dynamic::ClassBuilder<Scene>& b) {
    b.method("collideLine",
                [](Scene& s, const std::string& type, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                   std::int32_t toY, std::int32_t precision, const Dynamic& p) {
                    // The point record given, when any, receives the first point of contact.
                    math::Vector2 hit;
                    // The contact point is asked for when the script gave a record, and written
                    // when an entity was hit; after a miss the record keeps its old values.
                    auto e = s.collideLine(type, fromX, fromY, toX, toY, precision, p.isNull() ? nullptr : &hit);
                    if (!p.isNull() && e) {
                        dynamic::set(p, "x", Dynamic(hit.x));
                        dynamic::set(p, "y", Dynamic(hit.y));
                    }
                    return e;
                },
                dynamic::defaults(1, Dynamic()))
        .method("collideRectInto",
                [](Scene& s, const std::string& type, double x, double y, double w, double h, const Dynamic& into) {
                    Into out{intoArg(into, "collideRectInto")};
                    s.collideRectInto(type, x, y, w, h, out);
                })
        .method("collidePointInto",
                [](Scene& s, const std::string& type, double x, double y, const Dynamic& into, bool cameraAdjust) {
                    Into out{intoArg(into, "collidePointInto")};
                    s.collidePointInto(type, x, y, out, cameraAdjust);
                })
        .method("collideCircleInto",
                [](Scene& s, const std::string& type, double x, double y, double radius, const Dynamic& into) {
                    Into out{intoArg(into, "collideCircleInto")};
                    s.collideCircleInto(type, x, y, radius, out);
                })
        .method("nearestToRect", &Scene::nearestToRect)
        .method("nearestToEntity",
                [](Scene& s, const std::string& type, const Dynamic& e, bool useHitboxes) {
                    // The temporary pointer returned by entityOf lives until the call has ended,
                    // so the reference passed on stays valid throughout.
                    return s.nearestToEntity(type, *entityOf(e, "nearestToEntity"), useHitboxes);
                })
        .method("nearestToClass",
                [](Scene& s, const std::string& type, const Dynamic& e, const Dynamic& cls, bool useHitboxes) {
                    return s.nearestToClass(type, *entityOf(e, "nearestToClass"), entityClassOf(cls, "nearestToClass"),
                                            useHitboxes);
                })
        .method("nearestToPoint", &Scene::nearestToPoint)
        .method("classFirst", [](Scene& s, const Dynamic& cls) { return s.classFirst(entityClassOf(cls, "classFirst")); })
        .method("getType", [](Scene& s, const std::string& type, const Dynamic& into) {
            Into out{intoArg(into, "getType")};
            s.getType(type, out);
        })
        .method("getClass", [](Scene& s, const Dynamic& cls, const Dynamic& into) {
            Into out{intoArg(into, "getClass")};
            s.getClass(entityClassOf(cls, "getClass"), out);
        })
        .method("getLayer", [](Scene& s, std::int32_t layer, const Dynamic& into) {
            Into out{intoArg(into, "getLayer")};
            s.getLayer(layer, out);
        })
        .method("getAll", [](Scene& s, const Dynamic& into) {
            Into out{intoArg(into, "getAll")};
            s.getAll(out);
        })
        .method("getInstance", &Scene::getInstance)
        .method("collideRect", &Scene::collideRect)
        .method("collidePoint", &Scene::collidePoint)
        .method("typeCount", &Scene::typeCount)
        .method("classCount", &Scene::classCount);
}

// Draw order, layers, and the lifecycle hooks.
void registerLayersAndHooks(dynamic::ClassBuilder<Scene>& b) {
    b.method("bringToFront", [](Scene& s, const Dynamic& e) { return s.bringToFront(entityOf(e, "bringToFront")); })
        .method("sendToBack", [](Scene& s, const Dynamic& e) { return s.sendToBack(entityOf(e, "sendToBack")); })
        .method("bringForward", [](Scene& s, const Dynamic& e) { return s.bringForward(entityOf(e, "bringForward")); })
        .method("sendBackward", [](Scene& s, const Dynamic& e) { return s.sendBackward(entityOf(e, "sendBackward")); })
        .method("isAtFront", [](Scene& s, const Dynamic& e) { return s.isAtFront(entityOf(e, "isAtFront")); })
        .method("isAtBack", [](Scene& s, const Dynamic& e) { return s.isAtBack(entityOf(e, "isAtBack")); })
        .method("layerCount", &Scene::layerCount)
        .method("layerFirst", &Scene::layerFirst)
        .method("layerLast", &Scene::layerLast)
        .method("layerVisible", &Scene::layerVisible)
        .method("showLayer", [](Scene& s, Args a) -> Dynamic {
            // With the layer alone given, the layer is shown.
            s.showLayer(arg(a, 0).toInt(), a.size() > 1 ? arg(a, 1).toBool() : true);
            return {};
        })
        .method("begin", &Scene::begin)
        .method("end", &Scene::end)
        .method("update", &Scene::update)
        .method("render", &Scene::render);
}

}  // namespace

void Scene::registerClass(dynamic::Registry& registry) {
    // Constructor arguments from a script are ignored. The default constructor gives the scene,
    // and with it the asset cache, the name "rovurivo.Scene".
    auto b = registry.klass<Scene>("rovurivo.Scene")
                 .extends("rovurivo.Tweener")
                 .factory([](dynamic::Args) -> dynamic::ObjectPtr { return std::make_shared<Scene>(); });
    // The four groups add to the same builder, so together they form one class.
    registerState(b);
    registerMembership(b);
    registerQueries(b);
    registerLayersAndHooks(b);
}

}  // namespace rovurivo
