// Scene deferred lists, recycling, indexes, layers, queries and listings; EntityList.
// EntityList.hpp comes first: it compiles on its own.
#include "rovurivo/EntityList.hpp"

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.hpp"
#include "dynamic/Access.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"

using namespace rovurivo;
using enginetest::EngineTest;

namespace {

class Hooked : public Entity {
public:
    explicit Hooked(std::vector<std::string>* log = nullptr, std::string name = "") : _log(log), _n(std::move(name)) {
        _class = "test.Hooked";
    }
    void added() override {
        if (_log) _log->push_back(_n + ".added");
        if (onAdded) onAdded();
    }
    void removed() override {
        if (_log) _log->push_back(_n + ".removed");
        if (onRemoved) onRemoved();
    }
    std::function<void()> onAdded, onRemoved;

private:
    std::vector<std::string>* _log;
    std::string _n;
};

std::shared_ptr<Entity> box(double x, double y, int w, int h, const std::string& type = "", int layer = 0) {
    auto e = std::make_shared<Entity>(x, y);
    e->set_width(w);
    e->set_height(h);
    e->set_type(type);
    e->set_layer(layer);
    return e;
}

}  // namespace

TEST_F(EngineTest, DeferredListsApplyInOrder) {
    std::vector<std::string> log;
    Scene s;
    auto e = std::make_shared<Hooked>(&log, "e");

    // Added twice: one membership, one hook.
    s.add(e);
    s.add(e);
    s.updateLists();
    EXPECT_EQ(e->get_scene(), &s);
    EXPECT_EQ(s.get_count(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"e.added"}));

    // Remove then add a member: it leaves and joins again at the tail.
    auto f = std::make_shared<Hooked>(&log, "f");
    s.add(f);
    s.updateLists();
    log.clear();
    s.remove(e);
    s.add(e);
    s.updateLists();
    EXPECT_EQ(log, (std::vector<std::string>{"e.removed", "e.added"}));
    EXPECT_EQ(s._update.back(), e);
    EXPECT_EQ(s._layers.at(0)->back(), e);

    // Add then remove before applying: never joins, no hook, both queues empty.
    auto g = std::make_shared<Hooked>(&log, "g");
    log.clear();
    s.add(g);
    s.remove(g);
    s.updateLists();
    EXPECT_EQ(g->get_scene(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(s._add.empty());
    EXPECT_TRUE(s._remove.empty());

    // Additions wait with updateLists(false); removals do not.
    s.add(g);
    s.remove(f);
    s.updateLists(false);
    EXPECT_EQ(g->get_scene(), nullptr);
    EXPECT_EQ(f->get_scene(), nullptr);
    s.updateLists();
    EXPECT_EQ(g->get_scene(), &s);

    // Another scene's member and a free entity are not removed; another's member is not added.
    Scene other;
    auto h = std::make_shared<Entity>();
    other.add(h);
    other.updateLists();
    s.remove(h);
    s.add(h);
    s.updateLists();
    EXPECT_EQ(h->get_scene(), &other);
}

TEST_F(EngineTest, HooksThatQueueDuringTheWalk) {
    std::vector<std::string> log;
    Scene s;
    auto a = std::make_shared<Hooked>(&log, "a");
    auto b = std::make_shared<Hooked>(&log, "b");
    auto c = std::make_shared<Hooked>(&log, "c");
    a->onAdded = [&] { s.add(b); };
    s.add(a);
    s.updateLists();
    EXPECT_EQ(log, (std::vector<std::string>{"a.added", "b.added"}));

    // A recycle request made while the entity is a member is dropped in the same call.
    s.add(c);
    c->onAdded = [&] { s.recycle(a); };
    s.updateLists();
    EXPECT_EQ(a->get_scene(), &s);  // leaves at the next application

    log.clear();
    b->onRemoved = [&] { s.remove(c); };
    s.remove(b);
    s.updateLists();
    EXPECT_EQ(log, (std::vector<std::string>{"a.removed", "b.removed", "c.removed"}));
    EXPECT_EQ(s._recycled.count(a->_class), 0u);
}

TEST_F(EngineTest, RecyclingIsAStackAndNeverLinksTwice) {
    Scene s;
    const auto cls = EntityClass::of<Hooked>("test.Hooked");
    std::vector<std::shared_ptr<Entity>> es;
    for (int i = 0; i < 3; ++i) es.push_back(s.add(std::make_shared<Hooked>()));
    s.updateLists();
    for (auto& e : es) s.recycle(e);
    s.recycle(es[0]);  // twice before applying
    s.updateLists();
    s.recycle(es[2]);  // again while it heads the chain
    s.updateLists();
    EXPECT_EQ(s.create(cls, false), es[2]);
    EXPECT_EQ(s.create(cls, false), es[1]);
    EXPECT_EQ(s.create(cls), es[0]);
    EXPECT_EQ(es[0]->get_recycleNext(), nullptr);
    auto fresh = s.create(cls);
    EXPECT_TRUE(fresh != es[0] && fresh != es[1] && fresh != es[2]);
    EXPECT_EQ(s._add.size(), 2u);

    // clearRecycledAll leaves nothing chained.
    s.updateLists();
    s.recycle(es[0]);
    s.recycle(fresh);
    s.updateLists();
    s.clearRecycledAll();
    EXPECT_TRUE(s._recycled.empty());
    EXPECT_EQ(es[0]->get_recycleNext(), nullptr);
    EXPECT_EQ(fresh->get_recycleNext(), nullptr);
}

TEST_F(EngineTest, LayersOrderedAndPooled) {
    Scene s;
    auto e10 = s.add(box(0, 0, 1, 1, "", 10));
    auto em5 = s.add(box(0, 0, 1, 1, "", -5));
    auto e0 = s.add(box(0, 0, 1, 1, "", 0));
    s.updateLists();
    EXPECT_EQ(s._layerList, (std::vector<std::int32_t>{10, 0, -5}));
    EXPECT_EQ(s.get_layerNearest(), 10);
    EXPECT_EQ(s.get_layerFarthest(), -5);
    EXPECT_EQ(s.get_nearest(), e10);
    EXPECT_EQ(s.get_farthest(), em5);
    const auto pooled = Scene::_pooledEntityLists.size();
    s.remove(e0);
    s.updateLists();
    EXPECT_EQ(s._layerList, (std::vector<std::int32_t>{10, -5}));
    EXPECT_EQ(Scene::_pooledEntityLists.size(), pooled + 1);

    // Changing the layer of a member moves it at once, to the tail of the new layer.
    auto other = s.add(box(0, 0, 1, 1, "", -5));
    s.updateLists();
    e10->set_layer(-5);
    EXPECT_EQ(s._layerList, (std::vector<std::int32_t>{-5}));
    EXPECT_EQ(s.layerLast(-5), e10);

    // Front is the head of the layer (drawn first), back the tail.
    EXPECT_TRUE(s.bringToFront(e10));
    EXPECT_TRUE(s.isAtFront(e10));
    EXPECT_TRUE(s.sendToBack(e10));
    EXPECT_TRUE(s.isAtBack(e10));
    EXPECT_TRUE(s.bringForward(other));
    EXPECT_TRUE(s.isAtBack(e10));
    auto stranger = box(0, 0, 1, 1);
    EXPECT_FALSE(s.bringToFront(stranger));
    EXPECT_FALSE(s.sendBackward(stranger));
    // An entity whose layer has no members here is at neither end (and nothing breaks).
    stranger->_layer = 99;
    EXPECT_FALSE(s.isAtFront(stranger));
    EXPECT_FALSE(s.isAtBack(stranger));

    s.showLayer(-5, false);
    EXPECT_FALSE(s.layerVisible(-5));
    EXPECT_TRUE(s.layerVisible(7));
}

TEST_F(EngineTest, RenderDrawsLayersHighestFirstAndSkipsHidden) {
    class Recorder : public Entity {
    public:
        Recorder(std::vector<int>& log, int id) : _log(log), _id(id) {}
        void render(Camera&) override { _log.push_back(_id); }

    private:
        std::vector<int>& _log;
        int _id;
    };
    std::vector<int> log;
    Scene s;
    for (auto [id, layer] : std::vector<std::pair<int, int>>{{1, 0}, {2, 10}, {3, -5}, {4, 0}}) {
        auto e = std::make_shared<Recorder>(log, id);
        e->set_layer(layer);
        s.add(e);
    }
    s.updateLists();
    s.render();
    EXPECT_EQ(log, (std::vector<int>{2, 1, 4, 3}));
    log.clear();
    s.showLayer(0, false);
    s.render();
    EXPECT_EQ(log, (std::vector<int>{2, 3}));
}

TEST_F(EngineTest, UpdateGatesEntitiesAndGraphics) {
    class G : public Graphic {
    public:
        int n = 0;
        void update() override { ++n; }
    };
    class U : public Entity {
    public:
        int n = 0;
        void update() override { ++n; }
    };
    Scene s;
    auto g = std::make_shared<G>();
    g->active = true;
    auto e = std::make_shared<U>();
    e->set_graphic(g);
    e->set_active(false);
    auto skip = std::make_shared<U>();
    skip->set_skipFrames(3);
    s.add(e);
    s.add(skip);
    s.updateLists();
    for (int i = 0; i < 7; ++i) s.update();
    EXPECT_EQ(e->n, 0);
    EXPECT_EQ(g->n, 7);
    EXPECT_EQ(skip->n, 3);  // steps 1, 4 and 7
}

TEST_F(EngineTest, UpdateWalkReachesEveryGraphicWhoseClassUpdates) {
    // The walk skips, without reading it, a graphic whose class keeps the base's empty update;
    // whichever way the entity's graphic is set, one that updates is reached as before.
    class G : public Graphic {
    public:
        int n = 0;
        void update() override { ++n; }
    };
    class FromG : public G {};     // updates through its base
    class Still : public Graphic {};  // nothing to update
    class U : public Entity {
    public:
        std::function<void(U&)> onUpdate;
        void update() override {
            if (onUpdate) onUpdate(*this);
        }
    };
    auto active = [](auto g) {
        g->active = true;
        return g;
    };
    Scene s;
    auto e = std::make_shared<U>();
    s.add(e);
    s.updateLists();

    auto g = active(Graphic::make<G>());
    e->set_graphic(g);
    EXPECT_TRUE(e->graphicUpdates());
    s.update();
    EXPECT_EQ(g->n, 1);
    // Replaced by name with one that has nothing to update, then with one that does.
    dynamic::set(dynamic::Dynamic(std::static_pointer_cast<Entity>(e)), "graphic", dynamic::Dynamic(active(Graphic::make<Still>())));
    EXPECT_FALSE(e->graphicUpdates());
    s.update();
    auto fromG = active(Graphic::make<FromG>());
    dynamic::set(dynamic::Dynamic(std::static_pointer_cast<Entity>(e)), "graphic", dynamic::Dynamic(fromG));
    EXPECT_TRUE(e->graphicUpdates());
    s.update();
    EXPECT_EQ(fromG->n, 1);
    // A graphic made without Graphic::make is read as before, whatever its class.
    auto direct = active(std::make_shared<G>());
    e->set_graphic(direct);
    EXPECT_TRUE(e->graphicUpdates());
    s.update();
    EXPECT_EQ(direct->n, 1);
    e->set_graphic(nullptr);
    EXPECT_FALSE(e->graphicUpdates());
    s.update();
    // Added to a graphic that does not update, it makes a list, which updates its children.
    e->set_graphic(Graphic::make<Still>());
    e->addGraphic(g);
    EXPECT_TRUE(e->graphicUpdates());
    e->get_graphic()->active = true;
    s.update();
    EXPECT_EQ(g->n, 2);
    // A graphic set by the entity's own update is updated in that step.
    auto late = active(Graphic::make<G>());
    e->onUpdate = [&](U& self) { self.set_graphic(late); };
    s.update();
    EXPECT_EQ(late->n, 1);
}

TEST_F(EngineTest, UpdateAndRenderWalksComposeWhatTheirPlainPathsSkip) {
    // The walks take a plain path for an entity with nothing to compose, tween, signal or skip;
    // every other state goes the general way, and a state that starts inside an update (a
    // signal made by the entity's own update) counts from that update on.
    class U : public Entity {
    public:
        std::vector<std::string>* log = nullptr;
        std::function<void(U&)> onUpdate;
        void update() override {
            log->push_back(toString() + ".update");
            if (onUpdate) onUpdate(*this);
        }
    };
    struct Drawn : Graphic {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void render(const math::Vector2& p, Camera&) override {
            log->push_back(name + ".render@" + std::to_string(static_cast<int>(p.x)));
        }
    };
    std::vector<std::string> log;
    Scene s;
    auto parent = std::make_shared<Entity>(100, 0);
    auto make = [&](const std::string& name) {
        auto e = std::make_shared<U>();
        e->_class = name;
        e->log = &log;
        auto g = std::make_shared<Drawn>();
        g->log = &log;
        g->name = name;
        e->set_graphic(g);
        e->set_x(5);
        s.add(e);
        return e;
    };
    auto plain = make("plain");
    auto child = make("child");
    child->set_parent(parent);
    auto signals = make("signals");  // makes its postUpdate in its first update
    signals->onUpdate = [&log](U& e) {
        if (!e.hasUpdateSignals()) e.postUpdate().bind([&log] { log.push_back("signals.post"); });
    };
    auto skipping = make("skipping");
    skipping->set_skipFrames(2);  // steps 1 and 3
    s.updateLists();

    s.update();
    s.render();
    EXPECT_EQ(log, (std::vector<std::string>{"plain.update", "child.update", "signals.update", "signals.post",
                                             "skipping.update", "plain.render@5", "child.render@105",
                                             "signals.render@5", "skipping.render@5"}));
    log.clear();
    parent->set_active(false);
    parent->set_visible(false);
    s.update();
    s.render();
    EXPECT_EQ(log, (std::vector<std::string>{"plain.update", "signals.update", "signals.post", "plain.render@5",
                                             "signals.render@5", "skipping.render@5"}));
    log.clear();
    // Without a parent again the child is plain, and its own flags are the whole of it.
    child->set_parent(nullptr);
    child->set_visible(false);
    s.update();
    s.render();
    EXPECT_EQ(log, (std::vector<std::string>{"plain.update", "child.update", "signals.update", "signals.post",
                                             "skipping.update", "plain.render@5", "signals.render@5",
                                             "skipping.render@5"}));
}

TEST_F(EngineTest, ListChangesDuringTheWalkWaitForTheEndOfTheStep) {
    // A hook run at b's turn in the current scene's update changes the members and applies the
    // lists: the walk still visits the members it began with, removals take effect at the end
    // of the engine's step and additions at the start of the next, and the frame's render draws
    // the lists as the step left them. A layer change moves the entity at once.
    struct Logged : Entity {
        std::vector<std::string>* updated = nullptr;
        std::vector<std::string>* drawn = nullptr;
        std::string n;
        std::function<void()> hook, drawHook;
        void update() override {
            updated->push_back(n);
            if (hook) std::exchange(hook, nullptr)();
        }
        void render(Camera&) override {
            drawn->push_back(n);
            if (drawHook) std::exchange(drawHook, nullptr)();
        }
    };
    using Members = std::vector<std::shared_ptr<Logged>>;  // a b c d in the scene, e outside
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(Scene&, Members&)> change;
        std::function<bool(Scene&, Members&)> rightAfter;  // holds in b's call, after the change
        V seen, afterStep, drawn, next;
    };
    const auto apply = [](Scene& s) { s.updateLists(); };
    const Case cases[] = {
        {"an entity joins",
         [&](Scene& s, Members& m) {
             s.add(m[4]);
             apply(s);
         },
         [](Scene&, Members& m) { return m[4]->get_scene() == nullptr; }, V{"a", "b", "c", "d"},
         V{"a", "b", "c", "d"}, V{"a", "b", "c", "d"}, V{"a", "b", "c", "d", "e"}},
        {"the entity takes itself out",
         [&](Scene& s, Members& m) {
             s.remove(m[1]);
             apply(s);
         },
         [](Scene& s, Members& m) { return m[1]->get_scene() == &s; }, V{"a", "b", "c", "d"}, V{"a", "c", "d"},
         V{"a", "c", "d"}, V{"a", "c", "d"}},
        {"others taken out, behind and ahead",
         [&](Scene& s, Members& m) {
             s.remove(m[0]);
             s.remove(m[2]);
             apply(s);
         },
         [](Scene& s, Members&) { return s.get_count() == 4; }, V{"a", "b", "c", "d"}, V{"b", "d"}, V{"b", "d"},
         V{"b", "d"}},
        {"removeAll and updateLists",
         [&](Scene& s, Members&) {
             s.removeAll();
             apply(s);
         },
         [](Scene& s, Members&) { return s.get_count() == 4; }, V{"a", "b", "c", "d"}, V{}, V{}, V{}},
        {"removeAll, a newcomer, updateLists",
         [&](Scene& s, Members& m) {
             s.removeAll();
             s.add(m[4]);
             apply(s);
         },
         [](Scene& s, Members&) { return s.get_count() == 4; }, V{"a", "b", "c", "d"}, V{}, V{}, V{"e"}},
        {"the entity moves to a lower layer", [](Scene&, Members& m) { m[1]->set_layer(-5); },
         [](Scene& s, Members&) { return s.layerCount(-5) == 1 && s.layerCount(0) == 3; }, V{"a", "b", "c", "d"},
         V{"a", "b", "c", "d"}, V{"a", "c", "d", "b"}, V{"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V updated, drawn;
        auto s = std::make_shared<Scene>();
        Members m;
        for (const char* n : {"a", "b", "c", "d", "e"}) {
            m.push_back(std::make_shared<Logged>());
            m.back()->updated = &updated;
            m.back()->drawn = &drawn;
            m.back()->n = n;
        }
        for (int i = 0; i < 4; ++i) s->add(m[i]);
        engine->set_scene(s);
        engine->update();  // the switch: s is current with a b c d
        bool heldRightAfter = false;
        m[1]->hook = [&] {
            c.change(*s, m);
            heldRightAfter = c.rightAfter(*s, m);
        };
        updated.clear();
        engine->update();
        EXPECT_EQ(updated, c.seen);
        EXPECT_TRUE(heldRightAfter);
        V members;
        for (const auto& e : s->_update) members.push_back(static_cast<Logged&>(*e).n);
        EXPECT_EQ(members, c.afterStep);
        s->render();
        EXPECT_EQ(drawn, c.drawn);
        updated.clear();
        engine->update();
        EXPECT_EQ(updated, c.next);
    }

    // At a's turn in the render walk the same: the frame is drawn as it stood, and the next
    // update applies the change.
    V updated, drawn;
    auto s = std::make_shared<Scene>();
    auto a = std::make_shared<Logged>(), b = std::make_shared<Logged>(), e = std::make_shared<Logged>();
    for (auto [x, n] : {std::pair{a.get(), "a"}, std::pair{b.get(), "b"}, std::pair{e.get(), "e"}}) {
        x->updated = &updated;
        x->drawn = &drawn;
        x->n = n;
    }
    s->add(a);
    s->add(b);
    engine->set_scene(s);
    engine->update();
    a->drawHook = [&] {
        s->removeAll();
        s->add(e);
        s->updateLists();
    };
    s->render();
    EXPECT_EQ(drawn, (V{"a", "b"}));
    EXPECT_EQ(s->get_count(), 2);
    updated.clear();
    engine->update();
    EXPECT_EQ(updated, (V{"e"}));
}

TEST_F(EngineTest, AWalkThatChangesItsOwnListGoesOnAsTheListNowStands) {
    // A hook run at one entity's turn in the render walk reorders the very layer list the walk
    // is on, or moves an entity to another layer; the walk goes on from the place after that
    // entity in the list as it now stands, and the next walk follows the new order.
    struct Logged : Entity {
        std::vector<std::string>* log = nullptr;
        std::string n;
        std::function<void()> hook;
        void render(Camera&) override {
            log->push_back(n);
            if (hook) std::exchange(hook, nullptr)();
        }
    };
    using Members = std::vector<std::shared_ptr<Logged>>;  // a b c d
    struct Case {
        const char* name;
        int at;  // whose turn runs the change
        std::function<void(Scene&, Members&)> change;
        std::vector<std::string> seen, next;
    };
    using V = std::vector<std::string>;
    const Case cases[] = {
        {"an entity ahead brought to the front is passed", 0, [](Scene& s, Members& m) { s.bringToFront(m[2]); },
         V{"a", "b", "d"}, V{"c", "a", "b", "d"}},
        {"an entity behind sent to the back comes again", 0, [](Scene& s, Members& m) { s.sendToBack(m[0]); },
         V{"a", "b", "c", "d", "a"}, V{"b", "c", "d", "a"}},
        {"the next entity sent to the back", 1, [](Scene& s, Members& m) { s.sendToBack(m[2]); },
         V{"a", "b", "d", "c"}, V{"a", "b", "d", "c"}},
        {"an entity behind moved to a lower layer", 1, [](Scene&, Members& m) { m[0]->set_layer(-5); },
         V{"a", "b", "c", "d", "a"}, V{"b", "c", "d", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V log;
        Scene s;
        Members m;
        for (const char* n : {"a", "b", "c", "d"}) {
            m.push_back(std::make_shared<Logged>());
            m.back()->log = &log;
            m.back()->n = n;
        }
        for (int i = 0; i < 4; ++i) s.add(m[i]);
        s.updateLists();
        m[c.at]->hook = [&s, &m, &c] { c.change(s, m); };
        const auto walk = [&] {
            log.clear();
            s.render();
            return log;
        };
        EXPECT_EQ(walk(), c.seen);
        EXPECT_EQ(walk(), c.next);
    }
}

TEST_F(EngineTest, AWalkWhoseListIsRebuiltUnderItGoesOn) {
    // A render hook that empties most of the layer the walk is on (its holes are squeezed out,
    // so the entities move to other slots) or that moves many entities into it (its array
    // grows into new storage): the walk goes on with the entity after the hook's, in the list
    // as it now stands, and visits those moved in.
    struct Logged : Entity {
        std::vector<std::string>* log = nullptr;
        std::string n;
        std::function<void()> hook;
        void render(Camera&) override {
            log->push_back(n);
            if (hook) std::exchange(hook, nullptr)();
        }
    };
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        V top, low;  // the entities of layer 0 and of layer -5
        V moved;     // moved to the other layer at the first entity's turn
        V seen;
    };
    const Case cases[] = {
        {"the list squeezes", V{"a", "b", "c", "d", "e"}, V{}, V{"b", "c", "d"}, V{"a", "e", "b", "c", "d"}},
        {"the list grows", V{"a", "b"}, V{"p", "q", "r", "s", "t", "u", "v", "w", "x"},
         V{"p", "q", "r", "s", "t", "u", "v", "w", "x"}, V{"a", "b", "p", "q", "r", "s", "t", "u", "v", "w", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V log;
        Scene s;
        std::map<std::string, std::shared_ptr<Logged>> m;
        for (const V* names : {&c.top, &c.low})
            for (const std::string& n : *names) {
                auto e = std::make_shared<Logged>();
                e->log = &log;
                e->n = n;
                e->set_layer(names == &c.top ? 0 : -5);
                m[n] = e;
                s.add(e);
            }
        s.updateLists();
        m[c.top.front()]->hook = [&] {
            for (const std::string& n : c.moved) m[n]->set_layer(m[n]->get_layer() == 0 ? -5 : 0);
        };
        s.render();
        EXPECT_EQ(log, c.seen);
        log.clear();
        s.render();
        EXPECT_EQ(log, c.seen);
    }
}

TEST_F(EngineTest, ListsKeepTheOrderOfPlainLinkedLists) {
    // Random joins, departures, moves between layers and types, and reorders within a layer,
    // against linked lists kept as the lists are defined: the update list in order of joining,
    // each layer's list with its newest entity last, each type's list with its newest first.
    using Model = std::list<Entity*>;
    Scene s;
    std::vector<std::shared_ptr<Entity>> pool;
    for (int i = 0; i < 40; ++i) pool.push_back(std::make_shared<Entity>());
    Model update;
    std::map<std::int32_t, Model> layers;
    std::map<std::string, Model> types;
    const auto erase = [](Model& m, Entity* e) { m.erase(std::find(m.begin(), m.end(), e)); };
    const auto same = [](const auto& chain, const Model& m) {
        std::vector<Entity*> got;
        for (const auto& e : chain) got.push_back(e.get());
        return got == std::vector<Entity*>(m.begin(), m.end()) && chain.size() == m.size() &&
               (m.empty() || (chain.front().get() == m.front() && chain.back().get() == m.back()));
    };
    const char* const typeNames[] = {"", "a", "b"};
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const auto& e = pool[random() % pool.size()];
        Entity* const p = e.get();
        const bool member = e->get_scene() == &s;
        switch (random() % 6) {
            case 0:  // join or leave
                if (member) {
                    s.remove(e);
                    erase(update, p);
                    erase(layers[e->_layer], p);
                    if (!e->_type.empty()) erase(types[e->_type], p);
                } else {
                    s.add(e);
                    update.push_back(p);
                    layers[e->_layer].push_back(p);
                    if (!e->_type.empty()) types[e->_type].push_front(p);
                }
                s.updateLists();
                break;
            case 1: {
                const std::int32_t layer = static_cast<std::int32_t>(random() % 3);
                if (member && layer != e->_layer) {
                    erase(layers[e->_layer], p);
                    layers[layer].push_back(p);
                }
                e->set_layer(layer);
                break;
            }
            case 2: {
                const std::string type = typeNames[random() % 3];
                if (member && type != e->_type) {
                    if (!e->_type.empty()) erase(types[e->_type], p);
                    if (!type.empty()) types[type].push_front(p);
                }
                e->set_type(type);
                break;
            }
            case 3:
                if (member) {
                    erase(layers[e->_layer], p);
                    layers[e->_layer].push_front(p);
                }
                s.bringToFront(e);
                break;
            case 4:
                if (member) {
                    erase(layers[e->_layer], p);
                    layers[e->_layer].push_back(p);
                }
                s.sendToBack(e);
                break;
            default:
                break;
        }
        ASSERT_TRUE(same(s._update, update)) << "step " << step;
        for (const auto& [layer, m] : layers) {
            auto it = s._layers.find(layer);
            ASSERT_EQ(it == s._layers.end(), m.empty()) << "step " << step;
            if (!m.empty()) {
                ASSERT_TRUE(same(*it->second, m)) << "step " << step;
            }
        }
        for (const auto& [type, m] : types) {
            auto chain = s.entitiesForType(type);
            ASSERT_EQ(chain == nullptr, m.empty()) << "step " << step;
            if (!m.empty()) {
                ASSERT_TRUE(same(*chain, m)) << "step " << step;
            }
        }
    }
}

TEST_F(EngineTest, NamesAndCounts) {
    Scene s;
    auto a = box(0, 0, 1, 1, "t");
    auto b = box(0, 0, 1, 1, "t");
    a->set_name("n");
    b->set_name("n");
    s.add(a);
    s.add(b);
    s.add(box(0, 0, 1, 1, "u"));
    s.updateLists();
    EXPECT_EQ(s.getInstance("n"), b);
    EXPECT_EQ(s.typeCount("t"), 2);
    EXPECT_EQ(s.get_uniqueTypes(), 2);
    EXPECT_EQ(s.classCount("rovurivo.Entity"), 3);
    std::vector<std::shared_ptr<Entity>> into{nullptr};
    s.getType("t", into);
    EXPECT_EQ(into, (std::vector<std::shared_ptr<Entity>>{nullptr, b, a}));
    // Removing either of two same-named members drops the name.
    s.remove(b);
    s.updateLists();
    EXPECT_EQ(s.getInstance("n"), nullptr);
    EXPECT_EQ(s.classCount("rovurivo.Entity"), 2);
    s.remove(a);
    s.updateLists();
    EXPECT_EQ(s.entitiesForType("t"), nullptr);
    EXPECT_EQ(s.get_uniqueTypes(), 1);
    // Setting a member's type to none takes it out of the type index at once.
    auto u = s.entitiesForType("u")->front();
    u->set_type("");
    EXPECT_EQ(s.get_uniqueTypes(), 0);
}

TEST_F(EngineTest, CollidePointAndRect) {
    Scene s;
    auto low = box(0, 0, 10, 10, "t", 2);
    auto high = box(0, 0, 10, 10, "t", 5);
    s.add(low);
    s.add(high);
    s.updateLists();
    EXPECT_EQ(s.collidePoint("t", 5, 5), low);   // lowest layer wins
    EXPECT_EQ(s.collideRect("t", 9, 9, 5, 5), high);  // most recently typed first
    EXPECT_EQ(s.collidePoint("t", 10, 5), nullptr);   // right edge excluded
    EXPECT_EQ(s.collideRect("t", 10, 10, 1, 1), high);  // touching counts
    low->set_layer(5);
    EXPECT_EQ(s.collidePoint("t", 5, 5), high);  // equal layers: first in list order
    high->set_collidable(false);
    EXPECT_EQ(s.collidePoint("t", 5, 5), low);
    std::vector<std::shared_ptr<Entity>> into;
    s.collideCircleInto("t", 0, 0, 1, into);  // positions exactly... both at distance 0
    EXPECT_EQ(into.size(), 2u);
    EXPECT_EQ(s.collidePoint("none", 5, 5), nullptr);
}

TEST_F(EngineTest, CollideLineSamples) {
    Scene s;
    auto wall = box(10, -1, 3, 3, "t");
    s.add(wall);
    s.updateLists();
    math::Vector2 p{-1, -1};
    EXPECT_EQ(s.collideLine("t", 0, 0, 10, 0, 1, &p), nullptr);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(s.collideLine("t", 0, 0, 10, 0, 3), wall);
    p = {-1, -1};
    EXPECT_EQ(s.collideLine("t", 0, 0, 10, 0, 3, &p), nullptr);
    EXPECT_EQ(p.x, 10);

    auto start = box(0, 0, 2, 2, "s");
    s.add(start);
    s.updateLists();
    EXPECT_EQ(s.collideLine("s", 0, 0, 0, 10, 1, &p), start);
    EXPECT_EQ(p.y, -1);  // one step before the start
    EXPECT_EQ(s.collideLine("s", 1, 1, 1, 1, 0, &p), start);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(s.collideLine("s", 1, 1, 1, 1), start);
}

TEST_F(EngineTest, CollideLineLongSegmentsAreWalked) {
    // Lengths whose square leaves 32 bits: the walk still samples along the segment, and
    // the end point alone does not decide.
    Scene s;
    auto wall = box(100, -1, 3, 3, "t");
    s.add(wall);
    s.updateLists();
    for (std::int32_t length : {46341, 65536, 100000}) {
        SCOPED_TRACE(length);
        math::Vector2 p{-1, -1};
        EXPECT_EQ(s.collideLine("t", 0, 0, length, 0), wall);
        EXPECT_EQ(s.collideLine("t", 0, 0, length, 0, 1, &p), wall);
        EXPECT_EQ(p.x, 99);  // the sample before the hit
        EXPECT_EQ(s.collideLine("t", 0, 0, length, 0, 2), wall);
    }
    // Ends near both limits of 32-bit coordinates: the difference itself leaves 32 bits.
    auto mid = box(0, -600000, 3, 1100000, "m");
    s.add(mid);
    s.updateLists();
    EXPECT_EQ(s.collideLine("m", 1, -2147483000, 1, 2147483000, 1 << 20), mid);
}

TEST_F(EngineTest, NearestQueries) {
    Scene s;
    auto a = box(0, 0, 10, 10, "t");
    auto b = box(30, 0, 10, 10, "t");
    s.add(a);
    s.add(b);
    s.updateLists();
    EXPECT_EQ(s.nearestToRect("t", 25, 0, 2, 2), b);
    EXPECT_EQ(s.nearestToPoint("t", 12, 0), a);
    EXPECT_EQ(s.nearestToPoint("t", 28, 0, true), b);
    EXPECT_EQ(s.nearestToEntity("t", *a), a);  // e itself is a candidate
    EXPECT_EQ(Scene::squareRects(0, 0, 10, 10, 10, 0, 5, 5), 0);
    EXPECT_EQ(Scene::squarePointRect(10, 5, 0, 0, 10, 10), 0);
    EXPECT_EQ(Scene::squareRects(0, 0, 1, 1, 4, 5, 1, 1), 9 + 16);
    EXPECT_EQ(s.nearestToRect("none", 0, 0, 1, 1), nullptr);
}

TEST_F(EngineTest, SceneSizeAndMouse) {
    Scene s;
    ZAZ::screen->width = 640;
    s.x = 100;
    EXPECT_EQ(s.get_width(), 540);
    s.set_width(300);
    EXPECT_EQ(s.get_width(), 300);
    s.set_width(std::nullopt);
    EXPECT_EQ(s.get_width(), 540);
    app->mouseX = 410;
    ZAZ::screen->x = 10;
    s.x = 0;
    s.camera->x = 50;
    s.camera->scaleX = 2;
    EXPECT_EQ(s.get_mouseX(), 250);
}

TEST_F(EngineTest, EntityListCarriesMembers) {
    Scene s;
    auto group = std::make_shared<EntityList<>>();
    auto a = group->add(std::make_shared<Entity>());
    auto b = group->add(std::make_shared<Entity>());
    auto c = group->add(std::make_shared<Entity>(), 0);
    EXPECT_EQ(group->entities.front(), c);
    group->set_layer(5);
    EXPECT_EQ(a->_layer, 5);
    a->set_layer(7);
    group->set_layer(8);
    EXPECT_EQ(a->_layer, 10);
    EXPECT_EQ(b->_layer, 8);

    s.add(group);
    s.updateLists();
    EXPECT_EQ(s.get_count(), 4);
    EXPECT_EQ(a->get_parent(), group);

    // The group's own type follows a change while it is in the scene, so nothing stale stays.
    group->set_type("g");
    EXPECT_EQ(s.typeCount("g"), 4);
    group->set_type("h");
    EXPECT_EQ(s.entitiesForType("g"), nullptr);
    s.remove(group);
    s.updateLists();
    EXPECT_EQ(s.get_count(), 0);
    EXPECT_EQ(s.collidePoint("h", 0, 0), nullptr);
    EXPECT_EQ(s.entitiesForType("h"), nullptr);
    EXPECT_EQ(group->get_count(), 3);

    // Removing an entity that is not a member still takes it out of the group's scene and
    // clears its parent; the members stay.
    s.add(group);
    auto outsider = std::make_shared<Entity>();
    auto otherGroup = std::make_shared<EntityList<>>();
    otherGroup->add(outsider);
    s.add(outsider);
    s.updateLists();
    EXPECT_EQ(group->remove(outsider), outsider);
    EXPECT_EQ(outsider->get_parent(), nullptr);
    s.updateLists();
    EXPECT_EQ(outsider->get_scene(), nullptr);
    EXPECT_EQ(group->get_count(), 3);
    EXPECT_EQ(s.get_count(), 4);
    s.remove(group);
    s.updateLists();

    EXPECT_EQ(std::make_shared<EntityList<>>()->pop(), nullptr);

    // create reuses a recycled member that has left its scene.
    group->recycle(b);
    EXPECT_FALSE(b->active);
    auto made = group->create([] { return std::make_shared<Entity>(); });
    EXPECT_EQ(made, b);
    EXPECT_TRUE(b->active);
    EXPECT_EQ(group->entities.back(), b);
}

TEST_F(EngineTest, CreateByRegisteredClassName) {
    Scene s;
    auto e = s.create("rovurivo.Entity", true, {dynamic::Dynamic(3.0), dynamic::Dynamic(4.0)});
    EXPECT_EQ(e->get_x(), 3);
    EXPECT_EQ(e->get_y(), 4);
    EXPECT_EQ(s._add.size(), 1u);
    s.updateLists();
    s.recycle(e);
    s.updateLists();
    EXPECT_EQ(s.create("rovurivo.Entity", false, {}), e);  // the recycled one comes back
    EXPECT_THROW(s.create("no.Such", false, {}), std::exception);
}

TEST_F(EngineTest, RenderDrawsThroughTheEntitysOwnCamera) {
    // An entity's own camera is kept out of line, made by its first setting: the render walk
    // passes it when set and the scene's camera otherwise, and a group hands its camera on.
    struct Seen : Graphic {
        std::vector<const Camera*>* log = nullptr;
        void render(const math::Vector2&, Camera& c) override { log->push_back(&c); }
    };
    std::vector<const Camera*> log;
    Scene s;
    auto own = std::make_shared<Camera>();
    auto plain = std::make_shared<Entity>();
    auto group = std::make_shared<EntityList<>>();
    auto member = group->add(std::make_shared<Entity>());
    for (const auto& e : {plain, member}) {
        auto g = std::make_shared<Seen>();
        g->log = &log;
        e->set_graphic(g);
    }
    EXPECT_EQ(plain->set_camera(nullptr), nullptr);  // clearing an unset camera
    EXPECT_EQ(plain->get_camera(), nullptr);
    group->set_camera(own);
    EXPECT_EQ(member->get_camera(), own);
    s.add(plain);
    s.add(group);
    s.updateLists();
    s.render();
    EXPECT_EQ(log, (std::vector<const Camera*>{s.camera.get(), own.get()}));

    log.clear();
    plain->set_camera(own);
    group->set_camera(nullptr);
    EXPECT_EQ(dynamic::get(dynamic::Dynamic(plain), "camera").asObject<Camera>(), own);
    s.render();
    EXPECT_EQ(log, (std::vector<const Camera*>{own.get(), s.camera.get()}));
}

TEST_F(EngineTest, AnEntityWithTweensTakesTheUpdateWalksGeneralPath) {
    // An entity's tweens run before its update and may stop it; once its last tween has left,
    // the entity is plain again.
    class U : public Entity {
    public:
        int updates = 0;
        void update() override { ++updates; }
    };
    Scene s;
    auto e = std::make_shared<U>();
    s.add(e);
    s.updateLists();
    auto t = std::make_shared<Tween>(1000.0);
    int ran = 0;
    t->onUpdate.bind([&ran, &e] {
        ++ran;
        e->set_active(false);
    });
    e->addTween(t, true);
    EXPECT_FALSE(e->plainUpdate());
    s.update();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(e->updates, 0);  // stopped by its tween before its update
    e->removeTween(t);
    EXPECT_TRUE(e->plainUpdate());
    e->set_active(true);
    s.update();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(e->updates, 1);
}

TEST_F(EngineTest, ATweenerThatGoesLeavesItsTweensDetached) {
    // Each kind of tweener keeps its list's head where it likes; whichever goes, its tweens are
    // left inactive and unlinked, still held by their callers, and can join another list.
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<Tweener>()>>> owners = {
        {"tween list", [] { return std::make_shared<TweenList>(); }},
        {"scene", [] { return std::make_shared<Scene>(); }},
        {"entity", [] { return std::make_shared<Entity>(); }},
    };
    for (const auto& [name, makeOwner] : owners) {
        auto a = std::make_shared<Tween>(1.0), b = std::make_shared<Tween>(1.0);
        {
            auto owner = makeOwner();
            owner->addTween(a, true);
            owner->addTween(b, true);
            EXPECT_TRUE(owner->get_hasTween()) << name;
        }
        for (const auto& t : {a, b}) {
            EXPECT_FALSE(t->active) << name;
            EXPECT_EQ(t->_parent, nullptr) << name;
            EXPECT_EQ(t->_prev, nullptr) << name;
            EXPECT_EQ(t->_next, nullptr) << name;
        }
        TweenList other;
        other.addTween(a);
        EXPECT_EQ(other.tweenHead(), a.get()) << name;
    }
}
