#pragma once
// A timed progress value: counts seconds up to a duration, turns the elapsed share into the
// progress `_t` (optionally eased, optionally backwards) and completes by its TweenType. A
// Tweener holds it in an intrusive list and advances it once per step.

#include <functional>
#include <memory>
#include <optional>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}
#include "rovurivo/Signal.hpp"
#include "rovurivo/TweenType.hpp"

namespace rovurivo {

class Tweener;

class Tween : public dynamic::Object {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    using Ease = std::function<double(double)>;
    using Complete = Signal0::Callback;

    // Fails with "Tween duration must be positive!" for a negative duration or NaN.
    explicit Tween(double duration, std::optional<TweenType> type = std::nullopt,
                   Complete complete = nullptr, Ease ease = nullptr);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    bool active = false;
    bool forward = true;
    Signal0 onStart;
    Signal0 onUpdate;
    Signal0 onComplete;
    TweenType _type = TweenType::Persist;
    Ease _ease;
    double _t = 0;
    double _time = 0;
    double _target = 0;
    // The list links belong to the Tweener: `_parent` is cleared when the tween leaves it; the
    // list owns its members through `_next` (and the head through its own `_headHold`), `_prev`
    // points back without owning.
    Tweener* _parent = nullptr;
    Tween* _prev = nullptr;
    std::shared_ptr<Tween> _next;

    void start();
    void update(double elapsed);
    void finish();
    void cancel();
    virtual void updateInternal() {}
    // Called by the Tweener right after `_parent` changed (added to a list, taken out of it, or
    // the list's owner destroyed).
    virtual void parentChanged() {}

    double get_percent() const;
    double set_percent(double value);
    double get_scale() const { return _t; }

private:
    friend class Tweener;
    unsigned _walk = 0;  // the Tweener walk that last advanced this tween
    // The list's reference to its head, held by the head itself (the tweener names its head
    // with a plain pointer, so that every tweener is one pointer smaller); null in any other.
    std::shared_ptr<Tween> _headHold;
};

}  // namespace rovurivo
