// The tween list: adding, removing and clearing tweens, advancing them all, and its members by
// name.

#include "rovurivo/Tweener.hpp"

#include <stdexcept>
#include "dynamic/Registry.hpp"

namespace rovurivo {

namespace {
unsigned g_walkCounter = 0;
}

void Tweener::detachTweens() {
    Tween* const first = head();
    std::shared_ptr<Tween> t = first ? std::move(first->_headHold) : nullptr;
    setHead(nullptr);
    while (t) {
        auto next = std::move(t->_next);
        t->_parent = nullptr;
        t->_prev = nullptr;
        t->active = false;
        t->parentChanged();
        t = std::move(next);
    }
}

std::shared_ptr<Tween> Tweener::addTween(std::shared_ptr<Tween> t, bool start) {
    if (t->_parent) throw std::runtime_error("Cannot add a Tween object more than once.");
    t->_parent = this;
    if (Tween* const first = head()) {
        first->_prev = t.get();
        t->_next = std::move(first->_headHold);
    }
    t->_headHold = t;
    setHead(t.get());
    t->parentChanged();
    if (start)
        t->start();
    else
        t->active = false;
    return t;
}

std::shared_ptr<Tween> Tweener::removeTween(std::shared_ptr<Tween> t) {
    if (!t || t->_parent != this) throw std::runtime_error("Core object does not contain Tween.");
    if (t->_next) t->_next->_prev = t->_prev;
    if (t->_prev) {
        t->_prev->_next = t->_next;
    } else {
        // The head leaves: the next tween becomes the head and holds the list's reference.
        setHead(t->_next.get());
        if (t->_next) t->_next->_headHold = t->_next;
        t->_headHold = nullptr;  // the caller's reference keeps t
    }
    t->_next = nullptr;
    t->_prev = nullptr;
    t->_parent = nullptr;
    t->active = false;
    t->parentChanged();
    return t;
}

std::shared_ptr<Tween> Tweener::headTween() const {
    Tween* const first = head();
    return first ? first->_headHold : nullptr;
}

void Tweener::clearTweens() {
    auto t = headTween();
    while (t) {
        auto next = t->_next;
        removeTween(t);
        t = std::move(next);
    }
}

void Tweener::updateTweens(double elapsed) {
    // The walk takes the next link before each update, so a tween that leaves the list during
    // its own update does not cut the walk short. Both the current and the saved next tween
    // are held for the duration of the call. When a callback takes the saved next tween out
    // of this list, the walk goes on from the current tween's new successor when the current
    // one is still here, and ends otherwise (the remaining tweens run in the next walk); it
    // never follows a tween into another list. A tween advanced once in a walk is not
    // advanced again in it, even when it was taken out and put back at the head meanwhile.
    const unsigned walk = ++g_walkCounter;
    auto t = headTween();
    while (t) {
        auto next = t->_next;
        if (t->active && t->_walk != walk) {
            t->_walk = walk;
            t->update(elapsed);
        }
        if (next && next->_parent != this) next = (t->_parent == this) ? t->_next : nullptr;
        t = std::move(next);
    }
}

// By name (scripts and tools).
void Tweener::registerClass(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    using dynamic::arg;
    registry.klass<Tweener>("rovurivo.Tweener")
        .factory([](Args) -> dynamic::ObjectPtr { return std::make_shared<TweenList>(); })
        .property("active", &Tweener::get_active, &Tweener::set_active)
        .field("autoClear", &Tweener::autoClear)
        .property("hasTween", &Tweener::get_hasTween)
        // A write makes the list the chain that starts at the value, through the tweener's own
        // links: null empties it, a tween of this list drops the tweens ahead of it, and a tween
        // of no list becomes the only one (left as active as it was). A tween of another list
        // is refused, as is anything that is not a tween.
        .property("_tween", [](Tweener& t) { return t.headTween(); },
                  [](Tweener& tw, const Dynamic& v) {
                      auto head = v.asObject<Tween>();
                      if (!v.isNull() && !head) throw std::invalid_argument("not a tween");
                      if (head && head->_parent && head->_parent != &tw)
                          throw std::invalid_argument("the tween belongs to another tweener");
                      if (head && head->_parent == &tw) {
                          while (tw.tweenHead() && tw.tweenHead() != head.get()) tw.removeTween(tw.headTween());
                          return;
                      }
                      tw.clearTweens();
                      if (!head) return;
                      const bool active = head->active;
                      tw.addTween(head);
                      head->active = active;
                  })
        .method("update", &Tweener::update)
        .method("addTween", [](Tweener& tw, Args a) -> Dynamic {
            auto t = arg(a, 0).asObject<Tween>();
            if (!t) throw dynamic::Error("Tweener.addTween: argument 1 is not a tween");
            return tw.addTween(t, arg(a, 1).toBool());
        })
        .method("removeTween", [](Tweener& tw, Args a) -> Dynamic {
            return tw.removeTween(arg(a, 0).asObject<Tween>());
        })
        .method("clearTweens", &Tweener::clearTweens)
        .method("updateTweens", &Tweener::updateTweens);
}

}  // namespace rovurivo
