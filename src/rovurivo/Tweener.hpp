#pragma once
// A list of tweens advanced together; the base of Scene and Entity, and of the engine-wide
// ZAZ::tweener. The list is intrusive (threaded through the tweens' own links), newest first.

#include <memory>

#include "rovurivo/Tween.hpp"

namespace rovurivo {

class Tweener : public std::enable_shared_from_this<Tweener> {
public:
    Tweener() = default;
    virtual ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    bool active = true;
    bool autoClear = false;
    std::shared_ptr<Tween> _tween;  // head: the tween added last

    virtual bool get_active() const { return active; }
    bool set_active(bool value) {
        active = value;
        return value;
    }
    virtual void update() {}

    bool get_hasTween() const { return _tween != nullptr; }

    // Fails with "Cannot add a Tween object more than once." when the tween is in a list.
    std::shared_ptr<Tween> addTween(std::shared_ptr<Tween> t, bool start = false);
    // Fails with "Core object does not contain Tween." when the tween is not in this list.
    std::shared_ptr<Tween> removeTween(std::shared_ptr<Tween> t);
    void clearTweens();
    void updateTweens(double elapsed);

    // A strong reference to this object as its own class (objects are made by make_shared).
    template <class T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> self() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }
};

}  // namespace rovurivo
