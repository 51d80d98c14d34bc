#pragma once
// A list of tweens advanced together; the base of Scene and Entity, and of the engine-wide
// ZAZ::tweener. The list is intrusive (threaded through the tweens' own links), newest first.

#include <memory>

#include "dynamic/Object.hpp"
#include "rovurivo/Tween.hpp"

namespace rovurivo {

class Tweener : public dynamic::Object {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    Tweener() = default;
    virtual ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The head: the tween added last (it holds the list's reference to itself, its _headHold).
    Tween* _tween = nullptr;
    // After the list head, so that a derived class's small fields fill the space behind them.
    bool active = true;
    bool autoClear = false;

    virtual bool get_active() const { return active; }
    bool set_active(bool value) {
        active = value;
        return value;
    }
    virtual void update() {}

    bool get_hasTween() const { return _tween != nullptr; }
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
};

}  // namespace rovurivo
