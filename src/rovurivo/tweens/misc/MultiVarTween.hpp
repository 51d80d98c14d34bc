#pragma once
// Moves several numeric members of one object, named at run time, from their values when
// `tween` is called to given targets, all on the tween's one progress value. Members are read
// and written by name (through getters and setters where the object's class has them; a plain
// record's fields directly).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "rovurivo/Tween.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::tweens::misc {

class MultiVarTween : public Tween {
public:
    explicit MultiVarTween(std::optional<TweenType> type = std::nullopt) : Tween(0, type, nullptr, nullptr) {}

    // Registers each field of `properties` (an object or record: member name -> target) of
    // `object` with its present value, then starts. Fails with "Unsupported MultiVar
    // properties container - use Object containing key/value pairs." when `properties` is not
    // an object, and with "The property <name> is not numeric." when a member of `object`
    // does not read as a number (the members before it stay registered; not started).
    void tween(dynamic::Dynamic object, const dynamic::Dynamic& properties, double duration, Ease ease = nullptr);

    // Writes every registered member for the current progress, last registered first.
    void updateInternal() override;

    // The tweened object. A tween that runs in the object's own tween list (an entity or a
    // scene tweening itself, as ZAZ.tween arranges by default) is owned by that object, so it
    // refers to it weakly: a strong reference would keep both alive for ever. Anywhere else
    // the tween holds the object for as long as the tween lives.
    dynamic::Dynamic get__object() const;
    dynamic::Dynamic set__object(dynamic::Dynamic value);
    void parentChanged() override;
    // Replaces the member names; fails, changing nothing, when the tweened object has one of
    // them not to write (a write of `_object` is checked against the names the same way).
    void set__vars(std::vector<std::string> names);

    // Members by name: _object, _vars, _start, _range, tween and updateInternal.
    static void registerClass(dynamic::Registry& registry);

    std::vector<std::string> _vars;
    std::vector<double> _start;
    std::vector<double> _range;

private:
    void holdObject(dynamic::Dynamic value);

    dynamic::Dynamic _object;                     // held strongly
    std::weak_ptr<dynamic::Object> _ownerObject;  // held weakly: the object owns this tween
};

}  // namespace rovurivo::tweens::misc
