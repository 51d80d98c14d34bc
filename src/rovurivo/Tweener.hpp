#pragma once
// A list of tweens advanced together; the base of Scene and Entity, and (as TweenList) of the
// engine-wide ZAZ::tweener and of a tweener made by name. The list is intrusive (threaded
// through the tweens' own links), newest first. Where its head is kept is the derived class's:
// in line for a tween list and a scene; out of line for an entity, most of which never hold a
// tween, so that an entity's walked fields are not pushed apart by it.

#include <memory>

#include "dynamic/Object.hpp"
#include "rovurivo/Tween.hpp"

namespace rovurivo {

class Tweener : public dynamic::Object {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Right after the object's own fields, so that a derived class's small fields fill the
    // space behind them.
    bool active = true;
    bool autoClear = false;

    // The head: the tween added last (it holds the list's reference to itself, its _headHold);
    // null without tweens.
    Tween* tweenHead() const { return head(); }

    virtual bool get_active() const { return active; }
    bool set_active(bool value) {
        active = value;
        return value;
    }
    virtual void update() {}

    bool get_hasTween() const { return head() != nullptr; }
    // A strong reference to the head, or null.
    std::shared_ptr<Tween> headTween() const;

    // Fails with "Cannot add a Tween object more than once." when the tween is in a list.
    std::shared_ptr<Tween> addTween(std::shared_ptr<Tween> t, bool start = false);
    // Fails with "Core object does not contain Tween." when the tween is not in this list.
    std::shared_ptr<Tween> removeTween(std::shared_ptr<Tween> t);
    void clearTweens();
    void updateTweens(double elapsed);

    // A weak reference to this tweener (empty when it is not held by a shared pointer).
    std::weak_ptr<Tweener> weak_from_this() noexcept {
        return std::static_pointer_cast<Tweener>(dynamic::Object::weak_from_this().lock());
    }
    std::weak_ptr<const Tweener> weak_from_this() const noexcept {
        return std::static_pointer_cast<const Tweener>(dynamic::Object::weak_from_this().lock());
    }

protected:
    Tweener() = default;
    // The storage of the head (see the top of this file).
    virtual Tween* head() const = 0;
    virtual void setHead(Tween* t) = 0;
    // Takes every tween out of the list, as a tween that leaves it (inactive, unlinked), but
    // without dropping the callers' references. The destructor of each class that keeps the
    // head calls it first, while the head's storage is still there: none of the tweens keeps
    // a link to a tweener that no longer exists.
    void detachTweens();
};

// A tween list that keeps its own head: the engine-wide tweener, one made by name, a test's.
class TweenList final : public Tweener {
public:
    TweenList() = default;
    ~TweenList() override { detachTweens(); }

private:
    Tween* head() const override { return _tween; }
    void setHead(Tween* t) override { _tween = t; }
    Tween* _tween = nullptr;
};

}  // namespace rovurivo
